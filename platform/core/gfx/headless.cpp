/*
 * Runs an application without a real screen, keyboard or waiting: windows, display, input, timer
 * and clipboard all work on one shared State and a virtual clock. Script text is parsed into a
 * HeadlessScript, load sorts its entries into the State's queues, and polling hands the events out
 * once the clock has reached their times. Waiting for events or sleeping in the timer is what
 * moves that clock on. Frames that are shown become the last frame, are written as PNG files when
 * a save is due, and go to onFrame. Errors, saves and a log are kept for reading back afterwards.
 */
#include "platform/core/gfx/headless.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

#include "platform/core/gfx/png_writer.h"
#include "platform/core/gfx/utf.h"

namespace vellmark {

// The services hold plain references to this object, and the display, input and timer write to its
// log even in their destructors, so they must be destroyed before the platform.
struct HeadlessPlatform::State {
    HeadlessOptions options;
    VirtualClock& clock;

    std::deque<ScriptedEvent> scripted;  // sorted by time, stable
    std::deque<Event> posted;
    std::vector<FrameSave> saves;  // sorted by time, stable
    // Kept sorted by time by setNumLockAt; applyNumLock looks only at the front and relies on that
    // order.
    std::vector<std::pair<std::uint64_t, bool>> numLockChanges;
    // The latest time ever scheduled. It stays after the queue has emptied, so the automatic close
    // can still count from it.
    std::uint64_t lastScriptedMs = 0;
    // Set when a Close or Quit is scheduled, which turns the automatic close off.
    bool scriptEndsItself = false;
    bool autoCloseSent = false;
    bool quitSent = false;

    // Changes as poll delivers scripted key events, not at their scripted times, so isKeyDown
    // agrees with what the application has already read.
    std::set<int> keysDown;
    bool numLock = false;

    bool displayLost = false;
    bool hasWindow = false;
    int framesShown = 0;
    Surface lastFrame;
    std::vector<std::u16string> errors;
    std::vector<std::string> saved;
    std::vector<std::string> failedSaves;
    std::vector<std::string> log;

    std::u16string clipboardText;
    // Tells an empty text that was set from a clipboard that was never filled.
    bool clipboardHasText = false;

    State(HeadlessOptions o, VirtualClock& c) : options(std::move(o)), clock(c) {}

    // Common end of present and flip. Saves are made here and nowhere else, so a save whose time
    // passes with no frame shown stays pending.
    void frameShown(const Surface& frame, const HeadlessPlatform& owner) {
        ++framesShown;
        lastFrame = frame;
        std::uint64_t now = clock.nowMs();
        // One frame serves every save that is due: with saves at 100 and 110 and a frame shown at
        // 120, both files get the frame of 120.
        while (!saves.empty() && saves.front().atMs <= now) {
            if (savePng(frame, saves.front().path))
                saved.push_back(saves.front().path);
            else
                failedSaves.push_back(saves.front().path);
            // Removed whether or not the file was written, so a failed save is recorded once and
            // not tried again.
            saves.erase(saves.begin());
        }
        // Called after the saves, so the callback already finds them in savedFrames or
        // failedSaves.
        if (owner.onFrame) owner.onFrame(frame, now);
    }

    // Num Lock changes are applied on demand, by poll and by isToggled, rather than at their exact
    // time. When several are due they run in order and the last one wins.
    void applyNumLock() {
        std::uint64_t now = clock.nowMs();
        while (!numLockChanges.empty() && numLockChanges.front().first <= now) {
            numLock = numLockChanges.front().second;
            numLockChanges.erase(numLockChanges.begin());
        }
    }

    // Keys are held in a set, so a repeated key down changes nothing and a single key up releases
    // the key.
    void track(const Event& e) {
        if (e.type == EventType::KeyDown) keysDown.insert(e.key);
        if (e.type == EventType::KeyUp) keysDown.erase(e.key);
    }

    // Hands out at most one event per call, in a fixed order: posted events, due scripted events,
    // the Quit of the run limit, then the automatic Close. False means nothing is due at the
    // current time; the clock is not moved here.
    bool poll(Event& out) {
        applyNumLock();
        std::uint64_t now = clock.nowMs();
        // Posted events ignore the clock and do not go through track, so they leave the held keys
        // as they are.
        if (!posted.empty()) {
            out = posted.front();
            posted.pop_front();
            return true;
        }
        if (!scripted.empty() && scripted.front().atMs <= now) {
            out = scripted.front().event;
            scripted.pop_front();
            track(out);
            return true;
        }
        // Reached only when no posted or due scripted event is left, so those are delivered even
        // after the limit has passed. The flag makes this Quit come once.
        if (now >= options.maxRunMs && !quitSent) {
            quitSent = true;
            out = Event{EventType::Quit};
            return true;
        }
        // Closes an application whose script has no Close or Quit of its own. With the last event
        // at 1000, no saves and a delay of 200, the Close comes at the first idle poll from 1200
        // on. A pending save at 5000 moves that to 5200, but once the save is done it leaves the
        // list and no longer counts.
        if (options.closeWhenScriptEnds && !scriptEndsItself && !autoCloseSent &&
            scripted.empty() &&
            now >= std::max(lastScriptedMs, lastSaveMs()) + options.closeDelayMs) {
            autoCloseSent = true;
            out = Event{EventType::Close};
            return true;
        }
        return false;
    }

    // The last entry is the latest because saves are sorted; 0 has no effect in the max that uses
    // it.
    std::uint64_t lastSaveMs() const { return saves.empty() ? 0 : saves.back().atMs; }

    // Stands in for sleeping: the clock jumps to the end of the timeout or to the next scripted
    // event, whichever is first. At 100 with a timeout of 50 and an event at 120, the target is
    // 120.
    void wait(int timeoutMs) {
        // A posted event can be polled at once, so no time needs to pass.
        if (!posted.empty()) return;
        std::uint64_t now = clock.nowMs();
        std::uint64_t target = now + static_cast<std::uint64_t>(std::max(timeoutMs, 0));
        // An event that is already overdue gives the current time as target, never an earlier one.
        if (!scripted.empty()) target = std::min(target, std::max(scripted.front().atMs, now));
        clock.advanceTo(target);
    }
};

namespace {

using State = HeadlessPlatform::State;

class HeadlessDisplay : public Display {
  public:
    HeadlessDisplay(State& state, const HeadlessPlatform& owner) : state_(state), owner_(owner) {}
    ~HeadlessDisplay() override { state_.log.push_back("display destroyed"); }

    KitResult openWindowed(int width, int height) override {
        buffer_ = Surface(width, height);
        // A size that yields an empty surface counts as a failed open, and backBuffer then returns
        // null.
        open_ = !buffer_.isEmpty();
        state_.log.push_back("display open");
        return open_ ? kKitOk : kKitFailed;
    }
    KitResult openFullScreen(unsigned flags, int width, int height) override {
        // The options can dictate a failure; nothing is opened or logged then. Otherwise full
        // screen is the same off-screen buffer as windowed mode, and the flags have no effect.
        if (kitFailed(state_.options.fullScreenOpenResult))
            return state_.options.fullScreenOpenResult;
        return openWindowed(width, height);
    }
    void close() override {
        if (open_) state_.log.push_back("display close");
        open_ = false;
        buffer_ = Surface();
    }
    bool isOpen() const override { return open_; }
    Surface* backBuffer() override { return open_ ? &buffer_ : nullptr; }
    void present() override {
        if (open_) state_.frameShown(buffer_, owner_);
    }
    // Unlike present, which does nothing on a closed display, this reports the failure to the
    // caller.
    KitResult flip() override {
        if (!open_) return kKitFailed;
        state_.frameShown(buffer_, owner_);
        return kKitOk;
    }
    void suspend() override { state_.log.push_back("display suspend"); }
    void resume() override { state_.log.push_back("display resume"); }
    KitResult setMode(unsigned mode) override {
        mode_ = mode;
        return kKitOk;
    }
    unsigned capabilities() const override { return state_.options.capabilities; }
    // Set by loseDisplay and cleared by restore; the back buffer is left alone by both.
    bool isLost() const override { return state_.displayLost; }
    KitResult restore() override {
        state_.displayLost = false;
        state_.log.push_back("display restore");
        return kKitOk;
    }
    Point rotatePoint(Point p) const override { return p; }

  private:
    State& state_;
    const HeadlessPlatform& owner_;
    Surface buffer_;
    bool open_ = false;
    unsigned mode_ = 0;
};

class HeadlessInput : public InputService {
  public:
    explicit HeadlessInput(State& state) : state_(state) {}
    ~HeadlessInput() override { state_.log.push_back("input destroyed"); }
    KitResult open() override {
        state_.log.push_back("input open");
        return state_.options.inputOpenResult;
    }
    void close() override { state_.log.push_back("input close"); }
    KeyList keyList() const override { return KeyList{}; }
    bool isKeyDown(int key) const override { return state_.keysDown.count(key) != 0; }
    bool isToggled(int key) const override {
        // Brings the state up to date first, so the answer is right even if no event was polled
        // since the change fell due. The method can be const because the State is held by
        // reference.
        state_.applyNumLock();
        return key == keys::kNumLock && state_.numLock;
    }

  private:
    State& state_;
};

// An unpaced timer still lets a little virtual time pass per frame, so that
// a loop waiting for scripted events cannot spin at one instant forever.
class HeadlessTimer : public FrameTimer {
  public:
    HeadlessTimer(State& state, Clock& clock) : FrameTimer(clock), state_(state), clock_(clock) {}
    ~HeadlessTimer() override { state_.log.push_back("timer destroyed"); }
    KitResult waitForNextFrame() override {
        KitResult r = FrameTimer::waitForNextFrame();
        // The base class returns at once when unpaced, without touching the clock, so this is the
        // step that moves time on.
        if (framesPerSecond() == 0) clock_.sleepMs(1);
        return r;
    }

  private:
    State& state_;
    // A second reference to the same clock, since the one in FrameTimer is private.
    Clock& clock_;
};

class HeadlessWindows : public WindowSystem {
  public:
    explicit HeadlessWindows(State& state) : state_(state) {}

    ScreenMetrics screen() const override {
        return ScreenMetrics{state_.options.screenWidth, state_.options.screenHeight,
                             state_.options.workAreaTop};
    }
    RunningInstance raiseExistingInstance(const std::u16string&, const std::u16string&) override {
        // Tested first, so it wins when both options are set.
        if (state_.options.otherInstanceUnreachable) return RunningInstance::Unreachable;
        if (!state_.options.otherInstanceRunning) return RunningInstance::None;
        state_.log.push_back("raised other instance");
        return RunningInstance::Raised;
    }
    bool registerClass(const std::u16string&, int, bool) override {
        return !state_.options.refuseWindowClass;
    }
    bool createWindow(const std::u16string&) override {
        if (state_.options.refuseWindow) return false;
        state_.hasWindow = true;
        state_.log.push_back("window created");
        return true;
    }
    bool hasWindow() const override { return state_.hasWindow; }
    void resizeWindow(int, int) override {}
    void showWindow() override {}
    void minimizeWindow() override { state_.log.push_back("window minimized"); }
    void bringToFront() override {}
    void destroyWindow() override {
        // Logged only if a window exists, so a repeated call leaves no second entry.
        if (state_.hasWindow) state_.log.push_back("window destroyed");
        state_.hasWindow = false;
    }
    void setShellVisible(bool) override {}
    void lowerInputPanel() override {}
    bool pollEvent(Event& event) override { return state_.poll(event); }
    void waitForEvent(int timeoutMs) override { state_.wait(timeoutMs); }
    void postEvent(const Event& event) override { state_.posted.push_back(event); }
    // Returns at once instead of waiting for an answer. Only the text is recorded; the caption
    // appears just in the echo to stderr.
    void showError(const std::u16string& caption, const std::u16string& text) override {
        state_.errors.push_back(text);
        state_.log.push_back("message box");
        if (state_.options.echoErrors)
            std::fprintf(stderr, "%s: %s\n", toUtf8(caption).c_str(), toUtf8(text).c_str());
    }

  private:
    State& state_;
};

class HeadlessClipboard : public Clipboard {
  public:
    explicit HeadlessClipboard(State& state) : state_(state) {}
    bool setText(const std::u16string& text) override {
        state_.clipboardText = text;
        state_.clipboardHasText = true;
        return true;
    }
    bool getText(std::u16string& text) override {
        // Leaves the caller's string untouched when no text was ever set.
        if (!state_.clipboardHasText) return false;
        text = state_.clipboardText;
        return true;
    }

  private:
    State& state_;
};

}  // namespace

// Members are initialised in the order the class declares them, so state_ has to be declared
// before windows_ and clipboard_, which dereference it here.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : state_(std::make_unique<State>(std::move(options), clock_)),
      windows_(std::make_unique<HeadlessWindows>(*state_)),
      clipboard_(std::make_unique<HeadlessClipboard>(*state_)) {}

// Defined here, where State and the service classes are complete types, as the unique_ptr members
// need for deletion.
HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<Display> HeadlessPlatform::createDisplay() {
    return std::make_unique<HeadlessDisplay>(*state_, *this);
}
std::unique_ptr<InputService> HeadlessPlatform::createInput() {
    return std::make_unique<HeadlessInput>(*state_);
}
std::unique_ptr<Timer> HeadlessPlatform::createTimer() {
    return std::make_unique<HeadlessTimer>(*state_, clock_);
}
WindowSystem& HeadlessPlatform::windows() {
    return *windows_;
}
Clipboard& HeadlessPlatform::clipboard() {
    return *clipboard_;
}

// Events may be scheduled in any order. upper_bound finds the place after all entries of the same
// time, so equal times keep their order of scheduling: adding 20 to 10, 20, 30 puts it between 20
// and 30.
void HeadlessPlatform::schedule(std::uint64_t atMs, const Event& event) {
    auto& q = state_->scripted;
    auto at = std::upper_bound(q.begin(), q.end(), atMs,
                               [](std::uint64_t t, const ScriptedEvent& e) { return t < e.atMs; });
    q.insert(at, ScriptedEvent{atMs, event});
    state_->lastScriptedMs = std::max(state_->lastScriptedMs, atMs);
    if (event.type == EventType::Close || event.type == EventType::Quit)
        state_->scriptEndsItself = true;
}

// Sorted insertion as in schedule; frameShown reads from the front and lastSaveMs from the back.
void HeadlessPlatform::saveFrameAt(std::uint64_t atMs, const std::string& path) {
    auto& s = state_->saves;
    auto at = std::upper_bound(s.begin(), s.end(), atMs,
                               [](std::uint64_t t, const FrameSave& f) { return t < f.atMs; });
    s.insert(at, FrameSave{atMs, path});
}

void HeadlessPlatform::setNumLockAt(std::uint64_t atMs, bool on) {
    auto& n = state_->numLockChanges;
    auto at = std::upper_bound(
        n.begin(), n.end(), atMs,
        [](std::uint64_t t, const std::pair<std::uint64_t, bool>& c) { return t < c.first; });
    n.insert(at, {atMs, on});
}

// Adds to what is already scheduled. Going through the three methods sorts the entries, so script
// lines need not be in order of time.
void HeadlessPlatform::load(const HeadlessScript& script) {
    for (const ScriptedEvent& e : script.events) schedule(e.atMs, e.event);
    for (const FrameSave& f : script.saves) saveFrameAt(f.atMs, f.path);
    for (const auto& [at, on] : script.numLock) setNumLockAt(at, on);
}

void HeadlessPlatform::loseDisplay() {
    state_->displayLost = true;
}

int HeadlessPlatform::framesShown() const {
    return state_->framesShown;
}
const Surface& HeadlessPlatform::lastFrame() const {
    return state_->lastFrame;
}
const std::vector<std::u16string>& HeadlessPlatform::errorsShown() const {
    return state_->errors;
}
const std::vector<std::string>& HeadlessPlatform::savedFrames() const {
    return state_->saved;
}
const std::vector<std::string>& HeadlessPlatform::failedSaves() const {
    return state_->failedSaves;
}
// Built anew on each call from the saves no shown frame has reached yet; failed ones are not among
// them.
std::vector<std::string> HeadlessPlatform::pendingSaves() const {
    std::vector<std::string> paths;
    for (const FrameSave& save : state_->saves) paths.push_back(save.path);
    return paths;
}
const std::vector<std::string>& HeadlessPlatform::log() const {
    return state_->log;
}

// Script parsing

namespace {

struct EventWord {
    const char* word;
    EventType type;
};

// Commands that take no arguments.
constexpr EventWord kPlainEvents[] = {
    {"activate", EventType::Activate}, {"deactivate", EventType::Deactivate},
    {"minimize", EventType::Minimize}, {"close", EventType::Close},
    {"quit", EventType::Quit},
};

constexpr EventWord kPenEvents[] = {
    {"down", EventType::PenDown},
    {"move", EventType::PenMove},
    {"up", EventType::PenUp},
    {"double", EventType::PenDoubleTap},
};

// A desktop keyboard with the US layout: the key that types a character,
// and whether Shift is held for it. Letters and digits are mapped by range.
struct TypedKey {
    char character;
    int key;
    bool shift;
};

constexpr TypedKey kTypedKeys[] = {
    {' ', keys::kSpace, false},
    {')', keys::kDigit0, true},
    {'!', keys::kDigit0 + 1, true},
    {'@', keys::kDigit0 + 2, true},
    {'#', keys::kDigit0 + 3, true},
    {'$', keys::kDigit0 + 4, true},
    {'%', keys::kDigit0 + 5, true},
    {'^', keys::kDigit0 + 6, true},
    {'&', keys::kDigit0 + 7, true},
    {'*', keys::kDigit0 + 8, true},
    {'(', keys::kDigit0 + 9, true},
    {'=', keys::kOemPlus, false},
    {'+', keys::kOemPlus, true},
    {',', keys::kOemComma, false},
    {'<', keys::kOemComma, true},
    {'-', keys::kOemMinus, false},
    {'_', keys::kOemMinus, true},
    {'.', keys::kOemPeriod, false},
    {'>', keys::kOemPeriod, true},
    {'/', keys::kOemSlash, false},
    {'?', keys::kOemSlash, true},
    {'`', keys::kOemBackquote, false},
    {'~', keys::kOemBackquote, true},
    {'[', keys::kOemOpenBracket, false},
    {'{', keys::kOemOpenBracket, true},
    {'\\', keys::kOemBackslash, false},
    {'|', keys::kOemBackslash, true},
    {']', keys::kOemCloseBracket, false},
    {'}', keys::kOemCloseBracket, true},
    {'\'', keys::kOemQuote, false},
    {'"', keys::kOemQuote, true},
    {';', 186, false},
    {':', 186, true},
};

bool typedKeyFor(char c, TypedKey& out) {
    // Each range case fills out and then yields true through the comma operator. For example, 'C'
    // gives kLetterA + 2 with Shift, and '7' gives kDigit0 + 7 without.
    if (c >= 'a' && c <= 'z') return out = {c, keys::kLetterA + (c - 'a'), false}, true;
    if (c >= 'A' && c <= 'Z') return out = {c, keys::kLetterA + (c - 'A'), true}, true;
    if (c >= '0' && c <= '9') return out = {c, keys::kDigit0 + (c - '0'), false}, true;
    for (const TypedKey& k : kTypedKeys)
        if (k.character == c) return out = k, true;
    return false;
}

// The key presses that type `text` at time `t`, each character as its key
// (with Shift around it when the layout needs it) and the character it types.
bool typeText(std::uint64_t t, std::string_view text, HeadlessScript& script, std::string& why) {
    for (char c : text) {
        TypedKey k;
        if (!typedKeyFor(c, k)) {
            why = std::string("cannot type \"") + c + "\": only printable ASCII can be typed";
            return false;
        }
        // All events of a character share one time and rely on the stable order of schedule. An
        // 'A' gives five: Shift down, key down, typed text, key up, Shift up; an 'a' gives the
        // middle three.
        if (k.shift) script.events.push_back({t, Event::keyDown(keys::kShift)});
        script.events.push_back({t, Event::keyDown(k.key)});
        script.events.push_back({t, Event::typed(std::u16string(1, static_cast<char16_t>(c)))});
        script.events.push_back({t, Event::keyUp(k.key)});
        if (k.shift) script.events.push_back({t, Event::keyUp(keys::kShift)});
    }
    return true;
}

// The rest of the line after the command and one space, spaces included.
std::string restOfLine(std::istringstream& in) {
    std::string text;
    std::getline(in, text);
    // Only the one separating space goes, so further leading spaces are typed as part of the text.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

bool readInt(std::istringstream& in, long long lo, long long hi, long long& value) {
    // The range is tested only if a number was read, so text that is not a number fails as well.
    return static_cast<bool>(in >> value) && value >= lo && value <= hi;
}

bool atEnd(std::istringstream& in) {
    std::string rest;
    // Skips white space, a trailing carriage return included; any further word means the line has
    // not ended. That word is consumed.
    return !(in >> rest);
}

// One "at T ..." line; false with a reason.
bool parseCommand(std::istringstream& in, HeadlessScript& script, std::string& why) {
    std::string word;
    long long at = 0;
    // Refusing negative times keeps the conversion to unsigned exact, and the upper bound leaves
    // ample room for adding delays.
    if (!(in >> word) || word != "at" || !readInt(in, 0, 1LL << 40, at)) {
        why = "expected \"at TIME\"";
        return false;
    }
    std::uint64_t t = static_cast<std::uint64_t>(at);
    if (!(in >> word)) {
        why = "missing command";
        return false;
    }
    for (const EventWord& plain : kPlainEvents) {
        if (word == plain.word) {
            script.events.push_back({t, Event{plain.type}});
            // The comma expression sets the reason and yields false in one step.
            return atEnd(in) || (why = "unexpected text after the command", false);
        }
    }
    if (word == "pen") {
        std::string what;
        long long x = 0, y = 0;
        in >> what;
        for (const EventWord& pen : kPenEvents) {
            if (what != pen.word) continue;
            // Both coordinates may be negative, so a script can place the pen outside the window.
            // Anything after them is an error.
            if (!readInt(in, -32768, 32767, x) || !readInt(in, -32768, 32767, y) || !atEnd(in)) {
                why = "expected \"pen " + what + " X Y\"";
                return false;
            }
            Event e{pen.type};
            e.pos = Point{static_cast<int>(x), static_cast<int>(y)};
            script.events.push_back({t, e});
            return true;
        }
        why = "unknown pen action \"" + what + "\"";
        return false;
    }
    if (word == "key") {
        std::string what, flag;
        long long code = 0;
        in >> what;
        if ((what != "down" && what != "up") || !readInt(in, 0, 255, code)) {
            why = "expected \"key down|up CODE\"";
            return false;
        }
        Event e{what == "down" ? EventType::KeyDown : EventType::KeyUp};
        e.key = static_cast<int>(code);
        // The flag is optional: if no word follows, the read fails and the event stays an ordinary
        // press or release.
        if (in >> flag) {
            if (flag != "repeat" || what != "down" || !atEnd(in)) {
                why = "only a key down can be marked \"repeat\"";
                return false;
            }
            e.repeat = true;
        }
        script.events.push_back({t, e});
        return true;
    }
    if (word == "numlock") {
        std::string state;
        in >> state;
        if ((state != "on" && state != "off") || !atEnd(in)) {
            why = "expected \"numlock on|off\"";
            return false;
        }
        script.numLock.push_back({t, state == "on"});
        return true;
    }
    if (word == "type" || word == "text") {
        const std::string text = restOfLine(in);
        if (text.empty()) {
            why = "expected \"" + word + " TEXT\"";
            return false;
        }
        // "type" simulates key presses and takes only characters with a known key. "text" gives
        // one typed event holding the whole decoded string, with no key events, so it is not bound
        // to the keyboard table.
        if (word == "type") return typeText(t, text, script, why);
        script.events.push_back({t, Event::typed(fromUtf8(text))});
        return true;
    }
    if (word == "save") {
        std::string path;
        // Takes the rest of the line, so a path may contain spaces; blanks before it are skipped
        // and those after it trimmed.
        std::getline(in >> std::ws, path);
        while (!path.empty() && (path.back() == ' ' || path.back() == '\r')) path.pop_back();
        if (path.empty()) {
            why = "expected \"save PATH\"";
            return false;
        }
        script.saves.push_back({t, path});
        return true;
    }
    why = "unknown command \"" + word + "\"";
    return false;
}

}  // namespace

// Appends to script without clearing it. Parsing stops at the first bad line, and entries from the
// lines before it remain in script.
bool parseHeadlessScript(std::string_view text, HeadlessScript& script, std::string& error) {
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the text.
        ++number;
        std::size_t hash = line.find('#');
        // The cut is made before the command is read, so a # ends the line even within a text or a
        // path.
        if (hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream in(line);
        std::string why;
        if (!parseCommand(in, script, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace vellmark
