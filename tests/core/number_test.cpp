/*
 * Pins down the results of Number arithmetic, powers, comparisons and conversions, together with
 * the numeric helper functions around them. Many checks compare the stored form, meaning the kind
 * plus numerator and denominator of both parts, so 0.5 and 1/2 count as different answers. Tables
 * of labelled rows are built first and then walked by one shared loop, while results with rounding
 * error are checked with a tolerance instead. The tests share nothing but constants and small
 * builders, so they can run in any order.
 */
#include "engine/core/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/stats/math_functions.h"

namespace vellmark {

// Readable failure output for every test below.
void PrintTo(const Number& n, std::ostream* os) {
    // GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace
    // of Number and outside the unnamed one below; otherwise failures would not use this output.
    switch (n.kind()) {
        // Both infinities share one kind, so the sign has to be read from the real numerator.
        case NumberKind::Infinity:
            *os << (n.reNum() > 0 ? "+inf" : "-inf");
            return;
        case NumberKind::ComplexInfinity:
            *os << "ComplexInfinity";
            return;
        case NumberKind::Indeterminate:
            *os << "Indeterminate";
            return;
        // The raw fields are printed instead of a value so that 1/2 shows as {1, 2, 0, 1} and the
        // decimal 0.5 as {0.5, 1, 0, 1}. Printing the value would make a mismatch between those
        // two unreadable.
        case NumberKind::Finite:
            *os << "{" << n.reNum() << ", " << n.reDen() << ", " << n.imNum() << ", " << n.imDen()
                << "}";
            return;
    }
}

namespace {

// These are plain doubles, not the infinite kinds of Number. A Number can carry a double infinity
// in its numerator, and the tests keep that apart from kPlusInf.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Goes through the reducing factory, so F(6, 4) is stored as 3/2 and expected values need not be
// written in lowest terms.
Number F(double n, double d) {
    return Number::fromRatio(n, d);
}
Number C(double re, double im) {
    return Number(re, im);
}
// The two signed infinities differ by sign within one kind, while the other two constants have
// kinds of their own.
const Number kPlusInf = Number::plusInfinity();
const Number kMinusInf = Number::minusInfinity();
const Number kCInf = Number::complexInfinity();
const Number kIndet = Number::indeterminate();

// Exact field comparison: kind and all four doubles.
::testing::AssertionResult SameFields(const Number& actual, const Number& expected) {
    // Plain == has no tolerance, so this suits results that must match to the last bit. A NaN
    // field never equals itself, which is why NaN results are tested with std::isnan, and -0.0
    // equals 0.0, which is why a negative zero needs a signbit test.
    const bool same = actual.kind() == expected.kind() && actual.reNum() == expected.reNum() &&
                      actual.reDen() == expected.reDen() && actual.imNum() == expected.imNum() &&
                      actual.imDen() == expected.imDen();
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}

::testing::AssertionResult Fields(const Number& n, double reNum, double reDen, double imNum,
                                  double imDen) {
    // The expected value is built from raw fields, so its kind takes part in the comparison as
    // well.
    return SameFields(n, Number::fromFields(reNum, reDen, imNum, imDen));
}

// One table row. Both Numbers are held by value, so all operations of a table have run before the
// first comparison is made.
struct Case {
    const char* what;
    Number actual;
    Number expected;
};

void ExpectAll(const std::initializer_list<Case>& cases) {
    // EXPECT lets the loop go on after a bad row, so one run reports all mismatches. The label is
    // needed because a failure is reported at this line, not at the row.
    for (const Case& c : cases) EXPECT_TRUE(SameFields(c.actual, c.expected)) << c.what;
}

TEST(Number, DefaultIsFiniteZero) {
    Number zero;
    EXPECT_TRUE(Fields(zero, 0, 1, 0, 1));
    EXPECT_TRUE(zero.isZero());
    EXPECT_TRUE(zero.isInteger());
}

// The common factor is divided out and the sign moves to the numerator: 3/-6 has the factor 3 and
// becomes -1/2.
TEST(Number, FromRatioReducesAndKeepsDenominatorPositive) {
    EXPECT_TRUE(Fields(F(6, 4), 3, 2, 0, 1));
    EXPECT_TRUE(Fields(F(49, 98), 1, 2, 0, 1));
    EXPECT_TRUE(Fields(F(-3, 6), -1, 2, 0, 1));
    EXPECT_TRUE(Fields(F(3, -6), -1, 2, 0, 1));
    EXPECT_TRUE(Fields(F(5, 5), 1, 1, 0, 1));
    EXPECT_TRUE(Fields(F(7, 1), 7, 1, 0, 1));
    EXPECT_TRUE(Fields(F(6, -3), -2, 1, 0, 1));
    EXPECT_TRUE(Fields(F(0, 5), 0, 1, 0, 1));
    EXPECT_FALSE(std::signbit(F(0, -5).reNum()));  // no negative zero
    // A numerator that is not an integer cannot be kept as an exact ratio, so the division is
    // carried out and stored over 1.
    EXPECT_TRUE(Fields(F(2.5, 3), 2.5 / 3, 1, 0, 1));
}

// A zero denominator gives plus infinity whatever the numerator, even for -5 and 0. The division
// operator differs: there 1/0 is ComplexInfinity and 0/0 is Indeterminate.
TEST(Number, FromRatioNonFiniteCases) {
    EXPECT_TRUE(SameFields(F(5, 0), kPlusInf));
    EXPECT_TRUE(SameFields(F(-5, 0), kPlusInf));
    EXPECT_TRUE(SameFields(F(0, 0), kPlusInf));
    // An infinite double is divided like a decimal and lands in the numerator, giving inf over 1.
    EXPECT_TRUE(Fields(F(kInf, 2), kInf, 1, 0, 1));
    EXPECT_TRUE(std::isnan(F(2, kNaN).reNum()));
    EXPECT_TRUE(F(2, kNaN).isPlainReal());
}

// A fraction and a plain real exclude each other here: 1/2 is exact and has a denominator, while
// 0.5 is a single inexact double.
TEST(Number, Classification) {
    EXPECT_TRUE(F(1, 2).isFraction());
    EXPECT_FALSE(F(1, 2).isPlainReal());
    EXPECT_TRUE(Number(0.5).isPlainReal());
    EXPECT_TRUE(Number(3.0).isInteger());
    EXPECT_FALSE(Number(3.5).isInteger());
    EXPECT_TRUE(C(1, 2).isComplex());
    EXPECT_FALSE(C(1, 2).isReal());
    EXPECT_TRUE(Number(0.5).isInexact());
    EXPECT_FALSE(F(1, 2).isInexact());
    // One inexact part is enough to make the whole complex number inexact.
    EXPECT_TRUE(C(1, 0.5).isInexact());
    // The finite-only tests are false for the non-finite kinds.
    for (const Number& n : {kPlusInf, kMinusInf, kCInf, kIndet}) {
        EXPECT_FALSE(n.isFinite());
        EXPECT_FALSE(n.isReal());
        EXPECT_FALSE(n.isZero());
        // Non-finite kinds report 0.0 as their real value, so code that reads realValue must look
        // at the kind first or it will take an infinity for zero.
        EXPECT_EQ(n.realValue(), 0.0);
    }
    EXPECT_TRUE(kPlusInf.isPlusInfinity());
    EXPECT_TRUE(kMinusInf.isMinusInfinity());
    EXPECT_FALSE(kMinusInf.isPlusInfinity());
}

TEST(Number, AccessorsAndConversions) {
    EXPECT_DOUBLE_EQ(F(3, 4).realValue(), 0.75);
    EXPECT_DOUBLE_EQ(Number::fromFields(1, 2, 3, 4).imagValue(), 0.75);
    EXPECT_TRUE(Fields(Number::fromFields(1, 2, 3, 4).imagPart(), 3, 4, 0, 1));
    EXPECT_TRUE(Fields(Number(F(1, 2), F(3, 4)), 1, 2, 3, 4));

    double n = 0, d = 0;
    EXPECT_TRUE(F(3, 4).fractionParts(n, d));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(d, 4);
    // An integer is not a fraction, so the call returns false and the outputs are not looked at
    // afterwards.
    EXPECT_FALSE(Number(5.0).fractionParts(n, d));

    Number num, den;
    EXPECT_TRUE(F(-3, 4).split(num, den));
    EXPECT_TRUE(Fields(num, -3, 1, 0, 1));
    EXPECT_TRUE(Fields(den, 4, 1, 0, 1));
    // On false, split still writes both outputs: the whole value goes to num and 1 to den, so num
    // over den remains valid.
    EXPECT_FALSE(C(2, 1).split(num, den));
    EXPECT_TRUE(SameFields(num, C(2, 1)));
    EXPECT_TRUE(den.isOne());
    EXPECT_TRUE(Fields(F(3, 4).denominator(), 4, 1, 0, 1));

    EXPECT_TRUE(Fields(F(1, 2).toDecimal(), 0.5, 1, 0, 1));
    EXPECT_TRUE(SameFields(kCInf.toDecimal(), kCInf));
}

// Truncation goes toward zero, so -3.7 gives -3 where rounding down would give -4. Out-of-range
// values and NaN need their own handling, because converting them straight to a 32-bit integer is
// undefined in C++.
TEST(Number, ToIntTruncatesAndClamps) {
    EXPECT_EQ(Number(3.7).toInt(), 3);
    EXPECT_EQ(Number(-3.7).toInt(), -3);
    EXPECT_EQ(F(7, 2).toInt(), 3);
    EXPECT_EQ(Number(1e20).toInt(), INT32_MAX);
    EXPECT_EQ(Number(-1e20).toInt(), INT32_MIN);
    EXPECT_EQ(Number(kNaN).toInt(), 0);
    EXPECT_EQ(Number(kInf).toInt(), INT32_MAX);
}

TEST(Number, SumFiniteRules) {
    // Integers and fractions stay exact, as in 2 + 1/3 = (6 + 1)/3 = 7/3. Adding a fraction to a
    // complex integer gives a decimal real part instead, and imaginary parts that cancel, 2 and
    // -2, leave a real number.
    ExpectAll({
        {"1/3 + 1/6", F(1, 3) + F(1, 6), F(1, 2)},
        {"0.5 + 1/2 reduces to 1", Number(0.5) + F(1, 2), Number(1.0)},
        {"2 + 1/3", Number(2.0) + F(1, 3), F(7, 3)},
        {"1/3 + 2", F(1, 3) + Number(2.0), F(7, 3)},
        {"1/3 + (2+i) is decimal", F(1, 3) + C(2, 1), C(1.0 / 3 + 2, 1)},
        {"3 + (1/2 + 3/4 i)", Number(3.0) + Number(F(1, 2), F(3, 4)), Number(F(7, 2), F(3, 4))},
        {"(1+2i) + (3-2i) is real", C(1, 2) + C(3, -2), Number(4.0)},
        {"0 + ComplexInfinity", Number(0.0) + kCInf, kCInf},
        {"ComplexInfinity + 0", kCInf + Number(0.0), kCInf},
    });
}

// Equal infinities add up and opposite ones cancel to Indeterminate. ComplexInfinity survives the
// addition of zero, as the previous table shows, but adding 1 or negating it gives Indeterminate.
TEST(Number, SumNonFiniteTable) {
    ExpectAll({
        {"+inf + 5", kPlusInf + Number(5.0), kPlusInf},
        {"5 + +inf", Number(5.0) + kPlusInf, kPlusInf},
        {"+inf + +inf", kPlusInf + kPlusInf, kPlusInf},
        {"-inf + (1+i)", kMinusInf + C(1, 1), kMinusInf},
        {"-inf + -inf", kMinusInf + kMinusInf, kMinusInf},
        {"+inf + -inf", kPlusInf + kMinusInf, kIndet},
        {"-inf + +inf", kMinusInf + kPlusInf, kIndet},
        {"+inf + CInf", kPlusInf + kCInf, kIndet},
        {"CInf + 1", kCInf + Number(1.0), kIndet},
        {"Indet + 1", kIndet + Number(1.0), kIndet},
        {"+inf - +inf", kPlusInf - kPlusInf, kIndet},
        {"-(+inf)", -kPlusInf, kMinusInf},
        {"-(-inf)", -kMinusInf, kPlusInf},
        {"-(CInf)", -kCInf, kIndet},
    });
}

// With conjugates the imaginary parts cancel: (2+3i)(2-3i) has real part 4 + 9 = 13 and imaginary
// part -6 + 6 = 0, and must come out as a plain real. Fractions stay exact in each part, so 3(1/2
// + i) is 3/2 + 3i.
TEST(Number, ProductFiniteRules) {
    ExpectAll({
        {"(1/2)(2/3)", F(1, 2) * F(2, 3), F(1, 3)},
        {"2 (3/4)", Number(2.0) * F(3, 4), F(3, 2)},
        {"(3/4) 2", F(3, 4) * Number(2.0), F(3, 2)},
        {"(2+3i)(2-3i)", C(2, 3) * C(2, -3), Number(13.0)},
        {"(1/2)(2+4i) exact", F(1, 2) * C(2, 4), C(1, 2)},
        {"3 (1/2 + i)", Number(3.0) * Number(F(1, 2), Number(1.0)), Number(F(3, 2), Number(3.0))},
        {"i i", C(0, 1) * C(0, 1), Number(-1.0)},
        {"0 x", Number(0.0) * C(5, 5), Number(0.0)},
        {"1 x", Number(1.0) * F(2, 7), F(2, 7)},
        {"decimal", Number(0.5) * Number(3.0), Number(1.5)},
    });
}

TEST(Number, ProductDropsImaginaryRoundingNoise) {
    // 0.1 * -2.0999999999999996 + 0.3 * 0.7 is 2.8e-17 in doubles.
    const Number p = C(0.1, 0.3) * C(0.7, -2.0999999999999996);
    // The real part is about 0.07 + 0.63 = 0.7, so the imaginary residue is negligible beside it.
    // If it were kept, the product would count as complex.
    EXPECT_TRUE(p.isReal());
    EXPECT_EQ(p.imNum(), 0.0);
}

// For a nonzero real factor only the sign matters, so -1/2 turns minus infinity into plus
// infinity. Zero or a complex factor gives no usable direction, and the result is Indeterminate.
TEST(Number, ProductNonFiniteTable) {
    ExpectAll({
        {"(-inf)(+inf)", kMinusInf * kPlusInf, kMinusInf},
        {"(+inf)(-inf)", kPlusInf * kMinusInf, kMinusInf},
        {"(+inf)(+inf)", kPlusInf * kPlusInf, kPlusInf},
        {"(-inf)(-inf)", kMinusInf * kMinusInf, kPlusInf},
        {"0 inf", Number(0.0) * kPlusInf, kIndet},
        {"inf 0", kPlusInf * Number(0.0), kIndet},
        {"+inf (-2)", kPlusInf * Number(-2.0), kMinusInf},
        {"(-1/2)(-inf)", F(-1, 2) * kMinusInf, kPlusInf},
        {"-inf 3", kMinusInf * Number(3.0), kMinusInf},
        {"+inf (1+i)", kPlusInf * C(1, 1), kIndet},
        {"(-1) CInf", Number(-1.0) * kCInf, kIndet},
        {"Indet 2", kIndet * Number(2.0), kIndet},
    });
}

// An infinite operand on either side gives Indeterminate, even for 1/inf, although the power table
// expects (+inf)^-1 to be 0. Finite quotients stay exact: (1+i)/(1-i) equals (1+i)^2 / 2 = 2i/2 =
// i, and (1+2i)/2 keeps 1/2 and 1 as separate parts.
TEST(Number, Quotient) {
    ExpectAll({
        {"1/0", Number(1.0) / Number(0.0), kCInf},
        {"0/0", Number(0.0) / Number(0.0), kIndet},
        {"1/inf", Number(1.0) / kPlusInf, kIndet},
        {"inf/2", kPlusInf / Number(2.0), kIndet},
        {"0/5", Number(0.0) / Number(5.0), Number(0.0)},
        {"3/6", Number(3.0) / Number(6.0), F(1, 2)},
        {"x/1", F(2, 3) / Number(1.0), F(2, 3)},
        {"5/(1/2)", Number(5.0) / F(1, 2), Number(10.0)},
        {"(1/2)/3", F(1, 2) / Number(3.0), F(1, 6)},
        {"(1/2)/(3/4)", F(1, 2) / F(3, 4), F(2, 3)},
        {"(1+i)/(1-i)", C(1, 1) / C(1, -1), C(0, 1)},
        {"(1+2i)/2", C(1, 2) / Number(2.0), Number(F(1, 2), Number(1.0))},
        {"1/i", Number(1.0) / C(0, 1), C(0, -1)},
    });
}

// Negative integer powers of integers and fractions are exact reciprocals, so (2/3)^-2 is the
// fraction 9/4, yet the positive power (2/3)^2 is a decimal. A zero base depends on the exponent:
// positive gives 0, -1 gives ComplexInfinity, and 0 or i gives Indeterminate.
TEST(Number, PowerFinite) {
    ExpectAll({
        {"2^-3", Number(2.0).power(Number(-3.0)), F(1, 8)},
        {"(2/3)^-2", F(2, 3).power(Number(-2.0)), F(9, 4)},
        {"(-2)^-3", Number(-2.0).power(Number(-3.0)), F(-1, 8)},
        {"2^3", Number(2.0).power(Number(3.0)), Number(8.0)},
        {"0^0", Number(0.0).power(Number(0.0)), kIndet},
        {"0^-1", Number(0.0).power(Number(-1.0)), kCInf},
        {"0^2", Number(0.0).power(Number(2.0)), Number(0.0)},
        {"0^(1/2)", Number(0.0).power(F(1, 2)), Number(0.0)},
        {"0^i", Number(0.0).power(C(0, 1)), kIndet},
        {"1^-2", Number(1.0).power(Number(-2.0)), Number(1.0)},
        {"1^(1/2)", Number(1.0).power(F(1, 2)), Number(1.0)},
        {"i^2", C(0, 1).power(Number(2.0)), Number(-1.0)},
        {"4^(1/2)", Number(4.0).power(F(1, 2)), Number(2.0)},
    });
    // A positive exponent of a fraction is a decimal result.
    EXPECT_TRUE(Fields(F(2, 3).power(Number(2.0)), std::pow(2.0 / 3, 2), 1, 0, 1));
    // 0.5^-1 goes through the general power: a decimal result.
    EXPECT_TRUE(Fields(Number(0.5).power(Number(-1.0)), 2, 1, 0, 1));
}

// The expected root is the principal one, not -2. The base has magnitude 8 and angle pi, so the
// root has magnitude 2 and angle pi/3, which is 1 + sqrt(3) i.
TEST(Number, PowerRealCubeRootOfNegative) {
    const Number r = Number(-8.0).power(F(1, 3));
    EXPECT_NEAR(r.realValue(), 1.0, 1e-12);
    EXPECT_NEAR(r.imagValue(), std::sqrt(3.0), 1e-12);
    EXPECT_TRUE(r.isComplex());
}

TEST(Number, PowerThatOverflowsStaysReal) {
    // The magnitude overflows; a zero direction must not turn into NaN.
    const Number r = Number(10.0).power(Number(400.5));
    // The overflow stays a double infinity inside a real Number. It is not the Infinity kind, for
    // which realValue would return 0 and isReal false.
    EXPECT_TRUE(std::isinf(r.realValue()));
    EXPECT_EQ(r.imagValue(), 0.0);
    EXPECT_TRUE(r.isReal());
}

TEST(Number, PowerNonFiniteTable) {
    // For minus infinity the parity of the exponent picks the sign, and 2^31+1 and 2^60 show that
    // it must hold beyond 32 bits. For an infinite exponent the magnitude of a real base decides:
    // 1/2 shrinks to 0, 2 grows to plus infinity, -2 grows without a fixed sign to
    // ComplexInfinity, and magnitude 1 is Indeterminate. A minus infinity exponent swaps the
    // growing and shrinking cases.
    ExpectAll({
        {"(-inf)^3", kMinusInf.power(Number(3.0)), kMinusInf},
        {"(-inf)^2", kMinusInf.power(Number(2.0)), kPlusInf},
        {"(-inf)^-2", kMinusInf.power(Number(-2.0)), Number(0.0)},
        {"(-inf)^(1/2)", kMinusInf.power(F(1, 2)), kIndet},
        {"(-inf)^(2^31+1) odd", kMinusInf.power(Number(2147483649.0)), kMinusInf},
        {"(-inf)^(2^60) even", kMinusInf.power(Number(1152921504606846976.0)), kPlusInf},
        {"(+inf)^-1", kPlusInf.power(Number(-1.0)), Number(0.0)},
        {"(+inf)^2", kPlusInf.power(Number(2.0)), kPlusInf},
        {"(+inf)^0", kPlusInf.power(Number(0.0)), kIndet},
        {"CInf^2", kCInf.power(Number(2.0)), kIndet},
        {"(1/2)^+inf", F(1, 2).power(kPlusInf), Number(0.0)},
        {"2^+inf", Number(2.0).power(kPlusInf), kPlusInf},
        {"(-2)^+inf", Number(-2.0).power(kPlusInf), kCInf},
        {"1^+inf", Number(1.0).power(kPlusInf), kIndet},
        {"(-1)^+inf", Number(-1.0).power(kPlusInf), kIndet},
        {"i^+inf", C(0, 1).power(kPlusInf), kIndet},
        {"2^-inf", Number(2.0).power(kMinusInf), Number(0.0)},
        {"0^-inf", Number(0.0).power(kMinusInf), kCInf},
        {"(1/2)^-inf", F(1, 2).power(kMinusInf), kPlusInf},
        {"(-1/2)^-inf", F(-1, 2).power(kMinusInf), kCInf},
        {"(-3)^-inf", Number(-3.0).power(kMinusInf), Number(0.0)},
        {"1^-inf", Number(1.0).power(kMinusInf), kIndet},
        {"2^CInf", Number(2.0).power(kCInf), kIndet},
        {"2^Indet", Number(2.0).power(kIndet), kIndet},
    });
}

TEST(Number, Remainder) {
    // The quotient is truncated toward zero, so the remainder takes the sign of the left operand:
    // -7/3 truncates to -2, and -7 + 6 = -1. Fractions stay exact, with 7/2 - 2 = 3/2, and a zero
    // divisor gives Indeterminate.
    ExpectAll({
        {"mod(7,3)", Number(7.0).mod(Number(3.0)), Number(1.0)},
        {"mod(-7,3) keeps the sign of a", Number(-7.0).mod(Number(3.0)), Number(-1.0)},
        {"mod(7,7)", Number(7.0).mod(Number(7.0)), Number(0.0)},
        {"mod(7.5,2)", Number(7.5).mod(Number(2.0)), Number(1.5)},
        {"mod(7/2,2)", F(7, 2).mod(Number(2.0)), F(3, 2)},
        {"mod(1/2,3)", F(1, 2).mod(Number(3.0)), F(1, 2)},
        {"mod(1+i,2)", C(1, 1).mod(Number(2.0)), Number(0.0)},
        {"mod(3e10,7) beyond 32 bits", Number(3e10).mod(Number(7.0)), Number(5.0)},
        {"mod(5,0)", Number(5.0).mod(Number(0.0)), kIndet},
    });
}

TEST(Number, SquareRootAndSign) {
    EXPECT_TRUE(SameFields(Number(4.0).squareRoot(), Number(2.0)));
    // The root of a fraction is a decimal: the result is 0.5 over 1, not the pair 1/2.
    EXPECT_TRUE(SameFields(F(1, 4).squareRoot(), Number(0.5)));
    // A negative real gives NaN here, while ComplexSqrt further down returns 2i for the same
    // input.
    EXPECT_TRUE(std::isnan(Number(-4.0).squareRoot().reNum()));
    // The root is 2 + i, since (2+i)^2 = 4 - 1 + 4i = 3 + 4i.
    const Number root = C(3, 4).squareRoot();
    EXPECT_NEAR(root.realValue(), 2.0, 1e-12);
    EXPECT_NEAR(root.imagValue(), 1.0, 1e-12);
    EXPECT_TRUE(SameFields(kPlusInf.squareRoot(), kPlusInf));

    EXPECT_TRUE(SameFields(Number(-2.0).sign(), Number(-1.0)));
    EXPECT_TRUE(SameFields(Number(0.0).sign(), Number(0.0)));
    EXPECT_TRUE(SameFields(F(1, 3).sign(), Number(1.0)));
    // The sign of a complex number is the number divided by its magnitude: 3 + 4i has magnitude 5,
    // giving 0.6 + 0.8i.
    const Number s = C(3, 4).sign();
    EXPECT_NEAR(s.realValue(), 0.6, 1e-15);
    EXPECT_NEAR(s.imagValue(), 0.8, 1e-15);
    EXPECT_TRUE(SameFields(kMinusInf.sign(), Number(-1.0)));
}

TEST(Number, ComplexSqrtAndSignRoutines) {
    const ComplexDouble negative = ComplexSqrt({-4.0, 0.0});
    EXPECT_EQ(negative.re, 0.0);
    EXPECT_EQ(negative.im, 2.0);
    const ComplexDouble i = ComplexSqrt({0.0, 2.0});  // sqrt(2i) = 1 + i
    EXPECT_NEAR(i.re, 1.0, 1e-15);
    EXPECT_NEAR(i.im, 1.0, 1e-15);
    // Zero has no direction, and dividing it by its own magnitude would give NaN, so the result
    // must be zero.
    const ComplexDouble zero = ComplexSign({0.0, 0.0});
    EXPECT_EQ(zero.re, 0.0);
    EXPECT_EQ(zero.im, 0.0);
}

TEST(Number, FactorialThroughGamma) {
    // Computed as Gamma(n + 1), so even 5! needs a tolerance. Half an integer works too: 0.5! is
    // Gamma(1.5) = sqrt(pi)/2, about 0.8862.
    EXPECT_NEAR(Factorial(Number(5.0)).realValue(), 120.0, 1e-9);
    EXPECT_NEAR(Factorial(Number(0.5)).realValue(), 0.886226925452758, 1e-9);
    EXPECT_NEAR(Factorial(F(1, 2)).realValue(), 0.886226925452758, 1e-9);
    // Gamma has poles at zero and the negative integers, so (-3)! is ComplexInfinity. A complex
    // argument comes back unchanged.
    EXPECT_TRUE(SameFields(Factorial(Number(-3.0)), kCInf));
    EXPECT_TRUE(SameFields(Factorial(C(2, 1)), C(2, 1)));
    EXPECT_TRUE(SameFields(Factorial(kPlusInf), kPlusInf));
    EXPECT_TRUE(SameFields(Factorial(kMinusInf), kIndet));
    EXPECT_TRUE(SameFields(Factorial(kCInf), kIndet));
}

TEST(Number, ExactFactorial) {
    EXPECT_EQ(ExactFactorial(0), 1.0);
    EXPECT_EQ(ExactFactorial(1), 1.0);
    EXPECT_EQ(ExactFactorial(3), 6.0);
    EXPECT_EQ(ExactFactorial(5), 120.0);
    // Exact equality is justified because 20! has enough factors of two to fit a double without
    // rounding.
    EXPECT_EQ(ExactFactorial(20), 2432902008176640000.0);
    // Doubles overflow at 171!, so the early stop ends the work after a small number of factors.
    // Counting up to 1e300 would not finish.
    EXPECT_TRUE(std::isinf(ExactFactorial(1e300)));  // stops once infinite
}

TEST(Number, Equality) {
    // Equality between two Numbers looks at the stored form, so 0.5 and 1/2 differ although their
    // values agree. Comparison with a plain double, tested further down, goes by value.
    EXPECT_NE(Number(0.5), F(1, 2));
    EXPECT_EQ(F(2, 4), F(1, 2));
    EXPECT_EQ(kPlusInf, kPlusInf);
    EXPECT_NE(kPlusInf, kMinusInf);
    EXPECT_EQ(kCInf, kCInf);
    EXPECT_NE(kCInf, kIndet);
    EXPECT_NE(kPlusInf, Number(1.0));
    // The non-finite kinds hold 0/1 + 0/1 i but are not zero.
    EXPECT_NE(kIndet, Number(0.0));
    EXPECT_NE(kCInf, Number(0.0));
    EXPECT_NE(Number(0.0), kCInf);
}

TEST(Number, Ordering) {
    EXPECT_TRUE(F(1, 2) < Number(1.0));
    EXPECT_TRUE(Number(1.0) > F(1, 2));
    // A complex operand is neither less nor greater, so a false < must not be read as >=. The same
    // holds for a real number against Indeterminate or ComplexInfinity.
    EXPECT_FALSE(C(1, 1) < Number(5.0));
    EXPECT_FALSE(C(1, 1) > Number(-5.0));
    EXPECT_TRUE(Number(3.0) < kPlusInf);
    EXPECT_FALSE(Number(3.0) > kPlusInf);
    EXPECT_TRUE(Number(3.0) > kMinusInf);
    EXPECT_FALSE(Number(3.0) < kIndet);
    EXPECT_FALSE(Number(3.0) > kCInf);
    EXPECT_FALSE(kPlusInf > Number(3.0));  // only a real left operand orders
}

TEST(Number, ComparisonWithDoubles) {
    // The fraction is compared by value here, so 1/2 matches 0.5.
    EXPECT_TRUE(F(1, 2) == 0.5);
    EXPECT_TRUE(Number(2.0) == 2);
    EXPECT_FALSE(C(1, 1) == 1);
    EXPECT_TRUE(C(1, 1) != 1);
    // An infinity reports a real value of 0.0, so the comparison has to consider the kind; the
    // value alone would make it equal to zero.
    EXPECT_TRUE(kPlusInf != 0);
    EXPECT_FALSE(kPlusInf == 0);
    EXPECT_TRUE(Number(2.0) >= 2);
    EXPECT_TRUE(Number(2.0) <= 2);
    EXPECT_TRUE(F(-1, 3) < 0);
    EXPECT_FALSE(C(1, 1) > 0);
    // Both > and <= are false for a complex number, so neither operator may be written as the
    // negation of the other.
    EXPECT_FALSE(C(1, 1) <= 5);
}

TEST(Number, Rationalize) {
    // The rows bracket which decimals become fractions: 1/997 is recovered, while 0.001 and
    // 3.14159 stay as they are. Negative inputs must give the mirrored fraction, including -0.75,
    // which ContinuedFraction does not turn into -3/4 by itself.
    ExpectAll({
        {"0.75", Number::rationalize(0.75), F(3, 4)},
        {"1/3", Number::rationalize(0.3333333333333333), F(1, 3)},
        {"0.1", Number::rationalize(0.1), F(1, 10)},
        {"0.125", Number::rationalize(0.125), F(1, 8)},
        {"-0.5", Number::rationalize(-0.5), F(-1, 2)},
        {"-2/3", Number::rationalize(-2.0 / 3), F(-2, 3)},
        {"-0.75", Number::rationalize(-0.75), F(-3, 4)},
        {"1/997", Number::rationalize(1.0 / 997), F(1, 997)},
        {"2.5", Number::rationalize(2.5), F(5, 2)},
        {"3.14159 stays decimal", Number::rationalize(3.14159), Number(3.14159)},
        {"0.001 stays decimal", Number::rationalize(0.001), Number(0.001)},
        {"0", Number::rationalize(0.0), Number(0.0)},
        {"1e20 stays", Number::rationalize(1e20), Number(1e20)},
        {"inf stays", Number::rationalize(kInf), Number(kInf)},
    });
    EXPECT_TRUE(std::isnan(Number::rationalize(kNaN).reNum()));
}

TEST(Number, ContinuedFraction) {
    std::int32_t p = 0, q = 0;
    // ASSERT is used because p and q mean nothing when the call fails.
    ASSERT_TRUE(ContinuedFraction(1.0, p, q));
    EXPECT_EQ(p, 1);
    EXPECT_EQ(q, 1);
    // The expansion of 0.75 takes whole part 0, then 1/0.75 = 1 + 1/3, then 3, and folding back 0
    // + 1/(1 + 1/3) gives 3/4.
    ASSERT_TRUE(ContinuedFraction(0.75, p, q));
    EXPECT_EQ(p, 3);
    EXPECT_EQ(q, 4);
    // Signed values, as the fraction display passes them.
    ASSERT_TRUE(ContinuedFraction(-0.5, p, q));
    EXPECT_EQ(p, -1);
    EXPECT_EQ(q, 2);
    ASSERT_TRUE(ContinuedFraction(-2.0 / 3, p, q));
    EXPECT_EQ(p, -2);
    EXPECT_EQ(q, 3);
    // A negative whole part leaves no tolerance: -0.75 does not come out as
    // -3/4 (the pair grows out of range or the levels run out).
    p = q = 0;
    // The pair was cleared just before, so values left from the previous call cannot match. The
    // check accepts either a failure or some other pair.
    const bool ok = ContinuedFraction(-0.75, p, q);
    EXPECT_FALSE(ok && p == -3 && q == 4);
    // Values whose whole part does not fit 32 bits fail cleanly.
    EXPECT_FALSE(ContinuedFraction(1e12, p, q));
    EXPECT_FALSE(ContinuedFraction(-1e12, p, q));
    // NaN and infinity have no 32-bit whole part either and must be refused before any conversion.
    EXPECT_FALSE(ContinuedFraction(kNaN, p, q));
    EXPECT_FALSE(ContinuedFraction(kInf, p, q));
}

TEST(Number, SquareFactorExtraction) {
    struct Row {
        double n;
        bool ok;
        double root;
        double rest;
    };
    // On success n equals root squared times rest: 72 = 6 * 6 * 2 and 3e9 = 80 * 80 * 468750. The
    // root is the largest one up to 99, so rest may still hold a square, as 2^40 does in the row
    // for 2^52. Integers without a usable factor return false but still write root 1 and rest n.
    const Row rows[] = {
        {8, true, 2, 2},
        {12, true, 2, 3},
        {4, true, 2, 1},
        {18, true, 3, 2},
        {72, true, 6, 2},
        {7, false, 1, 7},
        {3, false, 1, 3},
        {0, false, 1, 0},
        {-8, false, 1, -8},
        {2.0 * 97 * 97, true, 97, 2},
        {2.0 * 101 * 101, false, 1, 2.0 * 101 * 101},  // roots above 99 are not tried
        // Beyond 32 bits: found in a handful of steps.
        {3e9, true, 80, 468750},
        {4503599627370496.0, true, 64, 1099511627776.0},  // 2^52 = 64^2 * 2^40
        {1e17, false, 1, 1e17},                           // beyond 2^53
    };
    for (const Row& row : rows) {
        // -5 is a result the table does not contain, so an output that was not written shows up as
        // a mismatch.
        double root = -5, rest = -5;
        EXPECT_EQ(ExtractSquareFactor(row.n, root, rest), row.ok) << row.n;
        EXPECT_EQ(root, row.root) << row.n;
        EXPECT_EQ(rest, row.rest) << row.n;
    }
    double root = -5, rest = -5;
    // Input that is not a finite integer returns before either output is written, unlike the
    // failing integers above.
    EXPECT_FALSE(ExtractSquareFactor(2.5, root, rest));
    EXPECT_EQ(root, -5);  // untouched
    EXPECT_EQ(rest, -5);
    EXPECT_FALSE(ExtractSquareFactor(kInf, root, rest));
    EXPECT_EQ(root, -5);
}

TEST(Number, GcdAndLcm) {
    EXPECT_EQ(Gcd(12, 18), 6);
    // With one zero operand the other comes back with its sign, so the result can be negative. Two
    // nonzero operands give a positive divisor, as -12 and 18 show below.
    EXPECT_EQ(Gcd(0, -4), -4);
    EXPECT_EQ(Gcd(-4, 0), -4);
    // Operands that are not finite integers give 1, which leaves a fraction unchanged when used to
    // reduce it.
    EXPECT_EQ(Gcd(2.5, 5), 1);
    EXPECT_EQ(Gcd(-12, 18), 6);
    EXPECT_EQ(Gcd(3e10, 6e10), 3e10);  // beyond 32 bits
    EXPECT_EQ(Gcd(kInf, 4), 1);
    EXPECT_EQ(Gcd(kNaN, 4), 1);
    EXPECT_EQ(Lcm(4, 6), 12);
    // The gcd of two zeros is zero, so a plain product over gcd would be 0/0.
    EXPECT_EQ(Lcm(0, 0), 0);
    EXPECT_EQ(Lcm(-4, 6), 12);
    // The list is equivalent to folding pairs: 4 and 6 give 12, then 12 and 10 give 60. An empty
    // list gives 0.
    EXPECT_EQ(Lcm({4, 6, 10}), 60);
    EXPECT_EQ(Lcm(std::vector<double>{}), 0);
    EXPECT_EQ(Lcm({7}), 7);
}

TEST(Number, DoubleHelpers) {
    EXPECT_TRUE(IsIntegral(3.0));
    // Doubles this large have no fractional bits, so they count as integral although they fit no
    // integer type.
    EXPECT_TRUE(IsIntegral(-1e300));
    EXPECT_FALSE(IsIntegral(0.5));
    EXPECT_FALSE(IsIntegral(kInf));
    EXPECT_FALSE(IsIntegral(kNaN));
    EXPECT_TRUE(IsFiniteDouble(1e308));
    EXPECT_FALSE(IsFiniteDouble(kInf));
    EXPECT_EQ(DoubleSign(0.0), 0.0);
    EXPECT_EQ(DoubleSign(-3.0), -1.0);
    EXPECT_EQ(DoubleSign(2.0), 1.0);
}

// Each step works on the result of the one before, so the order matters: 1/3 + 1/6 = 1/2, minus 1
// is -1/2, times -4 is 2, divided by 3 is 2/3. The last call, negate, changes the object in place.
TEST(Number, CompoundAssignmentMatchesOperators) {
    Number a = F(1, 3);
    a += F(1, 6);
    EXPECT_TRUE(SameFields(a, F(1, 2)));
    a -= Number(1.0);
    EXPECT_TRUE(SameFields(a, F(-1, 2)));
    a *= Number(-4.0);
    EXPECT_TRUE(SameFields(a, Number(2.0)));
    a /= Number(3.0);
    EXPECT_TRUE(SameFields(a, F(2, 3)));
    a.negate();
    EXPECT_TRUE(SameFields(a, F(-2, 3)));
}

}  // namespace
}  // namespace vellmark
