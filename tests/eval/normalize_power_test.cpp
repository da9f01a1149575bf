// The power rule and the square roots of integers.
#include <gtest/gtest.h>

#include "tests/eval/normalize_support.h"

namespace vellmark::normalize_test {
namespace {

const Number kHalf = Number::fromRatio(1, 2);

struct RootCase {
    double n;
    const char* structure;
};

class SquareRoot : public ::testing::TestWithParam<RootCase> {};

TEST_P(SquareRoot, TakesOutSquareFactors) {
    EXPECT_EQ(Structure(PowerByNumber(Num(GetParam().n), kHalf)), GetParam().structure)
        << GetParam().n;
}

INSTANTIATE_TEST_SUITE_P(
    Integers, SquareRoot,
    ::testing::Values(RootCase{8, "*[2,^[2;1/2]]"}, RootCase{12, "*[2,^[3;1/2]]"},
                      RootCase{18, "*[3,^[2;1/2]]"}, RootCase{72, "*[6,^[2;1/2]]"},
                      RootCase{4, "2"}, RootCase{9, "3"}, RootCase{9801, "99"},
                      RootCase{2, "^[2;1/2]"}, RootCase{7, "^[7;1/2]"}, RootCase{1, "1"},
                      RootCase{0, "0"}, RootCase{-1, "i"}, RootCase{-4, "2i"}, RootCase{-9, "3i"},
                      RootCase{-2, "*[i,^[2;1/2]]"}, RootCase{-8, "*[2i,^[2;1/2]]"},
                      // 100^2 = 50^2·4: the rest 4 is itself a square.
                      RootCase{10000, "100"},
                      // 101^2 has no square factor below 100^2.
                      RootCase{10201, "^[10201;1/2]"},
                      // Far beyond 32 bits, still exact: 2^60 = (2^30)^2.
                      RootCase{1152921504606846976.0, "1073741824"}));

TEST(PowerByNumber, ConstantBases) {
    EXPECT_EQ(Structure(PowerByNumber(Num(2), Number::fromRatio(1, 3))), "^[2;1/3]");
    EXPECT_EQ(Structure(PowerByNumber(Num(27), Number::fromRatio(1, 3))), "3");
    EXPECT_EQ(Structure(PowerByNumber(Num(2), Number(-3.0))), "1/8");
    EXPECT_EQ(Structure(PowerByNumber(Num(1), kHalf)), "1");
    EXPECT_EQ(Structure(PowerByNumber(Num(0), Number(-1.0))), "cinf");
    EXPECT_EQ(Structure(PowerByNumber(Num(0), Number(0.0))), "indet");
    EXPECT_EQ(Structure(PowerByNumber(ExprNode::plusInfinity(), Number(-1.0))), "0");
    // A decimal exponent is evaluated.
    ExprNode root = PowerByNumber(Num(2), Number(0.5));
    ASSERT_TRUE(root.isPlainNumber());
    EXPECT_NEAR(root.value.realValue(), 1.4142135623730951, 1e-15);
}

TEST(PowerByNumber, SymbolicBases) {
    ExprNode sine = ExprNode::sin(Var("x"));
    EXPECT_EQ(Structure(PowerByNumber(sine, Number(0.0))), "1");
    EXPECT_EQ(Structure(PowerByNumber(sine, Number(1.0))), "sin[x]");
    EXPECT_EQ(Structure(PowerByNumber(sine, Number(3.0))), "^[sin[x];3]");
    // A simple power multiplies its exponent where that keeps the value:
    // (u^a)^n = u^(a*n) for an integer n or -1 < a <= 1, not (sin^2)^(1/2).
    EXPECT_EQ(Structure(PowerByNumber(PowerByNumber(sine, Number(2.0)), kHalf)),
              "^[^[sin[x];2];1/2]");
    EXPECT_EQ(Structure(PowerByNumber(PowerByNumber(sine, kHalf), Number(2.0))), "sin[x]");
    EXPECT_EQ(Structure(PowerByNumber(PowerByNumber(sine, kHalf), kHalf)), "^[sin[x];1/4]");
    EXPECT_EQ(Structure(PowerByNumber(Var("x"), kHalf)), "x^1/2");
    EXPECT_EQ(Structure(PowerByNumber(Var("x") * Num(3), Number(2.0))), "9*x^2");
    // A tower keeps its shape: (x^y)^2, not x^(y^2).
    ExprNode tower = Power(Var("x"), Var("y"));
    EXPECT_EQ(Structure(PowerByNumber(tower, Number(2.0))), "^[^[x,y;1];2]");
}

TEST(Power, NumberAndExpressionOperands) {
    EXPECT_EQ(Structure(Power(Var("x"), Num(2))), "x^2");
    EXPECT_EQ(Structure(Power(Num(2), Var("x"))), "^[2,x;1]");
    // A real base is taken as a decimal, a complex one keeps its imaginary part.
    EXPECT_EQ(Structure(Power(Frac(1, 2), Var("x"))), "^[0.5,x;1]");
    EXPECT_EQ(Structure(Power(ExprNode(Number(0.0, 2.0)), Var("x"))), "^[2i,x;1]");
    EXPECT_EQ(Structure(Power(Var("x"), Var("y"))), "^[x,y;1]");
}

TEST(Power, Lists) {
    ExprNode list = Raw(kNodeList, Number(0.0), {Num(1), Num(2), Num(3)});
    EXPECT_EQ(Structure(Power(list, Num(2))), "{1,4,9}");
    EXPECT_EQ(Structure(Power(list, Raw(kNodeList, Number(0.0), {Num(2), Num(3), Num(0)}))),
              "{1,8,1}");
    // Lists of different lengths stay an unevaluated power.
    EXPECT_EQ(Structure(Power(list, Raw(kNodeList, Number(0.0), {Num(2)}))), "^[{1,2,3},{2};1]");
    EXPECT_EQ(Structure(Power(list, Var("x"))), "{1,^[2,x;1],^[3,x;1]}");
}

TEST(NumberToPower, OneToAFiniteExponentIsOne) {
    EXPECT_EQ(Structure(NumberToPower(Number(1.0), Var("x"))), "1");
    EXPECT_EQ(Structure(NumberToPower(Number(3.0), Num(2))), "9");
    EXPECT_EQ(Structure(NumberToPower(Number(3.0), Var("x"))), "^[3,x;1]");
    // An infinite number in the exponent keeps 1^(...) from folding to 1.
    ExprNode infinite = Var("x");
    infinite.monomials[0].coefficient = Number::plusInfinity();
    EXPECT_EQ(Structure(NumberToPower(Number(1.0), infinite)), "^[1,inf*x;1]");
}

}  // namespace
}  // namespace vellmark::normalize_test
