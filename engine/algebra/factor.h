#pragma once
// Factoring over the integers for polynomials in one variable: the content
// (numeric gcd or common power of the variable) is split off, x^2 - g^2 and
// x^2 + 2gx + g^2 are recognised directly, and linear factors are otherwise
// searched by Kronecker's method, recursively. Also the Euclidean gcd of two
// polynomials. Factoring never fails: what cannot be factored is returned
// unchanged.
#include <optional>
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// The Factor builtin in the variable x.
ExprNode Factor(const ExprNode& node, const std::u16string& x);

// content * primitive = the node; `found` when a content (or, for a fraction,
// a denominator) was split off.
struct ContentParts {
    ExprNode content{Number(1.0)};
    ExprNode primitive;
    bool found = false;
};
ContentParts ContentSplit(const ExprNode& node);
// For a node of polynomial shape: the integer gcd of its coefficients, or,
// without a constant term, the common monomial factor of its terms.
ContentParts PolynomialContent(const ExprNode& node);
// The common factor of two terms (numbers, monomials, products of
// monomials): gcd of the integer coefficients times each shared variable to
// its smaller power. 1 for any other shape.
ExprNode TermGcd(const ExprNode& a, const ExprNode& b);

// The product of the linear factors found by Kronecker's method and what is
// left; none when no linear factor is found (degree outside 2..20, more than
// three interpolation points, no candidate divides, or the candidate table
// would exceed its bound).
std::optional<ExprNode> KroneckerFactor(const ExprNode& p, const std::u16string& x);

// Monic gcd of two polynomials in x by Euclid's algorithm.
ExprNode PolynomialGcd(const ExprNode& a, const ExprNode& b, const std::u16string& x);

// Cancels a common power of a variable between the numerator p (a sum of
// products, each holding that variable) and the denominator q (a single
// monomial c*v^e with an integer e). Nothing changes when the shapes do not
// fit. True when it cancelled.
bool CancelCommonPower(ExprNode& p, ExprNode& q);

// Largest number of entries in Kronecker's table of candidate combinations.
inline constexpr long long kKroneckerTableLimit = 100000;

}  // namespace vellmark
