#pragma once
// Partial fractions of a rational expression in one variable, by
// undetermined coefficients: the denominator is factored, each power of a
// linear factor gets a constant numerator and each power of a quadratic one a
// numerator A·x + B, and the coefficients come from the linear system that
// equating the coefficients of the powers of x gives.
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// Replaces f by its polynomial part plus its partial fractions in x and
// returns true. False, with f unchanged, when f has no denominator, when a
// factor of the denominator is neither linear nor quadratic in x, when the
// system has no single solution, when the decomposition would not equal f,
// or when it equals f as it stands.
bool Apart(ExprNode& f, const std::u16string& x);

// Most undetermined coefficients Apart sets up; a larger system could not be
// reduced within the work budget.
inline constexpr std::size_t kMaxApartCoefficients = 100;

}  // namespace vellmark
