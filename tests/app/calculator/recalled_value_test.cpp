// What a memory slot inserts: a text that the input reads back to the very
// same double, short where it can be.
#include "app/calculator/recalled_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"
#include "present/text/answer_text.h"

namespace vellmark {
namespace {

// The value the calculator's answer line takes from `text`: what a store
// would put back into a slot.
std::optional<std::pair<double, double>> ReadBack(const std::u16string& text) {
    CalcContext context;
    if (!Calculate(context, u"(" + text + u")")) return std::nullopt;
    const AnswerLine answer = AnswerForResult(context, false);
    if (answer.symbolic || answer.text.empty() || answer.text == u"error") return std::nullopt;
    return std::make_pair(answer.re, answer.im);
}

void ExpectReadsBack(double re, double im, bool fractions) {
    const std::u16string text = recalledValueText(re, im, fractions);
    const auto back = ReadBack(text);
    ASSERT_TRUE(back) << re << " " << im;
    EXPECT_EQ(back->first, re) << re << " " << im << " fractions " << fractions;
    EXPECT_EQ(back->second, im) << re << " " << im << " fractions " << fractions;
    EXPECT_LE(text.size(), 60u);  // the input line shows it without trouble
}

TEST(RecalledValue, TextsOfTypicalValues) {
    const double third = 1.0 / 3, twoThirds = 2.0 / 3;
    struct Case {
        double re, im;
        bool fractions;
        std::u16string_view text;
    };
    const Case cases[] = {
        {16, 0, false, u"16"},
        {-3, 0, true, u"-3"},
        {0, 0, false, u"0"},
        {-0.0, 0, false, u"0"},
        {twoThirds, 0, false, u"2/3"},  // shorter than the decimal
        {twoThirds, 0, true, u"2/3"},
        {-third, 0, false, u"-1/3"},
        {0.25, 0, false, u"0.25"},  // the decimal is as short: decimal mode keeps it
        {0.25, 0, true, u"1/4"},
        {0.1 + 0.2, 0, true, u"0.30000000000000004"},  // no small fraction is that double
        {1e-20, 0, false, u"1\x80-20"},
        {1.5e300, 0, false,
         u"1.5\x80"
         u"300"},
        {123456.789, 0, false, u"123456.789"},
        {0, 1, false, u"\xdd"},
        {0, -2.5, false, u"-2.5\xdd"},
        {third, twoThirds, true, u"1/3+2\xdd/3"},
        {2, -1e-20, false, u"2-(1\x80-20)\xdd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recalledValueText(c.re, c.im, c.fractions), c.text) << c.re << " " << c.im;
        ExpectReadsBack(c.re, c.im, c.fractions);
    }
}

// Every double reads back to itself: across the whole range of magnitudes,
// both signs, in both answer modes; complex values too while their parts need
// no exponent sign.
TEST(RecalledValue, EveryValueReadsBackBitForBit) {
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> sign(0, 1);
    auto value = [&](int lowest, int highest) {
        std::uniform_int_distribution<int> exponent(lowest, highest);
        return (sign(random) ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
    };
    for (int i = 0; i < 300; ++i) {
        ExpectReadsBack(value(-307, 307), 0, i % 2 == 0);
        ExpectReadsBack(value(-5, 15), value(-5, 15), i % 2 == 0);
    }
    const double extremes[] = {std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               9007199254740993.0,
                               0.1,
                               1e16,
                               1e-5,
                               99999.99999999999};
    for (double x : extremes)
        for (bool fractions : {false, true}) ExpectReadsBack(x, 0, fractions);
}

TEST(RecalledValue, SmallFractions) {
    EXPECT_EQ(smallFractionText(1.0 / 7), u"1/7");
    EXPECT_EQ(smallFractionText(-355.0 / 113), u"-355/113");
    EXPECT_EQ(smallFractionText(1.0 / 997), u"1/997");
    EXPECT_FALSE(smallFractionText(3));
    EXPECT_FALSE(smallFractionText(std::acos(-1.0)));
    EXPECT_FALSE(smallFractionText(1.0 / 1009));  // denominator beyond the search
    EXPECT_FALSE(smallFractionText(std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace vellmark
