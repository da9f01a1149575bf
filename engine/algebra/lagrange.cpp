// Interpolation through the points (0, y0), (1, y1), ...
//
// The polynomial is the sum over i of y_i * prod_{j != i} (x - j) /
// prod_{j != i} (i - j). It is formed here in Newton's form on the same
// nodes, sum over k of (Δ^k y_0 / k!) * x(x - 1)...(x - k + 1), which is the
// same polynomial: the forward differences Δ^k y_0 stay small integers for
// integer values, and vanish beyond the degree of the data, so that values
// lying on a low-degree polynomial give it exactly however long the list.
// The whole takes a number of Number operations quadratic in the length.
#include <cmath>
#include <limits>

#include "engine/algebra/dense_poly.h"
#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"

namespace vellmark {

namespace {

// Budget units per coefficient operation: each costs a few Number products
// and sums with their fraction reductions.
constexpr std::int64_t kWorkPerCoefficient = 8;

// A coefficient a double still holds with its full precision: finite, and
// either 0 or at least the smallest normal double in size. Beyond that the
// polynomial would come out with infinite, NaN or silently vanished terms.
bool HeldInFull(const Number& n) {
    auto full = [](double v) {
        return std::isfinite(v) && (v == 0.0 || std::fabs(v) >= std::numeric_limits<double>::min());
    };
    return n.isFinite() && full(n.reNum()) && full(n.reDen()) && full(n.imNum()) &&
           full(n.imDen()) && full(n.realValue()) && full(n.imagValue());
}

}  // namespace

std::optional<ExprNode> Lagrange(const std::vector<Number>& values, const std::u16string& x) {
    const std::size_t n = values.size();
    if (n == 0) return ExprNode();

    std::vector<Number> differences = values;
    // x(x - 1)...(x - k + 1) and the result, lowest power first.
    std::vector<Number> falling{Number(1.0)};
    std::vector<Number> ascending(n, Number(0.0));
    Number factorial(1.0);
    for (std::size_t k = 0; k < n; ++k) {
        if (!spendWork(kWorkPerCoefficient * static_cast<std::int64_t>(n))) return ExprNode();
        if (k > 0) {
            // Next differences, falling factorial and k!.
            for (std::size_t i = 0; i + k < n; ++i)
                differences[i] = differences[i + 1] - differences[i];
            const Number shift(static_cast<double>(k - 1));
            falling.push_back(Number(0.0));
            for (std::size_t j = falling.size() - 1; j > 0; --j) {
                falling[j] = falling[j - 1] - shift * falling[j];
            }
            falling[0] = -shift * falling[0];
            factorial *= Number(static_cast<double>(k));
        }
        if (differences[0].isZero()) continue;
        const Number weight = differences[0] / factorial;
        if (!HeldInFull(factorial) || !HeldInFull(weight) || weight.isZero()) return std::nullopt;
        for (std::size_t j = 0; j < falling.size(); ++j) {
            ascending[j] += weight * falling[j];
            if (!HeldInFull(falling[j]) || !HeldInFull(ascending[j])) return std::nullopt;
        }
    }
    return PolynomialFromDense(std::vector<Number>(ascending.rbegin(), ascending.rend()), x);
}

}  // namespace vellmark
