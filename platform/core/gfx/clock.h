// Time: the clock the frame timer paces frames with.
#pragma once

#include <cstdint>

#include "platform/core/gfx/kit.h"

namespace vellmark {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start.
    virtual std::uint64_t nowMs() const = 0;
    virtual void sleepMs(std::uint32_t ms) = 0;
};

// The frame timer paces the loop at a frame rate.
class Timer {
  public:
    virtual ~Timer() = default;
    // 0 frames per second leaves the loop unpaced.
    virtual void start(int framesPerSecond) = 0;
    // Sleeps until the next frame is due and returns kKitOk; when the due time
    // has already passed, restarts the count from now and returns kKitLateFrame.
    virtual KitResult waitForNextFrame() = 0;
};

// The timer on a clock: the next frame is due at the start plus frame count
// × 1000 / fps milliseconds.
class FrameTimer : public Timer {
  public:
    explicit FrameTimer(Clock& clock) : clock_(clock) {}
    void start(int framesPerSecond) override;
    KitResult waitForNextFrame() override;
    int framesPerSecond() const { return framesPerSecond_; }

  private:
    Clock& clock_;
    int framesPerSecond_ = 0;
    std::uint64_t startMs_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace vellmark
