/*
 * Runs differentiation, integration and limits for the symbolic panel and turns each kind of
 * failure into an empty optional. Each function first opens a work budget and sets the angle mode
 * through scope objects, which have to live until it returns. The engine reports running out of
 * work separately from its own success, so both are checked before a result is handed out.
 */
#include "app/calculator/panel/panel_operations.h"

#include <string>
#include <utility>

#include "engine/calculus/differentiate.h"
#include "engine/calculus/limit.h"
#include "engine/core/angle_mode.h"
#include "engine/core/work_budget.h"
#include "engine/eval/calc_context.h"
#include "engine/eval/dispatch.h"
#include "engine/eval/normalize.h"
#include "engine/lang/builtins.h"

namespace vellmark {
namespace {

const std::u16string kX = u"x";

// Integrate(f, x) left as it was: the integral was not found.
bool isUnevaluatedIntegral(const ExprNode& result, const ExprNode& f) {
    // Only an Integrate at the root with the same integrand counts; one nested inside a larger
    // result is accepted as an answer.
    return result.isFunction(fn::Integrate) && !result.children.empty() &&
           StructurallyEqual(result.children.front(), f);
}

}  // namespace

std::optional<ExprNode> derivativeInX(const ExprNode& problem, int angleMode) {
    WorkBudgetScope budget;
    AngleModeScope mode(angleMode);
    // Differentiate() rewrites its argument in place, so it gets a copy.
    ExprNode result = problem;
    if (!Differentiate(result, kX) || workExhausted()) return std::nullopt;
    return result;
}

std::optional<ExprNode> integralInX(const ExprNode& problem, int angleMode) {
    WorkBudgetScope budget;
    AngleModeScope mode(angleMode);
    CalcContext context;
    context.angleMode = angleMode;
    // The arguments go on the stack in call order, f and then x, matching the count of 2 passed
    // below. A successful call must leave just the result there.
    context.stack = {problem, ExprNode::variable(kX)};
    std::u16string message;
    if (!DispatchBuiltin(context, fn::Integrate, 2, 0, message) || workExhausted() ||
        context.stack.size() != 1)
        return std::nullopt;
    ExprNode result = std::move(context.stack.back());
    if (isUnevaluatedIntegral(result, problem)) return std::nullopt;
    return result;
}

std::optional<ExprNode> limitInX(const ExprNode& problem, const ExprNode& point, int direction,
                                 int angleMode) {
    WorkBudgetScope budget;
    AngleModeScope mode(angleMode);
    ExprNode result;
    if (ComputeLimit(problem, kX, point, direction, result) != LimitStatus::Found ||
        workExhausted())
        return std::nullopt;
    // A bare number (no terms) stays exact.
    if (!result.isConstant()) {
        Approximate(result);
        // Approximating draws on the same budget, so the earlier check does not cover it.
        if (workExhausted()) return std::nullopt;
    }
    return result;
}

}  // namespace vellmark
