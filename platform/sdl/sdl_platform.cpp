/*
 * Runs the application's window, display, input, clipboard and clock on SDL. One State, owned by
 * SdlPlatform, is shared by reference among the window system, the display and the input service.
 * Events enter through State::poll, which hands out posted ones first and then lets translate turn
 * SDL's into the application's, noting keys and modifiers for SdlInput. Drawing goes the other
 * way: the application fills the display's back buffer, and State::present copies it through a
 * texture into the window. SDL must be started before a window is made, and the window must go
 * before SDL is shut down.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <set>
#include <utility>

#include "platform/core/gfx/single_instance.h"
#include "platform/core/gfx/utf.h"

namespace vellmark {

// State::translate compares raw SDL keycodes with kRotateKey, so the two numbers must stay equal.
static_assert(kRotateKey == SDLK_F11);

namespace {

// The 64-bit tick count does not wrap after some 49 days as a 32-bit one would.
class SdlClock : public Clock {
  public:
    std::uint64_t nowMs() const override { return SDL_GetTicks64(); }
    void sleepMs(std::uint32_t ms) override { SDL_Delay(ms); }
};

}  // namespace

// What the services share. It must outlive each SdlDisplay and SdlInput, since they keep a
// reference to it.
struct SdlPlatform::State {
    // Screen sizes are in unscaled pixels; scale multiplies them for the window. rotateScreen
    // swaps width and height here, which is how SdlWindows::screen reports the turn.
    SdlOptions options;
    SdlClock clock;
    bool initialised = false;
    std::string initError;

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // The open display's back buffer, shown again when the window is exposed.
    const Surface* shown = nullptr;

    bool doubleTaps = false;
    bool penDown = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    // Events from postEvent and the Activate half of a screen turn, served before SDL's own queue.
    std::deque<Event> posted;
    std::set<int> keysDown;
    // The modifiers as the last key event found them: the state that goes
    // with the event being handled, not the one when the queue is read.
    SDL_Keymod keyModifiers = KMOD_NONE;
    SingleInstance instance;

    void destroyTexture() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        textureWidth = textureHeight = 0;
    }

    // The order matters: destroying a renderer frees its textures too, so the texture has to go
    // first while its handle is still valid. A second call finds null pointers and does nothing.
    void destroyWindow() {
        destroyTexture();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
    }

    // One whole-surface copy into the window.
    void present(const Surface& frame) {
        if (!renderer || frame.isEmpty()) return;
        // The texture is reused while the frame size stays the same. A failed creation leaves it
        // null, so the frame is skipped and the next present tries again.
        if (!texture || textureWidth != frame.width() || textureHeight != frame.height()) {
            destroyTexture();
            // The format must match Pixel, as the rows are copied over without conversion.
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                        SDL_TEXTUREACCESS_STREAMING, frame.width(), frame.height());
            if (!texture) return;
            textureWidth = frame.width();
            textureHeight = frame.height();
            SDL_RenderSetLogicalSize(renderer, frame.width(), frame.height());
            SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
        }
        // The pitch is in bytes: a 240-pixel row of 16-bit pixels is 480.
        SDL_UpdateTexture(texture, nullptr, frame.pixels(),
                          frame.width() * static_cast<int>(sizeof(Pixel)));
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }

    // Touch positions come as fractions of the window; mouse positions are
    // already in screen pixels once the renderer has a logical size.
    Point fingerPoint(float fx, float fy) const {
        int w = 0, h = 0;
        // Half-way across a 480-pixel window is x 240, which becomes 120 on a 240-pixel screen;
        // without a renderer the window position is returned as it is.
        SDL_GetWindowSize(window, &w, &h);
        int wx = static_cast<int>(fx * w), wy = static_cast<int>(fy * h);
        float lx = static_cast<float>(wx), ly = static_cast<float>(wy);
        if (renderer) SDL_RenderWindowToLogical(renderer, wx, wy, &lx, &ly);
        return Point{static_cast<int>(lx), static_cast<int>(ly)};
    }

    // Swaps the screen between portrait and landscape and resizes the window
    // to match.
    void rotateScreen() {
        // Done even without a window, so that a window created later gets the turned size. 240 x
        // 320 at scale 2 makes a 640 x 480 window.
        std::swap(options.screenWidth, options.screenHeight);
        if (!window) return;
        SDL_SetWindowSize(window, options.screenWidth * options.scale,
                          options.screenHeight * options.scale);
        if (renderer) SDL_RenderSetLogicalSize(renderer, options.screenWidth, options.screenHeight);
    }

    bool translate(const SDL_Event& in, Event& out);
    bool poll(Event& out);
};

namespace {

using State = SdlPlatform::State;

// The window icon: a small calculator drawn on a transparent square.
Surface drawIcon() {
    constexpr int kSize = 32;
    Surface icon(kSize, kSize, kTransparentPixel);
    icon.fillRect(Rect{5, 1, 27, 31}, Color{38, 92, 160});
    icon.fillRect(Rect{8, 4, 24, 11}, Color{235, 240, 245});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            icon.fillRect(Rect::fromSize(8 + col * 4, 14 + row * 4, 3, 3),
                          row == 3 && col == 3 ? Color{240, 160, 40} : Color{250, 250, 250});
    return icon;
}

void setIcon(SDL_Window* window) {
    Surface icon = drawIcon();
    // The SDL surface borrows the pixels of icon, which must therefore live until SDL_FreeSurface.
    // SDL_SetWindowIcon takes its own copy, so both can go afterwards.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels(), icon.width(), icon.height(), 16,
        icon.width() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGB565);
    if (!image) return;
    SDL_SetColorKey(image, SDL_TRUE, kTransparentPixel);
    SDL_SetWindowIcon(window, image);
    SDL_FreeSurface(image);
}

// Pen coordinates travel as signed 16-bit values.
Point clampPen(Point p) {
    auto clamp16 = [](int v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : v; };
    return Point{clamp16(p.x), clamp16(p.y)};
}

}  // namespace

// Turns one SDL event into out and returns true, or returns false when there is nothing to pass
// on. False can still have an effect: an exposed window is repainted, and an unmapped key updates
// keyModifiers.
bool State::translate(const SDL_Event& in, Event& out) {
    switch (in.type) {
        case SDL_QUIT:
            out = Event(EventType::Close);
            return true;
        case SDL_WINDOWEVENT:
            switch (in.window.event) {
                // Closing the only window normally makes SDL send SDL_QUIT as well, so one click
                // can bring two Close events.
                case SDL_WINDOWEVENT_CLOSE:
                    out = Event(EventType::Close);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out = Event(EventType::Activate);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out = Event(EventType::Deactivate);
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                    // No frame is drawn while inactive: keep the last one visible.
                    if (shown) present(*shown);
                    return false;
                default:
                    return false;
            }
        // Mouse events made from touches are left out, because the finger cases already report
        // them.
        case SDL_MOUSEBUTTONDOWN:
            if (in.button.which == SDL_TOUCH_MOUSEID || in.button.button != SDL_BUTTON_LEFT)
                return false;
            // With doubleTaps on, clicks 1, 2, 3 and 4 give down, double tap, down, double tap;
            // with it off, each is a plain down.
            penDown = true;
            // With double taps on, the second press of a pair is the double tap.
            out = Event::pen(doubleTaps && in.button.clicks >= 2 && in.button.clicks % 2 == 0
                                 ? EventType::PenDoubleTap
                                 : EventType::PenDown,
                             in.button.x, in.button.y);
            out.pos = clampPen(out.pos);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (in.button.which == SDL_TOUCH_MOUSEID || in.button.button != SDL_BUTTON_LEFT)
                return false;
            penDown = false;
            out = Event::pen(EventType::PenUp, in.button.x, in.button.y);
            out.pos = clampPen(out.pos);
            return true;
        case SDL_MOUSEMOTION:
            // A stylus only moves while it touches the screen.
            if (in.motion.which == SDL_TOUCH_MOUSEID || !penDown) return false;
            out = Event::pen(EventType::PenMove, in.motion.x, in.motion.y);
            out.pos = clampPen(out.pos);
            return true;
        case SDL_FINGERDOWN:
            if (fingerDown) return false;  // one stylus: further fingers are ignored
            fingerDown = true;
            finger = in.tfinger.fingerId;
            out = Event(EventType::PenDown);
            out.pos = clampPen(fingerPoint(in.tfinger.x, in.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Fingers other than the tracked one are ignored until it lifts, which frees the place
            // for a new one.
            if (!fingerDown || in.tfinger.fingerId != finger) return false;
            if (in.type == SDL_FINGERUP) fingerDown = false;
            out = Event(in.type == SDL_FINGERUP ? EventType::PenUp : EventType::PenMove);
            out.pos = clampPen(fingerPoint(in.tfinger.x, in.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (in.key.keysym.sym == kRotateKey) {
                // The handheld turned: the application re-lays out when it is
                // activated, and an active one is first deactivated for that.
                if (in.type != SDL_KEYDOWN || in.key.repeat) return false;
                rotateScreen();
                out = Event(EventType::Deactivate);
                // poll reached SDL's queue because posted was empty, so this Activate is the next
                // event handed out, directly after the Deactivate.
                posted.push_back(Event(EventType::Activate));
                return true;
            }
            // Stored before the unmapped-key test, so the text event that follows and isKeyDown
            // see the modifiers of this key.
            keyModifiers = static_cast<SDL_Keymod>(in.key.keysym.mod);
            int key = deviceKeyFor(in.key.keysym.sym);
            if (key == 0) return false;
            if (in.type == SDL_KEYDOWN) {
                keysDown.insert(key);
                out = Event::keyDown(key, in.key.repeat != 0);
            } else {
                keysDown.erase(key);
                out = Event::keyUp(key);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            // Characters come from the layout, Shift already applied. With
            // Ctrl held the key is a command (Ctrl+C, Ctrl+Shift+P), not text.
            if ((keyModifiers & KMOD_CTRL) != 0 || in.text.text[0] == '\0') return false;
            out = Event::typed(fromUtf8(in.text.text));
            return true;
        default:
            return false;
    }
}

// Returns the next application event, or false once both queues are empty. The loop passes over
// SDL events that translate drops, so one of those does not end the polling early.
bool State::poll(Event& out) {
    if (!posted.empty()) {
        out = posted.front();
        posted.pop_front();
        return true;
    }
    if (instance.takeRaiseRequest() && window) {
        SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
    }
    SDL_Event in;
    while (SDL_PollEvent(&in)) {
        if (translate(in, out)) return true;
    }
    return false;
}

namespace {

class SdlDisplay : public Display {
  public:
    explicit SdlDisplay(State& state) : state_(state) {}
    // close also withdraws State::shown, which would otherwise point into a destroyed display.
    ~SdlDisplay() override { close(); }

    KitResult openWindowed(int width, int height) override {
        buffer_ = Surface(width, height);
        open_ = !buffer_.isEmpty();
        // The pointer stays right when the display is opened again, since buffer_ is a member and
        // keeps its address.
        if (open_) state_.shown = &buffer_;
        return open_ ? kKitOk : kKitFailed;
    }
    KitResult openFullScreen(unsigned, int width, int height) override {
        // Desktop full screen keeps the monitor's mode and scales the frame instead. Its result is
        // not examined: success depends on the buffer alone.
        if (state_.window) SDL_SetWindowFullscreen(state_.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return openWindowed(width, height);
    }
    void close() override {
        // Another display may have been opened meanwhile, and its frame must stay registered.
        if (state_.shown == &buffer_) state_.shown = nullptr;
        state_.destroyTexture();
        buffer_ = Surface();
        open_ = false;
    }
    bool isOpen() const override { return open_; }
    Surface* backBuffer() override { return open_ ? &buffer_ : nullptr; }
    void present() override {
        if (open_) state_.present(buffer_);
    }
    KitResult flip() override {
        if (!open_) return kKitFailed;
        state_.present(buffer_);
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
    bool open_ = false;
};

// Answers from what State::translate has recorded, so a key changes here when its event is polled,
// and open has nothing to set up.
class SdlInput : public InputService {
  public:
    explicit SdlInput(State& state) : state_(state) {}
    KitResult open() override { return kKitOk; }
    void close() override {}
    KeyList keyList() const override { return KeyList{}; }
    bool isKeyDown(int key) const override {
        // Left and right modifiers share one device key: with both Shifts held, releasing one
        // erases kShift from keysDown, while the SDL mask still has the other.
        const SDL_Keymod mods = state_.keyModifiers;
        switch (key) {
            case keys::kShift:
                return (mods & KMOD_SHIFT) != 0;
            case keys::kControl:
                return (mods & KMOD_CTRL) != 0;
            case keys::kAlt:
                return (mods & KMOD_ALT) != 0;
            default:
                return state_.keysDown.count(key) != 0;
        }
    }
    bool isToggled(int key) const override {
        return key == keys::kNumLock && (SDL_GetModState() & KMOD_NUM) != 0;
    }

  private:
    State& state_;
};

class SdlWindows : public WindowSystem {
  public:
    explicit SdlWindows(State& state) : state_(state) {}

    ScreenMetrics screen() const override {
        return ScreenMetrics{state_.options.screenWidth, state_.options.screenHeight, 0};
    }
    RunningInstance raiseExistingInstance(const std::u16string& className,
                                          const std::u16string& title) override {
        switch (state_.instance.acquire(toUtf8(className + u" " + title))) {
            case SingleInstance::Result::OtherRunning:
                return RunningInstance::Raised;
            case SingleInstance::Result::OtherUnreachable:
                return RunningInstance::Unreachable;
            default:
                return RunningInstance::None;
        }
    }
    bool registerClass(const std::u16string&, int, bool doubleTaps) override {
        state_.doubleTaps = doubleTaps;
        return true;
    }
    bool createWindow(const std::u16string& title) override {
        // A second call succeeds without touching the window, so its title is not applied.
        if (state_.window) return true;
        int scale = state_.options.scale;
        state_.window = SDL_CreateWindow(toUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, state_.options.screenWidth * scale,
                                         state_.options.screenHeight * scale, SDL_WINDOW_SHOWN);
        if (!state_.window) return false;
        setIcon(state_.window);
        // Characters arrive as text events, shaped by the keyboard layout.
        SDL_StartTextInput();
        // No vertical-blank wait: the frame timer paces the frames.
        state_.renderer = SDL_CreateRenderer(state_.window, -1, 0);
        if (!state_.renderer)
            state_.renderer = SDL_CreateRenderer(state_.window, -1, SDL_RENDERER_SOFTWARE);
        if (!state_.renderer) {
            // Takes the window down again, so hasWindow gives false and a later createWindow
            // starts afresh.
            state_.destroyWindow();
            return false;
        }
        // Mouse positions then arrive in screen pixels.
        SDL_RenderSetLogicalSize(state_.renderer, state_.options.screenWidth,
                                 state_.options.screenHeight);
        SDL_RenderSetIntegerScale(state_.renderer, SDL_TRUE);
        return true;
    }
    bool hasWindow() const override { return state_.window != nullptr; }
    // Takes unscaled sizes and leaves options alone, so screen still reports the old one.
    void resizeWindow(int width, int height) override {
        if (state_.window)
            SDL_SetWindowSize(state_.window, width * state_.options.scale,
                              height * state_.options.scale);
    }
    void showWindow() override {
        if (state_.window) SDL_ShowWindow(state_.window);
    }
    void minimizeWindow() override {
        if (state_.window) SDL_MinimizeWindow(state_.window);
    }
    void bringToFront() override {
        if (state_.window) SDL_RaiseWindow(state_.window);
    }
    void destroyWindow() override { state_.destroyWindow(); }
    void setShellVisible(bool) override {}
    void lowerInputPanel() override {}
    bool pollEvent(Event& event) override { return state_.poll(event); }
    void waitForEvent(int timeoutMs) override {
        // Waiting with a null event leaves it queued for poll. SDL knows nothing of posted, so
        // with an event there the wait is skipped, or it could last until the timeout.
        if (state_.posted.empty()) SDL_WaitEventTimeout(nullptr, timeoutMs);
    }
    void postEvent(const Event& event) override { state_.posted.push_back(event); }
    void showError(const std::u16string& caption, const std::u16string& text) override {
        // Also on standard error: the box may not show, or be missed.
        std::string c = toUtf8(caption), t = toUtf8(text);
        std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
        if (state_.window) SDL_RaiseWindow(state_.window);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), t.c_str(), state_.window);
    }

  private:
    State& state_;
};

class SdlClipboard : public Clipboard {
  public:
    bool setText(const std::u16string& text) override {
        return SDL_SetClipboardText(toUtf8(text).c_str()) == 0;
    }
    bool getText(std::u16string& text) override {
        if (!SDL_HasClipboardText()) return false;
        char* utf8 = SDL_GetClipboardText();
        if (!utf8) return false;
        text = fromUtf8(utf8);
        // SDL allocated this string, so it goes back through SDL_free, after the conversion has
        // read it.
        SDL_free(utf8);
        return true;
    }
};

}  // namespace

namespace {

// SDL falls back to drivers without any window when no display is reachable;
// they are only wanted when asked for by name (as the tests do).
bool fellBackToInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // A driver named in SDL_VIDEODRIVER was asked for, so it does not count as a fallback; an
    // empty value counts as not set.
    if (!driver || (requested && *requested)) return false;
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

}  // namespace

// Failure to start SDL does not throw: initialised and initError report it. The service objects
// are created either way, so windows() and clipboard() have something to return.
SdlPlatform::SdlPlatform(SdlOptions options) : state_(std::make_unique<State>()) {
    if (options.scale < 1) options.scale = 1;
    state_->options = options;
    // Touch is handled as touch; SDL must not also turn it into mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Read when a texture is created, so it has to be set before the first present; it keeps
    // enlarged pixels sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        state_->initError = SDL_GetError();
    } else if (fellBackToInvisibleDriver()) {
        // A window nobody can see would leave the program running unreachable.
        SDL_Quit();
        state_->initError = "no display found (set DISPLAY or WAYLAND_DISPLAY, or use --headless)";
    } else {
        state_->initialised = true;
    }
    windows_ = std::make_unique<SdlWindows>(*state_);
    clipboard_ = std::make_unique<SdlClipboard>();
}

SdlPlatform::~SdlPlatform() {
    // The window goes while SDL is still running. SDL_Quit is left out when start-up failed: for
    // an invisible driver the constructor has called it already.
    state_->destroyWindow();
    if (state_->initialised) SDL_Quit();
}

bool SdlPlatform::initialised() const {
    return state_->initialised;
}
const std::string& SdlPlatform::initError() const {
    return state_->initError;
}

// The display's destructor calls into State, so the display must be destroyed before this
// platform.
std::unique_ptr<Display> SdlPlatform::createDisplay() {
    return std::make_unique<SdlDisplay>(*state_);
}
std::unique_ptr<InputService> SdlPlatform::createInput() {
    return std::make_unique<SdlInput>(*state_);
}
std::unique_ptr<Timer> SdlPlatform::createTimer() {
    return std::make_unique<FrameTimer>(clock());
}
WindowSystem& SdlPlatform::windows() {
    return *windows_;
}
Clipboard& SdlPlatform::clipboard() {
    return *clipboard_;
}
Clock& SdlPlatform::clock() {
    return state_->clock;
}

// SDL counts window ids from 1, so 0 can mean no window.
std::uint32_t SdlPlatform::windowId() const {
    return state_->window ? SDL_GetWindowID(state_->window) : 0;
}

// The part of the first display left free by taskbars and the like. The sizes are left unchanged
// when the query fails.
bool SdlPlatform::usableArea(int& width, int& height) const {
    SDL_Rect area;
    if (!state_->initialised || SDL_GetDisplayUsableBounds(0, &area) != 0) return false;
    width = area.w;
    height = area.h;
    return width > 0 && height > 0;
}

// Stores the scale, at least 1; an open window keeps its size until the next resizeWindow or
// rotateScreen.
void SdlPlatform::setScale(int scale) {
    state_->options.scale = scale < 1 ? 1 : scale;
}

}  // namespace vellmark
