// Collecting like children: k·u + m·u = (k + m)·u in a sum and
// u^a · u^b = u^(a + b) in a product. The children are sorted by what they
// collect on, so that every group is found at once in n·log(n) comparisons.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/canonical_order.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normal_passes.h"
#include "engine/eval/normalize.h"

namespace vellmark::normal_form {
namespace {

// A product holding a single child and nothing else: coefficient·u.
bool IsScaledChild(const ExprNode& node) {
    return node.isProduct() && node.children.size() == 1 && node.monomials.empty();
}

// Removes the items marked in `removed`, keeping the order of the rest.
template <class T>
void RemoveMarked(std::vector<T>& items, const std::vector<bool>& removed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (removed[i]) continue;
        if (kept != i) items[kept] = std::move(items[i]);
        ++kept;
    }
    items.resize(kept);
}

// Finds every item of `wanted` among the items of `pool` other than the one
// at `skip`, each pool item used once, and marks the ones found in `taken`.
// False when one is missing. `compare` is a three-way total order.
template <class T, class Compare>
bool FindEach(const std::vector<T>& pool, std::size_t skip, const std::vector<T>& wanted,
              Compare compare, std::vector<bool>& taken) {
    taken.assign(pool.size(), false);
    if (wanted.empty()) return true;
    if (!spendWork(SortingWork(pool.size()) + SortingWork(wanted.size()))) return false;
    std::vector<std::size_t> sorted;
    sorted.reserve(pool.size());
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (i != skip) sorted.push_back(i);
    std::sort(sorted.begin(), sorted.end(),
              [&](std::size_t i, std::size_t j) { return compare(pool[i], pool[j]) < 0; });
    for (const T& item : wanted) {
        auto at =
            std::lower_bound(sorted.begin(), sorted.end(), item,
                             [&](std::size_t i, const T& w) { return compare(pool[i], w) < 0; });
        while (at != sorted.end() && taken[*at] && compare(pool[*at], item) == 0) ++at;
        if (at == sorted.end() || compare(pool[*at], item) != 0) return false;
        taken[*at] = true;
    }
    return true;
}

// s + c·s = (c + 1)·s for a sum s whose members (its value when not 0, its
// monomials and its children) all stand in this sum beside c·s; x - x is the
// first example: x + sin(x) - (x + sin(x)) = 0.
bool CollectScaledSubSum(ExprNode& sum) {
    std::vector<ExprNode>& children = sum.children;
    std::vector<bool> takenChildren;
    std::vector<bool> takenMonomials;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ExprNode& scaled = children[i];
        if (!IsScaledChild(scaled) || !scaled.children[0].isSum() || !scaled.value.isFinite())
            continue;
        const ExprNode& s = scaled.children[0];
        if (!s.value.isZero() && !(s.value == sum.value)) continue;
        if (!FindEach(children, i, s.children, CompareNodes, takenChildren) ||
            !FindEach(sum.monomials, sum.monomials.size(), s.monomials, CompareMonomials,
                      takenMonomials))
            continue;
        sum.value -= s.value;
        RemoveMarked(sum.monomials, takenMonomials);
        ExprNode& collected = children[i];
        collected.value += Number(1.0);
        if (collected.value.isZero())
            takenChildren[i] = true;
        else
            Normalize(collected);
        RemoveMarked(children, takenChildren);
        return true;
    }
    return false;
}

// A product with other factors than a single child: k·u with u the rest of
// it, compared without its coefficient.
bool IsCoefficientTimesRest(const ExprNode& node) {
    return node.isProduct() && !IsScaledChild(node);
}

// What a term of a sum collects on: k·u and u alike have the base u.
const ExprNode& TermBase(const ExprNode& term) {
    return IsScaledChild(term) ? term.children[0] : term;
}

// Terms in the order of their bases; negating a term keeps its place.
int CompareTermBases(const ExprNode& a, const ExprNode& b) {
    const bool aRest = IsCoefficientTimesRest(a);
    const bool bRest = IsCoefficientTimesRest(b);
    if (aRest != bRest) return aRest ? -1 : 1;
    return aRest ? CompareWithoutValues(a, b) : CompareNodes(TermBase(a), TermBase(b));
}

// k for a term k·u: a product's coefficient, 1 for any other term.
Number TermCoefficient(const ExprNode& term) {
    return term.isProduct() ? term.value : Number(1.0);
}

// k₁·u + k₂·u + … = (k₁ + k₂ + …)·u for every group of terms with the same
// base u, whether u stands alone (k = 1) or in a product.
bool CollectTerms(ExprNode& sum) {
    std::vector<ExprNode>& children = sum.children;
    const auto groups = GroupsOfEqualKeys(children.size(), [&](std::size_t i, std::size_t j) {
        return CompareTermBases(children[i], children[j]);
    });
    auto coefficient = [&](std::size_t i) { return TermCoefficient(children[i]); };
    std::vector<bool> removed(children.size(), false);
    bool changed = false;
    for (const std::vector<std::size_t>& group : groups) {
        // ∞·u - ∞·u has no coefficient to collect to: such groups stay.
        if (std::any_of(group.begin(), group.end(),
                        [&](std::size_t i) { return !coefficient(i).isFinite(); }))
            continue;
        Number k = coefficient(group[0]);
        for (std::size_t g = 1; g < group.size(); ++g) {
            k += coefficient(group[g]);
            removed[group[g]] = true;
        }
        changed = true;
        ExprNode& term = children[group[0]];
        if (k.isZero()) {
            removed[group[0]] = true;
        } else if (term.isProduct()) {
            // The new coefficient may leave a product of one child with
            // coefficient 1, which must fold away.
            term.value = k;
            Normalize(term);
        } else {
            term *= k;
        }
    }
    RemoveMarked(children, removed);
    return changed;
}

// What a factor of a product collects on: u^a and u alike have the base u
// (a tower counts as a base of its own).
const ExprNode& FactorBase(const ExprNode& factor) {
    return factor.isSimplePower() ? factor.children[0] : factor;
}

Number FactorExponent(const ExprNode& factor) {
    return factor.isSimplePower() ? factor.value : Number(1.0);
}

// The product's own monomials equal to the base of `factor`, a power of a
// product of those same monomials alone: x·y·(x·y)^a = (x·y)^(a + 1).
bool OwnMonomialsMatchBase(const ExprNode& product, const ExprNode& factor) {
    if (product.monomials.empty() || !factor.isSimplePower()) return false;
    const ExprNode& base = factor.children[0];
    return base.isProduct() && base.children.empty() && base.value.isOne() &&
           LikeTerms(product, base, false, false);
}

// u^e with the collected exponent e: u^0 goes, u^1 stays u.
void SetExponent(std::vector<ExprNode>& children, std::size_t i, const Number& e,
                 std::vector<bool>& removed) {
    ExprNode& factor = children[i];
    if (e.isZero()) {
        removed[i] = true;
    } else if (factor.isSimplePower()) {
        // 4^(1/4)·4^(1/4) = 4^(1/2) is a number again.
        factor.value = e;
        Normalize(factor);
    } else if (!e.isOne()) {
        factor = MakeSimplePower(std::move(factor), e);
        Normalize(factor);
    }
}

// a^r · b^r = (a·b)^r for two different numbers a and b with a > 0 (two
// negative bases would turn the angle), the first such pair in the product;
// the product is normalised again.
bool MultiplyNumberBases(std::vector<ExprNode>& children) {
    std::vector<std::size_t> numberPowers;
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i].isSimplePower() && children[i].children[0].isPlainNumber())
            numberPowers.push_back(i);
    const auto groups = GroupsOfEqualKeys(numberPowers.size(), [&](std::size_t i, std::size_t j) {
        return CompareNumbers(children[numberPowers[i]].value, children[numberPowers[j]].value);
    });
    auto positiveBase = [&](std::size_t g) {
        return children[numberPowers[g]].children[0].value > 0.0;
    };
    // In the group that starts first, its first member paired with the first
    // positive base after it (or the first member, if positive, with the
    // second); a NaN exponent equals nothing.
    std::optional<std::pair<std::size_t, std::size_t>> pair;
    for (const std::vector<std::size_t>& group : groups) {
        const Number& exponent = children[numberPowers[group[0]]].value;
        if (!(exponent == children[numberPowers[group[1]]].value)) continue;
        std::optional<std::pair<std::size_t, std::size_t>> candidate;
        if (positiveBase(group[0])) {
            candidate = std::pair{group[0], group[1]};
        } else {
            auto positive = std::find_if(group.begin() + 1, group.end(), positiveBase);
            if (positive != group.end()) candidate = std::pair{group[0], *positive};
        }
        if (candidate && (!pair || numberPowers[candidate->first] < numberPowers[pair->first]))
            pair = candidate;
    }
    if (!pair) return false;
    ExprNode& a = children[numberPowers[pair->first]];
    const ExprNode& b = children[numberPowers[pair->second]];
    a.children[0].value *= b.children[0].value;
    Normalize(a);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(numberPowers[pair->second]));
    return true;
}

// u^a · u^b · … = u^(a + b + …) for every group of factors with the same
// base u; else the first pair of powers of numbers with equal exponents.
bool CollectFactors(ExprNode& product) {
    std::vector<ExprNode>& children = product.children;
    const auto groups = GroupsOfEqualKeys(children.size(), [&](std::size_t i, std::size_t j) {
        return CompareNodes(FactorBase(children[i]), FactorBase(children[j]));
    });
    // Each position's collected exponent; for a group its first position.
    std::vector<Number> exponents;
    std::vector<bool> removed(children.size(), false);
    std::vector<bool> collected(children.size(), false);
    exponents.reserve(children.size());
    for (const ExprNode& child : children) exponents.push_back(FactorExponent(child));
    for (const std::vector<std::size_t>& group : groups) {
        for (std::size_t g = 1; g < group.size(); ++g) {
            exponents[group[0]] += exponents[group[g]];
            removed[group[g]] = true;
        }
        collected[group[0]] = true;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (removed[i] || !OwnMonomialsMatchBase(product, children[i])) continue;
        exponents[i] += Number(1.0);
        product.monomials.clear();
        collected[i] = true;
        break;
    }
    bool any = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!collected[i]) continue;
        SetExponent(children, i, exponents[i], removed);
        any = true;
    }
    RemoveMarked(children, removed);
    return any || MultiplyNumberBases(children);
}

// The sign a coefficient gives the term it scales: that of its real part, or
// of its imaginary part when the real part is 0.
bool CountsNegative(const Number& c) {
    if (c.isMinusInfinity()) return true;
    if (!c.isFinite()) return false;
    const double re = c.realValue();
    return re < 0.0 || (re == 0.0 && c.imagValue() < 0.0);
}

}  // namespace

// The leading member: the first monomial, else the first term by its base.
bool LeadsNegative(const ExprNode& sum) {
    if (!sum.monomials.empty())
        return CountsNegative(
            std::min_element(sum.monomials.begin(), sum.monomials.end(), MonomialBefore)
                ->coefficient);
    if (sum.children.empty() || !spendWork(static_cast<std::int64_t>(sum.children.size())))
        return false;
    const auto lead = std::min_element(
        sum.children.begin(), sum.children.end(),
        [](const ExprNode& a, const ExprNode& b) { return CompareTermBases(a, b) < 0; });
    return CountsNegative(TermCoefficient(*lead));
}

bool CollectLikeChildren(ExprNode& node) {
    if (node.children.size() < 1) return false;
    if (node.isSum())
        return CollectScaledSubSum(node) || (node.children.size() >= 2 && CollectTerms(node));
    if (node.isProduct()) return CollectFactors(node);
    return false;
}

}  // namespace vellmark::normal_form
