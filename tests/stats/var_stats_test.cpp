// VarStats: the statistics of one or two lists and the report text.
#include "engine/stats/var_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/symbols.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

std::u16string line(std::u16string label, double value) {
    return label + u"=" + FormatDouble(value) + u"\n";
}

std::u16string sigma(char16_t letter) {
    return {sym::summation, letter};
}
std::u16string sigmaSquares(char16_t letter) {
    return {sym::summation, letter, u'^', u'2'};
}
std::u16string lowerSigma(char16_t letter) {
    return {sym::lowerSigma, letter};
}

TEST(VarStats, ReportOfOneToEight) {
    const std::u16string expected = std::u16string(u"n=8\nMeanX=4.5\n") + sigma(u'x') + u"=36\n" +
                                    sigmaSquares(u'x') + u"=204\n" + line(u"Sx", std::sqrt(6.0)) +
                                    lowerSigma(u'x') + u"=" + FormatDouble(std::sqrt(5.25)) +
                                    u"\nminX=1\nQ1x=2.5\nMedianX=4.5\nQ3x=6.5\nmaxX=8\n";
    EXPECT_EQ(VarStatsText({1, 2, 3, 4, 5, 6, 7, 8}), expected);
}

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
    const double ss = 6.25 + 1 + 49 + 0.0625 - 8.75 * 8.75 / 4;
    EXPECT_NEAR(s.sampleDeviation, std::sqrt(ss / 3), 1e-14);
    EXPECT_NEAR(s.populationDeviation, std::sqrt(ss / 4), 1e-14);
}

TEST(VarStats, SingleValue) {
    const SampleStatistics s = ComputeSampleStatistics({3.5});
    EXPECT_TRUE(std::isnan(s.sampleDeviation));
    EXPECT_EQ(s.populationDeviation, 0.0);
    for (double v : {s.min, s.q1, s.median, s.q3, s.max}) EXPECT_EQ(v, 3.5);
    const std::u16string text = VarStatsText({3.5});
    EXPECT_NE(text.find(u"\nSx=NaN\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"\nQ1x=3.5\nMedianX=3.5\nQ3x=3.5\n"), std::u16string::npos);
}

TEST(VarStats, EmptyListGivesZeroSumsAndUndefinedStatistics) {
    const std::u16string expected = std::u16string(u"n=0\nMeanX=NaN\n") + sigma(u'x') + u"=0\n" +
                                    sigmaSquares(u'x') + u"=0\nSx=NaN\n" + lowerSigma(u'x') +
                                    u"=NaN\nminX=NaN\nQ1x=NaN\nMedianX=NaN\nQ3x=NaN\nmaxX=NaN\n";
    EXPECT_EQ(VarStatsText(std::vector<double>{}), expected);
    EXPECT_TRUE(VarStatsText(std::vector<double>{}, std::vector<double>{}).ends_with(u"\nxy=0\n"));
}

TEST(VarStats, NotANumberValuesDoNotUpsetTheSort) {
    const double nan = std::nan("");
    const SampleStatistics s = ComputeSampleStatistics({3, nan, 1, nan, 2, 5, nan, 4});
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.max, 5);
    EXPECT_TRUE(std::isnan(s.mean));
}

TEST(VarStats, FirstMinimumAndMaximumInInputOrder) {
    // −0 and 0 compare equal: the first one seen is kept.
    const SampleStatistics s = ComputeSampleStatistics({-0.0, 0.0, 1.0});
    EXPECT_TRUE(std::signbit(s.min));
    EXPECT_FALSE(std::signbit(s.max));
}

TEST(VarStats, TwoListsReportTheSecondWithTheSumOfProducts) {
    const std::u16string expected =
        std::u16string(u"MeanY=5\n") + sigma(u'y') + u"=15\n" + sigmaSquares(u'y') + u"=83\n" +
        u"Sy=" + FormatDouble(2.0) + u"\n" + lowerSigma(u'y') + u"=" +
        FormatDouble(std::sqrt(8.0 / 3.0)) + u"\nminY=3\nQ1y=3\nMedianY=5\nQ3y=7\nmaxY=7\nxy=34\n";
    EXPECT_EQ(VarStatsText({1, 2, 3}, {3, 5, 7}), expected);
    EXPECT_EQ(SumOfProducts({1, 2, 3}, {3, 5, 7}), 34.0);
}

TEST(VarStats, TwoListsOfDifferentLengthsGiveNoText) {
    EXPECT_TRUE(VarStatsText({1, 2, 3}, {1, 2}).empty());
    EXPECT_TRUE(VarStatsText({}, {1}).empty());
}

}  // namespace
}  // namespace vellmark
