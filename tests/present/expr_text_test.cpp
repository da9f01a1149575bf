#include "present/text/expr_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lang/builtins.h"
#include "tests/support/symbol_text.h"

namespace vellmark {
namespace {

using test_support::Readable;

// Nodes are built field by field so that the text is tested on exactly the
// shape given, independent of the simplifier.
Monomial Mono(const char16_t* name, Number coefficient = Number(1.0),
              Number exponent = Number(1.0)) {
    return Monomial(name, coefficient, exponent);
}

ExprNode Node(NodeKind kind, Number value, std::vector<Monomial> monomials = {},
              std::vector<ExprNode> children = {}) {
    ExprNode n(kind, value);
    n.monomials = std::move(monomials);
    n.children = std::move(children);
    return n;
}

ExprNode Var(const char16_t* name) {
    return Node(kNodeSum, Number(0.0), {Mono(name)});
}
ExprNode Num(Number n) {
    return ExprNode(n);
}
ExprNode Fn(int id, std::vector<ExprNode> children) {
    return Node(kNodeFunction + id, Number(1.0), {}, std::move(children));
}

std::string Linear(const ExprNode& n) {
    return Readable(LinearText(n));
}
std::string Exact(const ExprNode& n) {
    return Readable(LinearText(n, LinearTextOptions{true}));
}
std::string MonoText(const Monomial& m) {
    std::u16string text;
    MonomialText(text, m);
    return Readable(text);
}

TEST(MonomialText, ExponentCases) {
    const Number third = Number::fromRatio(1, 3);
    struct Case {
        Monomial monomial;
        const char* expected;
    } cases[] = {
        {Mono(u"x"), "x"},
        {Mono(u"x", 3, 2), "3x²"},
        {Mono(u"x", 1, -2), "1/x²"},
        {Mono(u"x", 1, -1), "1/x"},
        {Mono(u"x", 2, -3), "2/x^3"},
        {Mono(u"x", 1, 3), "x^3"},
        {Mono(u"x", -1, 1), "-x"},
        {Mono(u"x", -2.5, 1), "-2.5x"},
        {Mono(u"x", 1, third), "x^0.3333333333"},
        // Square roots.
        {Mono(u"x", 2, 0.5), "2√(x)"},
        {Mono(u"x", 1, 0.5), "√(x)"},
        {Mono(u"x", 1, -0.5), "1/√(x)"},
        {Mono(u"x", 2, -0.5), "2/√(x)"},
        {Mono(u"x", 1, Number::fromRatio(1, 2)), "√(x)"},
        // Fractional coefficients go around the name.
        {Mono(u"x", Number::fromRatio(2, 3), 1), "2x/3"},
        {Mono(u"x", Number::fromRatio(1, 2), 1), "x/2"},
        {Mono(u"x", Number::fromRatio(-1, 2), 2), "-1x²/2"},
        {Mono(u"x", Number::fromRatio(1, 2), -1), "0.5/x"},
        // The constants keep their code units; longer names are written whole.
        {Mono(test_support::kPi.c_str(), 2, 1), "2π"},
        {Mono(u"ab", 1, 2), "ab²"},
    };
    for (const Case& c : cases) EXPECT_EQ(MonoText(c.monomial), c.expected) << c.expected;
}

TEST(LinearText, Numbers) {
    EXPECT_EQ(Linear(Num(0.5)), "0.5");
    EXPECT_EQ(Linear(Num(-7)), "-7");
    EXPECT_EQ(Linear(Num(Number::fromRatio(1, 3))), "0.3333333333");
    // The caption form shows the real value only; non-finite values read 0.
    EXPECT_EQ(Linear(Num(Number(3, 4))), "3");
    EXPECT_EQ(Linear(Num(Number::plusInfinity())), "0");
}

TEST(LinearText, Sums) {
    // x² - 3x reads with the negative coefficient after the '+'.
    EXPECT_EQ(Linear(Node(kNodeSum, 0, {Mono(u"x", 1, 2), Mono(u"x", -3, 1)})), "x²+-3x");
    EXPECT_EQ(Linear(Node(kNodeSum, 2, {Mono(u"x")})), "x+2");
    EXPECT_EQ(Linear(Node(kNodeSum, -2, {Mono(u"x")})), "x-2");
    EXPECT_EQ(Linear(Node(kNodeSum, Number::fromRatio(1, 2), {Mono(u"x")})), "x+0.5");
    EXPECT_EQ(Linear(Node(kNodeSum, 1, {Mono(u"x")}, {Fn(fn::sin, {Var(u"x")})})), "x+sin(x)+1");
    EXPECT_EQ(Linear(Node(kNodeSum, 0, {}, {Fn(fn::sin, {Var(u"x")}), Fn(fn::cos, {Var(u"x")})})),
              "sin(x)+cos(x)");
}

TEST(LinearText, Products) {
    const ExprNode sinx = Fn(fn::sin, {Var(u"x")});
    EXPECT_EQ(Linear(Node(kNodeProduct, 2, {Mono(u"x")}, {sinx})), "2*x*(sin(x))");
    EXPECT_EQ(Linear(Node(kNodeProduct, 1, {Mono(u"x"), Mono(u"y")})), "x*y");
    EXPECT_EQ(Linear(Node(kNodeProduct, 1, {}, {sinx, Var(u"y")})), "(sin(x))*(y)");
    EXPECT_EQ(Linear(Node(kNodeProduct, -1, {}, {sinx})), "-1*(sin(x))");
    // A product holding one monomial and value 1 is that monomial.
    EXPECT_EQ(Linear(Node(kNodeProduct, 1, {Mono(u"x", 4, 2)})), "4x²");
}

TEST(LinearText, Powers) {
    const ExprNode xPlus1 = Node(kNodeSum, 1, {Mono(u"x")});
    EXPECT_EQ(Linear(Node(kNodePower, 2, {}, {xPlus1})), "(x+1)^2");
    EXPECT_EQ(Linear(Node(kNodePower, -1, {}, {xPlus1})), "(x+1)^-1");
    EXPECT_EQ(Linear(Node(kNodePower, Number::fromRatio(1, 2), {}, {xPlus1})), "(x+1)^0.5");
    // A tower c0^(c1^c2).
    EXPECT_EQ(Linear(Node(kNodePower, 1, {}, {xPlus1, Var(u"y"), Var(u"z")})), "(x+1)^(y)^(z)");
    EXPECT_EQ(Linear(Node(kNodePower, 3, {}, {})), "");
}

TEST(LinearText, FunctionsAndLists) {
    EXPECT_EQ(Linear(Fn(fn::atan, {Var(u"x"), Num(1)})), "atan(x,1)");
    EXPECT_EQ(Linear(Fn(fn::FPdf, {Var(u"x"), Num(1), Num(2)})), "Fpdf(x,1,2)");
    // exp prints as e^ and sign, without an output name, as its arguments alone.
    EXPECT_EQ(Linear(Fn(fn::exp, {Var(u"x")})), "e^(x)");
    EXPECT_EQ(Linear(Fn(fn::sign, {Var(u"x")})), "(x)");
    EXPECT_EQ(Linear(Node(kNodeList, 0, {}, {Num(1), Num(2), Var(u"x")})), "{1,2,x}");
    EXPECT_EQ(Linear(Node(kNodeList, 0, {},
                          {Node(kNodeList, 0, {}, {Num(1), Num(2)}),
                           Node(kNodeList, 0, {}, {Num(3), Num(4)})})),
              "{{1,2},{3,4}}");
    EXPECT_EQ(Linear(ExprNode::interval(-1, 1)), "{-1,1}");
    EXPECT_EQ(Linear(Node(kNodeList, 0)), "{}");
    // A kind the text does not know writes nothing.
    EXPECT_EQ(Linear(Node(7, 1, {}, {Num(1)})), "");
}

TEST(LinearText, AppendsToTheText) {
    std::u16string text = u"x";
    text += sym::arrow;
    LinearText(text, Num(2));
    EXPECT_EQ(text, (std::u16string{u'x', sym::arrow, u'2'}));
}

TEST(LinearText, ExactNumbers) {
    EXPECT_EQ(Exact(Num(Number::fromRatio(1, 3))), "1/3");
    EXPECT_EQ(Exact(Num(Number::fromRatio(-1, 3))), "-1/3");
    EXPECT_EQ(Exact(Num(Number(3, 4))), "3+4i");
    EXPECT_EQ(Exact(Num(Number(3, -4))), "3-4i");
    EXPECT_EQ(Exact(Num(Number(0, 1))), "i");
    EXPECT_EQ(Exact(Num(Number(0, -1))), "-i");
    EXPECT_EQ(Exact(Num(Number(Number(0.0), Number::fromRatio(-3, 4)))), "-3i/4");
    EXPECT_EQ(Exact(Num(Number::plusInfinity())), "∞");
    EXPECT_EQ(Exact(Num(Number::minusInfinity())), "-∞");
    EXPECT_EQ(Exact(Num(Number::complexInfinity())), "ComplexInfinity");
    EXPECT_EQ(Exact(Num(Number::indeterminate())), "Indeterminate");
    EXPECT_EQ(Exact(Node(kNodeSum, Number::fromRatio(1, 2), {Mono(u"x")})), "x+1/2");
    EXPECT_EQ(Exact(Node(kNodeSum, Number(0, 2), {Mono(u"x")})), "x+2i");
    EXPECT_EQ(Exact(Node(kNodeSum, Number::plusInfinity(), {Mono(u"x")})), "x+∞");
    EXPECT_EQ(Exact(Node(kNodeProduct, Number(1, 2), {Mono(u"x")}, {})), "(1+2i)*x");
    EXPECT_EQ(Exact(Node(kNodeProduct, Number(0, 2), {Mono(u"x")}, {})), "2i*x");
    EXPECT_EQ(Exact(Node(kNodeSum, 0, {Mono(u"x", Number(0, 2))})), "2ix");
    // A named coefficient is kept apart from the name it multiplies.
    EXPECT_EQ(Exact(Node(kNodeSum, 0, {Mono(u"x", Number::indeterminate())})), "Indeterminate*x");
    EXPECT_EQ(Exact(Node(kNodeSum, 0, {Mono(u"x", 1, Number::fromRatio(1, 3))})), "x^(1/3)");
    EXPECT_EQ(Exact(Node(kNodeSum, 0, {Mono(u"x", 1, Number::fromRatio(-1, 3))})), "1/x^(1/3)");
    const ExprNode xPlus1 = Node(kNodeSum, 1, {Mono(u"x")});
    EXPECT_EQ(Exact(Node(kNodePower, Number::fromRatio(1, 3), {}, {xPlus1})), "(x+1)^(1/3)");
    EXPECT_EQ(Exact(Node(kNodePower, -1, {}, {xPlus1})), "(x+1)^(-1)");
    // Exact and caption forms agree where no fraction, complex or infinity is involved.
    const ExprNode plain = Node(kNodeSum, -2, {Mono(u"x", 3, 2)}, {Fn(fn::ln, {Var(u"y")})});
    EXPECT_EQ(Exact(plain), Linear(plain));
}

// The terminal's form: every whole exponent after '^', calls by the names
// they are typed with.
TEST(LinearText, AsTyped) {
    auto typed = [](const ExprNode& n) {
        return Readable(LinearText(n, {.exactNumbers = true, .asTyped = true}));
    };
    EXPECT_EQ(typed(Node(kNodeSum, -2, {Mono(u"x", 3, 2)}, {Fn(fn::ln, {Var(u"y")})})),
              "3x^2+ln(y)-2");
    EXPECT_EQ(typed(Node(kNodeSum, 0, {Mono(u"x", 1, -1), Mono(u"y", 1, 10)})), "1/x+y^10");
    EXPECT_EQ(typed(Fn(fn::sign, {Var(u"x")})), "sign(x)");
    EXPECT_EQ(typed(Fn(fn::FPdf, {Var(u"x"), Num(2), Num(3)})), "FPdf(x,2,3)");
    EXPECT_EQ(typed(Fn(fn::exp, {Var(u"x")})), "e^(x)");
    EXPECT_EQ(Exact(Fn(fn::sign, {Var(u"x")})), "(x)");
}

// Numbers read back to the same double: every digit of a whole number, the
// shortest decimal otherwise, the exponent sign outside [1e-9, 1e21).
TEST(LinearText, ExactNumbersReadBack) {
    EXPECT_EQ(Exact(Num(18446744073709551616.0)), "18446744073709551616");
    EXPECT_EQ(Exact(Num(0.1 + 0.2)), "0.30000000000000004");
    EXPECT_EQ(Exact(Num(-2.5)), "-2.5");
    EXPECT_EQ(Exact(Num(1e-30)), "1E-30");
    EXPECT_EQ(Exact(Num(0x1p100)), "1.2676506002282294E30");
    EXPECT_EQ(Exact(Node(kNodeSum, 0, {Mono(u"x", 1e21)})), "1E21x");
    // The fraction display reads decimals with a small fraction as it.
    const LinearTextOptions fractions{.exactNumbers = true, .fractions = true};
    EXPECT_EQ(Readable(LinearText(Num(0.75), fractions)), "3/4");
    EXPECT_EQ(Readable(LinearText(Num(0.1), fractions)), "1/10");
    EXPECT_EQ(Readable(LinearText(Num(0.001), fractions)), "0.001");
}

TEST(LinearText, DeepTreesAreCut) {
    ExprNode n = Var(u"x");
    for (int i = 0; i < 3 * kMaxLinearTextDepth; ++i) {
        ExprNode outer = Fn(fn::sin, {});
        outer.children.push_back(std::move(n));  // moved: no copy of the subtree
        n = std::move(outer);
    }
    const std::string text = Linear(n);
    EXPECT_NE(text.find("..."), std::string::npos);
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_EQ(text.rfind("sin(", 0), 0u);
}

}  // namespace
}  // namespace vellmark
