// Multiplying out: Expand, Distribute and the binomial theorem.
#include <cmath>
#include <vector>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/sum_terms.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {

namespace {

// Powers beyond this are left unexpanded whatever the budget: their term
// lists alone would not fit in memory.
constexpr double kMaxExpandedPower = 1'000'000;
// Budget units per product of two terms: building one normalises it, a cost
// of some dozens of elementary steps.
constexpr std::int64_t kWorkPerProduct = 64;

// C(m, 0), ..., C(m, m) by the multiplicative formula, rounded at each step:
// exact while the values fit the 53-bit mantissa (the second half mirrors the
// first), the nearest doubles beyond.
std::vector<double> BinomialCoefficients(int m) {
    std::vector<double> c(static_cast<std::size_t>(m) + 1, 1.0);
    for (int i = 1; i <= m / 2; ++i) {
        const double next = std::round(c[static_cast<std::size_t>(i - 1)] * (m - i + 1) / i);
        c[static_cast<std::size_t>(i)] = next;
        c[static_cast<std::size_t>(m - i)] = next;
    }
    return c;
}

// The node without its children: a sum or product of its value and
// monomials, normalised.
ExprNode WithoutChildren(const ExprNode& node) {
    ExprNode base(node);
    base.children.clear();
    Normalize(base);
    return base;
}

// (first + rest)^m from the powers rest^0, rest^1, ...: the sum over i of
// C(m, i) first^(m-i) rest^i, each term distributed.
ExprNode PowerFromRest(const ExprNode& first, const std::vector<ExprNode>& restPowers, int m) {
    // Charged up front: the terms are not built when the budget cannot pay
    // for them.
    if (!spendWork(kWorkPerProduct * (static_cast<std::int64_t>(m) + 1))) return ExprNode();
    std::vector<ExprNode> parts;
    parts.reserve(static_cast<std::size_t>(m) + 1);
    const std::vector<double> coefficients = BinomialCoefficients(m);
    for (int i = 0; i <= m && !workExhausted(); ++i) {
        ExprNode scaled =
            PowerByNumber(first, Number(m - i)) * Number(coefficients[static_cast<std::size_t>(i)]);
        parts.push_back(Distribute(scaled, restPowers[static_cast<std::size_t>(i)]));
    }
    if (workExhausted()) return ExprNode();
    return SumOfTerms(parts);
}

// Binomial(base, i) for every i = 0..n; empty once the budget runs out.
std::vector<ExprNode> BinomialPowers(const ExprNode& base, int n) {
    std::vector<ExprNode> powers;
    DepthGuard guard;
    if (!guard.ok() || !spendWork(kWorkPerProduct * (static_cast<std::int64_t>(n) + 1))) {
        return powers;
    }
    powers.reserve(static_cast<std::size_t>(n) + 1);
    if (!IsMultiTermSum(base)) {
        for (int i = 0; i <= n; ++i) powers.push_back(PowerByNumber(base, Number(i)));
        return powers;
    }
    const std::vector<ExprNode> terms = SumTerms(base);
    const ExprNode rest = base - terms.front();
    const std::vector<ExprNode> restPowers = BinomialPowers(rest, n);
    if (restPowers.size() != static_cast<std::size_t>(n) + 1) return {};
    for (int m = 0; m <= n; ++m) powers.push_back(PowerFromRest(terms.front(), restPowers, m));
    return powers;
}

}  // namespace

ExprNode Distribute(const ExprNode& p, const ExprNode& q) {
    const bool pMulti = IsMultiTermSum(p);
    const bool qMulti = IsMultiTermSum(q);
    if (!pMulti && !qMulti) return p * q;
    const std::vector<ExprNode> pTerms = pMulti ? SumTerms(p) : std::vector<ExprNode>{p};
    const std::vector<ExprNode> qTerms = qMulti ? SumTerms(q) : std::vector<ExprNode>{q};
    const auto count = static_cast<std::int64_t>(pTerms.size() * qTerms.size());
    if (!spendWork(kWorkPerProduct * count)) return p * q;
    std::vector<ExprNode> products;
    products.reserve(pTerms.size() * qTerms.size());
    for (const ExprNode& t : pTerms) {
        if (workExhausted()) return p * q;
        for (const ExprNode& s : qTerms) products.push_back(t * s);
    }
    return SumOfTerms(products);
}

ExprNode Binomial(const ExprNode& base, int n) {
    if (n <= 1 || !IsMultiTermSum(base)) return PowerByNumber(base, Number(n));
    if (n > kMaxExpandedPower) {
        exhaustWork();
        return PowerByNumber(base, Number(n));
    }
    const std::vector<ExprNode> terms = SumTerms(base);
    const ExprNode rest = base - terms.front();
    const std::vector<ExprNode> restPowers = BinomialPowers(rest, n);
    if (restPowers.size() != static_cast<std::size_t>(n) + 1) return PowerByNumber(base, Number(n));
    ExprNode result = PowerFromRest(terms.front(), restPowers, n);
    if (workExhausted()) return PowerByNumber(base, Number(n));
    return result;
}

ExprNode Expand(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return node;
    if (node.isPlainNumber() || node.isSingleMonomial()) return node;

    if (node.isSum() && !node.children.empty()) {
        // The value and monomials plus every child expanded, summed at once.
        std::vector<ExprNode> terms{WithoutChildren(node)};
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
            if (workExhausted()) return node;
            terms.push_back(Expand(*child));
        }
        return SumOfTerms(terms);
    }
    if (node.isProduct() && !node.children.empty()) {
        // The children distributed over the rest, innermost (last) child
        // first.
        ExprNode result = WithoutChildren(node);
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
            if (workExhausted()) return node;
            result = Distribute(Expand(*child), result);
        }
        return result;
    }
    if (node.isIntegerPower() && std::fabs(node.value.realValue()) <= kMaxExpandedPower) {
        const int n = static_cast<int>(node.value.realValue());
        ExprNode base = Expand(node.children[0]);
        if (n >= 2) return Binomial(base, n);
        if (n <= -2) return PowerByNumber(Binomial(base, -n), Number(-1.0));
        if (n == -1) return PowerByNumber(std::move(base), Number(-1.0));
        return node;
    }
    if (node.isIntegerPower()) exhaustWork();
    return node;
}

void ExpandInPlace(ExprNode& node) {
    node = Expand(node);
}

}  // namespace vellmark
