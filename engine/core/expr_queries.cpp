/*
 * Answers yes-or-no questions about an expression tree by walking it with an explicit stack, so a
 * deep tree cannot exhaust the call stack. Three of the queries hand a visitor to one shared walk
 * and carry their result out through captured locals; the visitor returns false once the answer is
 * settled. The depth query runs its own loop because it must keep a level beside each node.
 */
#include "engine/core/expr_queries.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

// Calls `visit` for every node of the tree, without recursion. `visit`
// returns false to stop the walk early.
template <typename Visit>
void ForEachNode(const ExprNode& root, Visit&& visit) {
    std::vector<const ExprNode*> pending{&root};
    while (!pending.empty()) {
        const ExprNode* node = pending.back();
        pending.pop_back();
        spendWork();
        if (!visit(*node)) return;
        // The stack holds pointers into the tree, so a visitor must not alter it. The last child
        // is visited first.
        for (const ExprNode& child : node->children) pending.push_back(&child);
    }
}

}  // namespace

bool SingleVariable(const ExprNode& expression, std::u16string& name) {
    std::u16string found;
    bool several = false;
    ForEachNode(expression, [&](const ExprNode& node) {
        for (const Monomial& monomial : node.monomials) {
            if (monomial.isConstantName()) continue;
            // An empty `found` means no variable seen yet. With x, pi, x the walk ends with "x";
            // with x, y it stops at y and leaves `name` untouched.
            if (found.empty()) {
                found = monomial.name;
            } else if (monomial.name != found) {
                several = true;
                return false;
            }
        }
        return true;
    });
    if (several) return false;
    name = found.empty() ? u"x" : found;
    return true;
}

bool ContainsName(const ExprNode& expression, const std::u16string& name) {
    bool contains = false;
    ForEachNode(expression, [&](const ExprNode& node) {
        for (const Monomial& monomial : node.monomials) {
            if (monomial.name == name) contains = true;
        }
        return !contains;
    });
    return contains;
}

bool HoldsLostValue(const ExprNode& expression) {
    auto lost = [](const Number& n) {
        return std::isnan(n.reNum()) || std::isnan(n.reDen()) || std::isnan(n.imNum()) ||
               std::isnan(n.imDen());
    };
    bool found = false;
    ForEachNode(expression, [&](const ExprNode& node) {
        // Plain assignment cannot erase an earlier hit, because the walk stops at the first one.
        found = lost(node.value);
        for (const Monomial& m : node.monomials)
            found = found || lost(m.coefficient) || lost(m.exponent);
        return !found;
    });
    return found;
}

bool DeeperThan(const ExprNode& expression, int depth) {
    std::vector<std::pair<const ExprNode*, int>> pending{{&expression, 1}};
    while (!pending.empty()) {
        // Copied, not referenced: pop_back destroys the stack entry.
        auto [node, level] = pending.back();
        pending.pop_back();
        if (level > depth) return true;
        // A walk ended here also answers false, so false alone does not prove the tree is shallow.
        if (!spendWork()) return false;
        for (const ExprNode& child : node->children) pending.push_back({&child, level + 1});
    }
    return false;
}

}  // namespace vellmark
