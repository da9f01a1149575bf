#pragma once
// The calculator driven headless by pen taps and key presses, as a person
// would use it: a fixture that runs it on a screen of a given size with a
// fresh settings file, and schedules taps on its controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/calculator/calculator_app.h"
#include "engine/core/angle_mode.h"
#include "platform/core/gfx/headless.h"

namespace vellmark::test {

namespace fs = std::filesystem;

// Starts the script once the screen is laid out, so that taps can aim at it.
class ScriptedCalculator : public CalculatorApp {
  public:
    using CalculatorApp::CalculatorApp;
    int startUp(Display& display, std::uintptr_t instance) override {
        int result = CalculatorApp::startUp(display, instance);
        if (onStarted) onStarted();
        onStarted = nullptr;
        return result;
    }
    std::function<void()> onStarted;
};

inline AppConfig calculatorConfig() {
    AppConfig config;
    config.instance = 1;
    config.title = u"Vellmark";
    return config;
}

inline Point centre(const Rect& r) {
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class Calculator : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vellmark-calculator-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        files_.skinArchive = std::string(VELLMARK_BINARY_DIR) + "/bin/" + kSkinArchiveName;
        files_.settings = (folder_ / "Software/Brantwick/Vellmark.ini").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // One run of the calculator on a screen of the given size. `script`
    // schedules the input once the screen is laid out; `check` looks at the
    // application after the run, before it writes its settings.
    void run(int width, int height, const std::function<void()>& script,
             const std::function<void()>& check = {}) {
        HeadlessOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        options.closeDelayMs = 200;
        platform_ = std::make_unique<HeadlessPlatform>(options);
        platform_->onFrame = [this](const Surface&, std::uint64_t atMs) {
            if (!app_) return;
            answersAt_[atMs] = app_->answerText();
            inputsAt_[atMs] = app_->inputText();
            if (eachFrame) eachFrame(atMs);
        };
        AppConfig config = calculatorConfig();
        config.windowed = windowed_;
        app_ = std::make_unique<ScriptedCalculator>(config, *platform_, files_, tutorialStart_,
                                                    std::move(answerWorker_));
        clock_ = 100;
        eachFrame = nullptr;  // a script sets its own
        app_->onStarted = script;
        EXPECT_EQ(app_->mainLoop(), 0);
        if (check) check();
        app_.reset();
    }

    void tapAt(Point p) {
        platform_->schedule(clock_, Event::pen(EventType::PenDown, p.x, p.y));
        platform_->schedule(clock_ + 20, Event::pen(EventType::PenUp, p.x, p.y));
        clock_ += 100;
    }
    void tapKeyIndex(int index) { tapAt(centre(app_->key(index).rect())); }
    // Taps the key that shows `label` in the given mode.
    void tapKey(std::u16string_view label, bool second = false) {
        for (int k = 0; k < kKeyCount; ++k) {
            if (keyFace(k, app_->landscape(), second).label == label) {
                tapKeyIndex(k);
                return;
            }
        }
        ADD_FAILURE() << "no key";
    }
    // Taps "2nd", then the key that shows `label` in second mode.
    void tapSecondKey(std::u16string_view label) {
        tapKeyIndex(kSecondKey);
        tapKey(label, true);
    }
    // Types printable ASCII on the keyboard, as a script's "type" does.
    void typeText(const std::string& text) {
        HeadlessScript script;
        std::string error;
        ASSERT_TRUE(parseHeadlessScript("at " + std::to_string(clock_) + " type " + text + "\n",
                                        script, error))
            << error;
        platform_->load(script);
        clock_ += 100;
    }
    // Presses at `from`, moves the pen to `to` in steps a frame or more
    // apart, and lifts it there.
    void drag(Point from, Point to, int steps = 8) {
        platform_->schedule(clock_, Event::pen(EventType::PenDown, from.x, from.y));
        for (int i = 1; i <= steps; ++i) {
            const Point p{from.x + (to.x - from.x) * i / steps,
                          from.y + (to.y - from.y) * i / steps};
            platform_->schedule(clock_ + 50 * i, Event::pen(EventType::PenMove, p.x, p.y));
        }
        platform_->schedule(clock_ + 50 * steps + 50, Event::pen(EventType::PenUp, to.x, to.y));
        clock_ += 50 * steps + 150;
    }
    // Taps the primary keys of a text of digits and operators.
    void type(std::u16string_view text) {
        for (char16_t c : text) tapKey(std::u16string_view(&c, 1));
    }
    void tapSlot(int i) { tapAt(centre(app_->slot(i).touch)); }
    // Right of the lock area: stores the answer.
    void tapAnswer() {
        Rect h = app_->headerRect();
        tapAt(Point{h.right - 10, (h.top + h.bottom) / 2});
    }
    void tapLock() {
        Rect h = app_->headerRect();
        tapAt(Point{h.left + 20, (h.top + h.bottom) / 2});
    }
    void key(int code) {
        platform_->schedule(clock_, Event::keyDown(code));
        platform_->schedule(clock_ + 10, Event::keyUp(code));
        clock_ += 100;
    }
    // Characters typed, as the window system delivers them.
    void text(std::u16string_view typed) {
        platform_->schedule(clock_, Event::typed(std::u16string(typed)));
        clock_ += 100;
    }
    // A key pressed while Ctrl is held.
    void control(int code) {
        platform_->schedule(clock_, Event::keyDown(keys::kControl));
        key(code);
        platform_->schedule(clock_, Event::keyUp(keys::kControl));
        clock_ += 100;
    }
    std::u16string clipboardText() const {
        std::u16string clip;
        return platform_->clipboard().getText(clip) ? clip : u"<empty>";
    }
    // The answer shown by the first frame after now.
    std::uint64_t mark() {
        std::uint64_t at = clock_ + 50;
        clock_ += 100;
        return at;
    }
    std::u16string answerAt(std::uint64_t ms) const {
        auto it = answersAt_.lower_bound(ms);
        return it == answersAt_.end() ? u"<no frame>" : it->second;
    }
    std::u16string inputAt(std::uint64_t ms) const {
        auto it = inputsAt_.lower_bound(ms);
        return it == inputsAt_.end() ? u"<no frame>" : it->second;
    }
    void saveAt(const std::string& name) {
        platform_->saveFrameAt(clock_, std::string(VELLMARK_BINARY_DIR) + "/" + name);
        clock_ += 100;
    }

    fs::path folder_;
    CalculatorFiles files_;
    bool windowed_ = true;
    // The tests start the tutorial only when they ask for it.
    TutorialStart tutorialStart_ = TutorialStart::Never;
    // The next run's answer worker; none: the answer is calculated at once.
    std::unique_ptr<AnswerWorker> answerWorker_;
    // Called after every frame shown, with its time.
    std::function<void(std::uint64_t)> eachFrame;
    std::unique_ptr<HeadlessPlatform> platform_;
    std::unique_ptr<ScriptedCalculator> app_;
    std::uint64_t clock_ = 100;
    std::map<std::uint64_t, std::u16string> answersAt_;
    std::map<std::uint64_t, std::u16string> inputsAt_;
};

}  // namespace vellmark::test
