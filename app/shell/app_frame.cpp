/*
 * Drives an application from start-up to shutdown over the platform's window system, display,
 * input and timer. mainLoop() calls beginLoop() once, runTurn() until it returns false, then
 * endLoop(); each turn empties the event queue before it draws a frame. The ask methods only set
 * flags, which a later turn acts on, while events switch active_, which decides whether frames are
 * drawn and shown. Start-up failures from opening the display onward, and the normal end, mostly
 * go through finish(), which closes the devices and shows the error text stored by reportError().
 */
#include "app/shell/app_frame.h"

#include <cstdio>

namespace vellmark {

namespace {

constexpr int kIgnoredKey = 132;
constexpr int kPausedWaitMs = 250;

// Texts stored for the kit's own failure codes instead of the caller's.
struct KitErrorText {
    std::uint32_t code;
    const char16_t* text;
};
// A code found here replaces the caller's text altogether and gets no code number appended.
constexpr KitErrorText kKitErrorTexts[] = {
    {kKitDisplayNot16Bit, u"This application requires a 16-bit Pocket PC or Smartphone."},
    {kKitDriverMissing,
     u"Missing or incorrect file: \"gx.dll\". Please copy this file to the \\windows folder on "
     u"this device."},
};

// Gives lower-case digits without prefix or leading zeros: 255 becomes "ff". The digits are ASCII,
// so widening each char is enough.
std::u16string hexCode(std::uint32_t code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", code);
    std::u16string out;
    for (const char* c = buffer; *c; ++c) out += static_cast<char16_t>(*c);
    return out;
}

}  // namespace

AppFrame::AppFrame(const AppConfig& config, Platform& platform)
    : config_(config), platform_(platform) {
    // Changes the frame's own copy: input is switched on whatever the caller's configuration says.
    config_.inputEnabled = true;
    // A configuration without a title leaves the class name empty; beginLoop() refuses it before
    // the name is used.
    if (config_.title) className_ = *config_.title + u" WndCls";
    display_ = platform_.createDisplay();
    input_ = platform_.createInput();
    timer_ = platform_.createTimer();
}

AppFrame::~AppFrame() {
    // Released in the reverse order of their creation, independent of the order in which the
    // members are declared.
    timer_.reset();
    input_.reset();
    display_.reset();
}

// Takes effect when runTurn() next looks at the flag: before each event is polled, and again
// before drawing. beginLoop() clears the flag ahead of the start-up hooks, so a request made
// inside a hook counts.
void AppFrame::askQuit() {
    quit_ = true;
}

void AppFrame::askMinimize() {
    minimizeRequested_ = true;
}

int AppFrame::skipNextFrames(int n) {
    if (n == 0) return kAppFailed;
    // Replaces a count still running rather than adding to it. fullScreenPass() takes one off for
    // each pass that would have drawn.
    framesToSkip_ = n;
    return 0;
}

// The rate is not stored: it holds until the timer is next started with timerRate(), as on
// activation or after a change of display mode.
void AppFrame::changeFrameRate(int framesPerSecond) {
    if (!timer_ || !display_) return;
    bool synced = (display_->capabilities() & kDisplaySyncsToBlank) != 0 && syncedToDisplay_;
    timer_->start(synced ? 0 : framesPerSecond);
}

void AppFrame::askDisplayMode(unsigned mode) {
    requestedMode_ = mode;
    modeChangeRequested_ = true;
}

// Only stores the text; finish() shows it. The return value tells whether a text was given, not
// how serious the error is.
int AppFrame::reportError(const char16_t* text, std::uint32_t code) {
    if (text == nullptr) {
        errorText_ = u"Invalid error code description.";
        return kAppFailed;
    }
    errorText_ = text;
    bool kitText = false;
    for (const KitErrorText& known : kKitErrorTexts) {
        if (known.code == code) {
            errorText_ = known.text;
            kitText = true;
        }
    }
    // Code 31 adds a second line reading "Error code=0x1f.". Code 0 means there is no number to
    // show.
    if (!kitText && code != 0) errorText_ += u"\nError code=0x" + hexCode(code) + u".";
    if (errorText_.size() > kMaxErrorText) errorText_.resize(kMaxErrorText);
    return 0;
}

// The frame rate the timer runs at: 0 when the display paces the frames.
int AppFrame::timerRate() const {
    return syncedToDisplay_ ? 0 : config_.framesPerSecond;
}

int AppFrame::mainLoop() {
    // A value here is the final result, and the loop and endLoop() are skipped; an empty optional
    // means the loop may run.
    if (std::optional<int> ended = beginLoop()) return *ended;
    while (runTurn()) {
    }
    return endLoop();
}

std::optional<int> AppFrame::beginLoop() {
    // These failures return directly, since finish() uses the display and would fail on a null
    // one.
    if (!display_ || !input_ || !timer_ || !platform_.initialised()) {
        reportError(u"Out of memory.", 0);
        return kAppFailed;
    }
    if (config_.instance == 0 || !config_.title) {
        reportError(u"Invalid configuration.", 0);
        return kAppFailed;
    }
    WindowSystem& windows = platform_.windows();
    const std::u16string& title = *config_.title;

    // A second start brings the first to the front and ends; one that cannot
    // reach the first fails.
    runningInstance_ = windows.raiseExistingInstance(className_, title);
    // Handing over to the running instance counts as success, hence 0 and no error text.
    if (runningInstance_ == RunningInstance::Raised) return 0;
    if (runningInstance_ == RunningInstance::Unreachable) return kAppFailed;

    ScreenMetrics screen = windows.screen();
    // The strip above the work area is left out: a screen 320 high with a work area starting at 26
    // gives a window 294 high.
    int windowHeight = screen.height - screen.workAreaTop;
    if (config_.windowed) {
        KitResult opened = display_->openWindowed(screen.width, windowHeight);
        if (kitFailed(opened)) {
            // Without a back buffer there is nothing to draw on.
            reportError(u"Could not open display.", opened);
            // False because the start-up hooks have not run, so afterLoop() has nothing to follow.
            return finish(kitResultToInt(opened), false);
        }
    }

    if (!windows.registerClass(className_, config_.iconId, config_.doubleClickClass)) {
        reportError(u"Could not register main window class.", 0);
        return kAppFailed;
    }
    if (!windows.createWindow(title)) {
        reportError(u"Could not create main window.", 0);
        return kAppFailed;
    }
    if (config_.windowed) {
        windows.setShellVisible(false);
        windows.resizeWindow(screen.width, windowHeight);
    }
    windows.showWindow();
    windows.lowerInputPanel();

    if (!config_.windowed) {
        if (config_.displayMode != 0) {
            KitResult r = display_->setMode(config_.displayMode);
            if (kitFailed(r)) {
                reportError(u"Could not change display mode.", r);
                return finish(kitResultToInt(r), false);
            }
        }
        KitResult r = display_->openFullScreen(config_.displayFlags, config_.width, config_.height);
        if (kitFailed(r)) {
            reportError(u"Could not open display.", r);
            return finish(kitResultToInt(r), false);
        }
        // Both are needed: the application must have set the flag and the display must report the
        // ability. timerRate() then gives 0 and leaves the pacing to the display.
        if ((config_.displayFlags & kDisplayFlagQueryCapabilities) != 0 &&
            (display_->capabilities() & kDisplaySyncsToBlank) != 0)
            syncedToDisplay_ = true;
    }

    if (config_.inputEnabled) {
        KitResult r = input_->open();
        if (kitFailed(r)) {
            display_->close();
            return finish(kitResultToInt(r), false);
        }
        inputOpened_ = true;
    }

    quit_ = false;
    int result = beforeDisplay();
    // Each hook runs only if the one before it did not return a negative result.
    if (result >= 0) result = displayReady(*display_, config_.instance);
    if (result >= 0) result = startUp(*display_, config_.instance);
    // A failed hook does not return from here. With quit_ set, the first runTurn() ends the loop
    // and endLoop() returns this result, so the full shutdown including afterLoop() still takes
    // place. Positive results become 0.
    if (result < 0)
        quit_ = true;
    else
        result = 0;
    timer_->start(timerRate());
    startResult_ = result;
    loopResult_ = 0;
    loopOver_ = false;
    return std::nullopt;
}

// Events are taken while they wait; a frame is drawn when none does.
bool AppFrame::runTurn() {
    if (loopOver_) return false;
    WindowSystem& windows = platform_.windows();
    Event event;
    // quit_ is tested before each event, so after a Close the events still waiting are not
    // handled.
    while (!quit_ && windows.pollEvent(event)) {
        if (event.type == EventType::Quit) return loopEnded();
        handleMessage(event);
    }
    if (quit_) return loopEnded();
    int r = 0;
    if (config_.windowed) {
        Surface* backBuffer = display_->backBuffer();
        if (active_ && backBuffer) r = drawFrame(*backBuffer, frameFlags_);
        if (active_) display_->present();
        // The flag was meant for the frame just drawn; waitForFrame() sets it anew for the next
        // one if that is late.
        frameFlags_ &= ~kFrameLate;
        waitForFrame();
    } else {
        r = fullScreenPass();
    }
    // A negative result from drawing ends the loop and becomes its result.
    if (r < 0) {
        quit_ = true;
        loopResult_ = r;
        return loopEnded();
    }
    return true;
}

bool AppFrame::loopEnded() {
    loopOver_ = true;
    return false;
}

// A failed start-up's result stands; else the loop's.
int AppFrame::endLoop() {
    return finish(startResult_ >= 0 ? loopResult_ : startResult_, true);
}

void AppFrame::waitForFrame() {
    if (timer_->waitForNextFrame() == kKitLateFrame) {
        platform_.clock().sleepMs(1);
        frameFlags_ |= kFrameLate;
    }
}

// One full-screen turn: pending requests, then the frame, then pacing, then a check for a lost
// display. A negative return makes runTurn() end the loop.
int AppFrame::fullScreenPass() {
    WindowSystem& windows = platform_.windows();
    if (modeChangeRequested_) {
        KitResult r = display_->setMode(requestedMode_);
        if (kitFailed(r)) {
            reportError(u"Could not change display mode.", r);
            return kitResultToInt(r);
        }
        // A new mode runs these two hooks again, so they must cope with more than one call in the
        // life of the application.
        int hook = displayReady(*display_, config_.instance);
        if (hook >= 0) hook = startUp(*display_, config_.instance);
        timer_->start(timerRate());
        modeChangeRequested_ = false;
        if (hook < 0) return hook;
    }
    if (minimizeRequested_) {
        // Posted rather than done here, so this pass finishes its frame and minimize() runs when
        // the next turn takes its events.
        windows.postEvent(Event(EventType::Minimize));
        minimizeRequested_ = false;
    }
    const bool drawing = active_ || config_.runWhenInactive;
    if (drawing) {
        Surface* backBuffer = display_->backBuffer();
        // A skipped frame is not drawn, but the pass still flips when active and waits for the
        // timer, so skipping does not change the pace.
        if (framesToSkip_ > 0) {
            --framesToSkip_;
        } else if (backBuffer) {
            int r = drawFrame(*backBuffer, frameFlags_);
            if (r < 0) return r;
        }
    }
    // With runWhenInactive, frames are drawn in the background too but not flipped to the screen.
    if (active_) display_->flip();

    frameFlags_ &= ~kFrameLate;
    if (drawing) waitForFrame();

    // Cleared after drawing and set again below only on the first drawing pass after a pause, so
    // exactly one later drawFrame() call can see it.
    frameFlags_ &= ~kFrameResumed;
    if (!drawing) {
        // Without this wait an inactive application would spin through empty turns.
        windows.waitForEvent(kPausedWaitMs);
        paused_ = true;
    } else if (paused_) {
        paused_ = false;
        frameFlags_ |= kFrameResumed;
    }

    frameFlags_ &= ~kFrameDisplayRestored;
    if (active_ && display_->isLost()) {
        display_->restore();
        // After restoring, startUp() runs again but displayReady() does not; the flag set next
        // tells the following frame about it.
        int r = startUp(*display_, config_.instance);
        frameFlags_ |= kFrameDisplayRestored;
        if (r < 0) return r;
    }
    platform_.clock().sleepMs(0);
    return 0;
}

int AppFrame::finish(int result, bool afterLoopHook) {
    WindowSystem& windows = platform_.windows();
    // The hook comes first, while the display and input are still open.
    if (afterLoopHook) afterLoop();
    display_->close();
    // The flag keeps input from being closed when it never opened or when minimize() has already
    // closed it.
    if (inputOpened_) {
        input_->close();
        inputOpened_ = false;
    }
    if (config_.windowed)
        windows.lowerInputPanel();
    else
        windows.setShellVisible(true);
    // Shown after the display is closed, and in full screen after the shell is back, but before
    // the window goes.
    if (!errorText_.empty()) windows.showError(u"Error", errorText_);
    windows.destroyWindow();
    return result;
}

void AppFrame::activate() {
    if (active_) return;
    WindowSystem& windows = platform_.windows();
    windows.setShellVisible(false);
    if (!config_.windowed) windows.bringToFront();
    // A failed open leaves the flag false, so the next activation tries again.
    if (!inputOpened_) inputOpened_ = !kitFailed(input_->open());
    display_->resume();
    active_ = true;
    activated();
    timer_->start(timerRate());
}

// Windowed, drawing just stops and the devices stay open. In full screen the window either comes
// back to the front, unless the application is quitting, or asks to be minimized; active_ then
// stays true until minimize() runs.
void AppFrame::deactivate() {
    if (config_.windowed) {
        active_ = false;
    } else if (config_.stayOnDeactivate) {
        if (!quit_) platform_.windows().bringToFront();
    } else {
        askMinimize();
    }
}

void AppFrame::minimize() {
    if (!active_) return;
    WindowSystem& windows = platform_.windows();
    // The hook runs before anything is taken away, so it still finds the application active with
    // its devices open.
    deactivated();
    active_ = false;
    windows.setShellVisible(true);
    windows.minimizeWindow();
    if (inputOpened_) {
        input_->close();
        inputOpened_ = false;
    }
    display_->suspend();
}

int AppFrame::handleMessage(const Event& event) {
    // Without the kit objects there is nothing to hand events to.
    if (!display_ || !input_ || !timer_) return 0;
    auto pen = [&](void (AppFrame::*handler)(int, int)) {
        // Pen positions are turned to the display's orientation first, so handlers get the
        // coordinates they draw in.
        Point p = display_->rotatePoint(event.pos);
        (this->*handler)(p.x, p.y);
    };
    switch (event.type) {
        // runTurn() ends the loop on Quit before calling this method, so nothing is left to do.
        case EventType::Quit:
            break;
        case EventType::Destroy:
            platform_.windows().postEvent(Event(EventType::Quit));
            break;
        case EventType::Close:
            // Only ends the loop; the window itself is destroyed in finish().
            quit_ = true;
            break;
        case EventType::Activate:
            activate();
            break;
        case EventType::Deactivate:
            deactivate();
            break;
        case EventType::Minimize:
            minimize();
            break;
        case EventType::KeyDown:
            // Auto-repeats and key 132 never reach the application.
            if (!event.repeat) {
                KeyList keyList = input_->keyList();
                if (event.key != kIgnoredKey) keyPressed(event.key, keyList);
            }
            break;
        case EventType::KeyUp:
            keyReleased(event.key, input_->keyList());
            break;
        case EventType::Text:
            if (!event.text.empty()) textTyped(event.text);
            break;
        case EventType::PenMove:
            // Moves are dropped while inactive, but presses and releases below still go through.
            if (active_) pen(&AppFrame::penMoved);
            break;
        case EventType::PenDown:
            pen(&AppFrame::penPressed);
            break;
        case EventType::PenUp:
            pen(&AppFrame::penReleased);
            break;
        case EventType::PenDoubleTap:
            pen(&AppFrame::penDoubleTapped);
            break;
    }
    return 0;
}

}  // namespace vellmark
