#pragma once
// Small helpers shared by the integration rules. The builders end in the
// node arithmetic, so their results are in normal form.
#include <optional>
#include <string>

#include "engine/algebra/polynomial.h"
#include "engine/core/expr_node.h"
#include "engine/core/expr_queries.h"
#include "engine/core/function_id.h"
#include "engine/eval/normalize.h"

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

// node = t·x + u0 with t and u0 free of x. (A function of x counts as a
// constant term when coefficients are read, so x + cos(x) reads as
// 1·x + cos(x); that is not linear.)
inline std::optional<LinearPartsResult> LinearIn(const ExprNode& node, const std::u16string& x) {
    std::optional<LinearPartsResult> parts = LinearParts(node, x);
    if (parts && (ContainsName(parts->slope, x) || ContainsName(parts->intercept, x))) {
        return std::nullopt;
    }
    return parts;
}

// Moves the constant factors of a product into `constant` (multiplied in):
// the coefficient, the monomials in names other than x and the children free
// of x; the product keeps the rest, not normalised. False when nothing moved.
bool SplitConstantFactor(ExprNode& product, const std::u16string& x, ExprNode& constant);

// A real exponent equal to v (exact fraction or decimal alike).
inline bool ExponentIs(const Number& n, double v) {
    return n.isReal() && n.realValue() == v;
}

}  // namespace vellmark::integration
