// Inputs whose work grows without bound stop on the calculation's work
// budget with a valid tree, instead of hanging or exhausting memory.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "algebra_support.h"
#include "engine/algebra/factor.h"
#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"

namespace vellmark::algebra_test {
namespace {

// x^n + 1 built directly, without parsing.
ExprNode PowerPlusOne(double n) {
    // The node holds the constant 1 and a single monomial whatever n is, so even a degree of 1e12
    // costs nothing to build.
    ExprNode node(Number(1.0));
    node.monomials.emplace_back(u"x", Number(1.0), Number(n));
    return node;
}

// Parsing happens before the scope opens, so only Expand works inside it. The inputs cover huge
// exponents as well as many variables: (x+y+z+w)^60 alone has 39711 distinct terms. Just the
// exhausted budget is checked, not the partial result.
TEST(BoundedWorkTest, ExpandOfHighPowersStops) {
    const char* inputs[] = {"(x+1)^100000", "(x+y+z+w)^60", "(x+1)^1000000000", "(x+y)^2000"};
    for (const char* input : inputs) {
        const ExprNode node = Parse(input);
        WorkBudgetScope budget;
        ExprNode expanded = Expand(node);
        EXPECT_TRUE(workExhausted()) << input;
    }
}

TEST(BoundedWorkTest, ModeratePowersFinishWithinTheBudget) {
    const ExprNode node = Parse("(x+1)^200");
    WorkBudgetScope budget;
    const ExprNode expanded = Expand(node);
    // The counts below hold only for a completed expansion, so the test ends here if the budget
    // ran out.
    ASSERT_FALSE(workExhausted());
    // The expansion has 201 terms; the constant 1 is not among the monomials, which leaves x to
    // x^200.
    EXPECT_EQ(expanded.monomials.size(), 200u);
    // The coefficient of x is the binomial 200 over 1.
    EXPECT_TRUE(SameTree(Coefficient(expanded, kX, Number(1.0)), "200"));
}

// Like terms and like factors are found by sorting, not pair by pair: many
// of them are collected well inside the budget of one calculation.
TEST(BoundedWorkTest, ManyLikeTermsFinishWithinTheBudget) {
    // Pure powers of one variable are counted as monomials and other terms or factors as children.
    // (x+y+z)^12 has 91 terms: x^12, y^12 and z^12 are the 3 monomials, and the 88 mixed products
    // are the children.
    const struct {
        const char* input;
        std::size_t monomials;
        std::size_t children;
    } rows[] = {
        {"Sum(x^k,k,1,300)", 300, 0},
        {"Expand((x+y+z)^12)", 3, 88},
        {"Sum(sin(k*x),k,1,300)", 0, 300},
        {"Product(sin(k*x),k,1,300)", 0, 300},
    };
    for (const auto& row : rows) {
        const ExprNode result = Parse(row.input);
        EXPECT_EQ(result.monomials.size(), row.monomials) << row.input;
        EXPECT_EQ(result.children.size(), row.children) << row.input;
    }
}

TEST(BoundedWorkTest, ExpandOfALongProductStops) {
    ExprNode node = ExprNode::variable(u"x");
    for (int k = 1; k <= 400; ++k) node *= ExprNode::variable(u"x") + Number(k);
    // The multiplications must have kept the 401 factors apart, or Expand would have nothing left
    // to multiply out.
    ASSERT_TRUE(node.isProduct());
    WorkBudgetScope budget;
    Expand(node);
    EXPECT_TRUE(workExhausted());
}

// All values are 3, so the polynomial through them is a constant. Running out of budget must still
// give a result, and that result must be a plain number.
TEST(BoundedWorkTest, LagrangeOfALongListStops) {
    const std::vector<Number> values(100000, Number(3.0));
    WorkBudgetScope budget;
    const std::optional<ExprNode> result = Lagrange(values, kX);
    EXPECT_TRUE(workExhausted());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isPlainNumber());
}

TEST(BoundedWorkTest, LagrangeOfAModerateListFinishes) {
    std::vector<Number> values;
    // The values are 1, 3, 5 up to 119. They lie on 2x+1 only if the first one belongs to x = 0,
    // so the expected text also fixes where the points start.
    for (int i = 0; i < 60; ++i) values.emplace_back(2.0 * i + 1.0);
    WorkBudgetScope budget;
    const std::optional<ExprNode> result = Lagrange(values, kX);
    ASSERT_FALSE(workExhausted());
    ASSERT_TRUE(result);
    EXPECT_TRUE(SameTree(*result, "2x+1"));
}

TEST(BoundedWorkTest, DivisionOfHighDegreesStops) {
    DivisionResult result;
    {
        // Each division gets its own block, so that one budget ends before the next begins.
        WorkBudgetScope budget;
        EXPECT_FALSE(PolynomialDivide(PowerPlusOne(90000), PowerPlusOne(45000), kX, result));
        EXPECT_TRUE(workExhausted());
    }
    {
        // Too large to hold at all.
        WorkBudgetScope budget;
        EXPECT_FALSE(PolynomialDivide(PowerPlusOne(1e12), Parse("x-1"), kX, result));
        EXPECT_TRUE(workExhausted());
    }
    {
        WorkBudgetScope budget;
        EXPECT_TRUE(PolynomialDivide(PowerPlusOne(1000), Parse("x+1"), kX, result));
        EXPECT_FALSE(workExhausted());
        // The remainder on division by x+1 is the value at x = -1, and (-1)^1000 + 1 = 2.
        EXPECT_TRUE(SameTree(result.remainder, "2"));
    }
}

TEST(BoundedWorkTest, FactorOfLargeDegreesFinishes) {
    // Degrees past the search's limits are returned unchanged at once.
    const ExprNode inputs[] = {PowerPlusOne(200), PowerPlusOne(1e9), Parse("x^20-1"),
                               Expand(Parse("(x+1)^19"))};
    for (const ExprNode& input : inputs) {
        WorkBudgetScope budget;
        const ExprNode factored = Factor(input, kX);
        EXPECT_FALSE(workExhausted()) << Text(input);
        // x^20-1 is divisible by x-1, and the expanded (x+1)^19 by x+1, so an unchanged result
        // here comes from the degree limit and not from a lack of factors.
        EXPECT_TRUE(StructurallyEqual(factored, input)) << Text(input);
    }
}

TEST(BoundedWorkTest, FactorWithLargeValuesAtThePoints) {
    // Values near and past the 32-bit range at the interpolation points.
    const char* inputs[] = {"x^5+2147483647", "x^5+2147483648", "x^4-2147483647x+1",
                            "x^2+x+9007199254740993"};
    for (const char* input : inputs) {
        const ExprNode node = Parse(input);
        WorkBudgetScope budget;
        const ExprNode factored = Factor(node, kX);
        EXPECT_FALSE(workExhausted()) << input;
        // Comparing expanded forms accepts both a factored and an unchanged result, as long as the
        // value is kept. At x = 0 the first polynomial equals 2147483647, the largest signed
        // 32-bit integer, and at x = 1 it is already one past it.
        EXPECT_TRUE(StructurallyEqual(Expand(factored), Expand(node))) << input;
    }
}

TEST(BoundedWorkTest, GcdOfLargeCoefficients) {
    // Coefficients beyond 32 bits in the content's gcd.
    const ExprNode node = Parse("6000000000x^2+9000000000");
    // Both coefficients and their gcd, 3000000000, exceed the signed 32-bit range, so a narrower
    // gcd would give the wrong content.
    const ContentParts parts = PolynomialContent(node);
    EXPECT_TRUE(parts.found);
    EXPECT_TRUE(SameTree(parts.content, "3000000000"));
    EXPECT_TRUE(SameTree(parts.primitive, "2x^2+3"));
}

TEST(BoundedWorkTest, TogetherOfALongSumStops) {
    std::string input = "1/x";
    for (int k = 1; k <= 60; ++k) input += "+1/(x+" + std::to_string(k) + ")";
    const ExprNode node = Parse(input);
    WorkBudgetScope budget;
    // Together works in place, so the copy keeps the original sum for the comparison below.
    ExprNode together = node;
    Together(together);
    // Either it stopped on the budget, or it finished with the same value.
    if (!workExhausted()) {
        // The poles lie at 0, -1 and so on down to -60, so both forms can be evaluated at 0.37.
        // The tolerance is relative to the value because regrouping 61 fractions changes the
        // rounding.
        const std::optional<double> before = ValueAt(node, kX, 0.37);
        const std::optional<double> after = ValueAt(together, kX, 0.37);
        ASSERT_TRUE(before && after);
        EXPECT_NEAR(*after, *before, 1e-9 * std::fabs(*before));
    }
}

}  // namespace
}  // namespace vellmark::algebra_test
