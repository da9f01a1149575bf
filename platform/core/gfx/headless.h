// The headless platform: no window. Pen and key events come from a script on
// a virtual clock, and any presented frame can be saved as a PNG. Tests and
// the headless program mode run on it; several may run side by side.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/gfx/platform.h"

namespace vellmark {

// Time that passes only when someone sleeps or advances it.
class VirtualClock : public Clock {
  public:
    std::uint64_t nowMs() const override { return now_; }
    void sleepMs(std::uint32_t ms) override { now_ += ms; }
    void advance(std::uint64_t ms) { now_ += ms; }
    void advanceTo(std::uint64_t ms) {
        if (ms > now_) now_ = ms;
    }

  private:
    std::uint64_t now_ = 0;
};

struct ScriptedEvent {
    std::uint64_t atMs = 0;
    Event event;
};

struct FrameSave {
    std::uint64_t atMs = 0;  // the first frame presented at or after this time
    std::string path;
};

// A headless run's script, one command a line ("#" starts a comment):
//   at T pen down|move|up|double X Y
//   at T key down CODE [repeat]
//   at T key up CODE
//   at T activate | deactivate | minimize | close | quit
//   at T numlock on|off
//   at T type TEXT
//   at T text TEXT
//   at T save PATH
// T is in milliseconds of virtual time from the start. "type" presses, at T,
// the key of each character of TEXT (the rest of the line, printable ASCII;
// "#" cannot be typed, it starts a comment) on a US keyboard layout, as a
// desktop keyboard delivers it: the key down (Shift held around it when the
// character needs it), the character typed, the key up. Letters are their
// key (A-Z), upper-case ones with Shift. "text" delivers only the characters
// typed (the rest of the line, UTF-8), with no key presses, as an input
// method does.
struct HeadlessScript {
    std::vector<ScriptedEvent> events;
    std::vector<FrameSave> saves;
    // numlock commands: time and the new state
    std::vector<std::pair<std::uint64_t, bool>> numLock;
};

// False with a message naming the line when the script is malformed.
bool parseHeadlessScript(std::string_view text, HeadlessScript& script, std::string& error);

struct HeadlessOptions {
    // The screen the program believes it runs on.
    int screenWidth = 480;
    int screenHeight = 640;
    int workAreaTop = 0;
    // Ends the run this long after the last scripted event or frame save
    // when the script has no close of its own.
    bool closeWhenScriptEnds = true;
    std::uint64_t closeDelayMs = 1000;
    // However the script ends, the run is over at this virtual time.
    std::uint64_t maxRunMs = 10 * 60 * 1000;
    // Also write message boxes to standard error.
    bool echoErrors = false;
    // Another copy appears to run already (single-instance tests), and
    // answers or not.
    bool otherInstanceRunning = false;
    bool otherInstanceUnreachable = false;
    // Failures to simulate.
    bool refuseWindowClass = false;
    bool refuseWindow = false;
    KitResult inputOpenResult = kKitOk;
    KitResult fullScreenOpenResult = kKitOk;
    unsigned capabilities = 0;
};

class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(HeadlessOptions options = {});
    ~HeadlessPlatform() override;

    bool initialised() const override { return true; }
    std::unique_ptr<Display> createDisplay() override;
    std::unique_ptr<InputService> createInput() override;
    std::unique_ptr<Timer> createTimer() override;
    WindowSystem& windows() override;
    Clipboard& clipboard() override;
    Clock& clock() override { return clock_; }
    VirtualClock& virtualClock() { return clock_; }

    // Scripting: events are delivered once the virtual time reaches them, in
    // time order (events of the same time in the order given).
    void schedule(std::uint64_t atMs, const Event& event);
    void saveFrameAt(std::uint64_t atMs, const std::string& path);
    void setNumLockAt(std::uint64_t atMs, bool on);
    void load(const HeadlessScript& script);

    // Makes the display report that it was lost, as a full-screen display can be.
    void loseDisplay();

    // Called with every presented or flipped frame.
    std::function<void(const Surface& frame, std::uint64_t atMs)> onFrame;

    // What happened: frames shown, the last of them, message boxes, saved
    // files (and the paths that could not be written), and a log of the
    // kit objects' life ("display open", "input close", "timer destroyed", ...).
    int framesShown() const;
    const Surface& lastFrame() const;
    const std::vector<std::u16string>& errorsShown() const;
    const std::vector<std::string>& savedFrames() const;
    const std::vector<std::string>& failedSaves() const;
    // Saves whose time came but no frame was shown after it (the run ended first).
    std::vector<std::string> pendingSaves() const;
    const std::vector<std::string>& log() const;

    struct State;

  private:
    VirtualClock clock_;
    std::unique_ptr<State> state_;
    std::unique_ptr<WindowSystem> windows_;
    std::unique_ptr<Clipboard> clipboard_;
};

}  // namespace vellmark
