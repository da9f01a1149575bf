// The display tree built from expressions: order and signs of terms, the two
// layouts of products, powers, numbers, monomials, calls, lists and matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/lang/builtins.h"
#include "present/formula/display_node.h"
#include "present/formula/formula_layout.h"
#include "present/formula/formula_terminal.h"
#include "present/text/expr_text.h"
#include "tests/present/formula_support.h"

namespace vellmark::formula_test {
namespace {

// Nodes are built field by field so that each rule is tested on exactly the
// shape given, whatever the simplifier makes of an input.
Monomial Mono(const char16_t* name, Number coefficient = Number(1.0),
              Number exponent = Number(1.0)) {
    // With the defaults a name alone stands for the plain variable: coefficient 1 and exponent 1.
    return Monomial(name, coefficient, exponent);
}

// What value means depends on the kind: the constant of a sum, the numeric factor of a product,
// the last exponent of a power. With 5.0 a sum gains the term +5, while a product gains the factor
// 5.
ExprNode Node(NodeKind kind, Number value, std::vector<Monomial> monomials = {},
              std::vector<ExprNode> children = {}) {
    ExprNode n(kind, value);
    n.monomials = std::move(monomials);
    n.children = std::move(children);
    return n;
}

// A variable is a sum with constant 0 and one monomial, which is why the expected trees show an
// argument x as row[+x] and not as a bare x.
ExprNode Var(const char16_t* name) {
    return Node(kNodeSum, Number(0.0), {Mono(name)});
}

// x + c
ExprNode XPlus(double c) {
    // A negative c gives a difference: XPlus(-2) is expected as row[+x -2].
    return Node(kNodeSum, Number(c), {Mono(u"x")});
}

// One base with its exponent in value. Towers need more than one child, so the cases build them
// with Node directly: children -2 and x with value 3 read as (-2)^x^3.
ExprNode Pow(ExprNode base, Number k) {
    return Node(kNodePower, k, {}, {std::move(base)});
}

// The id is added to kNodeFunction to form the kind, so Call(0, ...) has exactly the kind
// kNodeFunction, which the expected trees show as sin.
ExprNode Call(FunctionId id, std::vector<ExprNode> arguments) {
    return Node(kNodeFunction + id, Number(1.0), {}, std::move(arguments));
}

// Nesting decides the display: rows of equal length inside a list are expected as mat, rows of
// different lengths as a bracketed list of lists.
ExprNode List(std::vector<ExprNode> elements) {
    return Node(kNodeList, Number(0.0), {}, std::move(elements));
}

ExprNode Num(double v) {
    return ExprNode(Number(v));
}

// Keeps the value as a ratio, which a plain double does not: Frac(3, 4) is shown as frac[3|4],
// Number(0.75) as 0.75.
Number Frac(double n, double d) {
    return Number::fromRatio(n, d);
}

// The label is printed when a case fails and takes no part in the comparison; tree is the text
// that Describe must give for the expression.
struct TreeCase {
    const char* what;
    ExprNode expression;
    std::string tree;
};

// In the described trees the mark before an item joins it to its row: + and - for terms, * for
// factors, ^ for exponents, a comma for elements. A brow is a row with brackets, and frac[a|b] has
// its numerator first. So row[*brow[+x +1] *brow[+x -1]] is (x+1)(x-1).
TEST(FormulaTree, BuildsEveryShape) {
    // Minus signs move outward. A product with factor -2 after x becomes -row[+2 *sin[...]], and
    // with factor -1 the number disappears altogether. Ratios are split across the bar: 2/3 times
    // x to the power -2 puts 2 on top and 3 and x² below. The same value stored as one monomial of
    // a sum gives the more compact frac[2|3x²], so both forms need their own case.
    const std::vector<TreeCase> cases = {
        // Sums: monomials, then the constant, then the other terms.
        {"3x²+2x+1", Node(kNodeSum, 1.0, {Mono(u"x", 3.0, 2.0), Mono(u"x", 2.0)}),
         "row[+3x² +2x +1]"},
        {"x²-3x+5", Node(kNodeSum, 5.0, {Mono(u"x", 1.0, 2.0), Mono(u"x", -3.0)}),
         "row[+x² -3x +5]"},
        {"x-2", XPlus(-2), "row[+x -2]"},
        {"x - 2sin(x)",
         Node(kNodeSum, 0.0, {Mono(u"x")}, {Node(kNodeProduct, -2.0, {}, {Call(0, {Var(u"x")})})}),
         "row[+x -row[+2 *sin[row[+x]]]]"},
        {"x - sin(x)",
         Node(kNodeSum, 0.0, {Mono(u"x")}, {Node(kNodeProduct, -1.0, {}, {Call(0, {Var(u"x")})})}),
         "row[+x -row[*sin[row[+x]]]]"},
        {"x - 3i·y",
         Node(kNodeSum, 0.0, {Mono(u"x")},
              {Node(kNodeProduct, Number(0.0, -3.0), {Mono(u"y")}, {Call(0, {Var(u"x")})})}),
         "row[+x -row[+3i *y *sin[row[+x]]]]"},
        // Products in a row: sums bracketed, calls and simple powers not.
        {"(x+1)(x-1)", Node(kNodeProduct, 1.0, {}, {XPlus(1), XPlus(-1)}),
         "row[*brow[+x +1] *brow[+x -1]]"},
        {"-sin(x)(x+1)", Node(kNodeProduct, -1.0, {}, {Call(0, {Var(u"x")}), XPlus(1)}),
         "row[-sin[row[+x]] *brow[+x +1]]"},
        {"-xy", Node(kNodeProduct, -1.0, {Mono(u"x"), Mono(u"y")}), "row[-x *y]"},
        {"2x(x+1)^2", Node(kNodeProduct, 2.0, {Mono(u"x")}, {Pow(XPlus(1), 2.0)}),
         "row[+2 *x *row[^brow[+x +1] ^2]]"},
        // Products over a bar.
        {"x/(y+1)",
         Node(kNodeProduct, 1.0, {Mono(u"x")}, {Pow(Node(kNodeSum, 1.0, {Mono(u"y")}), -1.0)}),
         "frac[row[+x]|row[*row[+y +1]]]"},
        {"2/(3x²)", Node(kNodeProduct, Frac(2, 3), {Mono(u"x", 1.0, -2.0)}),
         "frac[row[+2]|row[*3 *x²]]"},
        {"-x/(2(x+1))", Node(kNodeProduct, Frac(-1, 2), {Mono(u"x")}, {Pow(XPlus(1), -1.0)}),
         "frac[row[-x]|row[*2 *brow[+x +1]]]"},
        {"(x+1)/(x-1)", Node(kNodeProduct, 1.0, {}, {XPlus(1), Pow(XPlus(-1), -1.0)}),
         "frac[row[+row[+x +1]]|row[*row[+x -1]]]"},
        {"2(x+1)/x", Node(kNodeProduct, 2.0, {Mono(u"x", 1.0, -1.0)}, {XPlus(1)}),
         "frac[row[+2 *brow[+x +1]]|row[*x]]"},
        {"1/(2(x+1))", Node(kNodeProduct, Frac(1, 2), {}, {Pow(XPlus(1), -1.0)}),
         "frac[row[+1]|row[*2 *brow[+x +1]]]"},
        // A lone sum after a minus keeps its brackets: -(x-1)/y, not -x - 1 over y.
        {"-(x-1)/y", Node(kNodeProduct, -1.0, {Mono(u"y", 1.0, -1.0)}, {XPlus(-1)}),
         "frac[row[-brow[+x -1]]|row[*y]]"},
        {"sin(x)/(x+1)²", Node(kNodeProduct, 1.0, {}, {Call(0, {Var(u"x")}), Pow(XPlus(1), -2.0)}),
         "frac[row[+sin[row[+x]]]|row[*row[^brow[+x +1] ^2]]]"},
        {"(1/2)√3", Node(kNodeProduct, Frac(1, 2), {}, {Pow(Num(3), Frac(1, 2))}),
         "frac[row[+root[3]]|row[*2]]"},
        // Powers of one base.
        {"√(x+1)", Pow(XPlus(1), Frac(1, 2)), "root[row[+x +1]]"},
        {"(x+1)^0.5", Pow(XPlus(1), 0.5), "root[row[+x +1]]"},
        {"1/(x+1)", Pow(XPlus(1), -1.0), "frac[1|row[+x +1]]"},
        {"1/√(x+1)", Pow(XPlus(1), Frac(-1, 2)), "frac[1|root[row[+x +1]]]"},
        {"1/(x+1)³", Pow(XPlus(1), -3.0), "frac[1|row[^brow[+x +1] ^3]]"},
        {"(x+1)²", Pow(XPlus(1), 2.0), "row[^brow[+x +1] ^2]"},
        {"sin(x)²", Pow(Call(0, {Var(u"x")}), 2.0), "row[^sin[row[+x]] ^2]"},
        {"(-2)^(1/3)", Pow(Num(-2), Frac(1, 3)), "row[^brow[+-2] ^frac[1|3]]"},
        // Towers: operands of several parts and negative numbers bracketed.
        {"(x+1)^x", Node(kNodePower, 1.0, {}, {XPlus(1), Var(u"x")}), "row[^brow[+x +1] ^row[+x]]"},
        {"(-2)^x^3", Node(kNodePower, 3.0, {}, {Num(-2), Var(u"x")}),
         "row[^brow[+-2] ^row[+x] ^3]"},
        {"2^sin(x)", Node(kNodePower, 1.0, {}, {Num(2), Call(0, {Var(u"x")})}),
         "row[^2 ^sin[row[+x]]]"},
        // Monomials with every kind of exponent and coefficient.
        {"x⁻²", Node(kNodeSum, 0.0, {Mono(u"x", 1.0, -2.0)}), "row[+frac[1|x²]]"},
        {"(2/3)x", Node(kNodeSum, 0.0, {Mono(u"x", Frac(2, 3))}), "row[+frac[2x|3]]"},
        {"x/3", Node(kNodeSum, 0.0, {Mono(u"x", Frac(1, 3))}), "row[+frac[x|3]]"},
        {"-x/2", Node(kNodeSum, 0.0, {Mono(u"x", Frac(-1, 2))}), "row[-frac[x|2]]"},
        {"(2/3)x²", Node(kNodeSum, 0.0, {Mono(u"x", Frac(2, 3), 2.0)}), "row[+frac[2x²|3]]"},
        {"√x", Node(kNodeSum, 0.0, {Mono(u"x", 1.0, Frac(1, 2))}), "row[+root[x]]"},
        {"2√x", Node(kNodeSum, 0.0, {Mono(u"x", 2.0, Frac(1, 2))}), "row[+row[+2 *root[x]]]"},
        {"1/√x", Node(kNodeSum, 0.0, {Mono(u"x", 1.0, Frac(-1, 2))}), "row[+frac[1|root[x]]]"},
        {"2/(3√x)", Node(kNodeSum, 0.0, {Mono(u"x", Frac(2, 3), Frac(-1, 2))}),
         "row[+frac[2|row[*3 *root[x]]]]"},
        {"2/(3x²)", Node(kNodeSum, 0.0, {Mono(u"x", Frac(2, 3), -2.0)}), "row[+frac[2|3x²]]"},
        {"5/x³", Node(kNodeSum, 0.0, {Mono(u"x", 5.0, -3.0)}), "row[+frac[5|x^3]]"},
        {"x^(2/3)", Node(kNodeSum, 0.0, {Mono(u"x", 1.0, Frac(2, 3))}), "row[+row[+x ^frac[2|3]]]"},
        {"3x^(2/3)", Node(kNodeSum, 0.0, {Mono(u"x", 3.0, Frac(2, 3))}),
         "row[+row[+3 *x ^frac[2|3]]]"},
        {"x^2.5", Node(kNodeSum, 0.0, {Mono(u"x", 1.0, 2.5)}), "row[+x^2.5]"},
        {"(2+3i)x", Node(kNodeSum, 0.0, {Mono(u"x", Number(2.0, 3.0))}),
         "row[+row[+brow[+2 +3i] *x]]"},
        {"-3i x", Node(kNodeSum, 0.0, {Mono(u"x", Number(0.0, -3.0))}), "row[-3ix]"},
        {"Indeterminate x", Node(kNodeSum, 0.0, {Mono(u"x", Number::indeterminate(), 2.0)}),
         "row[+row[+Indeterminate *x²]]"},
        // Calls, lists, matrices, intervals.
        {"D(f, x)", Call(fn::D, {Var(u"f"), Var(u"x")}), "D[row[,row[+f] ,row[+x]]]"},
        {"exp(x)", Call(70, {Var(u"x")}), "e^[row[+x]]"},
        {"sign(x)", Call(28, {Var(u"x")}), "[row[+x]]"},
        {"{1,2,3}", List({Num(1), Num(2), Num(3)}), "brow[,1 ,2 ,3]"},
        {"{}", List({}), "brow[]"},
        {"{{1,2},{3,4}}", List({List({Num(1), Num(2)}), List({Num(3), Num(4)})}),
         "mat[brow[,1 ,2] brow[,3 ,4]]"},
        {"{{1,2},{3}}", List({List({Num(1), Num(2)}), List({Num(3)})}),
         "brow[,brow[,1 ,2] ,brow[,3]]"},
        {"[1,2]", ExprNode::interval(1.0, 2.0), "Interval[row[,1 ,2]]"},
        {"unknown kind", Node(7, 1.0, {Mono(u"x")}), "''"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every shape that differs.
    for (const TreeCase& c : cases) {
        EXPECT_EQ(Describe(BuildDisplayTree(c.expression)), c.tree) << c.what;
    }
}

// A negative ratio is shown as a row with the minus in front of the bar, as in row[-frac[3|4]],
// whereas a negative decimal carries its sign in the text, as in -2. An imaginary part of 1 or -1
// is written without its digit.
TEST(FormulaTree, ShowsNumbers) {
    const std::vector<std::pair<Number, std::string>> cases = {
        {Frac(3, 4), "frac[3|4]"},
        {Frac(-3, 4), "row[-frac[3|4]]"},
        {Number(0.75), "0.75"},
        {Number(-2.0), "-2"},
        {Number(1.0 / 3.0), "0.3333333333"},
        {Number(2.0, 3.0), "row[+row[+2 +3i]]"},
        {Number(2.0, -3.0), "row[+row[+2 -3i]]"},
        {Number(1.0, 1.0), "row[+row[+1 +i]]"},
        {Number(Frac(-1, 2), Frac(3, 4)), "row[+row[+row[-frac[1|2]] +frac[3i|4]]]"},
        {Number(0.0, 1.0), "i"},
        {Number(0.0, -1.0), "-i"},
        {Number(0.0, 3.0), "3i"},
        {Number(Number(0.0), Frac(5, 2)), "frac[5i|2]"},
        {Number(Number(0.0), Frac(-1, 2)), "row[-frac[i|2]]"},
        {Number::plusInfinity(), "∞"},
        {Number::minusInfinity(), "-∞"},
        {Number::complexInfinity(), "ComplexInfinity"},
        {Number::indeterminate(), "Indeterminate"},
        // Reals beyond the doubles read as the infinities they became.
        {Number(HUGE_VAL), "∞"},
        {Number(-HUGE_VAL), "-∞"},
    };
    for (const auto& [number, tree] : cases) {
        // A fresh node for each number keeps the output of one case from reaching the next, since
        // ShowNumber writes into the node it is given.
        DisplayNode node;
        ShowNumber(node, number);
        EXPECT_EQ(Describe(node), tree);
        // A constant node shows exactly its number.
        EXPECT_EQ(BuildDisplayTree(ExprNode(number)), node) << tree;
    }
}

// The suffix is added to the text already there. Exponent 1 adds nothing, 2 adds the single raised
// character, and other values get a caret and the number.
TEST(FormulaTree, ExponentSuffix) {
    std::u16string text = u"x";
    AppendExponentSuffix(text, Number(1.0));
    EXPECT_EQ(text, u"x");
    AppendExponentSuffix(text, Number(2.0));
    EXPECT_EQ(text, (std::u16string{u'x', sym::squared}));
    // Starts over, because the text now ends in the raised 2.
    text = u"x";
    // Without options a ratio is written in decimals here; with exactNumbers, as tested for the
    // terminal, it stays a ratio.
    AppendExponentSuffix(text, Frac(1, 3));
    EXPECT_EQ(text, u"x^0.3333333333");
}

// The terminal's options: every digit, small fractions, the names calls are
// typed with, exact exponents and complex numbers that read back.
TEST(FormulaTree, TerminalOptions) {
    // The fractions option stays at its default here; it has its own check below.
    const DisplayOptions exact{.exactNumbers = true, .inputNames = true};
    // 2 to the power 64 has twenty digits, more than the default number format would give without
    // switching to an exponent.
    EXPECT_EQ(Describe(BuildDisplayTree(ExprNode(Number(0x1p64)), exact)), "18446744073709551616");
    EXPECT_EQ(Describe(BuildDisplayTree(ExprNode(Number(1.0 / 3.0)), exact)), "0.3333333333333333");
    // The value is a plain double, so the fraction comes from the option: without it the same
    // number is shown as 0.75.
    EXPECT_EQ(Describe(BuildDisplayTree(ExprNode(Number(0.75)), {.fractions = true})), "frac[3|4]");
    EXPECT_EQ(Describe(BuildDisplayTree(Call(fn::sign, {Var(u"x")}), exact)), "sign[row[+x]]");
    // The same call with and without inputNames: FPdf is the name to type, Fpdf the name used for
    // display.
    EXPECT_EQ(Describe(BuildDisplayTree(Call(fn::FPdf, {Var(u"x")}), exact)), "FPdf[row[+x]]");
    EXPECT_EQ(Describe(BuildDisplayTree(Call(fn::FPdf, {Var(u"x")}))), "Fpdf[row[+x]]");
    // (-1+5i)/2 rather than -1/2 + 5i/2, which would read back in decimals.
    EXPECT_EQ(Describe(BuildDisplayTree(ExprNode(Number(Frac(-1, 2), Frac(5, 2))), exact)),
              "frac[row[+row[+-1 +5i]]|2]");
    std::u16string text = u"x";
    // The brackets belong to the result, since x^5/3 would read as x^5 divided by 3.
    AppendExponentSuffix(text, Frac(5, 3), exact);
    EXPECT_EQ(text, u"x^(5/3)");
}

// Looks at the bracketed flag itself, because the described text of a call does not show it.
TEST(FormulaTree, FlagsOfBasesAndCalls) {
    // sin(x)²: the call carries the flag (no effect), the exponent too.
    const DisplayNode power = BuildDisplayTree(Pow(Call(0, {Var(u"x")}), 2.0));
    // Stops the test if a child is missing, as the next lines index both.
    ASSERT_EQ(power.children.size(), 2u);
    EXPECT_TRUE(power.children[0].bracketed);
    EXPECT_TRUE(power.children[1].bracketed);
    // x/(y+1): the lone denominator loses its brackets.
    const DisplayNode quotient = BuildDisplayTree(
        Node(kNodeProduct, 1.0, {Mono(u"x")}, {Pow(Node(kNodeSum, 1.0, {Mono(u"y")}), -1.0)}));
    // The path is the denominator row, then its first factor, the sum y+1. With a second factor
    // beside it, as in 2(x+1), the sum would be bracketed.
    EXPECT_FALSE(quotient.children[1].children[0].bracketed);
    // A complex factor of a product row is bracketed.
    const DisplayNode product =
        BuildDisplayTree(Node(kNodeProduct, Number(2.0, 1.0), {Mono(u"x")}));
    // Child 0 is the number 2+i. Without brackets the product would read as 2 plus i times x.
    EXPECT_TRUE(product.children[0].bracketed);
}

TEST(FormulaTree, LeavesTheExpressionAlone) {
    // This is -3x - 2(x+1)/y. It has a negative coefficient, a negative factor and a negative
    // exponent, the places where the display moves a sign or turns a power into a denominator and
    // so might alter its input.
    const ExprNode e = Node(kNodeSum, 0.0, {Mono(u"x", -3.0)},
                            {Node(kNodeProduct, -2.0, {Mono(u"y", 1.0, -1.0)}, {XPlus(1)})});
    // Every digit is asked for, so that rounding in the text cannot hide a small change to a
    // number.
    const std::u16string before = LinearText(e, {.exactNumbers = true});
    DisplayNode first = BuildDisplayTree(e);
    EXPECT_EQ(LinearText(e, {.exactNumbers = true}), before);
    // If the first build had changed a sign or exponent in e, the second would start from another
    // expression and give another tree.
    EXPECT_EQ(BuildDisplayTree(e), first);
}

// Here the shape also depends on what the simplifier makes of the input, so a failure while
// BuildsEveryShape passes points to the steps before the display.
TEST(FormulaTree, ResultsOfCalculations) {
    // The road from typed input through the simplifier to the display.
    EXPECT_EQ(DescribeResult(u"x^2-3x+5"), "row[+x² -3x +5]");
    // Sums standing alone above or below the bar need no brackets, hence row and not brow on both
    // sides.
    EXPECT_EQ(DescribeResult(u"(2x+1)/(x^2+1)"), "frac[row[+row[+2x +1]]|row[*row[+x² +1]]]");
    EXPECT_EQ(DescribeResult(u"3/4"), "frac[3|4]");
    EXPECT_EQ(DescribeResult(u"sqrt(2)/2"), "frac[row[+root[2]]|row[*2]]");
    // Division by zero is expected as a value to display, not as an empty result.
    EXPECT_EQ(DescribeResult(u"1/0"), "ComplexInfinity");
    EXPECT_EQ(DescribeResult(u"{{1,2},{3,4}}"), "mat[brow[,1 ,2] brow[,3 ,4]]");
}

// A chain of `depth` nested sin calls around x, built without recursion.
ExprNode DeepCalls(int depth) {
    ExprNode e = Var(u"x");
    for (int i = 0; i < depth; ++i) {
        // The chain so far is moved into the new call, and the call then takes its place in e.
        // Copying instead would duplicate the whole chain in each round.
        ExprNode call(kNodeFunction, Number(1.0));
        call.children.push_back(std::move(e));
        e = std::move(call);
    }
    return e;
}

TEST(FormulaTree, DeepExpressionsAreCut) {
    // The input must be nested deeper than kMaxDisplayBuildDepth, or no cut would appear and the
    // walk would end at x.
    const DisplayNode tree = BuildDisplayTree(DeepCalls(3000));
    // Walk down to the cut.
    const DisplayNode* node = &tree;
    int depth = 0;
    // Each call has one argument, so following the first child leads to the deepest node. The loop
    // only moves a pointer and copies no subtree.
    while (!node->children.empty()) {
        node = &node->children.front();
        ++depth;
    }
    EXPECT_EQ(node->text, u"...");
    // One level beyond the limit is allowed, which leaves room for the node holding the dots.
    EXPECT_LE(depth, kMaxDisplayBuildDepth + 1);
    // The cut tree must also pass through both layouts, the single line and the multi-line art.
    // The line has to show the outer calls as well as the dots.
    const std::u16string line = FormulaLineText(tree);
    EXPECT_EQ(line.substr(0, 8), u"sin(sin(");
    EXPECT_NE(line.find(u"..."), std::u16string::npos);
    EXPECT_FALSE(FormulaArtLines(tree).empty());
}

}  // namespace
}  // namespace vellmark::formula_test
