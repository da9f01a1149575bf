// The differentiation rules, one per node kind.
#include "engine/calculus/differentiate.h"

#include <utility>
#include <vector>

#include "engine/algebra/factor.h"
#include "engine/algebra/polynomial.h"
#include "engine/core/expr_queries.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

ExprNode Ln(const ExprNode& u) {
    return ExprNode::function(fn::ln, u);
}

// The derivative of a copy of `u`; false when it has no rule.
bool DerivativeOf(const ExprNode& u, const std::u16string& x, ExprNode& out) {
    out = u;
    return Differentiate(out, x);
}

// Constant addend to 0; c*x^k to c*k*x^(k-1) (x itself to the constant 1);
// monomials in other names dropped; children differentiated in place.
bool DifferentiateSum(ExprNode& node, const std::u16string& x) {
    node.value = Number(0.0);
    std::vector<Monomial> kept;
    for (Monomial& m : node.monomials) {
        if (m.name != x) continue;
        if (m.coefficient.isOne() && m.exponent.isOne()) {
            node.value += Number(1.0);
            continue;
        }
        m.coefficient = m.coefficient * m.exponent;
        m.exponent = m.exponent - Number(1.0);
        kept.push_back(std::move(m));
    }
    node.monomials = std::move(kept);
    for (ExprNode& child : node.children) {
        if (!Differentiate(child, x)) return false;
    }
    Normalize(node);
    return true;
}

// (M*N' - N*M') / M^2 for a product that splits into N / M, with the
// numerator tidied and a common power of the variable cancelled.
bool QuotientRule(ExprNode& node, const FractionParts& parts, const std::u16string& x) {
    ExprNode numeratorDerivative;
    ExprNode denominatorDerivative;
    if (!DerivativeOf(parts.numerator, x, numeratorDerivative) ||
        !DerivativeOf(parts.denominator, x, denominatorDerivative)) {
        return false;
    }
    ExprNode p = parts.denominator * numeratorDerivative - parts.numerator * denominatorDerivative;
    ExprNode q = PowerByNumber(parts.denominator, Number(2.0));
    TrigReduce(p);
    TrigReduce(q);
    ExpandInPlace(p);
    CancelCommonPower(p, q);
    node = p / q;
    return true;
}

// The factors of a product whose coefficient has been set aside: its
// children, then each monomial as a one-term node.
std::vector<ExprNode> ProductFactors(const ExprNode& node) {
    std::vector<ExprNode> factors(node.children.begin(), node.children.end());
    for (const Monomial& m : node.monomials) factors.emplace_back(m);
    return factors;
}

// Sum over i of f_i' times every other factor, times the coefficient.
bool ProductRule(ExprNode& node, const std::u16string& x) {
    const Number coefficient = node.value;
    const std::vector<ExprNode> factors = ProductFactors(node);
    if (factors.empty()) {
        node = ExprNode();
        return true;
    }
    if (factors.size() == 1) {
        ExprNode only = factors[0];
        if (!Differentiate(only, x)) return false;
        node = only * coefficient;
        return true;
    }
    ExprNode sum;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        if (!spendWork()) return false;
        ExprNode term;
        if (!DerivativeOf(factors[i], x, term)) return false;
        for (std::size_t j = 0; j < factors.size(); ++j) {
            if (j != i) term *= factors[j];
        }
        sum += term;
    }
    node = sum * coefficient;
    Normalize(node);
    return true;
}

bool DifferentiateProduct(ExprNode& node, const std::u16string& x) {
    const FractionParts parts = SplitFraction(node, false);
    if (parts.found) return QuotientRule(node, parts, x);
    return ProductRule(node, x);
}

// u^n with a numeric n: u^(n-1) * u' * n.
bool DifferentiateNumericPower(ExprNode& node, const std::u16string& x) {
    const ExprNode& u = node.children[0];
    ExprNode du;
    if (!DerivativeOf(u, x, du)) return false;
    const Number n = node.value;
    node = PowerByNumber(u, n - Number(1.0)) * du * n;
    return true;
}

// u^v: a numeric base, an exponent in x, or an exponent free of x.
bool DifferentiateTwoChildPower(ExprNode& node, const std::u16string& x) {
    const ExprNode u = node.children[0];
    const ExprNode v = node.children[1];
    ExprNode du;
    ExprNode dv;
    if (u.isPlainNumber()) {
        // 0^v has no logarithm to differentiate by.
        if (u.value.isZero() || !DerivativeOf(v, x, dv)) return false;
        node = node * dv * Ln(u);
        return true;
    }
    if (ContainsName(v, x)) {
        if (!DerivativeOf(u, x, du) || !DerivativeOf(v, x, dv)) return false;
        node = node * (v * du / u + Ln(u) * dv);
        return true;
    }
    if (!DerivativeOf(u, x, du)) return false;
    node = Power(u, v - Number(1.0)) * v * du;
    return true;
}

// The tower u^(v^w): node * (T*u'/u + ln(u)*T*(w*v'/v + ln(v)*w')), T = v^w.
bool DifferentiateTower(ExprNode& node, const std::u16string& x) {
    const ExprNode u = node.children[0];
    const ExprNode v = node.children[1];
    const ExprNode w = node.children[2];
    ExprNode du;
    ExprNode dv;
    ExprNode dw;
    if (!DerivativeOf(u, x, du) || !DerivativeOf(v, x, dv) || !DerivativeOf(w, x, dw)) {
        return false;
    }
    const ExprNode t = Power(v, w);
    node = node * (t * du / u + Ln(u) * t * (w * dv / v + Ln(v) * dw));
    return true;
}

bool DifferentiatePower(ExprNode& node, const std::u16string& x) {
    // Towers and two-child powers are built with the exponent value 1; any
    // other value has no rule here.
    if (!node.monomials.empty()) return false;
    switch (node.children.size()) {
        case 1:
            return DifferentiateNumericPower(node, x);
        case 2:
            return node.value.isOne() && DifferentiateTwoChildPower(node, x);
        case 3:
            return node.value.isOne() && DifferentiateTower(node, x);
        default:
            return false;
    }
}

// ln(u): u'/u; log10(u): u'/(u*ln(10)); otherwise f'(u)*u' from the table.
// u' comes first: when it fails, the outer derivative is never built.
bool DifferentiateFunction(ExprNode& node, const std::u16string& x) {
    const int id = node.functionId();
    ExprNode u = std::move(node.children[0]);  // the node is rebuilt below
    ExprNode du;
    if (!DerivativeOf(u, x, du)) return false;
    if (id == fn::ln) {
        node = du / u;
        return true;
    }
    if (id == fn::log10) {
        node = du / (u * Ln(ExprNode(Number(10.0))));
        return true;
    }
    std::optional<ExprNode> outer = OuterDerivative(id, u);
    if (!outer) return false;
    node = *outer * du;
    return true;
}

// d/dx of the antiderivative in x is the integrand.
bool IsIntegralIn(const ExprNode& node, const std::u16string& x) {
    return node.isFunction(fn::Integrate) && node.children.size() == 2 &&
           node.children[1].isVariable(x);
}

}  // namespace

bool Differentiate(ExprNode& node, const std::u16string& x) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return false;
    // A constant, however it is written, has derivative 0 (the rules below
    // would meet ln(0) in 0^(1/pi)).
    if (!ContainsName(node, x) && !node.isList()) {
        node = ExprNode();
        return true;
    }
    if (node.isSum()) return DifferentiateSum(node, x);
    if (node.isProduct()) return DifferentiateProduct(node, x);
    if (node.isPower()) return DifferentiatePower(node, x);
    if (IsIntegralIn(node, x)) {
        ExprNode integrand = std::move(node.children[0]);
        node = std::move(integrand);
        return true;
    }
    if (node.isFunction() && node.children.size() == 1 && node.monomials.empty()) {
        return DifferentiateFunction(node, x);
    }
    return false;
}

ExprNode UnevaluatedDerivative(const ExprNode& node, const std::u16string& x) {
    ExprNode d(kNodeFunction + fn::D, Number(1.0));
    d.children.push_back(node);
    d.children.push_back(ExprNode::variable(x));
    return d;
}

ExprNode Derivative(const ExprNode& node, const std::u16string& x) {
    ExprNode copy = node;
    if (Differentiate(copy, x)) return copy;
    return UnevaluatedDerivative(node, x);
}

ExprNode NthDerivative(const ExprNode& node, const std::u16string& x, int n) {
    ExprNode result = node;
    for (int i = 0; i < n; ++i) {
        if (!spendWork()) break;
        // A number's derivatives are all 0; no need to go on.
        if (result.isPlainNumber()) {
            result = ExprNode();
            break;
        }
        // Each unevaluated step nests one level deeper; keep such trees within
        // the depth every other rule can handle.
        if (result.isFunction(fn::D) && DeeperThan(result, kMaxAssembledDepth - 1)) {
            exhaustWork();
            break;
        }
        result = Derivative(result, x);
    }
    return result;
}

}  // namespace vellmark
