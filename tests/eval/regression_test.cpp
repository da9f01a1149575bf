// Every wrong answer once fixed lives here, with the smallest input that
// showed it, grouped by the rule it guards; so does every pair of equal
// expressions that once gave two different trees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/value_property.h"

namespace vellmark::test_support {
namespace {

constexpr double kPi = 3.141592653589793;

// The calculator's numeric answer for `input`.
struct ValueCase {
    const char* input;
    Complex expected;
};

void ExpectValues(std::initializer_list<ValueCase> cases, int mode = kAngleRadians) {
    AngleModeScope scope(mode);
    for (const ValueCase& c : cases) {
        const std::optional<Complex> value = ValueOfText(c.input);
        ASSERT_TRUE(value) << c.input << " (" << AngleModeName(mode) << ")";
        EXPECT_TRUE(Close(*value, c.expected, 1e-12) &&
                    std::abs(*value - c.expected) <= 1e-12 * std::abs(c.expected) + 1e-300)
            << c.input << " (" << AngleModeName(mode) << ") is " << *value << ", not "
            << c.expected;
    }
}

// The message of a calculation that must fail.
struct MessageCase {
    const char* input;
    const char* message;
};

void ExpectMessages(std::initializer_list<MessageCase> cases, int mode = kAngleRadians) {
    AngleModeScope scope(mode);
    for (const MessageCase& c : cases) {
        CalcContext context = TestContext();
        std::u16string message;
        EXPECT_FALSE(Calculate(context, Input(c.input), nullptr, message)) << c.input;
        EXPECT_EQ(Narrow(message), c.message) << c.input;
    }
}

// The exact result of `input`, as the normal form of `expected`.
struct FormCase {
    const char* input;
    const char* expected;
};

void ExpectForms(std::initializer_list<FormCase> cases, int mode = kAngleRadians) {
    AngleModeScope scope(mode);
    for (const FormCase& c : cases) EXPECT_TRUE(SameTree(Parse(c.input), c.expected)) << c.input;
}

TEST(Regression, EvenPowersUnderRootsKeepTheirSign) {
    ExpectValues({
        {"Eval(sqrt(x^2), x, -3)", 3.0},
        {"Eval((x^4)^(1/4), x, -2)", 2.0},
        {"Eval((x^2)^(3/2), x, -2)", 8.0},
        {"Eval(sqrt(1/x), x, -4)", Complex(0.0, 0.5)},
        {"Eval((x^(-2))^(-3/2), x, -2)", 8.0},
    });
    // Where it holds for every x the powers still combine.
    ExpectForms({{"sqrt(x)^2", "x"}, {"sqrt(sqrt(x))", "x^(1/4)"}, {"(x^3)^2", "x^6"}});
}

TEST(Regression, NegativeFactorsStayUnderFractionalPowers) {
    ExpectValues({
        {"Eval(sqrt(-x), x, -4)", 2.0},
        {"Eval(sqrt(-4x), x, -1)", 2.0},
        {"Eval((-2x)^(3/2), x, -2)", 8.0},
    });
    // Plain numbers still split, and so do positive factors.
    ExpectValues({{"sqrt(-4)", Complex(0.0, 2.0)}});
    ExpectForms({{"sqrt(4x)", "2*x^(1/2)"}});
}

TEST(Regression, PowersOfTwoNegativeNumbersDoNotMerge) {
    // (-2)^(1/3)·(-3)^(1/3) turns twice by 60 degrees; 6^(1/3) not at all.
    const double root = std::cbrt(6.0);
    ExpectValues({{"(-2)^(1/3)*(-3)^(1/3)", std::polar(root, 2.0 * kPi / 3.0)},
                  {"2^(1/2)*3^(1/2)", std::sqrt(6.0)}});
}

TEST(Regression, PowersOfPowersCollectOnlyOnTheirOwnBase) {
    // (x+1)^4·((x+1)^4)^(-1/3) is ((x+1)^4)^(2/3), in either order, never
    // (x+1)^(11/3).
    ExpectValues({{"Eval((x+1)^4*((x+1)^4)^(-1/3), x, -3)", std::cbrt(256.0)},
                  {"Eval(((x+1)^4)^(-1/3)*(x+1)^4, x, -3)", std::cbrt(256.0)}});
}

TEST(Regression, LogarithmOfExponentialOnlyForRealArguments) {
    // ln(e^(4i)) is (4 - 2pi)i.
    ExpectValues({{"Eval(ln(exp(sqrt(x))), x, -16)", Complex(0.0, 4.0 - 2.0 * kPi)}});
    ExpectForms({{"ln(exp(x^2+1))", "x^2+1"}});
}

TEST(Regression, TwoSidedLimitsNeedBothSidesToAgree) {
    ExpectMessages({
        {"Limit(exp(1/x), x, 0)", "Error: The two-sided limit does not exist"},
        {"Limit(atan(1/x), x, 0)", "Error: The two-sided limit does not exist"},
        {"Limit(floor(x), x, 2)", "Error: The two-sided limit does not exist"},
    });
    ExpectForms({
        {"Limit(exp(1/x), x, 0, 1)", "inf"},
        {"Limit(exp(1/x), x, 0, -1)", "0"},
        {"Limit(atan(1/x), x, 0, -1)", "-pi/2"},
    });
}

TEST(Regression, UndecidedLimitsAreNotFoundRatherThanMissing) {
    ExpectForms({{"Limit((1+x)^(1/x), x, 0)", "exp(1)"}, {"Limit(x^x, x, 0, 1)", "1"}});
}

TEST(Regression, StepFunctionsAtTheirJumps) {
    ExpectForms({
        {"Limit(floor(x), x, 2, -1)", "1"},
        {"Limit(floor(x), x, 2, 1)", "2"},
        {"Limit(ceiling(x), x, 2, 1)", "3"},
        {"Limit(floor(-x^2), x, 0)", "-1"},
        {"Limit(acot(x), x, 0, -1)", "-pi/2"},
        {"Limit(floor(x), x, 5/2)", "2"},
    });
}

TEST(Regression, LimitsWhereTheArgumentMeetsAPoleOrACut) {
    // tan(asin(x)) has its pole at x = -1; atanh(asin(x)) above 1 runs along
    // the cut of atanh from below; (x+3)^x below -3 and asec(x)^(-2) below 1
    // go to -inf, not +inf.
    ExpectMessages({
        {"Limit(tan(asin(x)), x, -1, 1)", "Error: Could not find the limit"},
        {"Limit(atanh(asin(x)), x, 1, 1)", "Error: Could not find the limit"},
        {"Limit((x+3)^x, x, -3, -1)", "Error: Could not find the limit"},
        {"Limit(asec(x)^(-2), x, 1, -1)", "Error: Could not find the limit"},
        // x/(x^4)^(1/4) is 1 above 0 and (-x)^(1/2)/x^(1/2) is i: never 0
        {"Limit(x*(x^4)^(-1/4), x, 0, 1)", "Error: Could not find the limit"},
        {"Limit((-x)^(1/2)/x^(1/2), x, 0, 1)", "Error: Could not find the limit"},
    });
}

TEST(Regression, DegreeAndCoefficientReadThePolynomialAsWritten) {
    ExpectForms({
        {"Degree((x+1)*(x-1), x)", "2"},
        {"Coefficient((x+1)^2, x, 1)", "2"},
        {"Degree(x*(x+1)^(1/2), x)", "3/2"},
    });
    ExpectMessages({{"Coefficient(x*sqrt(x+1), x, 1)", "Error: Parameter 1 is not a polynomial"}});
}

TEST(Regression, CalculusHonoursTheAngleMode) {
    ExpectForms({{"D(sin(x), x)", "pi/180*cos(x)"},
                 {"Limit(sin(x)/x, x, 0)", "pi/180"},
                 {"D(asin(x), x)", "180/pi*(1-x^2)^(-0.5)"}},
                kAngleDegrees);
    ExpectForms({{"D(cos(x), x)", "-pi/200*sin(x)"}, {"Limit(tan(x)/x, x, 0)", "pi/200"}},
                kAngleGrads);
}

TEST(Regression, DerivativesFollowThePrincipalBranch) {
    // acosh(x) = ln(x + (x^2 - 1)^(1/2)) rises also below -1, and
    // asech(x) = acosh(1/x) falls there.
    ExpectValues({{"Eval(D(acosh(x), x), x, -2)", 1.0 / std::sqrt(3.0)},
                  {"Eval(D(asech(x), x), x, -1/2)", -4.0 / std::sqrt(3.0)}});
}

TEST(Regression, OverflowAndUnderflowGiveTheRightValueOrSaySo) {
    ExpectValues({
        {"10^-400", 0.0},
        {"1/10^400", 0.0},
        {"2^-1024", std::ldexp(1.0, -1024)},
        {"(1/2)^1024", std::ldexp(1.0, -1024)},
    });
    ExpectMessages({
        {"10^400-10^400", "Error: OverFlow"},
        {"10^400/10^400", "Error: OverFlow"},
    });
    for (const char* huge : {"9^9^9^9", "99^99^99"}) {
        const ExprNode value = Parse(huge);
        EXPECT_TRUE(value.isConstant()) << huge;
        EXPECT_TRUE(std::isinf(value.value.realValue()) && value.value.realValue() > 0) << huge;
        EXPECT_EQ(value.value.imagValue(), 0.0) << huge;
    }
}

TEST(Regression, NestedRootsKeepAFiniteExponent) {
    std::string text = "x";
    for (int i = 0; i < 1024; ++i) text = "sqrt(" + text + ")";
    const ExprNode root = Parse(text);
    ASSERT_TRUE(root.isSingleMonomial()) << Text(root);
    const double exponent = root.monomials[0].exponent.realValue();
    EXPECT_EQ(exponent, std::ldexp(1.0, -1024));
}

TEST(Regression, LagrangeBeyondTheDoubleRangeSaysOverflow) {
    std::string values;
    for (int i = 0; i < 500; ++i) values += (i ? "," : "") + std::to_string((i * 7919) % 13 - 6);
    ExpectMessages({{("Lagrange({" + values + "}, x)").c_str(), "Error: OverFlow"}});
    std::string line;
    for (int i = 0; i < 500; ++i) line += (i ? "," : "") + std::to_string(2 * i + 1);
    ExpectForms({{("Lagrange({" + line + "}, x)").c_str(), "2x+1"}});
}

TEST(Regression, SmallNumbersAreNotZero) {
    ExpectValues({
        {"0.5^50", std::ldexp(1.0, -50)},
        {"(1/10)^15", 1e-15},
        {"(1/3)^33", std::pow(3.0, -33)},
        {"asin(10^-20)", 1e-20},
        {"sin(10^-20)", 1e-20},
        {"atanh(5*10^-17)", 5e-17},
        {"atanh(tanh(-5.02))", -5.02},
    });
    // Rounding residues still vanish.
    ExpectValues({{"cos(pi/2)", 0.0}, {"(-1)^(1/2)", Complex(0.0, 1.0)}});
    ExpectValues({{"cos(90.0)", 0.0}}, kAngleDegrees);
}

TEST(Regression, InverseFunctionsAreExactOnTheRealLine) {
    // No rounding noise in parts that are 0, and no digits lost beyond the
    // real domain.
    ExpectValues({
        {"acosh(0.5)", Complex(0.0, kPi / 3.0)},
        {"acos(2.)", Complex(0.0, std::acosh(2.0))},
        {"acos(3800000.)", Complex(0.0, std::acosh(3.8e6))},
        {"acot(0)", kPi / 2.0},
    });
}

TEST(Regression, DivisionByZeroAndNegativeOrdersAreErrors) {
    ExpectMessages({
        {"Quotient(x^2+1, 0)", "Error: Parameter 2 is zero"},
        {"Remainder(x^2+1, x-x)", "Error: Parameter 2 is zero"},
        {"PolyDivide(x^2, 0, x)", "Error: Parameter 2 is zero"},
        {"D(x^2, x, -1)", "Error: Parameter 3 is negative."},
        {"D(x^2, -1)", "Error: Parameter 2 is negative."},
    });
}

TEST(Regression, InfinityAbsorbsOnlyWhatIsFiniteEverywhere) {
    // ±∞ + u is ±∞ for a u finite at every value of its variables.
    ExpectForms(
        {{"(x+1)-inf", "-inf"}, {"sin(x)+2^x+x^(1/2)+inf", "inf"}, {"exp(x)*cos(y)-inf", "-inf"}});
    // Not where u can be infinite itself (ln(0) + ∞ is -∞ + ∞) or its sign
    // depends on the variables (∞·x + ∞ at x = -1): nor does ∞·x·y·z lose its
    // x, y and z.
    for (const char* kept :
         {"ln(x)+inf", "1/x+inf", "tan(x)-inf", "inf*x+inf", "(inf*x*y)*z", "inf*x*y+z"}) {
        const ExprNode node = Parse(kept);
        EXPECT_FALSE(node.isConstant()) << kept << " is " << Text(node);
    }
    // 0·u is 0 only for a u that is finite where it is defined.
    for (const char* undefined : {"0*inf*x", "x*inf*0", "0*(ln(x)+inf)", "(inf+1)*x*0"}) {
        const ExprNode node = Parse(undefined);
        EXPECT_TRUE(node.isConstant() && node.value.isIndeterminate())
            << undefined << " is " << Text(node);
    }
}

struct EqualTrees {
    const char* input;
    const char* sameAs;  // gives exactly the tree of this input
    const char* fault;   // what went wrong
};

constexpr EqualTrees kEqualTrees[] = {
    {"sin(y)+sin(x)", "sin(x)+sin(y)", "two functions of one name kept their typed order"},
    {"(sin(x)+sin(y))/(sin(y)+sin(x))", "1", "a sum over the same sum typed the other way stayed"},
    {"ln((x+1)(y+1))-ln((y+1)(x+1))", "0", "two sums in a product kept their typed order"},
    {"sin(x)+(x+1)^(1/2)+2x*y*sin(y)", "2x*y*sin(y)+sin(x)+(x+1)^(1/2)",
     "kinds ordered against values went round in a circle"},
    {"sin(x)+(sin(x)+inf*sin(y))", "2sin(x)+inf*sin(y)",
     "collecting like terms beside an infinite coefficient lost a sin(x)"},
    {"(x+sin(x))-(x+sin(x))", "0", "a sum of a monomial and a function minus itself stayed"},
    {"sin(9^(-1))+(-3)+3", "sin(1/9)", "adding a number to a sum left the sum 0 + sin(1/9)"},
    {"(x+1)*(-1)*2", "2*(-1)*(x+1)", "-1 met the sum first and was pushed into it: 2(-x-1)"},
    {"2(-x-1)", "-2(x+1)", "a sum factor kept the sign it was typed with"},
    {"(x+1)/(-(x+1))", "-1", "a sum over its negation stayed a quotient"},
    {"(1-x)^3*(x-1)^(-3)", "-1", "an odd power of a negated sum kept its sign inside"},
    {"-(x+sin(x))", "-x-sin(x)", "-1 stayed outside a sum of a monomial and a function"},
    {"Integrate(1/(4-x^2), x)", "-Integrate(1/(x^2-4), x)",
     "a quotient and its negation integrated to different forms"},
    {"z+e^5-inf", "e^5-inf", "finite members beside -inf were kept"},
    {"x*(inf-inf)", "inf-inf", "an undefined coefficient stayed on its monomial"},
    {"0*(inf*x)", "(inf*x)*0", "0 times an infinite monomial was 0 one way round"},
};

TEST(Regression, GivesTheTreeOfItsEqual) {
    for (const EqualTrees& r : kEqualTrees)
        EXPECT_TRUE(SameTree(Parse(r.input), r.sameAs)) << r.input << ": " << r.fault;
}

}  // namespace
}  // namespace vellmark::test_support
