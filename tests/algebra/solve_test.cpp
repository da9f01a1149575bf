// Equation solving: the quadratic and cubic formulas, isolation of the
// variable, and the equations that have no solution here. Roots are checked
// by substituting them back.
#include "engine/algebra/solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "algebra_support.h"
#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/core/work_budget.h"

namespace vellmark::algebra_test {
namespace {

// The roots of a result: the elements of a list, or the one root.
std::vector<ExprNode> Roots(const ExprNode& result) {
    if (result.kind == kNodeList) return result.children;
    return {result};
}

// The largest absolute coefficient of a polynomial.
double CoefficientSize(const ExprNode& f) {
    const ExprNode p = Expand(f);
    double size = std::fabs(p.value.realValue());
    for (const Monomial& m : p.monomials) {
        size = std::max(size, std::hypot(m.coefficient.realValue(), m.coefficient.imagValue()));
    }
    return size;
}

// |f(root)| is 0 up to the rounding of decimal roots, relative to the size
// of the terms.
::testing::AssertionResult IsRootOf(const ExprNode& f, const ExprNode& root) {
    ExprNode at = Substitute(f, kX, root);
    Normalize(at);
    const std::optional<ComplexDouble> value = NumericValue(at);
    if (!value) return ::testing::AssertionFailure() << Text(at) << " is not a number";
    const std::optional<ComplexDouble> r = NumericValue(root);
    const double magnitude = r ? 1.0 + std::pow(std::hypot(r->re, r->im), 3.0) : 1.0;
    const double scale = magnitude * CoefficientSize(f);
    if (std::hypot(value->re, value->im) <= 1e-9 * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "f(" << Text(root) << ") = " << value->re << " + " << value->im << "i";
}

struct SolveCase {
    const char* left;
    const char* right;
    const char* expected;  // normal form of the result
};

TEST(SolveEquation, EquationsWithTheirSolutions) {
    const SolveCase cases[] = {
        {"2x+3", "7", "2"},
        {"x^2-5x+6", "0", "{2,3}"},
        {"x^2-4x+4", "0", "2"},  // a double root appears once
        {"x^2", "4", "{-2,2}"},
        {"x^2", "2x", "{0,2}"},
        {"x^3-6x^2+11x-6", "0", "{1,2,3}"},
        {"x^3-x", "0", "{0,-1,1}"},
        {"(x-1)^3", "0", "{1,1,1}"},
        {"sin(x)", "1/2", "asin(1/2)"},
        {"2^x", "8", "3"},
        {"3/x", "6", "1/2"},
        {"pi*x", "1", "1/pi"},
        {"cosh(2x+1)", "3", "(acosh(3)-1)/2"},
        {"2", "x", "2"},
    };
    for (const SolveCase& c : cases) {
        const std::optional<ExprNode> solution = SolveEquation(Parse(c.left), Parse(c.right), kX);
        ASSERT_TRUE(solution) << c.left << " = " << c.right;
        EXPECT_TRUE(SameTree(*solution, c.expected)) << c.left << " = " << c.right;
    }
}

TEST(SolveEquation, SymbolicQuadraticGivesTheFormula) {
    const std::optional<ExprNode> roots = SolveEquation(Parse("a*x^2+b*x+c"), ExprNode(), kX);
    ASSERT_TRUE(roots);
    EXPECT_TRUE(SameTree(*roots, "{(-b-sqrt(b^2-4a*c))/(2a), (-b+sqrt(b^2-4a*c))/(2a)}"));
}

TEST(SolveEquation, ComplexRootsSatisfyTheirEquation) {
    for (const char* f : {"x^2+1", "x^3-1", "x^3+x+1", "x^2+x+1", "2x^2-3x+5"}) {
        const std::optional<ExprNode> roots = SolveEquation(Parse(f), ExprNode(), kX);
        ASSERT_TRUE(roots) << f;
        for (const ExprNode& root : Roots(*roots)) EXPECT_TRUE(IsRootOf(Parse(f), root)) << f;
    }
}

// Each of these has no solution, or none that isolation can reach: no answer
// is better than a wrong one.
TEST(SolveEquation, UnsolvableEquationsGiveNone) {
    const SolveCase cases[] = {
        {"x^4-1", "0", ""},     // degree four
        {"exp(x)", "2", ""},    // exp has no inverse among the builtins
        {"ln(x)", "2", ""},     // neither has ln
        {"x*sin(x)", "1", ""},  // x in two factors
        {"x+sin(x)", "1", ""},  // x in two terms
        {"asin(x)", "5", ""},   // sin(5) is not a solution: asin(sin(5)) is not 5
        {"1/x", "0", ""},       // no finite x
        {"2^x", "0", ""},       // 2^x is never 0
        {"x^2+1", "x^2", ""},   // 1 = 0
        {"x", "x", ""},         // 0 = 0 holds for every x: not one solution
        {"tan(x)", "0", "0"},   // (a reachable one, for contrast)
    };
    for (const SolveCase& c : cases) {
        const std::optional<ExprNode> solution = SolveEquation(Parse(c.left), Parse(c.right), kX);
        if (*c.expected) {
            ASSERT_TRUE(solution) << c.left;
            EXPECT_TRUE(SameTree(*solution, c.expected));
        } else {
            EXPECT_FALSE(solution) << c.left << " = " << c.right << " gave " << Text(*solution);
        }
    }
}

TEST(SolveQuadratic, LeadingZeroLeavesTheLinearRoot) {
    EXPECT_TRUE(SameTree(SolveQuadratic(Parse("1"), Parse("2"), Parse("1")), "-1"));
    EXPECT_TRUE(SameTree(SolveQuadratic(Parse("0"), Parse("2"), Parse("1")), "-1/2"));
    // 0·x^2 + 0·x + 1: no root, and no finite answer either.
    EXPECT_FALSE(AllFinite(SolveQuadratic(Parse("0"), Parse("0"), Parse("1"))));
}

TEST(SolveCubic, ClosedFormsOfTheThreeCases) {
    // d = 0: 0 and the quadratic's roots; a = 0: the quadratic's roots.
    EXPECT_TRUE(SameTree(*SolveCubic(Parse("1"), Parse("0"), Parse("-1"), Parse("0")), "{0,-1,1}"));
    EXPECT_TRUE(SameTree(*SolveCubic(Parse("0"), Parse("1"), Parse("-3"), Parse("2")), "{1,2}"));
    // Three real roots, exact where they are fractions, in ascending order.
    EXPECT_TRUE(
        SameTree(*SolveCubic(Parse("6"), Parse("-11"), Parse("6"), Parse("-1")), "{1/3,1/2,1}"));
    // One real root first, then the two complex ones: 2 and -1 ∓ i√3.
    const std::optional<ExprNode> roots =
        SolveCubic(Parse("1"), Parse("0"), Parse("0"), Parse("-8"));
    ASSERT_TRUE(roots);
    ASSERT_EQ(roots->childCount(), 3u);
    EXPECT_TRUE(SameTree((*roots)[0], "2"));
    for (const ExprNode& root : roots->children) EXPECT_TRUE(IsRootOf(Parse("x^3-8"), root));
    // Symbolic or complex coefficients have no numeric method.
    EXPECT_FALSE(SolveCubic(Parse("1"), Parse("y"), Parse("1"), Parse("1")));
}

// Q = R = 0 would take acos(0/0): the triple root -b/(3a) comes three times.
TEST(SolveCubic, TripleRootIsNeverNaN) {
    const SolveCase cases[] = {
        {"(x-1)^3", "0", "{1,1,1}"},
        {"(3x+1)^3", "0", "{-1/3,-1/3,-1/3}"},
        {"-(x-2)^3", "0", "{2,2,2}"},
        {"x^3+0.3x^2+0.03x+0.001", "0", "{-0.1,-0.1,-0.1}"},
    };
    for (const SolveCase& c : cases) {
        const std::optional<ExprNode> roots = SolveEquation(Parse(c.left), Parse(c.right), kX);
        ASSERT_TRUE(roots) << c.left;
        ASSERT_TRUE(AllFinite(*roots)) << c.left;
        ASSERT_EQ(roots->childCount(), 3u) << c.left;
        for (const ExprNode& root : roots->children) {
            EXPECT_TRUE(IsRootOf(Parse(c.left), root)) << c.left << ": " << Text(root);
        }
    }
}

// A root is shown as a fraction only when it is one: the roots of
// x^3 - 3x + 1 are 2cos(2π/9)... and stay decimals, and so does the root of
// 10^12·(3x - 1)(x^2 - 2) + 1 that lies 2·10^-13 from 1/3.
TEST(SolveCubic, IrrationalRootsStayDecimals) {
    for (const char* f :
         {"x^3-3x+1", "x^3-2", "3000000000000x^3-1000000000000x^2-6000000000000x+2000000000001"}) {
        const std::optional<ExprNode> roots = SolveEquation(Parse(f), ExprNode(), kX);
        ASSERT_TRUE(roots) << f;
        for (const ExprNode& root : Roots(*roots)) {
            EXPECT_FALSE(root.isPlainNumber() && root.value.isFraction())
                << f << ": " << Text(root);
            EXPECT_TRUE(IsRootOf(Parse(f), root)) << f << ": " << Text(root);
        }
    }
}

// Random cubics and quadratics with small integer coefficients: every root
// substituted back gives 0.
TEST(SolveEquation, RandomPolynomialsHaveTheirRoots) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        TestRandom random(seed);
        const int degree = random.Between(2, 3);
        std::string f;
        for (int k = degree; k >= 0; --k) {
            int c = random.Between(-9, 9);
            if (k == degree && c == 0) c = 1;
            f += (c < 0 || k == degree ? "" : "+") + std::to_string(c) + "x^" + std::to_string(k);
        }
        const ExprNode p = Parse(f);
        const std::optional<ExprNode> roots = SolveEquation(p, ExprNode(), kX);
        ASSERT_TRUE(roots) << "seed " << seed << ": " << f;
        for (const ExprNode& root : Roots(*roots)) {
            EXPECT_TRUE(IsRootOf(p, root)) << "seed " << seed << ": " << f;
        }
    }
}

TEST(Isolate, FollowsTheOperationsInward) {
    // 3·(2^(x+1)) - 5 = 19: 2^(x+1) = 8, x + 1 = 3.
    const std::optional<ExprNode> x = Isolate(Parse("3*2^(x+1)-5"), Parse("19"), kX);
    ASSERT_TRUE(x);
    EXPECT_TRUE(SameTree(*x, "2"));
    // 1/x = 4 by the reciprocal monomial.
    EXPECT_TRUE(SameTree(*Isolate(Parse("1/x"), Parse("4"), kX), "1/4"));
    // A variable that is not x is not solved for.
    EXPECT_FALSE(Isolate(Parse("2y"), Parse("4"), kX));
}

TEST(SolveEquation, StopsOnTheWorkBudget) {
    WorkBudgetScope budget(2000);
    const std::optional<ExprNode> roots =
        SolveEquation(Parse("(x+1)^40*(x-2)"), Parse("(x+1)^40*3"), kX);
    EXPECT_TRUE(workExhausted());
    EXPECT_FALSE(roots);
}

}  // namespace
}  // namespace vellmark::algebra_test
