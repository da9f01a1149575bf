// Square-free factorisation: repeated factors gathered into powers, content
// and fractions kept, and what is not a polynomial in one variable refused.
#include "engine/algebra/factor_square_free.h"

#include <gtest/gtest.h>

#include "engine/algebra/polynomial.h"
#include "tests/calculus/calculus_support.h"

namespace vellmark::calculus_test {
namespace {

// FactorSquareFree takes a tree and a variable and returns the product, or an empty optional when
// it refuses. The table checks that product against the expected form and by expanding it again.
// The last test goes through the builtin, which finds the variable itself and answers a refusal
// with the unchanged input or a message.
struct SquareFreeCase {
    const char* polynomial;
    const char* factored;  // normal form of the expected product
};

class SquareFree : public ::testing::TestWithParam<SquareFreeCase> {};

TEST_P(SquareFree, FactorsIntoPowersOfSquareFreeParts) {
    const SquareFreeCase& c = GetParam();
    // Expanding first hides the factors: (x-1)^3*(x+2)^2 arrives as a plain sum, so the powers
    // must be found again.
    const ExprNode p = Expand(Parse(c.polynomial));
    const std::optional<ExprNode> r = FactorSquareFree(p, kX);
    // Reading an empty optional below would be undefined, so a refusal ends the test here.
    ASSERT_TRUE(r) << c.polynomial;
    EXPECT_TRUE(SameTree(*r, c.factored)) << c.polynomial;
    // Multiplied out again it is the polynomial.
    EXPECT_TRUE(StructurallyEqual(Expand(*r), p)) << c.polynomial << " -> " << Text(*r);
}

// Only repeated factors are split off, so x^2-1 stays whole although it is (x-1)(x+1). The content
// 2 of 2x^3-6x+4 goes into the simple factor, 2(x+2) = 2x+4.
INSTANTIATE_TEST_SUITE_P(Table, SquareFree,
                         ::testing::Values(SquareFreeCase{"x^3-3x+2", "(x+2)(x-1)^2"},
                                           SquareFreeCase{"x^2-1", "x^2-1"},
                                           SquareFreeCase{"x^2+2x+1", "(x+1)^2"},
                                           SquareFreeCase{"(x-1)^3*(x+2)^2", "(x-1)^3*(x+2)^2"},
                                           SquareFreeCase{"x^4", "x^4"},
                                           SquareFreeCase{"4x^2+4x+1", "(2x+1)^2"},
                                           SquareFreeCase{"2x^3-6x+4", "(2x+4)(x-1)^2"},
                                           SquareFreeCase{"(x^2+1)^2*x", "x(x^2+1)^2"}));

TEST(SquareFree, RefusesWhatIsNotAPolynomialInXAlone) {
    for (const char* f : {"5", "x*y+x^2", "sin(x)", "1/x+x", "x^2+y"}) {
        EXPECT_FALSE(FactorSquareFree(Parse(f), kX)) << f;
    }
}

TEST(SquareFreeBuiltin, ThroughTheCalculation) {
    const RunResult r = Calc("FactorSquareFree(x^3-3x+2)");
    ASSERT_TRUE(r.ok) << Narrow(r.message);
    EXPECT_TRUE(SameTree(r.value, "(x+2)(x-1)^2"));
    // not a polynomial in one variable: left unchanged
    const RunResult constant = Calc("FactorSquareFree(5)");
    ASSERT_TRUE(constant.ok);
    EXPECT_TRUE(SameTree(constant.value, "5"));
    const RunResult t = Calc("FactorSquareFree(t^2-2t+1)");
    ASSERT_TRUE(t.ok);
    EXPECT_TRUE(SameTree(t.value, "(t-1)^2"));
    // Two variables give a message, while the constant above passes through unchanged.
    EXPECT_EQ(Narrow(Calc("FactorSquareFree(x*y)").message), "Error: Too many variables");
}

}  // namespace
}  // namespace vellmark::calculus_test
