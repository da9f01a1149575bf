#pragma once
// Helpers of the calculus tests: expressions from keypad text, builtin calls
// on a prepared value stack, readable comparison of trees, and numeric values
// of expressions at a point.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/eval/evaluator.h"
#include "tests/support/engine_support.h"

namespace vellmark::calculus_test {

using namespace test_support;

// A whole calculation: success, its result and the message on failure.
struct RunResult {
    bool ok = false;
    ExprNode value;
    std::u16string message;
};

inline RunResult Calc(std::string_view text) {
    CalcContext context = TestContext();
    RunResult r;
    r.ok = Calculate(context, Input(text), nullptr, r.message);
    if (r.ok) r.value = context.result;
    return r;
}

}  // namespace vellmark::calculus_test
