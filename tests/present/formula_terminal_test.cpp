// Display trees as terminal text: the one-line form and the text art.
#include "present/formula/formula_terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "present/text/input_text.h"
#include "tests/present/formula_support.h"

namespace vellmark::formula_test {
namespace {

using test_support::kI;
using test_support::kInf;
using test_support::kPi;
using test_support::kSquared;

// The tree the terminal writes: exact numbers, calls by their input names.
DisplayNode TerminalTree(const std::u16string& input) {
    return BuildDisplayTree(Calc(input), DisplayOptions{.exactNumbers = true, .inputNames = true});
}

std::string Line(const DisplayNode& tree) {
    return UnicodeToUtf8(FormulaLineText(tree));
}

std::string Line(const std::u16string& input) {
    return Line(TerminalTree(input));
}

std::vector<std::string> Art(const DisplayNode& tree) {
    std::vector<std::string> lines;
    for (const std::u16string& line : FormulaArtLines(tree)) lines.push_back(UnicodeToUtf8(line));
    return lines;
}

std::vector<std::string> Art(const std::u16string& input) {
    return Art(TerminalTree(input));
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
        {u"sin(x)^2", "sin(x)²"},
        {u"x^(2/3)", "x^(2/3)"},
        {u"(x+1)^x", "(x+1)^x"},
        {u"(x+1)^2", "(x+1)²"},
        {u"(x+1)(x-1)", "(x-1)(x+1)"},
        {u"x-sin(x)", "x - sin(x)"},
        {u"{1,2,3}", "{1, 2, 3}"},
        {u"{{1,2},{3,4}}", "{{1, 2}, {3, 4}}"},
        {u"1/(1+1/x)", "1/(1/x+1)"},
        {kInf, "∞"},
        {u"-" + kInf, "-∞"},
        {u"1/0", "ComplexInfinity"},
        {u"2.5+3" + kI, "2.5 + 3ⅈ"},
    };
    for (const auto& [input, line] : cases) {
        EXPECT_EQ(Line(input), line) << Readable(input);
    }
}

// What the line writes reads back: roots take brackets, whole exponents are
// superscript digits, factors that would run together get a sign, a base of
// several parts is bracketed, numbers keep every digit, calls their input
// names.
TEST(FormulaLine, WritesWhatReadsBack) {
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"sqrt(x+1)", "√(x+1)"},
        {u"sqrt(x)", "√(x)"},
        {u"2sqrt(2)", "2√(2)"},
        {u"sqrt(2)/2", "√(2)/2"},
        {u"1/sqrt(x+1)", "1/√(x+1)"},
        {u"sqrt(x+1)/2", "(1/2)√(x+1)"},
        {u"x^3+x^2", "x³ + x²"},
        {u"x^10", "x¹⁰"},
        {u"1/(x+1)^3", "1/(x+1)³"},
        {u"x^2.5", "x^2.5"},
        {u"x*y", "x*y"},
        {u"x*y^2*z", "x*y²z"},
        {u"(2x)^y", "(2x)^y"},
        {u"(x^2)^y", "(x²)^y"},
        {u"(1/x)^y", "(1/x)^y"},
        {u"sqrt(x)^y", "√(x)^y"},
        {u"(x^y)^2", "(x^y)²"},
        {u"2^64", "18446744073709551616"},
        {u"0.1+0.2", "0.30000000000000004"},
        {u"sign(x)", "sign(x)"},
        {u"(2+3" + kI + u")/(1-" + kI + u")", "(-1+5ⅈ)/2"},
        {u"x^(-5/3)", "1/x^(5/3)"},
        {u"-((z-2.5)/y)", "(-(z-2.5))/y"},
    };
    for (const auto& [input, line] : cases) {
        EXPECT_EQ(Line(input), line) << Readable(input);
    }
}

TEST(FormulaLine, HandBuiltShapes) {
    // Arguments have a space after the comma; a fraction in a denominator is
    // bracketed; a negative whole exponent is written in superscript.
    DisplayNode call;
    call.form = kFormCall;
    call.text = u"D";
    call.children = {Row(u",,", {T(u"f"), T(u"x")})};
    EXPECT_EQ(Line(call), "D(f, x)");
    EXPECT_EQ(Line(Fraction(T(u"1"), Fraction(T(u"x"), T(u"2")))), "1/(x/2)");
    EXPECT_EQ(Line(Row(u"^^", {T(u"x"), Row(u"-", {T(u"1")})})), "x⁻¹");
    EXPECT_EQ(Line(Row(u"^^", {T(u"x"), Row(u"-", {T(u"y")})})), "x^(-y)");
    EXPECT_EQ(Line(T(u"3x^12")), "3x¹²");
    // Factors that would run together keep a sign between them.
    const std::vector<std::pair<DisplayNode, std::string>> factors = {
        {Row(u"+*", {T(u"2"), T(u"3")}), "2*3"},
        {Row(u"+*", {T(u"x"), T(u"y")}), "x*y"},
        {Row(u"+*", {T(u"x2"), T(u"3")}), "x2*3"},
        {Row(u"+*", {T(u"2"), T(u"x")}), "2x"},
        {Row(u"+*", {T(u"2"), T(u"e5")}), "2*e5"},
        {Row(u"+*", {T(u"2"), T(u"E")}), "2*E"},
        {Row(u"+*", {T(u"x"), T(kPi)}), "x*π"},
        {Row(u"+*", {T(kPi), T(u"x")}), "πx"},
        {Row(u"+*", {T(kInf), T(u"2")}), "∞*2"},
        {Row(u"+*", {T(u"2"), T(kInf)}), "2*∞"},
        {Row(u"+*", {T(u"x" + kSquared), T(u"3")}), "x²*3"},
        {Row(u"+*", {T(kI), Row(u"++", {T(u"x"), T(u"1")}, true)}), "ⅈ*(x+1)"},
        {Row(u"+*", {T(u"ab"), call}), "ab*D(f, x)"},
        {Row(u"+*", {T(u"x"), T(u"-3")}), "x*-3"},
    };
    for (const auto& [tree, line] : factors) EXPECT_EQ(Line(tree), line);
}

TEST(FormulaArt, StacksFractionsAndRaisesExponents) {
    EXPECT_EQ(Art(u"(2x+1)/(x^2+1)"),
              (std::vector<std::string>{" 2x + 1", "────────", "  2", " x  + 1"}));
    EXPECT_EQ(Art(u"-3/4"), (std::vector<std::string>{"  3", "-───", "  4"}));
    EXPECT_EQ(Art(u"(x+1)^x"), (std::vector<std::string>{"       x", "(x + 1)"}));
    EXPECT_EQ(Art(u"x^(2/3)"), (std::vector<std::string>{" 2/3", "x"}));
    // Every whole exponent is raised, 2 as well as 10.
    EXPECT_EQ(Art(u"sin(x)^2"), (std::vector<std::string>{"      2", "sin(x)"}));
    EXPECT_EQ(Art(u"x^10+x^2"), (std::vector<std::string>{" 10    2", "x   + x"}));
    EXPECT_EQ(Art(u"(2x)^y"), (std::vector<std::string>{"    y", "(2x)"}));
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
