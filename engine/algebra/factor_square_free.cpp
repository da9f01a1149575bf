// Yun's square-free factorisation.
#include "engine/algebra/factor_square_free.h"

#include <vector>

#include "engine/algebra/derivative_link.h"
#include "engine/algebra/factor.h"
#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

ExprNode QuotientOf(const ExprNode& a, const ExprNode& b, const std::u16string& x) {
    DivisionResult division;
    PolynomialDivide(a, b, x, division);
    return division.quotient;
}

bool IsPlainOne(const ExprNode& node) {
    return node.isPlainNumber() && node.value.isOne();
}

// The least common multiple of the denominators of the value and the
// coefficients; integers and decimals contribute 1.
double DenominatorLcm(const ExprNode& w) {
    std::vector<double> denominators{w.value.denominator().realValue()};
    for (const Monomial& m : w.monomials) {
        denominators.push_back(m.coefficient.denominator().realValue());
    }
    return Lcm(denominators);
}

}  // namespace

std::optional<ExprNode> FactorSquareFree(const ExprNode& node, const std::u16string& x) {
    if (!IsPolynomialIn(node, x)) return std::nullopt;
    // Each pass takes one multiplicity off; more passes than the degree mean
    // the gcds did not come out exact.
    const Number degree = Degree(node, x);
    const double passLimit = degree.isReal() ? degree.realValue() + 1.0 : 0.0;

    ExprNode g = PolynomialGcd(node, Derivative(node, x), x);
    ExprNode w = QuotientOf(node, g, x);
    ExprNode r(Number(1.0));
    double e = 1.0;
    while (!IsPlainOne(g)) {
        if (!spendWork() || e > passLimit) return std::nullopt;
        ExprNode f = PolynomialGcd(g, w, x);
        const ExprNode z = QuotientOf(w, f, x);
        r *= PowerByNumber(z, Number(e));
        g = QuotientOf(g, f, x);
        w = std::move(f);
        e += 1.0;
    }
    // Clear the fractions the monic gcds left in the last factor.
    const double o = DenominatorLcm(w);
    w = Expand(w * Number(o));
    r /= Expand(ExprNode(Number(o).power(Number(e))));
    return r * PowerByNumber(w, Number(e));
}

}  // namespace vellmark
