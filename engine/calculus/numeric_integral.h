#pragma once
// Numerical integration by the one fixed 128-point Gauss-Legendre rule: no
// error estimate, no subdivision, no tolerance.
#include <optional>
#include <string>

#include "engine/core/expr_node.h"
#include "engine/core/number.h"

namespace vellmark {

// How GaussLegendre128 ended; every failure reads "Unable to integrate".
enum NumericIntegralStatus : int {
    kIntegrated = 0,
    kUpperBoundNotReal = 1,  // not a plain number, or it has an imaginary part
    kLowerBoundNotReal = 2,
    kOtherVariable = 3,   // the integrand has a variable other than x
    kNoNumericValue = 4,  // the integrand has no numeric value at some node
};

// ∫ f dx from a to b as the 128-point sum. Poles are not looked for: a sum
// that meets an infinite or undefined value is that non-finite value.
int GaussLegendre128(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                     const ExprNode& b, Number& out);

// The value of f at x = v; none when f does not reduce to a number there.
std::optional<Number> EvaluateAt(const ExprNode& f, const std::u16string& x, double v);

}  // namespace vellmark
