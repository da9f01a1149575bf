#include "engine/algebra/row_reduce.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/sum_terms.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// True when a monomial or a power somewhere in the tree has a negative
// exponent.
bool HasReciprocal(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return true;
    if (node.isPower() && node.value < 0.0) return true;
    for (const Monomial& m : node.monomials) {
        if (m.exponent < 0.0) return true;
    }
    for (const ExprNode& child : node.children) {
        if (HasReciprocal(child)) return true;
    }
    return false;
}

// A polynomial entry multiplied out, so that zeros such as
// (x + 1)^2 - x^2 - 2x - 1 are seen. Entries with denominators are left as
// they are: multiplying out over nested denominators can grow them without
// bound.
ExprNode ExpandPolynomial(const ExprNode& entry) {
    return HasReciprocal(entry) ? entry : Expand(entry);
}

bool IsPlainZero(const ExprNode& entry) {
    return entry.isPlainNumber() && entry.value.isZero();
}

bool IsZeroRow(const ExprNode& row) {
    return std::all_of(row.children.begin(), row.children.end(), IsPlainZero);
}

// A pivot must not be 0 in any form: numerically 0, or 0 once multiplied out
// ((x + 1)^2 - x^2 - 2x - 1), or 0 over one common denominator
// (x - 1 - (x^2 - 1)/(x + 1)).
bool IsZeroEntry(const ExprNode& entry) {
    if (NumericallyEquals(entry, Number(0.0))) return true;
    if (entry.isPlainNumber() || !SpendOnArithmetic(entry, entry)) return false;
    ExprNode combined = entry;
    if (HasReciprocal(combined)) {
        Together(combined);
    } else {
        ExpandInPlace(combined);
    }
    return NumericallyEquals(combined, Number(0.0));
}

// Whether the entry is 0; one that is, in another form, becomes the plain 0.
bool ZeroInPlace(ExprNode& entry) {
    if (!IsZeroEntry(entry)) return false;
    entry = ExprNode();
    return true;
}

// Brings a row whose entry in `column` is not 0 to position `pivot`,
// searching the rows from `pivot` down; false when there is none.
bool FindPivot(std::vector<ExprNode>& rows, std::size_t pivot, std::size_t column) {
    bool zero = ZeroInPlace(rows[pivot][column]);
    for (std::size_t l = pivot + 1; l < rows.size() && zero; ++l) {
        if (!spendWork()) return false;
        if (!IsPlainZero(rows[l][column])) {
            std::swap(rows[pivot], rows[l]);
            zero = ZeroInPlace(rows[pivot][column]);
        }
    }
    return !zero && !workExhausted();
}

// row_j = row_j · p^(-1), so that the pivot p becomes 1.
void ScaleToPivot(ExprNode& row, std::size_t column) {
    const ExprNode inverse = Power(ExpandPolynomial(row[column]), ExprNode(Number(-1.0)));
    for (ExprNode& entry : row.children) {
        if (!SpendOnArithmetic(entry, inverse)) return;
        entry = entry * inverse;
    }
    row[column] = ExprNode(Number(1.0));
}

// row_l = row_l + (-e)·row_j with e the entry of row_l in the pivot column,
// which becomes 0.
void ClearColumn(ExprNode& row, const ExprNode& pivotRow, std::size_t column) {
    if (IsPlainZero(row[column])) return;
    const ExprNode factor = ExpandPolynomial(-row[column]);
    for (std::size_t m = 0; m < row.childCount(); ++m) {
        if (IsPlainZero(pivotRow[m])) continue;
        if (!SpendOnArithmetic(row[m], factor, pivotRow[m])) return;
        row[m] = row[m] + factor * pivotRow[m];
    }
    row[column] = ExprNode();
}

}  // namespace

bool RowReduce(ExprNode& matrix) {
    if (matrix.children.empty()) return true;
    const std::size_t columns = matrix[0].childCount();
    const std::size_t zeroRows = static_cast<std::size_t>(
        std::count_if(matrix.children.begin(), matrix.children.end(), IsZeroRow));
    if (zeroRows == matrix.childCount()) return true;

    std::vector<ExprNode> rows;
    rows.reserve(matrix.childCount());
    for (ExprNode& row : matrix.children) {
        if (!IsZeroRow(row)) rows.push_back(std::move(row));
    }
    const std::size_t pivots = std::min(rows.size(), columns);
    std::size_t column = 0;
    for (std::size_t j = 0; j < pivots && column < columns; ++j, ++column) {
        while (column < columns && !FindPivot(rows, j, column)) ++column;
        if (column == columns) break;
        ScaleToPivot(rows[j], column);
        for (std::size_t l = 0; l < rows.size(); ++l) {
            if (l != j) ClearColumn(rows[l], rows[j], column);
        }
        if (workExhausted()) break;
    }
    // The zero rows go back at the bottom.
    rows.resize(rows.size() + zeroRows, ExprNode::zeroList(columns));
    matrix.children = std::move(rows);
    return !workExhausted();
}

bool StartsWithIdentity(const ExprNode& matrix, std::size_t n) {
    if (matrix.childCount() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const ExprNode& row = matrix[i];
        if (row.childCount() < n) return false;
        for (std::size_t j = 0; j < n; ++j) {
            if (!row[j].isPlainNumber() || !(row[j].value == Number(i == j ? 1.0 : 0.0))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace vellmark
