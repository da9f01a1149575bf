// Solving by isolation: the operations around the variable are undone one
// at a time, from the outside in, each moved to the other side.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/algebra/solve.h"
#include "engine/core/expr_queries.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// f(u) = r gives u = g(r) for these pairs; g(f(u)) need not be u, but
// f(g(r)) = r for every r where g is defined, so g(r) is always a solution
// (the principal one). The other direction, asin(u) = r giving u = sin(r),
// holds only for r in the principal range and is not taken.
struct InversePair {
    FunctionId function;
    FunctionId inverse;
};
constexpr InversePair kInverses[] = {
    {fn::sin, fn::asin},   {fn::cos, fn::acos},   {fn::tan, fn::atan},   {fn::csc, fn::acsc},
    {fn::sec, fn::asec},   {fn::cot, fn::acot},   {fn::sinh, fn::asinh}, {fn::cosh, fn::acosh},
    {fn::tanh, fn::atanh}, {fn::csch, fn::acsch}, {fn::sech, fn::asech}, {fn::coth, fn::acoth},
};

FunctionId InverseOf(FunctionId id) {
    const auto* pair = std::find_if(std::begin(kInverses), std::end(kInverses),
                                    [id](const InversePair& p) { return p.function == id; });
    return pair == std::end(kInverses) ? kNoFunction : pair->inverse;
}

bool HasName(const Monomial& m, const std::u16string& x) {
    return m.name == x;
}

// One step of the isolation: left = right rewritten to an equation whose
// left side is a smaller part of the old one.
enum class Step { Continue, Solved, Fail };

// c·x^k = r: x = r/c for k = 1, x = c/r for k = -1 (no solution when r = 0).
Step UndoMonomial(const Monomial& m, ExprNode& right, const std::u16string& x) {
    if (!HasName(m, x)) return Step::Fail;
    const ExprNode c(m.coefficient);
    if (m.exponent == Number(1.0)) {
        right = right / c;
        return Step::Solved;
    }
    if (m.exponent == Number(-1.0) && !NumericallyEquals(right, Number(0.0))) {
        right = c / right;
        return Step::Solved;
    }
    return Step::Fail;
}

// v + Σ terms = r: the terms free of x move to the right,
// L = r - v - Σ (terms free of x).
Step UndoSum(ExprNode& left, ExprNode& right, const std::u16string& x) {
    right -= ExprNode(left.value);
    ExprNode held;
    for (const Monomial& m : left.monomials) {
        if (HasName(m, x)) {
            held += ExprNode(m);
        } else {
            right -= ExprNode(m);
        }
    }
    for (const ExprNode& child : left.children) {
        if (ContainsName(child, x)) {
            held += child;
        } else {
            right -= child;
        }
    }
    // Several terms still holding x cannot be undone one by one.
    if (held.isSum() && !held.isSingleMonomial()) return Step::Fail;
    left = std::move(held);
    return Step::Continue;
}

// c · Π factors = r: the factors free of x divide the right side.
Step UndoProduct(ExprNode& left, ExprNode& right, const std::u16string& x) {
    right /= ExprNode(left.value);
    ExprNode held(Number(1.0));
    for (const Monomial& m : left.monomials) {
        if (HasName(m, x)) {
            held *= ExprNode(m);
        } else {
            right /= ExprNode(m);
        }
    }
    for (const ExprNode& child : left.children) {
        if (ContainsName(child, x)) {
            held *= child;
        } else {
            right /= child;
        }
    }
    if (held.isVariable(x)) return Step::Solved;
    if (held.isProduct()) return Step::Fail;
    left = std::move(held);
    return Step::Continue;
}

bool IsPositiveReal(const ExprNode& node) {
    return node.isRealNumber() && node.value > 0.0;
}

// b^u = r with b free of x: u = ln(r)/ln(b), in decimals when r and b are
// numbers (one division of two logarithms when both are positive).
Step UndoPower(ExprNode& left, ExprNode& right) {
    const ExprNode& base = left[0];
    if (IsPositiveReal(right) && IsPositiveReal(base)) {
        right =
            ExprNode(Number(std::log(right.value.realValue()) / std::log(base.value.realValue())));
    } else {
        const bool numbers = right.isPlainNumber() && base.isPlainNumber();
        right = ExprNode::function(fn::ln, std::move(right)) / ExprNode::function(fn::ln, base);
        if (numbers) Approximate(right);
    }
    ExprNode u = std::move(left[1]);
    left = std::move(u);
    return Step::Continue;
}

Step UndoFunction(ExprNode& left, ExprNode& right, FunctionId inverse) {
    right = ExprNode::function(inverse, std::move(right));
    ExprNode u = std::move(left[0]);
    left = std::move(u);
    return Step::Continue;
}

Step IsolateStep(ExprNode& left, ExprNode& right, const std::u16string& x) {
    if (NumericallyEquals(left, Number(0.0))) return Step::Fail;
    if (left.isVariable(x)) return Step::Solved;
    if (left.isSingleMonomial()) return UndoMonomial(left.monomials[0], right, x);
    if (left.isSum()) return UndoSum(left, right, x);
    if (left.isProduct()) return UndoProduct(left, right, x);
    if (left.isPower() && left.childCount() == 2 && !ContainsName(left[0], x)) {
        return UndoPower(left, right);
    }
    if (left.isSimpleFunction()) {
        const FunctionId inverse = InverseOf(left.functionId());
        if (inverse != kNoFunction) return UndoFunction(left, right, inverse);
    }
    return Step::Fail;
}

}  // namespace

std::optional<ExprNode> Isolate(ExprNode left, ExprNode right, const std::u16string& x) {
    while (spendWork()) {
        switch (IsolateStep(left, right, x)) {
            case Step::Solved:
                return right;
            case Step::Fail:
                return std::nullopt;
            case Step::Continue:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace vellmark
