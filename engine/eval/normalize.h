#pragma once
// The canonical normal form of expression trees, and the rules that build
// powers, exact trigonometric values and decimal approximations.
//
// Every builder of engine/core/expr_node.h ends with Normalize, so every tree
// the evaluator, the calculus and the display see is in this form: like terms
// and like factors collected, nested sums and products flattened, numbers
// folded, surds simplified, reciprocal trigonometric pairs cancelled, exact
// trigonometric values substituted and decimal function arguments evaluated.
// Nothing here fails: a rule that does not match leaves the node as it is.
// All rules honour the per-calculation work budget (engine/core/work_budget.h)
// and return early, with a valid node, once it is exhausted.
#include "engine/core/expr_node.h"
#include "engine/core/normal_form_link.h"
#include "engine/core/number.h"

namespace vellmark {

// Normalize(node), the normal form itself, is declared with the builders that
// end in it: engine/core/normal_form_link.h.

// Replaces exact values (fractions, surds, pi, e) by decimal ones in place and
// evaluates every function of a plain number numerically.
void Approximate(ExprNode& node);

// True when a copy of `node`, approximated, is a plain number equal (field by
// field, as Number's equality) to `value`. The engine's numeric zero test.
bool NumericallyEquals(const ExprNode& node, const Number& value);

// True only when the node is real for every real value of its variables
// where it is defined: real numbers, integer powers of variables, and
// functions real on the real line (exp, sin, atan, abs, ...) of such nodes.
// False when it cannot tell (x^(1/2), ln(x)).
bool RealForRealVariables(const ExprNode& node);

// base^exponent built by the power rule (lists element-wise), normalised.
ExprNode Power(ExprNode base, ExprNode exponent);
// base^n for a numeric exponent; integer bases with fractional exponents stay
// exact surds (2^(1/2) is kept as a power).
ExprNode PowerByNumber(ExprNode base, const Number& n);
// b^exponent for a numeric base.
ExprNode NumberToPower(const Number& b, ExprNode exponent);

// Replaces the trigonometric function node `node` (function `functionId`) by
// its exact value at (num/den)·pi when that angle is one of the standard ones
// (multiples of pi/6 and pi/4 in [0, 2)). Returns whether it did.
bool ExactTrig(ExprNode& node, int functionId, double num, double den);

// The TrigReduce builtin: rewrites (cos a + sin a)^2 to sin(2a) + 1 and
// 1 - sin(a)^2 to cos(a)^2 anywhere in the tree, then normalises. Returns
// whether a rule applied.
bool TrigReduce(ExprNode& node);

// Same kind, equal values, the same monomials in the same order and pairwise
// structurally equal children.
bool StructurallyEqual(const ExprNode& a, const ExprNode& b);
// StructurallyEqual with the comparison of the values and of the children each
// optional (kinds and monomials are always compared).
bool LikeTerms(const ExprNode& a, const ExprNode& b, bool compareValues, bool compareChildren);

}  // namespace vellmark
