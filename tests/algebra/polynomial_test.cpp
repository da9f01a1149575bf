// Reading, expanding and dividing polynomials.
#include "engine/algebra/polynomial.h"

#include <gtest/gtest.h>

#include "algebra_support.h"

namespace vellmark::algebra_test {
namespace {

// Checks the polynomial layer from the bottom up: multiplying out, recognising shapes, reading
// degrees and coefficients, and then division and interpolation. Inputs and most expected results
// are written as text and parsed, and results are compared as trees, so a result that is equal in
// value but arranged differently may fail. Operations that can refuse an input return an optional
// or a bool, and the tests assert success before they read such a result, except for Lagrange,
// whose result is dereferenced directly.
struct ExpandCase {
    const char* input;
    const char* expected;
};

class ExpandTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandTest, MultipliesOut) {
    EXPECT_TRUE(SameTree(Expand(Parse(GetParam().input)), GetParam().expected)) << GetParam().input;
}

// Expansion works from the inside out: in ((x+1)^2+1)^2 the base first becomes x^2+2x+2 and is
// then squared. A negative whole exponent expands the base and keeps the power at -1. Fractional
// powers and function arguments stay as they are, so sin((x+1)^2) comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ExpandTest,
                         ::testing::Values(ExpandCase{"(x+1)^3", "x^3+3x^2+3x+1"},
                                           ExpandCase{"(x+1)^(-2)", "(x^2+2x+1)^(-1)"},
                                           ExpandCase{"(x+1)^(-1)", "(x+1)^(-1)"},
                                           ExpandCase{"x(x+2)(x-2)", "x^3-4x"},
                                           ExpandCase{"(x+y)^2", "x^2+2x*y+y^2"},
                                           ExpandCase{"(a+b+c)^2", "a^2+b^2+c^2+2a*b+2a*c+2b*c"},
                                           ExpandCase{"(x-y)^3", "x^3-3x^2*y+3x*y^2-y^3"},
                                           ExpandCase{"2(x+1)", "2x+2"},
                                           ExpandCase{"(x+1)(x-1)+x", "x^2+x-1"},
                                           ExpandCase{"((x+1)^2+1)^2", "x^4+4x^3+8x^2+8x+4"},
                                           ExpandCase{"sin(x)(x+1)", "x*sin(x)+sin(x)"},
                                           ExpandCase{"(x+1)^(1/2)", "(x+1)^(1/2)"},
                                           ExpandCase{"sin((x+1)^2)", "sin((x+1)^2)"},
                                           ExpandCase{"7", "7"}, ExpandCase{"3x^2", "3x^2"}));

// The middle coefficient 137846528820 is far above 2^32 = 4294967296 but below 2^53, so a double
// can hold it exactly. The last check, 184756 from the 20th power, stays within 32 bits.
TEST(ExpandTest, BinomialCoefficientsBeyondThirtyTwoBitsStayExact) {
    const ExprNode expanded = Expand(Parse("(x+1)^40"));
    EXPECT_TRUE(SameTree(Coefficient(expanded, kX, Number(20.0)), "137846528820"));
    EXPECT_TRUE(SameTree(Coefficient(expanded, kX, Number(1.0)), "40"));
    EXPECT_TRUE(SameTree(Coefficient(Expand(Parse("(x+1)^20")), kX, Number(10.0)), "184756"));
}

TEST(ExpandTest, InPlaceFormMatchesTheCopyingForm) {
    ExprNode node = Parse("(x+2)^2");
    ExpandInPlace(node);
    EXPECT_TRUE(SameTree(node, "x^2+4x+4"));
}

// An operand that is not a sum counts as one term, so two single terms simply give their product.
TEST(DistributeTest, EveryTermMeetsEveryTerm) {
    EXPECT_TRUE(SameTree(Distribute(Parse("x+1"), Parse("y+2")), "x*y+2x+y+2"));
    EXPECT_TRUE(SameTree(Distribute(Parse("3"), Parse("x+1")), "3x+3"));
    EXPECT_TRUE(SameTree(Distribute(Parse("x"), Parse("y")), "x*y"));
}

// Exponent 0 gives 1 and exponent 1 gives the sum itself. A base of one term has nothing to expand
// and becomes a plain power.
TEST(BinomialTest, PowersOfSumsAndOfSingleTerms) {
    EXPECT_TRUE(SameTree(Binomial(Parse("x+2"), 2), "x^2+4x+4"));
    EXPECT_TRUE(SameTree(Binomial(Parse("x+2"), 1), "x+2"));
    EXPECT_TRUE(SameTree(Binomial(Parse("x+2"), 0), "1"));
    EXPECT_TRUE(SameTree(Binomial(Parse("sin(x)"), 3), "sin(x)^3"));
}

// The three tests differ in what a term may be. IsPolynomialShape takes numbers and powers of
// single variables, in several variables if need be, but no products such as x^2*y. Negative
// exponents are rejected.
TEST(ShapeTest, PolynomialShapes) {
    EXPECT_TRUE(IsPolynomialShape(Parse("5")));
    EXPECT_TRUE(IsPolynomialShape(Parse("x^2+y")));
    EXPECT_FALSE(IsPolynomialShape(Parse("x^2*y+1")));
    EXPECT_FALSE(IsPolynomialShape(Parse("x^(-1)+1")));
    // Stricter: the named variable must be the sole one and must occur, so the constant 5 is
    // refused here although IsPolynomialShape accepts it.
    EXPECT_TRUE(IsPolynomialIn(Parse("x^2+1"), kX));
    EXPECT_FALSE(IsPolynomialIn(Parse("x^2+y"), kX));
    EXPECT_FALSE(IsPolynomialIn(Parse("5"), kX));
    // Wider: products of variable powers are allowed as terms, and a plain number passes. A
    // function or a negative exponent inside a product still rules the expression out.
    EXPECT_TRUE(IsPolynomialWithProductTerms(Parse("x^2*y+1")));
    EXPECT_TRUE(IsPolynomialWithProductTerms(Parse("3")));
    EXPECT_FALSE(IsPolynomialWithProductTerms(Parse("x*sin(x)+1")));
    EXPECT_FALSE(IsPolynomialWithProductTerms(Parse("x^2+1/x")));
    EXPECT_FALSE(IsPolynomialWithProductTerms(Parse("x*y^(-1)+1")));
}

TEST(CollectVariablesTest, ChildrenFirstWithoutPiAndE) {
    // The order is part of the contract: x and z come from the product below the sum, ahead of y,
    // which belongs to the sum itself.
    EXPECT_EQ(CollectVariables(Parse("y+x*z")), (std::vector<std::u16string>{u"x", u"z", u"y"}));
    // The constants are given by their own symbols and must not be reported, or x+pi+e would look
    // like an expression in three variables.
    const std::u16string piE = {u'x', u'+', sym::pi, u'+', sym::e};
    CalcContext context;
    ASSERT_TRUE(Calculate(context, piE));
    EXPECT_EQ(CollectVariables(context.result), (std::vector<std::u16string>{u"x"}));
    EXPECT_TRUE(CollectVariables(Parse("4")).empty());
}

// The expected degree is a ratio because exponents may be fractions: x^(1/2) has degree 1/2.
struct DegreeCase {
    const char* input;
    const char* variable;
    double num;
    double den;
};

// The result never drops below 0 in these cases: x^(-2) gives 0, as does an expression without the
// variable. An x inside a function does not count, so sin(x^3) has degree 0 in x.
TEST(DegreeTest, HighestExponentOfTheVariable) {
    const DegreeCase cases[] = {
        {"x^3+x^(-5)", "x", 3, 1}, {"y", "x", 0, 1},         {"x^(1/2)", "x", 1, 2},
        {"sin(x^3)", "x", 0, 1},   {"x^2*y+x^5", "x", 5, 1}, {"x^2*y^4+x", "y", 4, 1},
        {"x^(-2)", "x", 0, 1},
    };
    for (const DegreeCase& c : cases) {
        EXPECT_EQ(Degree(Parse(c.input), Wide(c.variable)), Number::fromRatio(c.num, c.den))
            << c.input;
    }
}

// The expected coefficient is text because it may be an expression, such as 2y for x^2 in
// 2x^2*y+x.
struct CoefficientCase {
    const char* input;
    double power;
    const char* expected;
};

class CoefficientTest : public ::testing::TestWithParam<CoefficientCase> {};

TEST_P(CoefficientTest, ReadsTheCoefficient) {
    const CoefficientCase& c = GetParam();
    EXPECT_TRUE(SameTree(Coefficient(Parse(c.input), kX, Number(c.power)), c.expected))
        << c.input << " at x^" << c.power;
}

// Power 0 gathers the terms that hold no power of x as a factor. That is not the same as being
// free of x: x^2+sin(x) gives sin(x). A power that does not occur gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoefficientTest,
    ::testing::Values(
        CoefficientCase{"3x^2+5x+7", 2, "3"}, CoefficientCase{"3x^2+5x+7", 1, "5"},
        CoefficientCase{"3x^2+5x+7", 0, "7"}, CoefficientCase{"3x^2+5x+7", 3, "0"},
        CoefficientCase{"2x^2*y+x", 2, "2y"}, CoefficientCase{"2x^2*y+x", 1, "1"},
        CoefficientCase{"a*x^2+b*x+c", 1, "b"}, CoefficientCase{"a*x^2+b*x+c", 0, "c"},
        CoefficientCase{"x^2+sin(x)", 0, "sin(x)"}, CoefficientCase{"x^2+sin(x)", 2, "1"},
        CoefficientCase{"x*sin(y)", 1, "sin(y)"},
        // A factor free of x is part of the coefficient.
        CoefficientCase{"2^(1/2)*x", 1, "2^(1/2)"}, CoefficientCase{"x^2+(y+1)^2", 0, "(y+1)^2"},
        CoefficientCase{"x^2+(y+1)^2", 2, "1"},
        // A product holding no x^k adds nothing.
        CoefficientCase{"y*sin(x)+x^2", 2, "1"},
        // A power of a sum in x cannot be read: 0.
        CoefficientCase{"(x+1)^2", 2, "0"}));

// Slope and intercept may be expressions but must not contain x. So x(y+1)+2 has the slope y+1,
// while x(x+1) is refused because its slope would hold x. A constant such as 5 is refused too,
// since it has no slope.
TEST(LinearPartsTest, SlopeAndIntercept) {
    auto parts = LinearParts(Parse("3x+2"), kX);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(SameTree(parts->slope, "3"));
    EXPECT_TRUE(SameTree(parts->intercept, "2"));

    parts = LinearParts(Parse("a*x+b"), kX);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(SameTree(parts->slope, "a"));
    EXPECT_TRUE(SameTree(parts->intercept, "b"));

    parts = LinearParts(Parse("x(y+1)+2"), kX);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(SameTree(parts->slope, "y+1"));
    EXPECT_TRUE(SameTree(parts->intercept, "2"));

    EXPECT_FALSE(LinearParts(Parse("x^2+1"), kX));
    EXPECT_FALSE(LinearParts(Parse("5"), kX));
    EXPECT_FALSE(LinearParts(Parse("x(x+1)"), kX));
}

// p, q and c are the coefficients of x^2, x and 1, each with its own sign: x^2-5x+6 gives q = -5.
// The x^2 term must be present and no higher power may occur, not even one hidden in a product:
// x^2(x+1) holds x^3.
TEST(QuadraticPartsTest, ThreeCoefficients) {
    auto parts = QuadraticParts(Parse("2x^2+3x+1"), kX);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(SameTree(parts->p, "2"));
    EXPECT_TRUE(SameTree(parts->q, "3"));
    EXPECT_TRUE(SameTree(parts->c, "1"));

    parts = QuadraticParts(Parse("a*x^2+b*x+c"), kX);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(SameTree(parts->p, "a"));
    EXPECT_TRUE(SameTree(parts->q, "b"));
    EXPECT_TRUE(SameTree(parts->c, "c"));

    parts = QuadraticParts(Parse("x^2-5x+6"), kX);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(SameTree(parts->q, "-5"));

    EXPECT_FALSE(QuadraticParts(Parse("x^3+x"), kX));
    EXPECT_FALSE(QuadraticParts(Parse("x+1"), kX));
    EXPECT_FALSE(QuadraticParts(Parse("x^2(x+1)"), kX));
}

// In each row p1 equals quotient times p2 plus remainder.
struct DivisionCase {
    const char* p1;
    const char* p2;
    const char* quotient;
    const char* remainder;
};

class DivisionTest : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(DivisionTest, QuotientAndRemainder) {
    const DivisionCase& c = GetParam();
    DivisionResult result;
    ASSERT_TRUE(PolynomialDivide(Parse(c.p1), Parse(c.p2), kX, result)) << c.p1;
    EXPECT_TRUE(SameTree(result.quotient, c.quotient)) << c.p1 << " / " << c.p2;
    EXPECT_TRUE(SameTree(result.remainder, c.remainder)) << c.p1 << " / " << c.p2;
}

// Dividing x^2+a by x-b first gives x, leaving b*x+a, then b, leaving a+b^2. A dividend of lower
// degree than the divisor gives the quotient 0 and is itself the remainder. Division by a plain
// number leaves no remainder.
INSTANTIATE_TEST_SUITE_P(Cases, DivisionTest,
                         ::testing::Values(DivisionCase{"x^3-1", "x-1", "x^2+x+1", "0"},
                                           DivisionCase{"x^2+1", "x-2", "x+2", "5"},
                                           DivisionCase{"x", "x^2", "0", "x"},
                                           DivisionCase{"x^3+2x+5", "x^2+1", "x", "x+5"},
                                           DivisionCase{"2x^2+3x+1", "2x+1", "x+1", "0"},
                                           DivisionCase{"x^2+1", "2x", "x/2", "1"},
                                           DivisionCase{"x^4", "x^2", "x^2", "0"},
                                           DivisionCase{"3", "x+1", "0", "3"},
                                           DivisionCase{"x^2+1", "2", "(x^2+1)/2", "0"},
                                           // Two variables: coefficients divided as expressions.
                                           DivisionCase{"x^2*y+1", "x", "x*y", "1"},
                                           DivisionCase{"x^2+2x*y+y^2", "x+y", "x+y", "0"},
                                           DivisionCase{"x^2+a", "x-b", "x+b", "a+b^2"}));

// Coefficients are held in an array indexed by exponent, so x^(1/2) has no place in it, and
// x^10000000 would need 10000001 entries.
TEST(DivisionTest, ArraysThatCannotBeFormedGiveZeroAndZero) {
    DivisionResult result;
    EXPECT_FALSE(PolynomialDivide(Parse("x^(1/2)+1"), Parse("x+1"), kX, result));
    EXPECT_TRUE(SameTree(result.quotient, "0"));
    EXPECT_TRUE(SameTree(result.remainder, "0"));
    // A degree too high to hold as an array.
    EXPECT_FALSE(PolynomialDivide(Parse("x^10000000+1"), Parse("x-1"), kX, result));
    EXPECT_TRUE(SameTree(result.quotient, "0"));
}

// The value at position i is taken at the point i, counted from 0: {1,2} means 1 at 0 and 2 at 1,
// so x+1. {0,0,1} vanishes at 0 and 1 and is 1 at 2, which gives x(x-1)/2. An empty list gives 0.
TEST(LagrangeTest, InterpolatesThroughTheIndices) {
    // Fixes the element type to Number, so whole numbers and a fraction can stand in the same
    // list.
    auto values = [](std::initializer_list<Number> list) { return std::vector<Number>(list); };
    EXPECT_TRUE(SameTree(*Lagrange({}, kX), "0"));
    EXPECT_TRUE(SameTree(*Lagrange(values({2}), kX), "2"));
    EXPECT_TRUE(SameTree(*Lagrange(values({1, 2}), kX), "x+1"));
    EXPECT_TRUE(SameTree(*Lagrange(values({1, 3, 5}), kX), "2x+1"));
    EXPECT_TRUE(SameTree(*Lagrange(values({0, 1, 4, 9}), kX), "x^2"));
    EXPECT_TRUE(SameTree(*Lagrange(values({0, 1, 8, 27, 64}), kX), "x^3"));
    EXPECT_TRUE(SameTree(*Lagrange(values({1, Number::fromRatio(1, 2)}), kX), "1-x/2"));
    EXPECT_TRUE(SameTree(*Lagrange(values({5, 5, 5}), u"t"), "5"));
    EXPECT_TRUE(SameTree(*Lagrange(values({0, 0, 1}), kX), "x^2/2-x/2"));
}

// Thirty points could carry a polynomial of degree 29. The terms above x^2 have to cancel to
// exactly 0, since any rounding error would leave a stray high power in the tree.
TEST(LagrangeTest, LongListsOnLowDegreePolynomialsStayExact) {
    // Values of x^2 - 3x + 5 at 0..29.
    std::vector<Number> values;
    for (int i = 0; i < 30; ++i) values.emplace_back(i * i - 3.0 * i + 5.0);
    EXPECT_TRUE(SameTree(*Lagrange(values, kX), "x^2-3x+5"));
}

}  // namespace
}  // namespace vellmark::algebra_test
