// The application base: owns the window, the display and the input and timer
// services, runs the message and frame loop at a fixed rate, turns window
// events into calls of the handlers below, and reports start-up failures in a
// message box.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/gfx/platform.h"

namespace vellmark {

// The start-up configuration, copied into the frame.
struct AppConfig {
    // The module instance handed to the start-up hooks; 0 is invalid.
    std::uintptr_t instance = 0;
    // Window title and first part of the window-class name; none is invalid.
    std::optional<std::u16string> title;
    int framesPerSecond = 30;
    // Flags for a full-screen open; bit 0x1000 asks for the display's capabilities.
    unsigned displayFlags = 0x8020;
    // Orientation mode set before a full-screen open (0 leaves it as is).
    unsigned displayMode = 1;
    bool doubleClickClass = false;
    bool runWhenInactive = false;
    bool stayOnDeactivate = false;
    int width = 480;
    int height = 640;
    int displayParameters[4] = {0, 0, 0, 0};
    int iconId = 105;
    unsigned reserved = 0x400000;
    int reserved2 = 0;
    bool windowed = true;
    bool inputEnabled = true;
};

// Bits of the frame flags handed to drawFrame.
inline constexpr unsigned kFrameLate = 1;
inline constexpr unsigned kFrameResumed = 2;
inline constexpr unsigned kFrameDisplayRestored = 4;

inline constexpr unsigned kDisplayFlagQueryCapabilities = 0x1000;

// The failure result of the frame's own operations.
inline constexpr int kAppFailed = -1;

// The longest error text kept.
inline constexpr std::size_t kMaxErrorText = 260;

class AppFrame {
  public:
    // Creates the kit objects on the platform, which must outlive the frame.
    AppFrame(const AppConfig& config, Platform& platform);
    AppFrame(const AppFrame&) = delete;
    AppFrame& operator=(const AppFrame&) = delete;

    // Virtual operations, in the order of the frame's table.
    // The whole run: beginLoop(), runTurn() until it returns false, endLoop().
    virtual int mainLoop();
    virtual void askQuit();
    virtual void askMinimize();
    // 0 is refused with a failure result; else the next n full-screen frame
    // passes draw nothing.
    virtual int skipNextFrames(int n);
    virtual void changeFrameRate(int framesPerSecond);
    virtual void askDisplayMode(unsigned mode);
    // A null text records "Invalid error code description." and fails.
    virtual int reportError(const char16_t* text, std::uint32_t code);
    virtual int displayReady(Display& display, std::uintptr_t instance) = 0;
    virtual int startUp(Display& display, std::uintptr_t instance) = 0;
    virtual int drawFrame(Surface& backBuffer, unsigned frameFlags) = 0;
    virtual int beforeDisplay() { return 0; }
    virtual void afterLoop() {}
    virtual void deactivated() {}
    virtual void activated() {}
    virtual void keyPressed(int key, const KeyList& keyList) {}
    virtual void keyReleased(int key, const KeyList& keyList) {}
    // Characters typed on the keyboard (Unicode), already shaped by its
    // layout and modifiers; key presses come separately as keyPressed.
    virtual void textTyped(std::u16string_view text) {}
    virtual void penPressed(int x, int y) {}
    virtual void penReleased(int x, int y) {}
    virtual void penDoubleTapped(int x, int y) {}
    virtual void penMoved(int x, int y) {}
    // The window procedure: one window event.
    virtual int handleMessage(const Event& event);
    // Releases the kit objects: timer, input, display (the platform, the
    // core, is released by its owner after the frame).
    virtual ~AppFrame();

    // The run in steps, for a host that calls back once per frame instead of
    // letting the loop block (a browser's animation frames).
    // The start-up up to the loop; the run's result when it already ended.
    std::optional<int> beginLoop();
    // Every waiting event, then one frame and the timer's wait; false once the
    // loop has ended.
    bool runTurn();
    // What follows the loop (closing the display, the message box); the run's result.
    int endLoop();

    // State the application reads.
    const AppConfig& config() const { return config_; }
    Platform& platform() { return platform_; }
    Display* display() { return display_.get(); }
    InputService* input() { return input_.get(); }
    Clipboard& clipboard() { return platform_.clipboard(); }
    bool isActive() const { return active_; }
    bool quitRequested() const { return quit_; }
    int framesToSkip() const { return framesToSkip_; }
    unsigned frameFlags() const { return frameFlags_; }
    const std::u16string& errorText() const { return errorText_; }
    const std::u16string& className() const { return className_; }
    // What the start found of another copy running.
    RunningInstance runningInstance() const { return runningInstance_; }

  private:
    // Ends the turns of the loop: runTurn returns this.
    bool loopEnded();
    int fullScreenPass();
    void waitForFrame();
    int timerRate() const;
    int finish(int result, bool afterLoopHook);
    void activate();
    void deactivate();
    void minimize();

    AppConfig config_;
    Platform& platform_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<InputService> input_;
    std::unique_ptr<Timer> timer_;

    bool active_ = true;
    bool modeChangeRequested_ = false;
    unsigned requestedMode_ = 0;
    int framesToSkip_ = 0;
    bool quit_ = false;
    bool minimizeRequested_ = false;
    bool paused_ = false;
    bool inputOpened_ = false;
    std::u16string errorText_;
    std::u16string className_;
    unsigned frameFlags_ = 0;
    bool syncedToDisplay_ = false;
    RunningInstance runningInstance_ = RunningInstance::None;
    // The start-up hooks' result and the loop's, and whether the loop ended.
    int startResult_ = 0;
    int loopResult_ = 0;
    bool loopOver_ = false;
};

}  // namespace vellmark
