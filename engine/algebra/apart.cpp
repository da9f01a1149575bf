#include "engine/algebra/apart.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/row_reduce.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// One partial-fraction denominator: a linear one takes a constant numerator
// A, a quadratic one a numerator A·x + B.
struct PartDenominator {
    ExprNode node;
    bool quadratic = false;
};

class Decomposition {
  public:
    explicit Decomposition(const std::u16string& x) : x_(x) {}

    // Collects the denominators of the factored D; false when a factor does
    // not fit.
    bool Collect(const ExprNode& D);
    // Sets up and solves the system for the numerator N over D; false when it
    // has no single solution.
    bool Solve(const ExprNode& N, const ExprNode& D);
    // Σ numerator_i / d_i.
    ExprNode Fractions() const;

  private:
    bool Add(ExprNode node, bool quadratic);
    // d^n, d^(n-1), ..., d for a linear or quadratic base d.
    bool AddPowers(const ExprNode& base, int n);

    const std::u16string& x_;
    std::vector<PartDenominator> parts_;
    std::size_t unknowns_ = 0;
    std::vector<ExprNode> numerators_;  // coefficient values, in unknown order
};

bool Decomposition::Add(ExprNode node, bool quadratic) {
    unknowns_ += quadratic ? 2 : 1;
    if (unknowns_ > kMaxApartCoefficients || !spendWork()) return false;
    parts_.push_back({std::move(node), quadratic});
    return true;
}

bool Decomposition::AddPowers(const ExprNode& base, int n) {
    const bool linear = LinearParts(base, x_).has_value();
    if (!linear && !QuadraticParts(base, x_)) return true;  // contributes nothing
    for (int k = n; k >= 1; --k) {
        if (!Add(k == 1 ? base : PowerByNumber(base, Number(k)), !linear)) return false;
    }
    return true;
}

bool Decomposition::Collect(const ExprNode& D) {
    if (D.isProduct()) {
        // v^k contributes v^k, v^(k-1), ..., v, each with a constant numerator.
        for (const Monomial& m : D.monomials) {
            if (!m.exponent.isInteger() || m.exponent < 1.0) return false;
            for (int k = m.exponent.toInt(); k >= 1; --k) {
                if (!Add(ExprNode(Monomial(m.name, m.coefficient, Number(k))), false)) {
                    return false;
                }
            }
        }
    }
    std::vector<const ExprNode*> factors;
    if (D.isSimplePower()) {
        factors.push_back(&D);
    } else if (D.isProduct()) {
        for (const ExprNode& child : D.children) factors.push_back(&child);
    } else {
        return false;
    }
    for (const ExprNode* factor : factors) {
        if (factor->isIntegerPower()) {
            if (!AddPowers((*factor)[0], factor->value.toInt())) return false;
        } else if (LinearParts(*factor, x_)) {
            if (!Add(*factor, false)) return false;
        } else if (QuadraticParts(*factor, x_)) {
            if (!Add(*factor, true)) return false;
        } else {
            return false;
        }
    }
    return unknowns_ > 0;
}

bool Decomposition::Solve(const ExprNode& N, const ExprNode& D) {
    // Row j stands for the power x^(n - j); the columns are the unknowns in
    // order, then the numerator's coefficients.
    const std::size_t count = unknowns_;
    const int n = static_cast<int>(count) - 1;
    ExprNode M = ExprNode::zeroMatrix(count, count + 1);
    // Σ A_i·u_i, to check that the solution gives N exactly.
    std::vector<ExprNode> cofactorTerms;
    std::size_t c = 0;
    for (const PartDenominator& d : parts_) {
        // D = d·u; the numerator over d contributes its coefficients times u.
        const ExprNode u = Expand(D / d.node);
        const ExprNode v = d.quadratic ? Expand(u * ExprNode::variable(x_)) : ExprNode();
        for (int j = 0; j <= n; ++j) {
            if (!spendWork()) return false;
            const Number power(n - j);
            if (d.quadratic) {
                M[j][c] = Coefficient(v, x_, power);
                M[j][c + 1] = Coefficient(u, x_, power);
            } else {
                M[j][c] = Coefficient(u, x_, power);
            }
        }
        if (d.quadratic) cofactorTerms.push_back(v);
        cofactorTerms.push_back(u);
        c += d.quadratic ? 2 : 1;
    }
    for (int j = 0; j <= n; ++j) M[j][count] = Coefficient(N, x_, Number(n - j));

    if (!RowReduce(M) || !StartsWithIdentity(M, count)) return false;
    for (std::size_t i = 0; i < count; ++i) numerators_.push_back(M[i][count]);
    // The system equates only the powers up to x^n; Σ A_i·u_i = N must hold
    // for every power, or the fractions would not add up to N/D.
    ExprNode residual = -N;
    for (std::size_t i = 0; i < count; ++i) residual += numerators_[i] * cofactorTerms[i];
    residual = Expand(residual);
    return residual.isPlainNumber() && residual.value.isZero() && !workExhausted();
}

ExprNode Decomposition::Fractions() const {
    ExprNode sum;
    std::size_t c = 0;
    for (const PartDenominator& d : parts_) {
        if (d.quadratic) {
            sum += (numerators_[c] * ExprNode::variable(x_) + numerators_[c + 1]) / d.node;
            c += 2;
        } else {
            sum += PowerByNumber(d.node, Number(-1.0)) * numerators_[c];
            c += 1;
        }
    }
    return sum;
}

}  // namespace

bool Apart(ExprNode& f, const std::u16string& x) {
    const FractionParts split = SplitFraction(f, false);
    if (!split.found) return false;

    // The polynomial part: N/D = Q + R/D when deg N ≥ deg D.
    ExprNode quotient;
    ExprNode N = Expand(split.numerator);
    const ExprNode H = Expand(split.denominator);
    bool divided = false;
    const Number degreeN = Degree(N, x);
    const Number degreeH = Degree(H, x);
    if (IsPolynomialWithProductTerms(N) && IsPolynomialWithProductTerms(H) && degreeN.isInteger() &&
        degreeH.isInteger() && !(degreeN < degreeH)) {
        DivisionResult division;
        if (PolynomialDivide(N, H, x, division)) {
            quotient = std::move(division.quotient);
            N = std::move(division.remainder);
            divided = true;
        }
    }

    ExprNode D = split.denominator;
    FactorIfUnivariate(D);
    if (workExhausted()) return false;
    if (D.isSum()) {
        if (!divided) return false;
        f = quotient + N / D;
        return true;
    }

    Decomposition parts(x);
    if (!parts.Collect(D) || !parts.Solve(N, D)) return false;
    ExprNode result = parts.Fractions() + quotient;
    if (workExhausted() || StructurallyEqual(result, f)) return false;
    f = std::move(result);
    return true;
}

}  // namespace vellmark
