// The report text of VarStats answers.
#include "present/text/statistics_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/symbols.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

// Irrational values go through FormatDouble here too, so these expectations follow the number
// format instead of repeating its digits.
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

// The squared deviations add up to 204 - 36²/8 = 42. Sx divides by n - 1 = 7 and gives √6, the
// lower sigma divides by 8 and gives √5.25. The quartiles are the medians of 1 to 4 and of 5 to 8.
TEST(VarStatsText, ReportOfOneToEight) {
    const std::u16string expected = std::u16string(u"n=8\nMeanX=4.5\n") + sigma(u'x') + u"=36\n" +
                                    sigmaSquares(u'x') + u"=204\n" + line(u"Sx", std::sqrt(6.0)) +
                                    lowerSigma(u'x') + u"=" + FormatDouble(std::sqrt(5.25)) +
                                    u"\nminX=1\nQ1x=2.5\nMedianX=4.5\nQ3x=6.5\nmaxX=8\n";
    EXPECT_EQ(VarStatsText(VarStats({1, 2, 3, 4, 5, 6, 7, 8})), expected);
}

TEST(VarStatsText, SingleValue) {
    const std::u16string text = VarStatsText(VarStats({3.5}));
    // With one value n - 1 is 0, so Sx is undefined. The leading newline ties the match to the
    // start of a line.
    EXPECT_NE(text.find(u"\nSx=NaN\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"\nQ1x=3.5\nMedianX=3.5\nQ3x=3.5\n"), std::u16string::npos);
}

TEST(VarStatsText, EmptyListGivesZeroSumsAndUndefinedStatistics) {
    const std::u16string expected = std::u16string(u"n=0\nMeanX=NaN\n") + sigma(u'x') + u"=0\n" +
                                    sigmaSquares(u'x') + u"=0\nSx=NaN\n" + lowerSigma(u'x') +
                                    u"=NaN\nminX=NaN\nQ1x=NaN\nMedianX=NaN\nQ3x=NaN\nmaxX=NaN\n";
    EXPECT_EQ(VarStatsText(VarStats(std::vector<double>{})), expected);
    EXPECT_TRUE(VarStatsText(VarStats(std::vector<double>{}, std::vector<double>{}))
                    .ends_with(u"\nxy=0\n"));
}

// The first list enters only through the products: 1·3 + 2·5 + 3·7 = 34. The squared deviations of
// the second are 4 + 0 + 4 = 8, so Sy is √(8/2) = 2. With three values the median 5 belongs to
// neither half, which leaves 3 and 7 as quartiles.
TEST(VarStatsText, TwoListsReportTheSecondWithTheSumOfProducts) {
    const std::u16string expected =
        std::u16string(u"MeanY=5\n") + sigma(u'y') + u"=15\n" + sigmaSquares(u'y') + u"=83\n" +
        u"Sy=" + FormatDouble(2.0) + u"\n" + lowerSigma(u'y') + u"=" +
        FormatDouble(std::sqrt(8.0 / 3.0)) + u"\nminY=3\nQ1y=3\nMedianY=5\nQ3y=7\nmaxY=7\nxy=34\n";
    EXPECT_EQ(VarStatsText(VarStats({1, 2, 3}, {3, 5, 7})), expected);
}

// One empty list also counts as a difference in length, whereas two empty lists do give a report.
TEST(VarStatsText, TwoListsOfDifferentLengthsGiveNoText) {
    EXPECT_TRUE(VarStatsText(VarStats({1, 2, 3}, {1, 2})).empty());
    EXPECT_TRUE(VarStatsText(VarStats({}, {1})).empty());
}

}  // namespace
}  // namespace vellmark
