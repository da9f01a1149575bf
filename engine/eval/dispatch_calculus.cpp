// Builtin rows of calculus: derivatives, integrals, limits, series and the
// numeric integral. Integrals and series reach their work through the entries
// of dispatch_parts.h.
#include <utility>

#include "engine/calculus/differentiate.h"
#include "engine/calculus/limit.h"
#include "engine/eval/dispatch_call.h"
#include "engine/eval/dispatch_parts.h"
#include "engine/eval/evaluator.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// Shared by the derivative, integral and limit rows. SeriesRow words the same failure without the
// full stop, so its text is kept apart.
constexpr std::u16string_view kNotAVariableDot = u"Parameter 2 is not a variable.";

// Call this only after isVariable() has held, because front() needs at least one monomial. The
// result refers into the node and must not outlive it.
const std::u16string& VariableName(const ExprNode& variable) {
    return variable.monomials.front().name;
}

// The limit's direction from a value numerically equal to -1, 0 or 1.
bool ReadDirection(const ExprNode& value, int& direction) {
    // On a match direction becomes the plain int; otherwise it keeps its old value and false is
    // returned, so a 2 is refused by the caller.
    for (int candidate : {-1, 0, 1}) {
        if (NumericallyEquals(value, Number(static_cast<double>(candidate)))) {
            direction = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

// D(f), D(f, n), D(f, x), D(f, x, n).
bool DerivativeRow(BuiltinCall& call) {
    // The count is judged before the stack, so a call with four arguments gives code 20 even when
    // the stack is short.
    if (call.count < 1 || call.count > 3) return call.Fail(kTooManyParametersCode);
    if (!call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    std::u16string x;
    int n = 1;
    if (call.count == 3) {
        // Arguments come off in reverse of call order: for D(f, x, n) first n, then x, then f.
        const ExprNode order = call.Pop();
        const ExprNode variable = call.Pop();
        if (!order.isPlainNumber()) return call.Report(u"Parameter 3 is not an integer.");
        if (!variable.isVariable()) return call.Report(kNotAVariableDot);
        // There is no derivative of negative order (an antiderivative is not
        // unique); the order is truncated toward zero first.
        if (order.value.toInt() < 0) return call.Report(u"Parameter 3 is negative.");
        // The order has passed the sign test after truncation, so -0.5 arrives here as 0 and 2.7
        // as 2.
        const ExprNode f = call.Pop();
        call.Push(NthDerivative(f, VariableName(variable), order.value.toInt()));
        return true;
    }
    // The second argument is an order or a variable, told apart by its kind. D(f, 2) sets n = 2
    // and leaves x empty; D(f, y) sets x and keeps n = 1.
    if (call.count == 2) {
        const ExprNode second = call.Pop();
        if (second.isIntegerNumber()) {
            n = second.value.toInt();
            if (n < 0) return call.Report(u"Parameter 2 is negative.");
        } else if (second.isVariable()) {
            x = VariableName(second);
        } else {
            return call.Report(kNotAVariableDot);
        }
    }
    // An empty x means that the call named no variable, so it has to come from f. By now f is the
    // call's only argument left on the stack, and the result replaces it in place.
    if (x.empty() && !SingleVariable(call.Top(), x)) return call.Report(kTooManyVariablesFound);
    call.Top() = NthDerivative(call.Top(), x, n);
    return true;
}

// ∫(f), ∫(f, x), ∫(f, a, b), ∫(f, x, a, b).
bool IntegrateRow(BuiltinCall& call) {
    if (call.count < 1 || call.count > 4 || !call.Holds(call.count)) {
        return call.Fail(kSyntaxErrorCode);
    }
    ExprNode a;
    ExprNode b;
    // The bounds are the last two arguments, so they must come off before the variable. Three
    // arguments are therefore read as f, a, b and not as f, x, a.
    const bool definite = call.count >= 3;
    if (definite) {
        b = call.Pop();
        a = call.Pop();
    }
    std::u16string x;
    // An even count carries a variable, which now lies on top; with an odd count f itself is on
    // top and supplies it.
    if (call.count == 2 || call.count == 4) {
        const ExprNode variable = call.Pop();
        if (!variable.isVariable()) return call.Report(kNotAVariableDot);
        x = VariableName(variable);
    } else if (!SingleVariable(call.Top(), x)) {
        return call.Report(kTooManyVariablesFound);
    }
    if (definite) {
        // The entry is tested before it is called; an empty one ends the run with neither code nor
        // message.
        if (!kPartEntries.definiteIntegral) return call.FailSilently();
        call.Top() = kPartEntries.definiteIntegral(call.Top(), x, a, b);
    } else {
        if (!kPartEntries.antiderivative) return call.FailSilently();
        call.Top() = kPartEntries.antiderivative(call.Top(), x);
    }
    return true;
}

// Limit(f, a), Limit(f, x, a), Limit(f, x, a, direction).
bool LimitRow(BuiltinCall& call) {
    // This must precede the range test, which lets a count of 1 through.
    if (call.count == 1) return call.Report(u"Limit(expression, x, a)");
    if (call.count < 1 || call.count > 4) {
        // Nothing is taken; the answer is the limit of the number 0, which is 0.
        call.Push(ExprNode());
        return true;
    }
    if (!call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    // 0 stands for a call without a fourth argument, and is passed on unchanged for two or three
    // arguments.
    int direction = 0;
    ExprNode directionValue;
    // The direction is on top, so it is taken first but judged only after the variable: with both
    // wrong, the variable is the one reported.
    if (call.count == 4) directionValue = call.Pop();
    const ExprNode point = call.Pop();
    std::u16string x;
    if (call.count >= 3) {
        const ExprNode variable = call.Pop();
        if (!variable.isVariable()) return call.Report(kNotAVariableDot);
        x = VariableName(variable);
        if (call.count == 4 && !ReadDirection(directionValue, direction)) {
            return call.Report(u"Direction must be -1, 0, or 1");
        }
    }
    const ExprNode f = call.Pop();
    if (call.count == 2 && !SingleVariable(f, x)) return call.Fail(kTooManyParametersCode);
    ExprNode limit;
    const LimitStatus status = ComputeLimit(f, x, point, direction, limit);
    // Only Found makes limit usable; every other status is turned into its message and nothing is
    // pushed.
    if (status != LimitStatus::Found) return call.Report(LimitFailureMessage(status));
    call.Push(std::move(limit));
    return true;
}

// Series(f, x, x0, n): the Taylor polynomial.
bool SeriesRow(BuiltinCall& call) {
    if (call.count != 4) return call.Report(u"Series(f, x, x0, n)");
    if (!call.Holds(4)) return call.Fail(kSyntaxErrorCode);
    // The order is checked as soon as it is popped, so a bad parameter 4 is reported ahead of a
    // bad parameter 2. The expansion point gets no check here and goes to the entry as it is.
    const ExprNode order = call.Pop();
    if (!order.isIntegerNumber()) return call.Report(u"Parameter 4 is not an integer");
    const ExprNode point = call.Pop();
    const ExprNode variable = call.Pop();
    if (!variable.isVariable()) return call.Report(u"Parameter 2 is not a variable");
    const ExprNode f = call.Pop();
    if (!kPartEntries.taylorSeries) return call.FailSilently();
    ExprNode series;
    // This entry returns 0 for success, as numericIntegral does, while fourierSeries returns true.
    // Keep the tests different.
    if (kPartEntries.taylorSeries(f, VariableName(variable), point, order.value.toInt(), series) !=
        0) {
        return call.Report(u"Unable to find the series");
    }
    call.Push(std::move(series));
    return true;
}

// FSeries(f, n) and FSeries(f, x, n): the Fourier series on [-pi, pi].
bool FourierSeriesRow(BuiltinCall& call) {
    if (call.count != 2 && call.count != 3) return call.FailSilently();
    if (!call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    // Taken first because it is on top, but tested only after the variable is settled: with f =
    // x·y, FSeries(f, 1.5) fails with code 19, not with the message about the order.
    const ExprNode order = call.Pop();
    std::u16string x;
    if (call.count == 3) {
        const ExprNode variable = call.Pop();
        if (!variable.isVariable()) return call.Fail(kSyntaxErrorCode);
        x = VariableName(variable);
    }
    const ExprNode f = call.Pop();
    if (call.count == 2 && !SingleVariable(f, x)) return call.Fail(kTooManyVariablesCode);
    if (!order.isIntegerNumber()) {
        return call.Report(u"The last parameter is not a positive integer");
    }
    if (!kPartEntries.fourierSeries) return call.FailSilently();
    ExprNode series;
    // Here true means success, and only then is series pushed.
    if (!kPartEntries.fourierSeries(f, x, order.value.toInt(), series)) {
        return call.Report(kGeneral);
    }
    call.Push(std::move(series));
    return true;
}

// NIntegrate(f, a, b) in the one variable of f.
bool NIntegrateRow(BuiltinCall& call) {
    if (call.count != 3) return call.Report(u"NIntegrate(f, a, b)");
    if (!call.Holds(3)) return call.Fail(kSyntaxErrorCode);
    // The bounds are handed to the entry unchecked. No form of the call names a variable, so f
    // must supply it.
    const ExprNode b = call.Pop();
    const ExprNode a = call.Pop();
    const ExprNode f = call.Pop();
    std::u16string x;
    if (!SingleVariable(f, x)) return call.Report(kTooManyVariablesFound);
    if (!kPartEntries.numericIntegral) return call.FailSilently();
    Number value;
    if (kPartEntries.numericIntegral(f, x, a, b, value) != 0) {
        return call.Report(u"Unable to integrate");
    }
    // The entry yields a bare Number, which is wrapped as a node because the stack holds
    // expressions.
    call.Push(ExprNode(value));
    return true;
}

}  // namespace vellmark
