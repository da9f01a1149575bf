// Builtin rows whose work is done by the dispatch itself: Sum and Product,
// Operand, LCM, Eval, the angle marks with angle and rad, and the builtins
// that always fail or do nothing.
#include <utility>

#include "engine/algebra/substitute.h"
#include "engine/core/angle_mode.h"
#include "engine/eval/builtin_usage.h"
#include "engine/eval/dispatch_call.h"
#include "engine/eval/normalize.h"
#include "engine/eval/numeric_functions.h"
#include "engine/eval/program.h"

namespace vellmark {
namespace {

const std::u16string& VariableName(const ExprNode& variable) {
    return variable.monomials.front().name;
}

// Operand number `index` of `node`: its children first, then its monomials
// (each as a node), then its value; 0 beyond that. The index is read as an
// unsigned number, so a negative one is beyond every operand.
ExprNode OperandOf(const ExprNode& node, double index) {
    if (index < 0.0) return ExprNode();
    const double children = static_cast<double>(node.childCount());
    const double monomials = static_cast<double>(node.monomialCount());
    if (index < children) return node.children[static_cast<std::size_t>(index)];
    if (index < children + monomials) {
        return ExprNode(node.monomials[static_cast<std::size_t>(index - children)]);
    }
    if (index == children + monomials) return ExprNode(node.value);
    return ExprNode();
}

// ---- Angle marks ----

bool IsCallAt(const CalcContext& context, std::size_t index, FunctionId id) {
    if (index >= context.program.size()) return false;
    const Token& token = context.program[index];
    return token.kind == Token::kBuiltin && token.code == id;
}

// Turns the mark at `index` into a call of rad that reads the whole
// degrees-minutes(-seconds) entry at once.
void RewriteIntoRad(CalcContext& context, std::size_t index, int count) {
    Token& token = context.program[index];
    token.code = fn::rad;
    token.count = count;
}

// In radian mode an angle in degrees becomes a multiple of pi: × pi/180.
void DegreesToAngleMode(ExprNode& angle) {
    if (CurrentAngleMode() != kAngleRadians) return;
    angle *= ExprNode::variable(sym::pi) / Number(180.0);
}

}  // namespace

bool IteratedRow(BuiltinCall& call) {
    if (call.count != 4) return call.ReportUsage();
    if (!call.Holds(4)) return call.Fail(kSyntaxErrorCode);
    const ExprNode upper = call.Pop();
    const ExprNode lower = call.Pop();
    const ExprNode variable = call.Pop();
    const ExprNode body = call.Pop();
    if (!upper.isIntegerNumber()) return call.Report(u"Parameter 4 is not an integer");
    if (!lower.isIntegerNumber()) return call.Report(u"Parameter 3 is not an integer");
    if (!variable.isVariable()) return call.Report(u"Parameter 2 is not a variable");
    // A huge range stops on the work budget; the run then ends in OverFlow.
    const double from = lower.value.realValue();
    const double to = upper.value.realValue();
    ExprNode result;
    const bool done = call.id == fn::Sum
                          ? IteratedSum(body, VariableName(variable), from, to, result)
                          : IteratedProduct(body, VariableName(variable), from, to, result);
    if (!done) return call.Report(kGeneral);  // a list body
    call.Push(std::move(result));
    return true;
}

bool OperandRow(BuiltinCall& call) {
    if (call.count != 2 || !call.Holds(2)) return call.Fail(kSyntaxErrorCode);
    const ExprNode index = call.Pop();
    if (!index.isIntegerNumber()) return call.Fail(kSyntaxErrorCode);
    call.Top() = OperandOf(call.Top(), index.value.realValue());
    return true;
}

// LCM(a, b) on the real parts of the two values: |a·b| / gcd(a, b), with the
// gcd 1 unless both are integers. With more than two arguments nothing
// happens.
bool LcmRow(BuiltinCall& call) {
    if (call.count > 2) return true;
    if (call.count < 2 || !call.Holds(2)) return call.Fail(kSyntaxErrorCode);
    const ExprNode b = call.Pop();
    ExprNode& a = call.Top();
    // + 0.0 turns the -0 of Lcm(0, -5) into 0.
    a.value = Number(Lcm(a.value.realValue(), b.value.realValue()) + 0.0);
    Normalize(a);
    return true;
}

// Eval(f) leaves f; Eval(f, x, v) and Eval(f, {x, y}, {v, w}) substitute the
// values for the variables in order.
bool EvalRow(BuiltinCall& call) {
    if (call.count == 1) return true;
    if (call.count != 3 || !call.Holds(3)) return call.Fail(kSyntaxErrorCode);
    constexpr std::u16string_view kSameLength = u"Parameter 2 and 3 must be the same length.";
    const ExprNode values = call.Pop();
    const ExprNode names = call.Pop();
    ExprNode& f = call.Top();
    if (names.isList()) {
        if (!values.isList() || values.childCount() != names.childCount()) {
            return call.Report(kSameLength);
        }
        for (const ExprNode& name : names.children) {
            if (!name.isVariable()) return call.Report(u"Parameter 2 is not a list of variables.");
        }
        for (std::size_t i = 0; i < names.childCount(); ++i) {
            f = Substitute(f, VariableName(names[i]), values[i]);
        }
    } else {
        if (values.isList()) return call.Report(kSameLength);
        if (!names.isVariable()) return call.Report(u"Parameter 2 is not a variable.");
        f = Substitute(f, VariableName(names), values);
    }
    // Substitution leaves rebuilt function nodes as built: sin(x) with 3 for x
    // becomes sin(3) only here.
    Normalize(f);
    return true;
}

// The degree mark of d°, d°m′ or d°m′s″. With minutes following, the whole
// entry is read by rad at the minute mark (or, with seconds, at the second
// mark, where the minute mark puts it).
bool DegreeMarkRow(BuiltinCall& call) {
    const std::size_t minutes = call.tokenIndex + 2;
    if (IsCallAt(call.context, minutes, fn::minuteMark)) {
        if (!IsCallAt(call.context, call.tokenIndex + 4, fn::secondMark)) {
            RewriteIntoRad(call.context, minutes, 2);
        }
        return true;
    }
    if (CurrentAngleMode() != kAngleRadians) return true;
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    DegreesToAngleMode(call.Top());
    return true;
}

bool MinuteMarkRow(BuiltinCall& call) {
    const std::size_t seconds = call.tokenIndex + 2;
    if (IsCallAt(call.context, seconds, fn::secondMark)) {
        if (!call.Holds(2)) return call.Fail(kSyntaxErrorCode);
        RewriteIntoRad(call.context, seconds, 3);
        return true;
    }
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    call.Top() *= Number::fromRatio(1.0, 60.0);
    DegreesToAngleMode(call.Top());
    return true;
}

bool SecondMarkRow(BuiltinCall& call) {
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    call.Top() *= Number::fromRatio(1.0, 3600.0);
    DegreesToAngleMode(call.Top());
    return true;
}

// angle(d), angle(d, m), angle(d, m, s) and the same for rad: the angle in
// degrees, converted to the angle mode.
bool AngleRow(BuiltinCall& call) {
    if (call.count >= 4) return call.Report(BuiltinUsage(fn::angle));
    if (call.count < 1 || !call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    if (call.count == 3) {
        const ExprNode seconds = call.Pop();
        const ExprNode minutes = call.Pop();
        call.Top() += seconds * Number::fromRatio(1.0, 3600.0);
        call.Top() += minutes * Number::fromRatio(1.0, 60.0);
    } else if (call.count == 2) {
        const ExprNode minutes = call.Pop();
        call.Top() += minutes * Number::fromRatio(1.0, 60.0);
    }
    DegreesToAngleMode(call.Top());
    return true;
}

bool GcdRow(BuiltinCall& call) {
    return call.Fail(kSyntaxErrorCode);
}

// Clear(name) as the whole input is answered by the evaluator before the call
// is reached; anywhere else it is refused.
bool ClearRow(BuiltinCall& call) {
    return call.Fail(kTooManyParametersCode);
}

bool NothingRow(BuiltinCall& /*call*/) {
    return true;
}

}  // namespace vellmark
