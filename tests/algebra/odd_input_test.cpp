// Inputs outside what the operations are meant for: lists, infinities,
// zero divisors, complex values. Each gives a defined value.
#include <gtest/gtest.h>

#include "algebra_support.h"
#include "engine/algebra/factor.h"
#include "engine/algebra/polynomial.h"

namespace vellmark::algebra_test {
namespace {

TEST(OddInputTest, DivisionByZeroIsANumberKind) {
    DivisionResult result;
    ASSERT_TRUE(PolynomialDivide(Parse("x^2+1"), Parse("0"), kX, result));
    EXPECT_TRUE(SameTree(result.remainder, "0"));
    EXPECT_FALSE(result.quotient.isPlainNumber() && result.quotient.value.isFinite())
        << Text(result.quotient);
}

TEST(OddInputTest, NonPolynomialsPassThrough) {
    const char* inputs[] = {"{x+1,(x+1)^2}", "sin(x)", "0", "x^y", "(x+1)^y", "2^x"};
    for (const char* input : inputs) {
        const ExprNode node = Parse(input);
        EXPECT_TRUE(StructurallyEqual(Expand(node), node)) << input;
        EXPECT_TRUE(StructurallyEqual(Factor(node, kX), node)) << input;
        EXPECT_TRUE(StructurallyEqual(Numerator(node), node)) << input;
        EXPECT_TRUE(SameTree(Denominator(node), "1")) << input;
    }
}

TEST(OddInputTest, InfinitiesAndComplexCoefficients) {
    const ExprNode infinity = ExprNode::plusInfinity();
    EXPECT_TRUE(StructurallyEqual(Factor(infinity, kX), infinity));
    EXPECT_TRUE(StructurallyEqual(Expand(infinity), infinity));
    EXPECT_TRUE(SameTree(Coefficient(infinity, kX, Number(1.0)), "0"));

    // x^2 + i: complex coefficients are not searched for factors.
    ExprNode complex = Parse("x^2");
    complex += Number(0.0, 1.0);
    EXPECT_FALSE(KroneckerFactor(complex, kX));
    EXPECT_TRUE(StructurallyEqual(Expand(Factor(complex, kX)), complex));

    const ExprNode line = Lagrange({Number(0.0, 1.0), Number(1.0, 1.0)}, kX).value();
    ExprNode expected = Parse("x");
    expected += Number(0.0, 1.0);
    EXPECT_TRUE(StructurallyEqual(line, expected)) << Text(line);
}

TEST(OddInputTest, GcdWithDecimalCoefficientsEnds) {
    const ExprNode g = PolynomialGcd(Parse("x^2-0.3x+0.02"), Parse("x-0.1"), kX);
    // Rounding may leave the remainder a little off zero: then the gcd is 1.
    EXPECT_TRUE(Degree(g, kX) == Number(1.0) || SameTree(g, "1")) << Text(g);
}

}  // namespace
}  // namespace vellmark::algebra_test
