/*
 * Checks the numeric side of the function library: decimal values at real and complex arguments,
 * angle conversion, the removal of rounding noise, the two-argument arctangent and the small node
 * builders. Most values sit in tables whose rows all run through one parameterised test, which
 * sets the angle mode, evaluates and compares both the real and the imaginary part. The angle mode
 * is ambient state and not an argument, so a scope must be opened before each call that depends on
 * it. Separate tests cover refused ids, poles and tiny results, where the return value or the
 * exact zero matters more than the digits.
 */
#include "engine/eval/numeric_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/expr_node.h"
#include "engine/core/number.h"
#include "engine/lang/builtins.h"
#include "tests/support/engine_support.h"

namespace vellmark {
namespace {

constexpr double kPi = 3.141592653589793;

// Rows are filled by position, so the field order is the column order of the tables: {Dg, fn::sin,
// 30, 0, 0.5, 0, T} reads sin(30 + 0i) in degrees = 0.5 + 0i within T. A field inserted in the
// middle would shift the meaning of the existing rows.
struct Case {
    int mode;
    int id;
    double re, im;
    double expectedRe, expectedIm;
    // 0: the result must be exactly the expected value.
    double tolerance;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// it makes a failing row readable. A negative imaginary part brings its own minus sign, so "+" is
// added only otherwise.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "mode " << c.mode << " ";
    // The name is UTF-16 and each unit is narrowed to one char, which is right only for ASCII
    // names.
    for (char16_t ch : BuiltinInputName(c.id)) *os << static_cast<char>(ch);
    *os << "(" << c.re << (c.im < 0 ? "" : "+") << c.im << "i)";
}

class EvaluateFunctionTest : public ::testing::TestWithParam<Case> {};

TEST_P(EvaluateFunctionTest, Value) {
    const Case& c = GetParam();
    AngleModeScope mode(c.mode);
    Number out;
    ASSERT_TRUE(EvaluateFunction(c.id, c.re, c.im, out));
    // Numeric results are decimal numbers.
    EXPECT_EQ(out.reDen(), 1.0);
    EXPECT_EQ(out.imDen(), 1.0);
    if (c.tolerance == 0) {
        // Equality of doubles treats -0.0 and 0.0 as the same, so these rows prove that noise is
        // gone but do not fix the sign of a zero.
        EXPECT_EQ(out.realValue(), c.expectedRe);
        EXPECT_EQ(out.imagValue(), c.expectedIm);
    } else {
        EXPECT_NEAR(out.realValue(), c.expectedRe, c.tolerance);
        EXPECT_NEAR(out.imagValue(), c.expectedIm, c.tolerance);
    }
}

constexpr int R = kAngleRadians;
constexpr int Dg = kAngleDegrees;
constexpr int Gr = kAngleGrads;
// The tolerance is absolute. Rows with large results therefore carry their own: abs(3e200 +
// 4e200i) allows 1e188, which is still only about 2e-13 of 5e200.
constexpr double T = 1e-12;

// A right angle is 90 degrees or 100 grads, so tan(50) in grads is 1. For complex arguments
// cos(1+i) = cos 1 cosh 1 - i sin 1 sinh 1, which gives the negative imaginary part.
INSTANTIATE_TEST_SUITE_P(
    Circular, EvaluateFunctionTest,
    ::testing::Values(
        Case{Dg, fn::sin, 30, 0, 0.5, 0, T}, Case{Dg, fn::cos, 60, 0, 0.5, 0, T},
        Case{Dg, fn::tan, 45, 0, 1, 0, T}, Case{R, fn::sin, kPi / 6, 0, 0.5, 0, T},
        Case{Gr, fn::sin, 100, 0, 1, 0, T}, Case{Gr, fn::tan, 50, 0, 1, 0, T},
        // The zero snap makes these exactly 0.
        Case{Dg, fn::cos, 90, 0, 0, 0, 0}, Case{Dg, fn::sin, 180, 0, 0, 0, 0},
        Case{Gr, fn::cos, 100, 0, 0, 0, 0}, Case{R, fn::sin, kPi, 0, 0, 0, 0},
        Case{Dg, fn::tan, 180, 0, 0, 0, 0},
        // Complex arguments: sin(1+i) = sin 1 cosh 1 + i cos 1 sinh 1.
        Case{R, fn::sin, 1, 1, 1.2984575814159773, 0.6349639147847361, T},
        Case{R, fn::cos, 1, 1, 0.8337300251311491, -0.9888977057628651, T},
        Case{R, fn::tan, 1, 1, 0.2717525853195118, 1.0839233273386946, T},
        Case{R, fn::sin, 0, 1, 0, 1.1752011936438014, T},
        // The angle mode scales complex arguments too: sin(i·180/pi degrees) = sin(i).
        Case{Dg, fn::sin, 0, 180 / kPi, 0, 1.1752011936438014, T},
        // Reciprocals.
        Case{Dg, fn::csc, 30, 0, 2, 0, T}, Case{Dg, fn::sec, 60, 0, 2, 0, T},
        Case{Dg, fn::cot, 45, 0, 1, 0, T}, Case{R, fn::sec, 0, 0, 1, 0, 0}));

// Here the mode applies to the result instead of the argument: acos(-1) = π is 200 grads. The
// branches of asin and acos belong together, since asin(2) + acos(2) must be π/2 and their
// imaginary parts therefore have opposite signs. acot(-1) is -π/4, so acot follows atan(1/x) and
// not the convention with range 0 to π.
INSTANTIATE_TEST_SUITE_P(
    InverseCircular, EvaluateFunctionTest,
    ::testing::Values(Case{Dg, fn::asin, 0.5, 0, 30, 0, T}, Case{Dg, fn::acos, 0, 0, 90, 0, T},
                      Case{Dg, fn::atan, 1, 0, 45, 0, T}, Case{Gr, fn::atan, 1, 0, 50, 0, T},
                      Case{Gr, fn::acos, -1, 0, 200, 0, T}, Case{R, fn::asin, 1, 0, kPi / 2, 0, T},
                      Case{R, fn::acos, 0.5, 0, kPi / 3, 0, T},
                      Case{R, fn::atan, -1, 0, -kPi / 4, 0, T},
                      // Results closer to zero than the snap are exactly zero.
                      Case{R, fn::asin, 0, 0, 0, 0, 0}, Case{R, fn::acos, 1, 0, 0, 0, 0},
                      Case{Dg, fn::atan, 0, 0, 0, 0, 0},
                      // Outside [-1, 1]: sin(pi/2 - 1.3169...i) = cosh(1.3169...) = 2.
                      Case{R, fn::asin, 2, 0, kPi / 2, -1.3169578969248166, T},
                      Case{R, fn::acos, 2, 0, 0, 1.3169578969248166, T},
                      // atan(1+i) = 1.0172... + 0.4023...i.
                      Case{R, fn::atan, 1, 1, 1.0172219678978514, 0.40235947810852507, T},
                      Case{Dg, fn::acsc, 2, 0, 30, 0, T}, Case{Dg, fn::asec, 2, 0, 60, 0, T},
                      Case{Dg, fn::acot, 1, 0, 45, 0, T},
                      Case{R, fn::acot, -1, 0, -kPi / 4, 0, T}));

// At 1000 a plain sinh/cosh would be infinity over infinity, which is NaN, while the rows demand
// exactly 1 or -1. Beyond its real domain atanh(2) = 1/2·ln(3/(-1)) = 1/2·ln 3 + iπ/2, with the
// imaginary part on the positive side.
INSTANTIATE_TEST_SUITE_P(
    Hyperbolic, EvaluateFunctionTest,
    ::testing::Values(
        // The angle mode is never applied to them.
        Case{Dg, fn::cosh, 0, 0, 1, 0, 0}, Case{Dg, fn::sinh, 1, 0, 1.1752011936438014, 0, T},
        Case{R, fn::tanh, 0.5, 0, 0.46211715726000974, 0, T}, Case{R, fn::cosh, 0, kPi, -1, 0, T},
        Case{R, fn::sinh, 0, kPi / 2, 0, 1, T},
        // sinh and cosh overflow long before tanh stops being +-1.
        Case{R, fn::tanh, 1000, 0, 1, 0, 0}, Case{R, fn::tanh, -1000, 0, -1, 0, 0},
        Case{R, fn::coth, 1000, 0, 1, 0, 0}, Case{Dg, fn::asinh, 1, 0, 0.881373587019543, 0, T},
        Case{R, fn::acosh, 2, 0, 1.3169578969248166, 0, T}, Case{R, fn::acosh, 0, 0, 0, kPi / 2, T},
        Case{R, fn::atanh, 0.5, 0, 0.5493061443340549, 0, T},
        Case{R, fn::atanh, 2, 0, 0.5493061443340549, kPi / 2, T}, Case{R, fn::atanh, 0, 0, 0, 0, 0},
        Case{R, fn::csch, 1, 0, 1 / 1.1752011936438014, 0, T}, Case{R, fn::sech, 0, 0, 1, 0, 0},
        Case{R, fn::coth, 1, 0, 1.3130352854993312, 0, T},
        Case{R, fn::asech, 0.5, 0, 1.3169578969248166, 0, T},
        Case{R, fn::acsch, 1, 0, 0.881373587019543, 0, T},
        Case{R, fn::acoth, 2, 0, 0.5493061443340549, 0, T}));

// With an imaginary part of -0.0, atan2 would return -π, yet the row expects +π. The rows at 1e200
// and 1e-200 catch a modulus taken by squaring, as 1e400 overflows and 1e-400 underflows; the
// right value is 200·ln 10 = 460.517.
INSTANTIATE_TEST_SUITE_P(
    Logarithms, EvaluateFunctionTest,
    ::testing::Values(Case{Dg, fn::ln, 1, 0, 0, 0, 0}, Case{R, fn::ln, -1, 0, 0, kPi, 0},
                      // A negative zero imaginary part is still the principal branch.
                      Case{R, fn::ln, -1, -0.0, 0, kPi, 0}, Case{R, fn::ln, 0, 1, 0, kPi / 2, 0},
                      Case{R, fn::ln, 0, -2, std::log(2.0), -kPi / 2, T},
                      Case{R, fn::ln, 1e200, 0, 460.51701859880916, 0, 1e-10},
                      Case{R, fn::ln, 1e-200, 0, -460.51701859880916, 0, 1e-10},
                      Case{R, fn::log10, 1000, 0, 3, 0, T}, Case{R, fn::log10, 0.01, 0, -2, 0, T},
                      Case{R, fn::log10, -10, 0, 1, kPi / std::log(10.0), T},
                      Case{R, fn::exp, 0, 0, 1, 0, 0},
                      Case{R, fn::exp, 1, 0, 2.718281828459045, 0, T},
                      // cos(pi) is exactly -1, so the sine is dropped: e^(pi i) is exactly -1.
                      Case{Dg, fn::exp, 0, kPi, -1, 0, 0},
                      // sin(pi/2) is exactly 1, so the cosine is dropped.
                      Case{R, fn::exp, 0, kPi / 2, 0, 1, 0},
                      Case{R, fn::exp, 2, kPi / 2, 0, 7.3890560989306495, T}));

// floor goes down and iPart goes toward zero, so -2.5 gives -3 and -2, and fPart keeps the sign:
// -2.5 - (-2) = -0.5. Both parts of a complex number are rounded separately. abs(3e200 + 4e200i)
// must not square its parts, since 9e400 is beyond the double range.
INSTANTIATE_TEST_SUITE_P(
    PartsAndRounding, EvaluateFunctionTest,
    ::testing::Values(
        Case{R, fn::floor, 2.5, 0, 2, 0, 0}, Case{R, fn::floor, -2.5, 0, -3, 0, 0},
        Case{R, fn::ceiling, -2.5, 0, -2, 0, 0}, Case{R, fn::ceiling, 2.1, -1.5, 3, -1, 0},
        Case{R, fn::floor, 1.5, 2.5, 1, 2, 0}, Case{R, fn::iPart, -2.5, 0, -2, 0, 0},
        Case{R, fn::iPart, 3.7, -1.2, 3, -1, 0}, Case{R, fn::fPart, -2.5, 0, -0.5, 0, 0},
        Case{R, fn::fPart, 3.25, 1.5, 0.25, 0.5, 0},
        // Beyond the 32-bit range the truncation is still defined.
        Case{R, fn::iPart, 1e12 + 0.5, -1e15, 1e12, -1e15, 0}, Case{R, fn::abs, 3, 4, 5, 0, 0},
        Case{R, fn::abs, -2, 0, 2, 0, 0}, Case{R, fn::abs, 3e200, 4e200, 5e200, 0, 1e188},
        Case{R, fn::sign, -2, 0, -1, 0, 0}, Case{R, fn::sign, 0, 0, 0, 0, 0},
        Case{R, fn::sign, 3, 4, 0.6, 0.8, T}, Case{R, fn::sqrt, 4, 0, 2, 0, 0},
        Case{R, fn::sqrt, -4, 0, 0, 2, 0}, Case{R, fn::sqrt, 0, 2, 1, 1, T},
        Case{R, fn::re, 3, 4, 3, 0, 0}, Case{R, fn::im, 3, 4, 4, 0, 0}));

TEST(EvaluateFunction, IdsWithoutNumericValueAreRefused) {
    for (int id : {fn::nPr, fn::Sum, fn::atan2, fn::NormalPdf, fn::D, fn::Expand, fn::degreeMark,
                   fn::Together, -1, 35, 121, 100000}) {
        // The 7 is a marker: a refused call must return false and also leave the output untouched,
        // so a caller may keep its earlier value.
        Number out(7.0);
        EXPECT_FALSE(EvaluateFunction(id, 1.0, 0.0, out)) << id;
        EXPECT_EQ(out, Number(7.0)) << id;
    }
}

TEST(EvaluateFunction, PolesGiveNonFiniteValues) {
    AngleModeScope mode(kAngleDegrees);
    Number out;
    // A pole still counts as evaluated, so true does not promise a finite number and callers have
    // to test for that. Without the snap, sin(180°) would be about 1.2e-16 and csc a finite 8e15.
    ASSERT_TRUE(EvaluateFunction(fn::csc, 180, 0, out));  // 1/0 after the zero snap
    // Only non-finiteness is required here, because the sign of 1/0 depends on the sign of the
    // snapped zero.
    EXPECT_FALSE(std::isfinite(out.realValue()));
    ASSERT_TRUE(EvaluateFunction(fn::ln, 0, 0, out));
    EXPECT_EQ(out.realValue(), -INFINITY);
}

TEST(AngleConversion, EachMode) {
    // The parts differ in size and sign to show that one factor scales both: in degrees 180
    // becomes π and -90 becomes -π/2. In radians the numbers must pass through unchanged, hence
    // the exact comparisons there.
    const ComplexDouble z{180, -90};
    {
        AngleModeScope mode(kAngleRadians);
        EXPECT_EQ(ToRadians(z).re, 180);
        EXPECT_EQ(FromRadians(z).im, -90);
    }
    {
        AngleModeScope mode(kAngleDegrees);
        EXPECT_NEAR(ToRadians(z).re, kPi, 1e-15);
        EXPECT_NEAR(ToRadians(z).im, -kPi / 2, 1e-15);
        EXPECT_NEAR(FromRadians({kPi, kPi / 2}).im, 90, 1e-12);
    }
    {
        AngleModeScope mode(kAngleGrads);
        EXPECT_NEAR(ToRadians({200, 0}).re, kPi, 1e-15);
        EXPECT_NEAR(FromRadians({kPi, 0}).re, 200, 1e-12);
    }
}

TEST(ZeroSnap, NoiseIsRelativeToTheSizeOfTheResult) {
    // 1e-15 beside 2 is about 5e-16 of the result and is dropped. In the second pair 3e-21 is 0.3
    // of the larger part, so both stay although they are far smaller in absolute terms.
    const ComplexDouble noisy = ZeroSnap(ComplexDouble{1e-15, 2.0});
    EXPECT_EQ(noisy.re, 0.0);
    EXPECT_EQ(noisy.im, 2.0);
    // Tiny parts of a tiny result are its value, not noise.
    const ComplexDouble tiny = ZeroSnap(ComplexDouble{1e-20, 3e-21});
    EXPECT_EQ(tiny.re, 1e-20);
    EXPECT_EQ(tiny.im, 3e-21);
}

TEST(ZeroSnap, TinyTrueValuesSurviveTheFunctions) {
    struct Case {
        int id;
        double x;
        double expected;
    };
    // A fixed threshold cannot satisfy these rows: sin(kPi) leaves about 1.2e-16, which must
    // become 0, while atanh(5e-17) is smaller and must survive. What counts as noise has to depend
    // on the size of the numbers that went in.
    const Case cases[] = {
        {fn::sin, 1e-20, 1e-20},  {fn::tan, -3e-18, -3e-18}, {fn::asin, 1e-20, 1e-20},
        {fn::atan, 2e-19, 2e-19}, {fn::atanh, 5e-17, 5e-17}, {fn::asinh, 4e-18, 4e-18},
        {fn::sin, kPi, 0.0},      {fn::cos, kPi / 2, 0.0},
    };
    for (const Case& c : cases) {
        Number out;
        ASSERT_TRUE(EvaluateFunction(c.id, c.x, 0.0, out));
        // This comparison allows only a few units in the last place, so it is relative; an
        // absolute tolerance such as 1e-12 would accept 0 for 1e-20.
        EXPECT_DOUBLE_EQ(out.realValue(), c.expected) << c.id << " at " << c.x;
        EXPECT_EQ(out.imagValue(), 0.0) << c.id << " at " << c.x;
    }
}

struct AtanCase {
    int mode;
    double a, b;  // atan(a, b) with a the ordinate
    double expected;
};

TEST(TwoArgumentAtan, QuadrantsOfPlainNumbers) {
    // The signs of both arguments choose the quadrant. For (1, -1) the quotient is -1 and atan
    // alone would give -π/4, but the point lies in the second quadrant, at 3π/4. A zero abscissa
    // must work without dividing, and (0, -1) gives +π, not -π. Expected values are in the units
    // of the row's mode.
    const AtanCase cases[] = {
        {kAngleRadians, 1, 1, kPi / 4},
        {kAngleRadians, 1, -1, 3 * kPi / 4},
        {kAngleRadians, -1, -1, -3 * kPi / 4},
        {kAngleRadians, -1, 1, -kPi / 4},
        {kAngleRadians, 0, -1, kPi},
        {kAngleDegrees, 1, 0, 90},
        {kAngleDegrees, -1, 0, -90},
        {kAngleDegrees, 1, -1, 135},
        {kAngleGrads, 1, 1, 50},
        {kAngleGrads, 0, 1, 0},
    };
    for (const AtanCase& c : cases) {
        AngleModeScope mode(c.mode);
        const ExprNode result = TwoArgumentAtan(ExprNode(Number(c.a)), ExprNode(Number(c.b)));
        ASSERT_TRUE(result.isPlainNumber());
        EXPECT_NEAR(result.value.realValue(), c.expected, 1e-12) << c.a << ", " << c.b;
        EXPECT_EQ(result.value.imagValue(), 0.0);
    }
}

TEST(TwoArgumentAtan, ExactArgumentsAreEvaluatedToo) {
    AngleModeScope mode(kAngleRadians);
    const ExprNode result =
        TwoArgumentAtan(ExprNode(Number::fromRatio(1, 2)), ExprNode(Number::fromRatio(1, 2)));
    // Two equal fractions still give a decimal number, not an exact multiple of π.
    ASSERT_TRUE(result.isPlainNumber());
    EXPECT_NEAR(result.value.realValue(), kPi / 4, 1e-15);
}

TEST(TwoArgumentAtan, ComplexArguments) {
    AngleModeScope mode(kAngleRadians);
    // With b = 1 the value is atan(a): atan(1+i) = 1.0172... + 0.4023...i.
    const ComplexDouble v = TwoArgumentAtanValue({1, 1}, {1, 0});
    EXPECT_NEAR(v.re, 1.0172219678978514, 1e-12);
    EXPECT_NEAR(v.im, 0.40235947810852507, 1e-12);
    // The same value is now reached through nodes. Number(1, 1) is the complex number 1+i; a
    // fraction needs Number::fromRatio.
    const ExprNode node = TwoArgumentAtan(ExprNode(Number(1, 1)), ExprNode(Number(1.0)));
    ASSERT_TRUE(node.isPlainNumber());
    EXPECT_NEAR(node.value.imagValue(), 0.40235947810852507, 1e-12);
}

TEST(TwoArgumentAtan, SymbolicArgumentsGiveAnAtanNode) {
    const ExprNode node = TwoArgumentAtan(ExprNode::variable(u'y'), ExprNode(Number(2.0)));
    // With a symbol present the call is kept as an atan node, told apart from ordinary atan by its
    // two children. The ordinate comes first, and swapping them would change the angle.
    ASSERT_TRUE(node.isFunction(fn::atan));
    ASSERT_EQ(node.childCount(), 2u);
    EXPECT_TRUE(node[0].isVariable(u"y"));
    EXPECT_TRUE(node[1].isPlainNumber());
    EXPECT_EQ(node.value, Number(1.0));
}

TEST(MakeFunctionNode, BuildsTheNodeWithOneChild) {
    const ExprNode node = MakeFunctionNode(fn::ln, ExprNode::variable(u'x'));
    ASSERT_TRUE(node.isFunction(fn::ln));
    ASSERT_EQ(node.childCount(), 1u);
    EXPECT_TRUE(node[0].isVariable(u"x"));
    EXPECT_EQ(node.value, Number(1.0));
}

TEST(MakeSignNode, PlainNumbersAndOthers) {
    struct {
        Number argument;
        double expected;
    } cases[] = {{Number(-2.0), -1},
                 {Number(5.0), 1},
                 {Number(0.0), 0},
                 {Number(3, 4), 0},
                 {Number::fromRatio(-1, 3), -1},
                 {Number(0, -1), 0}};
    // A plain number off the real axis gives 0 here: 3+4i yields 0, whereas EvaluateFunction with
    // fn::sign yields 0.6+0.8i. The two are not interchangeable for complex input.
    for (const auto& c : cases) {
        const ExprNode result = MakeSignNode(ExprNode(c.argument));
        ASSERT_TRUE(result.isPlainNumber());
        EXPECT_EQ(result.value, Number(c.expected));
    }
    // The sign of a variable is unknown, so the call has to stay as a node around its argument.
    const ExprNode node = MakeSignNode(ExprNode::variable(u'x'));
    ASSERT_TRUE(node.isFunction(fn::sign));
    ASSERT_EQ(node.childCount(), 1u);
    EXPECT_TRUE(node[0].isVariable(u"x"));
}

}  // namespace
}  // namespace vellmark
