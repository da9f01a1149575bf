#include "engine/stats/var_stats.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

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

VarStatsFigures VarStats(const std::vector<double>& x) {
    return {VarStatsFigures::Shape::OneList, ComputeSampleStatistics(x)};
}

VarStatsFigures VarStats(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return {VarStatsFigures::Shape::UnequalLists};
    return {VarStatsFigures::Shape::TwoLists, ComputeSampleStatistics(y), SumOfProducts(x, y)};
}

}  // namespace vellmark
