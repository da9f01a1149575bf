#pragma once
// Inside the builtin dispatch: one call of a builtin as its handler sees it,
// and the handlers of the dispatch table, grouped by the files that hold them.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/function_id.h"
#include "engine/eval/calc_context.h"

namespace vellmark {

// Failure codes the builtins raise (texts in the calculation entry).
inline constexpr int kSyntaxErrorCode = 4;
inline constexpr int kMatrixErrorCode = 9;
inline constexpr int kOverflowCode = 18;
inline constexpr int kTooManyVariablesCode = 19;
inline constexpr int kTooManyParametersCode = 20;

// Messages shared by several builtins.
inline constexpr std::u16string_view kTooManyVariablesFound = u"Too many variables found.";
inline constexpr std::u16string_view kGeneral = u"General";
inline constexpr std::u16string_view kUnableToSolve = u"Unable to solve the expression.";

// One builtin call: its id, its argument count, where it stands in the
// program, and the run it belongs to. The arguments are on the stack in call
// order, the last one on top.
struct BuiltinCall {
    CalcContext& context;
    FunctionId id;
    int count;
    std::size_t tokenIndex;
    std::u16string& message;

    // True when the stack holds at least n values. Every handler checks this
    // before it reads values, so that a program with too few values fails
    // with code 4 instead of reading past the stack.
    bool Holds(int n) const;
    // Takes the top value off the stack (only after Holds).
    ExprNode Pop();
    // The top value, in place (only after Holds(1)).
    ExprNode& Top();
    void Push(ExprNode value);

    // Ends the run with a code (the stack is cleared).
    bool Fail(int code);
    // Ends the run with a message.
    bool Report(std::u16string_view text);
    // Ends the run with the builtin's usage text.
    bool ReportUsage();
    // Ends the run with neither code nor message (shown as "Syntax"): the
    // failure of the builtins that have no report of their own, and of those
    // whose working part is not built yet.
    bool FailSilently() { return false; }
};

using BuiltinHandler = bool (*)(BuiltinCall&);

// ---- dispatch_elementary.cpp ----
bool FunctionNodeRow(BuiltinCall& call);
bool AtanRow(BuiltinCall& call);
bool SignRow(BuiltinCall& call);
bool SqrtRow(BuiltinCall& call);
bool TrigReduceRow(BuiltinCall& call);

// ---- dispatch_commands.cpp ----
bool IteratedRow(BuiltinCall& call);  // Sum, Product
bool OperandRow(BuiltinCall& call);
bool LcmRow(BuiltinCall& call);
bool EvalRow(BuiltinCall& call);
bool DegreeMarkRow(BuiltinCall& call);
bool MinuteMarkRow(BuiltinCall& call);
bool SecondMarkRow(BuiltinCall& call);
bool AngleRow(BuiltinCall& call);  // angle, rad
bool GcdRow(BuiltinCall& call);
bool ClearRow(BuiltinCall& call);
bool NothingRow(BuiltinCall& call);

// ---- dispatch_algebra.cpp ----
bool ExpandRow(BuiltinCall& call);
bool FactorRow(BuiltinCall& call);
bool DivisionRow(BuiltinCall& call);  // Quotient, Remainder, PolyDivide
bool CoefficientRow(BuiltinCall& call);
bool DegreeRow(BuiltinCall& call);
bool LagrangeRow(BuiltinCall& call);
bool FractionPartRow(BuiltinCall& call);  // Numerator, Denominator
bool TogetherRow(BuiltinCall& call);
bool SolveRow(BuiltinCall& call);
bool ApartRow(BuiltinCall& call);
bool FactorSquareFreeRow(BuiltinCall& call);

// ---- dispatch_calculus.cpp ----
bool DerivativeRow(BuiltinCall& call);
bool IntegrateRow(BuiltinCall& call);
bool LimitRow(BuiltinCall& call);
bool SeriesRow(BuiltinCall& call);
bool FourierSeriesRow(BuiltinCall& call);
bool NIntegrateRow(BuiltinCall& call);

// ---- dispatch_matrix.cpp ----
bool DetRow(BuiltinCall& call);
bool TransposeRow(BuiltinCall& call);
bool IdentityRow(BuiltinCall& call);
bool RowReduceRow(BuiltinCall& call);
bool QrRow(BuiltinCall& call);
bool DotRow(BuiltinCall& call);
bool EigenvaluesRow(BuiltinCall& call);
bool MatrixPowerRow(BuiltinCall& call);
bool InverseRow(BuiltinCall& call);
bool VectorRow(BuiltinCall& call);  // Jacobian ... Duf

// ---- dispatch_stats.cpp ----
bool DistributionRow(BuiltinCall& call);
bool VarStatsRow(BuiltinCall& call);

}  // namespace vellmark
