/*
 * Routes a builtin call from its numeric id to the handler that carries it out. A list of id and
 * handler pairs is turned at compile time into an array indexed by id, and a static check rejects
 * the build if an id is missing, repeated or out of range. At run time the dispatcher bundles the
 * context, id, argument count, token index and message into a BuiltinCall and passes it to the
 * handler. The BuiltinCall methods work on the context's value stack and on the caller's message,
 * so their effects remain after the call ends.
 */
#include "engine/eval/dispatch.h"

#include <array>
#include <utility>

#include "engine/eval/builtin_usage.h"
#include "engine/eval/dispatch_call.h"
#include "engine/eval/evaluator.h"

namespace vellmark {
namespace {

// One handler may serve many ids, so it has to take the id from the call when the ids need
// different treatment.
struct BuiltinRow {
    FunctionId id;
    BuiltinHandler handler;
};

// Every builtin and the handler that checks its arguments and runs it.
constexpr BuiltinRow kRows[] = {
    // Elementary functions: the top becomes the function node, whatever the count.
    {fn::sin, FunctionNodeRow},
    {fn::cos, FunctionNodeRow},
    {fn::tan, FunctionNodeRow},
    {fn::asin, FunctionNodeRow},
    {fn::acos, FunctionNodeRow},
    {fn::atan, AtanRow},
    {fn::csc, FunctionNodeRow},
    {fn::sec, FunctionNodeRow},
    {fn::cot, FunctionNodeRow},
    {fn::acsc, FunctionNodeRow},
    {fn::asec, FunctionNodeRow},
    {fn::acot, FunctionNodeRow},
    {fn::cosh, FunctionNodeRow},
    {fn::sinh, FunctionNodeRow},
    {fn::tanh, FunctionNodeRow},
    {fn::asinh, FunctionNodeRow},
    {fn::acosh, FunctionNodeRow},
    {fn::atanh, FunctionNodeRow},
    {fn::csch, FunctionNodeRow},
    {fn::sech, FunctionNodeRow},
    {fn::coth, FunctionNodeRow},
    {fn::asech, FunctionNodeRow},
    {fn::acsch, FunctionNodeRow},
    {fn::acoth, FunctionNodeRow},
    {fn::log10, FunctionNodeRow},
    {fn::ln, FunctionNodeRow},
    {fn::exp, FunctionNodeRow},
    {fn::ceiling, FunctionNodeRow},
    {fn::floor, FunctionNodeRow},
    {fn::fPart, FunctionNodeRow},
    {fn::iPart, FunctionNodeRow},
    {fn::abs, FunctionNodeRow},
    {fn::re, FunctionNodeRow},
    {fn::im, FunctionNodeRow},
    {fn::sign, SignRow},
    {fn::sqrt, SqrtRow},
    // Commands of the dispatch itself.
    {fn::Sum, IteratedRow},
    {fn::Product, IteratedRow},
    {fn::Operand, OperandRow},
    {fn::LCM, LcmRow},
    {fn::Eval, EvalRow},
    {fn::degreeMark, DegreeMarkRow},
    {fn::minuteMark, MinuteMarkRow},
    {fn::secondMark, SecondMarkRow},
    {fn::angle, AngleRow},
    {fn::rad, AngleRow},
    {fn::GCD, GcdRow},
    {fn::Clear, ClearRow},
    {fn::TrigReduce, TrigReduceRow},
    // Matrices and vectors.
    {fn::Det, DetRow},
    {fn::Transpose, TransposeRow},
    {fn::Identity, IdentityRow},
    {fn::RowReduce, RowReduceRow},
    {fn::QR, QrRow},
    {fn::Dot, DotRow},
    {fn::Eigenvalues, EigenvaluesRow},
    {fn::Jacobian, VectorRow},
    {fn::Hessian, VectorRow},
    {fn::Gradient, VectorRow},
    {fn::Curl, VectorRow},
    {fn::Divergence, VectorRow},
    {fn::Laplacian, VectorRow},
    {fn::Cross, VectorRow},
    {fn::VectorNorm, VectorRow},
    {fn::ScalarTripleProduct, VectorRow},
    {fn::VectorAngle, VectorRow},
    {fn::Duf, VectorRow},
    {fn::MatrixPower, MatrixPowerRow},
    {fn::Inverse, InverseRow},
    // Statistics.
    {fn::NormalPdf, DistributionRow},
    {fn::NormalCdf, DistributionRow},
    {fn::InverseNormal, DistributionRow},
    {fn::StudentTPdf, DistributionRow},
    {fn::StudentTCdf, DistributionRow},
    {fn::ChiSquarePdf, DistributionRow},
    {fn::ChiSquareCdf, DistributionRow},
    {fn::FPdf, DistributionRow},
    {fn::FCdf, DistributionRow},
    {fn::BinomialPdf, DistributionRow},
    {fn::BinomialCdf, DistributionRow},
    {fn::PoissonPdf, DistributionRow},
    {fn::PoissonCdf, DistributionRow},
    {fn::GeoPdf, DistributionRow},
    {fn::GeoCdf, DistributionRow},
    {fn::VarStats, VarStatsRow},
    // Calculus.
    {fn::D, DerivativeRow},
    {fn::Integrate, IntegrateRow},
    {fn::Limit, LimitRow},
    {fn::Series, SeriesRow},
    {fn::FSeries, FourierSeriesRow},
    {fn::NIntegrate, NIntegrateRow},
    // Algebra.
    {fn::Expand, ExpandRow},
    {fn::Factor, FactorRow},
    {fn::Quotient, DivisionRow},
    {fn::Remainder, DivisionRow},
    {fn::PolyDivide, DivisionRow},
    {fn::Coefficient, CoefficientRow},
    {fn::Degree, DegreeRow},
    {fn::Solve, SolveRow},
    {fn::Apart, ApartRow},
    {fn::Lagrange, LagrangeRow},
    {fn::FactorSquareFree, FactorSquareFreeRow},
    {fn::Numerator, FractionPartRow},
    {fn::Denominator, FractionPartRow},
    {fn::Together, TogetherRow},
    // Builtins that do nothing: their arguments stay on the stack. The ids
    // 35-38, 45 and 104 have no name and are never produced by the parser.
    {fn::nPr, NothingRow},
    {fn::nCr, NothingRow},
    {35, NothingRow},
    {36, NothingRow},
    {37, NothingRow},
    {38, NothingRow},
    {45, NothingRow},
    {fn::atan2, NothingRow},
    {fn::wave, NothingRow},
    {fn::wavelet, NothingRow},
    {fn::unitStep, NothingRow},
    {fn::Content, NothingRow},
    {fn::DSolve, NothingRow},
    {104, NothingRow},
    {fn::Eigenvectors, NothingRow},
    {fn::Eigensystem, NothingRow},
};

using HandlerTable = std::array<BuiltinHandler, kFunctionCount>;

// The order of the rows does not matter, since each handler lands at the index of its id. A
// repeated id would silently keep the later handler, and a missing one would leave an empty entry;
// the check below excludes both.
constexpr HandlerTable MakeHandlerTable() {
    HandlerTable table{};
    for (const BuiltinRow& row : kRows) table[row.id] = row.handler;
    return table;
}

// Evaluated at compile time, so there is no initialization order to respect before the first
// dispatch.
constexpr HandlerTable kHandlers = MakeHandlerTable();

// Every id from 0 to 120 has exactly one row.
constexpr bool EveryIdHasOneRow() {
    std::array<int, kFunctionCount> rows{};
    for (const BuiltinRow& row : kRows) {
        // The range is tested before the id is used as an index, so a bad id makes the check false
        // instead of reading outside the array.
        if (row.id < 0 || row.id >= kFunctionCount) return false;
        ++rows[row.id];
    }
    for (int count : rows) {
        // A count of 0 means an id without a row and 2 a repeated one: a second row for id 35
        // would make rows[35] equal 2 and stop the build.
        if (count != 1) return false;
    }
    return true;
}
static_assert(EveryIdHasOneRow(), "each builtin id needs exactly one dispatch row");

}  // namespace

// Tests only that at least n values are there, not who pushed them. Holds(0) is true even on an
// empty stack, and a negative n is refused before the cast to an unsigned type.
bool BuiltinCall::Holds(int n) const {
    return n >= 0 && context.stack.size() >= static_cast<std::size_t>(n);
}

// The stack must not be empty. Values come off in reverse order of pushing, so with a, b, c on the
// stack the first Pop gives c.
ExprNode BuiltinCall::Pop() {
    ExprNode value = std::move(context.stack.back());
    context.stack.pop_back();
    return value;
}

// Needs a non-empty stack. The reference is good only until that element is popped or a Push makes
// the vector reallocate.
ExprNode& BuiltinCall::Top() {
    return context.stack.back();
}

// Taking the value by copy keeps Push(Top()) correct: the copy exists before the vector can
// reallocate.
void BuiltinCall::Push(ExprNode value) {
    context.stack.push_back(std::move(value));
}

// Records a coded failure in the context and passes on SetError's result; unlike the two reports
// below, it leaves the message alone.
bool BuiltinCall::Fail(int code) {
    return SetError(context, code);
}

// Copies the text into the caller's string, so the view need not outlive the call. The constant
// false lets a handler report and return in one statement.
bool BuiltinCall::Report(std::u16string_view text) {
    message.assign(text);
    return false;
}

// Replaces the message even when the builtin has no usage text; it is then empty and the result is
// still false.
bool BuiltinCall::ReportUsage() {
    message = BuiltinUsage(id);
    return false;
}

// An id outside the table counts as success and leaves the stack and message untouched. The test
// must come first because the id indexes the handler array directly.
bool DispatchBuiltin(CalcContext& context, int functionId, int count, std::size_t tokenIndex,
                     std::u16string& message) {
    if (functionId < 0 || functionId >= kFunctionCount) return true;
    // The call object lives only for this dispatch, so a handler must not keep a reference to it.
    BuiltinCall call{context, functionId, count, tokenIndex, message};
    return kHandlers[functionId](call);
}

}  // namespace vellmark
