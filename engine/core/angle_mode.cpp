/*
 * Keeps one mode per thread; scopes swap it and must end in reverse order.
 */
#include "engine/core/angle_mode.h"

namespace vellmark {
namespace {

thread_local int currentMode = kAngleRadians;

}  // namespace

int CurrentAngleMode() {
    return currentMode;
}

AngleModeScope::AngleModeScope(int mode) : saved_(currentMode) {
    // The initializer has already saved the outer mode.
    currentMode = mode;
}

AngleModeScope::~AngleModeScope() {
    currentMode = saved_;
}

}  // namespace vellmark
