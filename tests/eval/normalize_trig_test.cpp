// Exact trigonometric values, function identities and their angle modes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/eval/normalize_support.h"

namespace vellmark::normalize_test {
namespace {

constexpr double kPi = 3.141592653589793;

// Gives the decimal value that the exact tables are held against, from the C library and always in
// radians. The default branch stands for cot, so a function added to the list in the test needs
// its own case here or it would be compared with 1/tan.
double Reference(FunctionId id, double angle) {
    switch (id) {
        case fn::sin:
            return std::sin(angle);
        case fn::cos:
            return std::cos(angle);
        case fn::tan:
            return std::tan(angle);
        case fn::csc:
            return 1.0 / std::sin(angle);
        case fn::sec:
            return 1.0 / std::cos(angle);
        default:
            return 1.0 / std::tan(angle);
    }
}

TEST(ExactTrig, EveryStandardAngleMatchesTheNumericValue) {
    const FunctionId functions[] = {fn::sin, fn::cos, fn::tan, fn::csc, fn::sec, fn::cot};
    int checked = 0;
    for (FunctionId id : functions) {
        for (int k = 0; k < 24; ++k) {
            // Steps are twelfths of π, and only multiples of π/6 (even k) and π/4 (k divisible by
            // 3) have table values. Of the 24 steps this keeps 16: twelve even ones and 3, 9, 15
            // and 21.
            if (k % 2 != 0 && k % 3 != 0) continue;
            const Number r = Number::fromRatio(k, 12);
            ExprNode node = Fn(id, Var("x"));
            ASSERT_TRUE(ExactTrig(node, id, r.reNum(), r.reDen())) << id << " at " << k << "pi/12";
            const double expected = Reference(id, k * kPi / 12);
            // At a pole the rounded kPi gives a huge finite number or an infinity: 1/cos(π/2)
            // comes out near 1.6e16 and 1/sin(0) is infinite. The sign of that number is rounding
            // noise, so the table must answer plus infinity at each pole, even where the reference
            // is negative, as for sec at 3π/2.
            if (std::fabs(expected) > 1e12) {
                EXPECT_TRUE(node.isPlusInfinity()) << id << " at " << k << "pi/12";
                continue;
            }
            // The exact result may be a product with a surd, such as 1/2·3^(1/2), which has no
            // single value to compare until it is turned into a decimal.
            Approximate(node);
            ASSERT_TRUE(node.isPlainNumber()) << id << " at " << k << "pi/12";
            EXPECT_NEAR(node.value.realValue(), expected, 1e-12) << id << " at " << k << "pi/12";
            ++checked;
        }
    }
    // The tally shows that the loops really compared something. tan, csc, sec and cot have two
    // poles each in a full turn and these are not counted, which leaves 96 - 8 = 88.
    EXPECT_EQ(checked, 6 * 16 - 8);  // 8 poles
}

TEST(ExactTrig, ValuesAreWrittenWithSurds) {
    struct Case {
        FunctionId id;
        double num, den;
        const char* structure;
    };
    // For circular functions num/den is the angle in units of π, but for inverse functions it is
    // the argument itself, hence acos at 0/1 giving 1/2*π. Roots are kept out of denominators:
    // tan(π/6) = 1/3^(1/2) is held as 1/3·3^(1/2).
    const Case cases[] = {
        {fn::sin, 1, 6, "1/2"},
        {fn::cos, 1, 6, "*[1/2,^[3;1/2]]"},
        {fn::tan, 1, 6, "*[1/3,^[3;1/2]]"},
        {fn::sec, 1, 6, "*[2/3,^[3;1/2]]"},
        {fn::cot, 1, 6, "^[3;1/2]"},
        {fn::csc, 1, 4, "^[2;1/2]"},
        {fn::sin, 5, 4, "*[-1/2,^[2;1/2]]"},
        {fn::tan, 3, 4, "-1"},
        {fn::sec, 1, 2, "inf"},
        {fn::cot, 0, 1, "inf"},
        {fn::asin, 0, 1, "0"},
        {fn::atan, 0, 1, "0"},
        {fn::acos, 0, 1, "1/2*π"},
    };
    for (const Case& c : cases) {
        ExprNode node = Fn(c.id, Var("x"));
        ASSERT_TRUE(ExactTrig(node, c.id, c.num, c.den)) << c.id;
        EXPECT_EQ(Structure(node), c.structure) << c.id << " at " << c.num << "/" << c.den;
    }
}

TEST(ExactTrig, LeavesOtherAnglesAndFunctionsAlone) {
    struct Case {
        FunctionId id;
        double num, den;
    };
    // The angle must already lie within one turn, from 0 up to but not including 2, so 2/1 and
    // -1/6 are refused. So is 0.5/1, although it equals π/2, because the numerator is not whole.
    // Inverse functions are known at 0 only, which rules out asin at 1/6.
    const Case cases[] = {{fn::sin, 1, 5},   {fn::sin, 2, 1},   {fn::sin, -1, 6},
                          {fn::sin, 0.5, 1}, {fn::ln, 1, 6},    {fn::asin, 1, 6},
                          {fn::sinh, 0, 1},  {fn::sin, NAN, 1}, {fn::cos, 1e300, 1}};
    for (const Case& c : cases) {
        ExprNode node = Fn(c.id, Var("x"));
        EXPECT_FALSE(ExactTrig(node, c.id, c.num, c.den)) << c.id << " at " << c.num;
        // A refusal must leave the node a call of the same function, since callers go on using it
        // symbolically.
        EXPECT_TRUE(node.isFunction(c.id));
    }
}

class RadianMode : public ::testing::TestWithParam<TextCase> {};

TEST_P(RadianMode, Simplifies) {
    // Eval takes no angle mode, so the mode has to be in force before the text is evaluated.
    AngleModeScope mode(kAngleRadians);
    EXPECT_EQ(EvalStructure(GetParam().input), GetParam().structure) << GetParam().input;
}

// Here whole turns and signs are removed before the lookup: 13π/6 is 2π + π/6 and gives 1/2. Plain
// 30 is no multiple of π and stays symbolic.
INSTANTIATE_TEST_SUITE_P(
    ExactValues, RadianMode,
    ::testing::Values(TextCase{"sin(π/6)", "1/2"}, TextCase{"tan(π/2)", "inf"},
                      TextCase{"sin(2π)", "0"}, TextCase{"sin(13π/6)", "1/2"},
                      TextCase{"cos(7π/6)", "*[-1/2,^[3;1/2]]"}, TextCase{"sin(-π/6)", "-1/2"},
                      TextCase{"tan(-π/6)", "*[-1/3,^[3;1/2]]"}, TextCase{"sin(π/5)", "sin[1/5*π]"},
                      TextCase{"sin(0)", "0"}, TextCase{"cos(0)", "1"}, TextCase{"csc(0)", "inf"},
                      TextCase{"acos(0)", "1/2*π"}, TextCase{"cosh(0)", "cosh[0]"},
                      TextCase{"sin(1)", "sin[1]"}, TextCase{"sin(30)", "sin[30]"}));

// Pairs merge as far as the powers allow: sin^2·sec becomes sin·(sin·sec) = sin·tan, and only when
// the arguments are equal. asin(sin(x)) must stay, because it equals x only on [-π/2, π/2]; at x =
// π it is 0.
INSTANTIATE_TEST_SUITE_P(
    Identities, RadianMode,
    ::testing::Values(
        TextCase{"sin(x)*csc(x)", "1"}, TextCase{"cosh(x)*sech(x)", "1"},
        TextCase{"3*tan(x)*cot(x)", "3"}, TextCase{"sin(x)^2*csc(x)^2", "1"},
        TextCase{"sin(x)^2/sin(x)^2", "1"}, TextCase{"sin(x)^3*csc(x)", "^[sin[x];2]"},
        TextCase{"sin(x)*sec(x)", "tan[x]"}, TextCase{"cos(x)*csc(x)", "cot[x]"},
        TextCase{"tan(x)*cos(x)", "sin[x]"}, TextCase{"sinh(x)*sech(x)", "tanh[x]"},
        TextCase{"cosh(x)*csch(x)", "coth[x]"}, TextCase{"tanh(x)*cosh(x)", "sinh[x]"},
        TextCase{"sin(x)^2*sec(x)", "*[sin[x],tan[x]]"},
        TextCase{"sin(x)*sec(x)^3", "*[tan[x],^[sec[x];2]]"},
        TextCase{"sin(x)^2*sec(x)^2", "^[tan[x];2]"}, TextCase{"sin(x)/cos(x)", "tan[x]"},
        TextCase{"sin(y)*sec(x)", "*[sec[x],sin[y]]"}, TextCase{"sin(x)^-1", "csc[x]"},
        TextCase{"sin(x)^-2", "^[csc[x];2]"}, TextCase{"cosh(x)^-1", "sech[x]"},
        TextCase{"sin(-x)", "*[-1,sin[x]]"}, TextCase{"cos(-x)", "cos[x]"},
        TextCase{"cos(-2x)", "cos[2*x]"}, TextCase{"tan(-x)", "tan[-1*x]"},
        TextCase{"sin(asin(x))", "x"}, TextCase{"cosh(acosh(x))", "x"},
        TextCase{"asin(sin(x))", "asin[sin[x]]"}, TextCase{"sin(∞)", "<-1,1>"},
        TextCase{"tan(-∞)", "<-inf,inf>"}, TextCase{"atan(∞)", "1/2*π"},
        TextCase{"atan(-∞)", "-1/2*π"}, TextCase{"exp(-∞)", "0"}, TextCase{"ln(∞)", "inf"},
        TextCase{"abs(-∞)", "inf"}, TextCase{"sinh(∞)", "indet"}));

TEST(DegreeMode, ExactValuesAtMultiplesOfThirtyAndFortyFiveDegrees) {
    AngleModeScope mode(kAngleDegrees);
    const TextCase cases[] = {
        {"sin(30)", "1/2"},
        {"sin(10)", "sin[10]"},
        {"cos(-30)", "*[1/2,^[3;1/2]]"},
        {"sin(-30)", "-1/2"},
        {"tan(90)", "inf"},
        {"sin(390)", "1/2"},
        {"cos(135)", "*[-1/2,^[2;1/2]]"},
        {"tan(45)", "1"},
        {"sec(60)", "2"},
        {"asin(0)", "0"},
        {"ln(2)", "ln[2]"},
        {"cosh(0)", "cosh[0]"},
        // An inverse function's exact value belongs to the argument 0 alone.
        {"asin(360)", "asin[360]"},
        {"atan(180)", "atan[180]"},
        // The right angle of an inverse function is in degrees.
        {"acos(0)", "90"},
        {"atan(∞)", "90"},
        {"atan(-∞)", "-90"},
        // pi is a number of degrees here, not half a turn.
        {"sin(π)", "sin[π]"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(EvalStructure(c.input), c.structure) << c.input;
    // A decimal argument asks for a decimal answer, whereas the whole number in sin(10) keeps the
    // call symbolic.
    ExprNode decimal = Eval("sin(30.5)");
    ASSERT_TRUE(decimal.isPlainNumber());
    EXPECT_NEAR(decimal.value.realValue(), std::sin(30.5 * kPi / 180), 1e-14);
    ExprNode inverse = Eval("asin(0.5)");
    ASSERT_TRUE(inverse.isPlainNumber());
    EXPECT_NEAR(inverse.value.realValue(), 30.0, 1e-12);
}

TEST(GradMode, OnlyZeroHasAnExactValue) {
    AngleModeScope mode(kAngleGrads);
    EXPECT_EQ(EvalStructure("cos(100)"), "cos[100]");
    EXPECT_EQ(EvalStructure("sin(0)"), "0");
    EXPECT_EQ(EvalStructure("acos(0)"), "100");
    EXPECT_EQ(EvalStructure("sin(π/6)"), "sin[1/6*π]");
    // 100 grads are a right angle, so the value 0 appears only once the kept call is approximated.
    ExprNode approximated = Eval("cos(100)");
    Approximate(approximated);
    EXPECT_EQ(Structure(approximated), "0");
}

TEST(RadianModeNumbers, DecimalArgumentsAreEvaluated) {
    AngleModeScope mode(kAngleRadians);
    ExprNode value = Eval("sin(30.5)");
    ASSERT_TRUE(value.isPlainNumber());
    EXPECT_NEAR(value.value.realValue(), std::sin(30.5), 1e-14);
    value = Eval("ln(2.5)");
    ASSERT_TRUE(value.isPlainNumber());
    EXPECT_NEAR(value.value.realValue(), std::log(2.5), 1e-14);
    // A decimal inside a list is folded element by element.
    EXPECT_EQ(Structure(Eval("cos({0,0.5})")).substr(0, 4), "{1,0");
}

}  // namespace
}  // namespace vellmark::normalize_test
