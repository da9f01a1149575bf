// Taylor polynomials and Fourier series.
#include "engine/calculus/series.h"

#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/algebra/sum_terms.h"
#include "engine/calculus/angle_unit.h"
#include "engine/calculus/continuity.h"
#include "engine/calculus/differentiate.h"
#include "engine/calculus/integrate.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// Work charged per node of a tree that a pass copies and rebuilds.
constexpr std::int64_t kWorkPerNode = 16;

// An unevaluated D(g, x) or Integrate(g, x, ...) somewhere in the tree: its
// value at a point is not g at that point, and substitution cannot give it.
bool HoldsUnevaluatedIn(const ExprNode& node, const std::u16string& x) {
    DepthGuard guard;
    if (!guard.ok()) return true;
    if ((node.isFunction(fn::D) || node.isFunction(fn::Integrate)) && node.children.size() >= 2 &&
        node.children[1].isVariable(x)) {
        return true;
    }
    for (const ExprNode& child : node.children) {
        if (HoldsUnevaluatedIn(child, x)) return true;
    }
    return false;
}

ExprNode ValueAt(const ExprNode& f, const std::u16string& x, const ExprNode& x0) {
    ExprNode value = Substitute(f, x, x0);
    Normalize(value);
    return value;
}

}  // namespace

int TaylorSeries(const ExprNode& f, const std::u16string& x, const ExprNode& x0, int n,
                 ExprNode& out) {
    if (f.isList()) return kTaylorOfList;
    if (!FiniteThroughout(x0) || HoldsUnevaluatedIn(f, x)) return kTaylorNoCoefficient;
    ExprNode series = ValueAt(f, x, x0);
    if (!FiniteThroughout(series)) return kTaylorNoCoefficient;
    const ExprNode shift = ExprNode::variable(x) - x0;
    ExprNode derivative = f;
    for (int i = 1; i <= n; ++i) {
        // Each pass copies, differentiates and substitutes the whole derivative.
        if (!spendWork(kWorkPerNode * static_cast<std::int64_t>(TreeSize(derivative))) ||
            !Differentiate(derivative, x)) {
            return kTaylorNoCoefficient;
        }
        // The product rule leaves like terms apart in nested sums, and the
        // next pass would double them; expanded, they collect.
        ExpandInPlace(derivative);
        // c_i = f^(i)(x0)/i!
        const ExprNode c = ValueAt(derivative, x, x0) / Number(ExactFactorial(i));
        if (!FiniteThroughout(c)) return kTaylorNoCoefficient;
        series += PowerByNumber(shift, Number(static_cast<double>(i))) * c;
    }
    out = std::move(series);
    return kTaylorFound;
}

ExprNode FourierSeries(const ExprNode& f, const std::u16string& x, int n) {
    // a0 = ∫ f/(2P), a_k = ∫ f·cos(kx)/P, b_k = ∫ f·sin(kx)/P over [-P, P].
    const ExprNode p = AngleUnit().halfTurn();
    const ExprNode minusP = -p;
    const ExprNode variable = ExprNode::variable(x);
    ExprNode series = DefiniteIntegral(f, x, minusP, p) / p / Number(2.0);
    const auto integrandSize = static_cast<std::int64_t>(TreeSize(f));
    for (int k = 1; k <= n; ++k) {
        // Two integrals of f times a function, each substituted at both ends.
        if (!spendWork(kWorkPerNode * integrandSize +
                       static_cast<std::int64_t>(TreeSize(series)))) {
            break;
        }
        const ExprNode kx = variable * Number(static_cast<double>(k));
        const ExprNode cosine = ExprNode::cos(kx);
        const ExprNode sine = ExprNode::sin(kx);
        const ExprNode a = DefiniteIntegral(f * cosine, x, minusP, p) / p;
        const ExprNode b = DefiniteIntegral(f * sine, x, minusP, p) / p;
        series += a * cosine + b * sine;
    }
    return Expand(series);
}

}  // namespace vellmark
