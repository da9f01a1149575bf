// Argument handling of the D and Limit builtins.
#include "engine/calculus/calculus_builtins.h"

#include <array>
#include <utility>

#include "engine/calculus/differentiate.h"
#include "engine/calculus/limit.h"
#include "engine/eval/evaluator.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

constexpr int kSyntaxError = 4;
constexpr int kTooManyParameters = 20;

constexpr std::u16string_view kTooManyVariables = u"Too many variables found.";
constexpr std::u16string_view kParameter2NotVariable = u"Parameter 2 is not a variable.";
constexpr std::u16string_view kParameter3NotInteger = u"Parameter 3 is not an integer.";
constexpr std::u16string_view kLimitUsage = u"Limit(expression, x, a)";
constexpr std::u16string_view kBadDirection = u"Direction must be -1, 0, or 1";

// The result is false in every case, so a caller can set the message and stop in one return
// statement.
bool Fail(std::u16string& message, std::u16string_view text) {
    message = text;
    return false;
}

// Pops `count` values into `values`, the first argument first; false (and
// nothing taken) when the stack holds fewer.
template <std::size_t N>
bool PopArguments(CalcContext& context, std::array<ExprNode, N>& values) {
    if (context.stack.size() < N) return false;
    // The last argument is on top, so the slots fill backwards: for N = 3, i takes the values 2,
    // 1, 0. Testing i before the decrement lets slot 0 be filled and ends the loop before a
    // wrapped index is used.
    for (std::size_t i = N; i-- > 0;) Pop(context, values[i]);
    return true;
}

// The derivative overwrites f itself, so a caller that passes the top of the stack has nothing to
// push afterwards.
bool DerivativeInSingleVariable(ExprNode& f, int n, std::u16string& message) {
    std::u16string x;
    if (!SingleVariable(f, x)) return Fail(message, kTooManyVariables);
    f = NthDerivative(f, x, n);
    return true;
}

bool DerivativeTwoArguments(CalcContext& context, std::u16string& message) {
    ExprNode second;
    if (context.stack.size() < 2) return SetError(context, kSyntaxError);
    Pop(context, second);
    // Two values were counted before the pop, so f is still on the stack here and the pointer can
    // be dereferenced.
    ExprNode& f = *Top(context);
    // The kind of the second argument picks the form: D(x^3, 2) differentiates twice in the only
    // variable and gives 6x, while D(x^3, x) names the variable and differentiates once.
    if (second.isIntegerNumber())
        return DerivativeInSingleVariable(f, second.value.toInt(), message);
    if (!second.isVariable()) return Fail(message, kParameter2NotVariable);
    f = Derivative(f, second.monomials[0].name);
    return true;
}

bool DerivativeThreeArguments(CalcContext& context, std::u16string& message) {
    if (context.stack.size() < 3) return SetError(context, kSyntaxError);
    ExprNode n;
    ExprNode x;
    // n is on top and comes off before x. Both are gone by the time they are checked, so a failure
    // message leaves f as the top value.
    Pop(context, n);
    Pop(context, x);
    if (!n.isPlainNumber()) return Fail(message, kParameter3NotInteger);
    if (!x.isVariable()) return Fail(message, kParameter2NotVariable);
    ExprNode& f = *Top(context);
    f = NthDerivative(f, x.monomials[0].name, n.value.toInt());
    return true;
}

// -1, 0 or 1 for a direction numerically equal to one of them.
bool ReadDirection(const ExprNode& node, int& direction) {
    // The direction is written only on a match, so the caller's default survives a false return.
    for (int candidate : {kFromBelow, kTwoSided, kFromAbove}) {
        if (NumericallyEquals(node, Number(static_cast<double>(candidate)))) {
            direction = candidate;
            return true;
        }
    }
    return false;
}

// Last step of every Limit form that computes something. The arguments are already off the stack,
// so a found limit takes their place, while a failure pushes nothing and reports the status as
// text.
bool PushLimit(CalcContext& context, const ExprNode& f, const std::u16string& x, const ExprNode& a,
               int direction, std::u16string& message) {
    ExprNode result;
    const LimitStatus status = ComputeLimit(f, x, a, direction, result);
    if (status != LimitStatus::Found) return Fail(message, LimitFailureMessage(status));
    Push(context, std::move(result));
    return true;
}

}  // namespace

// Works in place: extra arguments are popped and the top value is overwritten, so a successful
// call leaves one value where its arguments were. Limit instead pops everything first and pushes a
// new result.
bool DerivativeBuiltin(CalcContext& context, int count, std::u16string& message) {
    switch (count) {
        case 1: {
            ExprNode* f = Top(context);
            // An empty stack shows up as a null top, the one-argument counterpart of the size
            // checks in the longer forms.
            if (!f) return SetError(context, kSyntaxError);
            return DerivativeInSingleVariable(*f, 1, message);
        }
        case 2:
            return DerivativeTwoArguments(context, message);
        case 3:
            return DerivativeThreeArguments(context, message);
        default:
            return SetError(context, kTooManyParameters);
    }
}

bool LimitBuiltin(CalcContext& context, int count, std::u16string& message) {
    switch (count) {
        case 1:
            return Fail(message, kLimitUsage);
        case 2: {
            std::array<ExprNode, 2> args;  // f, a
            if (!PopArguments(context, args)) return SetError(context, kSyntaxError);
            std::u16string x;
            // Without a named variable the expression must supply it. Failure here sets an error
            // code, whereas D answers the same condition with a message.
            if (!SingleVariable(args[0], x)) return SetError(context, kTooManyParameters);
            return PushLimit(context, args[0], x, args[1], kTwoSided, message);
        }
        case 3: {
            std::array<ExprNode, 3> args;  // f, x, a
            if (!PopArguments(context, args)) return SetError(context, kSyntaxError);
            if (!args[1].isVariable()) return Fail(message, kParameter2NotVariable);
            return PushLimit(context, args[0], args[1].monomials[0].name, args[2], kTwoSided,
                             message);
        }
        case 4: {
            std::array<ExprNode, 4> args;  // f, x, a, direction
            if (!PopArguments(context, args)) return SetError(context, kSyntaxError);
            // The variable is checked before the direction, so a call with both wrong reports
            // parameter 2.
            if (!args[1].isVariable()) return Fail(message, kParameter2NotVariable);
            int direction = kTwoSided;
            if (!ReadDirection(args[3], direction)) return Fail(message, kBadDirection);
            return PushLimit(context, args[0], args[1].monomials[0].name, args[2], direction,
                             message);
        }
        default:
            // No arguments, or more than four: the limit of the number 0.
            Push(context, ExprNode());
            return true;
    }
}

}  // namespace vellmark
