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

// Budget units for updating one entry: a product and a sum, normalised and
// expanded, whose cost grows with the size of the entries involved.
constexpr std::int64_t kWorkPerEntry = 16;
constexpr std::int64_t kWorkPerExtraNode = 64;

bool SpendOnEntry(const ExprNode& entry, const ExprNode& a, const ExprNode& b) {
    const auto nodes = static_cast<std::int64_t>(TreeSize(entry) + TreeSize(a) + TreeSize(b));
    return spendWork(kWorkPerEntry + kWorkPerExtraNode * (nodes - 3));
}

bool IsPlainZero(const ExprNode& entry) {
    return entry.isPlainNumber() && entry.value.isZero();
}

bool IsZeroRow(const ExprNode& row) {
    return std::all_of(row.children.begin(), row.children.end(), IsPlainZero);
}

bool NumericallyZero(const ExprNode& entry) {
    return NumericallyEquals(entry, Number(0.0));
}

// Brings a row whose entry in `column` is not numerically 0 to position
// `pivot`, searching the rows from `pivot` down; false when there is none.
bool FindPivot(std::vector<ExprNode>& rows, std::size_t pivot, std::size_t column) {
    for (std::size_t l = pivot; l < rows.size(); ++l) {
        if (!SpendOnEntry(rows[pivot][column], rows[l][column], ExprNode())) return false;
        if (NumericallyZero(rows[pivot][column]) && l != pivot && !IsPlainZero(rows[l][column])) {
            std::swap(rows[pivot], rows[l]);
        }
    }
    return !NumericallyZero(rows[pivot][column]);
}

// row_j = row_j · p^(-1), so that the pivot p becomes 1.
void ScaleToPivot(ExprNode& row, std::size_t column) {
    const ExprNode inverse = Expand(Power(row[column], ExprNode(Number(-1.0))));
    for (ExprNode& entry : row.children) {
        if (!SpendOnEntry(entry, inverse, ExprNode())) return;
        entry = Expand(entry * inverse);
    }
    row[column] = ExprNode(Number(1.0));
}

// row_l = row_l + (-e)·row_j with e the entry of row_l in the pivot column,
// which becomes 0.
void ClearColumn(ExprNode& row, const ExprNode& pivotRow, std::size_t column) {
    if (IsPlainZero(row[column])) return;
    const ExprNode factor = Expand(-row[column]);
    for (std::size_t m = 0; m < row.childCount(); ++m) {
        if (IsPlainZero(pivotRow[m])) continue;
        if (!SpendOnEntry(row[m], factor, pivotRow[m])) return;
        row[m] = Expand(row[m] + factor * pivotRow[m]);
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
