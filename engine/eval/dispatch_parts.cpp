/*
 * Fills the constant table of function pointers through which the builtin rows reach calculus,
 * algebra, matrix and vector code. The matrix rows check their arguments, test the entry for null
 * and then call through it, so they need none of the headers included here. The designated
 * initializers have to follow the order in which PartEntries declares its members. A member left
 * out of the list would be null, which those rows turn into a failure with no message.
 */
#include "engine/eval/dispatch_parts.h"

#include "engine/algebra/apart.h"
#include "engine/algebra/row_reduce.h"
#include "engine/algebra/solve.h"
#include "engine/calculus/integrate.h"
#include "engine/calculus/numeric_integral.h"
#include "engine/calculus/series.h"
#include "engine/eval/matrix.h"
#include "engine/eval/vector.h"

namespace vellmark {
namespace {

// The Fourier series never fails.
bool FourierSeriesEntry(const ExprNode& f, const std::u16string& x, int n, ExprNode& out) {
    // FourierSeries hands back its result, while the table entry wants a bool and an out
    // parameter; this adapter bridges the two shapes.
    out = FourierSeries(f, x, n);
    return true;
}

}  // namespace

// One line per entry; nullptr marks a part that is not built yet.
const PartEntries kPartEntries = {
    // Calculus.
    .antiderivative = Antiderivative,
    .definiteIntegral = DefiniteIntegral,
    .taylorSeries = TaylorSeries,
    .fourierSeries = FourierSeriesEntry,
    .numericIntegral = GaussLegendre128,
    // Algebra.
    .solveEquation = SolveEquation,
    .solveQuadratic = SolveQuadratic,
    .solveCubic = SolveCubic,
    .apart = Apart,
    // Matrices.
    .determinant = Determinant,
    .transpose = Transpose,
    .identity = Identity,
    .rowReduce = RowReduce,
    .qr = QrDecomposition,
    .matrixProduct = MatrixProduct,
    .dotProduct = DotProduct,
    .eigenvalues = Eigenvalues,
    .matrixPower = MatrixPower,
    .inverse = Inverse,
    // Vectors and vector calculus.
    .jacobian = Jacobian,
    .hessian = Hessian,
    .gradient = Gradient,
    .curl = Curl,
    .divergence = Divergence,
    .laplacian = Laplacian,
    .cross = CrossProduct,
    .vectorNorm = VectorNorm,
    .scalarTripleProduct = ScalarTripleProduct,
    .vectorAngle = VectorAngle,
    .duf = DirectionalDerivative,
};

}  // namespace vellmark
