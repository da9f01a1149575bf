#include "engine/eval/dispatch_parts.h"

#include "engine/algebra/apart.h"
#include "engine/algebra/row_reduce.h"
#include "engine/algebra/solve.h"
#include "engine/eval/matrix.h"
#include "engine/eval/vector.h"

namespace vellmark {

// One line per entry; nullptr marks a part that is not built yet.
const PartEntries kPartEntries = {
    // Calculus.
    .antiderivative = nullptr,
    .definiteIntegral = nullptr,
    .taylorSeries = nullptr,
    .fourierSeries = nullptr,
    .numericIntegral = nullptr,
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
