// Turning the screen between portrait and landscape while the calculator runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/calculator/calculator_app.h"
#include "platform/core/gfx/headless.h"

namespace vellmark {
namespace {

// The headless window system with a screen that can be turned.
class TurnableWindows : public WindowSystem {
  public:
    // Keeps a reference and not a copy, so the wrapped window system must live at least as long as
    // this object. Calls pass straight through to it, apart from screen().
    explicit TurnableWindows(WindowSystem& inner) : inner_(inner) {}
    // Reports the inner screen until turned is set, and from then on turnedScreen, whatever the
    // inner one says.
    ScreenMetrics screen() const override { return turned ? turnedScreen : inner_.screen(); }
    RunningInstance raiseExistingInstance(const std::u16string& c,
                                          const std::u16string& t) override {
        return inner_.raiseExistingInstance(c, t);
    }
    bool registerClass(const std::u16string& c, int i, bool d) override {
        return inner_.registerClass(c, i, d);
    }
    bool createWindow(const std::u16string& t) override { return inner_.createWindow(t); }
    bool hasWindow() const override { return inner_.hasWindow(); }
    void resizeWindow(int w, int h) override { inner_.resizeWindow(w, h); }
    void showWindow() override { inner_.showWindow(); }
    void minimizeWindow() override { inner_.minimizeWindow(); }
    void bringToFront() override { inner_.bringToFront(); }
    void destroyWindow() override { inner_.destroyWindow(); }
    void setShellVisible(bool v) override { inner_.setShellVisible(v); }
    void lowerInputPanel() override { inner_.lowerInputPanel(); }
    bool pollEvent(Event& e) override { return inner_.pollEvent(e); }
    void waitForEvent(int ms) override { inner_.waitForEvent(ms); }
    void postEvent(const Event& e) override { inner_.postEvent(e); }
    void showError(const std::u16string& c, const std::u16string& t) override {
        inner_.showError(c, t);
    }

    // Setting this sends no event; the new size shows when screen() is next asked. turnedScreen
    // has to be filled in along with it.
    bool turned = false;
    ScreenMetrics turnedScreen;

  private:
    WindowSystem& inner_;
};

class TurnablePlatform : public Platform {
  public:
    explicit TurnablePlatform(HeadlessOptions options)
        : headless(options), windows_(headless.windows()) {}
    bool initialised() const override { return true; }
    std::unique_ptr<Display> createDisplay() override { return headless.createDisplay(); }
    std::unique_ptr<InputService> createInput() override { return headless.createInput(); }
    std::unique_ptr<Timer> createTimer() override { return headless.createTimer(); }
    // The calculator gets the wrapper here, so its questions about the screen see the turn, while
    // the display, input and timers come from the headless platform.
    WindowSystem& windows() override { return windows_; }
    Clipboard& clipboard() override { return headless.clipboard(); }
    Clock& clock() override { return headless.clock(); }

    // Must stay declared before windows_, which binds to the window system this object owns:
    // members are built in the order of their declaration.
    HeadlessPlatform headless;
    TurnableWindows windows_;
};

TEST(CalculatorRotation, ActivationLaysTheScreenOutAgain) {
    namespace fs = std::filesystem;
    // The process number in the name keeps test processes that run at the same time out of each
    // other's settings.
    const fs::path folder =
        fs::temp_directory_path() / ("vellmark-rotation-" + std::to_string(::getpid()));
    CalculatorFiles files;
    files.skinArchive = std::string(VELLMARK_BINARY_DIR) + "/bin/" + kSkinArchiveName;
    files.settings = (folder / "Vellmark.ini").string();

    HeadlessOptions options;
    options.closeDelayMs = 200;
    TurnablePlatform platform(options);
    AppConfig config;
    config.instance = 1;
    config.title = u"Vellmark";
    CalculatorApp app(config, platform, files);

    Surface portraitFrame, landscapeFrame;
    // The screen turns once the first frames are shown; the calculator sees
    // it when the window is activated again.
    platform.headless.onFrame = [&](const Surface& frame, std::uint64_t atMs) {
        // Each frame replaces the one before, so the last frame before 300 stays here and the last
        // one after 600 in landscapeFrame. The frames around the turn go into neither.
        if (atMs < 300) portraitFrame = frame;
        // Turns the screen once, at the first frame from 300 on. That has to come before the
        // activation at 450, which in turn leaves 150 ms until frames count as landscape.
        if (atMs >= 300 && !platform.windows_.turned) {
            platform.windows_.turned = true;
            platform.windows_.turnedScreen = ScreenMetrics{640, 480, 0};
        }
        if (atMs > 600) landscapeFrame = frame;
    };
    platform.headless.schedule(400, Event(EventType::Deactivate));
    platform.headless.schedule(450, Event(EventType::Activate));
    platform.headless.schedule(900, Event(EventType::Close));
    EXPECT_EQ(app.mainLoop(), 0);

    // The options name no screen size, so the run starts on the headless default, which this check
    // expects to be 480 wide.
    EXPECT_EQ(portraitFrame.width(), 480);
    EXPECT_EQ(landscapeFrame.width(), 640);
    EXPECT_EQ(landscapeFrame.height(), 480);
    EXPECT_TRUE(app.landscape());
    EXPECT_TRUE(app.hires());  // the image set stays
    // Landscape has five slots where portrait has four.
    EXPECT_EQ(app.slotCount(), 5);
    EXPECT_FALSE(app.key(15).visible);
    EXPECT_EQ(app.inputLine().width, 640);
    // The button has to end exactly in the corner of the 640 by 480 screen, which it can reach
    // only if it is placed anew after the turn.
    EXPECT_EQ(app.clearButtonRect().right, 640);
    EXPECT_EQ(app.clearButtonRect().bottom, 480);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vellmark
