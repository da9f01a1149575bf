#include "engine/eval/dispatch.h"

#include <array>

#include "engine/eval/evaluator.h"
#include "engine/eval/normalize.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/builtins.h"

namespace vellmark {
namespace {

constexpr int kSyntaxError = 4;
constexpr int kOverflowError = 18;
constexpr int kTooManyParameters = 20;

// How a builtin call is run.
enum class CallForm {
    None,          // not handled: the arguments stay on the stack
    FunctionNode,  // the top becomes the function node of the builtin
    Atan,          // one argument: function node; two: the two-argument arctangent
    Sign,          // the sign value or node
    SquareRoot,    // top^(1/2) by the power rule
    AlwaysSyntax,  // always code 4
    NotClearRule,  // Clear anywhere but as the whole input: code 20
};

struct BuiltinForm {
    FunctionId id;
    CallForm form;
};

constexpr std::array<BuiltinForm, 45> kForms{{
    {fn::sin, CallForm::FunctionNode},   {fn::cos, CallForm::FunctionNode},
    {fn::tan, CallForm::FunctionNode},   {fn::asin, CallForm::FunctionNode},
    {fn::acos, CallForm::FunctionNode},  {fn::atan, CallForm::Atan},
    {fn::csc, CallForm::FunctionNode},   {fn::sec, CallForm::FunctionNode},
    {fn::cot, CallForm::FunctionNode},   {fn::acsc, CallForm::FunctionNode},
    {fn::asec, CallForm::FunctionNode},  {fn::acot, CallForm::FunctionNode},
    {fn::cosh, CallForm::FunctionNode},  {fn::sinh, CallForm::FunctionNode},
    {fn::tanh, CallForm::FunctionNode},  {fn::asinh, CallForm::FunctionNode},
    {fn::acosh, CallForm::FunctionNode}, {fn::atanh, CallForm::FunctionNode},
    {fn::csch, CallForm::FunctionNode},  {fn::sech, CallForm::FunctionNode},
    {fn::coth, CallForm::FunctionNode},  {fn::asech, CallForm::FunctionNode},
    {fn::acsch, CallForm::FunctionNode}, {fn::acoth, CallForm::FunctionNode},
    {fn::log10, CallForm::FunctionNode}, {fn::ln, CallForm::FunctionNode},
    {fn::exp, CallForm::FunctionNode},   {fn::ceiling, CallForm::FunctionNode},
    {fn::floor, CallForm::FunctionNode}, {fn::fPart, CallForm::FunctionNode},
    {fn::iPart, CallForm::FunctionNode}, {fn::abs, CallForm::FunctionNode},
    {fn::re, CallForm::FunctionNode},    {fn::im, CallForm::FunctionNode},
    {fn::sign, CallForm::Sign},          {fn::sqrt, CallForm::SquareRoot},
    {fn::GCD, CallForm::AlwaysSyntax},   {fn::Clear, CallForm::NotClearRule},
    {fn::nPr, CallForm::None},           {fn::nCr, CallForm::None},
    {fn::atan2, CallForm::None},         {fn::wave, CallForm::None},
    {fn::wavelet, CallForm::None},       {fn::unitStep, CallForm::None},
    {fn::Content, CallForm::None},
}};

CallForm FormOf(FunctionId id) {
    for (const BuiltinForm& entry : kForms) {
        if (entry.id == id) return entry.form;
    }
    return CallForm::None;
}

}  // namespace

bool DispatchBuiltin(CalcContext& context, int functionId, int count, std::size_t /*tokenIndex*/,
                     std::u16string& /*message*/) {
    const CallForm form = FormOf(functionId);
    if (form == CallForm::None) return true;
    if (form == CallForm::AlwaysSyntax) return SetError(context, kSyntaxError);
    if (form == CallForm::NotClearRule) return SetError(context, kTooManyParameters);

    // Every other form works on the top value; a call that reads more values
    // than the stack holds is refused rather than read past it.
    ExprNode* top = Top(context);
    if (!top) return SetError(context, kSyntaxError);
    switch (form) {
        case CallForm::FunctionNode:
            *top = MakeFunctionNode(functionId, *top);
            return true;
        case CallForm::Atan: {
            if (count == 1) {
                *top = MakeFunctionNode(fn::atan, *top);
                return true;
            }
            if (count != 2) return SetError(context, kSyntaxError);
            ExprNode second;
            Pop(context, second);
            ExprNode* first = Top(context);
            if (!first) return SetError(context, kSyntaxError);
            *first = TwoArgumentAtan(*first, second);
            return true;
        }
        case CallForm::Sign:
            // The sign node is kept as built; keep such nesting within bounds.
            if (!top->isPlainNumber() && DeeperThan(*top, kMaxAssembledDepth - 1)) {
                return SetError(context, kOverflowError);
            }
            *top = MakeSignNode(*top);
            return true;
        case CallForm::SquareRoot:
            *top = Power(std::move(*top), ExprNode(Number::fromRatio(1.0, 2.0)));
            return true;
        default:
            return true;
    }
}

}  // namespace vellmark
