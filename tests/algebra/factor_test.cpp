// Factoring, contents, fractions and the polynomial gcd.
#include "engine/algebra/factor.h"

#include <gtest/gtest.h>

#include "algebra_support.h"
#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"

namespace vellmark::algebra_test {
namespace {

// Checks factoring, common contents, fraction splitting and gcds by parsing short formulas into
// trees, running one operation on them and comparing the result with a second formula. Results
// that are products of factors mostly go through SameFactors, the rest through SameTree. Factor
// and the split functions return new values, while CancelCommonPower, Together and
// FactorIfUnivariate rewrite their arguments and return a flag, so those tests check both the flag
// and the rewritten tree. The search limits are tested on KroneckerFactor directly as well as
// through Factor. The pair declared here serves the parameterised suite and the table in the
// Together test.
struct FactorCase {
    const char* input;
    const char* expected;
};

class FactorTest : public ::testing::TestWithParam<FactorCase> {};

// Both sides of the second check are expanded because an input may itself be a product, as
// (x^2-1)^2 is. That check would catch a lost factor or sign even if the expected text held the
// same mistake.
TEST_P(FactorTest, FactorsOverTheIntegers) {
    const ExprNode input = Parse(GetParam().input);
    const ExprNode factored = Factor(input, kX);
    EXPECT_TRUE(SameFactors(factored, GetParam().expected)) << GetParam().input;
    // Whatever the factors, they multiply back to the input.
    EXPECT_TRUE(StructurallyEqual(Expand(factored), Expand(input)))
        << GetParam().input << " -> " << Text(factored);
}

// The last case has the value 3000000000 at 0, above 2147483647, the largest signed 32-bit
// integer. x^2-10000000000 is past that limit at 0 too and must still split, so a difference of
// squares may not depend on the value search. In x^2+x/2 the power of x comes out while the 1/2
// stays inside the factor.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactorTest,
    ::testing::Values(
        FactorCase{"x^2-9", "(x+3)(x-3)"}, FactorCase{"x^2+6x+9", "(x+3)^2"},
        FactorCase{"x^2-6x+9", "(x-3)^2"}, FactorCase{"2x^2-2", "2(x+1)(x-1)"},
        FactorCase{"x^3+x^2", "x^2(x+1)"}, FactorCase{"x^3-6x^2+11x-6", "(x-1)(x-2)(x-3)"},
        FactorCase{"x^4+2x^3+3x+6", "(x+2)(x^3+3)"}, FactorCase{"2x^2+3x+1", "(2x+1)(x+1)"},
        FactorCase{"4x^2-1", "(2x+1)(2x-1)"}, FactorCase{"x^2-10000000000", "(x+100000)(x-100000)"},
        FactorCase{"6x^3-6x", "6x(x+1)(x-1)"}, FactorCase{"x^5-x", "x(x+1)(x-1)(x^2+1)"},
        FactorCase{"(x^2-1)^2", "(x+1)^2(x-1)^2"}, FactorCase{"(x^2-1)/(x-2)", "(x+1)(x-1)/(x-2)"},
        FactorCase{"sin(x)+x^2-4", "sin(x)+x^2-4"},
        // Nothing to find.
        FactorCase{"x^2+1", "x^2+1"}, FactorCase{"x^4+5x^2+4", "x^4+5x^2+4"},
        FactorCase{"x^6-1", "x^6-1"}, FactorCase{"x+1", "x+1"}, FactorCase{"6", "6"},
        FactorCase{"x", "x"}, FactorCase{"x^2+x/2", "x(x+1/2)"},
        // Values at the points beyond 32 bits: no search.
        FactorCase{"x^3+3000000000", "x^3+3000000000"}));

TEST(FactorTest, NegativeLeadingCoefficient) {
    const ExprNode input = Parse("1-x^2");
    const ExprNode factored = Factor(input, kX);
    EXPECT_TRUE(StructurallyEqual(Expand(factored), input)) << Text(factored);
    // An unchanged input would pass the check above, so this one proves that a split took place.
    // Where the minus sign ends up is left open.
    EXPECT_TRUE(factored.isProduct()) << Text(factored);
}

// 720720 is 2^4*3^2*5*7*11*13, which has 5*3*2*2*2*2 = 240 positive divisors, or 480 with both
// signs. A sixteenth of 480^3 is still 6912000 combinations.
TEST(FactorTest, CombinationTableOverItsBoundFindsNothing) {
    // 720720 at 0, 1 and 2: 480^3 combinations, over the bound even when cut
    // to a sixteenth, so the search is not made.
    const ExprNode input = Parse("x^4-7x^2+6x+720720");
    {
        WorkBudgetScope budget(200'000);
        EXPECT_FALSE(KroneckerFactor(input, kX));
        // KroneckerFactor could also come back empty because the budget ran out. Budget left over
        // shows that the table was refused up front. The block ends the budget's scope before
        // Factor runs below.
        EXPECT_FALSE(workExhausted());
    }
    EXPECT_TRUE(SameTree(Factor(input, kX), "x^4-7x^2+6x+720720"));
}

// The full table has 46080 combinations and a sixteenth is 2880. x-1 takes the values -1, 0 and 1
// at the three points, so its row has the smallest possible size at 0.
TEST(FactorTest, ReducedTableStillFindsSmallFactors) {
    // Values -27720, 0 and 55440 at 0, 1, 2: 192 * 1 * 240 combinations make
    // a table over the bound, and only a sixteenth of it is searched. The
    // rows with the smallest values at 0 come first and hold x - 1.
    const ExprNode input = Expand(Parse("(x-1)(x^3+13856x+27720)"));
    const ExprNode factored = Factor(input, kX);
    EXPECT_TRUE(StructurallyEqual(Expand(factored), input)) << Text(factored);
    // The cubic left after x-1 has to be split again: x+2 takes 2, 3 and 4 at the points, which
    // divide 27720, 41577 and 55440. The last quadratic has the discriminant 4-55440, below zero,
    // so it stays whole.
    EXPECT_TRUE(SameFactors(factored, "(x-1)(x+2)(x^2-2x+13860)"));
}

// In any split one factor has at most half the degree, and a factor of degree d is fixed by d+1
// values. Degree 5 therefore needs three points, while degree 6 may need a cubic factor and so a
// fourth point, which is refused.
TEST(KroneckerFactorTest, DegreeAndShapeLimits) {
    EXPECT_FALSE(KroneckerFactor(Parse("x+1"), kX));
    EXPECT_FALSE(KroneckerFactor(Parse("x^2+x"), kX));  // constant term 0
    EXPECT_FALSE(KroneckerFactor(Parse("x^2+y"), kX));  // another variable
    EXPECT_FALSE(KroneckerFactor(Parse("(x+1)^21"), kX));
    EXPECT_FALSE(KroneckerFactor(Expand(Parse("(x+1)^21")), kX));  // degree 21
    EXPECT_FALSE(KroneckerFactor(Expand(Parse("(x+1)^6")), kX));   // four points
    auto found = KroneckerFactor(Parse("x^2-1"), kX);
    ASSERT_TRUE(found);
    EXPECT_TRUE(SameTree(*found, "(x+1)(x-1)"));
    // The highest degree that three points cover. The result must be split completely, with equal
    // factors gathered into one power, not just parted once.
    found = KroneckerFactor(Expand(Parse("(x+1)^5")), kX);
    ASSERT_TRUE(found);
    EXPECT_TRUE(SameTree(*found, "(x+1)^5"));
}

// The content joins the gcd of the coefficients with the lowest power of x: 4x^2+6x gives gcd(4,6)
// = 2 and x^1, so 2x, and leaves 2x+3. With a fractional coefficient nothing is taken out: the
// content is 1 and the primitive part is the input.
TEST(ContentTest, PolynomialContent) {
    ContentParts parts = PolynomialContent(Parse("4x^2+6"));
    EXPECT_TRUE(parts.found);
    EXPECT_TRUE(SameTree(parts.content, "2"));
    EXPECT_TRUE(SameTree(parts.primitive, "2x^2+3"));

    parts = PolynomialContent(Parse("x^3+x^2"));
    EXPECT_TRUE(parts.found);
    EXPECT_TRUE(SameTree(parts.content, "x^2"));
    EXPECT_TRUE(SameTree(parts.primitive, "x+1"));

    parts = PolynomialContent(Parse("4x^2+6x"));
    EXPECT_TRUE(SameTree(parts.content, "2x"));
    EXPECT_TRUE(SameTree(parts.primitive, "2x+3"));

    parts = PolynomialContent(Parse("x^2+1/2"));
    EXPECT_FALSE(parts.found);
    EXPECT_TRUE(SameTree(parts.content, "1"));
    EXPECT_TRUE(SameTree(parts.primitive, "x^2+1/2"));

    parts = PolynomialContent(Parse("x^2+3x+1"));
    EXPECT_FALSE(parts.found);
}

// Unlike PolynomialContent, a single term gives up just its number: 3x^2 keeps x^2 as the
// primitive part. A plain number counts as found and is its own primitive part. A sum with a
// product of two variables is left whole, even though 2 divides both terms of 2x*y+4.
TEST(ContentTest, ContentSplitByShape) {
    ContentParts parts = ContentSplit(Parse("3x^2"));
    EXPECT_TRUE(parts.found);
    EXPECT_TRUE(SameTree(parts.content, "3"));
    EXPECT_TRUE(SameTree(parts.primitive, "x^2"));

    parts = ContentSplit(Parse("5"));
    EXPECT_TRUE(parts.found);
    EXPECT_TRUE(SameTree(parts.primitive, "5"));

    parts = ContentSplit(Parse("2x*y+4"));
    EXPECT_FALSE(parts.found);
    EXPECT_TRUE(SameTree(parts.primitive, "2x*y+4"));

    // A fraction: the common power of x between numerator and denominator
    // cancels.
    parts = ContentSplit(Parse("(x*sin(x)+x^2*cos(x))/x^2"));
    EXPECT_TRUE(parts.found);
    EXPECT_TRUE(SameTree(parts.primitive, "(sin(x)+x*cos(x))/x"));

    parts = ContentSplit(Parse("sin(x)+1"));
    EXPECT_FALSE(parts.found);
}

// Takes the gcd of the numbers and the smaller exponent of each shared variable: 6x^2*y and 4x*y^3
// give 2, x^1 and y^1. A fractional coefficient adds nothing, so x/2 and x^2 give x, and a sum
// such as x+1 shares nothing with x.
TEST(ContentTest, TermGcd) {
    EXPECT_TRUE(SameTree(TermGcd(Parse("6x^2*y"), Parse("4x*y^3")), "2x*y"));
    EXPECT_TRUE(SameTree(TermGcd(Parse("12"), Parse("18")), "6"));
    EXPECT_TRUE(SameTree(TermGcd(Parse("x^3"), Parse("x^5")), "x^3"));
    EXPECT_TRUE(SameTree(TermGcd(Parse("x/2"), Parse("x^2")), "x"));
    EXPECT_TRUE(SameTree(TermGcd(Parse("3x"), Parse("3y")), "3"));
    EXPECT_TRUE(SameTree(TermGcd(Parse("sin(x)"), Parse("2")), "1"));
    EXPECT_TRUE(SameTree(TermGcd(Parse("x+1"), Parse("x")), "1"));
}

// The power removed is the smallest found in any term of p or in q: the exponents 2, 3 and 3
// cancel x^2 and leave x in q.
TEST(CancelCommonPowerTest, OnlyWhenEveryTermHoldsTheVariable) {
    ExprNode p = Parse("x^2*sin(x)+x^3*cos(x)");
    ExprNode q = Parse("x^3");
    EXPECT_TRUE(CancelCommonPower(p, q));
    EXPECT_TRUE(SameTree(p, "sin(x)+x*cos(x)"));
    EXPECT_TRUE(SameTree(q, "x"));

    // y has no x to cancel: nothing changes.
    p = Parse("x*sin(x)+y");
    q = Parse("x");
    EXPECT_FALSE(CancelCommonPower(p, q));
    EXPECT_TRUE(SameTree(p, "x*sin(x)+y"));

    p = Parse("x*sin(x)+x*cos(x)+1");
    // q still holds x from the refused call above. Here the constant term 1 is what blocks the
    // cancelling.
    EXPECT_FALSE(CancelCommonPower(p, q));
}

struct GcdCase {
    const char* a;
    const char* b;
    const char* expected;
};

// The result is scaled to leading coefficient 1, so 2x^2-2 and 4x-4 give x-1 without their common
// 2. x^6-1 leaves the remainder x^2-1 on division by x^4-1, and that divides x^4-1 exactly. A zero
// argument yields the other one made monic, and two zeros yield 0.
TEST(PolynomialGcdTest, MonicEuclideanGcd) {
    const GcdCase cases[] = {
        {"x^2-1", "x^2+2x+1", "x+1"}, {"x^3-1", "x^2-1", "x-1"},   {"x^2+1", "x-2", "1"},
        {"2x^2-2", "4x-4", "x-1"},    {"x^2-1", "3", "1"},         {"0", "0", "0"},
        {"0", "2x+4", "x+2"},         {"x^4-1", "x^6-1", "x^2-1"},
    };
    for (const GcdCase& c : cases) {
        EXPECT_TRUE(SameTree(PolynomialGcd(Parse(c.a), Parse(c.b), kX), c.expected))
            << c.a << ", " << c.b;
    }
}

struct FractionCase {
    const char* input;
    const char* numerator;
    const char* denominator;
};

TEST(SplitFractionTest, NumeratorAndDenominator) {
    const FractionCase cases[] = {
        {"tan(x)", "sin(x)", "cos(x)"},
        {"cot(x)", "cos(x)", "sin(x)"},
        {"csc(x)", "1", "sin(x)"},
        {"sech(x)", "1", "cosh(x)"},
        {"3/(4x)", "3", "4x"},
        {"2/3", "2", "3"},
        {"x/(x+1)", "x", "x+1"},
        {"2x/3", "2x", "3"},
        {"tan(x)^2", "sin(x)^2", "cos(x)^2"},
        {"x^2+1", "x^2+1", "1"},
        {"5", "5", "1"},
        {"sin(x)/x^2", "sin(x)", "x^2"},
        {"(x+1)^(-2)*y", "y", "(x+1)^2"},
        {"sin(x)", "sin(x)", "1"},
    };
    for (const FractionCase& c : cases) {
        const ExprNode input = Parse(c.input);
        EXPECT_TRUE(SameTree(Numerator(input), c.numerator)) << c.input;
        EXPECT_TRUE(SameTree(Denominator(input), c.denominator)) << c.input;
    }
}

// The flag governs just the rewriting of functions such as tan into sin over cos. A real
// denominator, as in 1/x, is split off without it.
TEST(SplitFractionTest, FunctionsStayWithoutTheFlag) {
    const FractionParts parts = SplitFraction(Parse("tan(x)"), false);
    EXPECT_FALSE(parts.found);
    EXPECT_TRUE(SameTree(parts.numerator, "tan(x)"));
    EXPECT_TRUE(SplitFraction(Parse("tan(x)"), true).found);
    EXPECT_TRUE(SplitFraction(Parse("1/x"), false).found);
    EXPECT_FALSE(SplitFraction(Parse("x+1"), true).found);
}

// In 1/(x-1)-1/(x+1) the numerator becomes (x+1)-(x-1) = 2. A single fraction also returns true,
// with its denominator factored.
TEST(TogetherTest, CommonDenominator) {
    const FactorCase cases[] = {
        {"1/x+1/(x+1)", "(2x+1)/(x(x+1))"},     {"1/x+1/y", "(x+y)/(x*y)"},
        {"tan(x)+1", "(sin(x)+cos(x))/cos(x)"}, {"1/(x-1)-1/(x+1)", "2/((x+1)(x-1))"},
        {"x/(x^2-1)", "x/((x+1)(x-1))"},
    };
    for (const FactorCase& c : cases) {
        ExprNode node = Parse(c.input);
        EXPECT_TRUE(Together(node)) << c.input;
        EXPECT_TRUE(SameFactors(node, c.expected)) << c.input;
    }
}

TEST(TogetherTest, WithoutDenominator) {
    ExprNode node = Parse("sin(x)");
    EXPECT_FALSE(Together(node));
    EXPECT_TRUE(SameTree(node, "sin(x)"));

    node = Parse("2x+4");
    EXPECT_FALSE(Together(node));
    // The expanded form is compared, so node may come back rearranged, for example as 2(x+2), even
    // though the call returned false.
    EXPECT_TRUE(StructurallyEqual(Expand(node), Parse("2x+4"))) << Text(node);

    // A product is factored.
    node = Parse("(x^2-1)/(x+1)");
    EXPECT_TRUE(Together(node));
    EXPECT_TRUE(SameTree(node, "x-1"));
}

// The caller names no variable: the function takes the one it finds, x or t. With two variables it
// declines, even for x^2-y^2, and a plain number has none.
TEST(FactorIfUnivariateTest, OnlyWithOneVariable) {
    ExprNode node = Parse("x^2-4");
    EXPECT_TRUE(FactorIfUnivariate(node));
    EXPECT_TRUE(SameTree(node, "(x+2)(x-2)"));
    node = Parse("t^2-4");
    EXPECT_TRUE(FactorIfUnivariate(node));
    EXPECT_TRUE(SameTree(node, "(t+2)(t-2)"));
    node = Parse("x^2-y^2");
    EXPECT_FALSE(FactorIfUnivariate(node));
    EXPECT_TRUE(SameTree(node, "x^2-y^2"));
    node = Parse("12");
    EXPECT_FALSE(FactorIfUnivariate(node));
}

}  // namespace
}  // namespace vellmark::algebra_test
