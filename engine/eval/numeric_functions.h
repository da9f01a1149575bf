#pragma once
// Numeric evaluation of the one-argument builtins on complex doubles in the
// calculation's angle mode (engine/core/angle_mode.h), and the builders of
// function nodes.
//
// Everything here works on pairs of doubles; results come back as decimal
// Numbers (both denominators 1). The simplifier folds decimal arguments and
// approximates through EvaluateFunction; the evaluator pushes the nodes built
// by MakeFunctionNode and TwoArgumentAtan.
#include "engine/core/angle_mode.h"
#include "engine/core/number.h"

namespace vellmark {

class ExprNode;

// Rounding noise, relative to the size of the computation: a real sin, cos
// or tan below this and below this fraction of its argument, or a part of an inverse
// function's result below this fraction of the result's modulus, is taken as
// exactly zero, so that cos(90 degrees) is 0 and not 6e-17 while sin(1e-20)
// and asin(1e-20) keep their true values.
inline constexpr double kZeroSnap = 1e-14;

// The number's value with every fraction divided out; non-finite kinds give 0.
ComplexDouble ToComplexDouble(const Number& n);
// A decimal Number (denominators 1) from the two doubles.
Number FromComplexDouble(ComplexDouble z);

// Angle conversions for the current angle mode (both parts are scaled).
ComplexDouble ToRadians(ComplexDouble z);
ComplexDouble FromRadians(ComplexDouble z);

// Each part that is below kZeroSnap times the modulus of z set to 0.
ComplexDouble ZeroSnap(ComplexDouble z);

// Evaluates builtin `id` (a FunctionId) at re + im·i in the current angle mode.
// False, with `out` untouched, when the builtin has no numeric one-argument
// evaluation.
bool EvaluateFunction(int id, double re, double im, Number& out);

// The function node (kind 256 + id, value 1) with `argument` as its only
// child, normalised. Used for every one-argument builtin except sqrt (built as
// a power), sign (MakeSignNode) and atan with two arguments (TwoArgumentAtan).
ExprNode MakeFunctionNode(int id, const ExprNode& argument);

// sign of a plain number: 1 when real and positive, -1 when real and negative,
// 0 otherwise (also for every complex number). Any other argument gives a sign
// node that is left as built.
ExprNode MakeSignNode(const ExprNode& argument);

// atan with two arguments, `first` the ordinate: the number FromRadians(atan2)
// when both are plain numbers, otherwise a normalised atan node with the two
// children.
ExprNode TwoArgumentAtan(const ExprNode& first, const ExprNode& second);

// The numeric value behind TwoArgumentAtan for two complex arguments, already
// converted by FromRadians.
ComplexDouble TwoArgumentAtanValue(ComplexDouble first, ComplexDouble second);

}  // namespace vellmark
