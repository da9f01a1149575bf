// The outer derivatives f'(u) of the builtin functions, one row per function,
// each built in a fixed grouping from the argument u.
#include <array>

#include "engine/calculus/differentiate.h"
#include "engine/core/function_id.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

ExprNode Call(int id, const ExprNode& u) {
    return ExprNode::function(id, u);
}

ExprNode Squared(const ExprNode& u) {
    return PowerByNumber(u, Number(2.0));
}

ExprNode Reciprocal(const ExprNode& u) {
    return PowerByNumber(u, Number(-1.0));
}

// 1/2 as the exact fraction the square root builds.
ExprNode SquareRoot(const ExprNode& u) {
    return PowerByNumber(u, Number::fromRatio(1.0, 2.0));
}

// (expr)^(-1/2), the exponent as the decimal -0.5.
ExprNode ReciprocalSquareRoot(const ExprNode& u) {
    return PowerByNumber(u, Number(-0.5));
}

// -(u^2) + 1
ExprNode OneMinusSquare(const ExprNode& u) {
    return -Squared(u) + Number(1.0);
}

// u^2 + 1
ExprNode SquarePlusOne(const ExprNode& u) {
    return Squared(u) + Number(1.0);
}

// u^2 * (-(u^(-2)) + 1)^(1/2), the denominator of asec and acsc.
ExprNode InverseSecantDenominator(const ExprNode& u) {
    return Squared(u) * SquareRoot(-PowerByNumber(u, Number(-2.0)) + Number(1.0));
}

using OuterRule = ExprNode (*)(const ExprNode& u);

struct OuterRow {
    int id;
    OuterRule rule;
};

const std::array<OuterRow, 25> kOuterDerivatives{{
    {fn::sin, [](const ExprNode& u) { return Call(fn::cos, u); }},
    {fn::cos, [](const ExprNode& u) { return -Call(fn::sin, u); }},
    {fn::tan, [](const ExprNode& u) { return Squared(Call(fn::sec, u)); }},
    {fn::asin, [](const ExprNode& u) { return ReciprocalSquareRoot(OneMinusSquare(u)); }},
    {fn::acos, [](const ExprNode& u) { return -ReciprocalSquareRoot(OneMinusSquare(u)); }},
    {fn::atan, [](const ExprNode& u) { return Reciprocal(SquarePlusOne(u)); }},
    {fn::csc, [](const ExprNode& u) { return -Call(fn::cot, u) * Call(fn::csc, u); }},
    {fn::sec, [](const ExprNode& u) { return Call(fn::sec, u) * Call(fn::tan, u); }},
    {fn::cot, [](const ExprNode& u) { return -Squared(Call(fn::csc, u)); }},
    {fn::acsc, [](const ExprNode& u) { return -Reciprocal(InverseSecantDenominator(u)); }},
    {fn::asec, [](const ExprNode& u) { return Reciprocal(InverseSecantDenominator(u)); }},
    {fn::acot, [](const ExprNode& u) { return -Reciprocal(SquarePlusOne(u)); }},
    {fn::cosh, [](const ExprNode& u) { return Call(fn::sinh, u); }},
    {fn::sinh, [](const ExprNode& u) { return Call(fn::cosh, u); }},
    {fn::tanh, [](const ExprNode& u) { return Squared(Call(fn::sech, u)); }},
    {fn::asinh, [](const ExprNode& u) { return ReciprocalSquareRoot(SquarePlusOne(u)); }},
    {fn::acosh,
     [](const ExprNode& u) {
         return Reciprocal(SquareRoot(u + Number(1.0)) * SquareRoot(u - Number(1.0)));
     }},
    {fn::atanh, [](const ExprNode& u) { return Reciprocal(OneMinusSquare(u)); }},
    {fn::csch, [](const ExprNode& u) { return -Call(fn::coth, u) * Call(fn::csch, u); }},
    {fn::sech, [](const ExprNode& u) { return -Call(fn::sech, u) * Call(fn::tanh, u); }},
    {fn::coth, [](const ExprNode& u) { return -Squared(Call(fn::csch, u)); }},
    {fn::asech, [](const ExprNode& u) { return -Reciprocal(u * SquareRoot(OneMinusSquare(u))); }},
    {fn::acsch,
     [](const ExprNode& u) {
         return -Reciprocal(Call(fn::abs, u) * SquareRoot(SquarePlusOne(u)));
     }},
    {fn::acoth, [](const ExprNode& u) { return Reciprocal(OneMinusSquare(u)); }},
    {fn::exp, [](const ExprNode& u) { return Call(fn::exp, u); }},
}};

}  // namespace

std::optional<ExprNode> OuterDerivative(int functionId, const ExprNode& u) {
    for (const OuterRow& row : kOuterDerivatives) {
        if (row.id == functionId) return row.rule(u);
    }
    return std::nullopt;
}

}  // namespace vellmark
