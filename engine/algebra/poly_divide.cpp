// Division of polynomials with remainder, in exact dense arithmetic for
// polynomials in one variable and with node arithmetic on coefficients
// otherwise.
#include <cmath>

#include "engine/algebra/dense_poly.h"
#include "engine/algebra/polynomial.h"
#include "engine/algebra/sum_terms.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {

namespace {

// Budget units per arithmetic step on nodes (a build and its normalisation).
constexpr std::int64_t kWorkPerNodeOperation = 64;

// An integral degree that fits a dense array, as a size; false otherwise
// (and the budget is exhausted for degrees too large to hold).
bool DenseDegree(const Number& degree, std::size_t& out) {
    if (!degree.isInteger() || degree < 0.0) return false;
    if (degree.realValue() > kMaxDenseDegree) {
        exhaustWork();
        return false;
    }
    // Only whole values from 0 to kMaxDenseDegree get here, so the conversion to an unsigned size
    // neither wraps nor drops a fraction.
    out = static_cast<std::size_t>(degree.realValue());
    return true;
}

// Looks at the node's own monomials only, so callers check separately that there are no children.
// A node without monomials passes.
bool AllMonomialsIn(const ExprNode& p, const std::u16string& x) {
    for (const Monomial& m : p.monomials) {
        if (m.name != x) return false;
    }
    return true;
}

bool NumericDivide(const ExprNode& p1, const ExprNode& p2, const std::u16string& x,
                   DivisionResult& result) {
    std::vector<Number> a;
    std::vector<Number> b;
    if (!DenseCoefficients(p1, x, a) || !DenseCoefficients(p2, x, b)) return false;
    // This comes before DenseDivide, which subtracts the degrees as unsigned sizes and would wrap
    // for a shorter dividend.
    if (a.size() < b.size()) {
        result = {ExprNode(), p1};
        return true;
    }
    std::vector<Number> quotient;
    std::vector<Number> remainder;
    if (!DenseDivide(std::move(a), b, quotient, remainder)) return false;
    result = {PolynomialFromDense(quotient, x), PolynomialFromDense(remainder, x)};
    return true;
}

// sum of entry * x^(d - i) over the entries that are not the plain number 0,
// expanded.
ExprNode PolynomialFromNodes(const std::vector<ExprNode>& entries, const std::u16string& x) {
    std::vector<ExprNode> terms;
    // The list is empty when a remainder comes from a divisor of degree 0 in x; the test keeps
    // size() - 1 from wrapping.
    const std::size_t d = entries.empty() ? 0 : entries.size() - 1;
    for (std::size_t i = 0; i < entries.size() && !workExhausted(); ++i) {
        const ExprNode& entry = entries[i];
        if (entry.isPlainNumber() && entry.value.isZero()) continue;
        if (i == d) {
            terms.push_back(entry);
        } else {
            const Monomial power(x, Number(1.0), Number(static_cast<double>(d - i)));
            terms.push_back(entry * ExprNode(power));
        }
    }
    return Expand(SumOfTerms(terms));
}

// Long division with expressions as coefficients, so other names may occur in them. For x^2 + a*x
// by x + b the arrays are {1, a, 0} and {1, b}: the first lead is 1 and leaves a - b in the next
// place, the second lead is a - b, giving quotient x + (a - b) and remainder -b*(a - b).
bool SymbolicDivide(const ExprNode& p1, const ExprNode& p2, const std::u16string& x,
                    DivisionResult& result) {
    std::size_t d1 = 0;
    std::size_t d2 = 0;
    if (!DenseDegree(Degree(p1, x), d1) || !DenseDegree(Degree(p2, x), d2)) return false;
    if (d1 < d2) {
        result = {ExprNode(), p1};
        return true;
    }
    // Each coefficient read copies its polynomial; each step of the division
    // builds and normalises nodes.
    const auto reads = static_cast<std::int64_t>(d1 + d2 + 2);
    const auto sizes = static_cast<std::int64_t>(TreeSize(p1) + TreeSize(p2));
    if (!spendWork(reads * (kWorkPerNodeOperation + sizes))) return false;
    std::vector<ExprNode> a;
    std::vector<ExprNode> b;
    for (std::size_t i = 0; i <= d1; ++i) a.push_back(Coefficient(p1, x, Number(double(d1 - i))));
    for (std::size_t i = 0; i <= d2; ++i) b.push_back(Coefficient(p2, x, Number(double(d2 - i))));
    std::vector<ExprNode> quotient(d1 - d2 + 1);
    for (std::size_t m = 0; m <= d1 - d2; ++m) {
        if (!spendWork(kWorkPerNodeOperation * static_cast<std::int64_t>(d2 + 1))) return false;
        ExprNode lead = a[m] / b[0];
        for (std::size_t j = 0; j <= d2; ++j) a[m + j] -= b[j] * lead;
        quotient[m] = std::move(lead);
    }
    // The first d1 - d2 + 1 entries have been used up as leads; the d2 entries after them are the
    // coefficients below x^d2.
    std::vector<ExprNode> remainder(a.begin() + static_cast<std::ptrdiff_t>(d1 - d2 + 1), a.end());
    result = {PolynomialFromNodes(quotient, x), PolynomialFromNodes(remainder, x)};
    return true;
}

}  // namespace

// Writes the coefficient of x^(d - i) to out[i], with zeros for missing powers: 3*x^2 - 5 gives
// {3, 0, -5}. The first monomial must carry the highest exponent, since it sets the array length.
// When the result is false, out may be empty or partly filled.
bool DenseCoefficients(const ExprNode& p, const std::u16string& x, std::vector<Number>& out) {
    out.clear();
    if (p.isPlainNumber()) {
        out.push_back(p.value);
        return true;
    }
    if (!p.isSum() || !p.children.empty() || p.monomials.empty() || !AllMonomialsIn(p, x)) {
        return false;
    }
    std::size_t d = 0;
    if (!DenseDegree(p.monomials.front().exponent, d) || !spendWork(static_cast<std::int64_t>(d))) {
        return false;
    }
    out.assign(d + 1, Number(0.0));
    std::size_t next = 0;
    for (std::size_t i = 0; i <= d; ++i) {
        // `next` advances only on an exact match of exponents. In x^2 + x^(1/2) it stops at the
        // second monomial, and the final comparison then rejects the polynomial.
        if (next < p.monomials.size() &&
            p.monomials[next].exponent == Number(static_cast<double>(d - i))) {
            out[i] = p.monomials[next].coefficient;
            ++next;
        }
    }
    out[d] += p.value;
    // A monomial left over has an exponent that is not a whole power at or
    // below the first one.
    return next == p.monomials.size();
}

ExprNode PolynomialFromDense(const std::vector<Number>& coefficients, const std::u16string& x) {
    ExprNode sum;
    if (coefficients.empty()) return sum;
    const std::size_t d = coefficients.size() - 1;
    for (std::size_t i = 0; i < d; ++i) {
        if (coefficients[i].isZero()) continue;
        sum.monomials.emplace_back(x, coefficients[i], Number(static_cast<double>(d - i)));
    }
    // The last coefficient is stored as the node's plain value, not as a monomial with exponent 0.
    sum.value = coefficients[d];
    Normalize(sum);
    return sum;
}

// Needs non-empty arrays, a dividend at least as long as the divisor and a nonzero divisor[0];
// none of this is checked here. The dividend is taken by value because it is the working array.
// {1, 0, -1} by {1, -1} has leads 1 and 1, so the quotient is {1, 1} and the remainder {0}.
bool DenseDivide(std::vector<Number> dividend, const std::vector<Number>& divisor,
                 std::vector<Number>& quotient, std::vector<Number>& remainder) {
    const std::size_t d1 = dividend.size() - 1;
    const std::size_t d2 = divisor.size() - 1;
    quotient.assign(d1 - d2 + 1, Number(0.0));
    for (std::size_t m = 0; m <= d1 - d2; ++m) {
        // A product and a difference of Numbers per entry.
        if (!spendWork(2 * static_cast<std::int64_t>(d2 + 1))) return false;
        const Number lead = dividend[m] / divisor[0];
        for (std::size_t j = 0; j <= d2; ++j) dividend[m + j] -= divisor[j] * lead;
        quotient[m] = lead;
    }
    remainder.assign(dividend.begin() + static_cast<std::ptrdiff_t>(d1 - d2 + 1), dividend.end());
    // A divisor of one entry leaves nothing over; the added 0 means a successful call always hands
    // back a non-empty remainder.
    if (remainder.empty()) remainder.push_back(Number(0.0));
    return true;
}

bool PolynomialDivide(const ExprNode& p1, const ExprNode& p2, const std::u16string& x,
                      DivisionResult& result) {
    result = {ExprNode(), ExprNode()};
    // Tested before the dividend, so that 6 by 3 gives quotient 2 and not remainder 6.
    if (p2.isPlainNumber()) {
        result = {p1 / p2.value, ExprNode()};
        return true;
    }
    if (p1.isPlainNumber()) {
        result = {ExprNode(), p1};
        return true;
    }
    const std::vector<std::u16string> only{x};
    // CollectVariables leaves out pi and e, so x + pi also reports x alone. The AllMonomialsIn
    // tests send such input to the symbolic division, because the dense array has no place for a
    // monomial named pi.
    const bool numeric = CollectVariables(p1) == only && CollectVariables(p2) == only &&
                         AllMonomialsIn(p1, x) && AllMonomialsIn(p2, x) && p1.children.empty() &&
                         p2.children.empty();
    // The choice is final: when the numeric division fails, the symbolic one is not tried.
    const bool ok = numeric ? NumericDivide(p1, p2, x, result) : SymbolicDivide(p1, p2, x, result);
    if (!ok) result = {ExprNode(), ExprNode()};
    return ok;
}

}  // namespace vellmark
