// The tutorial driven headless: whole tours by tapping the framed targets on
// every screen, the user's state around it, and its rules for taps and keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/calculator/screen_layout.h"
#include "app/settings/calculator_settings.h"
#include "tests/support/calculator_fixture.h"

namespace vellmark {
namespace {

using test::Calculator;
using test::centre;
namespace fs = std::filesystem;

struct Screen {
    int width;
    int height;
    bool windowed;
};
constexpr Screen kScreens[] = {
    {240, 320, true},  {480, 640, true},  {320, 240, true},  {640, 480, true},
    {240, 320, false}, {480, 640, false}, {320, 240, false}, {640, 480, false},
};

std::string screenName(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) +
           (s.windowed ? " window" : " full screen");
}

// A user's state: two slots (a third in landscape), locked, fractions,
// grads and an unfinished calculation.
CalculatorSettings userState() {
    CalculatorSettings s;
    s.showFractions = true;
    s.lockAnswers = true;
    s.showTutorial = false;
    s.slots[0] = StoredSlot{true, 2.5, 0};
    s.slots[1] = StoredSlot{true, -7, 1.5};
    s.slots[4] = StoredSlot{true, 99, 0};
    s.angleMode = 2;
    s.input = u"7*8";
    return s;
}

class Tour : public Calculator {
  protected:
    void writeSettings(const CalculatorSettings& s, bool landscape) {
        ASSERT_TRUE(saveSettings(s, landscape, files_.settings));
    }
    CalculatorSettings readSettings(bool landscape) {
        CalculatorSettings s;
        s.showTutorial = true;
        loadSettings(s, landscape, files_.settings);
        return s;
    }

    // Taps the centre of the tutorial's target, a tap at a time, until it ends
    // (or `stopAtStep` is reached); records the steps seen.
    void tapTargets(int stopAtStep = kTutorialStepCount) {
        eachFrame = [this, stopAtStep](std::uint64_t atMs) {
            const Tutorial& tour = app_->tutorial();
            if (!tour.active() || atMs < clock_ || taps_ > 200) return;
            steps_.insert(tour.step());
            if (tour.step() == 0) welcomeTarget_ = tour.target();
            if (tour.step() >= stopAtStep) return;
            clock_ = atMs + 10;
            tapAt(centre(tour.target()));
            ++taps_;
        };
    }

    // The application shows the user's state as saved.
    void expectUserState(const CalculatorSettings& s) {
        for (int i = 0; i < app_->slotCount(); ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const MemorySlot& slot = app_->slot(i);
            EXPECT_EQ(slot.occupied, s.slots[static_cast<std::size_t>(i)].occupied);
            if (!slot.occupied) continue;
            EXPECT_EQ(slot.re, s.slots[static_cast<std::size_t>(i)].re);
            EXPECT_EQ(slot.im, s.slots[static_cast<std::size_t>(i)].im);
            EXPECT_EQ(slot.locked, s.lockAnswers);
        }
        EXPECT_EQ(app_->showFractions(), s.showFractions);
        EXPECT_EQ(app_->angleMode(), s.angleMode);
        EXPECT_EQ(app_->inputText(), s.input);
        EXPECT_FALSE(app_->secondMode());
    }

    std::set<int> steps_;
    int taps_ = 0;
    Rect welcomeTarget_;
};

// Every step is reached by tapping what it frames, and the end gives the
// user's state back, the input line included.
TEST_F(Tour, WholeTourOnEveryScreenEndsWithTheUserStateRestored) {
    tutorialStart_ = TutorialStart::Always;
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screenName(screen));
        fs::remove_all(folder_);
        windowed_ = screen.windowed;
        const bool landscape = screen.width > screen.height;
        writeSettings(userState(), landscape);
        steps_.clear();
        taps_ = 0;
        run(
            screen.width, screen.height, [&] { tapTargets(); },
            [&] {
                EXPECT_FALSE(app_->tutorial().active());
                expectUserState(userState());
                EXPECT_EQ(app_->answerText(), u"56");
                // The "click here" line is framed 4·s around it.
                const int s = app_->hires() ? 2 : 1;
                EXPECT_EQ(welcomeTarget_.left, 11 * s);
            });
        EXPECT_EQ(steps_.size(), static_cast<std::size_t>(kTutorialStepCount));
        EXPECT_LT(taps_, 60);
        // What the exit wrote is the user's state too.
        const CalculatorSettings saved = readSettings(landscape);
        EXPECT_EQ(saved.input, u"7*8");
        EXPECT_EQ(saved.angleMode, 2);
        EXPECT_TRUE(saved.lockAnswers);
        EXPECT_FALSE(saved.showTutorial);
    }
}

TEST_F(Tour, ScreenshotsOfItsSteps) {
    tutorialStart_ = TutorialStart::Always;
    const std::set<int> shots = {0, 7, 8, 13, 16, 19};
    for (const Screen& screen : {kScreens[0], kScreens[2], kScreens[3]}) {
        fs::remove_all(folder_);
        std::set<int> saved;
        run(screen.width, screen.height, [&] {
            tapTargets();
            auto taps = eachFrame;
            eachFrame = [&, taps](std::uint64_t atMs) {
                const int step = app_->tutorial().step();
                if (app_->tutorial().active() && shots.count(step) && saved.insert(step).second)
                    platform_->saveFrameAt(atMs, std::string(VELLMARK_BINARY_DIR) + "/tutorial-" +
                                                     std::to_string(step) + "-" +
                                                     std::to_string(screen.width) + "x" +
                                                     std::to_string(screen.height) + ".png");
                taps(atMs);
            };
        });
        EXPECT_EQ(saved, shots);
    }
}

// The first run starts the tour and has already cleared the flag.
TEST_F(Tour, FirstRunStartsTheTour) {
    tutorialStart_ = TutorialStart::FollowSettings;
    bool activeAtStart = false;
    int stepAtStart = -1;
    bool flagAtStart = true;
    run(480, 640, [&] {
        activeAtStart = app_->tutorial().active();
        stepAtStart = app_->tutorial().step();
        flagAtStart = readSettings(false).showTutorial;
    });
    EXPECT_TRUE(activeAtStart);
    EXPECT_EQ(stepAtStart, 0);
    EXPECT_FALSE(flagAtStart);
    // The next start has no tour.
    run(480, 640, [&] { activeAtStart = app_->tutorial().active(); });
    EXPECT_FALSE(activeAtStart);
}

// A headless run without --tutorial neither starts it nor touches the flag.
TEST_F(Tour, WithoutAskingNoTourAndTheFlagStays) {
    tutorialStart_ = TutorialStart::Never;
    CalculatorSettings s;
    s.showTutorial = true;
    writeSettings(s, false);
    bool active = true;
    run(480, 640, [&] { active = app_->tutorial().active(); });
    EXPECT_FALSE(active);
    EXPECT_TRUE(readSettings(false).showTutorial);
}

// The hardware buttons switch the tour off in the middle; the user's state,
// input included, comes back.
TEST_F(Tour, HardwareButtonSwitchesItOffAndRestores) {
    tutorialStart_ = TutorialStart::Always;
    writeSettings(userState(), false);
    bool reachedStep = false;
    run(
        480, 640,
        [&] {
            tapTargets(5);
            auto taps = eachFrame;
            eachFrame = [&, taps](std::uint64_t atMs) {
                taps(atMs);
                if (app_->tutorial().step() == 5 && !reachedStep) {
                    reachedStep = true;
                    clock_ = atMs + 10;
                    key(keys::kAppA);
                }
            };
        },
        [&] {
            EXPECT_FALSE(app_->tutorial().active());
            expectUserState(userState());
        });
    EXPECT_TRUE(reachedStep);
    // And they switch it on again.
    tutorialStart_ = TutorialStart::Never;
    run(
        480, 640, [&] { key(keys::kAppB); },
        [&] {
            EXPECT_TRUE(app_->tutorial().active());
            EXPECT_EQ(app_->slot(0).occupied, false);
        });
}

// Full screen: the help control in the corner switches it on and off.
TEST_F(Tour, HelpControlSwitchesIt) {
    windowed_ = false;
    writeSettings(userState(), false);
    bool onAfterFirst = false;
    run(
        480, 640,
        [&] {
            tapAt(centre(app_->helpRect()));
            eachFrame = [&](std::uint64_t) {
                onAfterFirst = onAfterFirst || app_->tutorial().active();
            };
            tapAt(centre(app_->helpRect()));
        },
        [&] {
            EXPECT_FALSE(app_->tutorial().active());
            expectUserState(userState());
        });
    EXPECT_TRUE(onAfterFirst);
}

// In a window the help picture of the about screen starts it.
TEST_F(Tour, AboutScreenHelpStartsItInAWindow) {
    run(
        480, 640,
        [&] {
            tapAt(centre(app_->aboutButtonRect()));
            tapAt(centre(app_->aboutHelpRect()));
        },
        [&] {
            EXPECT_TRUE(app_->tutorial().active());
            EXPECT_FALSE(app_->aboutShown());
        });
}

// Taps outside the frame do nothing: no key, no clear, no "2nd".
TEST_F(Tour, TapsOutsideTheTargetAreIgnored) {
    tutorialStart_ = TutorialStart::Always;
    bool tried = false;
    run(
        480, 640,
        [&] {
            tapTargets(1);  // on to the first typing step, "12"
            auto taps = eachFrame;
            eachFrame = [&, taps](std::uint64_t atMs) {
                taps(atMs);
                if (app_->tutorial().step() != 1 || tried || atMs < clock_) return;
                tried = true;
                clock_ = atMs + 10;
                tapKey(u"7");
                tapKeyIndex(kSecondKey);
                tapAt(centre(app_->clearButtonRect()));
            };
        },
        [&] {
            EXPECT_TRUE(tried);
            EXPECT_EQ(app_->tutorial().step(), 1);
            EXPECT_EQ(app_->inputText(), u"");
            EXPECT_FALSE(app_->secondMode());
        });
}

// Quitting during the tour keeps the user's state, not the tour's.
TEST_F(Tour, QuittingDuringTheTourKeepsTheUserState) {
    tutorialStart_ = TutorialStart::Always;
    writeSettings(userState(), false);
    run(480, 640, [&] { tapTargets(9); });
    const CalculatorSettings saved = readSettings(false);
    EXPECT_TRUE(saved.slots[0].occupied);
    EXPECT_EQ(saved.slots[0].re, 2.5);
    EXPECT_TRUE(saved.showFractions);
    EXPECT_EQ(saved.angleMode, 2);
    EXPECT_EQ(saved.input, u"7*8");
}

// The typing steps frame the key of the next character, "2nd" when it is on
// the other labels.
TEST(TutorialNextKey, FramesTheKeyOfTheNextCharacter) {
    std::array<Widget, kKeyCount> primary, second;
    labelKeys(primary, false, false);
    labelKeys(second, false, true);
    struct Case {
        std::u16string_view expected;
        std::u16string_view input;
        bool secondMode;
        std::u16string_view key;  // the label of the framed key
    };
    const Case cases[] = {
        {u"5x^3", u"", false, u"5"},       {u"5x^3", u"5", false, u"x"},
        {u"5x^3", u"5x", false, u"2nd"},  // "^" is a second-mode key
        {u"5x^3", u"5x", true, u"^"},      {u"5x^3", u"5x^", false, u"3"},
        {u"5x^3", u"5x^3", false, u"2nd"},  // nothing left to type
        {u"5x^3", u"7", false, u"2nd"},     // typed off the expected text
        {u"x\u0085", u"x", false, u"2nd"}, {u"x\u0085", u"x", true, u"x\u0085"},
        {u"3+", u"3", false, u"+"},
    };
    for (const Case& c : cases) {
        const auto& keys = c.secondMode ? second : primary;
        const int k = nextKeyToType(c.expected, c.input, keys);
        EXPECT_EQ(keys[static_cast<std::size_t>(k)].label, c.key)
            << std::string(c.input.begin(), c.input.end());
    }
}

}  // namespace
}  // namespace vellmark
