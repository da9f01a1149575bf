#pragma once
// The angle unit of the circular functions, as derivatives, integrals and
// series see it.
//
// In degree and grad mode sin(u) stands for sin(K·u) with K radians per unit
// (pi/180, pi/200), and asin(v) gives its angle in the unit: asin(v) =
// asin_rad(v)/K. So an antiderivative in radians G(w), w = K·u, becomes
// G(K·u)/K in the unit, and an inverse circular function inside a formula
// taken from radians is K·asin(v). In radian mode K = 1 and nothing changes.
// The mode (CurrentAngleMode(), the calculation's own) is read here and
// nowhere else in the calculus.
#include "engine/core/expr_node.h"

namespace vellmark {

class AngleUnit {
  public:
    // The unit of the current angle mode.
    AngleUnit();

    bool isRadian() const { return radian_; }
    // K as an exact node: 1, pi/180 or pi/200.
    const ExprNode& radiansPerUnit() const { return perUnit_; }
    // K as a double.
    double radiansPerUnitValue() const { return perUnitValue_; }
    // Half a turn in the unit: pi, 180 or 200.
    ExprNode halfTurn() const;
    // An angle in the unit as radians: a·K.
    ExprNode toRadians(const ExprNode& angle) const;
    // A quantity per radian as per unit: q/K (an antiderivative with respect
    // to the radian argument, divided by the chain factor).
    ExprNode perRadian(const ExprNode& quantity) const;

  private:
    bool radian_ = true;
    ExprNode perUnit_{Number(1.0)};
    double perUnitValue_ = 1.0;
    double unitsPerHalfTurn_ = 0.0;  // 180 or 200; unused in radians
};

// The chain factor K of the current unit as an exact node: 1, pi/180 or
// pi/200. d/dx sin(x) = K·cos(x) and d/dx asin(x) = (1/K)/sqrt(1 - x^2).
inline ExprNode AngleUnitFactor() {
    return AngleUnit().radiansPerUnit();
}

}  // namespace vellmark
