#pragma once
// Square-free factorisation of a polynomial in one variable (Yun's method
// with the Euclidean polynomial gcd), and the FactorSquareFree builtin.
#include <optional>
#include <string>

#include "engine/core/expr_node.h"
#include "engine/eval/calc_context.h"

namespace vellmark {

// r * w^e with every factor square-free, e.g. x^3 - 3x + 2 gives
// (x + 2)(x - 1)^2. None when `node` is not a polynomial in x alone (a plain
// number included).
std::optional<ExprNode> FactorSquareFree(const ExprNode& node, const std::u16string& x);

// The builtin called with `count` arguments: one argument, factored in its
// single variable in place (code 19 when it has several; left unchanged
// when it is not a polynomial); any other count: code 4. Returns false when
// the run ends.
bool FactorSquareFreeBuiltin(CalcContext& context, int count);

}  // namespace vellmark
