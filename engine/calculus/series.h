#pragma once
// Series expansions: the Taylor polynomial by repeated differentiation and
// the Fourier series by symbolic definite integrals. Both are exact.
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// How TaylorSeries ended; every failure reads "Unable to find the series".
enum TaylorStatus : int {
    kTaylorFound = 0,
    kTaylorOfList = 2,
    // A derivative without a rule, or a value that is not finite (a pole at
    // x0, an infinite x0, or an unevaluated integral in x whose value at x0
    // is unknown).
    kTaylorNoCoefficient = 3,
};

// f(x0) + sum over i = 1 ... n of f^(i)(x0)/i!·(x - x0)^i, the powers of
// (x - x0) left unexpanded. `out` is set only on success.
int TaylorSeries(const ExprNode& f, const std::u16string& x, const ExprNode& x0, int n,
                 ExprNode& out);

// a0 + sum over k = 1 ... n of a_k·cos(k·x) + b_k·sin(k·x), expanded, with
// the coefficients integrated over one turn [-P, P] (P = pi in radians, 180
// in degrees, 200 in grads). A coefficient whose integral is not found stays
// as the unevaluated integral. Never fails.
ExprNode FourierSeries(const ExprNode& f, const std::u16string& x, int n);

}  // namespace vellmark
