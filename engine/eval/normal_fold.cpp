// Flattening and folding: constants into the node's value, monomial
// coefficients into a product's coefficient, nested sums and products
// dissolved, integer powers distributed over products, powers of numbers and
// of single monomials evaluated, functions mapped over lists.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/work_budget.h"
#include "engine/eval/normal_passes.h"
#include "engine/eval/normalize.h"

namespace vellmark::normal_form {
namespace {

using Index = std::ptrdiff_t;

// A sum or product holding an infinite number of its own (∞, ∞ + ln(x),
// ∞·x): infinite or undefined at every value of its variables.
bool NeverFinite(const ExprNode& node) {
    if (!(node.isSum() || node.isProduct())) return false;
    if (!node.value.isFinite()) return true;
    for (const Monomial& m : node.monomials)
        if (!m.coefficient.isFinite()) return true;
    return false;
}

// 0·u = 0 wherever u is defined; but 0·∞, 0·∞·x and 0·(∞ + ln(x)) are
// Indeterminate.
bool ZeroProduct(ExprNode& node) {
    if (!node.isProduct() || !node.value.isZero()) return false;
    bool undefined = std::any_of(node.children.begin(), node.children.end(), NeverFinite);
    for (const Monomial& m : node.monomials) undefined |= !m.coefficient.isFinite();
    node = ExprNode(undefined ? Number::indeterminate() : Number(0.0));
    return true;
}

bool FoldMonomials(ExprNode& node) {
    bool changed = false;
    std::vector<Monomial>& monomials = node.monomials;
    for (std::size_t i = 0; i < monomials.size();) {
        Monomial& m = monomials[i];
        if (m.coefficient.isZero() && !node.isProduct()) {
            monomials.erase(monomials.begin() + static_cast<Index>(i));
            changed = true;
            continue;
        }
        if (m.exponent.isZero() || m.coefficient.isZero()) {
            // A factor 0 in a product makes the whole product 0; a zero power
            // leaves its coefficient.
            if (node.isSum())
                node.value += m.coefficient;
            else if (node.isProduct())
                node.value *= m.coefficient;
            else if (node.isPower())
                node.value = m.coefficient.power(node.value);
            monomials.erase(monomials.begin() + static_cast<Index>(i));
            changed = true;
            continue;
        }
        if (node.isProduct() && !m.coefficient.isOne()) {
            node.value *= m.coefficient;
            m.coefficient = Number(1.0);
            changed = true;
        }
        ++i;
    }
    return changed;
}

// A sum of one child with value 0, or a product or power of one child with
// value 1, is that child.
bool ReplaceByOnlyChild(ExprNode& node) {
    if (!node.monomials.empty() || node.children.size() != 1) return false;
    const bool identity = node.isSum() ? node.value.isZero()
                                       : (node.isProduct() || node.isPower()) && node.value.isOne();
    if (!identity) return false;
    ExprNode child = std::move(node.children[0]);
    node = std::move(child);
    return true;
}

// u^(c) held as two children with a constant exponent: the exponent moves to
// the value.
bool ConstantExponentToValue(ExprNode& node) {
    if (!node.isPower() || node.children.size() != 2 || !node.children[1].isConstant())
        return false;
    const Number& exponent = node.children[1].value;
    node.value = node.value.isOne() ? exponent : exponent.power(node.value);
    node.children.pop_back();
    return true;
}

// Folds the children of a sum, product or power into the node where they
// belong there.
bool FoldChildren(ExprNode& node) {
    bool changed = false;
    std::vector<ExprNode>& children = node.children;
    for (std::size_t i = 0; i < children.size();) {
        if (!spendWork()) return changed;
        ExprNode& child = children[i];
        if (child.isSingleMonomial() && !node.isPower()) {
            node.monomials.push_back(std::move(child.monomials[0]));
            children.erase(children.begin() + static_cast<Index>(i));
            changed = true;
            continue;
        }
        if (child.isConstant()) {
            if (node.isPower()) {
                ++i;
                continue;
            }
            if (node.isSum())
                node.value += child.value;
            else
                node.value *= child.value;
            children.erase(children.begin() + static_cast<Index>(i));
            changed = true;
            continue;
        }
        if (child.isIntegerPower()) {
            if (child.value.isZero()) {
                // u^0 is 1: in a sum it counts as 1, in a product as nothing.
                child = ExprNode(Number(1.0));
                changed = true;
                continue;
            }
            if (child.value.isOne()) {
                ExprNode base = std::move(child.children[0]);
                child = std::move(base);
                changed = true;
                continue;
            }
            if (node.isIntegerPower()) {
                node.value *= child.value;
                ExprNode base = std::move(child.children[0]);
                child = std::move(base);
                changed = true;
                continue;
            }
        }
        if (child.kind == node.kind && !node.isPower()) {
            ExprNode inner = std::move(child);
            children.erase(children.begin() + static_cast<Index>(i));
            if (node.isSum())
                node.value += inner.value;
            else
                node.value *= inner.value;
            for (Monomial& m : inner.monomials) node.monomials.push_back(std::move(m));
            for (ExprNode& c : inner.children) children.push_back(std::move(c));
            changed = true;
            continue;
        }
        ++i;
    }
    return changed;
}

// ±∞ + u = ±∞ for every u that is finite wherever its variables are: such
// members of a sum go into its infinite value. The others stay: ln(x) + ∞ is
// -∞ + ∞ at x = 0, and ∞·x + ∞ is -∞ + ∞ at x = -1.
bool AbsorbIntoInfinity(ExprNode& sum) {
    if (!sum.isSum() || !(sum.value.isPlusInfinity() || sum.value.isMinusInfinity())) return false;
    const std::size_t members = sum.monomials.size() + sum.children.size();
    std::erase_if(sum.monomials,
                  [](const Monomial& m) { return FiniteForFiniteVariables(ExprNode(m)); });
    std::erase_if(sum.children, FiniteForFiniteVariables);
    return sum.monomials.size() + sum.children.size() != members;
}

// (c·m1·m2·u)^n = c^n · m1^n · m2^n · u^n for an integer n.
bool DistributeIntegerPower(ExprNode& node) {
    if (!node.isIntegerPower() || !node.children[0].isProduct()) return false;
    const Number n = node.value;
    ExprNode base = std::move(node.children[0]);
    ExprNode result(kNodeProduct, base.value.power(n));
    result.monomials = std::move(base.monomials);
    for (Monomial& m : result.monomials) m.exponent *= n;
    result.children.reserve(base.children.size());
    for (ExprNode& c : base.children) {
        if (!spendWork()) break;
        result.children.push_back(PowerByNumber(std::move(c), n));
    }
    node = std::move(result);
    return true;
}

// A product or power left with one monomial and no children becomes that
// monomial (a power only where PowerOfMonomial splits it; otherwise the
// monomial becomes its child); with nothing at all it is its constant.
bool CollapseChildless(ExprNode& node) {
    if (!(node.isProduct() || node.isPower()) || !node.children.empty()) return false;
    if (node.monomials.empty()) {
        node.kind = kNodeSum;
        return false;
    }
    if (node.monomials.size() != 1) return false;
    Monomial m = std::move(node.monomials[0]);
    node.monomials.clear();
    if (node.isPower()) {
        ExprNode split;
        if (PowerOfMonomial(m, node.value, split)) {
            node = std::move(split);
        } else {
            node.children.push_back(ExprNode(m));
        }
        return true;
    }
    m.coefficient *= node.value;
    ExprNode sum;
    sum.monomials.push_back(std::move(m));
    node = std::move(sum);
    return true;
}

// -(v + c·m + ... + u + ...) = -v + (-c)·m + ... + (-1)·u + ...; false, with
// the sum untouched, when the work budget cannot pay for it.
bool NegateMembers(ExprNode& sum) {
    if (!spendWork(static_cast<std::int64_t>(sum.children.size()))) return false;
    sum.value.negate();
    for (Monomial& m : sum.monomials) m.coefficient.negate();
    for (ExprNode& term : sum.children) term *= Number(-1.0);
    return true;
}

// -1·(a + b + ...) = -a - b - ...
bool NegateSum(ExprNode& node) {
    if (!node.isProduct() || !(node.value == Number(-1.0)) || !node.monomials.empty() ||
        node.children.size() != 1 || !node.children[0].isSum() || !NegateMembers(node.children[0]))
        return false;
    ExprNode sum = std::move(node.children[0]);
    node = std::move(sum);
    return true;
}

// c·(-s)·u = (-c)·s·u: a sum that is a factor of a product never leads
// negative, its sign goes to the coefficient, so that (x+1)·(-1)·2 and
// 2·(-1)·(x+1) are both -2(x+1) and 2(-x-1) is that too.
bool SumFactorsLeadPositive(ExprNode& product) {
    if (!product.isProduct()) return false;
    bool changed = false;
    for (ExprNode& factor : product.children) {
        if (!factor.isSum() || !LeadsNegative(factor) || !NegateMembers(factor)) continue;
        Normalize(factor);
        product.value.negate();
        changed = true;
    }
    return changed;
}

// (-s)^n = s^n for an even n and -(s^n) for an odd one: an integer power of
// a sum of several members is taken of the sum leading positive, so that
// 1/(-(x+1)) is -1/(x+1). (A single monomial has its own power rule.)
bool PoweredSumLeadsPositive(ExprNode& power) {
    if (!power.isIntegerPower()) return false;
    ExprNode& base = power.children[0];
    if (!base.isSum() || base.isSingleMonomial() || !LeadsNegative(base) || !NegateMembers(base))
        return false;
    Normalize(base);
    if (power.value.mod(Number(2.0)).isZero()) return true;
    ExprNode negated(kNodeProduct, Number(-1.0));
    negated.children.push_back(std::move(power));
    Normalize(negated.children[0]);
    power = std::move(negated);
    return true;
}

// Powers of numbers and of single monomials.
bool FoldSimplePower(ExprNode& node) {
    if (!node.isSimplePower()) return false;
    const ExprNode& child = node.children[0];
    const Number& exponent = node.value;
    if (child.isConstant()) {
        const Number& base = child.value;
        if (base == Number(-1.0) && exponent.isFraction() &&
            exponent.denominator() == Number(2.0)) {
            node = ExprNode(base.power(exponent));
            return false;
        }
        if (base.isInteger() && exponent == Half()) {
            ExprNode root;
            if (!SquareRootOfInteger(base.realValue(), root)) return false;
            const bool number = root.isPlainNumber();
            node = std::move(root);
            return !number;
        }
        if (!exponent.isFraction()) {
            node = ExprNode(base.power(exponent));
            return false;
        }
        Number value = base.power(exponent);
        if (value.isInteger()) node = ExprNode(value);
        return false;
    }
    if (child.isSingleMonomial()) {
        ExprNode result;
        if (!PowerOfMonomial(child.monomials[0], exponent, result)) return false;
        node = std::move(result);
        return true;
    }
    return false;
}

// f({a, b, ...}) = {f(a), f(b), ...}.
bool MapFunctionOverList(ExprNode& node) {
    if (!node.isFunction() || node.children.size() != 1 || !node.children[0].isList()) return false;
    const int id = node.functionId();
    ExprNode list = std::move(node.children[0]);
    for (ExprNode& element : list.children) {
        if (!spendWork()) break;
        element = MakeFunction(id, std::move(element));
        Normalize(element);
    }
    node = std::move(list);
    return true;
}

}  // namespace

bool FlattenAndFold(ExprNode& node) {
    if (node.isFunction()) return MapFunctionOverList(node);
    if (!(node.isSum() || node.isProduct() || node.isPower())) return false;
    if (ZeroProduct(node)) return false;
    bool changed = FoldMonomials(node);
    if (ReplaceByOnlyChild(node)) return changed;
    if (ConstantExponentToValue(node)) changed = true;
    changed |= FoldChildren(node);
    changed |= AbsorbIntoInfinity(node);
    if (DistributeIntegerPower(node)) return true;
    changed |= CollapseChildless(node);
    changed |= SumFactorsLeadPositive(node);
    changed |= NegateSum(node);
    changed |= PoweredSumLeadsPositive(node);
    changed |= FoldSimplePower(node);
    return changed;
}

}  // namespace vellmark::normal_form
