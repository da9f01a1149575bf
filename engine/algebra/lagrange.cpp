// Interpolation through the points (0, y0), (1, y1), ...
//
// The sum over i of y_i * prod_{j != i} (x - j) / prod_{j != i} (i - j) is
// formed in exact dense arithmetic: the node polynomial prod_j (x - j) once,
// each prod_{j != i} (x - j) from it by one synthetic division, so that the
// whole costs a number of operations quadratic in the length of the list.
// Past about 15 values the integers involved outgrow the doubles' 53 bits and
// the coefficients are rounded.
#include <cmath>

#include "engine/algebra/dense_poly.h"
#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"

namespace vellmark {

namespace {

// Budget units per coefficient operation: each costs a few Number products
// and sums with their fraction reductions.
constexpr std::int64_t kWorkPerCoefficient = 8;

// prod_{j = 0}^{n-1} (x - j), highest power first.
std::vector<Number> NodePolynomial(std::size_t n) {
    std::vector<Number> w{Number(1.0)};
    for (std::size_t j = 0; j < n; ++j) {
        if (!spendWork(kWorkPerCoefficient * static_cast<std::int64_t>(w.size()))) return {};
        // w * (x - j): shift up and subtract j * w.
        w.push_back(Number(0.0));
        for (std::size_t k = w.size() - 1; k > 0; --k) {
            w[k] -= w[k - 1] * Number(static_cast<double>(j));
        }
    }
    return w;
}

// w / (x - i) for a root i of w (synthetic division, remainder dropped).
std::vector<Number> DivideByRoot(const std::vector<Number>& w, double i) {
    std::vector<Number> q(w.size() - 1);
    Number carry(0.0);
    for (std::size_t k = 0; k + 1 < w.size(); ++k) {
        carry = w[k] + carry * Number(i);
        q[k] = carry;
    }
    return q;
}

}  // namespace

ExprNode Lagrange(const std::vector<Number>& values, const std::u16string& x) {
    const std::size_t n = values.size();
    if (n == 0) return ExprNode();
    const std::vector<Number> w = NodePolynomial(n);
    if (w.size() != n + 1) return ExprNode();

    // 1 / prod_{j != i} (i - j) = (-1)^(n-1-i) C(n-1, i) / (n-1)!: the sum
    // is formed over the common denominator (n-1)!, in integers as long as
    // the values are, and divided by it once at the end.
    std::vector<Number> coefficients(n, Number(0.0));
    double binomial = 1.0;  // C(n-1, i)
    for (std::size_t i = 0; i < n; ++i) {
        if (!spendWork(kWorkPerCoefficient * static_cast<std::int64_t>(n))) return ExprNode();
        const bool negative = (n - 1 - i) % 2 == 1;
        const Number weight = values[i] * Number(negative ? -binomial : binomial);
        const std::vector<Number> basis = DivideByRoot(w, static_cast<double>(i));
        for (std::size_t k = 0; k < n; ++k) coefficients[k] += weight * basis[k];
        binomial =
            std::round(binomial * static_cast<double>(n - 1 - i) / static_cast<double>(i + 1));
    }
    const Number scale(ExactFactorial(static_cast<double>(n - 1)));
    for (Number& c : coefficients) c /= scale;
    return PolynomialFromDense(coefficients, x);
}

}  // namespace vellmark
