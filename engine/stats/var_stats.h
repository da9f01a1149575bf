#pragma once
// Sample statistics of one list of numbers, or of the second of two lists
// with their sum of products, written as the multi-line text answer of
// VarStats.
#include <string>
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

// The report for one list: the lines "n", "MeanX", Σx, Σx^2, "Sx", σx, "minX",
// "Q1x", "MedianX", "Q3x", "maxX", each label=value and a line feed.
std::u16string VarStatsText(const std::vector<double>& x);

// The report for two lists: the lines of the second list (labels with y, no
// "n" line) followed by "xy". Lists of different lengths give the empty text.
std::u16string VarStatsText(const std::vector<double>& x, const std::vector<double>& y);

// Appends the real values of the elements of `list` in order. False, at the
// first offending element, unless every element is a plain number with no
// imaginary part. A node that is not a list gives false and appends nothing.
bool CollectStatisticsValues(const ExprNode& list, std::vector<double>& values);

}  // namespace vellmark
