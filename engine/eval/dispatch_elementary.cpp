// Builtin rows of the elementary functions.
#include "engine/eval/dispatch_call.h"
#include "engine/eval/evaluator.h"
#include "engine/eval/normalize.h"
#include "engine/eval/numeric_functions.h"

namespace vellmark {

// The top becomes the function node of the builtin. The count is ignored: the
// extra arguments of sin(1, 2) stay below and end the run in the one-value
// check.
bool FunctionNodeRow(BuiltinCall& call) {
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    call.Top() = MakeFunctionNode(call.id, call.Top());
    return true;
}

// atan(z) is the function node; atan(y, x) the two-argument arctangent.
bool AtanRow(BuiltinCall& call) {
    if (call.count == 1) return FunctionNodeRow(call);
    if (call.count != 2 || !call.Holds(2)) return call.Fail(kSyntaxErrorCode);
    const ExprNode second = call.Pop();
    call.Top() = TwoArgumentAtan(call.Top(), second);
    return true;
}

bool SignRow(BuiltinCall& call) {
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    ExprNode& top = call.Top();
    // The sign node is kept as built; keep such nesting within bounds.
    if (!top.isPlainNumber() && DeeperThan(top, kMaxAssembledDepth - 1)) {
        return call.Fail(kOverflowCode);
    }
    top = MakeSignNode(top);
    return true;
}

// sqrt(z) is z^(1/2) by the power rule; no sqrt node is ever made.
bool SqrtRow(BuiltinCall& call) {
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    call.Top() = Power(std::move(call.Top()), ExprNode(Number::fromRatio(1.0, 2.0)));
    return true;
}

bool TrigReduceRow(BuiltinCall& call) {
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    TrigReduce(call.Top());
    return true;
}

}  // namespace vellmark
