#pragma once
// The browser platform (WebAssembly): the back buffer shown on the page's
// canvas, pointer events (mouse, touch, pen) as the stylus, the keyboard's
// keys and characters, the browser's clipboard and its clock. The page (its
// script, web/page.js) delivers its events here; the frame loop runs one
// turn per animation frame once the timer's wait is over.
//
// Script mode, for tests: the events of a headless script (headless.h) are
// played on a virtual clock exactly as the headless mode plays them, the
// page's own input is ignored, and the canvas is read back at each "save"
// of the script.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/gfx/headless.h"
#include "platform/core/gfx/platform.h"
#include "platform/web/dom_keys.h"
#include "platform/web/screen_fit.h"

namespace vellmark {

struct WebOptions {
    // The screen the calculator runs on, in its own pixels.
    int screenWidth = 480;
    int screenHeight = 640;
    // The page's viewport, for the magnification.
    Viewport viewport;
    std::optional<HeadlessScript> script;
};

// The page's message box.
void showPageError(std::string_view caption, std::string_view text);

class WebPlatform : public Platform {
  public:
    explicit WebPlatform(WebOptions options);
    ~WebPlatform() override;

    bool initialised() const override { return true; }
    std::unique_ptr<Display> createDisplay() override;
    std::unique_ptr<InputService> createInput() override;
    std::unique_ptr<Timer> createTimer() override;
    WindowSystem& windows() override;
    Clipboard& clipboard() override;
    Clock& clock() override;

    // The page's input, in screen pixels.
    void pen(EventType type, int x, int y);
    // A key event: `code` is the DOM's name of the key. Returns whether the
    // browser must leave the key to the page.
    bool key(bool down, std::string_view code, DomModifiers modifiers, bool repeat, bool numLock);
    void text(std::u16string text);
    // The text of a paste: what the clipboard holds from now on.
    void pasted(std::u16string text);

    // The viewport changed: the screen turns when its shape did (a window
    // that comes back at the new size makes the calculator lay itself out
    // again), and the canvas is magnified anew.
    void viewportChanged(const Viewport& viewport);

    // Whether the loop's wait for its next frame is over (always, in script mode).
    bool frameDue() const;
    bool scripted() const;
    // Script mode: every "save" of the script has been taken.
    bool scriptDone() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
    std::unique_ptr<WindowSystem> windows_;
    std::unique_ptr<Clipboard> clipboard_;
};

}  // namespace vellmark
