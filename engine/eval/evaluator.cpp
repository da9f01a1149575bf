/*
 * Runs a postfix program token by token: operands are pushed on the value stack of the context,
 * operators and builtins take their arguments from its top and leave their result there. Evaluate
 * resets the context, drives a Run object through the tokens and charges the work budget at each
 * one. A step that returns false ends the run, and a step that sets `finished` has already stored
 * the answer. Otherwise exactly one value must be left at the end, and it is moved into
 * context.result.
 */
#include "engine/eval/evaluator.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "engine/algebra/solve.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/dispatch.h"
#include "engine/eval/matrix.h"
#include "engine/eval/normalize.h"
#include "engine/eval/numeric_functions.h"
#include "engine/stats/math_functions.h"

namespace vellmark {
namespace {

constexpr int kSyntaxError = 4;
constexpr int kOverflowError = 18;
constexpr int kTooManyVariables = 19;

// A list node of the given elements; refused when it would nest deeper than
// the evaluator builds trees.
bool MakeList(std::vector<ExprNode> elements, ExprNode& list) {
    // The list itself adds one level, so an element may be at most kMaxAssembledDepth - 1 deep. An
    // empty list passes.
    for (const ExprNode& element : elements) {
        if (DeeperThan(element, kMaxAssembledDepth - 1)) return false;
    }
    list = ExprNode(kNodeList, Number(0.0));
    list.children = std::move(elements);
    return true;
}

// One evaluation in progress. It owns no values: the operands live in context_.stack, which the
// dispatched builtins reach through the same context. It holds references, so the context and the
// message must outlive it.
class Run {
  public:
    Run(CalcContext& context, VariableStore* store, std::u16string& message)
        : context_(context), store_(store), message_(message) {}

    // Runs every token; false ends the run (code, message or text answer set).
    // `finished` is set when a rule answers the whole calculation at once.
    bool Step(std::size_t index, bool& finished);

  private:
    bool Identifier(std::size_t index, bool& finished);
    bool Operator(const Token& token, std::size_t index);
    bool Factorial();
    bool MakeListOf(int count);
    bool Equation(bool last);
    bool ExponentSign();
    bool Binary(char16_t op);

    bool Fail(int code) { return SetError(context_, code); }
    // Lets Equation tell an '=' that closes the input from one nested in a larger expression.
    bool IsLast(std::size_t index) const { return index + 1 == context_.program.size(); }

    CalcContext& context_;
    // May be null, so each use tests it first: lookups and Clear then do nothing with it, and an
    // assignment fails.
    VariableStore* store_;
    std::u16string& message_;
};

bool Run::Step(std::size_t index, bool& finished) {
    const Token& token = context_.program[index];
    switch (token.kind) {
        case Token::kNumber:
            Push(context_, ExprNode(Number(token.value)));
            return true;
        case Token::kInfinity:
            Push(context_, ExprNode(Number::plusInfinity()));
            return true;
        case Token::kIdentifier:
            return Identifier(index, finished);
        case Token::kBuiltin:
            return DispatchBuiltin(context_, token.code, token.count, index, message_);
        case Token::kOperator:
            return Operator(token, index);
        default:
            return true;  // not a step of the program
    }
}

bool Run::Identifier(std::size_t index, bool& finished) {
    const std::vector<Token>& program = context_.program;
    const std::u16string name = program[index].name;
    const Token& last = program.back();

    // Clear(name) as the whole input forgets the name and answers the bare
    // variable; the Clear call itself is never run.
    if (index + 2 == program.size() && last.kind == Token::kBuiltin && last.code == fn::Clear &&
        last.count == 1) {
        // For Clear(x) the program is x, Clear, so this is reached at index 0, where 0 + 2 equals
        // the size. It has to come before the lookup below, which would push the stored value in
        // place of the name.
        if (store_) store_->erase(name);
        context_.result = ExprNode::variable(name);
        context_.stack.clear();
        finished = true;
        return true;
    }
    // The target of an assignment is not looked up.
    const bool assignmentTarget = index == 0 && last.kind == Token::kOperator && last.code == u'=';
    // In x = 5 the tokens are x, 5, =; the x at index 0 must stay a variable even if it has a
    // stored value, or Equation would not see a name on the left.
    if (!assignmentTarget && store_) {
        if (const ExprNode* stored = store_->find(name)) {
            // Pushes a copy, so operators that change the stack top in place leave the stored
            // value alone.
            Push(context_, *stored);
            return true;
        }
    }
    Push(context_, ExprNode::variable(name));
    return true;
}

bool Run::Operator(const Token& token, std::size_t index) {
    switch (token.code) {
        case u'!':
            return Factorial();
        case u'#':
            Push(context_, ExprNode(Number(0.0, 1.0)));
            return true;
        case u'$':
            return MakeListOf(token.count);
        case u'@': {
            // Negation takes one operand and rewrites it where it lies, so the stack keeps its
            // size.
            ExprNode* top = Top(context_);
            if (!top) return Fail(kSyntaxError);
            top->negate();
            return true;
        }
        case u'=':
            return Equation(IsLast(index));
        case sym::exponentSign:
            return ExponentSign();
        default:
            return Binary(static_cast<char16_t>(token.code));
    }
}

bool Run::Factorial() {
    ExprNode* top = Top(context_);
    if (!top || !top->isRealNumber()) return Fail(kSyntaxError);
    // The qualified name is needed: inside the class, plain Factorial would find this member,
    // which takes no argument.
    top->value = vellmark::Factorial(top->value);
    return true;
}

bool Run::MakeListOf(int count) {
    // The sign is tested before the cast, which would turn a negative count into a huge one. Both
    // tests guard the iterator arithmetic below.
    if (count < 0 || static_cast<std::size_t>(count) > context_.stack.size()) {
        return Fail(kSyntaxError);
    }
    // Points at the deepest of the elements, so the list keeps their written order: with 7, 1, 2,
    // 3 on the stack and a count of 3 the list is {1, 2, 3} and 7 stays below. A count of 0 gives
    // an empty list.
    auto first = context_.stack.end() - count;
    std::vector<ExprNode> elements(std::make_move_iterator(first),
                                   std::make_move_iterator(context_.stack.end()));
    context_.stack.erase(first, context_.stack.end());
    ExprNode list;
    if (!MakeList(std::move(elements), list)) return Fail(kOverflowError);
    Push(context_, std::move(list));
    return true;
}

bool Run::Equation(bool last) {
    ExprNode right;
    ExprNode left;
    // The right side was pushed last and therefore comes off first.
    if (!Pop(context_, right) || !Pop(context_, left)) return Fail(kSyntaxError);

    // Inside a larger input an equation travels as the list {left, right}.
    if (!last) {
        std::vector<ExprNode> sides;
        sides.push_back(std::move(left));
        sides.push_back(std::move(right));
        ExprNode equation;
        if (!MakeList(std::move(sides), equation)) return Fail(kOverflowError);
        Push(context_, std::move(equation));
        return true;
    }
    // name = value: an assignment into the store.
    if (left.isVariable()) {
        const std::u16string& name = left.monomials.front().name;
        // A value that still contains its own name is refused with code 4. With x stored as 5, x =
        // x + 1 arrives here with 6 on the right and passes; with nothing stored, the x on the
        // right is still a variable and the assignment fails.
        if (!store_ || ContainsName(right, name)) return Fail(kSyntaxError);
        // The store is given the value before the push moves it away; the assigned value is also
        // the answer.
        store_->assign(name, right);
        Push(context_, std::move(right));
        return true;
    }
    // Anything else is an equation to solve in the one variable of its two
    // sides together (2y = 4 is solved for y).
    ExprNode sides = ExprNode::emptyList();
    // Both sides are copied, since SolveEquation still needs them separately.
    sides.children = {left, right};
    std::u16string name;
    if (!SingleVariable(sides, name)) return Fail(kTooManyVariables);
    std::optional<ExprNode> solution = SolveEquation(left, right, name);
    // This failure is told by the message alone; no error code is set.
    if (!solution) {
        message_ = u"Unable to solve the expression.";
        return false;
    }
    Push(context_, std::move(*solution));
    return true;
}

bool Run::ExponentSign() {
    ExprNode right;
    if (!Pop(context_, right)) return Fail(kSyntaxError);
    ExprNode* top = Top(context_);
    // Only the left operand is checked here. It is then scaled in place by a power of ten: 3 with
    // exponent 2 becomes 3·10^2 = 300.
    if (!top || !top->isPlainNumber()) return Fail(kSyntaxError);
    *top *= NumberToPower(Number(10.0), std::move(right));
    return true;
}

bool Run::Binary(char16_t op) {
    ExprNode right;
    // Only the right operand is popped. The left one stays on the stack and is overwritten with
    // the result, so 7 2 - turns the 7 into 5.
    if (!Pop(context_, right)) return Fail(kSyntaxError);
    ExprNode* top = Top(context_);
    if (!top) return Fail(kSyntaxError);
    switch (op) {
        case u'*':
            // Two matrices need the row-by-column product, which can fail: a 2×3 matrix times
            // another 2×3 has 3 columns against 2 rows and ends with the message.
            if (top->isMatrix() && right.isMatrix()) {
                ExprNode product;
                if (!MatrixProduct(*top, right, product)) {
                    message_ = u"General";
                    return false;
                }
                *top = std::move(product);
            } else {
                *top *= right;
            }
            return true;
        case u'+':
            *top += right;
            return true;
        case u'-':
            *top -= right;
            return true;
        case u'/':
            *top /= right;
            return true;
        case u'^':
            // A power of e becomes an exp function node instead of going through the power rule.
            if (top->isE()) {
                *top = MakeFunctionNode(fn::exp, right);
            } else {
                *top = Power(std::move(*top), std::move(right));
            }
            return true;
        default:
            return true;  // the right side is dropped, the left stays
    }
}

}  // namespace

bool Evaluate(CalcContext& context, VariableStore* store, std::u16string& message) {
    context.textAnswer = false;
    context.statistics = {};
    context.stack.clear();
    // The stack never holds more values than the program has tokens; room for
    // them at once spares a long input the copies of a growing stack.
    context.stack.reserve(context.program.size());
    Run run(context, store, message);
    for (std::size_t i = 0; i < context.program.size(); ++i) {
        // The result is not looked at here because the budget is tested once the step is done.
        spendWork();
        bool finished = false;
        const bool ok = run.Step(i, finished);
        // Running out of work makes whatever the step left meaningless.
        if (workExhausted()) return SetError(context, kOverflowError);
        // Tested after the budget, so a step that failed once the work had run out is reported
        // with code 18 and not with its own code.
        if (!ok) return false;
        // The rule has stored the result and emptied the stack, so the one-value check below must
        // be skipped.
        if (finished) return true;
    }
    // Catches an empty program as well as surplus values, such as the extra argument of sin(1, 2).
    if (context.stack.size() != 1) return SetError(context, kSyntaxError);
    if (HoldsLostValue(context.stack.back())) return SetError(context, kOverflowError);
    context.result = std::move(context.stack.back());
    context.stack.clear();
    return true;
}

bool SetError(CalcContext& context, int code) {
    // Destroys the values, so pointers obtained from Top are dangling after this call.
    context.stack.clear();
    context.errorCode = code;
    return false;
}

void Push(CalcContext& context, ExprNode value) {
    context.stack.push_back(std::move(value));
}

bool Pop(CalcContext& context, ExprNode& out) {
    // On an empty stack `out` keeps its former value.
    if (context.stack.empty()) return false;
    out = std::move(context.stack.back());
    context.stack.pop_back();
    return true;
}

// The pointer aims into the stack's vector: use it before the next Push, Pop or SetError, which
// may invalidate it.
ExprNode* Top(CalcContext& context) {
    return context.stack.empty() ? nullptr : &context.stack.back();
}

}  // namespace vellmark
