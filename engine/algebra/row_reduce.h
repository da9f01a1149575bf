#pragma once
// Gauss–Jordan elimination of a matrix of expressions: the linear systems of
// partial fractions and the matrix builtins (RowReduce, Inverse) share it.
#include <cstddef>

#include "engine/core/expr_node.h"

namespace vellmark {

// Brings `matrix` (a list of equally long rows) to reduced row echelon form
// in place, with exact symbolic arithmetic. Rows of plain zeros go to the
// bottom; a matrix of zero rows only is left as it is. A pivot is the first
// entry of its column, from the current row down, that is not numerically 0;
// its row is scaled by the inverse of the pivot, and each other row gets the
// negation of its entry times the pivot row added; pivots and factors without
// denominators are expanded first. False only when the work budget runs out
// (the matrix is then partly reduced).
bool RowReduce(ExprNode& matrix);

// True when the first n entries of the first n rows are the n×n identity:
// after RowReduce, the sign that a system of n unknowns has exactly one
// solution (and a square matrix an inverse).
bool StartsWithIdentity(const ExprNode& matrix, std::size_t n);

}  // namespace vellmark
