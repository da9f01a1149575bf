// Approximate, NumericallyEquals, the exact rules of exp and ln, TrigReduce,
// the structural comparisons, and bounded work.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/symbols.h"
#include "engine/core/work_budget.h"
#include "tests/eval/normalize_support.h"

namespace vellmark::normalize_test {
namespace {

// Checks decimal evaluation, exact exp and ln rules, trigonometric rewriting, tree comparison and
// the work limits by looking at the trees they produce. Typed input goes through Eval, which gives
// an exact normal form; Approximate, TrigReduce and Normalize then change a node in place, and
// Structure renders it as text to compare. The angle mode and the work budget are scope objects,
// so a test declares them ahead of the work they must govern.
constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

ExprNode Approximated(std::string_view input) {
    ExprNode node = Eval(input);
    Approximate(node);
    return node;
}

TEST(Approximate, EvaluatesPiEAndSurdsToDecimals) {
    // Set before any case is evaluated, because std::sin in the table takes radians.
    AngleModeScope mode(kAngleRadians);
    struct Case {
        const char* input;
        double expected;
    };
    // floor(5/2) stays symbolic in the normal form, so it is the approximation that turns it into
    // 2. In the last case the factor 0 removes the power with the unknown x, leaving the plain
    // number 1.
    const Case cases[] = {
        {"π", kPi},
        {"2π", 2 * kPi},
        {"π^2", kPi * kPi},
        {"ℯ", kE},
        {"ℯ^2", std::pow(kE, 2)},
        {"1/3", 1.0 / 3},
        {"2^(1/2)", std::sqrt(2.0)},
        {"3*2^(1/2)/2", 1.5 * std::sqrt(2.0)},
        {"sin(π/5)", std::sin(kPi / 5)},
        {"ln(2)+π", std::log(2.0) + kPi},
        {"floor(5/2)", 2},
        {"(2^(1/2))^x*0+1", 1},
    };
    for (const Case& c : cases) {
        ExprNode node = Approximated(c.input);
        ASSERT_TRUE(node.isPlainNumber()) << c.input << " gave " << Structure(node);
        // realValue() alone could not tell the fraction 1/3 from its decimal. A denominator of 1
        // shows that the division was carried out.
        EXPECT_EQ(node.value.reDen(), 1.0) << c.input;
        EXPECT_NEAR(node.value.realValue(), c.expected, 1e-14 * std::fabs(c.expected) + 1e-15)
            << c.input;
    }
}

TEST(Approximate, ExpOfIPiIsExactlyMinusOne) {
    // Compared for equality, not nearness: the sine of π rounded to a double is about 1.2e-16, so
    // plain complex arithmetic would leave a small imaginary part.
    for (const char* input : {"exp(ⅈπ)", "ℯ^(ⅈπ)"}) {
        ExprNode node = Approximated(input);
        ASSERT_TRUE(node.isPlainNumber()) << input << " gave " << Structure(node);
        EXPECT_EQ(node.value, Number(-1.0)) << input;
    }
}

TEST(Approximate, KeepsVariablesAndMakesTheRestDecimal) {
    // Structure prints these decimals with 15 significant digits, so the text does not check their
    // last bits.
    EXPECT_EQ(Structure(Approximated("x+π")), "+[3.14159265358979,x]");
    EXPECT_EQ(Structure(Approximated("x/2")), "0.5*x");
    ExprNode power = Power(ExprNode::variable(sym::e), Var("x"));
    EXPECT_EQ(Structure(power), "^[ℯ,x;1]");
    Approximate(power);
    EXPECT_EQ(Structure(power), "^[2.71828182845905,x;1]");
    EXPECT_EQ(Structure(Approximated("{π,1/2}")), "{3.14159265358979,0.5}");
    EXPECT_EQ(Structure(Approximated("(1+ⅈ)/2")), "0.5+0.5i");
    EXPECT_EQ(Structure(Approximated("sin(x)")), "sin[x]");
}

// No Approximate call here: Eval alone must fold these. iPart cuts toward zero and fPart keeps the
// sign, so -2 and -0.5 add up to -2.5 again. floor of an exact fraction is the one that waits.
TEST(Approximate, AtOnceFunctionsAreEvaluatedWhileNormalizing) {
    EXPECT_EQ(EvalStructure("abs(3+4ⅈ)"), "5");
    EXPECT_EQ(EvalStructure("re(3+4ⅈ)"), "3");
    EXPECT_EQ(EvalStructure("im(3+4ⅈ)"), "4");
    EXPECT_EQ(EvalStructure("iPart(-2.5)"), "-2");
    EXPECT_EQ(EvalStructure("fPart(-2.5)"), "-0.5");
    EXPECT_EQ(EvalStructure("ceiling(1/2)"), "1");
    EXPECT_EQ(EvalStructure("floor(5/2)"), "floor[5/2]");
}

TEST(NumericallyEquals, ComparesTheApproximation) {
    EXPECT_TRUE(NumericallyEquals(Eval("exp(ⅈπ)"), Number(-1.0)));
    EXPECT_TRUE(NumericallyEquals(Eval("1/2"), Number(0.5)));
    // The exact fraction is not the approximation's decimal.
    EXPECT_FALSE(NumericallyEquals(Eval("1/2"), Number::fromRatio(1, 2)));
    EXPECT_TRUE(NumericallyEquals(Eval("π-π"), Number(0.0)));
    EXPECT_FALSE(NumericallyEquals(Eval("x"), Number(0.0)));
    EXPECT_FALSE(NumericallyEquals(Eval("π"), Number(3.0)));
    // The node itself is left exact.
    const ExprNode node = Eval("2^(1/2)");
    EXPECT_TRUE(NumericallyEquals(node, Number(std::sqrt(2.0))));
    EXPECT_EQ(Structure(node), "^[2;1/2]");
}

class ExpAndLn : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExpAndLn, Simplifies) {
    EXPECT_EQ(EvalStructure(GetParam().input), GetParam().structure) << GetParam().input;
}

// The logarithm of a negative or imaginary number splits into ln of its magnitude plus i times its
// angle: -3i has magnitude 3 and angle -π/2. ln(exp(x)) cancels, but exp(ln(x)) is kept as typed.
INSTANTIATE_TEST_SUITE_P(
    ExactRules, ExpAndLn,
    ::testing::Values(TextCase{"exp(0)", "1"}, TextCase{"exp(π-π)", "1"}, TextCase{"exp(1)", "ℯ"},
                      TextCase{"exp(x)", "exp[x]"}, TextCase{"ln(1)", "0"},
                      TextCase{"ln(0)", "-inf"}, TextCase{"ln(-1)", "i*π"},
                      TextCase{"ln(-2)", "+[i*π,ln[2]]"}, TextCase{"ln(-1/2)", "+[i*π,ln[1/2]]"},
                      TextCase{"ln(2ⅈ)", "+[1/2i*π,ln[2]]"},
                      TextCase{"ln(-3ⅈ)", "+[-1/2i*π,ln[3]]"}, TextCase{"ln(exp(x))", "x"},
                      TextCase{"ln(ℯ)", "1"}, TextCase{"ln(2)", "ln[2]"},
                      TextCase{"exp(ln(x))", "exp[ln[x]]"}));

TEST(TrigReduce, RewritesBothIdentitiesAnywhereInTheTree) {
    // The square expands to cos² + sin² + 2·sin(x)·cos(x), which is 1 + sin(2x).
    ExprNode square = Eval("(cos(x)+sin(x))^2");
    EXPECT_TRUE(TrigReduce(square));
    EXPECT_EQ(Structure(square), "+[1,sin[2*x]]");

    ExprNode difference = Eval("1-sin(x)^2");
    EXPECT_TRUE(TrigReduce(difference));
    EXPECT_EQ(Structure(difference), "^[cos[x];2]");

    // The match sits inside a product, so the rewrite must reach a child and leave the factors 2
    // and ln(x) alone.
    ExprNode nested = Eval("2*(1-sin(x)^2)*ln(x)");
    EXPECT_TRUE(TrigReduce(nested));
    EXPECT_EQ(Structure(nested), "*[2,ln[x],^[cos[x];2]]");
}

TEST(TrigReduce, ReportsNoChangeWhenNothingMatches) {
    // Near misses: a lone sine, two different arguments, the mirrored identity for 1-cos², and a
    // constant other than 1. The return value and the tree must agree that nothing happened.
    for (const char* input : {"sin(x)", "(cos(x)+sin(y))^2", "1-cos(x)^2", "2-sin(x)^2"}) {
        ExprNode node = Eval(input);
        const std::string before = Structure(node);
        EXPECT_FALSE(TrigReduce(node)) << input;
        EXPECT_EQ(Structure(node), before) << input;
    }
}

TEST(StructurallyEqual, ComparesKindValueMonomialsAndChildren) {
    // Eval has already put both sums in the same order. The comparison itself goes by position, as
    // the two lists at the end show.
    EXPECT_TRUE(StructurallyEqual(Eval("x+sin(x)"), Eval("sin(x)+x")));
    EXPECT_FALSE(StructurallyEqual(Eval("2x"), Eval("3x")));
    // Equal in value, but one is held as a fraction and the other as a decimal.
    EXPECT_FALSE(StructurallyEqual(Frac(1, 2), Num(0.5)));
    EXPECT_FALSE(StructurallyEqual(Num(1), ExprNode(kNodeProduct, Number(1.0))));
    EXPECT_FALSE(StructurallyEqual(Eval("sin(x)"), Eval("sin(y)")));
    EXPECT_TRUE(StructurallyEqual(ExprNode::plusInfinity(), ExprNode::plusInfinity()));
    ExprNode ab = Raw(kNodeList, Number(0.0), {Num(1), Num(2)});
    ExprNode ba = Raw(kNodeList, Number(0.0), {Num(2), Num(1)});
    EXPECT_FALSE(StructurallyEqual(ab, ba));
}

// The first flag makes the values count (2 against 3), the second the children (sin against cos).
// Two terms are alike when the parts that count agree, so 3sin(x) and 2cos(x) fail on the value
// alone even with children ignored.
TEST(LikeTerms, ValuesAndChildrenAreOptional) {
    const ExprNode twoSin = Eval("2sin(x)");
    const ExprNode threeSin = Eval("3sin(x)");
    const ExprNode twoCos = Eval("2cos(x)");
    EXPECT_FALSE(LikeTerms(twoSin, threeSin, true, true));
    EXPECT_TRUE(LikeTerms(twoSin, threeSin, false, true));
    EXPECT_FALSE(LikeTerms(twoSin, twoCos, true, true));
    EXPECT_TRUE(LikeTerms(twoSin, twoCos, true, false));
    EXPECT_FALSE(LikeTerms(threeSin, twoCos, true, false));
    // Monomials and kinds always count.
    EXPECT_FALSE(LikeTerms(Eval("2x*sin(x)"), Eval("2y*sin(x)"), false, false));
    EXPECT_FALSE(LikeTerms(Eval("x"), Eval("2*sin(x)"), false, false));
}

// Wraps x in `depth` sines from the inside out, with a loop, so the helper's own recursion does
// not grow with the depth.
ExprNode NestedSines(int depth) {
    ExprNode node = Var("x");
    for (int i = 0; i < depth; ++i) node = Fn(fn::sin, std::move(node));
    return node;
}

// Reaching the depth cap marks the budget as exhausted. The calls after that check that the
// half-finished tree can still be approximated and compared, and that it does not pass for a
// single sine.
TEST(BoundedWork, DeepTreeStopsAtTheDepthCap) {
    WorkBudgetScope budget;
    ExprNode deep = NestedSines(kMaxRecursionDepth * 3);
    Normalize(deep);
    EXPECT_TRUE(workExhausted());
    Approximate(deep);
    EXPECT_FALSE(StructurallyEqual(deep, NestedSines(1)));
}

TEST(BoundedWork, DeepTreeWithinTheCapIsNormalized) {
    WorkBudgetScope budget;
    ExprNode deep = NestedSines(kMaxRecursionDepth / 2);
    // 2·deep + deep becomes 3·deep only if both copies are recognised as like terms through all
    // their levels.
    deep = deep * Num(2) + deep;
    EXPECT_FALSE(workExhausted());
    EXPECT_TRUE(deep.isProduct());
    EXPECT_EQ(deep.value, Number(3.0));
}

TEST(BoundedWork, ExhaustedBudgetLeavesAValidNode) {
    WorkBudgetScope budget(200);
    // The children are pushed directly, so nothing is collected before Normalize runs. The 300
    // sines have different arguments and the extra one repeats k = 1, while the budget of 200 is
    // smaller than the number of terms. Only a printable result is required, not a collected one.
    ExprNode sum;
    for (int k = 1; k <= 300; ++k) sum.children.push_back(Fn(fn::sin, Var("x") * Num(k)));
    sum.children.push_back(Fn(fn::sin, Var("x")));
    Normalize(sum);
    EXPECT_TRUE(workExhausted());
    EXPECT_FALSE(Structure(sum).empty());
}

TEST(BoundedWork, ManyLikeTermsCollectInOneGroup) {
    WorkBudgetScope budget;
    ExprNode sum;
    // Here all 300 terms are equal, and collecting them must fit in the default budget.
    for (int k = 0; k < 300; ++k) sum.children.push_back(Fn(fn::sin, Var("x")));
    Normalize(sum);
    EXPECT_FALSE(workExhausted());
    EXPECT_EQ(Structure(sum), "*[300,sin[x]]");
}

}  // namespace
}  // namespace vellmark::normalize_test
