#include "engine/stats/var_stats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "engine/core/symbols.h"
#include "present/text/number_text.h"

namespace vellmark {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The median of `count` sorted values starting at index `start`: the middle
// one for an odd count, the mean of the two middle ones for an even count.
double medianOf(const std::vector<double>& sorted, std::size_t start, std::size_t count) {
    if (count % 2 == 1) return sorted[start + (count - 1) / 2];
    const double lower = sorted[start + count / 2 - 1];
    const double upper = sorted[start + count / 2];
    return (lower + upper) / 2.0;
}

// Ascending order that stays a strict weak order with not-a-number values
// (they go last), so sorting them is well defined.
bool ascending(double a, double b) {
    return a < b || (!std::isnan(a) && std::isnan(b));
}

void fillMoments(const std::vector<double>& values, SampleStatistics& stats) {
    const std::size_t n = values.size();
    stats.n = static_cast<double>(n);
    double sum = 0.0;
    double sumOfSquares = 0.0;
    for (double v : values) {
        sum += v;
        sumOfSquares += v * v;
    }
    stats.sum = sum;
    stats.sumOfSquares = sumOfSquares;
    if (n == 0) {
        stats.mean = stats.sampleDeviation = stats.populationDeviation = kNaN;
        return;
    }
    const double mean = sum * (1.0 / stats.n);
    double ss = 0.0;
    for (double v : values) ss += (v - mean) * (v - mean);
    stats.mean = mean;
    stats.sampleDeviation = std::sqrt(ss / (stats.n - 1.0));
    stats.populationDeviation = std::sqrt(ss * (1.0 / stats.n));
}

void fillOrderStatistics(const std::vector<double>& values, SampleStatistics& stats) {
    const std::size_t n = values.size();
    if (n == 0) {
        stats.min = stats.q1 = stats.median = stats.q3 = stats.max = kNaN;
        return;
    }
    // First minimum and first maximum in input order.
    double min = values[0];
    double max = values[0];
    for (double v : values) {
        if (v < min) min = v;
        if (v > max) max = v;
    }
    stats.min = min;
    stats.max = max;

    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end(), ascending);
    stats.median = medianOf(sorted, 0, n);
    // The halves leave out the middle value of an odd count; a single value
    // has empty halves and is its own quartiles.
    const std::size_t half = n / 2;
    if (half == 0) {
        stats.q1 = stats.q3 = sorted[0];
        return;
    }
    stats.q1 = medianOf(sorted, 0, half);
    stats.q3 = medianOf(sorted, n - half, half);
}

void appendLine(std::u16string& text, std::u16string_view label, double value) {
    text += label;
    text += u'=';
    FormatDouble(text, value);
    text += u'\n';
}

// Label texts for one variable letter: "MeanX", Σx, Σx^2, "Sx", σx, "minX",
// "Q1x", "MedianX", "Q3x", "maxX".
struct Labels {
    std::u16string mean, sum, sumOfSquares, sample, population, min, q1, median, q3, max;
};

Labels labelsFor(char16_t upper, char16_t lower) {
    Labels l;
    l.mean = std::u16string(u"Mean") + upper;
    l.sum = std::u16string{sym::summation, lower};
    l.sumOfSquares = std::u16string{sym::summation, lower, u'^', u'2'};
    l.sample = std::u16string{u'S', lower};
    l.population = std::u16string{sym::lowerSigma, lower};
    l.min = std::u16string(u"min") + upper;
    l.q1 = std::u16string(u"Q1") + lower;
    l.median = std::u16string(u"Median") + upper;
    l.q3 = std::u16string(u"Q3") + lower;
    l.max = std::u16string(u"max") + upper;
    return l;
}

void appendStatisticsLines(std::u16string& text, const SampleStatistics& s, const Labels& l) {
    appendLine(text, l.mean, s.mean);
    appendLine(text, l.sum, s.sum);
    appendLine(text, l.sumOfSquares, s.sumOfSquares);
    appendLine(text, l.sample, s.sampleDeviation);
    appendLine(text, l.population, s.populationDeviation);
    appendLine(text, l.min, s.min);
    appendLine(text, l.q1, s.q1);
    appendLine(text, l.median, s.median);
    appendLine(text, l.q3, s.q3);
    appendLine(text, l.max, s.max);
}

}  // namespace

SampleStatistics ComputeSampleStatistics(const std::vector<double>& values) {
    SampleStatistics stats;
    fillMoments(values, stats);
    fillOrderStatistics(values, stats);
    return stats;
}

double SumOfProducts(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = std::min(x.size(), y.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += x[i] * y[i];
    return sum;
}

std::u16string VarStatsText(const std::vector<double>& x) {
    const SampleStatistics stats = ComputeSampleStatistics(x);
    std::u16string text;
    appendLine(text, u"n", stats.n);
    appendStatisticsLines(text, stats, labelsFor(u'X', u'x'));
    return text;
}

std::u16string VarStatsText(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return {};
    std::u16string text;
    appendStatisticsLines(text, ComputeSampleStatistics(y), labelsFor(u'Y', u'y'));
    appendLine(text, u"xy", SumOfProducts(x, y));
    return text;
}

}  // namespace vellmark
