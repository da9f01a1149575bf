// Kronecker's method for linear factors over the integers: a linear factor
// h of p takes at every integer point i a value dividing p(i), so h is
// searched among the lines through the points (i, d_i) for divisors d_i of
// p(i), i = 0..floor(deg/2).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/algebra/dense_poly.h"
#include "engine/algebra/factor.h"
#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {

namespace {

constexpr int kMinDegree = 2;
constexpr int kMaxDegree = 20;
// Lines are formed through two points, or three collinear ones; with more
// points no candidate is formed.
constexpr int kMaxPoints = 3;

ExprNode Linear(const std::u16string& x, double constant) {
    return ExprNode::variable(x) + Number(constant);
}

// x^2 - g^2 = (x + g)(x - g) and x^2 + 2gx + g^2 = (x + g)^2 for an integer g.
std::optional<ExprNode> QuadraticShortcut(const ExprNode& p, const std::u16string& x) {
    if (!p.children.empty() || !p.value.isInteger()) return std::nullopt;
    const double c = p.value.realValue();
    const Monomial& square = p.monomials[0];
    if (square.name != x || !square.coefficient.isOne() || !(square.exponent == Number(2.0))) {
        return std::nullopt;
    }
    if (p.monomials.size() == 1 && c < 0.0) {
        const double g = std::sqrt(-c);
        if (IsIntegral(g) && g * g == -c) return Linear(x, g) * Linear(x, -g);
    }
    if (p.monomials.size() == 2 && c > 0.0) {
        const Monomial& linear = p.monomials[1];
        const double g = std::sqrt(c);
        if (linear.name == x && linear.exponent.isOne() && IsIntegral(g) && g * g == c &&
            linear.coefficient == Number(2.0 * g)) {
            return Linear(x, g) * Linear(x, g);
        }
    }
    return std::nullopt;
}

// p(i) in Number arithmetic; false unless it is an integer within 32 bits.
bool ValueAt(const ExprNode& p, int i, std::int32_t& out) {
    Number v = p.value;
    for (const Monomial& m : p.monomials) {
        v += m.coefficient * Number(static_cast<double>(i)).power(m.exponent);
    }
    if (!v.isInteger()) return false;
    const double value = v.realValue();
    if (std::fabs(value) > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// The signed divisors of v: for 0 only 0; otherwise -1, 1, then -j, j for
// each divisor j of |v| with 1 < j < |v| ascending, then -|v|, |v|.
std::vector<std::int32_t> Divisors(std::int32_t v) {
    if (v == 0) return {0};
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(v));
    std::vector<std::int64_t> positive;
    for (std::int64_t j = 1; j * j <= magnitude; ++j) {
        if (magnitude % j != 0) continue;
        positive.push_back(j);
        if (j * j != magnitude) positive.push_back(magnitude / j);
    }
    spendWork(static_cast<std::int64_t>(std::sqrt(static_cast<double>(magnitude))) + 1);
    std::sort(positive.begin(), positive.end());
    std::vector<std::int32_t> signedDivisors;
    signedDivisors.reserve(positive.size() * 2);
    for (std::int64_t j : positive) {
        signedDivisors.push_back(static_cast<std::int32_t>(-j));
        signedDivisors.push_back(static_cast<std::int32_t>(j));
    }
    return signedDivisors;
}

// The line through (0, a0), (1, a1) [, (2, a2)] as slope and intercept;
// false when the points are not collinear or the line is constant.
bool LineThrough(const std::int32_t* values, int points, double& slope, double& intercept) {
    const double a0 = values[0];
    const double a1 = values[1];
    if (points == 3 && static_cast<double>(values[2]) - a1 != a1 - a0) return false;
    slope = a1 - a0;
    intercept = a0;
    return slope != 0.0;
}

// True when slope*x + intercept divides the dense double array exactly.
bool DividesExactly(std::vector<double> p, double slope, double intercept) {
    for (std::size_t m = 0; m + 1 < p.size(); ++m) {
        const double lead = p[m] / slope;
        p[m + 1] -= intercept * lead;
    }
    return p.back() == 0.0;
}

// What is left of the factor f and the cofactor g: content moved to the
// cofactor (or the cofactor's content to the factor), leading coefficient of
// f made positive.
void Tidy(ExprNode& f, ExprNode& g) {
    const ContentParts fContent = PolynomialContent(f);
    if (fContent.found) {
        f = fContent.primitive;
        g = Expand(g * fContent.content);
    } else {
        const ContentParts gContent = PolynomialContent(g);
        if (gContent.found) {
            g = gContent.primitive;
            f = Expand(f * gContent.content);
        }
    }
    if (!f.monomials.empty() && f.monomials.front().coefficient < 0.0) {
        f = Expand(-f);
        g = Expand(-g);
    }
}

}  // namespace

std::optional<ExprNode> KroneckerFactor(const ExprNode& p, const std::u16string& x) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return std::nullopt;
    // The degree is checked before any array is made.
    const Number degree = Degree(p, x);
    if (!degree.isInteger() || degree < kMinDegree || degree > kMaxDegree) return std::nullopt;
    std::vector<Number> exact;
    if (p.isPlainNumber() || !DenseCoefficients(p, x, exact)) return std::nullopt;
    for (const Number& c : exact) {
        if (!c.isReal()) return std::nullopt;
    }
    const int d = static_cast<int>(exact.size()) - 1;
    if (d < kMinDegree || d > kMaxDegree) return std::nullopt;
    if (d == 2) {
        if (std::optional<ExprNode> shortcut = QuadraticShortcut(p, x)) return shortcut;
    }
    if (p.value.isZero()) return std::nullopt;
    const int points = d / 2 + 1;
    if (points > kMaxPoints) return std::nullopt;

    // Candidate values per point.
    std::vector<std::vector<std::int32_t>> candidates(static_cast<std::size_t>(points));
    long long combinations = 1;
    for (int i = 0; i < points; ++i) {
        std::int32_t v = 0;
        if (!ValueAt(p, i, v)) return std::nullopt;
        candidates[static_cast<std::size_t>(i)] = Divisors(v);
        combinations *= static_cast<long long>(candidates[static_cast<std::size_t>(i)].size());
    }
    if (points * combinations > kKroneckerTableLimit) {
        combinations /= 16;
        if (points * combinations > kKroneckerTableLimit) return std::nullopt;
    }

    // One row per combination, the last point varying fastest; with the
    // reduction only the first rows (smallest divisors first) are kept.
    std::vector<std::int32_t> table(static_cast<std::size_t>(points * combinations));
    for (long long row = 0; row < combinations; ++row) {
        long long index = row;
        for (int i = points - 1; i >= 0; --i) {
            const auto& list = candidates[static_cast<std::size_t>(i)];
            const auto size = static_cast<long long>(list.size());
            table[static_cast<std::size_t>(row * points + i)] =
                list[static_cast<std::size_t>(index % size)];
            index /= size;
        }
    }

    std::vector<double> coefficients;
    coefficients.reserve(exact.size());
    for (const Number& c : exact) coefficients.push_back(c.realValue());

    for (long long row = 0; row < combinations; ++row) {
        if (!spendWork(d)) return std::nullopt;
        double slope = 0.0;
        double intercept = 0.0;
        if (!LineThrough(&table[static_cast<std::size_t>(row * points)], points, slope,
                         intercept) ||
            !DividesExactly(coefficients, slope, intercept)) {
            continue;
        }
        // The cofactor in exact arithmetic.
        std::vector<Number> quotient;
        std::vector<Number> remainder;
        if (!DenseDivide(exact, {Number(slope), Number(intercept)}, quotient, remainder)) {
            return std::nullopt;
        }
        ExprNode f = PolynomialFromDense({Number(slope), Number(intercept)}, x);
        ExprNode g = PolynomialFromDense(quotient, x);
        Tidy(f, g);
        std::optional<ExprNode> fFactors = KroneckerFactor(f, x);
        std::optional<ExprNode> gFactors = KroneckerFactor(g, x);
        return (fFactors ? *fFactors : f) * (gFactors ? *gFactors : g);
    }
    return std::nullopt;
}

}  // namespace vellmark
