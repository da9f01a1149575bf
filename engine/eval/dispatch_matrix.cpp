// Builtin rows of matrices, vectors and vector calculus. The work is done by
// the matrix entries of dispatch_parts.h.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/eval/builtin_usage.h"
#include "engine/eval/dispatch_call.h"
#include "engine/eval/dispatch_parts.h"

namespace vellmark {
namespace {

constexpr std::u16string_view kIdentityUsage = u"Identity(size)";

// Identity refuses sizes from this on.
constexpr double kIdentitySizeLimit = 100.0;

// The top must be a matrix; it is replaced by `operation` of it. Not a matrix,
// or a failure of the operation: code 4.
bool ReplaceMatrix(BuiltinCall& call, bool (*operation)(const ExprNode&, ExprNode&)) {
    if (!call.Holds(1) || !call.Top().isMatrix()) return call.Fail(kSyntaxErrorCode);
    if (!operation) return call.FailSilently();
    ExprNode result;
    if (!operation(call.Top(), result)) return call.Fail(kSyntaxErrorCode);
    call.Top() = std::move(result);
    return true;
}

// How a vector builtin may be called.
struct VectorRowForm {
    FunctionId id;
    int minCount;
    int maxCount;
    VectorOperation PartEntries::*operation;
};

constexpr VectorRowForm kVectorForms[] = {
    {fn::Jacobian, 1, 3, &PartEntries::jacobian},
    {fn::Hessian, 1, 3, &PartEntries::hessian},
    {fn::Gradient, 1, 2, &PartEntries::gradient},
    {fn::Curl, 1, 2, &PartEntries::curl},
    {fn::Divergence, 1, 2, &PartEntries::divergence},
    {fn::Laplacian, 1, 2, &PartEntries::laplacian},
    {fn::Cross, 2, 2, &PartEntries::cross},
    {fn::VectorNorm, 1, 2, &PartEntries::vectorNorm},
    {fn::ScalarTripleProduct, 3, 3, &PartEntries::scalarTripleProduct},
    {fn::VectorAngle, 2, 2, &PartEntries::vectorAngle},
    {fn::Duf, 4, 4, &PartEntries::duf},
};

}  // namespace

bool DetRow(BuiltinCall& call) {
    return ReplaceMatrix(call, kPartEntries.determinant);
}

bool TransposeRow(BuiltinCall& call) {
    return ReplaceMatrix(call, kPartEntries.transpose);
}

bool QrRow(BuiltinCall& call) {
    return ReplaceMatrix(call, kPartEntries.qr);
}

// Identity(n) for an integer n below 100.
bool IdentityRow(BuiltinCall& call) {
    if (call.count != 1) return call.Report(kIdentityUsage);
    if (!call.Holds(1)) return call.Fail(kSyntaxErrorCode);
    const ExprNode& size = call.Top();
    if (!size.isIntegerNumber() || !(size.value.realValue() < kIdentitySizeLimit)) {
        return call.Report(kIdentityUsage);
    }
    // A matrix has at least one row.
    if (size.value.realValue() < 1.0) return call.Fail(kSyntaxErrorCode);
    if (!kPartEntries.identity) return call.FailSilently();
    ExprNode identity;
    if (!kPartEntries.identity(size.value.toInt(), identity)) return call.Report(kGeneral);
    call.Top() = std::move(identity);
    return true;
}

bool RowReduceRow(BuiltinCall& call) {
    if (!call.Holds(1) || !call.Top().isMatrix()) return call.Fail(kSyntaxErrorCode);
    if (!kPartEntries.rowReduce) return call.FailSilently();
    if (!kPartEntries.rowReduce(call.Top())) return call.Fail(kSyntaxErrorCode);
    return true;
}

// Dot of two matrices is their product, of two lists their dot product.
bool DotRow(BuiltinCall& call) {
    if (call.count != 2) return call.ReportUsage();
    if (!call.Holds(2)) return call.Fail(kSyntaxErrorCode);
    const ExprNode b = call.Pop();
    const ExprNode a = call.Pop();
    bool (*operation)(const ExprNode&, const ExprNode&, ExprNode&) = nullptr;
    if (a.isMatrix() && b.isMatrix()) {
        operation = kPartEntries.matrixProduct;
    } else if (a.isList() && b.isList()) {
        operation = kPartEntries.dotProduct;
    } else {
        return call.Fail(kSyntaxErrorCode);
    }
    if (!operation) return call.FailSilently();
    ExprNode result;
    if (!operation(a, b, result)) return call.Fail(kMatrixErrorCode);
    call.Push(std::move(result));
    return true;
}

bool EigenvaluesRow(BuiltinCall& call) {
    if (call.count != 1 || !call.Holds(1) || !call.Top().isNumericMatrix()) {
        return call.Fail(kSyntaxErrorCode);
    }
    if (!kPartEntries.eigenvalues) return call.FailSilently();
    ExprNode values;
    if (!kPartEntries.eigenvalues(call.Top(), values)) return call.Fail(kSyntaxErrorCode);
    call.Top() = std::move(values);
    return true;
}

// MatrixPower(matrix, n) for an integer n.
bool MatrixPowerRow(BuiltinCall& call) {
    if (call.count != 2) return call.ReportUsage();
    if (!call.Holds(2)) return call.Fail(kSyntaxErrorCode);
    const ExprNode n = call.Pop();
    const ExprNode matrix = call.Pop();
    if (!n.isIntegerNumber()) return call.Report(u"Parameter 2 is not an integer");
    if (!matrix.isMatrix()) return call.Fail(kSyntaxErrorCode);
    if (!kPartEntries.matrixPower) return call.FailSilently();
    ExprNode power;
    if (!kPartEntries.matrixPower(matrix, n.value.toInt(), power)) return call.Report(kGeneral);
    call.Push(std::move(power));
    return true;
}

bool InverseRow(BuiltinCall& call) {
    if (call.count != 1 || !call.Holds(1) || !call.Top().isMatrix()) {
        return call.Fail(kSyntaxErrorCode);
    }
    if (!kPartEntries.inverse) return call.FailSilently();
    if (!kPartEntries.inverse(call.Top())) return call.Report(kGeneral);
    return true;
}

// Jacobian ... Duf: the arguments go to the vector operation in call order.
// No arguments, or more than the builtin takes: code 4; too few arguments,
// or any failure of the operation, ends the run with no message.
bool VectorRow(BuiltinCall& call) {
    const VectorRowForm* form =
        std::find_if(std::begin(kVectorForms), std::end(kVectorForms),
                     [&](const VectorRowForm& f) { return f.id == call.id; });
    if (form == std::end(kVectorForms)) return call.FailSilently();
    if (call.count < 1 || call.count > form->maxCount) return call.Fail(kSyntaxErrorCode);
    if (call.count < form->minCount) return call.FailSilently();
    if (!call.Holds(call.count)) return call.Fail(kSyntaxErrorCode);
    std::vector<ExprNode> arguments(static_cast<std::size_t>(call.count));
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        *argument = call.Pop();
    }
    if (call.id == fn::VectorNorm && call.count == 2 && !arguments[1].isPlainNumber()) {
        return call.FailSilently();
    }
    const VectorOperation operation = kPartEntries.*(form->operation);
    if (!operation) return call.FailSilently();
    ExprNode result;
    if (!operation(arguments, result)) return call.FailSilently();
    call.Push(std::move(result));
    return true;
}

}  // namespace vellmark
