/*
 * Runs the application shell against a headless platform with a virtual clock, so frame times,
 * event order and error texts can be checked as exact values. A test builds platform options,
 * schedules events at virtual milliseconds, hands both to a recording subclass of AppFrame, runs
 * the loop, and then reads what the hooks stored and what the platform logged. The platform must
 * be created before the application and outlive it, because the application keeps a reference to
 * it. Settings on the recorder, such as a frame cost or a failing result, have to be made before
 * the loop starts. The last part runs the same scenarios through mainLoop and through the
 * step-by-step calls and compares the two.
 */
#include "app/shell/app_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/gfx/headless.h"

namespace vellmark {
namespace {

// Smallest configuration the start-up tests treat as valid: a nonzero instance and a title. Taking
// either away makes mainLoop fail with "Invalid configuration."
AppConfig testConfig() {
    AppConfig config;
    config.instance = 1;
    config.title = u"Vellmark";
    return config;
}

AppConfig fullScreenConfig() {
    AppConfig config = testConfig();
    config.windowed = false;
    return config;
}

struct DrawnFrame {
    // Virtual time at which drawFrame was entered, before any cost set in frameCost is added, so a
    // slow frame is recorded by its start and not its end.
    std::uint64_t atMs;
    unsigned flags;
};

// Records every hook the shell calls; a frame can take virtual time.
class RecordingApp : public AppFrame {
  public:
    // The same platform object goes to the base class and into headless; the second reference
    // keeps the concrete type, which is needed to reach the virtual clock and loseDisplay.
    RecordingApp(const AppConfig& config, HeadlessPlatform& platform)
        : AppFrame(config, platform), headless(platform) {}

    int displayReady(Display&, std::uintptr_t instance) override {
        calls.push_back("displayReady");
        return displayReadyResult;
    }
    int startUp(Display& display, std::uintptr_t) override {
        calls.push_back("startUp");
        // The error text and the returned result are set independently, so a test can have a hook
        // fail with a message or return a failure without one.
        if (startUpError) reportError(startUpError, 0);
        return startUpResult;
    }
    int beforeDisplay() override {
        calls.push_back("beforeDisplay");
        return 0;
    }
    int drawFrame(Surface& backBuffer, unsigned flags) override {
        // The frame is stored first, so frames.size() is from here on the number of the current
        // frame counted from 1. Both frameCost and failAtFrame rely on that numbering.
        frames.push_back({headless.virtualClock().nowMs(), flags});
        backBuffer.fill(Color{0, 0, 255});
        auto slow = frameCost.find(static_cast<int>(frames.size()));
        // Moving the clock inside the hook is how a frame takes time: with frameCost[3] = 80, the
        // third frame enters at 66 and returns at 146.
        if (slow != frameCost.end()) headless.virtualClock().advance(slow->second);
        // The default failAtFrame of 0 matches no frame, since the size is at least 1 here. -7 is
        // an arbitrary negative value that the tests look for again as the result of mainLoop.
        return static_cast<int>(frames.size()) == failAtFrame ? -7 : 0;
    }
    void afterLoop() override {
        calls.push_back("afterLoop");
        // Stored during the hook because the display's state has to be sampled at this moment;
        // after mainLoop has returned it would be too late to tell.
        displayOpenAfterLoop = display()->isOpen();
    }
    void activated() override { calls.push_back("activated"); }
    void deactivated() override { calls.push_back("deactivated"); }
    void keyPressed(int key, const KeyList& keyList) override {
        calls.push_back("keyPressed " + std::to_string(key));
        lastKeyList = keyList;
    }
    void keyReleased(int key, const KeyList&) override {
        calls.push_back("keyReleased " + std::to_string(key));
    }
    void penPressed(int x, int y) override { pen("penPressed", x, y); }
    void penReleased(int x, int y) override { pen("penReleased", x, y); }
    void penMoved(int x, int y) override { pen("penMoved", x, y); }
    void penDoubleTapped(int x, int y) override { pen("penDoubleTapped", x, y); }

    // Counts frames in the half-open range from <= time < to, so adjoining ranges share no frame:
    // a frame at 400 belongs to (400, 500) and not to (101, 400).
    int framesBetween(std::uint64_t from, std::uint64_t to) const {
        return static_cast<int>(
            std::count_if(frames.begin(), frames.end(),
                          [&](const DrawnFrame& f) { return f.atMs >= from && f.atMs < to; }));
    }
    // Compares whole entries, so arguments are part of the name: "penPressed 5,6" is found,
    // "penPressed" alone is not.
    bool called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

    HeadlessPlatform& headless;
    std::vector<std::string> calls;
    std::vector<DrawnFrame> frames;
    std::map<int, std::uint64_t> frameCost;  // frame number (from 1) -> ms it takes
    int failAtFrame = 0;
    int displayReadyResult = 0;
    int startUpResult = 0;
    const char16_t* startUpError = nullptr;
    bool displayOpenAfterLoop = false;
    KeyList lastKeyList{};

  private:
    // Gives the pen hooks one format, name then "x,y", which the tests spell out literally;
    // changing the separator would break those comparisons.
    void pen(const char* what, int x, int y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

HeadlessOptions closingAt(std::uint64_t ms) {
    HeadlessOptions options;
    // Keeps the run going after the last scheduled event, so that maxRunMs decides the end. Tests
    // with few or no events need this to get frames over a known span.
    options.closeWhenScriptEnds = false;
    options.maxRunMs = ms;  // the run ends with a quit at this time
    return options;
}

TEST(AppFrameTest, HooksRunInOrderAndFramesArePacedAtThirtyPerSecond) {
    HeadlessPlatform platform(closingAt(1000));
    platform.schedule(500, Event(EventType::Close));
    RecordingApp app(testConfig(), platform);
    EXPECT_EQ(app.className(), u"Vellmark WndCls");
    EXPECT_EQ(app.mainLoop(), 0);
    // ASSERT rather than EXPECT, because the indexing below would read past the end of a shorter
    // list.
    ASSERT_GE(app.calls.size(), 4u);
    EXPECT_EQ(app.calls[0], "beforeDisplay");
    EXPECT_EQ(app.calls[1], "displayReady");
    EXPECT_EQ(app.calls[2], "startUp");
    EXPECT_EQ(app.calls.back(), "afterLoop");
    EXPECT_TRUE(app.displayOpenAfterLoop);
    // Frames at 0, 33, 66, 100, ... 466; the close at 500 comes before the next.
    ASSERT_EQ(app.frames.size(), 15u);
    // The expected time is computed from the frame number with integer division, not by adding 33
    // each time, so rounding does not pile up: frame index 3 is due at 100, not 99, and index 14
    // at 466. Index 15 would fall on 500, where the close is handled first.
    for (std::size_t i = 0; i < app.frames.size(); ++i) {
        EXPECT_EQ(app.frames[i].atMs, i * 1000 / 30) << i;
        EXPECT_EQ(app.frames[i].flags, 0u);
    }
    EXPECT_EQ(platform.framesShown(), 15);
    EXPECT_EQ(platform.lastFrame().colorAt(0, 0), (Color{0, 0, 255}));
    EXPECT_EQ(platform.lastFrame().width(), 480);
    EXPECT_EQ(platform.lastFrame().height(), 640);
    EXPECT_TRUE(platform.errorsShown().empty());
}

TEST(AppFrameTest, WindowFillsTheScreenBelowTheTaskBar) {
    HeadlessOptions options = closingAt(100);
    options.screenWidth = 240;
    options.screenHeight = 320;
    // The window's height is what remains under the reserved strip: 320 - 26 = 294, while the
    // width stays at the full 240.
    options.workAreaTop = 26;
    HeadlessPlatform platform(options);
    RecordingApp app(testConfig(), platform);
    app.mainLoop();
    EXPECT_EQ(platform.lastFrame().width(), 240);
    EXPECT_EQ(platform.lastFrame().height(), 294);
}

TEST(AppFrameTest, LateFrameSetsTheFlagOnceAndPacingRestartsWithoutCatchUp) {
    HeadlessPlatform platform(closingAt(400));
    RecordingApp app(testConfig(), platform);
    app.frameCost[3] = 80;  // frame 3 starts at 66 and ends at 146, past its due time 100
    app.mainLoop();
    ASSERT_GE(app.frames.size(), 7u);
    EXPECT_EQ(app.frames[2].atMs, 66u);
    EXPECT_EQ(app.frames[2].flags & kFrameLate, 0u);
    // The late frame is followed at once (after a 1 ms yield) by one frame with bit 0 set.
    EXPECT_EQ(app.frames[3].atMs, 147u);
    EXPECT_EQ(app.frames[3].flags & kFrameLate, kFrameLate);
    // Then the pace restarts from the late moment: 146 + 33, 146 + 66, ...
    EXPECT_EQ(app.frames[4].atMs, 179u);
    EXPECT_EQ(app.frames[4].flags & kFrameLate, 0u);
    EXPECT_EQ(app.frames[5].atMs, 212u);
    EXPECT_EQ(app.frames[6].atMs, 246u);
    // No frame is crammed in to make up for the slow one.
    EXPECT_EQ(app.framesBetween(100, 179), 1);
}

TEST(AppFrameTest, InactiveWindowDrawsNothingButStillGetsInput) {
    HeadlessPlatform platform(closingAt(1000));
    platform.schedule(100, Event(EventType::Deactivate));
    platform.schedule(200, Event::pen(EventType::PenDown, 5, 6));
    platform.schedule(210, Event::pen(EventType::PenMove, 7, 8));
    platform.schedule(220, Event::pen(EventType::PenUp, 7, 8));
    platform.schedule(230, Event::keyDown(65));
    platform.schedule(400, Event(EventType::Activate));
    platform.schedule(410, Event(EventType::Activate));  // already active: nothing
    platform.schedule(500, Event(EventType::Close));
    RecordingApp app(testConfig(), platform);
    app.mainLoop();
    // Starts at 101 because a frame is due at exactly 100, the moment of the deactivation; the
    // test leaves that tie open.
    EXPECT_EQ(app.framesBetween(101, 400), 0);
    EXPECT_GT(app.framesBetween(0, 100), 0);
    EXPECT_GT(app.framesBetween(400, 500), 0);
    // Time went on in the timer's sleep while inactive.
    EXPECT_TRUE(app.called("penPressed 5,6"));
    EXPECT_FALSE(app.called("penMoved 7,8"));  // moves are dropped while inactive
    EXPECT_TRUE(app.called("penReleased 7,8"));
    EXPECT_TRUE(app.called("keyPressed 65"));
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "activated"), 1);
    EXPECT_FALSE(app.called("deactivated"));  // windowed: only the flag changes
    // Reactivation restarts the timer: the first frame after it comes at once.
    auto first = std::find_if(app.frames.begin(), app.frames.end(),
                              [](const DrawnFrame& f) { return f.atMs >= 400; });
    // Must stop the test when nothing is found, since the next check dereferences the iterator.
    ASSERT_NE(first, app.frames.end());
    EXPECT_EQ(first->atMs, 400u);
    // Comparing iterators taken from separate log() calls is valid only while log() returns a
    // reference to one container; returning a copy would break this.
    EXPECT_TRUE(platform.log().end() !=
                std::find(platform.log().begin(), platform.log().end(), "display resume"));
}

TEST(AppFrameTest, KeyFilterDropsAutoRepeatAndKey132) {
    HeadlessPlatform platform(closingAt(1000));
    platform.schedule(10, Event::keyDown(65));
    // The second argument marks the key-down as an auto-repeat, which must not reach keyPressed.
    platform.schedule(20, Event::keyDown(65, true));
    platform.schedule(30, Event::keyUp(65));
    // For key 132 the press is swallowed but the release at 50 is still delivered, so a
    // keyReleased hook can run without a matching keyPressed.
    platform.schedule(40, Event::keyDown(132));
    platform.schedule(50, Event::keyUp(132));
    platform.schedule(60, Event::pen(EventType::PenMove, 3, 4));
    platform.schedule(70, Event::pen(EventType::PenDoubleTap, 9, 9));
    platform.schedule(100, Event(EventType::Close));
    RecordingApp app(testConfig(), platform);
    app.mainLoop();
    // Keeps entries that begin with "key" or "pen" and leaves out start-up and shutdown hooks;
    // rfind with position 0 acts as a starts-with test.
    std::vector<std::string> input;
    for (const std::string& c : app.calls)
        if (c.rfind("key", 0) == 0 || c.rfind("pen", 0) == 0) input.push_back(c);
    std::vector<std::string> expected = {"keyPressed 65", "keyReleased 65", "keyReleased 132",
                                         "penMoved 3,4", "penDoubleTapped 9,9"};
    EXPECT_EQ(input, expected);
    EXPECT_EQ(app.lastKeyList, KeyList{});
}

TEST(AppFrameTest, AskQuitAndANegativeFrameEndTheLoop) {
    {
        // The 10000 ms limit lies far beyond both endings tested here, so the small frame counts
        // show that the loop ended for the intended reason and not by running out of time.
        HeadlessPlatform platform(closingAt(10000));
        RecordingApp app(testConfig(), platform);
        app.failAtFrame = 3;
        EXPECT_EQ(app.mainLoop(), -7);
        EXPECT_EQ(app.frames.size(), 3u);
    }
    {
        HeadlessPlatform platform(closingAt(10000));
        platform.schedule(50, Event(EventType::Destroy));  // posts the quit message
        RecordingApp app(testConfig(), platform);
        EXPECT_EQ(app.mainLoop(), 0);
        // Frames at 0 and 33 come before the event at 50; the next would be due at 66.
        EXPECT_EQ(app.frames.size(), 2u);
        EXPECT_TRUE(app.called("afterLoop"));
    }
}

TEST(AppFrameTest, ChangeFrameRateRestartsTheTimer) {
    HeadlessPlatform platform(closingAt(500));
    class Slowing : public RecordingApp {
      public:
        using RecordingApp::RecordingApp;
        // The base version runs first and records the frame, so a size of 2 means the second
        // frame, drawn at 33, is in progress. At 10 frames per second the interval becomes 100 ms,
        // which puts the following frames at 133 and 233.
        int drawFrame(Surface& b, unsigned flags) override {
            int r = RecordingApp::drawFrame(b, flags);
            if (frames.size() == 2) changeFrameRate(10);
            return r;
        }
    } app(testConfig(), platform);
    app.mainLoop();
    ASSERT_GE(app.frames.size(), 5u);
    EXPECT_EQ(app.frames[1].atMs, 33u);
    EXPECT_EQ(app.frames[2].atMs, 133u);
    EXPECT_EQ(app.frames[3].atMs, 233u);
}

TEST(AppFrameTest, FullScreenDisplayModeChangeStartsTheApplicationAgain) {
    HeadlessPlatform platform(closingAt(300));
    class Turning : public RecordingApp {
      public:
        using RecordingApp::RecordingApp;
        int drawFrame(Surface& b, unsigned flags) override {
            int r = RecordingApp::drawFrame(b, flags);
            // Asks for the change on the first frame only. Without this condition the request
            // would be repeated with each frame, and the count of two start-ups below would no
            // longer describe a single change.
            if (frames.size() == 1) askDisplayMode(2);
            return r;
        }
    } app(fullScreenConfig(), platform);
    app.mainLoop();
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "displayReady"), 2);
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "startUp"), 2);
    EXPECT_GT(app.frames.size(), 3u);
}

TEST(AppFrameTest, SkipNextFramesRefusesZero) {
    HeadlessPlatform platform;
    RecordingApp app(testConfig(), platform);
    EXPECT_EQ(app.skipNextFrames(3), 0);
    EXPECT_EQ(app.framesToSkip(), 3);
    // A refused call returns a negative value and leaves the earlier count of 3 in place instead
    // of clearing it.
    EXPECT_LT(app.skipNextFrames(0), 0);
    EXPECT_EQ(app.framesToSkip(), 3);
}

TEST(AppFrameTest, ReportErrorTexts) {
    HeadlessPlatform platform;
    RecordingApp app(testConfig(), platform);
    // The rows cover a null text, a text with code 0 stored unchanged, a code appended as
    // hexadecimal on a second line, and two codes whose fixed sentence replaces the given text.
    // Only the null text makes reportError return a negative value, though a replacement text is
    // stored for it as well.
    struct Case {
        const char16_t* text;
        std::uint32_t code;
        std::u16string stored;
        bool fails;
    } cases[] = {
        {nullptr, 0, u"Invalid error code description.", true},
        {u"Could not open display.", 0, u"Could not open display.", false},
        {u"Could not open display.", 0xC8660042, u"Could not open display.\nError code=0xc8660042.",
         false},
        {u"Anything", 0xC8660110, u"This application requires a 16-bit Pocket PC or Smartphone.",
         false},
        {u"Anything", 0xC8660120,
         u"Missing or incorrect file: \"gx.dll\". Please copy this file to the \\windows folder "
         u"on this device.",
         false},
    };
    for (const Case& c : cases) {
        int r = app.reportError(c.text, c.code);
        EXPECT_EQ(app.errorText(), c.stored);
        EXPECT_EQ(r < 0, c.fails);
    }
    // With 400 characters the text alone fills the limit, so it is cut to kMaxErrorText and
    // nothing of the "Error code" line is left in the result.
    std::u16string longText(400, u'x');
    app.reportError(longText.c_str(), 0x1234);
    EXPECT_EQ(app.errorText(), std::u16string(kMaxErrorText, u'x'));
}

// A platform that cannot make some of its objects.
class BrokenPlatform : public HeadlessPlatform {
  public:
    // One flag selects which factory returns null: true withholds the display and leaves the timer
    // working, false does the reverse. Each run therefore has exactly one missing object.
    explicit BrokenPlatform(bool noDisplay) : noDisplay_(noDisplay) {}
    std::unique_ptr<Display> createDisplay() override {
        return noDisplay_ ? nullptr : HeadlessPlatform::createDisplay();
    }
    std::unique_ptr<Timer> createTimer() override {
        return noDisplay_ ? HeadlessPlatform::createTimer() : nullptr;
    }

  private:
    bool noDisplay_;
};

TEST(AppFrameTest, EarlyStartUpFailuresReturnAtOnceWithoutAMessageBox) {
    // Both missing objects must end in the same text, and before the first hook: calls stays
    // empty, so not even beforeDisplay has run.
    for (bool noDisplay : {true, false}) {
        BrokenPlatform platform(noDisplay);
        RecordingApp app(testConfig(), platform);
        EXPECT_LT(app.mainLoop(), 0);
        EXPECT_EQ(app.errorText(), u"Out of memory.");
        EXPECT_TRUE(app.calls.empty());
        EXPECT_TRUE(platform.errorsShown().empty());
    }
    struct Case {
        AppConfig config;
        HeadlessOptions options;
        std::u16string text;
    };
    AppConfig noTitle = testConfig();
    // The title is optional, and having no value differs from holding an empty text; this row
    // tests the absent one.
    noTitle.title.reset();
    AppConfig noInstance = testConfig();
    noInstance.instance = 0;
    HeadlessOptions refuseClass;
    refuseClass.refuseWindowClass = true;
    HeadlessOptions refuseWindow;
    refuseWindow.refuseWindow = true;
    // The first two rows fail on the configuration with default platform options; the last two use
    // a valid configuration and let the platform refuse one step of creating the window.
    Case cases[] = {
        {noTitle, {}, u"Invalid configuration."},
        {noInstance, {}, u"Invalid configuration."},
        {testConfig(), refuseClass, u"Could not register main window class."},
        {testConfig(), refuseWindow, u"Could not create main window."},
    };
    for (const Case& c : cases) {
        HeadlessPlatform platform(c.options);
        RecordingApp app(c.config, platform);
        EXPECT_LT(app.mainLoop(), 0);
        EXPECT_EQ(app.errorText(), c.text);
        EXPECT_TRUE(app.calls.empty());
        EXPECT_TRUE(platform.errorsShown().empty());
        EXPECT_EQ(platform.framesShown(), 0);
    }
}

TEST(AppFrameTest, SecondCopyRaisesTheFirstAndExitsWithZero) {
    HeadlessOptions options;
    options.otherInstanceRunning = true;
    HeadlessPlatform platform(options);
    RecordingApp app(testConfig(), platform);
    // Finding another running copy counts as success: the result is 0 although no hook ran and no
    // window was created. The unreachable case in the next test gives a negative result instead.
    EXPECT_EQ(app.mainLoop(), 0);
    EXPECT_TRUE(app.calls.empty());
    const auto& log = platform.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "raised other instance"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "window created"), log.end());
    EXPECT_EQ(app.runningInstance(), RunningInstance::Raised);
}

TEST(AppFrameTest, SecondCopyThatCannotReachTheFirstFails) {
    HeadlessOptions options;
    options.otherInstanceUnreachable = true;
    HeadlessPlatform platform(options);
    RecordingApp app(testConfig(), platform);
    EXPECT_LT(app.mainLoop(), 0);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_EQ(app.runningInstance(), RunningInstance::Unreachable);
    const auto& log = platform.log();
    EXPECT_EQ(std::find(log.begin(), log.end(), "window created"), log.end());
}

TEST(AppFrameTest, FailedHookEndsTheRunWithItsMessageShownAtExit) {
    HeadlessPlatform platform(closingAt(1000));
    RecordingApp app(testConfig(), platform);
    // The text goes through reportError inside startUp, and -5 is what the hook returns. mainLoop
    // has to pass on the -5 unchanged and show the text once.
    app.startUpResult = -5;
    app.startUpError = u"Could not load the skin.";
    EXPECT_EQ(app.mainLoop(), -5);
    EXPECT_TRUE(app.frames.empty());
    ASSERT_EQ(platform.errorsShown().size(), 1u);
    EXPECT_EQ(platform.errorsShown()[0], u"Could not load the skin.");
    // The message box comes after the display is closed and before the window goes.
    const auto& log = platform.log();
    auto close = std::find(log.begin(), log.end(), "display close");
    auto box = std::find(log.begin(), log.end(), "message box");
    auto destroyed = std::find(log.begin(), log.end(), "window destroyed");
    // The three iterators are ordered, and the last one is checked against end(), so together the
    // checks also prove that all three entries exist: an entry not found would equal end() and
    // could not come before another.
    EXPECT_LT(close, box);
    EXPECT_LT(box, destroyed);
    EXPECT_NE(destroyed, log.end());
}

TEST(AppFrameTest, HookFailingWithoutTextEndsSilently) {
    HeadlessPlatform platform(closingAt(1000));
    RecordingApp app(testConfig(), platform);
    app.displayReadyResult = -3;
    EXPECT_EQ(app.mainLoop(), -3);
    EXPECT_FALSE(app.called("startUp"));  // stops at the first failing hook
    EXPECT_TRUE(app.called("afterLoop"));
    EXPECT_TRUE(platform.errorsShown().empty());
}

TEST(AppFrameTest, FailedInputOpenReturnsTheKitCodeWithoutAMessage) {
    HeadlessOptions options = closingAt(1000);
    // Opening the input fails after the display is open but before any hook. The display must then
    // be closed again, while the input, which did not open, must get no close call.
    options.inputOpenResult = kKitDriverMissing;
    HeadlessPlatform platform(options);
    RecordingApp app(testConfig(), platform);
    EXPECT_EQ(app.mainLoop(), kitResultToInt(kKitDriverMissing));
    EXPECT_TRUE(app.calls.empty());
    EXPECT_TRUE(platform.errorsShown().empty());
    const auto& log = platform.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "display close"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "input close"), log.end());
}

TEST(AppFrameTest, KitObjectsAreReleasedTimerInputDisplay) {
    HeadlessPlatform platform(closingAt(100));
    {
        RecordingApp app(testConfig(), platform);
        app.mainLoop();
    }
    // Takes the last three entries, which checks that nothing is logged after the display is
    // destroyed as well as the order itself. The log must hold at least three entries for this
    // iterator arithmetic to be valid.
    std::vector<std::string> tail(platform.log().end() - 3, platform.log().end());
    std::vector<std::string> expected = {"timer destroyed", "input destroyed", "display destroyed"};
    EXPECT_EQ(tail, expected);
}

TEST(AppFrameTest, FullScreenSkipsTheAskedFrames) {
    HeadlessPlatform platform(closingAt(10000));
    platform.schedule(200, Event(EventType::Close));
    class Skipping : public RecordingApp {
      public:
        using RecordingApp::RecordingApp;
        int drawFrame(Surface& b, unsigned flags) override {
            int r = RecordingApp::drawFrame(b, flags);
            // Requested while the first frame is drawn, so the count applies to the passes after
            // it: those at 33 and 66 use it up and the pass at 100 draws again. Asking on later
            // frames too would renew the count.
            if (frames.size() == 1) skipNextFrames(2);
            return r;
        }
    } app(fullScreenConfig(), platform);
    app.mainLoop();
    ASSERT_GE(app.frames.size(), 3u);
    EXPECT_EQ(app.frames[0].atMs, 0u);
    EXPECT_EQ(app.frames[1].atMs, 100u);  // passes at 33 and 66 drew nothing
    EXPECT_EQ(app.framesToSkip(), 0);
    // Every pass still flips the display.
    EXPECT_GT(platform.framesShown(), static_cast<int>(app.frames.size()));
    EXPECT_EQ(platform.lastFrame().width(), 480);
}

TEST(AppFrameTest, FullScreenDeactivationMinimizesAndResumesWithTheFlag) {
    HeadlessPlatform platform(closingAt(10000));
    platform.schedule(100, Event(EventType::Deactivate));
    platform.schedule(1000, Event(EventType::Activate));
    platform.schedule(1200, Event(EventType::Close));
    RecordingApp app(fullScreenConfig(), platform);
    app.mainLoop();
    // Unlike the windowed case, where only the active flag changes, full screen does call the
    // deactivated hook.
    EXPECT_TRUE(app.called("deactivated"));
    EXPECT_TRUE(app.called("activated"));
    // Begins 40 ms after the deactivation, more than one 33 ms frame interval, so the exact frame
    // on which drawing stops is left open.
    EXPECT_EQ(app.framesBetween(140, 1000), 0);
    const auto& log = platform.log();
    for (const char* entry : {"window minimized", "input close", "display suspend"})
        EXPECT_NE(std::find(log.begin(), log.end(), entry), log.end()) << entry;
    // The pass that finds the application running again after the pause sets
    // the flag for the next frame; the one after that is plain again.
    auto first = std::find_if(app.frames.begin(), app.frames.end(),
                              [](const DrawnFrame& f) { return f.atMs >= 1000; });
    // Guarantees that first, first[1] and first[2] can be read below.
    ASSERT_GE(app.frames.end() - first, 3);
    EXPECT_EQ(first->flags & kFrameResumed, 0u);
    EXPECT_EQ(first[1].flags & kFrameResumed, kFrameResumed);
    EXPECT_EQ(first[2].flags & kFrameResumed, 0u);
}

TEST(AppFrameTest, FullScreenLostDisplayIsRestoredAndStartedAgain) {
    HeadlessPlatform platform(closingAt(300));
    class Losing : public RecordingApp {
      public:
        using RecordingApp::RecordingApp;
        int drawFrame(Surface& b, unsigned flags) override {
            int r = RecordingApp::drawFrame(b, flags);
            // The display is lost during the second frame, so the third, at index 2, is the first
            // drawn after the restore and carries the flag, and the fourth must be free of it. The
            // second startUp shows that the application was started again in between.
            if (frames.size() == 2) headless.loseDisplay();
            return r;
        }
    } app(fullScreenConfig(), platform);
    app.mainLoop();
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "startUp"), 2);
    ASSERT_GE(app.frames.size(), 4u);
    EXPECT_EQ(app.frames[2].flags & kFrameDisplayRestored, kFrameDisplayRestored);
    EXPECT_EQ(app.frames[3].flags & kFrameDisplayRestored, 0u);
}

TEST(AppFrameTest, FullScreenOpenFailureIsShownAtExit) {
    HeadlessOptions options = closingAt(1000);
    // The kit's result travels two ways: as the integer mainLoop returns and as the fixed sentence
    // for a display that is not 16-bit, shown in one message box.
    options.fullScreenOpenResult = kKitDisplayNot16Bit;
    HeadlessPlatform platform(options);
    RecordingApp app(fullScreenConfig(), platform);
    EXPECT_EQ(app.mainLoop(), kitResultToInt(kKitDisplayNot16Bit));
    ASSERT_EQ(platform.errorsShown().size(), 1u);
    EXPECT_EQ(platform.errorsShown()[0],
              u"This application requires a 16-bit Pocket PC or Smartphone.");
    EXPECT_TRUE(app.calls.empty());
}

TEST(AppFrameTest, SyncedDisplayRunsTheTimerUnpaced) {
    HeadlessOptions options = closingAt(100);
    options.capabilities = kDisplaySyncsToBlank;
    HeadlessPlatform platform(options);
    AppConfig config = fullScreenConfig();
    // Added with |= so the default display flags stay set.
    config.displayFlags |= kDisplayFlagQueryCapabilities;
    RecordingApp app(config, platform);
    app.mainLoop();
    // Unpaced: the headless timer lets 1 ms pass per frame.
    EXPECT_GT(app.frames.size(), 50u);
}

// A host that drives the loop itself (a browser's animation frames) sees the
// run mainLoop makes: the same hooks, frames and result, one frame a turn.
struct LoopRun {
    // Declared before app so that it is destroyed after it, as app holds a reference to the
    // platform. Both live on the heap, so moving a LoopRun does not change their addresses and the
    // reference stays valid.
    std::unique_ptr<HeadlessPlatform> platform;
    std::unique_ptr<RecordingApp> app;
    int result = 0;
};

struct LoopScenario {
    const char* name;
    // A 0 here or in startUpResult means that the step does not fail.
    int failAtFrame;
    int startUpResult;
    std::uint64_t destroyAtMs;  // 0: none
};

// Builds a fresh platform and application from the scenario and drives them either with mainLoop
// or with beginLoop, runTurn and endLoop. Everything but the driving is the same, so a difference
// between two results comes from the way the loop was run.
LoopRun runLoop(const LoopScenario& s, bool inSteps) {
    LoopRun run;
    run.platform = std::make_unique<HeadlessPlatform>(closingAt(10000));
    run.platform->schedule(500, Event(EventType::Close));
    if (s.destroyAtMs) run.platform->schedule(s.destroyAtMs, Event(EventType::Destroy));
    run.app = std::make_unique<RecordingApp>(testConfig(), *run.platform);
    RecordingApp& app = *run.app;
    app.failAtFrame = s.failAtFrame;
    app.startUpResult = s.startUpResult;
    if (!inSteps) {
        run.result = app.mainLoop();
    } else if (std::optional<int> ended = app.beginLoop()) {
        // A value from beginLoop means the run is already over and is its result; no turn is made
        // and endLoop is not called.
        run.result = *ended;
    } else {
        // Counts the turns that asked to go on. After each of them the number of frames must equal
        // the number of turns, so a turn that draws nothing or draws twice is caught at once.
        std::size_t turns = 0;
        while (app.runTurn()) EXPECT_EQ(app.frames.size(), ++turns) << s.name;
        // Once runTurn has returned false, a further call must return false again, so a host may
        // call it once too often before endLoop.
        EXPECT_FALSE(app.runTurn()) << s.name;
        run.result = app.endLoop();
    }
    return run;
}

TEST(AppFrameTest, LoopInStepsRunsAsMainLoopDoes) {
    // The four endings are a close event, a frame returning -7, a failing startUp and a quit
    // message at 50 ms. The close at 500 is scheduled in each of them, but the last three should
    // end earlier.
    const LoopScenario scenarios[] = {
        {"closed at 500", 0, 0, 0},
        {"negative frame", 3, 0, 0},
        {"failed start-up", 0, -5, 0},
        {"quit message", 0, 0, 50},
    };
    for (const LoopScenario& s : scenarios) {
        const LoopRun whole = runLoop(s, false);
        const LoopRun stepped = runLoop(s, true);
        EXPECT_EQ(stepped.result, whole.result) << s.name;
        EXPECT_EQ(stepped.app->calls, whole.app->calls) << s.name;
        // Sizes are asserted before the loop because it indexes both lists with one counter.
        ASSERT_EQ(stepped.app->frames.size(), whole.app->frames.size()) << s.name;
        for (std::size_t i = 0; i < whole.app->frames.size(); ++i)
            EXPECT_EQ(stepped.app->frames[i].atMs, whole.app->frames[i].atMs) << s.name << i;
        // Comparing the whole log extends the check to what the platform did, including the order
        // of opening and closing, and not just to the hooks.
        EXPECT_EQ(stepped.platform->log(), whole.platform->log()) << s.name;
    }
}

}  // namespace
}  // namespace vellmark
