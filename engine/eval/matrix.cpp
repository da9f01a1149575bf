// Matrix arithmetic: product, transpose, identity, determinant, inverse and
// powers.
#include "engine/eval/matrix.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/row_reduce.h"
#include "engine/algebra/sum_terms.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

std::size_t Rows(const ExprNode& m) {
    return m.childCount();
}
// Measured on row 0, so the matrix must have at least one row.
std::size_t Columns(const ExprNode& m) {
    return m[0].childCount();
}
// The isMatrix test comes first because Columns reads row 0.
bool IsSquare(const ExprNode& m) {
    return m.isMatrix() && Rows(m) == Columns(m);
}
// Recognises only a plain number; a symbolic entry that would simplify to 0 is still expanded.
bool IsPlainZero(const ExprNode& entry) {
    return entry.isPlainNumber() && entry.value.isZero();
}

// det of the minor of m on the rows first.. and the given columns:
// Σ_i (-1)^i · m(first, c_i) · det(minor without row first and column c_i),
// expanded. Entries that are plain zeros are skipped: their term is 0.
ExprNode MinorDeterminant(const ExprNode& m, std::size_t first,
                          const std::vector<std::size_t>& columns) {
    DepthGuard guard;
    // The rows from `first` down are as many as the columns given: each recursion goes one row
    // down and drops one column. That keeps the row first + 1 read below in range.
    const std::size_t n = columns.size();
    if (!guard.ok() || !spendWork(static_cast<std::int64_t>(n))) return ExprNode();
    const ExprNode& row = m[first];
    if (n == 1) return row[columns[0]];
    // Ends the recursion one level early: rows {1, 2} and {3, 4} give 1·4 - 3·2 = -2.
    if (n == 2) {
        const ExprNode& next = m[first + 1];
        return row[columns[0]] * next[columns[1]] - next[columns[0]] * row[columns[1]];
    }
    ExprNode total;
    std::vector<std::size_t> rest(n - 1);
    for (std::size_t i = 0; i < n && !workExhausted(); ++i) {
        const ExprNode& entry = row[columns[i]];
        if (IsPlainZero(entry)) continue;
        // Refills the whole buffer with the columns other than the i-th: from {0, 2, 3} with i = 1
        // it becomes {0, 3}.
        for (std::size_t k = 0, r = 0; k < n; ++k) {
            if (k != i) rest[r++] = columns[k];
        }
        const ExprNode minor = MinorDeterminant(m, first + 1, rest);
        // The cost is charged before the product is built, so an oversized term is refused without
        // being computed.
        if (!SpendOnArithmetic(entry, minor, total)) break;
        const ExprNode term = entry * minor;
        // The sign follows the position within `columns`, not the column number in the full
        // matrix: in {0, 2, 3} column 2 has position 1 and is subtracted.
        if (i % 2 == 0) {
            total += term;
        } else {
            total -= term;
        }
    }
    return Expand(total);
}

}  // namespace

bool MatrixProduct(const ExprNode& a, const ExprNode& b, ExprNode& out) {
    if (!a.isMatrix() || !b.isMatrix() || Columns(a) != Rows(b)) return false;
    const std::size_t rows = Rows(a);
    const std::size_t inner = Columns(a);
    const std::size_t columns = Columns(b);
    // Built aside and moved into `out` last, so a failure leaves `out` untouched. A 2×3 matrix
    // times a 3×2 one gives 2×2.
    ExprNode product = ExprNode::zeroMatrix(rows, columns);
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < columns; ++j) {
            // (A·B)(i, j) = Σ_t A(i, t)·B(t, j), from t = 0 up.
            ExprNode entry;
            for (std::size_t t = 0; t < inner; ++t) {
                if (!SpendOnArithmetic(a[i][t], b[t][j], entry)) return false;
                entry += a[i][t] * b[t][j];
            }
            product[i][j] = std::move(entry);
        }
    }
    out = std::move(product);
    return true;
}

bool Transpose(const ExprNode& matrix, ExprNode& out) {
    if (!matrix.isMatrix()) return false;
    // The dimensions are swapped: a 2×3 matrix needs a 3×2 result.
    ExprNode transposed = ExprNode::zeroMatrix(Columns(matrix), Rows(matrix));
    for (std::size_t i = 0; i < Rows(matrix); ++i) {
        if (!spendWork(static_cast<std::int64_t>(Columns(matrix)))) return false;
        for (std::size_t j = 0; j < Columns(matrix); ++j) transposed[j][i] = matrix[i][j];
    }
    out = std::move(transposed);
    return true;
}

bool Identity(int size, ExprNode& out) {
    // Widening before the multiplication keeps size * size from overflowing an int; sizes below 1
    // are refused before any work is charged.
    if (size < 1 || !spendWork(static_cast<std::int64_t>(size) * size)) return false;
    const auto n = static_cast<std::size_t>(size);
    out = ExprNode::zeroMatrix(n, n);
    for (std::size_t i = 0; i < n; ++i) out[i][i] = ExprNode(Number(1.0));
    return true;
}

bool Determinant(const ExprNode& matrix, ExprNode& out) {
    if (!IsSquare(matrix)) return false;
    // The expansion starts at row 0 with all the columns, 0 to n - 1.
    std::vector<std::size_t> columns(Columns(matrix));
    for (std::size_t k = 0; k < columns.size(); ++k) columns[k] = k;
    ExprNode det = MinorDeterminant(matrix, 0, columns);
    // Once the work has run out the expansion may have stopped halfway, so its value is dropped
    // and `out` is not written.
    if (workExhausted()) return false;
    out = std::move(det);
    return true;
}

bool Inverse(ExprNode& matrix) {
    ExprNode det;
    // Determinant also refuses anything that is not a square matrix, so the size taken below holds
    // for rows and columns alike.
    if (!Determinant(matrix, det) || NumericallyEquals(det, Number(0.0))) return false;
    // [A | I] reduces to [I | A^(-1)].
    const std::size_t n = Rows(matrix);
    // The reduction works on a copy; `matrix` keeps its value unless the inverse is found.
    ExprNode augmented = matrix;
    for (std::size_t i = 0; i < n; ++i) {
        ExprNode& row = augmented[i];
        // Each row doubles in length and gets its 1 at n + i: for n = 2 the row {a, b} at i = 0
        // becomes {a, b, 1, 0}.
        row.children.resize(2 * n);
        row[n + i] = ExprNode(Number(1.0));
    }
    // A determinant that is not recognisably 0 may still be 0 for the
    // reduction: only the identity on the left proves the inverse.
    if (!RowReduce(augmented) || !StartsWithIdentity(augmented, n)) return false;
    // Cutting off the left n columns, now the identity, leaves the inverse.
    for (ExprNode& row : augmented.children) {
        row.children.erase(row.children.begin(),
                           row.children.begin() + static_cast<std::ptrdiff_t>(n));
    }
    matrix = std::move(augmented);
    return true;
}

bool MatrixPower(const ExprNode& matrix, int n, ExprNode& out) {
    // Zero and negative exponents are refused, so there is no M^0 and no inverse by this way.
    if (!IsSquare(matrix) || n < 1) return false;
    // M^n = M·(M·(...·M)).
    ExprNode power = matrix;
    // Takes n - 1 products: none for n = 1, which returns the matrix itself, and two for n = 3.
    for (int k = 1; k < n; ++k) {
        ExprNode next;
        if (!MatrixProduct(matrix, power, next)) return false;
        power = std::move(next);
    }
    out = std::move(power);
    return true;
}

}  // namespace vellmark
