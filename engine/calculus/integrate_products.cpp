// The product patterns of the integrator: powers of sine and cosine together,
// two functions of the same or of different linear arguments, integration
// by parts and the two substitutions.
#include <optional>
#include <utility>

#include "engine/algebra/factor.h"
#include "engine/algebra/polynomial.h"
#include "engine/calculus/angle_unit.h"
#include "engine/calculus/differentiate.h"
#include "engine/calculus/integrate.h"
#include "engine/calculus/integrate_build.h"
#include "engine/core/expr_queries.h"
#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

using namespace integration;

bool IsPair(FunctionId f, FunctionId g, FunctionId first, FunctionId second) {
    return f == first && g == second;
}

// Some node of the tree, at any depth, is structurally equal to `target`.
bool ContainsSubtree(const ExprNode& node, const ExprNode& target) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return true;  // out of budget: stop the caller
    if (StructurallyEqual(node, target)) return true;
    for (const ExprNode& child : node.children) {
        if (ContainsSubtree(child, target)) return true;
    }
    return false;
}

bool IsZero(const ExprNode& node) {
    return NumericallyEquals(node, Number(0.0));
}

// The integral of a copy of `node`; none when no rule applies.
std::optional<ExprNode> IntegralOf(const ExprNode& node, const std::u16string& x) {
    ExprNode copy = node;
    if (!IntegrateNode(copy, x)) return std::nullopt;
    return copy;
}

}  // namespace

std::optional<ExprNode> TrigPowerProduct(FunctionId f, int m, FunctionId g, int n,
                                         const std::u16string& x) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return std::nullopt;
    // (No std::abs: an exponent clamped to the least int has no absolute value.)
    if (m > 30 || m < -30 || n > 30 || n < -30) return std::nullopt;
    if (IsPair(f, g, fn::cos, fn::sin) || IsPair(f, g, fn::sec, fn::tan)) {
        std::swap(f, g);
        std::swap(m, n);
    }
    const ExprNode variable = ExprNode::variable(x);
    if (IsPair(f, g, fn::tan, fn::sec)) {
        if (m == 0) return FunctionPowerIntegral(fn::sec, n, variable, x);
        if (n == 0) return FunctionPowerIntegral(fn::tan, m, variable, x);
        return std::nullopt;
    }
    if (!IsPair(f, g, fn::sin, fn::cos)) return std::nullopt;
    if (m == 0) return FunctionPowerIntegral(fn::cos, n, variable, x);
    if (n == 0) return FunctionPowerIntegral(fn::sin, m, variable, x);
    if (m == -1 && n == 2) return SameArgumentProduct(fn::cos, fn::cot, variable, Constant(1.0));
    if (m == -n) return std::nullopt;
    // ∫ sin^m·cos^n = -sin^(m-1)·cos^(n+1)/(m+n) + (m-1)/(m+n)·∫ sin^(m-2)·cos^n
    const double sum = static_cast<double>(m + n);
    const AngleUnit unit;
    ExprNode result = unit.perRadian((-PowerOf(Call(fn::sin, variable), m - 1.0)) *
                                     PowerOf(Call(fn::cos, variable), n + 1.0) / Number(sum));
    // With m = 1 the remaining integral has the factor 0: nothing to add.
    if (m != 1) {
        std::optional<ExprNode> rest = TrigPowerProduct(fn::sin, m - 2, fn::cos, n, x);
        if (!rest) return std::nullopt;
        result += *rest * Ratio(m - 1.0, sum);
    }
    return Expand(result);
}

std::optional<ExprNode> SameArgumentProduct(FunctionId f, FunctionId g, const ExprNode& u,
                                            const ExprNode& t) {
    const AngleUnit unit;
    const ExprNode perSlope = PowerOf(t, -1.0);
    // ∫ sec u·tan u = sec u
    if (IsPair(f, g, fn::sec, fn::tan)) return unit.perRadian(Call(fn::sec, u) * perSlope);
    // ∫ cot u·csc u = -csc u
    if (IsPair(f, g, fn::cot, fn::csc)) return unit.perRadian((-Call(fn::csc, u)) * perSlope);
    // ∫ cos u·sin u = -cos^2 u/2
    if (IsPair(f, g, fn::cos, fn::sin)) {
        return unit.perRadian(-(PowerOf(Call(fn::cos, u), 2.0) * perSlope * Ratio(1.0, 2.0)));
    }
    // ∫ cos u·sinh u = (cos u·cosh u + sin u·sinh u)/2. The circular factor
    // turns at the rate of the unit, the hyperbolic one does not: in degrees
    // and grads the two rates differ and this form does not hold.
    if (IsPair(f, g, fn::cos, fn::sinh)) {
        if (!unit.isRadian()) return std::nullopt;
        return (Call(fn::cos, u) * Call(fn::cosh, u) + Call(fn::sin, u) * Call(fn::sinh, u)) *
               perSlope * Ratio(1.0, 2.0);
    }
    // ∫ cos u·cot u = cos u - ln(cos(u/2)) + ln(sin(u/2))
    if (IsPair(f, g, fn::cos, fn::cot)) {
        const ExprNode half = u / Number(2.0);
        return Expand(unit.perRadian(((Call(fn::cos, u) - Call(fn::ln, Call(fn::cos, half))) +
                                      Call(fn::ln, Call(fn::sin, half))) *
                                     perSlope));
    }
    return std::nullopt;
}

std::optional<ExprNode> TwoFunctionProduct(const ExprNode& f, const ExprNode& g,
                                           const std::u16string& x) {
    if (!f.isSimpleFunction() || !g.isSimpleFunction()) return std::nullopt;
    const ExprNode& v = f.children[0];
    const ExprNode& w = g.children[0];
    const std::optional<LinearPartsResult> first = LinearIn(v, x);
    const std::optional<LinearPartsResult> second = LinearIn(w, x);
    if (!first || !second) return std::nullopt;
    const FunctionId fid = f.functionId();
    const FunctionId gid = g.functionId();
    if (gid == fn::exp && IsZero(first->intercept) && IsZero(second->intercept)) {
        // ∫ e^(qx)·cos(px) = e^(qx)/(P^2 + q^2)·(q·cos(px) + P·sin(px)),
        // ∫ e^(qx)·sin(px) = e^(qx)/(P^2 + q^2)·(q·sin(px) - P·cos(px)),
        // with P = K·p the rate of the circular factor in radians.
        if (fid != fn::cos && fid != fn::sin) return std::nullopt;
        const ExprNode& q = second->slope;
        const ExprNode p = AngleUnit().toRadians(first->slope);
        const ExprNode px = first->slope * ExprNode::variable(x);
        const ExprNode scale = Call(fn::exp, q * ExprNode::variable(x)) / (p * p + q * q);
        if (fid == fn::cos) return scale * (q * Call(fn::cos, px) + p * Call(fn::sin, px));
        return scale * (q * Call(fn::sin, px) - p * Call(fn::cos, px));
    }
    if (StructurallyEqual(v, w)) return SameArgumentProduct(fid, gid, v, first->slope);
    // Products to sums:
    // cos v·cos w = (cos(v - w) + cos(v + w))/2
    // cos v·sin w = (sin(w - v) + sin(w + v))/2
    // sin v·sin w = (cos(v - w) - cos(v + w))/2
    ExprNode sum;
    if (IsPair(fid, gid, fn::cos, fn::cos)) {
        sum = Call(fn::cos, v - w) + Call(fn::cos, v + w);
    } else if (IsPair(fid, gid, fn::cos, fn::sin)) {
        sum = Call(fn::sin, w - v) + Call(fn::sin, w + v);
    } else if (IsPair(fid, gid, fn::sin, fn::sin)) {
        sum = Call(fn::cos, v - w) - Call(fn::cos, v + w);
    } else {
        return std::nullopt;
    }
    if (!IntegrateNode(sum, x)) return std::nullopt;
    return Expand(sum * Ratio(1.0, 2.0));
}

std::optional<ExprNode> ByParts(const ExprNode& whole, const ExprNode& w, const ExprNode& f,
                                const std::u16string& x) {
    if (!f.isSimpleFunction() || !LinearIn(f.children[0], x)) return std::nullopt;
    const Number degree = Degree(w, x);
    if (!degree.isInteger() || !(degree > 0.0)) return std::nullopt;
    std::optional<ExprNode> integral = IntegralOf(f, x);
    if (!integral) return std::nullopt;
    // ∫ w·f = w·F1 - w'·F2 + w''·F3 - ..., F(i+1) = ∫ F(i), until w runs out.
    ExprNode factor = w;
    ExprNode result = factor * *integral;
    const int k = degree.toInt();
    for (int i = 1; i <= k; ++i) {
        if (ContainsSubtree(result, whole)) return std::nullopt;
        if (!Differentiate(factor, x)) return std::nullopt;
        integral = IntegralOf(*integral, x);
        if (!integral) return std::nullopt;
        if (i % 2 == 1) {
            result -= factor * *integral;
        } else {
            result += factor * *integral;
        }
    }
    return result;
}

std::optional<ExprNode> FunctionSubstitution(const ExprNode& w, FunctionId id, const ExprNode& v,
                                             const std::u16string& x) {
    // ∫ f(v)·v'/k dx = F(v)/k, with k the factor of v' free of x (a number,
    // and also pi or another variable: v = y·x^2 gives v' = 2y·x).
    ExprNode d = Derivative(v, x);
    ExprNode k(Number(1.0));
    if (d.isProduct()) {
        SplitConstantFactor(d, x, k);
        Normalize(d);
    } else if (d.isSingleMonomial()) {
        k = ExprNode(d.monomials[0].coefficient);
        d.monomials[0].coefficient = Number(1.0);
    }
    if (!StructurallyEqual(w, d)) return std::nullopt;
    std::optional<ExprNode> antiderivative = FunctionAntiderivative(id, v);
    if (!antiderivative) return std::nullopt;
    return Expand(*antiderivative / k);
}

std::optional<ExprNode> PowerSubstitution(const ExprNode& w, const Number& n, const ExprNode& c,
                                          const std::u16string& x) {
    // ∫ c^n·c'/k dx = c^(n+1)/(k·(n+1)), or ln(c)/k for n = -1, with k the
    // content of c', which must not depend on x.
    const ContentParts split = ContentSplit(Derivative(c, x));
    if (ContainsName(split.content, x) || !StructurallyEqual(w, split.primitive)) {
        return std::nullopt;
    }
    if (n == Number(-1.0)) return Call(fn::ln, c) / split.content;
    return PowerByNumber(c, n + Number(1.0)) / (split.content * (n + Number(1.0)));
}

}  // namespace vellmark
