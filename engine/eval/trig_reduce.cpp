// The TrigReduce builtin: two Pythagorean-style rewrites applied bottom-up.
#include <utility>

#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normal_passes.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

bool IsSimpleFunctionOf(const ExprNode& node, FunctionId id) {
    return node.isFunction(id) && node.isSimpleFunction();
}

// (cos(a) + sin(a))^2 = sin(2a) + 1.
bool ReduceSquaredSum(ExprNode& node) {
    if (!node.isSimplePower(Number(2.0))) return false;
    const ExprNode& sum = node.children[0];
    // The match is by position and exact: cos as child 0, sin as child 1, the same angle in both,
    // and no constant or monomial beside them.
    if (!sum.isSum() || !sum.value.isZero() || !sum.monomials.empty() || sum.children.size() != 2 ||
        !IsSimpleFunctionOf(sum.children[0], fn::cos) ||
        !IsSimpleFunctionOf(sum.children[1], fn::sin) ||
        !StructurallyEqual(sum.children[0].children[0], sum.children[1].children[0]))
        return false;
    // `sum` refers into `node`, so the angle is copied out before `node` is overwritten.
    ExprNode doubled = sum.children[1].children[0] * Number(2.0);
    ExprNode sine = normal_form::MakeFunction(fn::sin, std::move(doubled));
    Normalize(sine);
    node = std::move(sine) + Number(1.0);
    return true;
}

// 1 - sin(a)^2 = cos(a)^2, and sin(a)^2 - 1 = -cos(a)^2 (the form the sum
// takes as a factor of a product).
bool ReduceOneMinusSineSquared(ExprNode& node) {
    if (!node.isSum() || !node.monomials.empty() || node.children.size() != 1) return false;
    const Number one = node.value;
    if (!(one == Number(1.0) || one == Number(-1.0))) return false;
    const ExprNode& term = node.children[0];
    // A coefficient of sin(a)^2 sits in the value of a product around it; a bare power counts as
    // coefficient 1. So 1 - sin(a)^2 has constant 1 and coefficient -1, and sin(a)^2 - 1 has the
    // two signs swapped.
    const bool scaled = term.isProduct() && term.monomials.empty() && term.children.size() == 1;
    const ExprNode& square = scaled ? term.children[0] : term;
    if (!((scaled ? term.value : Number(1.0)) == -one) || !square.isSimplePower(Number(2.0)) ||
        !IsSimpleFunctionOf(square.children[0], fn::sin))
        return false;
    ExprNode cosine = normal_form::MakeFunction(fn::cos, square.children[0].children[0]);
    Normalize(cosine);
    node = PowerByNumber(std::move(cosine), Number(2.0)) * one;
    return true;
}

// Children are rewritten before their parent, so the parent is matched against their reduced form.
// At most one of the two rules is applied to a node in a pass.
bool ReduceTree(ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok()) return false;
    bool applied = false;
    for (ExprNode& child : node.children) {
        applied |= ReduceTree(child);
        // Once the budget is spent, the node itself is not tried, but rewrites already made below
        // it are still reported.
        if (workExhausted()) return applied;
    }
    if (ReduceSquaredSum(node)) return true;
    if (ReduceOneMinusSineSquared(node)) return true;
    return applied;
}

}  // namespace

bool TrigReduce(ExprNode& node) {
    const bool applied = ReduceTree(node);
    // Parents of rewritten nodes have not been collected yet: 3 + (cos(x) + sin(x))^2 holds a
    // nested sin(2x) + 1 until this call.
    Normalize(node);
    return applied;
}

}  // namespace vellmark
