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

// Results of the circular and inverse functions closer to zero than this are
// taken as exactly zero, so that cos(90 degrees) is 0 and not 6e-17.
inline constexpr double kZeroSnap = 1e-14;

// The number's value with every fraction divided out; non-finite kinds give 0.
ComplexDouble ToComplexDouble(const Number& n);
// A decimal Number (denominators 1) from the two doubles.
Number FromComplexDouble(ComplexDouble z);

// Angle conversions for the current angle mode (both parts are scaled).
ComplexDouble ToRadians(ComplexDouble z);
ComplexDouble FromRadians(ComplexDouble z);

// 0 when |v| is below kZeroSnap, otherwise v.
double ZeroSnap(double v);
// Each part snapped on its own.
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
