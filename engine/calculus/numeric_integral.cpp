#include "engine/calculus/numeric_integral.h"

#include <cmath>
#include <vector>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/calculus/gauss_legendre.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

bool IsRealPlainNumber(const ExprNode& node) {
    return node.isPlainNumber() && node.value.isReal();
}

// A finite Number whose doubles overflowed or lost their value is the
// non-finite kind it stands for, so that it can never read as a number.
Number AsNonFiniteKind(const Number& n) {
    if (!n.isFinite()) return n;
    const double re = n.realValue();
    const double im = n.imagValue();
    if (std::isnan(re) || std::isnan(im)) return Number::indeterminate();
    if (std::isinf(re) && im == 0.0)
        return re > 0.0 ? Number::plusInfinity() : Number::minusInfinity();
    if (std::isinf(re) || std::isinf(im)) return Number::complexInfinity();
    return n;
}

}  // namespace

std::optional<Number> EvaluateAt(const ExprNode& f, const std::u16string& x, double v) {
    if (IsPolynomialIn(f, x)) {
        // value + sum of c·v^k, all in Number arithmetic.
        Number total = f.value;
        for (const Monomial& m : f.monomials) total += m.coefficient * Number(v).power(m.exponent);
        return total;
    }
    ExprNode at = Substitute(f, x, ExprNode(Number(v)));
    Normalize(at);
    Approximate(at);
    if (!at.isConstant()) return std::nullopt;
    return at.value;
}

int GaussLegendre128(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                     const ExprNode& b, Number& out) {
    if (!IsRealPlainNumber(b)) return kUpperBoundNotReal;
    if (!IsRealPlainNumber(a)) return kLowerBoundNotReal;
    const std::vector<std::u16string> names = CollectVariables(f);
    if (!names.empty() && !(names.size() == 1 && names[0] == x)) return kOtherVariable;
    // ∫ f from A to B = half·sum of w_i·f(t_i·half + mid).
    const double lower = a.value.realValue();
    const double upper = b.value.realValue();
    const double half = (upper - lower) * 0.5;
    const double mid = (upper + lower) * 0.5;
    const GaussLegendreRule& rule = GaussLegendre128Rule();
    Number sum(0.0);
    for (std::size_t i = 0; i < kGaussLegendrePoints; ++i) {
        if (!spendWork()) break;  // the calculation ends with OverFlow
        const std::optional<Number> value = EvaluateAt(f, x, rule.nodes[i] * half + mid);
        if (!value) return kNoNumericValue;
        sum = sum + AsNonFiniteKind(*value) * Number(rule.weights[i]);
    }
    out = AsNonFiniteKind(sum * Number(half));
    return kIntegrated;
}

}  // namespace vellmark
