/*
 * Checks how doubles, integers and complex numbers become text. FormatDouble is driven by tables
 * of FormatCase that share one parameterized test, while the other functions loop over tables
 * inside their tests. The functions treat the string they are given differently: FormatInteger and
 * RealText append to it, ComplexText replaces its content. Non-finite values also differ by
 * function, since FormatDouble writes NaN for infinities and ExactDoubleText writes them as signed
 * symbols.
 */
#include "present/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/support/symbol_text.h"

namespace vellmark {
namespace {

// Texts use sym::exponentSign and sym::i; Readable writes them as 'E' and 'i'
// so the expectations read naturally.
using test_support::Readable;

// The fields after value are passed to FormatDouble in this order.
struct FormatCase {
    double value;
    // -1 leaves the number of decimals to the width limit, 0 drops them by truncation, and values
    // above 14 act as 14.
    int precision;
    // Pads the decimals with zeros up to the precision, so 2.5 with precision 4 gives 2.5000. A
    // whole number in automatic mode has no decimals to pad: 3.0 gives 3.
    bool keepZeros;
    int mode;
    const char* expected;
};

// GoogleTest finds this function through the namespace of its argument and uses it to print a
// failing case. It has to stay in the same namespace as FormatCase, or the parameter would be
// printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.value << " precision " << c.precision << " keep " << c.keepZeros << " mode " << c.mode;
}

// The fixture holds no state; it only gives the test access to GetParam, and each suite below runs
// the same body on its own table.
class FormatDoubleTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDoubleTest, Text) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Readable(FormatDouble(c.value, c.precision, c.keepZeros, c.mode)), c.expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
// One-letter names for the modes keep each case of the tables on a short line.
constexpr int A = kFormatAutomatic;
constexpr int S = kFormatScientific;
constexpr int G = kFormatEngineering;
constexpr int F = kFormatFixed;

// The point is not counted in the eleven characters. For 123456789.123 nine go to the integer part
// and two decimals remain, giving 123456789.12; for -4/3 the sign and the 1 leave nine. The switch
// to an exponent comes above 1e9, which is itself still written out. It also comes when the
// decimals cannot hold a small value: 0.0005 with precision 3 becomes 5E-4, while 0.001 still
// fits.
INSTANTIATE_TEST_SUITE_P(
    DefaultForm, FormatDoubleTest,
    ::testing::Values(
        // Eleven characters for the integer part, its sign and the decimals.
        FormatCase{1.0 / 3.0, -1, false, A, "0.3333333333"},
        FormatCase{2.0 / 3.0, -1, false, A, "0.6666666667"},
        FormatCase{-2.0 / 3.0, -1, false, A, "-0.6666666667"},
        FormatCase{-4.0 / 3.0, -1, false, A, "-1.333333333"},
        FormatCase{123456789.123, -1, false, A, "123456789.12"},
        FormatCase{1234.5, -1, false, A, "1234.5"}, FormatCase{-1.5, -1, false, A, "-1.5"},
        FormatCase{42, -1, false, A, "42"},
        // Rounding up to a whole number leaves no point behind.
        FormatCase{0.99999999999, -1, false, A, "1"},
        // Zero, signed zero and the non-finite values.
        FormatCase{0.0, -1, false, A, "0"}, FormatCase{-0.0, -1, false, A, "0"},
        FormatCase{0.0, 4, true, S, "0"}, FormatCase{kInf, -1, false, A, "NaN"},
        FormatCase{-kInf, -1, false, A, "NaN"}, FormatCase{std::nan(""), -1, false, A, "NaN"},
        // The automatic switch to scientific notation.
        FormatCase{1e9, -1, false, A, "1000000000"}, FormatCase{1.5e9, -1, false, A, "1.5E9"},
        FormatCase{2e10, -1, false, A, "2E10"}, FormatCase{-2e10, -1, false, A, "-2E10"},
        FormatCase{1e-9, -1, false, A, "0.000000001"}, FormatCase{0.5e-10, -1, false, A, "5E-11"},
        FormatCase{-0.5e-10, -1, false, A, "-5E-11"}, FormatCase{0.0005, 3, false, A, "5E-4"},
        FormatCase{0.001, 3, false, A, "0.001"}, FormatCase{0.0005, -1, false, A, "0.0005"}));

// Decimals are rounded, so 0.126 with precision 2 gives 0.13, but precision 0 cuts: 2.7 gives 2.
// Fixed mode never changes to an exponent in these cases. A twelve-digit integer part leaves no
// room for decimals, so the .75 is dropped and the digits before it stay complete.
INSTANTIATE_TEST_SUITE_P(
    PrecisionAndZeros, FormatDoubleTest,
    ::testing::Values(FormatCase{2.5, 4, true, A, "2.5000"}, FormatCase{3.0, 4, true, A, "3"},
                      FormatCase{2.5, 4, false, A, "2.5"}, FormatCase{0.5, 5, true, F, "0.50000"},
                      FormatCase{0.123456, 2, false, A, "0.12"},
                      FormatCase{0.126, 2, false, A, "0.13"},
                      // Above 14 counts as 14; the width limit still applies.
                      FormatCase{1.0 / 3.0, 20, false, A, "0.3333333333"},
                      // Precision 0: the integer part alone, truncated.
                      FormatCase{2.7, 0, false, A, "2"}, FormatCase{-2.7, 0, false, A, "-2"},
                      FormatCase{-0.5, 0, false, F, "0"},
                      // Integer part wider than the eleven characters.
                      FormatCase{123456789012.75, -1, false, F, "123456789012"},
                      FormatCase{1e20, 5, false, F, "100000000000000000000"}));

INSTANTIATE_TEST_SUITE_P(ScientificAndEngineering, FormatDoubleTest,
                         ::testing::Values(FormatCase{123, -1, false, S, "1.23E2"},
                                           FormatCase{-0.05, -1, false, S, "-5E-2"},
                                           FormatCase{1.0, -1, false, S, "1E0"},
                                           FormatCase{2.5, 3, true, S, "2.500E0"},
                                           FormatCase{12345, -1, false, G, "12.345E3"},
                                           FormatCase{-12345, -1, false, G, "-12.345E3"},
                                           FormatCase{0.00012, -1, false, G, "120E-6"},
                                           FormatCase{999, -1, false, G, "999E0"},
                                           FormatCase{1e9, -1, false, G, "1E9"},
                                           FormatCase{-0.5, -1, false, G, "-500E-3"},
                                           // The smallest doubles scale without trouble.
                                           FormatCase{5e-324, 3, false, S, "4.941E-324"}));

// The three parts follow each other without a separator: "n=", then -42, then 7.
TEST(FormatInteger, Digits) {
    std::u16string text = u"n=";
    FormatInteger(text, -42);
    FormatInteger(text, 7);
    EXPECT_EQ(Readable(text), "n=-427");
}

struct RealCase {
    double value;
    bool fractions;
    const char* expected;
};

// A fraction is shown only if both of its parts are below 100. So 99/98 passes, while 0.01 would
// need 1/100 and 100.5 would need 201/2. A whole value appears without a denominator.
TEST(RealText, FractionDisplay) {
    const RealCase cases[] = {
        {0.75, true, "3/4"},
        {0.5, true, "1/2"},
        {-1.5, true, "-3/2"},
        {-0.5, true, "-1/2"},
        {2.0, true, "2"},
        {1.0 / 3.0, true, "1/3"},
        {2.0 / 7.0, true, "2/7"},
        {-2.0 / 3.0, true, "-2/3"},
        {99.0 / 98.0, true, "99/98"},
        // Denominator or numerator not below 100: decimal.
        {0.01, true, "0.01"},
        {1.0 / 150.0, true, "0.0066666667"},
        {100.5, true, "100.5"},
        // The expansion of a negative value rarely ends.
        {-0.75, true, "-0.75"},
        // Outside the window (1e-8, 1e7).
        {1e-9, true, "0.000000001"},
        {1e7, true, "10000000"},
        {0.0, true, "0"},
        // Fraction display off.
        {0.75, false, "0.75"},
    };
    for (const RealCase& c : cases) {
        std::u16string text;
        RealText(text, c.value, -1, false, kFormatAutomatic, c.fractions);
        EXPECT_EQ(Readable(text), c.expected) << c.value;
    }
}

// Fractions are switched on, but 3.14159 has no small fraction, so the decimal form with two
// places is used. The ">" must survive, which shows that the text is appended.
TEST(RealText, DecimalUsesTheFormatParameters) {
    std::u16string text = u">";
    RealText(text, 3.14159, 2, true, kFormatAutomatic, true);
    EXPECT_EQ(Readable(text), ">3.14");
}

struct ComplexCase {
    double re;
    double im;
    bool fractions;
    const char* expected;
};

// A part equal to zero is left out, unless both are zero and the text is 0. Each part is formatted
// by itself, so 1e10 gets an exponent while the imaginary part stays a plain i.
TEST(ComplexText, RectangularForm) {
    const ComplexCase cases[] = {
        {3, 4, false, "3+4i"},
        {0, -2, false, "-2i"},
        {0, 1, false, "i"},
        {0, -1, false, "-1i"},
        {2, 1, false, "2+i"},
        {2, -3, false, "2-3i"},
        {0, 0, false, "0"},
        {-0.0, 0, false, "0"},
        {1.5, 0, false, "1.5"},
        {0.5, 0.25, true, "1/2+1/4i"},
        {0.5, 0.25, false, "0.5+0.25i"},
        {1e10, 1, false, "1E10+i"},
    };
    for (const ComplexCase& c : cases) {
        // The old content must be gone afterwards, unlike with RealText.
        std::u16string text = u"previous";
        ComplexText(text, c.re, c.im, -1, false, kFormatAutomatic, c.fractions);
        EXPECT_EQ(Readable(text), c.expected) << c.re << " " << c.im;
    }
}

// Texts that read back to the same double; the non-finite ones by name.
TEST(ExactDoubleText, ReadsBack) {
    // Integers below 1e21 are written in full with the digits of the stored double. The literal
    // ending in 678 is not representable, as doubles of that size are 16 apart, and its nearest
    // neighbour ends in 680. 999999999999999868928 is the last double before 1e21, where the
    // exponent form begins.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {18446744073709551616.0, "18446744073709551616"},
        {-123456789012345678.0, "-123456789012345680"},
        {999999999999999868928.0, "999999999999999868928"},
        {1e21, "1E21"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-2.5, "-2.5"},
        {1e-9, "0.000000001"},
        {1.5e-10, "1.5E-10"},
        {6.62607015e-34, "6.62607015E-34"},
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E308"},
        {HUGE_VAL, "∞"},
        {-HUGE_VAL, "-∞"},
        {std::nan(""), "Indeterminate"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Readable(ExactDoubleText(value)), expected) << value;
        if (std::isfinite(value) && value != 0.0)
            EXPECT_EQ(ExactDoubleText(value).find(u'?'), std::u16string::npos);
    }
    // Compared without Readable, so that the character itself is checked.
    EXPECT_EQ(ExactDoubleText(HUGE_VAL), std::u16string(1, sym::infinity));
}

// The fraction display's small fractions: numerator and denominator below 100.
TEST(SmallFraction, BelowAHundred) {
    // The results arrive through p and q. They are inspected only after calls that return true.
    std::int32_t p = 0, q = 0;
    EXPECT_TRUE(SmallFraction(0.75, p, q));
    EXPECT_EQ(p, 3);
    EXPECT_EQ(q, 4);
    EXPECT_TRUE(SmallFraction(-1.5, p, q));
    // The sign goes to the numerator.
    EXPECT_EQ(p, -3);
    EXPECT_FALSE(SmallFraction(0.01, p, q));  // 1/100
    EXPECT_FALSE(SmallFraction(1e-9, p, q));  // below the window
    // The closest candidate below 100 is 99/70, which differs from the root by about 0.00007, so a
    // match that loose must be refused.
    EXPECT_FALSE(SmallFraction(std::sqrt(2.0), p, q));
}

}  // namespace
}  // namespace vellmark
