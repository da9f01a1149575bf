#pragma once
// Helpers of the normal-form tests: evaluating keypad text and writing a tree
// as a compact structural text that shows exactly how it is held.
//
// Structure text: a plain number is its Number; a single-monomial sum is its
// monomial ("5*x^2", "x", "1/2*π"); other nodes are their kind followed by
// their parts in brackets: the value when it is not the kind's identity, then
// the monomials, then the children, e.g. "+[3,2*x^2,sin[x]]". A power shows
// its children then ";" and its value: "^[2;1/2]". Lists are "{a,b}" and
// intervals "<a,b>". Numbers: "7", "-1/2", "0.5", "2i", "1+1/2i", "inf",
// "-inf", "cinf", "indet".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/expr_node.h"
#include "engine/core/number.h"
#include "engine/eval/calc_context.h"
#include "engine/eval/normalize.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/builtins.h"
#include "engine/lang/calculate.h"
#include "present/text/input_text.h"
#include "tests/support/engine_support.h"

namespace vellmark::normalize_test {

// Keypad text from UTF-8 as the calculator reads typed text: π, ℯ, ⅈ, ∞ and
// the other symbols turned into their input code units.
inline std::u16string InputText(std::string_view utf8) {
    std::u16string out;
    std::string error;
    EXPECT_TRUE(Utf8ToInput(utf8, out, error)) << utf8 << ": " << error;
    return out;
}

inline std::string DoubleText(double x) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

inline std::string PartText(double num, double den) {
    return den == 1.0 ? DoubleText(num) : DoubleText(num) + "/" + DoubleText(den);
}

inline std::string NumberText(const Number& n) {
    if (n.isPlusInfinity()) return "inf";
    if (n.isMinusInfinity()) return "-inf";
    if (n.isComplexInfinity()) return "cinf";
    if (n.isIndeterminate()) return "indet";
    std::string real = PartText(n.reNum(), n.reDen());
    if (n.imNum() == 0.0) return real;
    std::string imag = PartText(n.imNum(), n.imDen());
    if (imag == "1") imag.clear();
    if (imag == "-1") imag = "-";
    if (n.reNum() == 0.0) return imag + "i";
    if (imag.empty() || imag[0] != '-') imag = "+" + imag;
    return real + imag + "i";
}

inline std::string MonomialText(const Monomial& m) {
    std::string text;
    if (!m.coefficient.isOne()) text += NumberText(m.coefficient) + "*";
    text += InputToUtf8(m.name);
    if (!m.exponent.isOne()) text += "^" + NumberText(m.exponent);
    return text;
}

inline std::string Structure(const ExprNode& node) {
    if (node.isConstant()) return NumberText(node.value);
    if (node.isSum() && node.isSingleMonomial()) return MonomialText(node.monomials[0]);
    std::string parts;
    auto add = [&parts](const std::string& part) {
        if (!parts.empty()) parts += ",";
        parts += part;
    };
    const bool showValue =
        !node.isList() && !node.isFunction() && !node.isPower() && node.valueDiffersFromIdentity();
    if (showValue) add(NumberText(node.value));
    for (const Monomial& m : node.monomials) add(MonomialText(m));
    for (const ExprNode& child : node.children) add(Structure(child));
    if (node.isPower()) return "^[" + parts + ";" + NumberText(node.value) + "]";
    if (node.kind == kNodeList) return "{" + parts + "}";
    if (node.kind == kNodeInterval) return "<" + parts + ">";
    if (node.isFunction()) {
        std::u16string_view name = BuiltinInputName(node.functionId());
        return std::string(name.begin(), name.end()) + "[" + parts + "]";
    }
    return std::string(1, static_cast<char>(node.kind)) + "[" + parts + "]";
}

// The result of a calculation on keypad text (failing the test when it fails).
inline ExprNode Eval(std::string_view utf8) {
    CalcContext context = test_support::TestContext();
    std::u16string message;
    const bool ok = Calculate(context, InputText(utf8), nullptr, message);
    EXPECT_TRUE(ok) << utf8 << ": " << InputToUtf8(message);
    return context.result;
}

inline std::string EvalStructure(std::string_view utf8) {
    return Structure(Eval(utf8));
}

// Nodes built by hand, left as built.
inline ExprNode Num(double x) {
    return ExprNode(Number(x));
}
inline ExprNode Frac(double n, double d) {
    return ExprNode(Number::fromRatio(n, d));
}
inline ExprNode Var(const char* name) {
    return ExprNode::variable(std::u16string(name, name + std::char_traits<char>::length(name)));
}
inline ExprNode Raw(NodeKind kind, const Number& value, std::vector<ExprNode> children) {
    ExprNode node(kind, value);
    node.children = std::move(children);
    return node;
}
inline ExprNode Fn(FunctionId id, ExprNode argument) {
    return Raw(kNodeFunction + id, Number(1.0), {std::move(argument)});
}
inline ExprNode Normalized(ExprNode node) {
    Normalize(node);
    return node;
}

struct TextCase {
    const char* input;
    const char* structure;
};

inline std::ostream& operator<<(std::ostream& os, const TextCase& c) {
    return os << c.input << " -> " << c.structure;
}

}  // namespace vellmark::normalize_test
