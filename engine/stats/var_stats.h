#pragma once
// Sample statistics of one list of numbers, or of the second of two lists
// with their sum of products: the figures of the VarStats answer. The report
// text is written above the engine (present/text/statistics_text.h).
#include <vector>

namespace vellmark {

class ExprNode;

// Everything one report shows about a sequence of values.
//
// For n = 0 the sums are 0 and every other statistic is not-a-number (there is
// no element to read). For n = 1 the sample deviation is 0/0, not-a-number.
struct SampleStatistics {
    double n = 0.0;
    double mean = 0.0;
    double sum = 0.0;
    double sumOfSquares = 0.0;
    double sampleDeviation = 0.0;
    double populationDeviation = 0.0;
    double min = 0.0;
    double q1 = 0.0;
    double median = 0.0;
    double q3 = 0.0;
    double max = 0.0;
};

// Moments and order statistics of `values` (taken in order).
SampleStatistics ComputeSampleStatistics(const std::vector<double>& values);

// Σ xᵢ·yᵢ accumulated in order over the common length.
double SumOfProducts(const std::vector<double>& x, const std::vector<double>& y);

// The figures of one VarStats answer.
struct VarStatsFigures {
    enum class Shape {
        OneList,       // the statistics of the list, its count included
        TwoLists,      // the statistics of the second list and Σ xᵢ·yᵢ
        UnequalLists,  // two lists of different lengths: nothing to report
    };
    Shape shape = Shape::OneList;
    SampleStatistics statistics;
    double sumOfProducts = 0.0;
};

// VarStats of one list.
VarStatsFigures VarStats(const std::vector<double>& x);
// VarStats of two lists: the second list's statistics with Σ xᵢ·yᵢ, when the
// lengths agree.
VarStatsFigures VarStats(const std::vector<double>& x, const std::vector<double>& y);

// Appends the real values of the elements of `list` in order. False, at the
// first offending element, unless every element is a plain number with no
// imaginary part. A node that is not a list gives false and appends nothing.
bool CollectStatisticsValues(const ExprNode& list, std::vector<double>& values);

}  // namespace vellmark
