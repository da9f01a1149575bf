#pragma once
// Matrices of expressions: products, determinants by cofactors, inverses by
// row reduction, powers, eigenvalues of small numeric matrices by the
// quadratic and cubic formulas, and QR by modified Gram–Schmidt. A matrix is
// a list of equally long rows (ExprNode::isMatrix); every entry is built with
// the exact node arithmetic. Each operation returns false on failure and
// writes its result only on success; work grows with the matrix and stops on
// the work budget.
#include "engine/core/expr_node.h"

namespace vellmark {

// The product of an r×k and a k×c matrix; false when the inner sizes differ.
bool MatrixProduct(const ExprNode& a, const ExprNode& b, ExprNode& out);

// The c×r matrix with entry (j, i) = entry (i, j).
bool Transpose(const ExprNode& matrix, ExprNode& out);

// The size×size identity; false for a size below 1.
bool Identity(int size, ExprNode& out);

// The determinant by cofactor expansion along the first row, expanded;
// false for a matrix that is not square.
bool Determinant(const ExprNode& matrix, ExprNode& out);

// Inverts a square matrix in place by reducing [A | I]; false, with the
// matrix unchanged, when it is not square or is singular.
bool Inverse(ExprNode& matrix);

// matrix^n for a square matrix and n ≥ 1 by repeated products; false
// otherwise.
bool MatrixPower(const ExprNode& matrix, int n, ExprNode& out);

// The eigenvalues of a numeric square matrix of size 1, 2 or 3, as the roots
// of its characteristic polynomial: a list, or one root when a 2×2 has a
// double one. False for other sizes or when the roots cannot be found.
bool Eigenvalues(const ExprNode& matrix, ExprNode& out);

// The list [Q, R] with Q·R = matrix, Q's columns orthonormal and R upper
// triangular; false when the columns are linearly dependent (a diagonal
// entry of R is 0), in particular when there are more columns than rows.
bool QrDecomposition(const ExprNode& matrix, ExprNode& out);

}  // namespace vellmark
