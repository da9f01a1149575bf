#pragma once
// Vectors (lists of expressions) and vector calculus. The builtins other
// than Dot take their arguments as the list of call arguments, in order, and
// check them here: each returns false, writing nothing, when an argument
// does not fit. Where a builtin takes no variable list the variables are x,
// y, z.
#include <vector>

#include "engine/core/expr_node.h"

namespace vellmark {

// A list whose elements are not lists.
bool IsVector(const ExprNode& v);

// Σ a_i·b_i, expanded; false unless both are lists of the same length whose
// elements are not lists.
bool DotProduct(const ExprNode& a, const ExprNode& b, ExprNode& out);

// Cross(a, b): (a1·b2 - a2·b1, a2·b0 - a0·b2, a0·b1 - a1·b0), expanded, for
// two vectors of 3 elements.
bool CrossProduct(const std::vector<ExprNode>& arguments, ExprNode& out);
// VectorNorm(v) or VectorNorm(v, p): (Σ abs(v_i)^p)^(1/p), p = 2 by default
// and not 0.
bool VectorNorm(const std::vector<ExprNode>& arguments, ExprNode& out);
// VectorAngle(a, b): acos(a·b / (|a|·|b|)) for vectors of equal length,
// neither of norm 0.
bool VectorAngle(const std::vector<ExprNode>& arguments, ExprNode& out);
// ScalarTripleProduct(a, b, c): a·(b × c), the signed volume spanned by
// three vectors of 3 elements.
bool ScalarTripleProduct(const std::vector<ExprNode>& arguments, ExprNode& out);

// Gradient(f[, vars]): the list of ∂f/∂var_j; a list f of m expressions gives
// the m×n matrix of ∂f_i/∂var_j.
bool Gradient(const std::vector<ExprNode>& arguments, ExprNode& out);
// Jacobian(f[, vars[, point]]): the Gradient, with the point's coordinates
// put in for the variables.
bool Jacobian(const std::vector<ExprNode>& arguments, ExprNode& out);
// Hessian(f[, vars[, point]]): the matrix of ∂/∂var_j (∂f/∂var_i) for an
// expression f, with the point put in when given.
bool Hessian(const std::vector<ExprNode>& arguments, ExprNode& out);
// Curl(F[, vars]) of three components in three variables:
// (∂F2/∂q - ∂F1/∂r, ∂F0/∂r - ∂F2/∂p, ∂F1/∂p - ∂F0/∂q), expanded.
bool Curl(const std::vector<ExprNode>& arguments, ExprNode& out);
// Divergence(F[, vars]): Σ ∂F_i/∂var_i for n components in n variables.
bool Divergence(const std::vector<ExprNode>& arguments, ExprNode& out);
// Laplacian(f[, vars]): Σ ∂²f/∂var_i²; for a list, the list of the
// Laplacians of its elements.
bool Laplacian(const std::vector<ExprNode>& arguments, ExprNode& out);
// Duf(f, vars, point, direction): the derivative of f at the point along the
// unit vector of the direction, unit(direction)·∇f(point).
bool DirectionalDerivative(const std::vector<ExprNode>& arguments, ExprNode& out);

}  // namespace vellmark
