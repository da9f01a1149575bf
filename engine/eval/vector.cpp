// Dot and cross products, norms and angles of vectors.
#include "engine/eval/vector.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/algebra/polynomial.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

bool IsVectorOfThree(const ExprNode& v) {
    return IsVector(v) && v.childCount() == 3;
}

// (a1·b2 - a2·b1, a2·b0 - a0·b2, a0·b1 - a1·b0), each expanded.
ExprNode Cross(const ExprNode& a, const ExprNode& b) {
    ExprNode cross = ExprNode::zeroList(3);
    for (std::size_t k = 0; k < 3; ++k) {
        // The indices run cyclically: k = 0 takes 1 and 2, k = 1 takes 2 and 0, k = 2 takes 0 and
        // 1.
        const std::size_t i = (k + 1) % 3;
        const std::size_t j = (k + 2) % 3;
        cross[k] = Expand(a[i] * b[j] - a[j] * b[i]);
    }
    return cross;
}

// (Σ abs(v_i)^p)^(1/p), the sum expanded before the root.
ExprNode Norm(const ExprNode& v, const Number& p) {
    ExprNode sum;
    for (const ExprNode& element : v.children) {
        if (!spendWork()) break;
        // The absolute value matters for odd or fractional p, where a negative element would
        // otherwise cancel others or turn complex.
        sum += PowerByNumber(ExprNode::abs(element), p);
    }
    return PowerByNumber(Expand(sum), Number(1.0) / p);
}

}  // namespace

// A list that contains a list, such as a matrix, is not a vector; an empty list is.
bool IsVector(const ExprNode& v) {
    return v.isList() && std::none_of(v.children.begin(), v.children.end(),
                                      [](const ExprNode& element) { return element.isList(); });
}

// `out` is written only on success. Vectors of different lengths are refused, as is a sum the work
// budget cuts short, so a partial sum is never returned.
bool DotProduct(const ExprNode& a, const ExprNode& b, ExprNode& out) {
    if (!IsVector(a) || !IsVector(b) || a.childCount() != b.childCount()) return false;
    ExprNode sum;
    for (std::size_t i = 0; i < a.childCount(); ++i) {
        if (!spendWork()) return false;
        sum += a[i] * b[i];
    }
    out = Expand(sum);
    return true;
}

bool CrossProduct(const std::vector<ExprNode>& arguments, ExprNode& out) {
    if (arguments.size() != 2) return false;
    const ExprNode& a = arguments[0];
    const ExprNode& b = arguments[1];
    if (!IsVectorOfThree(a) || !IsVectorOfThree(b)) return false;
    out = Cross(a, b);
    return true;
}

// The second argument is the order p of the norm, 2 when omitted. For (3, 4) that gives (9 +
// 16)^(1/2). A p that is not a plain number is refused.
bool VectorNorm(const std::vector<ExprNode>& arguments, ExprNode& out) {
    if (arguments.empty() || arguments.size() > 2 || !IsVector(arguments[0])) return false;
    Number p(2.0);
    if (arguments.size() == 2) {
        // (Σ |v_i|^p)^(1/p) has no meaning for p = 0.
        if (!arguments[1].isPlainNumber() || arguments[1].value.isZero()) return false;
        p = arguments[1].value;
    }
    out = Norm(arguments[0], p);
    return true;
}

bool VectorAngle(const std::vector<ExprNode>& arguments, ExprNode& out) {
    if (arguments.size() != 2) return false;
    const ExprNode& a = arguments[0];
    const ExprNode& b = arguments[1];
    ExprNode dot;
    // DotProduct also checks that both arguments are vectors of equal length, so Norm can be
    // called on them without further tests.
    if (!DotProduct(a, b, dot)) return false;
    // The angle with a zero vector is not defined.
    const ExprNode lengths = Norm(a, Number(2.0)) * Norm(b, Number(2.0));
    // The test is numeric, so lengths that still contain a variable pass it and the angle stays
    // symbolic. For (1, 0) and (1, 1) the quotient is 1/2^(1/2).
    if (NumericallyEquals(lengths, Number(0.0))) return false;
    out = ExprNode::acos(dot / lengths);
    return true;
}

bool ScalarTripleProduct(const std::vector<ExprNode>& arguments, ExprNode& out) {
    if (arguments.size() != 3) return false;
    const ExprNode& a = arguments[0];
    const ExprNode& b = arguments[1];
    const ExprNode& c = arguments[2];
    // Cross reads elements 0 to 2 without checking, so the sizes have to be settled first.
    if (!IsVectorOfThree(a) || !IsVectorOfThree(b) || !IsVectorOfThree(c)) return false;
    // Computes a·(b × c). For the three unit vectors in order, b × c is (1, 0, 0) and the result
    // is 1; swapping b and c flips the sign.
    return DotProduct(a, Cross(b, c), out);
}

}  // namespace vellmark
