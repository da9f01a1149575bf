// Equations reduced to polynomial = 0 and solved by the quadratic formula,
// the cubic formulas or by isolating the variable.
#include "engine/algebra/solve.h"

#include <utility>
#include <vector>

#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

bool FiniteNumber(const Number& n) {
    return n.isFinite() && IsFiniteDouble(n.realValue()) && IsFiniteDouble(n.imagValue());
}

// A root without variables is multiplied out: (-1 - √5)/2 becomes
// -1/2 - √5/2.
ExprNode ExpandConstant(ExprNode root) {
    if (CollectVariables(root).empty()) ExpandInPlace(root);
    return root;
}

// node = a·x^3 + b·x^2 + c·x + d, when `node` has degree 3 in x and is that
// sum once expanded.
struct CubicCoefficients {
    ExprNode a, b, c, d;
};
std::optional<CubicCoefficients> CubicParts(const ExprNode& node, const std::u16string& x) {
    if (!(Degree(node, x) == Number(3.0))) return std::nullopt;
    CubicCoefficients parts{Coefficient(node, x, Number(3.0)), Coefficient(node, x, Number(2.0)),
                            Coefficient(node, x, Number(1.0)), Coefficient(node, x, Number(0.0))};
    const ExprNode v = ExprNode::variable(x);
    const ExprNode rebuilt = parts.a * v * v * v + parts.b * v * v + parts.c * v + parts.d;
    const ExprNode difference = Expand(node - rebuilt);
    if (difference.isPlainNumber() && difference.value.isZero()) return parts;
    return std::nullopt;
}

}  // namespace

bool AllFinite(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return false;
    // A function node's value (1) and a list's (0) take no part in what it
    // stands for, and are always finite.
    if (!FiniteNumber(node.value)) return false;
    for (const Monomial& m : node.monomials) {
        if (!FiniteNumber(m.coefficient) || !FiniteNumber(m.exponent)) return false;
    }
    for (const ExprNode& child : node.children) {
        if (!AllFinite(child)) return false;
    }
    return true;
}

ExprNode SolveQuadratic(const ExprNode& a, const ExprNode& b, const ExprNode& c) {
    // a = 0 leaves b·x + c = 0: x = -c/b.
    if (NumericallyEquals(a, Number(0.0))) return ExpandConstant(-c / b);
    // r = (-b ∓ √(b^2 - (a·c)·4)) / (a·2)
    const ExprNode root = Power(b * b - a * c * Number(4.0), ExprNode(Number::fromRatio(1.0, 2.0)));
    const ExprNode twiceA = a * Number(2.0);
    ExprNode r1 = ExpandConstant((-b - root) / twiceA);
    ExprNode r2 = ExpandConstant((-b + root) / twiceA);
    if (StructurallyEqual(r1, r2)) return r1;
    ExprNode roots = ExprNode::emptyList();
    roots.children.push_back(std::move(r1));
    roots.children.push_back(std::move(r2));
    return roots;
}

std::optional<ExprNode> SolveEquation(const ExprNode& left, const ExprNode& right,
                                      const std::u16string& x) {
    // left = right becomes Expand(left) - Expand(right) = 0.
    ExprNode lhs = Expand(left);
    if (!(right.isPlainNumber() && right.value.isZero())) lhs -= Expand(right);
    if (workExhausted()) return std::nullopt;

    std::optional<ExprNode> solution;
    if (IsPolynomialWithProductTerms(lhs)) {
        if (std::optional<QuadraticPartsResult> q = QuadraticParts(lhs, x)) {
            solution = SolveQuadratic(q->p, q->q, q->c);
        } else if (std::optional<CubicCoefficients> k = CubicParts(lhs, x)) {
            solution = SolveCubic(k->a, k->b, k->c, k->d);
        } else {
            solution = Isolate(std::move(lhs), ExprNode(), x);
        }
    } else {
        solution = Isolate(std::move(lhs), ExprNode(), x);
    }
    // ±∞, ComplexInfinity or Indeterminate satisfy no equation.
    if (!solution || workExhausted() || !AllFinite(*solution)) return std::nullopt;
    return solution;
}

}  // namespace vellmark
