// Exact values of the circular functions at the multiples of pi/6 and pi/4.
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/function_id.h"
#include "engine/eval/normal_passes.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// (num/den)·radicand^(1/2); a zero numerator is the value 0.
struct Surd {
    int num = 0;
    int den = 1;
    int radicand = 1;
};

// sin(k·pi/12) for k = 0..23; only the k with k % 2 == 0 or k % 3 == 0 (the
// multiples of pi/6 and pi/4) are read.
constexpr std::array<Surd, 24> kSineTable{{
    {0, 1, 1},   // 0
    {0, 1, 1},   // pi/12 (not a standard angle)
    {1, 2, 1},   // pi/6
    {1, 2, 2},   // pi/4
    {1, 2, 3},   // pi/3
    {0, 1, 1},   // 5pi/12 (not a standard angle)
    {1, 1, 1},   // pi/2
    {0, 1, 1},   // 7pi/12 (not a standard angle)
    {1, 2, 3},   // 2pi/3
    {1, 2, 2},   // 3pi/4
    {1, 2, 1},   // 5pi/6
    {0, 1, 1},   // 11pi/12 (not a standard angle)
    {0, 1, 1},   // pi
    {0, 1, 1},   // 13pi/12 (not a standard angle)
    {-1, 2, 1},  // 7pi/6
    {-1, 2, 2},  // 5pi/4
    {-1, 2, 3},  // 4pi/3
    {0, 1, 1},   // 17pi/12 (not a standard angle)
    {-1, 1, 1},  // 3pi/2
    {0, 1, 1},   // 19pi/12 (not a standard angle)
    {-1, 2, 3},  // 5pi/3
    {-1, 2, 2},  // 7pi/4
    {-1, 2, 1},  // 11pi/6
    {0, 1, 1},   // 23pi/12 (not a standard angle)
}};

bool IsStandardAngle(int k) {
    return k % 2 == 0 || k % 3 == 0;
}

Surd Sine(int k) {
    return kSineTable[static_cast<std::size_t>(k % 24)];
}
Surd Cosine(int k) {
    return kSineTable[static_cast<std::size_t>((k + 6) % 24)];
}

// The value a surd stands for, or +infinity for a division by zero.
struct ExactValue {
    Number coefficient;
    int radicand = 1;
    bool pole = false;
};

ExactValue FromSurd(const Surd& s) {
    return {Number::fromRatio(s.num, s.den), s.radicand, false};
}

// a / b = (a.num·b.den)/(a.den·b.num) · (a.r·b.r)^(1/2) / b.r, square factors
// of the radicand taken out.
ExactValue Divide(const Surd& a, const Surd& b) {
    if (b.num == 0) return {Number(), 1, true};
    if (a.num == 0) return {Number(0.0), 1, false};
    int radicand = a.radicand * b.radicand;
    int outside = 1;
    for (int f = 2; f * f <= radicand; ++f) {
        while (radicand % (f * f) == 0) {
            radicand /= f * f;
            outside *= f;
        }
    }
    return {Number::fromRatio(static_cast<double>(a.num) * b.den * outside,
                              static_cast<double>(a.den) * b.num * b.radicand),
            radicand, false};
}

constexpr Surd kOne{1, 1, 1};

ExprNode ToNode(const ExactValue& v) {
    if (v.pole) return ExprNode::plusInfinity();
    if (v.radicand == 1 || v.coefficient.isZero()) return ExprNode(v.coefficient);
    ExprNode root = normal_form::MakeSimplePower(ExprNode(Number(v.radicand)), normal_form::Half());
    if (v.coefficient.isOne()) return root;
    ExprNode product(kNodeProduct, v.coefficient);
    product.children.push_back(std::move(root));
    return product;
}

bool CircularValue(FunctionId id, int k, ExactValue& out) {
    switch (id) {
        case fn::sin:
            out = FromSurd(Sine(k));
            return true;
        case fn::cos:
            out = FromSurd(Cosine(k));
            return true;
        case fn::tan:
            out = Divide(Sine(k), Cosine(k));
            return true;
        case fn::csc:
            out = Divide(kOne, Sine(k));
            return true;
        case fn::sec:
            out = Divide(kOne, Cosine(k));
            return true;
        case fn::cot:
            out = Divide(Cosine(k), Sine(k));
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ExactTrig(ExprNode& node, int functionId, double num, double den) {
    if (!(den == 1.0 || den == 2.0 || den == 3.0 || den == 4.0 || den == 6.0)) return false;
    // A decimal angle (num not whole) matches none of the standard angles.
    if (!std::isfinite(num) || num != std::floor(num) || num < 0.0 || num >= 2.0 * den)
        return false;
    // The angle in units of pi/12.
    const double twelfths = num * (12.0 / den);
    if (twelfths != std::floor(twelfths)) return false;
    const int k = static_cast<int>(twelfths);
    if (!IsStandardAngle(k)) return false;

    if (functionId == fn::asin || functionId == fn::acos || functionId == fn::atan) {
        if (k != 0) return false;
        node = functionId == fn::acos ? normal_form::RightAngle(1.0) : ExprNode(Number(0.0));
        return true;
    }
    ExactValue value;
    if (!CircularValue(functionId, k, value)) return false;
    node = ToNode(value);
    return true;
}

}  // namespace vellmark
