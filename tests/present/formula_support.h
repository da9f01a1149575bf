#pragma once
// Helpers of the formula display tests: calculations, a readable dump of a
// display tree, and a small fixture font whose glyphs are solid blocks, each
// in a colour of its own, so that a test can tell which glyph lies where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"
#include "present/formula/display_node.h"
#include "present/formula/formula_layout.h"
#include "tests/support/symbol_text.h"

namespace vellmark {
inline void PrintTo(const FormulaSize& size, std::ostream* os) {
    *os << size.width << " x " << size.height;
}
}  // namespace vellmark

namespace vellmark::formula_test {

// The result of a calculation; fails the test when it does not succeed.
inline ExprNode Calc(const std::u16string& input) {
    CalcContext context;
    std::u16string message;
    EXPECT_TRUE(Calculate(context, input, nullptr, message))
        << std::string(message.begin(), message.end());
    return context.result;
}

using test_support::Readable;

// A one-line dump of a display tree:
//   text                 its text ('' when empty)
//   frac[num|den]        fraction
//   root[x]              root
//   name[arg]            call
//   row[+a *b ^c]        row, each child after its stored operator
//   brow[...]            bracketed row
//   mat[row[..] row[..]] matrix
inline std::string Describe(const DisplayNode& n) {
    auto kids = [&](const char* sep) {
        std::string out;
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            if (i > 0) out += sep;
            if (n.form == kFormRow && i < n.operators.size() && n.operators[i] != 0)
                out += Readable(std::u16string(1, n.operators[i]));
            out += Describe(n.children[i]);
        }
        return out;
    };
    switch (n.form) {
        case kFormText:
            return n.text.empty() ? "''" : Readable(n.text);
        case kFormFraction:
            return "frac[" + kids("|") + "]";
        case kFormRoot:
            return "root[" + kids(" ") + "]";
        case kFormCall:
            return Readable(n.text) + "[" + kids(" ") + "]";
        case kFormRow:
            return std::string(n.bracketed ? "brow[" : "row[") + kids(" ") + "]";
        case kFormMatrix:
            return "mat[" + kids(" ") + "]";
        default:
            return "?";
    }
}

inline std::string DescribeResult(const std::u16string& input) {
    return Describe(BuildDisplayTree(Calc(input)));
}

// ---- Display trees built by hand ----

inline DisplayNode T(std::u16string text) {
    DisplayNode n;
    n.text = std::move(text);
    return n;
}

inline DisplayNode Row(std::u16string ops, std::vector<DisplayNode> children,
                       bool bracketed = false) {
    DisplayNode n;
    n.form = kFormRow;
    n.operators = std::move(ops);
    n.children = std::move(children);
    n.bracketed = bracketed;
    return n;
}

inline DisplayNode Fraction(DisplayNode num, DisplayNode den) {
    DisplayNode n;
    n.form = kFormFraction;
    n.children.push_back(std::move(num));
    n.children.push_back(std::move(den));
    return n;
}

inline DisplayNode Root(DisplayNode child) {
    DisplayNode n;
    n.form = kFormRoot;
    n.children.push_back(std::move(child));
    return n;
}

inline DisplayNode CallOf(std::u16string name, DisplayNode argument) {
    DisplayNode n;
    n.form = kFormCall;
    n.text = std::move(name);
    n.children.push_back(std::move(argument));
    return n;
}

// A matrix whose rows hold the given cells.
inline DisplayNode Matrix(std::vector<std::vector<DisplayNode>> rows) {
    DisplayNode n;
    n.form = kFormMatrix;
    for (auto& cells : rows) n.children.push_back(Row(u"", std::move(cells), true));
    return n;
}

}  // namespace vellmark::formula_test
