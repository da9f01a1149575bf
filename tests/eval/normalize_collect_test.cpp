// Normal form of sums, products and powers: like terms and like factors
// collected, nested nodes flattened, constants folded.
#include <gtest/gtest.h>

#include "tests/eval/normalize_support.h"

namespace vellmark::normalize_test {
namespace {

// Pins down the normal form of sums, products and powers by comparing its complete text, so the
// order of the operands is checked too. The tables feed typed expressions through EvalStructure;
// the later tests build trees by hand with Raw, set fields that typing would not leave that way,
// and pass them to Normalized. In the expected text +[...] is a sum, *[...] a product and
// ^[base;exponent] a power, while a term such as 3*x^2 is a monomial.
class CollectAndFold : public ::testing::TestWithParam<TextCase> {};

TEST_P(CollectAndFold, GivesItsNormalForm) {
    EXPECT_EQ(EvalStructure(GetParam().input), GetParam().structure) << GetParam().input;
}

// Adding combines coefficients of equal powers, multiplying combines exponents: in x^2+x+2x^2 the
// squares give 1 + 2 = 3 and x stays apart. A coefficient of 0 removes the term, and an exponent
// of 0 leaves the factor 1.
INSTANTIATE_TEST_SUITE_P(LikeMonomials, CollectAndFold,
                         ::testing::Values(TextCase{"x+x", "2*x"}, TextCase{"2x+3x", "5*x"},
                                           TextCase{"x*x", "x^2"}, TextCase{"x*x^2", "x^3"},
                                           TextCase{"x+(-x)", "0"}, TextCase{"x^2*x^(-2)", "1"},
                                           TextCase{"x*y*x", "*[x^2,y]"},
                                           TextCase{"3+(x+2)", "+[5,x]"}, TextCase{"2*(3x)", "6*x"},
                                           TextCase{"x^2+x+2x^2", "+[3*x^2,x]"}));

// A term without a written factor counts as 1, so sin(x)+2sin(x) gives 3. Like terms need not be
// neighbours: cos(x) stands between the two x*sin(x).
INSTANTIATE_TEST_SUITE_P(
    LikeChildren, CollectAndFold,
    ::testing::Values(TextCase{"sin(x)+sin(x)", "*[2,sin[x]]"},
                      TextCase{"2sin(x)+3sin(x)", "*[5,sin[x]]"},
                      TextCase{"sin(x)+2sin(x)", "*[3,sin[x]]"}, TextCase{"sin(x)-sin(x)", "0"},
                      TextCase{"2sin(x)-sin(x)", "sin[x]"}, TextCase{"x*y+x*y", "*[2,x,y]"},
                      TextCase{"x*sin(x)+cos(x)+x*sin(x)", "+[cos[x],*[2,x,sin[x]]]"},
                      // s + 2s with s a sum: collected into 3s.
                      TextCase{"(x+y*sin(x))+2(x+y*sin(x))", "*[3,+[x,*[y,sin[x]]]]"},
                      // ... also beside other terms, and whatever s holds.
                      TextCase{"(x+y+sin(x))-(x+sin(x))", "y"},
                      TextCase{"2+x+sin(x)+5(x+sin(x)+2)", "*[6,+[2,x,sin[x]]]"},
                      TextCase{"sin(x)^2+sin(x)^2", "*[2,^[sin[x];2]]"}));

// Equal bases add their exponents (1 + 1/2 = 3/2), and number bases with equal exponents are
// multiplied (2 and 3 under 1/2 give 6). With exponents 1/2 and 1/3 neither rule applies and both
// powers stay.
INSTANTIATE_TEST_SUITE_P(
    LikeFactors, CollectAndFold,
    ::testing::Values(TextCase{"sin(x)*sin(x)", "^[sin[x];2]"},
                      TextCase{"sin(x)^2*sin(x)", "^[sin[x];3]"},
                      TextCase{"sin(x)*sin(x)^(1/2)", "^[sin[x];3/2]"},
                      TextCase{"sin(x)^2/sin(x)^2", "1"}, TextCase{"2^(1/2)*3^(1/2)", "^[6;1/2]"},
                      TextCase{"2^(1/2)*3^(1/3)", "*[^[3;1/3],^[2;1/2]]"},
                      TextCase{"2^(1/2)*2^(1/2)", "2"},
                      // The twin 2^(1/2) is collected before the bases are multiplied.
                      TextCase{"2^(1/2)*2^(1/2)*3^(1/2)", "*[2,^[3;1/2]]"},
                      TextCase{"x*y*(x*y)^(1/2)", "^[*[x,y];3/2]"},
                      // The product's own x is not the whole base x·cos(x).
                      TextCase{"x*sin(x)*(x*cos(x))^(1/2)", "*[x,^[*[x,cos[x]];1/2],sin[x]]"}));

// (4x^2)^(1/2) gives up its 4 as 2 but keeps ^[x^2;1/2], since x would be wrong for a negative x.
// A root of a number folds only when it comes out exactly: 8^(1/3) does, 4^(1/3) does not.
INSTANTIATE_TEST_SUITE_P(
    FlattenAndFold, CollectAndFold,
    ::testing::Values(TextCase{"-(x+y)", "+[-1*x,-1*y]"},
                      TextCase{"-(sin(x)+cos(x))", "+[*[-1,cos[x]],*[-1,sin[x]]]"},
                      TextCase{"(2x*sin(x))^2", "*[4,x^2,^[sin[x];2]]"}, TextCase{"(x^2)^3", "x^6"},
                      TextCase{"(sin(x)^2)^3", "^[sin[x];6]"},
                      TextCase{"(4x^2)^(1/2)", "*[2,^[x^2;1/2]]"}, TextCase{"x+∞", "inf"},
                      TextCase{"sin(x)+∞-∞", "indet"}, TextCase{"2^3", "8"},
                      TextCase{"2^(-3)", "1/8"}, TextCase{"0*x", "0"}, TextCase{"x^0", "1"},
                      TextCase{"(x^y)^1", "^[x,y;1]"}, TextCase{"4^(1/3)", "^[4;1/3]"},
                      TextCase{"8^(1/3)", "2"}, TextCase{"sin({0,π/6})", "{0,1/2}"}));

TEST(Normalize, LeavesPlainNumbersAndListsOfNumbersAlone) {
    EXPECT_EQ(Structure(Normalized(Frac(3, 4))), "3/4");
    // The larger number comes first and must stay there: the elements of a list are not sorted
    // like the terms of a sum.
    ExprNode list = Raw(kNodeList, Number(0.0), {Num(2), Frac(1, 2)});
    EXPECT_EQ(Structure(Normalized(list)), "{2,1/2}");
}

TEST(Normalize, IndeterminateValueSwallowsTheNode) {
    // The indeterminate value is the sum's own constant. Both the sine child and the monomial y,
    // added on the next line, have to disappear.
    ExprNode sum = Raw(kNodeSum, Number::indeterminate(), {Fn(fn::sin, Var("x"))});
    sum.monomials.push_back(Monomial(u"y"));
    EXPECT_EQ(Structure(Normalized(sum)), "indet");
}

TEST(Normalize, ZeroTimesInfinityIsIndeterminate) {
    // A product with value 0 cannot become 0 before its children are checked for infinity. Beside
    // an ordinary sin(x) the 0 wins.
    EXPECT_EQ(Structure(Normalized(Raw(kNodeProduct, Number(0.0), {ExprNode::plusInfinity()}))),
              "indet");
    EXPECT_EQ(Structure(Normalized(Raw(kNodeProduct, Number(0.0), {Fn(fn::sin, Var("x"))}))), "0");
}

TEST(Normalize, ZeroCoefficientMonomialInAProductMakesItZero) {
    ExprNode product = Raw(kNodeProduct, Number(2.0), {Fn(fn::sin, Var("y"))});
    // The product's own value is 2, so the zero is found only by looking at the monomial's
    // coefficient: 2·0·sin(y) = 0.
    product.monomials.push_back(Monomial(u"x", Number(0.0)));
    EXPECT_EQ(Structure(Normalized(product)), "0");
}

TEST(Normalize, ZerothPowerChildCountsAsOneInASum) {
    // The inner node is sin(x)^0, its exponent 0 held in the power's value. It adds 1 to the sum's
    // constant (0 + 1), but as a factor it changes nothing (3·1·x).
    ExprNode sum = Raw(kNodeSum, Number(0.0),
                       {Raw(kNodePower, Number(0.0), {Fn(fn::sin, Var("x"))}), Var("x")});
    EXPECT_EQ(Structure(Normalized(sum)), "+[1,x]");
    ExprNode product = Raw(kNodeProduct, Number(3.0),
                           {Raw(kNodePower, Number(0.0), {Fn(fn::sin, Var("x"))}), Var("x")});
    EXPECT_EQ(Structure(Normalized(product)), "3*x");
}

TEST(Normalize, CollectedPowersOfNumbersAreSimplifiedAgain) {
    const Number half = Number::fromRatio(1, 2);
    const Number quarter = Number::fromRatio(1, 4);
    // Built raw so that 4^(1/4) reaches the product as it stands, not already simplified.
    auto root = [](double base, const Number& exponent) {
        return Raw(kNodePower, exponent, {Num(base)});
    };
    const ExprNode sine = Fn(fn::sin, Var("x"));
    // Merging the bases gives 12^(1/2), which still hides a square: 12 = 4·3, hence 2·3^(1/2). In
    // the second product the exponents add to 4^(1/2), which is 2. Without another pass over the
    // collected power both would be left unfinished.
    EXPECT_EQ(
        Structure(Normalized(Raw(kNodeProduct, Number(1.0), {root(2, half), root(6, half), sine}))),
        "*[2,^[3;1/2],sin[x]]");
    EXPECT_EQ(Structure(Normalized(
                  Raw(kNodeProduct, Number(1.0), {root(4, quarter), root(4, quarter), sine}))),
              "*[2,sin[x]]");
}

// With children {x, 3} and value 2 the tower groups from the top. Grouped from the left it would
// be (x^3)^2 = x^6, and the second case 64 instead of 512.
TEST(Normalize, TowerReadsItsValueAsTheTopExponent) {
    // x^(3^2): the constant last child folds with the value into x^9.
    EXPECT_EQ(Structure(Normalized(Raw(kNodePower, Number(2.0), {Var("x"), Num(3)}))), "x^9");
    // 2^(3^2) folds completely.
    EXPECT_EQ(Structure(Normalized(Raw(kNodePower, Number(2.0), {Num(2), Num(3)}))), "512");
}

TEST(Normalize, NegativeOneTimesMixedSumIsTheNegatedSum) {
    // -(y + sin(x) + 1) is -y - sin(x) - 1, as that sum typed out is.
    ExprNode sum = Raw(kNodeSum, Number(1.0), {Fn(fn::sin, Var("x"))});
    sum.monomials.push_back(Monomial(u"y"));
    // The -1 has to reach each place where the sum holds a term: the value 1 becomes -1, y gets
    // the coefficient -1, and the sine is wrapped in a product. Another factor, such as the 6 in
    // *[6,+[2,x,sin[x]]], stays outside its sum.
    EXPECT_EQ(Structure(Normalized(Raw(kNodeProduct, Number(-1.0), {sum}))),
              "+[-1,-1*y,*[-1,sin[x]]]");
}

TEST(Normalize, LargeSumConvergesOneGroupAtATime) {
    // 40 alternating terms sin(x), cos(x) collect into 20 sin(x) + 20 cos(x).
    ExprNode sum;
    // Even k adds a sine and odd k a cosine, 20 of each. The sum is printed without a call to
    // Normalize, so += itself must keep it collected after the additions.
    for (int k = 0; k < 40; ++k)
        sum += k % 2 == 0 ? ExprNode::sin(Var("x")) : ExprNode::cos(Var("x"));
    EXPECT_EQ(Structure(sum), "+[*[20,cos[x]],*[20,sin[x]]]");
}

}  // namespace
}  // namespace vellmark::normalize_test
