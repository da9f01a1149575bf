#pragma once
// Symbolic differentiation of expression trees with respect to one named
// variable: one rule per node kind and a table of outer derivatives per
// builtin function. Results are built with the node arithmetic, so they come
// out in normal form. A node without a rule makes the whole differentiation
// fail; callers then show the failure or keep the unevaluated D(f, x).
#include <optional>
#include <string>

#include "engine/algebra/derivative_link.h"
#include "engine/core/expr_node.h"

namespace vellmark {

// Replaces `node` by its derivative with respect to `x`, in place. False when
// some part of the tree has no rule (or the work budget ran out); the node's
// content is then unspecified, so callers work on a copy.
bool Differentiate(ExprNode& node, const std::u16string& x);

// Derivative(node, x), the derivative of a copy of `node`, is declared where
// the algebra below needs it: engine/algebra/derivative_link.h.

// Derivative applied n times, each to the previous result; n <= 0 returns
// the node unchanged. Once a step is left unevaluated, further steps wrap it
// again (D(D(f, x), x)); that nesting is bounded, and running into the bound
// exhausts the work budget.
ExprNode NthDerivative(const ExprNode& node, const std::u16string& x, int n);

// The unevaluated derivative: a D function node (value 1) with the children
// `node` and the variable `x`, left as built.
ExprNode UnevaluatedDerivative(const ExprNode& node, const std::u16string& x);

// f'(u) for the builtin function `functionId` at the argument u; none for a
// function without a derivative rule.
std::optional<ExprNode> OuterDerivative(int functionId, const ExprNode& u);

}  // namespace vellmark
