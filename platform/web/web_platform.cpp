/*
 * Runs the program inside a web page through Emscripten. Pen, key and text input is queued in a
 * shared State and handed out by pollEvent, while frames travel the other way, from the back
 * buffer through the changed bands to the canvas. With a script, a headless player supplies
 * events, key states and time instead, and the page's input is dropped. The display, input, window
 * and clipboard objects keep references to the State that the platform owns, so a display or input
 * must not be used after the platform is gone.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <set>
#include <utility>

#include "platform/core/gfx/utf.h"
#include "platform/web/frame_changes.h"

namespace vellmark {

// The page's side (web/page.js, as Module.vellmark).
// clang-format off
EM_JS(void, web_canvas_size, (int width, int height, double cssScale), {
    Module.vellmark.canvasSize(width, height, cssScale);
});
// The subarray is a view of the program's memory, not a copy. The display reuses the same buffer
// for its next band, so the page has to take the pixels during the call.
EM_JS(void, web_put_pixels, (const std::uint8_t* rgba, int x, int y, int width, int height), {
    Module.vellmark.put(HEAPU8.subarray(rgba, rgba + width * height * 4), x, y, width, height);
});
EM_JS(void, web_frame_shown, (), { Module.vellmark.frameShown(); });
EM_JS(void, web_capture_frame, (const char* name), {
    Module.vellmark.capture(UTF8ToString(name));
});
EM_JS(void, web_copy_text, (const char* text), { Module.vellmark.copy(UTF8ToString(text)); });
EM_JS(void, web_show_error, (const char* caption, const char* text), {
    Module.vellmark.showError(UTF8ToString(caption), UTF8ToString(text));
});
// clang-format on

namespace {

// The browser's clock. The loop cannot sleep on a page: a wait only notes
// when the next frame is due, and the page runs the next turn from then on.
class PageClock : public Clock {
  public:
    std::uint64_t nowMs() const override {
        return static_cast<std::uint64_t>(std::floor(emscripten_get_now()));
    }
    // Returns at once and replaces any earlier deadline. Called at 1000 with 16, it makes due()
    // true from 1016 on; before the first call the deadline is 0, so the first turn is due
    // immediately.
    void sleepMs(std::uint32_t ms) override { wakeAt_ = nowMs() + ms; }
    bool due() const { return nowMs() >= wakeAt_; }

  private:
    std::uint64_t wakeAt_ = 0;
};

}  // namespace

void showPageError(std::string_view caption, std::string_view text) {
    // A string_view need not end in a zero byte, so both are copied into strings, which live until
    // the call returns.
    web_show_error(std::string(caption).c_str(), std::string(text).c_str());
}

struct WebPlatform::State {
    WebOptions options;
    PageClock pageClock;
    // Script mode: the headless platform plays the script (its events, its
    // virtual clock, the keys its events hold down).
    std::unique_ptr<HeadlessPlatform> player;
    // Comes from player and is declared after it, so it is destroyed first.
    std::unique_ptr<InputService> playerInput;
    // Ordered by atMs; frameShown looks only at the front, so a save out of order would hold up
    // those behind it.
    std::deque<FrameSave> saves;

    std::deque<Event> events;  // posted and page events, in order
    // Holds device keys, so the left and right variants of a modifier share one entry.
    std::set<int> keysDown;
    DomModifiers modifiers;
    bool numLock = false;
    bool firstFrameShown = false;

    std::u16string clipboardText;
    bool clipboardHasText = false;

    bool scripted() const { return player != nullptr; }
    Clock& clock() { return scripted() ? player->clock() : static_cast<Clock&>(pageClock); }

    // Drops the event in script mode, so that a touch on the page cannot disturb the playback.
    void pageEvent(const Event& e) {
        if (!scripted()) events.push_back(e);
    }

    // Called with every frame put on the canvas.
    void frameShown() {
        if (!firstFrameShown) {
            firstFrameShown = true;
            web_frame_shown();
        }
        const std::uint64_t now = clock().nowMs();
        // A save takes the first frame shown at or after its time. With saves at 100 and 150 and a
        // frame at 160, both capture that same frame.
        while (!saves.empty() && saves.front().atMs <= now) {
            web_capture_frame(saves.front().path.c_str());
            saves.pop_front();
        }
    }

    void resizeCanvas(int width, int height) const {
        web_canvas_size(width, height, cssScaleFor(width, height, options.viewport));
    }
};

namespace {

using State = WebPlatform::State;

// The back buffer, and a copy of what the canvas shows: only the rows that
// changed since are widened to RGBA and put on the canvas.
class WebDisplay : public Display {
  public:
    explicit WebDisplay(State& state) : state_(state) {}

    KitResult openWindowed(int width, int height) override {
        buffer_ = Surface(width, height);
        // An empty record differs in size from the new buffer, so the next present() puts the
        // whole frame on the canvas.
        shown_ = Surface();
        open_ = !buffer_.isEmpty();
        if (open_) state_.resizeCanvas(width, height);
        return open_ ? kKitOk : kKitFailed;
    }
    KitResult openFullScreen(unsigned, int width, int height) override {
        return openWindowed(width, height);
    }
    void close() override {
        buffer_ = Surface();
        shown_ = Surface();
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    Surface* backBuffer() override { return open_ ? &buffer_ : nullptr; }
    void present() override {
        if (!open_) return;
        // The bands must be found before shown_ is resized below. Compared with a fresh surface of
        // the right size, pixels that happen to match it would never reach the canvas.
        const std::vector<Rect> bands = changedBands(shown_, buffer_);
        if (shown_.width() != buffer_.width() || shown_.height() != buffer_.height())
            shown_ = Surface(buffer_.width(), buffer_.height());
        for (const Rect& band : bands) {
            toRgba(buffer_, band, rgba_);
            web_put_pixels(rgba_.data(), band.left, band.top, band.width(), band.height());
            copyArea(buffer_, band, shown_);
        }
        // Called even when no band changed, because saves fall due by time and not by a change in
        // the picture.
        state_.frameShown();
    }
    KitResult flip() override {
        if (!open_) return kKitFailed;
        present();
        return kKitOk;
    }
    void suspend() override {}
    void resume() override {}
    KitResult setMode(unsigned) override { return kKitOk; }
    unsigned capabilities() const override { return 0; }
    bool isLost() const override { return false; }
    KitResult restore() override { return kKitOk; }
    Point rotatePoint(Point p) const override { return p; }

  private:
    State& state_;
    Surface buffer_;
    Surface shown_;
    std::vector<std::uint8_t> rgba_;
    bool open_ = false;
};

class WebInput : public InputService {
  public:
    explicit WebInput(State& state) : state_(state) {}
    KitResult open() override { return kKitOk; }
    void close() override {}
    KeyList keyList() const override { return KeyList{}; }
    // Modifiers are answered from the flags of the last key event rather than from keysDown:
    // releasing the left Shift erases the shared entry even while the right one is still held.
    bool isKeyDown(int key) const override {
        if (state_.scripted()) return state_.playerInput->isKeyDown(key);
        switch (key) {
            case keys::kShift:
                return state_.modifiers.shift;
            case keys::kControl:
                return state_.modifiers.ctrl;
            case keys::kAlt:
                return state_.modifiers.alt;
            default:
                return state_.keysDown.count(key) != 0;
        }
    }
    bool isToggled(int key) const override {
        if (state_.scripted()) return state_.playerInput->isToggled(key);
        return key == keys::kNumLock && state_.numLock;
    }

  private:
    State& state_;
};

// The page is the one window: it is there from the start and never goes.
class WebWindows : public WindowSystem {
  public:
    explicit WebWindows(State& state) : state_(state) {}

    ScreenMetrics screen() const override {
        // Read from the options at each call, so that after a turn of the viewport the caller sees
        // the swapped size.
        return ScreenMetrics{state_.options.screenWidth, state_.options.screenHeight, 0};
    }
    RunningInstance raiseExistingInstance(const std::u16string&, const std::u16string&) override {
        return RunningInstance::None;  // each page runs its own
    }
    bool registerClass(const std::u16string&, int, bool) override { return true; }
    bool createWindow(const std::u16string&) override {
        window_ = true;
        return true;
    }
    bool hasWindow() const override { return window_; }
    void resizeWindow(int, int) override {}
    void showWindow() override {}
    void minimizeWindow() override {}
    void bringToFront() override {}
    void destroyWindow() override { window_ = false; }
    void setShellVisible(bool) override {}
    void lowerInputPanel() override {}
    bool pollEvent(Event& event) override {
        if (state_.scripted()) return state_.player->windows().pollEvent(event);
        if (state_.events.empty()) return false;
        event = std::move(state_.events.front());
        state_.events.pop_front();
        return true;
    }
    // Does not wait: page events arrive through callbacks, which cannot run while the program
    // blocks the page.
    void waitForEvent(int) override {}
    // Goes to the same queue that pollEvent reads, so posted events and page events keep their
    // common order.
    void postEvent(const Event& event) override {
        if (state_.scripted())
            state_.player->windows().postEvent(event);
        else
            state_.events.push_back(event);
    }
    void showError(const std::u16string& caption, const std::u16string& text) override {
        showPageError(toUtf8(caption), toUtf8(text));
    }

  private:
    State& state_;
    bool window_ = false;
};

class WebClipboard : public Clipboard {
  public:
    explicit WebClipboard(State& state) : state_(state) {}
    // The text is kept here as well as sent to the page, so getText can answer at once without
    // asking the browser. An empty text still counts as present.
    bool setText(const std::u16string& text) override {
        state_.clipboardText = text;
        state_.clipboardHasText = true;
        web_copy_text(toUtf8(text).c_str());
        return true;
    }
    // The browser hands the clipboard over only with a paste: the text of
    // the last paste, or of the last copy.
    bool getText(std::u16string& text) override {
        // Leaves the caller's string untouched when nothing has been copied or pasted yet.
        if (!state_.clipboardHasText) return false;
        text = state_.clipboardText;
        return true;
    }

  private:
    State& state_;
};

}  // namespace

WebPlatform::WebPlatform(WebOptions options) : state_(std::make_unique<State>()) {
    // The parameter is moved from here, so everything below reads the options through state_.
    state_->options = std::move(options);
    if (state_->options.script) {
        HeadlessOptions headless;
        headless.screenWidth = state_->options.screenWidth;
        headless.screenHeight = state_->options.screenHeight;
        // The page stays open when the script ends.
        headless.closeWhenScriptEnds = false;
        headless.maxRunMs = UINT64_MAX;
        state_->player = std::make_unique<HeadlessPlatform>(headless);
        state_->player->load(*state_->options.script);
        state_->playerInput = state_->player->createInput();
        for (const FrameSave& save : state_->options.script->saves) state_->saves.push_back(save);
        // Puts the saves in the order frameShown relies on; being stable, the sort keeps saves
        // with equal times in script order.
        std::stable_sort(state_->saves.begin(), state_->saves.end(),
                         [](const FrameSave& a, const FrameSave& b) { return a.atMs < b.atMs; });
    }
    // Built last, since both take a reference to the State, which has to exist by then.
    windows_ = std::make_unique<WebWindows>(*state_);
    clipboard_ = std::make_unique<WebClipboard>(*state_);
}

// Defaulted at a point where State is a complete type, as its deletion requires.
WebPlatform::~WebPlatform() = default;

std::unique_ptr<Display> WebPlatform::createDisplay() {
    return std::make_unique<WebDisplay>(*state_);
}
std::unique_ptr<InputService> WebPlatform::createInput() {
    return std::make_unique<WebInput>(*state_);
}
std::unique_ptr<Timer> WebPlatform::createTimer() {
    // The timer gets the clock in use: the player's virtual one with a script, the page's
    // otherwise.
    return std::make_unique<FrameTimer>(clock());
}
WindowSystem& WebPlatform::windows() {
    return *windows_;
}
Clipboard& WebPlatform::clipboard() {
    return *clipboard_;
}
Clock& WebPlatform::clock() {
    return state_->clock();
}

// Pen coordinates travel as signed 16-bit values.
void WebPlatform::pen(EventType type, int x, int y) {
    // Limits instead of wrapping: an x of 40000 becomes 32767, where a cast to 16 bits would give
    // -25536 and throw the pen to the other side.
    auto clamp16 = [](int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; };
    state_->pageEvent(Event::pen(type, clamp16(x), clamp16(y)));
}

bool WebPlatform::key(bool down, std::string_view code, DomModifiers modifiers, bool repeat,
                      bool numLock) {
    const DomKey key = domKey(code, modifiers);
    // Keys the device lacks, and any key during a script, change no state, but the browser still
    // gets its answer.
    if (key.deviceKey == 0 || state_->scripted()) return key.keepFromBrowser;
    // Modifiers, num lock and keysDown change at once, while the event waits in the queue.
    // isKeyDown can therefore be ahead of the event the program is handling.
    state_->modifiers = modifiers;
    state_->numLock = numLock;
    if (down) {
        // A repeated key down leaves the set as it is, yet still queues an event carrying the
        // repeat flag.
        state_->keysDown.insert(key.deviceKey);
        state_->pageEvent(Event::keyDown(key.deviceKey, repeat));
    } else {
        state_->keysDown.erase(key.deviceKey);
        state_->pageEvent(Event::keyUp(key.deviceKey));
    }
    return key.keepFromBrowser;
}

void WebPlatform::text(std::u16string text) {
    if (!text.empty()) state_->pageEvent(Event::typed(std::move(text)));
}

void WebPlatform::pasted(std::u16string text) {
    // Only stores the text and queues no event; the program sees it at its next getText.
    state_->clipboardText = std::move(text);
    state_->clipboardHasText = true;
}

void WebPlatform::viewportChanged(const Viewport& viewport) {
    WebOptions& options = state_->options;
    // Stored first, because resizeCanvas takes its scale from the stored viewport.
    options.viewport = viewport;
    const bool wasLandscape = options.screenWidth > options.screenHeight;
    // A script fixes the screen; the page only magnifies it.
    if (!state_->scripted() && (viewport.width > viewport.height) != wasLandscape) {
        std::swap(options.screenWidth, options.screenHeight);
        // The calculator lays itself out again when it is activated at the
        // new size, and opens its display (and so the canvas) at that size.
        state_->events.push_back(Event(EventType::Deactivate));
        state_->events.push_back(Event(EventType::Activate));
        return;
    }
    // The orientation is unchanged, so only the magnification is worked out anew and the display
    // stays open.
    state_->resizeCanvas(options.screenWidth, options.screenHeight);
}

bool WebPlatform::frameDue() const {
    // A script runs on virtual time, so its turns do not wait for the page clock.
    return state_->scripted() || state_->pageClock.due();
}

bool WebPlatform::scripted() const {
    return state_->scripted();
}

bool WebPlatform::scriptDone() const {
    // Decided by the saves alone: true once the last one is captured, and from the start for a
    // script without saves, even if it still has events to play.
    return state_->scripted() && state_->saves.empty();
}

}  // namespace vellmark
