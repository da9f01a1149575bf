// Cubics with real numeric coefficients: three real roots by the
// trigonometric method, one real root by Cardano's, the other two from the
// quadratic left after dividing it out.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/algebra/solve.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// Coefficients of a·x^3 + b·x^2 + c·x + d, highest power first.
using Cubic = std::array<Number, 4>;

// Appends `roots` (one root, or a list of them) to the list `out`.
void AppendRoots(const ExprNode& roots, ExprNode& out) {
    if (roots.kind == kNodeList) {
        out.children.insert(out.children.end(), roots.children.begin(), roots.children.end());
    } else {
        out.children.push_back(roots);
    }
}

bool Exact(const Cubic& p) {
    return std::none_of(p.begin(), p.end(), [](const Number& n) { return n.isInexact(); });
}

// p(r) by Horner's rule in exact Number arithmetic.
Number ValueAt(const Cubic& p, const Number& r) {
    Number value = p[0];
    for (std::size_t i = 1; i < p.size(); ++i) value = value * r + p[i];
    return value;
}

// A real root found in doubles, as a small fraction when one lies within the
// rounding of the root. For exact coefficients the fraction must be an exact
// root, so that an irrational root is never shown as a fraction.
Number RationalRoot(const Cubic& p, double root) {
    const Number fraction = Number::rationalize(root);
    if (!Exact(p) || fraction.isInexact() || ValueAt(p, fraction).isZero()) return fraction;
    return Number(root);
}

// Three real roots (W = Q^3 - R^2 ≥ 0):
// r_k = -2·√Q·cos((θ + 2πk)/3) - A/3 with θ = acos(R/√(Q^3)), ascending.
// Q = 0 forces R = 0: the triple root -A/3 = -b/(3a).
ExprNode ThreeRealRoots(const Cubic& p, double A, double Q, double R) {
    ExprNode roots = ExprNode::emptyList();
    if (Q == 0.0) {
        const Number triple = -p[1] / (p[0] * Number(3.0));
        roots.children.assign(3, ExprNode(triple));
        return roots;
    }
    // Rounding may push the cosine just outside [-1, 1].
    const double cosine = std::clamp(R / std::sqrt(Q * Q * Q), -1.0, 1.0);
    const double theta = std::acos(cosine);
    std::array<double, 3> values{};
    for (int k = 0; k < 3; ++k) {
        values[k] =
            -2.0 * std::sqrt(Q) * std::cos((theta + 2.0 * std::numbers::pi * k) / 3.0) - A / 3.0;
    }
    std::sort(values.begin(), values.end());
    for (double value : values) roots.children.emplace_back(RationalRoot(p, value));
    return roots;
}

// One real root (W < 0): S = ∛(|R| + √(-W)), negated when R > 0;
// r = S + Q/S - A/3. The cubic divided by (x - r) leaves a quadratic with
// the two complex roots.
ExprNode OneRealRoot(const std::array<double, 4>& p, double A, double Q, double R, double W) {
    double S = std::cbrt(std::fabs(R) + std::sqrt(-W));
    if (R > 0.0) S = -S;
    const double r = S + Q / S - A / 3.0;
    // Long division by (x - r): q0 = a, q1 = b + r·q0, q2 = c + r·q1.
    const double q0 = p[0];
    const double q1 = p[1] + r * q0;
    const double q2 = p[2] + r * q1;
    ExprNode roots = ExprNode::emptyList();
    roots.children.emplace_back(Number(r));
    AppendRoots(SolveQuadratic(ExprNode(Number(q0)), ExprNode(Number(q1)), ExprNode(Number(q2))),
                roots);
    return roots;
}

}  // namespace

std::optional<ExprNode> SolveCubic(const ExprNode& a, const ExprNode& b, const ExprNode& c,
                                   const ExprNode& d) {
    // d = 0: x·(a·x^2 + b·x + c) = 0.
    if (NumericallyEquals(d, Number(0.0))) {
        ExprNode roots = ExprNode::emptyList();
        roots.children.emplace_back();
        AppendRoots(SolveQuadratic(a, b, c), roots);
        return roots;
    }
    if (NumericallyEquals(a, Number(0.0))) return SolveQuadratic(b, c, d);
    if (!a.isRealNumber() || !b.isRealNumber() || !c.isRealNumber() || !d.isRealNumber()) {
        return std::nullopt;
    }
    const Cubic p{a.value, b.value, c.value, d.value};
    const std::array<double, 4> v{p[0].realValue(), p[1].realValue(), p[2].realValue(),
                                  p[3].realValue()};
    // x^3 + A·x^2 + B·x + C.
    const double A = v[1] / v[0];
    const double B = v[2] / v[0];
    const double C = v[3] / v[0];
    const double Q = (A * A - 3.0 * B) * (1.0 / 9.0);
    const double R = (2.0 * A * A * A - 9.0 * A * B + 27.0 * C) * (1.0 / 54.0);
    const double W = Q * Q * Q - R * R;
    if (!std::isfinite(W)) return std::nullopt;

    ExprNode roots = W >= 0.0 ? ThreeRealRoots(p, A, Q, R) : OneRealRoot(v, A, Q, R, W);
    if (!AllFinite(roots)) return std::nullopt;
    return roots;
}

}  // namespace vellmark
