#include "engine/algebra/sum_terms.h"

#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// Budget units of one arithmetic step on plain numbers, and per further node
// of its operands.
constexpr std::int64_t kWorkPerStep = 16;
constexpr std::int64_t kWorkPerExtraNode = 64;

}  // namespace

bool IsMultiTermSum(const ExprNode& node) {
    if (!node.isSum()) return false;
    const std::size_t count =
        node.children.size() + node.monomials.size() + (node.value.isZero() ? 0 : 1);
    return count > 1;
}

std::vector<ExprNode> SumTerms(const ExprNode& node) {
    if (!node.isSum()) return {node};
    std::vector<ExprNode> terms;
    terms.reserve(node.children.size() + node.monomials.size() + 1);
    for (const ExprNode& child : node.children) terms.push_back(child);
    for (const Monomial& m : node.monomials) terms.emplace_back(m);
    if (!node.value.isZero()) terms.emplace_back(node.value);
    return terms;
}

ExprNode SumOfTerms(const std::vector<ExprNode>& terms) {
    ExprNode sum;
    // Collecting like sub-expressions compares every pair of children at
    // least once: the budget pays for that before it starts.
    const auto count = static_cast<std::int64_t>(terms.size());
    if (!spendWork(count + count * count)) return sum;
    for (const ExprNode& term : terms) sum.merge(term);
    Normalize(sum);
    return sum;
}

std::size_t TreeSize(const ExprNode& node, std::size_t cap) {
    std::size_t size = 0;
    std::vector<const ExprNode*> pending{&node};
    while (!pending.empty() && size < cap) {
        const ExprNode* current = pending.back();
        pending.pop_back();
        size += 1 + current->monomials.size();
        for (const ExprNode& child : current->children) pending.push_back(&child);
    }
    return size;
}

bool SpendOnArithmetic(const ExprNode& a, const ExprNode& b, const ExprNode& c) {
    const auto nodes = static_cast<std::int64_t>(TreeSize(a) + TreeSize(b) + TreeSize(c));
    return spendWork(kWorkPerStep + kWorkPerExtraNode * (nodes - 3));
}

}  // namespace vellmark
