#pragma once
// Small builders shared by the integration rules. Every one ends in the node
// arithmetic, so its result is in normal form.
#include "engine/core/expr_node.h"
#include "engine/eval/normalize.h"
#include "engine/lang/builtins.h"

namespace vellmark::integration {

inline ExprNode Call(FunctionId id, const ExprNode& u) {
    return ExprNode::function(id, u);
}

inline Number Ratio(double n, double d) {
    return Number::fromRatio(n, d);
}

inline ExprNode PowerOf(const ExprNode& u, double n) {
    return PowerByNumber(u, Number(n));
}

// u^(1/2) with the exact fraction, as the square root builds it.
inline ExprNode SquareRoot(const ExprNode& u) {
    return PowerByNumber(u, Ratio(1.0, 2.0));
}

inline ExprNode Constant(double v) {
    return ExprNode(Number(v));
}

// A real exponent equal to v (exact fraction or decimal alike).
inline bool ExponentIs(const Number& n, double v) {
    return n.isReal() && n.realValue() == v;
}

}  // namespace vellmark::integration
