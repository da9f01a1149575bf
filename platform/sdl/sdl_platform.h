// The desktop platform on SDL2: a real window showing the back buffer through
// a texture at an integer magnification, mouse and touch as the stylus, the
// keyboard as the device's keys, and the system clipboard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/gfx/platform.h"

namespace vellmark {

struct SdlOptions {
    // The handheld screen the program runs on, in its own pixels.
    int screenWidth = 480;
    int screenHeight = 640;
    // Each screen pixel is shown as scale × scale window pixels.
    int scale = 1;
};

// The key that turns the screen between portrait and landscape (F11): it
// swaps the screen's width and height, resizes the window and delivers a
// deactivate and an activate event, so that the application lays itself out
// again.
constexpr int kRotateKey = 0x4000'0044;  // SDLK_F11

// The SDL key code's device key code, or 0 for keys the device does not have.
int deviceKeyFor(int sdlKeycode);

class SdlPlatform : public Platform {
  public:
    explicit SdlPlatform(SdlOptions options);
    ~SdlPlatform() override;

    // False when SDL's video could not start; initError() says why.
    bool initialised() const override;
    const std::string& initError() const;

    std::unique_ptr<Display> createDisplay() override;
    std::unique_ptr<InputService> createInput() override;
    std::unique_ptr<Timer> createTimer() override;
    WindowSystem& windows() override;
    Clipboard& clipboard() override;
    Clock& clock() override;

    // SDL's id of the main window, 0 when there is none.
    std::uint32_t windowId() const;

    // The size of the first display without its panels and task bars; false
    // when SDL cannot tell.
    bool usableArea(int& width, int& height) const;
    // The magnification of windows created from now on.
    void setScale(int scale);

    struct State;

  private:
    std::unique_ptr<State> state_;
    std::unique_ptr<WindowSystem> windows_;
    std::unique_ptr<Clipboard> clipboard_;
};

}  // namespace vellmark
