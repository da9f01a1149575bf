// Definite integrals: the forms of the builtin, values against the numeric
// integral, the integrals that must stay unevaluated (poles, jumps, domain
// edges, infinite bounds), and the continuity check behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/calculus/continuity.h"
#include "engine/calculus/integrate.h"
#include "engine/calculus/numeric_integral.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/builtins.h"
#include "tests/calculus/calculus_support.h"
#include "tests/eval/normalize_support.h"

namespace vellmark::calculus_test {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(DefiniteIntegral, BuiltinForms) {
    struct Case {
        const char* input;
        const char* expected;  // normal form of the result
    };
    const Case cases[] = {
        {"Integrate(x, x, 0, 1)", "1/2"},
        {"Integrate(x^2, 0, 3)", "9"},
        {"Integrate(x^2, x, 0, 3)", "9"},
        {"Integrate(5, x, 0, 2)", "10"},
        {"Integrate(sin(x), x, 0, pi)", "2"},
        {"Integrate(1/x, x, 1, 2)", "ln(2)"},
        {"Integrate(sqrt(x), x, 0, 1)", "2/3"},
        {"Integrate(x^2, x, 0, a)", "a^3/3"},
        {"Integrate(x*y, x, 0, 2)", "2y"},
        // n!·c for c·x^n·exp(-x) from 0 to infinity
        {"Integrate(x^3*exp(-x), x, 0, inf)", "6"},
        {"Integrate(2x*exp(-x), x, 0, inf)", "2"},
        {"Integrate(5, x, 0, inf)", "inf"},
        {"Integrate(0, x, -inf, inf)", "0"},
    };
    for (const Case& c : cases) {
        const RunResult r = Calc(c.input);
        ASSERT_TRUE(r.ok) << c.input << ": " << Narrow(r.message);
        EXPECT_TRUE(SameTree(r.value, c.expected)) << c.input << " gave " << Text(r.value);
    }
}

// Each of these would give a finite number as F(b) - F(a), and each would be
// wrong: the integral does not exist, or F is not an antiderivative on the
// whole interval, or the bound is a limit.
TEST(DefiniteIntegral, StaysUnevaluatedWhereFOfBMinusFOfAIsWrong) {
    const char* const cases[] = {
        // poles inside or at an end
        "Integrate(1/x^2, x, -1, 1)",
        "Integrate(1/x, x, -1, 1)",
        "Integrate(tan(x), x, 0, 3)",
        "Integrate(1/(1-x), x, 0, 1)",
        "Integrate(csc(x), x, 1, 4)",
        "Integrate(1/(3x-1), x, 1/3, 1)",
        "Integrate(1/(4-x^2), x, 0, 3)",
        // the jump of acot at 0, and ln at its domain edge
        "Integrate(acot(x), x, -1, 1)",
        "Integrate(ln(x), x, 0, 1)",
        // a symbolic bound or a parameter may put the pole inside
        "Integrate(1/x, x, 1, a)",
        "Integrate(1/(x+y), x, 0, 1)",
        // infinite and complex bounds
        "Integrate(exp(x), x, -inf, 0)",
        "Integrate(x, x, 0, -inf)",
        "Integrate(x, x, inf, 0)",
        "Integrate(exp(-x^2), x, 0, inf)",
        // exp(1 - x) is not exp(-x): not the Gamma integral
        "Integrate(x*exp(1-x), x, 0, inf)",
        // no antiderivative
        "Integrate(abs(x), x, -1, 1)",
    };
    for (const char* input : cases) {
        const RunResult r = Calc(input);
        ASSERT_TRUE(r.ok) << input << ": " << Narrow(r.message);
        EXPECT_TRUE(r.value.isFunction(fn::Integrate) && r.value.children.size() == 4)
            << input << " gave " << Text(r.value);
    }
}

// A path from 0 to 2i passes the pole of 1/(1 + x^2) at i; complex bounds
// are not taken at all.
TEST(DefiniteIntegral, ComplexBoundsStayUnevaluated) {
    const ExprNode result =
        DefiniteIntegral(Parse("1/(1+x^2)"), kX, ExprNode(), ExprNode(Number(0.0, 2.0)));
    EXPECT_TRUE(result.isFunction(fn::Integrate)) << Text(result);
}

TEST(DefiniteIntegral, DegreesPoleAtNinety) {
    const AngleModeScope degrees(kAngleDegrees);
    EXPECT_TRUE(Calc("Integrate(tan(x), x, 0, 100)").value.isFunction(fn::Integrate));
    EXPECT_TRUE(SameTree(Calc("Integrate(sin(x), x, 0, 180)").value, "360/pi"));
}

struct Interval {
    const char* f;
    double a;
    double b;
    int angleMode = kAngleRadians;
};

std::ostream& operator<<(std::ostream& os, const Interval& c) {
    return os << "Integrate(" << c.f << ", x, " << c.a << ", " << c.b << ") in mode "
              << c.angleMode;
}

class AgainstNumericIntegral : public ::testing::TestWithParam<Interval> {};

TEST_P(AgainstNumericIntegral, Agree) {
    const Interval& c = GetParam();
    const AngleModeScope mode(c.angleMode);
    const ExprNode f = Parse(c.f);
    const ExprNode a(Number(c.a));
    const ExprNode b(Number(c.b));
    ExprNode exact = DefiniteIntegral(f, kX, a, b);
    ASSERT_FALSE(exact.isFunction(fn::Integrate)) << c;
    Approximate(exact);
    ASSERT_TRUE(exact.isPlainNumber()) << c << " gave " << Text(exact);
    Number numeric;
    ASSERT_EQ(GaussLegendre128(f, kX, a, b, numeric), kIntegrated) << c;
    const double want = numeric.realValue();
    EXPECT_NEAR(exact.value.realValue(), want, 1e-9 * std::max(1.0, std::abs(want))) << c;
    EXPECT_NEAR(exact.value.imagValue(), 0.0, 1e-9) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AgainstNumericIntegral,
    ::testing::Values(
        Interval{"x^2*cos(x)", 0, 2}, Interval{"sin(x)^5", 0, 3}, Interval{"1/(x^2+4)", -1, 3},
        Interval{"x*sin(x)", -2, 2}, Interval{"exp(2x)*cos(3x)", 0, 1},
        Interval{"x*(x^2+1)^5", -1, 1}, Interval{"sqrt(x+2)", -1, 2}, Interval{"2^(3x)", -1, 1},
        // on one side of a pole: the complex parts of F cancel
        Interval{"1/x", -2, -1}, Interval{"tan(x)", 2, 3}, Interval{"1/(4-x^2)", 3, 5},
        Interval{"csc(x)", 1, 3}, Interval{"acot(x)", -2, -1}, Interval{"asec(x)", -3, -1.5},
        // the chain factor of degrees and grads
        Interval{"sin(x)^2*cos(x)^3", 10, 80, kAngleDegrees},
        Interval{"tan(x)^4", 100, 170, kAngleDegrees}, Interval{"x*cos(2x)", 0, 150, kAngleGrads},
        Interval{"atan(x)", 0, 3, kAngleGrads}, Interval{"1/(x^2+1)", -1, 2, kAngleDegrees},
        Interval{"exp(x)*sin(3x)", 0, 2, kAngleDegrees}));

struct ContinuityCase {
    const char* f;
    double lo;
    double hi;
    bool continuous;
    int angleMode = kAngleRadians;
};

std::ostream& operator<<(std::ostream& os, const ContinuityCase& c) {
    return os << c.f << " on [" << c.lo << ", " << c.hi << "] in mode " << c.angleMode;
}

TEST(ContinuousOn, PolesDomainsAndJumps) {
    const ContinuityCase cases[] = {
        {"1/x", 0.5, 2, true},
        {"1/x", -1, 1, false},
        {"1/x", 0, 1, false},
        {"1/(x-1/3)", 1.0 / 3.0, 1, false},
        {"sqrt(x)", 0, 1, true},
        {"x^(-1/2)", 0, 1, false},
        {"sqrt(x^2)", -1, 1, true},
        {"ln(x)", 0, 1, false},
        {"ln(2+sin(x))", -kInfinity, kInfinity, true},
        {"tan(x)", 0, 1.5, true},
        {"tan(x)", 0, 1.6, false},
        {"tan(x)", 2, 4.5, true},
        {"sec(x)", -1, 1, true},
        {"csc(x)", 0.1, 3, true},
        {"csc(x)", 3, 3.2, false},
        {"cot(x)", 3, 3.2, false},
        {"asin(x)", -0.9, 0.9, true},
        {"asin(x)", 0, 1.1, false},
        {"acosh(x)", 0.5, 2, false},
        {"atanh(x)", -0.5, 0.5, true},
        {"1/(x^2+y^2+1)", -kInfinity, kInfinity, true},
        {"1/(x+y)", 0, 1, false},
        {"2^x", -1, 1, true},
        {"(-2)^x", 0, 1, false},
        {"floor(x)", 0.2, 0.8, false},
        {"sign(x)", 1, 2, false},
        {"tan(x)", 0, 89, true, kAngleDegrees},
        {"tan(x)", 0, 91, false, kAngleDegrees},
        {"csc(x)", 150, 210, false, kAngleGrads},
    };
    for (const ContinuityCase& c : cases) {
        const AngleModeScope mode(c.angleMode);
        EXPECT_EQ(ContinuousOn(Parse(c.f), kX, c.lo, c.hi), c.continuous) << c;
    }
}

TEST(FiniteThroughout, OverflowedDoublesAreNotFinite) {
    EXPECT_TRUE(FiniteThroughout(Parse("x^2/3+sin(2x)")));
    EXPECT_FALSE(FiniteThroughout(ExprNode(Number(kInfinity))));
    EXPECT_FALSE(FiniteThroughout(Parse("inf*x")));
    ExprNode overflowed = Parse("x+1");
    overflowed.monomials[0].coefficient = Number(kInfinity);
    EXPECT_FALSE(FiniteThroughout(overflowed));
}

}  // namespace
}  // namespace vellmark::calculus_test
