// The platform a program runs on: the graphics kit's objects and the system
// services, behind one object so that a headless stand-in can replace the
// window system.
#pragma once

#include <memory>

#include "platform/core/gfx/clipboard.h"
#include "platform/core/gfx/clock.h"
#include "platform/core/gfx/display.h"
#include "platform/core/gfx/input.h"
#include "platform/core/gfx/window_system.h"

namespace vellmark {

class Platform {
  public:
    virtual ~Platform() = default;

    // False when the platform could not start (no display system).
    virtual bool initialised() const = 0;

    // The kit objects, each owned by the caller and used by one application.
    // A platform may return null when it cannot make one.
    virtual std::unique_ptr<Display> createDisplay() = 0;
    virtual std::unique_ptr<InputService> createInput() = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;

    virtual WindowSystem& windows() = 0;
    virtual Clipboard& clipboard() = 0;
    virtual Clock& clock() = 0;
};

}  // namespace vellmark
