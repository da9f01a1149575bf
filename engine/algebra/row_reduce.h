#pragma once
// Gauss–Jordan elimination of a matrix of expressions: the linear systems of
// partial fractions and the matrix builtins (RowReduce, Inverse) share it.
#include "engine/core/expr_node.h"

namespace vellmark {

// Brings `matrix` (a list of equally long rows) to reduced row echelon form
// in place, with exact symbolic arithmetic. Rows of plain zeros go to the
// bottom; a matrix of zero rows only is left as it is. A pivot is the first
// entry of its column, from the current row down, that is not numerically 0;
// its row is scaled to make it 1 and the other rows are cleared in its
// column, each updated entry expanded. False only when the work budget runs
// out (the matrix is then partly reduced).
bool RowReduce(ExprNode& matrix);

}  // namespace vellmark
