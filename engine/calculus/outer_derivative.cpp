// The outer derivatives f'(u) of the builtin functions, one row per function,
// each built in a fixed grouping from the argument u.
#include <array>

#include "engine/calculus/angle_unit.h"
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

// u^2 * (u^(-2) + 1)^(1/2), the denominator of acsch.
ExprNode InverseCosecantHDenominator(const ExprNode& u) {
    return Squared(u) * SquareRoot(PowerByNumber(u, Number(-2.0)) + Number(1.0));
}

// u^2 * (u^(-2) - 1)^(1/2), the denominator of asech.
ExprNode InverseSecantHDenominator(const ExprNode& u) {
    return Squared(u) * SquareRoot(PowerByNumber(u, Number(-2.0)) - Number(1.0));
}

using OuterRule = ExprNode (*)(const ExprNode& u);

// How a function meets the angle unit: the circular functions read their
// argument in it, the inverse circular functions give their result in it.
enum class AngleRole { None, ReadsAngle, GivesAngle };

struct OuterRow {
    int id;
    OuterRule rule;
    AngleRole angle = AngleRole::None;
};

constexpr AngleRole kReads = AngleRole::ReadsAngle;
constexpr AngleRole kGives = AngleRole::GivesAngle;

// Each row is the derivative of the function as the calculator evaluates it
// (its principal branch), so that it holds off the real domain too: acosh is
// ln(u + (u^2 - 1)^(1/2)), whose derivative is (u^2 - 1)^(-1/2), and asech(u)
// and acsch(u) are acosh(1/u) and asinh(1/u).
const std::array<OuterRow, 25> kOuterDerivatives{{
    {fn::sin, [](const ExprNode& u) { return Call(fn::cos, u); }, kReads},
    {fn::cos, [](const ExprNode& u) { return -Call(fn::sin, u); }, kReads},
    {fn::tan, [](const ExprNode& u) { return Squared(Call(fn::sec, u)); }, kReads},
    {fn::asin, [](const ExprNode& u) { return ReciprocalSquareRoot(OneMinusSquare(u)); }, kGives},
    {fn::acos, [](const ExprNode& u) { return -ReciprocalSquareRoot(OneMinusSquare(u)); }, kGives},
    {fn::atan, [](const ExprNode& u) { return Reciprocal(SquarePlusOne(u)); }, kGives},
    {fn::csc, [](const ExprNode& u) { return -Call(fn::cot, u) * Call(fn::csc, u); }, kReads},
    {fn::sec, [](const ExprNode& u) { return Call(fn::sec, u) * Call(fn::tan, u); }, kReads},
    {fn::cot, [](const ExprNode& u) { return -Squared(Call(fn::csc, u)); }, kReads},
    {fn::acsc, [](const ExprNode& u) { return -Reciprocal(InverseSecantDenominator(u)); }, kGives},
    {fn::asec, [](const ExprNode& u) { return Reciprocal(InverseSecantDenominator(u)); }, kGives},
    {fn::acot, [](const ExprNode& u) { return -Reciprocal(SquarePlusOne(u)); }, kGives},
    {fn::cosh, [](const ExprNode& u) { return Call(fn::sinh, u); }},
    {fn::sinh, [](const ExprNode& u) { return Call(fn::cosh, u); }},
    {fn::tanh, [](const ExprNode& u) { return Squared(Call(fn::sech, u)); }},
    {fn::asinh, [](const ExprNode& u) { return ReciprocalSquareRoot(SquarePlusOne(u)); }},
    {fn::acosh, [](const ExprNode& u) { return ReciprocalSquareRoot(Squared(u) - Number(1.0)); }},
    {fn::atanh, [](const ExprNode& u) { return Reciprocal(OneMinusSquare(u)); }},
    {fn::csch, [](const ExprNode& u) { return -Call(fn::coth, u) * Call(fn::csch, u); }},
    {fn::sech, [](const ExprNode& u) { return -Call(fn::sech, u) * Call(fn::tanh, u); }},
    {fn::coth, [](const ExprNode& u) { return -Squared(Call(fn::csch, u)); }},
    {fn::asech, [](const ExprNode& u) { return -Reciprocal(InverseSecantHDenominator(u)); }},
    {fn::acsch, [](const ExprNode& u) { return -Reciprocal(InverseCosecantHDenominator(u)); }},
    {fn::acoth, [](const ExprNode& u) { return Reciprocal(OneMinusSquare(u)); }},
    {fn::exp, [](const ExprNode& u) { return Call(fn::exp, u); }},
}};

// f'(u) in the current angle unit k (radians per unit): k·f'(u) for a
// function that reads an angle, f'(u)/k for one that gives an angle.
ExprNode InAngleUnit(ExprNode derivative, AngleRole role) {
    if (role == AngleRole::None) return derivative;
    const ExprNode unit = AngleUnitFactor();
    if (unit.isPlainNumber() && unit.value.isOne()) return derivative;
    return role == AngleRole::ReadsAngle ? derivative * unit : derivative / unit;
}

}  // namespace

std::optional<ExprNode> OuterDerivative(int functionId, const ExprNode& u) {
    for (const OuterRow& row : kOuterDerivatives) {
        if (row.id == functionId) return InAngleUnit(row.rule(u), row.angle);
    }
    return std::nullopt;
}

}  // namespace vellmark
