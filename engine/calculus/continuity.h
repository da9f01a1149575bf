#pragma once
// Whether an expression is a continuous real function on an interval, shown
// by interval arithmetic over its tree. A definite integral may be taken as
// F(b) - F(a) only where the integrand has no pole and leaves no domain in
// between; this is the check.
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// True when f is shown to be finite, real and continuous in x on the closed
// interval [lo, hi] (either end may be infinite), for every real value of
// its other variables. False when that cannot be shown: a pole, a function
// outside its real domain, a jump (floor, sign, ...), a node without a rule
// (lists, unevaluated calls), or a range too wide to decide.
bool ContinuousOn(const ExprNode& f, const std::u16string& x, double lo, double hi);

// A Number of the finite kind whose doubles have not overflowed either.
bool IsFiniteValue(const Number& n);
// Every Number in the tree (values, coefficients, exponents) is finite.
bool FiniteThroughout(const ExprNode& node);

}  // namespace vellmark
