#pragma once
// Limits of expressions as a variable approaches a point, two-sided or from
// one side. The method is structural: monomials in closed form with a sign
// analysis for poles, sums and products through the infinity arithmetic of
// Number, functions applied to the limit of their argument, and only for an
// undefined value a common denominator and L'Hopital's rule.
#include <string>

#include "engine/core/expr_node.h"
#include "engine/core/number.h"

namespace vellmark {

enum class LimitStatus : int {
    Found = 0,       // the result is valid
    NotFound = 1,    // "Could not find the limit"
    NoTwoSided = 2,  // the one-sided limits differ
    NoRule = 3,      // internal to the fallbacks: no rule applied
};

// Direction of approach: two-sided, from above (x > a) or from below (x < a).
inline constexpr int kTwoSided = 0;
inline constexpr int kFromAbove = 1;
inline constexpr int kFromBelow = -1;

// How many L'Hopital steps may be nested inside one another before the rule
// gives up; quotients whose derivatives keep their shape (sums of
// exponentials) would otherwise go on for ever. Reaching it ends in NotFound.
inline constexpr int kMaxLHopitalDepth = 8;

// The limit of f as x approaches a (a finite expression free of x, or the
// constant +inf or -inf) from `direction`. f and a are not changed; out
// receives the limit only when the status is Found. A two-sided limit at a
// finite point is found when the limits from above and from below are both
// found and agree; NoTwoSided means both were found and differ, and every
// other failure is NotFound (the method could not decide). A one-sided limit
// is also checked against the values of f close to the point, and one they
// contradict is NotFound.
LimitStatus ComputeLimit(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                         int direction, ExprNode& out);

// Limit of one monomial c*v^k.
LimitStatus MonomialLimit(const Monomial& m, const std::u16string& x, const ExprNode& a,
                          int direction, ExprNode& out);

// Limit of c*t^n as t approaches 0 from `direction`, for a negative n: a
// signed infinity, NoTwoSided for an odd pole approached from both sides,
// NotFound for a complex or zero c.
LimitStatus PoleSign(const Number& c, const Number& n, int direction, ExprNode& out);

// Limit of u^n for a numeric exponent n.
LimitStatus PowerLimit(const ExprNode& u, const Number& n, const std::u16string& x,
                       const ExprNode& a, int direction, ExprNode& out);

// The fallback for undefined values: a sum over a common denominator, then
// L'Hopital's rule on numerator and denominator.
LimitStatus QuotientLimit(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                          int direction, ExprNode& out);

// Limit of p/q by L'Hopital's rule (0/0 and inf/inf only); p and q are
// differentiated in place.
LimitStatus LHopital(ExprNode& p, ExprNode& q, const std::u16string& x, const ExprNode& a,
                     int direction, ExprNode& out);

// An interval with equal bounds becomes that bound; then NotFound when the
// tree holds Indeterminate or ComplexInfinity (a constant holding one, or
// such a number anywhere inside), Found otherwise.
LimitStatus LimitValueStatus(ExprNode& out);

// The message for a failed limit: "The two-sided limit does not exist" for
// NoTwoSided, "Could not find the limit" for every other failure.
std::u16string LimitFailureMessage(LimitStatus status);

}  // namespace vellmark
