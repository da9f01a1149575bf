#pragma once
// Helpers of the algebra tests: the shared engine helpers, and comparison of
// products whatever the order of their factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/engine_support.h"

namespace vellmark::algebra_test {

using namespace test_support;

inline std::u16string Wide(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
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

}  // namespace vellmark::algebra_test
