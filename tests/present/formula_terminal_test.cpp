// Display trees as terminal text: the one-line form and the text art.
#include "present/formula/formula_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/present/formula_support.h"

namespace vellmark::formula_test {
namespace {

std::string Line(const std::u16string& input) {
    return Readable(FormulaLineText(BuildDisplayTree(Calc(input))));
}

std::vector<std::string> Art(const DisplayNode& tree) {
    std::vector<std::string> lines;
    for (const std::u16string& line : FormulaArtLines(tree)) lines.push_back(Readable(line));
    return lines;
}

std::vector<std::string> Art(const std::u16string& input) {
    return Art(BuildDisplayTree(Calc(input)));
}

TEST(FormulaLine, WritesWhatTheDisplayShows) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"x^2-3x+5", "x² - 3x + 5"},
        {u"(2x+1)/(x(x+1))", "(2x+1)/(x(x+1))"},
        {u"(2x+1)/(x^2+1)", "(2x+1)/(x²+1)"},
        {u"x/(y+1)", "x/(y+1)"},
        {u"2/(3x^2)", "2/(3x²)"},
        {u"1/x^2", "1/x²"},
        {u"-x/2", "-x/2"},
        {u"-3/4", "-3/4"},
        {u"0.75", "0.75"},
        {u"sqrt(x+1)", "√(x+1)"},
        {u"sqrt(x)", "√x"},
        {u"sqrt(2)/2", "√2/2"},
        {u"1/sqrt(x+1)", "1/√(x+1)"},
        {u"sin(x)^2", "sin(x)²"},
        {u"x^3", "x^3"},
        {u"x^(2/3)", "x^(2/3)"},
        {u"(x+1)^x", "(x+1)^x"},
        {u"(x+1)^2", "(x+1)²"},
        {u"(x+1)(x-1)", "(x-1)(x+1)"},
        {u"x-sin(x)", "x - sin(x)"},
        {u"{1,2,3}", "{1, 2, 3}"},
        {u"{{1,2},{3,4}}", "{{1, 2}, {3, 4}}"},
        {u"1/(1+1/x)", "1/(1/x+1)"},
        {u"sqrt(x+1)/2", "(1/2)√(x+1)"},
        {test_support::kInf, "∞"},
        {u"-" + test_support::kInf, "-∞"},
        {u"1/0", "ComplexInfinity"},
        {u"(2+3" + test_support::kI + u")/(1-" + test_support::kI + u")", "-1/2 + 5i/2"},
    };
    for (const auto& [input, line] : cases) {
        EXPECT_EQ(Line(input), line) << Readable(input);
    }
}

TEST(FormulaLine, HandBuiltShapes) {
    // Two numbers side by side keep a sign between them; arguments have a
    // space after the comma; a fraction in a denominator is bracketed.
    EXPECT_EQ(Readable(FormulaLineText(Row(u"+*", {T(u"2"), T(u"3")}))), "2*3");
    DisplayNode call;
    call.form = kFormCall;
    call.text = u"D";
    call.children = {Row(u",,", {T(u"f"), T(u"x")})};
    EXPECT_EQ(Readable(FormulaLineText(call)), "D(f, x)");
    EXPECT_EQ(Readable(FormulaLineText(Fraction(T(u"1"), Fraction(T(u"x"), T(u"2"))))), "1/(x/2)");
    EXPECT_EQ(Readable(FormulaLineText(Row(u"^^", {T(u"x"), Row(u"-", {T(u"1")})}))), "x^(-1)");
}

TEST(FormulaArt, StacksFractionsAndRaisesExponents) {
    EXPECT_EQ(Art(u"(2x+1)/(x^2+1)"), (std::vector<std::string>{" 2x + 1", "────────", " x² + 1"}));
    EXPECT_EQ(Art(u"-3/4"), (std::vector<std::string>{"  3", "-───", "  4"}));
    EXPECT_EQ(Art(u"(x+1)^x"), (std::vector<std::string>{"       x", "(x + 1)"}));
    EXPECT_EQ(Art(u"x^(2/3)"), (std::vector<std::string>{" 2/3", "x"}));
    EXPECT_EQ(Art(u"sin(x)^2"), (std::vector<std::string>{"sin(x)²"}));
    // Factors that are fractions keep apart; numbers side by side get a dot.
    EXPECT_EQ(Art(Row(u"+*", {Fraction(T(u"1"), T(u"2")), Fraction(T(u"x"), T(u"3"))})),
              (std::vector<std::string>{" 1   x", "─── ───", " 2   3"}));
    EXPECT_EQ(Art(Row(u"+*", {T(u"2"), T(u"3")})), (std::vector<std::string>{"2⋅3"}));
}

TEST(FormulaArt, RootsBracketsAndMatrices) {
    EXPECT_EQ(Art(u"sqrt(x+1)"), (std::vector<std::string>{" _____", "√x + 1"}));
    EXPECT_EQ(Art(u"sqrt((x+1)/(x-1))"), (std::vector<std::string>{"    ________", "   ╱  x + 1",
                                                                   "  ╱  ───────", "╲╱    x - 1"}));
    EXPECT_EQ(Art(u"sin(1/x)"), (std::vector<std::string>{"   ⎛ 1 ⎞", "sin⎜───⎟", "   ⎝ x ⎠"}));
    EXPECT_EQ(Art(u"{1,2,3}"), (std::vector<std::string>{"{1, 2, 3}"}));
    EXPECT_EQ(Art(u"{{1,2},{3,4}}"), (std::vector<std::string>{"⎡1  2⎤", "⎣3  4⎦"}));
    EXPECT_EQ(Art(u"{{1,x/2},{30,4}}"),
              (std::vector<std::string>{"⎡     x ⎤", "⎢ 1  ───⎥", "⎢     2 ⎥", "⎢       ⎥",
                                        "⎣30   4 ⎦"}));
}

// A list of tall elements keeps its braces, so that a list of matrices (the
// answer of QR) does not look like one matrix.
TEST(FormulaArt, TallListsHaveCurlyBraces) {
    EXPECT_EQ(Art(u"{x/2,1}"), (std::vector<std::string>{"⎧ x    ⎫", "⎨───, 1⎬", "⎩ 2    ⎭"}));
    EXPECT_EQ(Art(u"{{{1,2},{3,4}},{{5},{6}}}"),
              (std::vector<std::string>{"⎰⎡1  2⎤, ⎡5⎤⎱", "⎱⎣3  4⎦  ⎣6⎦⎰"}));
}

TEST(FormulaArt, MultiLineTextAndHugeTrees) {
    EXPECT_EQ(Art(T(u"n 3\nmean 2")), (std::vector<std::string>{"n 3", "mean 2"}));

    // A tall part in a very wide row would take millions of cells, and deep
    // nesting copies its inner blocks at every level: both fall back to the
    // one-line form.
    DisplayNode tall = T(u"x");
    for (int i = 0; i < 100; ++i) tall = Fraction(T(u"1"), std::move(tall));
    DisplayNode wide = Row(u"+", {tall});
    for (int i = 0; i < 20000; ++i) wide.append('+', T(u"xxxx"));
    DisplayNode deep = T(u"x");
    for (int i = 0; i < 1000; ++i) deep = Fraction(T(u"1"), std::move(deep));
    for (const DisplayNode* tree : {&wide, &deep}) {
        const std::vector<std::u16string> art = FormulaArtLines(*tree);
        ASSERT_EQ(art.size(), 1u);
        EXPECT_EQ(art[0], FormulaLineText(*tree));
    }
    // Below the budget the same shapes are drawn.
    EXPECT_EQ(FormulaArtLines(tall).size(), 201u);
}

}  // namespace
}  // namespace vellmark::formula_test
