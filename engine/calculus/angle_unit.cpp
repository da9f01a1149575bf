/*
 * Reads the angle mode once, at construction, and keeps the factor in two forms, an exact node for
 * symbolic results and a double for numeric ranges. An object built before a mode change keeps the
 * old unit.
 */
#include "engine/calculus/angle_unit.h"

#include <numbers>

#include "engine/core/angle_mode.h"

namespace vellmark {

AngleUnit::AngleUnit() {
    const int mode = CurrentAngleMode();
    const double unitsPerHalfTurn = mode == kAngleDegrees ? 180.0
                                    : mode == kAngleGrads ? 200.0
                                                          : 0.0;
    // Every mode other than degrees and grads keeps the member defaults, a factor of 1.
    if (unitsPerHalfTurn == 0.0) return;
    radian_ = false;
    unitsPerHalfTurn_ = unitsPerHalfTurn;
    perUnit_ = ExprNode::piMultiple(Number(1.0), Number(unitsPerHalfTurn));
    perUnitValue_ = std::numbers::pi / unitsPerHalfTurn;
}

ExprNode AngleUnit::halfTurn() const {
    if (radian_) return ExprNode::piMultiple(Number(1.0), Number(1.0));
    return ExprNode(Number(unitsPerHalfTurn_));
}

ExprNode AngleUnit::toRadians(const ExprNode& angle) const {
    if (radian_) return angle;
    return angle * perUnit_;
}

ExprNode AngleUnit::perRadian(const ExprNode& quantity) const {
    if (radian_) return quantity;
    return quantity / perUnit_;
}

}  // namespace vellmark
