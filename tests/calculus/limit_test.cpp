// Limits: ComputeLimit at finite points, at infinity and from one side, the
// pole signs, the fallbacks, the bounded L'Hopital recursion, and the Limit
// builtin's forms and messages through the calculation entry.
#include "engine/calculus/limit.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/work_budget.h"
#include "engine/lang/builtins.h"
#include "tests/calculus/calculus_support.h"

namespace vellmark::calculus_test {
namespace {

// Checks limits by feeding expression text through Parse and the engine, then comparing the result
// as a tree. Rows of LimitCase and FailedCase drive two parameterized suites around ComputeLimit,
// always in the variable kX. Direction 1 approaches from above, -1 from below, and 0 asks for a
// limit that both sides share. PoleSign, MonomialLimit, LimitValueStatus and LHopital are then
// called directly, so a failure there points at one step. The last test goes through Calc, where a
// failure shows up as a message instead of a status.
struct LimitCase {
    const char* f;
    const char* a;
    int direction;
    const char* expected;  // normal form of the limit
};

// Used by the `<< c` in the assertions. It must stay in the namespace of LimitCase, because
// GoogleTest finds the printer by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const LimitCase& c) {
    return os << "Limit(" << c.f << ", x, " << c.a << ", " << c.direction << ") -> " << c.expected;
}

class FoundLimit : public ::testing::TestWithParam<LimitCase> {};

// The point is parsed just like the function, so pi/2 and inf arrive as expressions and not as
// rounded doubles. The status is asserted first because the value in out is only worth comparing
// after Found.
TEST_P(FoundLimit, IsTheExpectedValue) {
    const LimitCase& c = GetParam();
    ExprNode out;
    const LimitStatus status = ComputeLimit(Parse(c.f), kX, Parse(c.a), c.direction, out);
    ASSERT_EQ(status, LimitStatus::Found) << c;
    EXPECT_TRUE(SameTree(out, c.expected)) << c;
}

// Some rows need plain substitution and others meet 0/0. For (x^2-1)/(x-1) at 1 the derivatives
// give 2x/1 = 2; (1-cos(x))/x^2 at 0 takes two steps, sin(x)/(2x) and then cos(x)/2 = 1/2. Symbols
// other than x count as constants, so x*y+1 at 2 keeps y.
INSTANTIATE_TEST_SUITE_P(
    FinitePoints, FoundLimit,
    ::testing::Values(LimitCase{"x^2+3", "2", 0, "7"}, LimitCase{"y", "5", 0, "y"},
                      LimitCase{"x*y+1", "2", 0, "2y+1"}, LimitCase{"sin(x)", "pi/2", 0, "1"},
                      LimitCase{"exp(x)", "0", 0, "1"}, LimitCase{"(x^2-1)/(x-1)", "1", 0, "2"},
                      LimitCase{"sin(x)/x", "0", 0, "1"}, LimitCase{"x*ln(x)", "0", 1, "0"},
                      LimitCase{"x*ln(x)", "0", 0, "0"}, LimitCase{"(1-cos(x))/x^2", "0", 0, "1/2"},
                      LimitCase{"(exp(x)-1)/x", "0", 0, "1"}, LimitCase{"tan(x)/x", "0", 0, "1"},
                      LimitCase{"x^(1/2)", "4", 0, "2"}));

// The sign combines the coefficient with the side. For -3/x^3 from below, x^3 is negative, so the
// quotient goes to inf. For exp(1/x) from below the exponent goes to -inf, hence 0 and not a pole.
INSTANTIATE_TEST_SUITE_P(
    Poles, FoundLimit,
    ::testing::Values(LimitCase{"1/x", "0", 1, "inf"}, LimitCase{"1/x", "0", -1, "-inf"},
                      LimitCase{"1/x^2", "0", 0, "inf"}, LimitCase{"1/x^2", "0", 1, "inf"},
                      LimitCase{"1/x^2", "0", -1, "inf"}, LimitCase{"-1/x^2", "0", -1, "-inf"},
                      LimitCase{"-3/x^3", "0", -1, "inf"}, LimitCase{"exp(1/x)", "0", 1, "inf"},
                      LimitCase{"exp(1/x)", "0", -1, "0"}, LimitCase{"tan(x)", "pi/2", 1, "-inf"},
                      LimitCase{"tan(x)", "pi/2", -1, "inf"}, LimitCase{"csc(x)", "0", 1, "inf"},
                      LimitCase{"csc(x)", "0", -1, "-inf"}, LimitCase{"1/(x-1)", "1", 1, "inf"},
                      // the pole's side follows the argument: 1 - x is negative above 1
                      LimitCase{"1/(1-x)", "1", 1, "-inf"}, LimitCase{"csc(x)", "pi", 1, "-inf"},
                      LimitCase{"tan(-x)", "pi/2", 1, "inf"},
                      LimitCase{"sec(x)", "pi/2", 1, "-inf"},
                      LimitCase{"sec(x)", "pi/2", -1, "inf"},
                      LimitCase{"coth(x)", "0", -1, "-inf"}));

// The rows (1+2/x)^x and (1-3/x)^x have the form 1^inf: x*ln(1+2/x) tends to 2, which gives
// exp(2). In the last row eight derivatives turn x^8 into 40320 while exp(x) stays, so the
// quotient tends to 0.
INSTANTIATE_TEST_SUITE_P(
    AtInfinity, FoundLimit,
    ::testing::Values(LimitCase{"(2x^2+1)/(x^2-3)", "inf", 0, "2"},
                      LimitCase{"x/(x^2+1)", "inf", 0, "0"},
                      LimitCase{"(1+2/x)^x", "inf", 0, "exp(2)"},
                      LimitCase{"(1-3/x)^x", "-inf", 0, "exp(-3)"},
                      LimitCase{"-x^3", "-inf", 0, "inf"}, LimitCase{"2x^2", "-inf", 0, "inf"},
                      LimitCase{"x^(-2)", "-inf", 0, "0"}, LimitCase{"x^3", "inf", 0, "inf"},
                      LimitCase{"exp(-x)", "inf", 0, "0"}, LimitCase{"1/x+3", "inf", 0, "3"},
                      LimitCase{"ln(x)/x", "inf", 0, "0"},
                      // infinity meets an exact number: plain infinity arithmetic
                      LimitCase{"2^x/x", "inf", 0, "inf"}, LimitCase{"x+ln(2)", "inf", 0, "inf"},
                      LimitCase{"pi*x^3", "-inf", 0, "-inf"},
                      // eight nested L'Hopital steps are allowed
                      LimitCase{"x^8/exp(x)", "inf", 0, "0"}));

// Oscillation counts as Found, with the range [-1, 1] as the value. The interval check is an
// ASSERT because the next lines index the two bounds in children.
TEST(ComputeLimit, OscillationAtInfinityIsAnInterval) {
    ExprNode out;
    ASSERT_EQ(ComputeLimit(Parse("sin(x)"), kX, Parse("inf"), 0, out), LimitStatus::Found);
    ASSERT_TRUE(out.isInterval()) << Text(out);
    EXPECT_TRUE(SameTree(out.children[0], "-1"));
    EXPECT_TRUE(SameTree(out.children[1], "1"));
}

// Has no expected value, since a failed limit yields just a status.
struct FailedCase {
    const char* f;
    const char* a;
    int direction;
    LimitStatus status;
};

std::ostream& operator<<(std::ostream& os, const FailedCase& c) {
    return os << "Limit(" << c.f << ", x, " << c.a << ", " << c.direction << ")";
}

class FailedLimit : public ::testing::TestWithParam<FailedCase> {};

// The 123 put into out beforehand is a marker: a failing call must leave the caller's expression
// untouched, even if it had partial results on the way.
TEST_P(FailedLimit, ReportsItsStatusAndKeepsOut) {
    const FailedCase& c = GetParam();
    ExprNode out = Parse("123");
    EXPECT_EQ(ComputeLimit(Parse(c.f), kX, Parse(c.a), c.direction, out), c.status) << c;
    EXPECT_TRUE(SameTree(out, "123")) << c;
}

// NoTwoSided means that the two sides disagree, as for 1/x at 0 with -inf and inf; NotFound means
// that no answer was reached. The row sin(x)^9/x^9 and the row x^8/exp(x) of the AtInfinity suite
// pin the nesting bound from both sides, so changing the bound breaks one of them.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedLimit,
    ::testing::Values(FailedCase{"1/x", "0", 0, LimitStatus::NoTwoSided},
                      FailedCase{"1/x^3", "0", 0, LimitStatus::NoTwoSided},
                      FailedCase{"tan(x)", "pi/2", 0, LimitStatus::NoTwoSided},
                      FailedCase{"csc(x)", "0", 0, LimitStatus::NoTwoSided},
                      FailedCase{"1/(x-2)", "2", 0, LimitStatus::NoTwoSided},
                      // the sides differ: +inf from above, 0 from below
                      FailedCase{"exp(1/x)", "0", 0, LimitStatus::NoTwoSided},
                      // a numerator of higher degree is not turned into an infinity
                      FailedCase{"x^3/(x^2+1)", "inf", 0, LimitStatus::NotFound},
                      FailedCase{"x^(1/3)", "inf", 0, LimitStatus::NotFound},
                      // a symbol to an infinite power has no value
                      FailedCase{"y^(-x)", "inf", 0, LimitStatus::NotFound},
                      // x / exp(x) in the shape exp(-x) / x^(-1): each L'Hopital step
                      // gives the same shape again until the nesting bound
                      FailedCase{"x*exp(-x)", "inf", 0, LimitStatus::NotFound},
                      // nine L'Hopital steps are one more than allowed: the odd pole
                      // of x^(-9) is not declared two-sided on that account
                      FailedCase{"sin(x)^9/x^9", "0", 0, LimitStatus::NotFound},
                      FailedCase{"sin(x)^20/x^20", "0", 0, LimitStatus::NotFound}));

// Tests the sign of c*t^n as t goes to 0 with negative n. An even n gives both sides the sign of
// c, while an odd n flips it from below, so direction 0 then has no answer.
TEST(PoleSign, SignsByCoefficientExponentAndSide) {
    struct Case {
        double c;
        double n;
        int direction;
        LimitStatus status;
        int sign;  // of the infinity when found
    };
    // For example, c = -2, n = -1 from below: 1/t is negative, and times -2 it becomes positive,
    // so the sign is 1. A zero coefficient leaves no pole at all and gives NotFound.
    const Case cases[] = {
        {2, -1, 1, LimitStatus::Found, 1},      {2, -1, -1, LimitStatus::Found, -1},
        {2, -1, 0, LimitStatus::NoTwoSided, 0}, {2, -2, -1, LimitStatus::Found, 1},
        {2, -2, 0, LimitStatus::Found, 1},      {-2, -1, 1, LimitStatus::Found, -1},
        {-2, -1, -1, LimitStatus::Found, 1},    {-2, -2, -1, LimitStatus::Found, -1},
        {-2, -2, 0, LimitStatus::Found, -1},    {-2, -3, 0, LimitStatus::NoTwoSided, 0},
        {0, -1, 1, LimitStatus::NotFound, 0},
    };
    for (const Case& c : cases) {
        ExprNode out;
        const LimitStatus status = PoleSign(Number(c.c), Number(c.n), c.direction, out);
        EXPECT_EQ(status, c.status) << c.c << " " << c.n << " " << c.direction;
        // The sign is compared only after Found; the 0 in the other rows is a filler.
        if (status == LimitStatus::Found) {
            EXPECT_TRUE(c.sign > 0 ? out.isPlusInfinity() : out.isMinusInfinity())
                << c.c << " " << c.n << " " << c.direction << ": " << Text(out);
        }
    }
    ExprNode out;
    EXPECT_EQ(PoleSign(Number(1.0, 1.0), Number(-1.0), 1, out), LimitStatus::NotFound);
}

TEST(MonomialLimit, ClosedForms) {
    ExprNode out;
    EXPECT_EQ(MonomialLimit(Monomial(u"x", Number(3.0), Number(2.0)), kX, Parse("2"), 0, out),
              LimitStatus::Found);
    // 3*x^2 at 2 is 3*4 = 12.
    EXPECT_TRUE(SameTree(out, "12"));
    EXPECT_EQ(MonomialLimit(Monomial(u"y", Number(3.0), Number(2.0)), kX, Parse("2"), 0, out),
              LimitStatus::Found);
    // The monomial is in y while the limit runs in x, so it comes back unchanged.
    EXPECT_TRUE(SameTree(out, "3y^2"));
    // x^(-1/2) at 0: the pole's root, +inf from above
    EXPECT_EQ(MonomialLimit(Monomial(u"x", Number(1.0), Number(-0.5)), kX, Parse("0"), 1, out),
              LimitStatus::Found);
    EXPECT_TRUE(out.isPlusInfinity()) << Text(out);
    // a fractional exponent at infinity has no closed form here
    EXPECT_EQ(MonomialLimit(Monomial(u"x", Number(1.0), Number(0.5)), kX, Parse("inf"), 0, out),
              LimitStatus::NotFound);
}

// LimitValueStatus may rewrite its argument: the interval [2, 2] becomes the plain number 2, while
// [-1, 1] stays an interval. A signed infinity is a valid limit, but a complex infinity has no
// direction and is rejected.
TEST(LimitValueStatus, CollapsesEqualBoundsAndRejectsUndefined) {
    ExprNode equal = ExprNode::interval(Number(2.0), Number(2.0));
    EXPECT_EQ(LimitValueStatus(equal), LimitStatus::Found);
    EXPECT_TRUE(SameTree(equal, "2"));
    ExprNode range = ExprNode::interval(Number(-1.0), Number(1.0));
    EXPECT_EQ(LimitValueStatus(range), LimitStatus::Found);
    EXPECT_TRUE(range.isInterval());
    ExprNode indeterminate{Number::indeterminate()};
    EXPECT_EQ(LimitValueStatus(indeterminate), LimitStatus::NotFound);
    ExprNode complexInfinity{Number::complexInfinity()};
    EXPECT_EQ(LimitValueStatus(complexInfinity), LimitStatus::NotFound);
    ExprNode infinity{Number::plusInfinity()};
    EXPECT_EQ(LimitValueStatus(infinity), LimitStatus::Found);
    // an undefined number anywhere inside the tree
    ExprNode inside = Parse("2y");
    // Only a coefficient is spoiled here, so a check of the top node alone would not notice it.
    inside.monomials[0].coefficient = Number::indeterminate();
    EXPECT_EQ(LimitValueStatus(inside), LimitStatus::NotFound);
}

// Each quotient must first prove to be 0/0 or inf/inf at the point. For ln(x)/x at inf the
// derivatives give (1/x)/1, which tends to 0.
TEST(LHopital, OnlyZeroOverZeroAndInfinityOverInfinity) {
    ExprNode out;
    ExprNode p = Parse("sin(x)");
    ExprNode q = Parse("x");
    EXPECT_EQ(LHopital(p, q, kX, Parse("0"), 0, out), LimitStatus::Found);
    EXPECT_TRUE(SameTree(out, "1"));
    ExprNode p2 = Parse("x+1");
    ExprNode q2 = Parse("x");
    // At 0 this is 1/0. Differentiating anyway would give 1/1 = 1, although the quotient grows to
    // inf from above, so the rule has to decline with NoRule.
    EXPECT_EQ(LHopital(p2, q2, kX, Parse("0"), 1, out), LimitStatus::NoRule);
    ExprNode p3 = Parse("ln(x)");
    ExprNode q3 = Parse("x");
    EXPECT_EQ(LHopital(p3, q3, kX, Parse("inf"), 0, out), LimitStatus::Found);
    EXPECT_TRUE(SameTree(out, "0"));
}

// Each differentiation swaps the sum and the difference of the exponentials, so the quotient only
// turns over and never gets simpler. The limit is really 1, but this method cannot reach it.
TEST(LHopital, RecursionEndsInNotFound) {
    // The derivatives keep the shape of the quotient; the rule gives up after
    // its nesting bound instead of running on, well before the work budget.
    WorkBudgetScope budget;
    const auto start = std::chrono::steady_clock::now();
    ExprNode out = Parse("7");
    const LimitStatus status =
        ComputeLimit(Parse("(exp(x)+exp(-x))/(exp(x)-exp(-x))"), kX, Parse("inf"), 0, out);
    EXPECT_EQ(status, LimitStatus::NotFound);
    // Shows that the nesting bound ended the recursion and not an exhausted budget, which could
    // also have led to a failure status.
    EXPECT_FALSE(workExhausted());
    EXPECT_TRUE(SameTree(out, "7"));
    // A generous ceiling that catches runaway growth of the derivatives; it is not a performance
    // target.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Without a variable argument the builtin takes the one variable of the expression, so
// Limit(x^2+3, 2) works and Limit(x*y, 1) is refused. Without a direction the limit is two-sided,
// which is why 1/x at 0 fails unless 1 or -1 is given.
TEST(LimitBuiltin, FormsAndMessages) {
    struct Case {
        const char* input;
        const char* expected;  // normal form, or the message when it starts with "Error"
    };
    const Case cases[] = {
        {"Limit(sin(x)/x, x, 0)", "1"},
        {"Limit(x^2+3, 2)", "7"},
        {"Limit(1/x, x, 0, 1)", "inf"},
        {"Limit(1/x, x, 0, -1)", "-inf"},
        {"Limit(1/x, x, 0)", "Error: The two-sided limit does not exist"},
        {"Limit(x^3/(x^2+1), x, inf)", "Error: Could not find the limit"},
        {"Limit((2x^2+1)/(x^2-3), x, inf)", "2"},
        {"Limit(x)", "Error: Limit(expression, x, a)"},
        {"Limit(x, 2+x, 1)", "Error: Parameter 2 is not a variable."},
        {"Limit(x, x, 0, 2)", "Error: Direction must be -1, 0, or 1"},
        {"Limit(x*y, 1)", "Error: Too many parameters"},
    };
    for (const Case& c : cases) {
        const RunResult r = Calc(c.input);
        if (std::string_view(c.expected).substr(0, 5) == "Error") {
            EXPECT_FALSE(r.ok) << c.input;
            EXPECT_EQ(Narrow(r.message), c.expected) << c.input;
        } else {
            // An ASSERT here leaves the whole test, so the rows after a failing one are not run;
            // the EXPECT checks let the loop go on.
            ASSERT_TRUE(r.ok) << c.input << ": " << Narrow(r.message);
            EXPECT_TRUE(SameTree(r.value, c.expected)) << c.input;
        }
    }
}

}  // namespace
}  // namespace vellmark::calculus_test
