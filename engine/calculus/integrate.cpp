// The integrator's steps, one per node kind, in the order they are tried:
// free of x, sums term by term, products, powers, exponentials of a linear
// exponent, functions of a linear argument; and the fallback through partial
// fractions or expansion.
#include "engine/calculus/integrate.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/algebra/apart.h"
#include "engine/algebra/polynomial.h"
#include "engine/algebra/sum_terms.h"
#include "engine/calculus/angle_unit.h"
#include "engine/calculus/continuity.h"
#include "engine/calculus/integrate_build.h"
#include "engine/core/expr_queries.h"
#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

using namespace integration;

// Replaces `node` by `result` when there is one.
bool Take(ExprNode& node, std::optional<ExprNode> result) {
    if (!result) return false;
    node = std::move(*result);
    return true;
}

// c·x^k: x^(k+1)·c/(k+1), or c·ln(x) for k = -1; c·v^k in another name v
// is a constant: c·v^k·x.
ExprNode MonomialIntegral(const Monomial& m, const std::u16string& x) {
    if (m.name != x) return ExprNode(m) * ExprNode::variable(x);
    if (m.exponent == Number(-1.0)) return Call(fn::ln, ExprNode::variable(x)) * m.coefficient;
    const Number raised = m.exponent + Number(1.0);
    return ExprNode(Monomial(x, m.coefficient / raised, raised));
}

// A sum term by term: its monomials, its value b as b·x, its children each
// integrated; one child without a rule fails the whole sum.
bool IntegrateSum(ExprNode& node, const std::u16string& x) {
    std::vector<ExprNode> parts;
    parts.reserve(node.monomials.size() + node.children.size() + 1);
    for (const Monomial& m : node.monomials) parts.push_back(MonomialIntegral(m, x));
    if (!node.value.isZero()) parts.emplace_back(Monomial(x, node.value, Number(1.0)));
    for (ExprNode& child : node.children) {
        if (!IntegrateNode(child, x)) return false;
        parts.push_back(std::move(child));
    }
    node = SumOfTerms(parts);
    return true;
}

// ∫ x/sqrt(t·x + u0) = (2/3)·t^(-2)·(t·x - 2·u0)·sqrt(t·x + u0).
std::optional<ExprNode> OverLinearRoot(const ExprNode& w, const ExprNode& c,
                                       const std::u16string& x) {
    if (!w.isVariable(x) || !c.isSimplePower() || !ExponentIs(c.value, -0.5)) return std::nullopt;
    const std::optional<LinearPartsResult> linear = LinearIn(c.children[0], x);
    if (!linear) return std::nullopt;
    const ExprNode tx = linear->slope * ExprNode::variable(x);
    return ((PowerOf(linear->slope, -2.0) * (tx - linear->intercept * Number(2.0))) *
            SquareRoot(tx + linear->intercept)) *
           Ratio(2.0, 3.0);
}

// One monomial w = x^k times one child c: by parts, x over the root of a
// linear base, or a substitution.
bool MonomialTimesChild(ExprNode& node, const std::u16string& x) {
    const ExprNode w(node.monomials[0]);
    const ExprNode c = node.children[0];
    if (Take(node, ByParts(node, w, c, x))) return true;
    if (Take(node, OverLinearRoot(w, c, x))) return true;
    if (c.children.size() != 1) return false;
    if (c.isFunction() && Take(node, FunctionSubstitution(w, c.functionId(), c.children[0], x))) {
        return true;
    }
    return c.isSimplePower() && Take(node, PowerSubstitution(w, c.value, c.children[0], x));
}

// A factor f^n of a product: the function node f (the child itself or the
// base of an integer power) and n (1 for a bare function node).
struct FunctionPower {
    const ExprNode* function = nullptr;
    int exponent = 1;
};

std::optional<FunctionPower> AsFunctionPower(const ExprNode& child) {
    if (child.isIntegerPower()) return FunctionPower{&child.children[0], child.value.toInt()};
    if (child.isFunction()) return FunctionPower{&child, 1};
    return std::nullopt;
}

// Two children: products of circular powers of x itself, two functions, or
// a polynomial times a function. False when no pattern matched.
bool TwoChildren(ExprNode& node, const std::u16string& x) {
    const ExprNode c0 = node.children[0];
    const ExprNode c1 = node.children[1];
    const bool powerShape = (c0.isIntegerPower() || c0.isFunction()) &&
                            (c1.isIntegerPower() || c1.isFunction()) &&
                            !(c0.isFunction() && c1.isFunction());
    if (powerShape) {
        const std::optional<FunctionPower> f = AsFunctionPower(c0);
        const std::optional<FunctionPower> g = AsFunctionPower(c1);
        const ExprNode& fn0 = *f->function;
        const ExprNode& fn1 = *g->function;
        if (!fn0.isSimpleFunction() || !fn1.isSimpleFunction() || !fn0.children[0].isVariable(x) ||
            !fn1.children[0].isVariable(x)) {
            return false;
        }
        return Take(node, TrigPowerProduct(fn0.functionId(), f->exponent, fn1.functionId(),
                                           g->exponent, x));
    }
    if (!c1.isSimpleFunction()) return false;
    if (c0.isSimpleFunction()) {
        return Take(node, TwoFunctionProduct(c0, c1, x)) ||
               Take(node, FunctionSubstitution(c0, c1.functionId(), c1.children[0], x)) ||
               Take(node, FunctionSubstitution(c1, c0.functionId(), c0.children[0], x));
    }
    return IsPolynomialIn(c0, x) && Take(node, ByParts(node, c0, c1, x));
}

bool IntegrateProduct(ExprNode& node, const std::u16string& x) {
    ExprNode constant(Number(1.0));
    // ∫ c·g = c·∫ g
    if (SplitConstantFactor(node, x, constant)) {
        Normalize(node);
        TrigReduce(node);
        if (!IntegrateNode(node, x)) return false;
        node *= constant;
        return true;
    }
    const std::size_t m = node.monomials.size();
    const std::size_t o = node.children.size();
    if (o == 0 && m == 1) {
        ExprNode sum;
        sum.monomials.push_back(node.monomials[0]);
        node = std::move(sum);
        return IntegrateSum(node, x);
    }
    if (m >= 1) {
        if (m == 1 && o == 1 && MonomialTimesChild(node, x)) return true;
        return IntegrationFallback(node, x);
    }
    if (o == 2 && TwoChildren(node, x)) return true;
    ExprNode reduced = node;
    if (TrigReduce(reduced) && IntegrateNode(reduced, x)) {
        node = std::move(reduced);
        return true;
    }
    return IntegrationFallback(node, x);
}

// ∫ 1/(p·x^2 + c) and ∫ 1/sqrt(p·x^2 + c) for numbers p and c > 0:
//   n = -1,   p > 0: atan(sqrt(p)·x/sqrt(c))/(sqrt(p)·sqrt(c))
//   n = -1,   p < 0: atanh(sqrt(-p)·x/sqrt(c))/(sqrt(-p)·sqrt(c))
//   n = -1/2, p < 0: asin(sqrt(-p)·x/sqrt(c))/sqrt(-p)
//   n = -1/2, p > 0: asinh(sqrt(p)·x/sqrt(c))/sqrt(p)
// and for c < 0 1/(p·x^2 + c) = -1/(-p·x^2 - c) (4 - x^2 is held as
// -(x^2 - 4)).
std::optional<ExprNode> QuadraticForm(const ExprNode& base, const Number& n,
                                      const std::u16string& x) {
    const std::optional<QuadraticPartsResult> parts = QuadraticParts(base, x);
    if (!parts || !parts->p.isRealNumber() || !parts->c.isRealNumber() ||
        !NumericallyEquals(parts->q, Number(0.0))) {
        return std::nullopt;
    }
    const bool reciprocal = n == Number(-1.0);
    const bool negated = reciprocal && parts->c.value < 0.0;
    const Number p = negated ? -parts->p.value : parts->p.value;
    const Number c = negated ? -parts->c.value : parts->c.value;
    if (p.isZero() || !(c > 0.0)) return std::nullopt;
    const bool positive = p > 0.0;
    const ExprNode rootP = SquareRoot(ExprNode(positive ? p : -p));
    const ExprNode rootC = SquareRoot(ExprNode(c));
    const ExprNode argument = (rootP * ExprNode::variable(x)) / rootC;
    const AngleUnit unit;
    if (reciprocal) {
        const ExprNode scale = negated ? -(rootP * rootC) : rootP * rootC;
        if (positive) return unit.toRadians(Call(fn::atan, argument)) / scale;
        return Call(fn::atanh, argument) / scale;
    }
    if (!ExponentIs(n, -0.5)) return std::nullopt;
    if (positive) return Call(fn::asinh, argument) / rootP;
    return unit.toRadians(Call(fn::asin, argument)) / rootP;
}

// (k + f(v))^(-1) with v linear in x and nothing else in the base.
std::optional<ExprNode> ShiftedReciprocal(const ExprNode& base, const Number& n,
                                          const std::u16string& x) {
    if (n != Number(-1.0) || base.children.size() != 1 || !base.monomials.empty()) {
        return std::nullopt;
    }
    const ExprNode& f = base.children[0];
    if (!f.isSimpleFunction()) return std::nullopt;
    const std::optional<LinearPartsResult> linear = LinearIn(f.children[0], x);
    if (!linear) return std::nullopt;
    std::optional<ExprNode> shifted = ReciprocalShift(f.functionId(), base.value, f.children[0]);
    if (!shifted) return std::nullopt;
    return *shifted / linear->slope;
}

bool IntegrateSimplePower(ExprNode& node, const std::u16string& x) {
    const ExprNode& base = node.children[0];
    const Number n = node.value;
    if (base.isSum()) {
        if (Take(node, LinearPower(base, n, x)) || Take(node, ShiftedReciprocal(base, n, x)) ||
            Take(node, QuadraticForm(base, n, x))) {
            return true;
        }
        return IntegrationFallback(node, x);
    }
    if (base.isFunction() && n.isInteger()) {
        if (!base.isSimpleFunction()) return false;
        return Take(node, FunctionPowerIntegral(base.functionId(), n.toInt(), base.children[0], x));
    }
    return IntegrationFallback(node, x);
}

// ∫ b^(t·x + u0) = b^(t·x + u0)/(t·ln(b)) for a plain number b.
bool IntegrateExponential(ExprNode& node, const std::u16string& x) {
    if (node.children.size() != 2 || !node.value.isOne() || !node.monomials.empty()) return false;
    const ExprNode& base = node.children[0];
    if (!base.isPlainNumber() || base.value.isZero() || base.value.isOne()) return false;
    const std::optional<LinearPartsResult> linear = LinearIn(node.children[1], x);
    if (!linear) return false;
    node = node / (linear->slope * Call(fn::ln, base));
    return true;
}

// f(t·x + u0) from the table: F/t.
bool IntegrateFunction(ExprNode& node, const std::u16string& x) {
    if (!node.isSimpleFunction()) return false;
    const ExprNode& u = node.children[0];
    const std::optional<LinearPartsResult> linear = LinearIn(u, x);
    if (!linear) return false;
    std::optional<ExprNode> antiderivative = FunctionAntiderivative(node.functionId(), u);
    if (!antiderivative) return false;
    node = Expand(*antiderivative / linear->slope);
    return true;
}

// The step for the node's kind.
bool ApplyRule(ExprNode& node, const std::u16string& x) {
    if (!ContainsName(node, x)) {
        node *= ExprNode::variable(x);
        return true;
    }
    if (node.isSum()) return IntegrateSum(node, x);
    if (node.isProduct()) return IntegrateProduct(node, x);
    if (node.isPower()) {
        if (node.isSimplePower()) return IntegrateSimplePower(node, x);
        return IntegrateExponential(node, x);
    }
    if (node.isFunction()) return IntegrateFunction(node, x);
    return false;
}

ExprNode IntegrateCall(std::vector<ExprNode> children) {
    ExprNode call(kNodeFunction + fn::Integrate, Number(1.0));
    call.children = std::move(children);
    return call;
}

}  // namespace

namespace integration {

bool SplitConstantFactor(ExprNode& node, const std::u16string& x, ExprNode& constant) {
    bool moved = false;
    if (!node.value.isOne()) {
        constant *= node.value;
        node.value = Number(1.0);
        moved = true;
    }
    std::vector<Monomial> kept;
    for (Monomial& m : node.monomials) {
        if (m.name == x) {
            kept.push_back(std::move(m));
        } else {
            constant *= ExprNode(m);
            moved = true;
        }
    }
    node.monomials = std::move(kept);
    std::vector<ExprNode> children;
    for (ExprNode& child : node.children) {
        if (ContainsName(child, x)) {
            children.push_back(std::move(child));
        } else {
            constant *= child;
            moved = true;
        }
    }
    node.children = std::move(children);
    return moved;
}

}  // namespace integration

bool IntegrateNode(ExprNode& node, const std::u16string& x) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return false;
    // A coefficient that overflows (the n! of n steps by parts) would make
    // the antiderivative infinite where the integrand is not: no result.
    const bool finite = FiniteThroughout(node);
    return ApplyRule(node, x) && (!finite || FiniteThroughout(node));
}

bool IntegrationFallback(ExprNode& node, const std::u16string& x) {
    ExprNode fractions = node;
    if (Apart(fractions, x) && !StructurallyEqual(fractions, node)) {
        node = std::move(fractions);
        return IntegrateNode(node, x);
    }
    ExprNode expanded = Expand(node);
    if (!expanded.isSum()) return false;
    node = std::move(expanded);
    return IntegrateNode(node, x);
}

std::optional<ExprNode> ReciprocalShift(FunctionId id, const Number& k, const ExprNode& u) {
    // ∫ du/(cos u - 1) = cot(u/2)
    // ∫ du/(cos u + 1) = (1 - cos u)/sin u
    // ∫ du/(sin u - 1) = (-sin u - 1)/cos u
    // ∫ du/(sin u + 1) = (sin u - 1)/cos u
    std::optional<ExprNode> result;
    if (id == fn::cos && k == Number(-1.0)) {
        result = Call(fn::cot, u / Number(2.0));
    } else if (id == fn::cos && k == Number(1.0)) {
        result = (-Call(fn::cos, u) + Number(1.0)) / Call(fn::sin, u);
    } else if (id == fn::sin && k == Number(-1.0)) {
        result = (-Call(fn::sin, u) - Number(1.0)) / Call(fn::cos, u);
    } else if (id == fn::sin && k == Number(1.0)) {
        result = (Call(fn::sin, u) - Number(1.0)) / Call(fn::cos, u);
    } else {
        return std::nullopt;
    }
    return AngleUnit().perRadian(*result);
}

std::optional<ExprNode> LinearPower(const ExprNode& base, const Number& n,
                                    const std::u16string& x) {
    // ∫ (t·x + u0)^n = (t·x + u0)^(n+1)/(t·(n+1)), or ln(t·x + u0)/t for n = -1
    const std::optional<LinearPartsResult> linear = LinearIn(base, x);
    if (!linear) return std::nullopt;
    if (n == Number(-1.0)) return Call(fn::ln, base) / linear->slope;
    const Number raised = n + Number(1.0);
    return PowerByNumber(base, raised) / (linear->slope * raised);
}

ExprNode Antiderivative(const ExprNode& node, const std::u16string& x) {
    ExprNode copy = node;
    if (IntegrateNode(copy, x)) return copy;
    return UnevaluatedIntegral(node, x);
}

ExprNode UnevaluatedIntegral(const ExprNode& f, const std::u16string& x) {
    return IntegrateCall({f, ExprNode::variable(x)});
}

ExprNode UnevaluatedIntegral(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                             const ExprNode& b) {
    return IntegrateCall({f, ExprNode::variable(x), a, b});
}

}  // namespace vellmark
