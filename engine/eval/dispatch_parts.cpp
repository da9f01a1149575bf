#include "engine/eval/dispatch_parts.h"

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
    .solveEquation = nullptr,
    .solveQuadratic = nullptr,
    .solveCubic = nullptr,
    .apart = nullptr,
    // Matrices.
    .determinant = nullptr,
    .transpose = nullptr,
    .identity = nullptr,
    .rowReduce = nullptr,
    .qr = nullptr,
    .matrixProduct = nullptr,
    .dotProduct = nullptr,
    .eigenvalues = nullptr,
    .matrixPower = nullptr,
    .inverse = nullptr,
    // Vectors and vector calculus.
    .jacobian = nullptr,
    .hessian = nullptr,
    .gradient = nullptr,
    .curl = nullptr,
    .divergence = nullptr,
    .laplacian = nullptr,
    .cross = nullptr,
    .vectorNorm = nullptr,
    .scalarTripleProduct = nullptr,
    .vectorAngle = nullptr,
    .duf = nullptr,
};

}  // namespace vellmark
