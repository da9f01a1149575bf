#include "engine/calculus/angle_unit.h"

#include "engine/eval/numeric_functions.h"

namespace vellmark {

ExprNode AngleUnitFactor() {
    switch (AngleMode) {
        case kAngleDegrees:
            return ExprNode::piMultiple(Number(1.0), Number(180.0));
        case kAngleGrads:
            return ExprNode::piMultiple(Number(1.0), Number(200.0));
        default:
            return ExprNode(Number(1.0));
    }
}

}  // namespace vellmark
