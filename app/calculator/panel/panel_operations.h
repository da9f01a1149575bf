#pragma once
// The symbolic panel's three operations on the problem, always with respect
// to x: each works on its own copy under its own work budget and in the angle
// mode of the calculation that gave the problem, and gives no result when it
// fails (or runs out of work).
#include <optional>

#include "engine/core/expr_node.h"

namespace vellmark {

// d/dx of the problem.
std::optional<ExprNode> derivativeInX(const ExprNode& problem, int angleMode);

// An antiderivative in x. The integral is asked of the builtin Integrate
// through the dispatch, as a typed Integrate(f, x) would be; its unevaluated
// answer Integrate(f, x) counts as no result.
std::optional<ExprNode> integralInX(const ExprNode& problem, int angleMode);

// The limit of the problem as x approaches `point` from `direction` (+1 from
// above, -1 from below, 0 both sides). A result that is not a bare number is
// approximated.
std::optional<ExprNode> limitInX(const ExprNode& problem, const ExprNode& point, int direction,
                                 int angleMode);

}  // namespace vellmark
