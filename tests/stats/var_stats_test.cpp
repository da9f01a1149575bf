// VarStats: the statistics of one or two lists.
#include "engine/stats/var_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vellmark {
namespace {

// Feeds small samples with hand-worked answers to the statistics functions, first one list at a
// time, then in pairs. Quartiles are the medians of the lower and upper halves of the sorted
// values: 1 to 8 splits into 1..4 and 5..8, giving 2.5 and 6.5.
TEST(VarStats, OrderStatisticsUseTheHalfRules) {
    struct Case {
        std::vector<double> values;
        double min, q1, median, q3, max;
    };
    const Case cases[] = {
        // Odd count: the middle value belongs to neither half.
        {{1, 2, 3, 4, 5, 6, 7}, 1, 2, 4, 6, 7},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 1, 2.5, 4.5, 6.5, 8},
        // Unsorted input, duplicates and negatives.
        {{9, -1, 4, 4, 0, 12}, -1, 0, 4, 9, 12},
        {{3, 1}, 1, 1, 2, 3, 3},
        {{5, 2, 8}, 2, 2, 5, 8, 8},
        {{10, 20, 30, 40, 50}, 10, 15, 30, 45, 50},
    };
    for (const Case& c : cases) {
        const SampleStatistics s = ComputeSampleStatistics(c.values);
        EXPECT_EQ(s.min, c.min);
        EXPECT_EQ(s.q1, c.q1);
        EXPECT_EQ(s.median, c.median);
        EXPECT_EQ(s.q3, c.q3);
        EXPECT_EQ(s.max, c.max);
    }
}

TEST(VarStats, MomentsOfAnUnevenSample) {
    const SampleStatistics s = ComputeSampleStatistics({2.5, -1, 7, 0.25});
    EXPECT_EQ(s.n, 4);
    EXPECT_DOUBLE_EQ(s.mean, 8.75 / 4);
    EXPECT_DOUBLE_EQ(s.sum, 8.75);
    EXPECT_DOUBLE_EQ(s.sumOfSquares, 6.25 + 1 + 49 + 0.0625);
    // Squared deviations from the mean, as the sum of squares less sum²/n: 56.3125 − 19.140625 =
    // 37.171875. The sample figure divides this by n − 1 = 3, the population figure by n = 4.
    const double ss = 6.25 + 1 + 49 + 0.0625 - 8.75 * 8.75 / 4;
    EXPECT_NEAR(s.sampleDeviation, std::sqrt(ss / 3), 1e-14);
    EXPECT_NEAR(s.populationDeviation, std::sqrt(ss / 4), 1e-14);
}

TEST(VarStats, SingleValue) {
    const SampleStatistics s = ComputeSampleStatistics({3.5});
    // With n = 1 the n − 1 divisor is zero, so no sample deviation exists, while the population
    // one is 0/1.
    EXPECT_TRUE(std::isnan(s.sampleDeviation));
    EXPECT_EQ(s.populationDeviation, 0.0);
    for (double v : {s.min, s.q1, s.median, s.q3, s.max}) EXPECT_EQ(v, 3.5);
}

TEST(VarStats, NotANumberValuesDoNotUpsetTheSort) {
    const double nan = std::nan("");
    // NaN compares false with everything, which breaks the ordering std::sort relies on. The
    // extremes must come from the real numbers, yet the mean still turns NaN.
    const SampleStatistics s = ComputeSampleStatistics({3, nan, 1, nan, 2, 5, nan, 4});
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.max, 5);
    EXPECT_TRUE(std::isnan(s.mean));
}

TEST(VarStats, FirstMinimumAndMaximumInInputOrder) {
    // −0 and 0 compare equal: the first one seen is kept.
    const SampleStatistics s = ComputeSampleStatistics({-0.0, 0.0, 1.0});
    // Only the sign bit can tell the zeros apart, as EXPECT_EQ would accept either.
    EXPECT_TRUE(std::signbit(s.min));
    EXPECT_FALSE(std::signbit(s.max));
}

TEST(VarStats, FiguresOfOneAndTwoLists) {
    const VarStatsFigures one = VarStats({1, 2, 3});
    EXPECT_EQ(one.shape, VarStatsFigures::Shape::OneList);
    EXPECT_EQ(one.statistics.n, 3);
    const VarStatsFigures two = VarStats({1, 2, 3}, {3, 5, 7});
    EXPECT_EQ(two.shape, VarStatsFigures::Shape::TwoLists);
    // The statistics describe the second list: 15/3 = 5, where the first list's mean is 2.
    EXPECT_EQ(two.statistics.mean, 5);
    // 1·3 + 2·5 + 3·7 = 34.
    EXPECT_EQ(two.sumOfProducts, 34.0);
    EXPECT_EQ(SumOfProducts({1, 2, 3}, {3, 5, 7}), 34.0);
    EXPECT_EQ(VarStats({1, 2, 3}, {1, 2}).shape, VarStatsFigures::Shape::UnequalLists);
    EXPECT_EQ(VarStats({}, {1}).shape, VarStatsFigures::Shape::UnequalLists);
}

}  // namespace
}  // namespace vellmark
