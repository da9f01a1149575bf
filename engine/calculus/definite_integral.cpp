// Definite integrals: constants, the Gamma integral to +inf, and F(b) - F(a)
// where the integrand is shown to be continuous between the bounds.
#include <limits>
#include <optional>
#include <string>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/calculus/continuity.h"
#include "engine/calculus/integrate.h"
#include "engine/core/function_id.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// exp(-x): one monomial -x and nothing else in the argument.
bool IsExpOfMinusX(const ExprNode& node, const std::u16string& x) {
    if (!node.isSimpleFunction() || !node.isFunction(fn::exp)) return false;
    const ExprNode& s = node.children[0];
    if (!s.isSum() || !s.value.isZero() || !s.hasShape(1, 0)) return false;
    const Monomial& m = s.monomials[0];
    return m.name == x && m.coefficient == Number(-1.0) && m.exponent.isOne();
}

// ∫ c·x^n·exp(-x) dx from 0 to +inf = c·n! for an integer n >= 0.
std::optional<ExprNode> GammaIntegral(const ExprNode& f, const std::u16string& x) {
    if (!f.isProduct() || !f.hasShape(1, 1) || !IsExpOfMinusX(f.children[0], x)) {
        return std::nullopt;
    }
    const Monomial& m = f.monomials[0];
    if (m.name != x || !m.exponent.isInteger() || m.exponent < 0.0) return std::nullopt;
    return ExprNode(f.value * m.coefficient * Number(ExactFactorial(m.exponent.realValue())));
}

// The real value of a bound, when it has one.
std::optional<double> RealBound(const ExprNode& bound) {
    ExprNode copy = bound;
    Approximate(copy);
    if (!copy.isRealNumber()) return std::nullopt;
    return copy.value.realValue();
}

// f is continuous from a to b: on the real interval between numeric bounds,
// on the whole real line when a bound holds a variable. Complex bounds are
// not taken.
bool ContinuousBetween(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                       const ExprNode& b) {
    const std::optional<double> lo = RealBound(a);
    const std::optional<double> hi = RealBound(b);
    if (lo && hi) return ContinuousOn(f, x, *lo, *hi);
    const bool symbolic = !CollectVariables(a).empty() || !CollectVariables(b).empty();
    return symbolic && ContinuousOn(f, x, -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::infinity());
}

}  // namespace

ExprNode DefiniteIntegral(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                          const ExprNode& b) {
    if (f.isPlainNumber()) {
        // The integral of 0 is 0 whatever the bounds.
        if (f.value.isZero()) return ExprNode();
        return (b - a) * f.value;
    }
    if (b.isPlusInfinity() && NumericallyEquals(a, Number(0.0))) {
        if (std::optional<ExprNode> gamma = GammaIntegral(f, x)) return *gamma;
    }
    // Other infinite bounds, and bounds that hold an undefined value, are
    // left to the unevaluated form: F(±inf) is a limit, not a value.
    if (!FiniteThroughout(a) || !FiniteThroughout(b)) return UnevaluatedIntegral(f, x, a, b);
    ExprNode antiderivative = f;
    if (!IntegrateNode(antiderivative, x) || !ContinuousBetween(f, x, a, b)) {
        return UnevaluatedIntegral(f, x, a, b);
    }
    ExprNode upper = Substitute(antiderivative, x, b);
    ExprNode lower = Substitute(antiderivative, x, a);
    Normalize(upper);
    Normalize(lower);
    ExprNode result = Expand(upper - lower);
    if (!FiniteThroughout(result)) return UnevaluatedIntegral(f, x, a, b);
    return result;
}

}  // namespace vellmark
