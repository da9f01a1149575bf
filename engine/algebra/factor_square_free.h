#pragma once
// Square-free factorisation of a polynomial in one variable (Yun's method
// with the Euclidean polynomial gcd).
#include <optional>
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// r * w^e with every factor square-free, e.g. x^3 - 3x + 2 gives
// (x + 2)(x - 1)^2. None when `node` is not a polynomial in x alone (a plain
// number included).
std::optional<ExprNode> FactorSquareFree(const ExprNode& node, const std::u16string& x);

}  // namespace vellmark
