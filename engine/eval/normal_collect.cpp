// Collecting like children: k·u + m·u = (k + m)·u in a sum and
// u^a · u^b = u^(a + b) in a product. One group is collected per call, so large
// sums converge over several rounds of the fixpoint loop.
#include <utility>

#include "engine/core/work_budget.h"
#include "engine/eval/normal_passes.h"
#include "engine/eval/normalize.h"

namespace vellmark::normal_form {
namespace {

// A product holding a single child and nothing else: coefficient·u.
bool IsScaledChild(const ExprNode& node) {
    return node.isProduct() && node.children.size() == 1 && node.monomials.empty();
}

// The sum without its child `skip`, compared with `other`, with no copy made.
bool SumWithoutChildEquals(const ExprNode& sum, std::size_t skip, const ExprNode& other) {
    if (!other.isSum() || !(sum.value == other.value)) return false;
    if (!LikeTerms(sum, other, false, false)) return false;
    if (other.children.size() + 1 != sum.children.size()) return false;
    for (std::size_t i = 0, k = 0; i < sum.children.size(); ++i) {
        if (i == skip) continue;
        if (!StructurallyEqual(sum.children[i], other.children[k++])) return false;
    }
    return true;
}

// s + c·s with s itself a sum, written as one sum and one scaled copy of it:
// becomes (c + 1)·s. The scaled copy is the child with more children (the
// second on a tie); with its coefficient set to 1 it normalises to its only
// child, which is compared with the rest of the sum without copying either.
bool CollectSumWithScaledSelf(ExprNode& sum) {
    std::size_t pick = sum.children[0].children.size() > sum.children[1].children.size() ? 0 : 1;
    const ExprNode& scaled = sum.children[pick];
    if (!IsScaledChild(scaled) || !scaled.children[0].isSum()) return false;
    if (!SumWithoutChildEquals(sum, pick, scaled.children[0])) return false;
    const Number factor = scaled.value + Number(1.0);
    sum.children.erase(sum.children.begin() + static_cast<std::ptrdiff_t>(pick));
    ExprNode rest = std::move(sum);
    sum = std::move(rest) * factor;
    return true;
}

bool CollectTerms(ExprNode& sum) {
    std::vector<ExprNode>& children = sum.children;
    if (children.size() == 2 && children[0].isProduct() && children[1].isProduct() &&
        CollectSumWithScaledSelf(sum))
        return true;

    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!spendWork(static_cast<std::int64_t>(children.size()))) return false;
        const bool iProduct = children[i].isProduct();
        if (iProduct && !children[i].value.isFinite()) return false;
        Number k = iProduct ? children[i].value : Number(1.0);
        bool matched = false;
        for (std::size_t j = i + 1; j < children.size();) {
            const ExprNode& a = children[i];
            const ExprNode& b = children[j];
            const bool jProduct = b.isProduct();
            if (jProduct && !b.value.isFinite()) return false;
            bool match = true;
            if (iProduct && jProduct && LikeTerms(a, b, false, true))
                k += b.value;
            else if (IsScaledChild(a) && StructurallyEqual(b, a.children[0]))
                k += Number(1.0);
            else if (IsScaledChild(b) && StructurallyEqual(b.children[0], a))
                k += b.value;
            else if (!iProduct && !jProduct && !a.isPower() && StructurallyEqual(a, b))
                k += Number(1.0);
            else
                match = false;
            if (match) {
                children.erase(children.begin() + static_cast<std::ptrdiff_t>(j));
                matched = true;
            } else {
                ++j;
            }
        }
        if (!matched) continue;
        ExprNode& term = children[i];
        if (k.isZero()) {
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (iProduct) {
            // The new coefficient may leave a product of one child with
            // coefficient 1, which must fold away.
            term.value = k;
            Normalize(term);
        } else {
            term *= k;
        }
        return true;
    }
    return false;
}

// The base and exponent a child contributes to a product: u^a for a simple
// power, u^1 for anything else (a tower counts as a base of its own).
bool IsExponentFactor(const ExprNode& node) {
    return node.isSimplePower();
}

// The product's own monomials equal to the base of `factor`, a power of a
// product of those same monomials alone: x·y·(x·y)^a = (x·y)^(a + 1).
bool OwnMonomialsMatchBase(const ExprNode& product, const ExprNode& factor) {
    if (product.monomials.empty() || !IsExponentFactor(factor)) return false;
    const ExprNode& base = factor.children[0];
    return base.isProduct() && base.children.empty() && base.value.isOne() &&
           LikeTerms(product, base, false, false);
}

bool CollectFactors(ExprNode& product) {
    std::vector<ExprNode>& children = product.children;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!spendWork(static_cast<std::int64_t>(children.size()))) return false;
        const bool iPower = IsExponentFactor(children[i]);
        Number e = iPower ? children[i].value : Number(1.0);
        bool matched = false;
        for (std::size_t j = i + 1; j < children.size();) {
            ExprNode& a = children[i];
            const ExprNode& b = children[j];
            const bool jPower = IsExponentFactor(b);
            bool match = true;
            if (iPower && jPower && StructurallyEqual(a.children[0], b.children[0])) {
                e += b.value;
            } else if (iPower && jPower && !matched && a.children[0].isPlainNumber() &&
                       b.children[0].isPlainNumber() && a.value == b.value) {
                // 2^(1/2)·3^(1/2) = 6^(1/2); the product is normalised again.
                a.children[0].value *= b.children[0].value;
                Normalize(a);
                children.erase(children.begin() + static_cast<std::ptrdiff_t>(j));
                return true;
            } else if (iPower && StructurallyEqual(a.children[0], b)) {
                e += Number(1.0);
            } else if (jPower && StructurallyEqual(b.children[0], a)) {
                e += b.value;
            } else if (!iPower && !jPower && StructurallyEqual(a, b)) {
                e += Number(1.0);
            } else {
                match = false;
            }
            if (match) {
                children.erase(children.begin() + static_cast<std::ptrdiff_t>(j));
                matched = true;
            } else {
                ++j;
            }
        }
        if (OwnMonomialsMatchBase(product, children[i])) {
            e += Number(1.0);
            product.monomials.clear();
            matched = true;
        }
        if (!matched) continue;
        ExprNode& factor = children[i];
        if (e.isZero()) {
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (iPower) {
            // 4^(1/4)·4^(1/4) = 4^(1/2) is a number again.
            factor.value = e;
            Normalize(factor);
        } else if (!e.isOne()) {
            factor = MakeSimplePower(std::move(factor), e);
            Normalize(factor);
        }
        return true;
    }
    return false;
}

}  // namespace

bool CollectLikeChildren(ExprNode& node) {
    if (node.children.size() < 1) return false;
    if (node.isSum()) return node.children.size() >= 2 && CollectTerms(node);
    if (node.isProduct()) return CollectFactors(node);
    return false;
}

}  // namespace vellmark::normal_form
