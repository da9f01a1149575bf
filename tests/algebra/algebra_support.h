#pragma once
// Helpers of the algebra tests: expressions from keypad text, and readable
// comparison of trees by their normal form.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

inline const std::u16string kX = u"x";

}  // namespace vellmark::algebra_test
