#pragma once
// The chain factor of the calculator's angle unit in calculus. Circular
// functions read their argument in the current unit and the inverse ones give
// their result in it: in degree mode sin(x) is the sine of pi·x/180 radians,
// so d/dx sin(x) = (pi/180)·cos(x) and d/dx asin(x) = (180/pi)/sqrt(1 - x^2).
#include "engine/core/expr_node.h"

namespace vellmark {

// The radians in one unit of the current angle mode, as an exact node: 1,
// pi/180 (degrees) or pi/200 (grads). The one place calculus reads the mode.
ExprNode AngleUnitFactor();

}  // namespace vellmark
