// Eigenvalues of small numeric matrices and the QR decomposition.
#include <cstddef>
#include <optional>
#include <utility>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/solve.h"
#include "engine/algebra/sum_terms.h"
#include "engine/core/work_budget.h"
#include "engine/eval/matrix.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

const std::u16string kLambda = u"x";

// The matrix with `diagonal` added to every diagonal entry of `scale`·A.
ExprNode ShiftedMatrix(const ExprNode& a, const Number& scale, const ExprNode& diagonal) {
    ExprNode shifted = a;
    for (std::size_t i = 0; i < shifted.childCount(); ++i) {
        for (std::size_t j = 0; j < shifted[i].childCount(); ++j) {
            ExprNode& entry = shifted[i][j];
            entry = entry * scale;
            if (i == j) entry += diagonal;
        }
    }
    return shifted;
}

// The expanded determinant, when it is a polynomial of exactly `degree` in x.
std::optional<ExprNode> CharacteristicPolynomial(const ExprNode& shifted, int degree) {
    ExprNode p;
    if (!Determinant(shifted, p)) return std::nullopt;
    ExpandInPlace(p);
    if (!(Degree(p, kLambda) == Number(degree))) return std::nullopt;
    return p;
}

ExprNode CoefficientOf(const ExprNode& p, int power) {
    return Coefficient(p, kLambda, Number(power));
}

// Σ_t column i · column j of m, over the rows.
ExprNode ColumnProduct(const ExprNode& m, std::size_t i, std::size_t j) {
    ExprNode sum;
    for (const ExprNode& row : m.children) {
        if (!SpendOnArithmetic(row[i], row[j], sum)) break;
        sum += row[i] * row[j];
    }
    return sum;
}

}  // namespace

bool Eigenvalues(const ExprNode& matrix, ExprNode& out) {
    if (!matrix.isNumericMatrix()) return false;
    const std::size_t n = matrix.childCount();
    if (n != matrix[0].childCount()) return false;
    const ExprNode x = ExprNode::variable(kLambda);
    if (n == 1) {
        out = ExprNode::emptyList();
        out.children.push_back(matrix[0][0]);
        return true;
    }
    if (n == 2) {
        // det(x·I - A) = a·x^2 + b·x + c.
        const std::optional<ExprNode> p =
            CharacteristicPolynomial(ShiftedMatrix(matrix, Number(-1.0), x), 2);
        if (!p) return false;
        out = SolveQuadratic(CoefficientOf(*p, 2), CoefficientOf(*p, 1), CoefficientOf(*p, 0));
        return !workExhausted();
    }
    if (n == 3) {
        // det(A - x·I) = a·x^3 + b·x^2 + c·x + d.
        const std::optional<ExprNode> p =
            CharacteristicPolynomial(ShiftedMatrix(matrix, Number(1.0), -x), 3);
        if (!p) return false;
        std::optional<ExprNode> roots = SolveCubic(CoefficientOf(*p, 3), CoefficientOf(*p, 2),
                                                   CoefficientOf(*p, 1), CoefficientOf(*p, 0));
        if (!roots || workExhausted()) return false;
        out = std::move(*roots);
        return true;
    }
    return false;
}

bool QrDecomposition(const ExprNode& matrix, ExprNode& out) {
    if (!matrix.isMatrix()) return false;
    const std::size_t rows = matrix.childCount();
    const std::size_t columns = matrix[0].childCount();
    // More columns than rows cannot all be independent.
    if (columns > rows) return false;
    ExprNode Q = matrix;
    ExprNode R = ExprNode::zeroMatrix(columns, columns);
    const ExprNode half(Number::fromRatio(1.0, 2.0));
    for (std::size_t i = 0; i < columns; ++i) {
        // R(i, i) = (Σ_t Q(t, i)^2)^(1/2); column i is divided by it.
        ExprNode norm = Power(ColumnProduct(Q, i, i), half);
        if (NumericallyEquals(norm, Number(0.0)) || workExhausted()) return false;
        for (ExprNode& row : Q.children) {
            if (!SpendOnArithmetic(row[i], norm)) return false;
            row[i] = row[i] / norm;
        }
        R[i][i] = std::move(norm);
        // Modified Gram–Schmidt: the later columns lose their part along
        // column i, R(i, j) = Σ_t Q(t, i)·Q(t, j).
        for (std::size_t j = i + 1; j < columns; ++j) {
            R[i][j] = ColumnProduct(Q, i, j);
            for (ExprNode& row : Q.children) {
                if (!SpendOnArithmetic(row[j], row[i], R[i][j])) return false;
                row[j] -= row[i] * R[i][j];
            }
        }
    }
    if (workExhausted()) return false;
    out = ExprNode::emptyList();
    out.children.push_back(std::move(Q));
    out.children.push_back(std::move(R));
    return true;
}

}  // namespace vellmark
