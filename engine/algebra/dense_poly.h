#pragma once
// Dense coefficient arrays of polynomials in one variable, highest power
// first: entry i of an array of degree d holds the coefficient of x^(d-i).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/expr_node.h"

namespace vellmark {

// Largest degree a dense array is made for; higher degrees exhaust the work
// budget instead of memory.
inline constexpr double kMaxDenseDegree = 100'000;

// The coefficients of a plain number or of a childless sum whose monomials
// are all powers of `x` with non-negative integer exponents, read in
// canonical (descending) order; the degree is the exponent of the first
// monomial. False for any other node.
bool DenseCoefficients(const ExprNode& p, const std::u16string& x, std::vector<Number>& out);

// The polynomial of a dense array: one monomial per non-zero entry, the last
// entry as the value, normalised.
ExprNode PolynomialFromDense(const std::vector<Number>& coefficients, const std::u16string& x);

// Long division of dense arrays (divisor with a non-zero leading entry and
// no longer than the dividend): the quotient, of length a - b + 1, and the
// remainder, the last b - 1 entries of what is left of the dividend. False
// when the budget runs out.
bool DenseDivide(std::vector<Number> dividend, const std::vector<Number>& divisor,
                 std::vector<Number>& quotient, std::vector<Number>& remainder);

}  // namespace vellmark
