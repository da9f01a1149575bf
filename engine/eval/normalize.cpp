#include "engine/eval/normalize.h"

#include <utility>

#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normal_passes.h"

namespace vellmark {
namespace {

// A guard against rewriting rules that undo each other forever when no work
// budget is installed (inside one, the budget ends the loop much earlier).
constexpr int kMaxRounds = 100000;

// Functions whose value of any plain number, exact or not, is taken at once.
bool EvaluatedAtOnce(int id) {
    switch (id) {
        case fn::ceiling:
        case fn::fPart:
        case fn::iPart:
        case fn::abs:
        case fn::re:
        case fn::im:
            return true;
        default:
            return false;
    }
}

bool AllChildrenPlainNumbers(const ExprNode& node) {
    for (const ExprNode& child : node.children)
        if (!child.isPlainNumber()) return false;
    return true;
}

// An undefined value or monomial in the node itself.
bool HoldsIndeterminate(const ExprNode& node) {
    if (node.value.isIndeterminate()) return true;
    for (const Monomial& m : node.monomials)
        if (m.coefficient.isIndeterminate() || m.exponent.isIndeterminate()) return true;
    return false;
}

// c0^(c1^value) with Number powers, folded from the last child to the first.
Number FoldPowerTower(const ExprNode& node) {
    Number result = node.value;
    for (std::size_t i = node.children.size(); i-- > 0;)
        result = node.children[i].value.power(result);
    return result;
}

}  // namespace

namespace normal_form {

Number Half() {
    return Number::fromRatio(1.0, 2.0);
}

ExprNode MakeSimplePower(ExprNode base, const Number& exponent) {
    ExprNode power(kNodePower, exponent);
    power.children.push_back(std::move(base));
    return power;
}

ExprNode MakeFunction(int id, ExprNode argument) {
    ExprNode function(kNodeFunction + id, Number(1.0));
    function.children.push_back(std::move(argument));
    return function;
}

}  // namespace normal_form

void Normalize(ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok()) return;
    if (node.isPlainNumber()) return;
    if (node.value.isIndeterminate()) {
        node = ExprNode(Number::indeterminate());
        return;
    }
    if (EvaluatedAtOnce(node.functionId()) && !node.children.empty() &&
        node.children[0].isPlainNumber()) {
        Approximate(node);
        return;
    }
    for (ExprNode& child : node.children) {
        Normalize(child);
        if (workExhausted()) return;
    }
    if (node.isPower() && node.children.size() == 2 && AllChildrenPlainNumbers(node)) {
        node = ExprNode(FoldPowerTower(node));
        return;
    }
    if (node.isList()) return;

    for (int round = 0; round < kMaxRounds; ++round) {
        if (!spendWork(1 + static_cast<std::int64_t>(node.children.size() + node.monomials.size())))
            return;
        bool changed = normal_form::CollectLikeChildren(node);
        changed |= normal_form::FlattenAndFold(node);
        changed |= node.combineLikeMonomials();
        changed |= normal_form::ApplyFunctionIdentities(node);
        normal_form::FoldNumericFunction(node);
        if (!changed || workExhausted()) break;
    }
    // Folding may have made the value undefined (x + inf - inf), or a
    // monomial's coefficient (x·(inf - inf)).
    if (HoldsIndeterminate(node) && !node.isList()) {
        node = ExprNode(Number::indeterminate());
        return;
    }
    node.canonicalSort();
}

bool LikeTerms(const ExprNode& a, const ExprNode& b, bool compareValues, bool compareChildren) {
    if (a.kind != b.kind) return false;
    if (compareValues && !(a.value == b.value)) return false;
    if (a.monomials.size() != b.monomials.size()) return false;
    for (std::size_t i = 0; i < a.monomials.size(); ++i) {
        const Monomial& m = a.monomials[i];
        const Monomial& n = b.monomials[i];
        if (m.name != n.name || !(m.coefficient == n.coefficient) || !(m.exponent == n.exponent))
            return false;
    }
    if (!compareChildren) return true;
    if (a.children.size() != b.children.size()) return false;
    DepthGuard guard;
    if (!guard.ok()) return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!StructurallyEqual(a.children[i], b.children[i])) return false;
    return true;
}

bool StructurallyEqual(const ExprNode& a, const ExprNode& b) {
    return LikeTerms(a, b, true, true);
}

}  // namespace vellmark
