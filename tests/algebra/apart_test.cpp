// Partial fractions: the decompositions, the expressions left unchanged, and
// the guards that keep a decomposition from ever changing the value.
#include "engine/algebra/apart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "algebra_support.h"
#include "engine/core/work_budget.h"

namespace vellmark::algebra_test {
namespace {

// f and g agree at sample points away from the poles.
::testing::AssertionResult SameValues(const ExprNode& f, const ExprNode& g) {
    for (double x : {-3.7, -0.55, 0.3, 1.9, 4.25, 7.5}) {
        const std::optional<double> a = ValueAt(f, kX, x);
        const std::optional<double> b = ValueAt(g, kX, x);
        if (!a || !b || std::fabs(*a - *b) > 1e-9 * (1.0 + std::fabs(*a))) {
            return ::testing::AssertionFailure()
                   << Text(f) << " and " << Text(g) << " differ at x = " << x;
        }
    }
    return ::testing::AssertionSuccess();
}

struct ApartCase {
    const char* f;
    const char* expected;  // normal form of the decomposition
};

TEST(Apart, DecomposesOverLinearAndQuadraticFactors) {
    const ApartCase cases[] = {
        {"1/(x^2-1)", "(1/2)/(x-1)-(1/2)/(x+1)"},
        {"x^3/(x^2-1)", "x+(1/2)/(x-1)+(1/2)/(x+1)"},
        {"1/(x*(x^2+1))", "1/x-x/(x^2+1)"},
        {"(x+3)/(x^2-3x+2)", "5/(x-2)-4/(x-1)"},
        {"1/(x^2*(x+1))", "1/x^2-1/x+1/(x+1)"},
        {"(2x+1)/((x+1)^2*(x-2))", "(5/9)/(x-2)-(5/9)/(x+1)+(1/3)/(x+1)^2"},
        {"5/(2x^2-2)", "(5/4)/(x-1)-(5/4)/(x+1)"},
    };
    for (const ApartCase& c : cases) {
        ExprNode f = Parse(c.f);
        ASSERT_TRUE(Apart(f, kX)) << c.f;
        EXPECT_TRUE(SameTree(f, c.expected)) << c.f;
        EXPECT_TRUE(SameValues(f, Parse(c.f))) << c.f;
    }
}

// The terms add up to the input: checked at sample points for denominators
// with repeated and quadratic factors, and with a symbolic numerator.
TEST(Apart, TermsAddUpToTheInput) {
    for (const char* text :
         {"1/(x^3-6x^2+11x-6)", "1/((x^2+1)^2*(x-1))", "(x^4+1)/(x^3-x)", "(3x^2+2)/((x+2)^3*x)",
          "1/((x+1)*(x+2)*(x+3)*(x+4)*(x+5)*(x+6))", "(x^5-2)/((x^2+x+1)*(x-3)^2)"}) {
        const ExprNode input = Parse(text);
        ExprNode f = input;
        ASSERT_TRUE(Apart(f, kX)) << text;
        EXPECT_TRUE(SameValues(f, input)) << text;
    }
    ExprNode f = Parse("y/((x+1)*(x+2))");
    ASSERT_TRUE(Apart(f, kX));
    EXPECT_TRUE(SameTree(f, "y/(x+1)-y/(x+2)"));
}

TEST(Apart, LeavesWhatDoesNotDecomposeUnchanged) {
    for (const char* text : {
             "1/(x-1)^2",             // the decomposition is the input
             "x^2+1",                 // no denominator
             "1/(x^2+x+1)",           // irreducible, nothing to divide
             "1/x^2",                 // a single power of x
             "sin(x)/((x+1)*(x+2))",  // the numerator is no polynomial in x
             "1/((x+1)*(x^3+2)^2)",   // x^3 + 2 is neither linear nor quadratic
             "1/((x+1)*(x^3+2))", "1/(x^(1/2)+1)",
             "1/((y+1)*(y+2))",  // no x: the factors are not linear in x
         }) {
        ExprNode f = Parse(text);
        const ExprNode before = f;
        EXPECT_FALSE(Apart(f, kX)) << text;
        EXPECT_TRUE(StructurallyEqual(f, before)) << text << " became " << Text(f);
    }
}

TEST(Apart, DividesOutThePolynomialPartOverAnIrreducibleDenominator) {
    ExprNode f = Parse("(x^3+1)/(x^2+x+1)");
    ASSERT_TRUE(Apart(f, kX));
    EXPECT_TRUE(SameValues(f, Parse("(x^3+1)/(x^2+x+1)")));
}

TEST(Apart, HighDegreeDenominatorsStop) {
    for (const char* text : {"1/((x+1)^30*(x-1)^30)", "1/((x+1)^1000*(x-1))", "1/(x^99-1)"}) {
        ExprNode f = Parse(text);
        const ExprNode before = f;
        {
            WorkBudgetScope budget;
            EXPECT_FALSE(Apart(f, kX)) << text;
        }
        EXPECT_TRUE(StructurallyEqual(f, before)) << text;
    }
}

}  // namespace
}  // namespace vellmark::algebra_test
