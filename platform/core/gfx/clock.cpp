#include "platform/core/gfx/clock.h"

namespace vellmark {

void FrameTimer::start(int framesPerSecond) {
    framesPerSecond_ = framesPerSecond > 0 ? framesPerSecond : 0;
    startMs_ = clock_.nowMs();
    frames_ = 0;
}

KitResult FrameTimer::waitForNextFrame() {
    if (framesPerSecond_ == 0) return kKitOk;
    ++frames_;
    std::uint64_t due = startMs_ + frames_ * 1000 / static_cast<std::uint64_t>(framesPerSecond_);
    std::uint64_t now = clock_.nowMs();
    if (now > due) {
        // Late: pace from this moment on rather than rushing to catch up.
        startMs_ = now;
        frames_ = 0;
        return kKitLateFrame;
    }
    if (due > now) clock_.sleepMs(static_cast<std::uint32_t>(due - now));
    return kKitOk;
}

}  // namespace vellmark
