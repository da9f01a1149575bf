#pragma once
// Helpers of the algebra tests: expressions from keypad text, and readable
// comparison of trees by their normal form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/expr_node.h"
#include "engine/eval/calc_context.h"
#include "engine/eval/normalize.h"
#include "engine/lang/calculate.h"
#include "present/text/expr_text.h"

namespace vellmark::algebra_test {

inline std::u16string Wide(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

inline std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char16_t u : text) out += u < 0x80 ? static_cast<char>(u) : '?';
    return out;
}

// The calculator's value of `text` (ASCII keypad text).
inline ExprNode Parse(std::string_view text) {
    CalcContext context;
    std::u16string message;
    const bool ok = Calculate(context, Wide(text), nullptr, message);
    EXPECT_TRUE(ok) << text << ": " << Narrow(message);
    return context.result;
}

inline std::string Text(const ExprNode& node) {
    return Narrow(LinearText(node, LinearTextOptions{true}));
}

// Passes when `actual` is held exactly as the normal form of `expected`.
inline ::testing::AssertionResult SameTree(const ExprNode& actual, std::string_view expected) {
    const ExprNode want = Parse(expected);
    if (StructurallyEqual(actual, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << Text(actual) << ", expected " << Text(want) << " (" << expected << ")";
}

// A product as the sorted texts of its factors, so that products compare
// whatever order their factors were found in (the canonical order of like
// factors is the order of discovery).
inline std::string FactorsText(const ExprNode& node) {
    if (!node.isProduct()) return Text(node);
    std::vector<std::string> factors;
    for (const ExprNode& child : node.children) factors.push_back(Text(child));
    std::sort(factors.begin(), factors.end());
    ExprNode rest(node);
    rest.children.clear();
    std::string text = Text(rest);
    for (const std::string& factor : factors) text += " * " + factor;
    return text;
}

// Passes when `actual` is the normal form of `expected` up to the order of
// its factors.
inline ::testing::AssertionResult SameFactors(const ExprNode& actual, std::string_view expected) {
    const ExprNode want = Parse(expected);
    if (FactorsText(actual) == FactorsText(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << FactorsText(actual) << ", expected "
                                         << FactorsText(want) << " (" << expected << ")";
}

inline const std::u16string kX = u"x";

}  // namespace vellmark::algebra_test
