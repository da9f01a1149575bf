#pragma once
// Solving one equation for one variable: quadratics in closed form (the
// coefficients may hold other variables), cubics with real numeric
// coefficients by the trigonometric or Cardano method, and anything else by
// undoing the operations around the variable one at a time. There is no
// iteration and no numeric root finder; only principal solutions of
// trigonometric and hyperbolic equations are given.
//
// A result is one root, or a list node of roots. A result is never an
// infinity, ComplexInfinity or Indeterminate: an equation that would give
// one has no solution here.
#include <optional>
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// The solutions of left = right for x; none when they cannot be found.
std::optional<ExprNode> SolveEquation(const ExprNode& left, const ExprNode& right,
                                      const std::u16string& x);

// The roots of a·x^2 + b·x + c, (-b ∓ √(b^2 - 4ac)) / (2a), as the list
// [r1, r2], or r1 alone when the two are the same; roots without variables
// are expanded. When a is numerically 0 the root of the linear b·x + c.
ExprNode SolveQuadratic(const ExprNode& a, const ExprNode& b, const ExprNode& c);

// The roots of a·x^3 + b·x^2 + c·x + d. With d = 0: 0 and the quadratic's
// roots; with a = 0: the quadratic's. Otherwise a, b, c and d must be real
// plain numbers: three real roots come in ascending order (exact fractions
// where they are), one real root r comes first as a decimal, followed by
// the two complex roots. None for symbolic or complex coefficients.
std::optional<ExprNode> SolveCubic(const ExprNode& a, const ExprNode& b, const ExprNode& c,
                                   const ExprNode& d);

// Solves left = right for x by undoing sums, products, powers with a base
// free of x and invertible functions around x; none when x is not reached.
std::optional<ExprNode> Isolate(ExprNode left, ExprNode right, const std::u16string& x);

// True when no Number in the tree is an infinity, ComplexInfinity or
// Indeterminate.
bool AllFinite(const ExprNode& node);

}  // namespace vellmark
