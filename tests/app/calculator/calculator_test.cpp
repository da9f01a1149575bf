// The calculator driven headless by pen taps and key presses, as a person
// would use it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/calculator/calculator_app.h"
#include "engine/core/angle_mode.h"
#include "platform/core/gfx/headless.h"
#include "platform/core/gfx/png_writer.h"
#include "tests/support/calculator_fixture.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;

using test::Calculator;
using test::centre;

TEST_F(Calculator, LiveAnswerFollowsEveryKey) {
    std::uint64_t incomplete = 0, complete = 0;
    run(
        480, 640,
        [&] {
            type(u"4+");
            incomplete = mark();
            type(u"12");
            complete = mark();
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"4+12");
            EXPECT_EQ(app_->caret(), 4);
        });
    EXPECT_EQ(answerAt(incomplete), u"");
    EXPECT_EQ(answerAt(complete), u"16");
}

// A headless script's "type" presses the keys the keyboard mapping reads,
// Shift included for "+" and "(".
TEST_F(Calculator, ScriptTypesTextThroughTheKeyboard) {
    std::uint64_t incomplete = 0, complete = 0;
    run(
        480, 640,
        [&] {
            const std::uint64_t first = clock_;
            incomplete = clock_ + 50;
            const std::uint64_t second = clock_ + 100;
            complete = clock_ + 150;
            clock_ += 200;
            const std::string text = "at " + std::to_string(first) + " type 4+\n" + "at " +
                                     std::to_string(second) + " type 12\n";
            HeadlessScript script;
            std::string error;
            ASSERT_TRUE(parseHeadlessScript(text, script, error)) << error;
            platform_->load(script);
        },
        [&] { EXPECT_EQ(app_->inputText(), u"4+12"); });
    EXPECT_EQ(answerAt(incomplete), u"");
    EXPECT_EQ(answerAt(complete), u"16");

    fs::remove_all(folder_);
    run(
        480, 640,
        [&] {
            HeadlessScript script;
            std::string error;
            ASSERT_TRUE(parseHeadlessScript("at " + std::to_string(clock_) + " type 2*(3 - X)\n",
                                            script, error))
                << error;
            platform_->load(script);
            clock_ += 100;
        },
        [&] { EXPECT_EQ(app_->inputText(), u"2*(3 - X)"); });  // capitals stay capitals
}

TEST_F(Calculator, SecondModeKeysInsertTheirTextsAndReturnToPrimary) {
    struct Case {
        std::u16string_view label;
        std::u16string_view inserted;
    };
    const Case cases[] = {
        {u"sin", u"sin("},   {u"log", u"log10("},    {u"x\x85", u"\x85"},
        {u"\x87", u"\x87("}, {u"\xdc^x", u"\xdc^("}, {u"\xed", u"\xed"},
    };
    for (bool landscape : {false, true}) {
        for (const Case& c : cases) {
            if (landscape && c.label == u"\xdc^x") continue;  // a portrait key only
            fs::remove_all(folder_);                          // each run starts with an empty input
            bool secondAfter = true;
            run(
                landscape ? 640 : 480, landscape ? 480 : 640,
                [&] {
                    tapKey(u"2nd");
                    tapKey(c.label, true);
                },
                [&] {
                    EXPECT_EQ(app_->inputText(), c.inserted) << landscape;
                    secondAfter = app_->secondMode();
                });
            EXPECT_FALSE(secondAfter);
        }
    }
}

TEST_F(Calculator, BackspaceAndCaret) {
    run(
        240, 320,
        [&] {
            type(u"12");
            tapKey(u"");  // backspace
            type(u"3");
            key(keys::kLeft);
            key(keys::kLeft);
            key(keys::kLeft);  // refused at the start
            tapKey(u"");       // nothing before the caret
            key(keys::kDelete);
            type(u"7");
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"73");
            EXPECT_EQ(app_->caret(), 1);
            EXPECT_EQ(app_->answerText(), u"73");
        });
}

// Characters come as typed text: whether Shift is still held when the event
// is handled does not matter, and a key press alone types nothing.
TEST_F(Calculator, TypedTextIgnoresTheShiftState) {
    run(
        480, 640,
        [&] {
            // Shift+8 typed fast: Shift is up again before the frame runs.
            platform_->schedule(clock_, Event::keyDown(keys::kShift));
            platform_->schedule(clock_, Event::keyDown('8'));
            platform_->schedule(clock_, Event::typed(u"*"));
            platform_->schedule(clock_, Event::keyUp('8'));
            platform_->schedule(clock_, Event::keyUp(keys::kShift));
            clock_ += 100;
            // "9" typed while Shift is held (an input method, a remapped key).
            platform_->schedule(clock_, Event::keyDown(keys::kShift));
            text(u"9");
            key('0');  // a key press with Shift held: no ")" from it
            platform_->schedule(clock_, Event::keyUp(keys::kShift));
            clock_ += 100;
            key('S');
            key(keys::kEnter);  // nothing to store yet: the input stays
            text(u"+Factor(D)\u03C0\u2603");
        },
        [&] { EXPECT_EQ(app_->inputText(), u"*9+Factor(D)\xed"); });
}

TEST_F(Calculator, HomeEndAndEscape) {
    run(
        480, 640,
        [&] {
            text(u"234");
            key(keys::kHome);
            text(u"1");
            key(keys::kEnd);
            text(u"5");
            key(keys::kLeft);
            key(keys::kDelete);
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"1234");
            EXPECT_EQ(app_->answerText(), u"1234");
        });
    run(
        480, 640,
        [&] {
            text(u"9*9");
            key(keys::kEscape);
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"");
            EXPECT_EQ(app_->answerText(), u"");
            EXPECT_FALSE(app_->slot(0).occupied);
        });
}

// Enter does what a tap on the answer does.
TEST_F(Calculator, EnterStoresTheAnswer) {
    std::uint64_t afterEnter = 0;
    run(
        480, 640,
        [&] {
            text(u"4+12");
            key(keys::kEnter);
            afterEnter = mark();
            text(u"2*");
            tapSlot(0);
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"2*(16)");
            EXPECT_EQ(app_->answerText(), u"32");
        });
    EXPECT_EQ(answerAt(afterEnter), u"");
}

// An input in x has no answer to store: Enter leaves it as it is.
TEST_F(Calculator, EnterStoresNothingForAnInputInX) {
    run(
        480, 640,
        [&] {
            text(u"2x");
            key(keys::kEnter);
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"2x");
            EXPECT_FALSE(app_->slot(0).occupied);
        });
}

// An answer that reads "error" is no value: neither a tap nor Enter stores it
// or takes the input away.
TEST_F(Calculator, ErrorAnswerIsNotStored) {
    std::uint64_t shown = 0;
    run(
        480, 640,
        [&] {
            text(u"1/0");
            shown = mark();
            tapAnswer();
            key(keys::kEnter);
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"1/0");
            EXPECT_EQ(app_->answerText(), u"error");
            for (int i = 0; i < app_->slotCount(); ++i) EXPECT_FALSE(app_->slot(i).occupied) << i;
        });
    EXPECT_EQ(answerAt(shown), u"error");
}

// Ctrl+Z takes the edits back one at a time: typing, keypad taps, backspace,
// paste, clearing and storing; a caret move is no edit of its own.
TEST_F(Calculator, UndoTakesBackEachEdit) {
    std::vector<std::uint64_t> marks;
    run(
        480, 640,
        [&] {
            text(u"12");
            key(keys::kLeft);
            tapKey(u"+");  // 1+2
            platform_->clipboard().setText(u"3");
            control('V');           // 1+23, the caret stays after "+"
            key(keys::kBackspace);  // 123
            key(keys::kEscape);
            for (int i = 0; i < 6; ++i) {
                control('Z');
                marks.push_back(mark());
            }
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"");
            EXPECT_EQ(app_->caret(), 0);
        });
    const std::u16string expected[] = {u"123", u"1+23", u"1+2", u"12", u"", u""};
    for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(inputAt(marks[i]), expected[i]) << i;

    // A store clears the input; undo brings the input back, the slot keeps the value.
    run(
        480, 640,
        [&] {
            text(u"6*7");
            key(keys::kEnter);
            control('Z');
            key(keys::kLeft);
            text(u"0");
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"6*07");  // with the caret where it was
            EXPECT_TRUE(app_->slot(0).occupied);
            EXPECT_EQ(app_->slot(0).re, 42);
        });
}

// Ctrl+C copies the answer; without a number to copy, the input.
TEST_F(Calculator, CopyTakesTheAnswerOrElseTheInput) {
    std::u16string answer, input, error;
    run(
        480, 640,
        [&] {
            text(u"1/3+2\u2148");
            control('C');
        },
        [&] { answer = clipboardText(); });
    run(
        480, 640,
        [&] {
            key(keys::kEscape);
            text(u"\u221A(2)+");
            control('C');
        },
        [&] { input = clipboardText(); });
    run(
        480, 640,
        [&] {
            key(keys::kEscape);
            text(u"1/0");
            control('C');
        },
        [&] { error = clipboardText(); });
    EXPECT_EQ(answer, u"0.3333333333+2\u2148");
    EXPECT_EQ(input, u"\u221A(2)+");
    EXPECT_EQ(error, u"1/0");
}

// A recalled slot gives back the very value stored: 2/3 times 3 is 2, in
// decimal mode and after a restart in fraction mode.
TEST_F(Calculator, RecalledSlotsKeepTheirExactValue) {
    run(
        480, 640,
        [&] {
            text(u"2/3");
            key(keys::kEnter);
            tapSlot(0);
            text(u"*3");
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"(2/3)*3");
            EXPECT_EQ(app_->answerText(), u"2");
        });
    run(480, 640, [&] {
        key(keys::kEscape);
        text(u"0.1+0.2");
        key(keys::kEnter);
        tapKey(u"2nd");
        tapSlot(3);  // fraction mode
    });
    run(
        480, 640,
        [&] {
            tapSlot(0);
            text(u"*10");
        },
        [&] {
            EXPECT_TRUE(app_->showFractions());
            EXPECT_EQ(app_->inputText(), u"(0.30000000000000004)*10");
            EXPECT_EQ(app_->answerText(), u"3");
        });
    run(480, 640, [&] {
        key(keys::kEscape);
        text(u"1/3");
        key(keys::kEnter);
    });
    run(
        480, 640,
        [&] {
            tapSlot(0);
            text(u"*3");
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"(1/3)*3");
            EXPECT_EQ(app_->answerText(), u"1");
        });
}

TEST_F(Calculator, TapOnTheInputLinePlacesTheCaret) {
    int caretAfterTap = -1;
    run(
        480, 640,
        [&] {
            type(u"1234");
            // The tap lands on the first character's cell.
            tapAt(Point{app_->inputLine().x + 4 * 2 + 2,
                        app_->inputLine().y + app_->inputLine().height / 2});
            type(u"9");
        },
        [&] {
            caretAfterTap = app_->caret();
            EXPECT_EQ(app_->inputText(), u"91234");
        });
    EXPECT_EQ(caretAfterTap, 1);
}

TEST_F(Calculator, StoringAndUsingSlots) {
    std::uint64_t afterStore = 0;
    run(
        480, 640,
        [&] {
            type(u"4+12");
            tapAnswer();
            afterStore = mark();
            type(u"2*");
            tapSlot(0);
        },
        [&] {
            // The unlocked slot was used up and its value inserted.
            EXPECT_EQ(app_->inputText(), u"2*(16)");
            EXPECT_EQ(app_->answerText(), u"32");
            EXPECT_FALSE(app_->slot(0).occupied);
        });
    EXPECT_EQ(answerAt(afterStore), u"");
}

TEST_F(Calculator, LockedSlotsStayWhenUsed) {
    run(
        480, 640,
        [&] {
            type(u"5");
            tapAnswer();
            tapLock();
            tapSlot(0);
            tapKey(u"+");
            tapSlot(0);
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"(5)+(5)");
            EXPECT_TRUE(app_->slot(0).occupied);
            EXPECT_TRUE(app_->slot(0).locked);
            EXPECT_TRUE(app_->slot(3).locked);  // all together
        });
}

TEST_F(Calculator, FullRowReplacesTheLastSlot) {
    run(
        640, 480,
        [&] {
            for (char16_t d : std::u16string_view(u"123456")) {
                type(std::u16string_view(&d, 1));
                tapAnswer();
            }
        },
        [&] {
            ASSERT_EQ(app_->slotCount(), 5);
            for (int i = 0; i < 5; ++i) EXPECT_TRUE(app_->slot(i).occupied) << i;
            EXPECT_EQ(app_->slot(3).re, 4);
            EXPECT_EQ(app_->slot(4).re, 6);
        });
}

TEST_F(Calculator, AngleModeChangesTheAnswerAtOnce) {
    std::uint64_t radians = 0, degrees = 0;
    run(
        480, 640,
        [&] {
            tapKey(u"2nd");
            tapKey(u"sin", true);
            type(u"30)");
            radians = mark();
            tapKey(u"2nd");
            tapSlot(1);  // "deg"
            degrees = mark();
        },
        [&] {
            EXPECT_EQ(app_->angleMode(), kAngleDegrees);
            EXPECT_TRUE(app_->secondMode());  // the settings row stays
        });
    EXPECT_EQ(answerAt(radians), u"-0.9880316241");
    EXPECT_EQ(answerAt(degrees), u"0.5");
}

TEST_F(Calculator, FractionToggle) {
    std::uint64_t decimal = 0, fraction = 0;
    std::u16string label;
    run(
        480, 640,
        [&] {
            type(u"1/4");
            decimal = mark();
            tapKey(u"2nd");
            tapSlot(3);  // "1.25"
            fraction = mark();
        },
        [&] { label = app_->settingsLabel(3); });
    EXPECT_EQ(answerAt(decimal), u"0.25");
    EXPECT_EQ(answerAt(fraction), u"1/4");
    EXPECT_EQ(label, u"5/4");
}

TEST_F(Calculator, HiddenLandscapeKeysCannotBeTapped) {
    run(
        640, 480,
        [&] {
            EXPECT_FALSE(app_->key(15).visible);
            EXPECT_FALSE(app_->key(19).visible);
            type(u"7");
            tapKeyIndex(15);
            tapKeyIndex(19);
            // Second mode has no backspace key: key 4 inserts the root sign.
            tapKey(u"2nd");
            tapKeyIndex(4);
        },
        [&] { EXPECT_EQ(app_->inputText(), u"7\x87("); });
}

TEST_F(Calculator, ClearButtonEmptiesInputAndAnswer) {
    run(
        240, 320,
        [&] {
            type(u"9*9");
            tapAt(centre(app_->clearButtonRect()));
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"");
            EXPECT_EQ(app_->answerText(), u"");
        });
}

TEST_F(Calculator, AboutScreenOpensClosesAndQuits) {
    bool shownAfterOpen = false;
    run(
        480, 640,
        [&] {
            tapAt(centre(app_->aboutButtonRect()));
            tapKeyIndex(4);  // covered by the about screen: closes it, types nothing
            tapAt(centre(app_->aboutButtonRect()));
        },
        [&] {
            shownAfterOpen = app_->aboutShown();
            EXPECT_EQ(app_->inputText(), u"");
        });
    EXPECT_TRUE(shownAfterOpen);

    // The close button of the about screen ends the run.
    run(
        480, 640,
        [&] {
            tapAt(centre(app_->aboutButtonRect()));
            tapAt(centre(app_->closeButtonRect()));
        },
        [&] {
            EXPECT_TRUE(app_->quitRequested());
            EXPECT_TRUE(app_->aboutShown());
        });
}

TEST_F(Calculator, SettingsSurviveARestart) {
    run(480, 640, [&] {
        type(u"8");
        tapAnswer();
        tapLock();
        tapKey(u"2nd");
        tapSlot(2);  // grad
        tapKey(u"2nd");
        type(u"1+2");
    });
    run(
        480, 640, [] {},
        [&] {
            EXPECT_EQ(app_->angleMode(), kAngleGrads);
            EXPECT_EQ(app_->inputText(), u"1+2");
            EXPECT_EQ(app_->answerText(), u"3");
            EXPECT_TRUE(app_->slot(0).occupied);
            EXPECT_EQ(app_->slot(0).re, 8);
            EXPECT_TRUE(app_->slot(1).locked);
        });
}

// A system may end a program in the background without a word: what was
// there when it went is kept. While the tutorial runs the file keeps the
// user's state, not the tutorial's empty screen.
TEST_F(Calculator, SentToTheBackgroundWritesTheSettings) {
    auto storedInput = [&] {
        CalculatorSettings stored;
        loadSettings(stored, false, files_.settings);
        return stored.input;
    };
    run(
        480, 640,
        [&] {
            type(u"12");
            platform_->schedule(clock_, Event(EventType::Minimize));
            clock_ += 100;
            type(u"3");  // taps still arrive while in the background
        },
        [&] { EXPECT_EQ(storedInput(), u"12"); });
    EXPECT_EQ(storedInput(), u"123");

    tutorialStart_ = TutorialStart::Always;
    run(
        480, 640,
        [&] {
            platform_->schedule(clock_, Event(EventType::Minimize));
            clock_ += 100;
        },
        [&] {
            EXPECT_TRUE(app_->tutorial().active());
            EXPECT_EQ(storedInput(), u"123");
        });
}

TEST_F(Calculator, DamagedSettingsGiveTheDefaultsAndAreKeptAside) {
    fs::create_directories(fs::path(files_.settings).parent_path());
    const std::string damaged = "\x01\x02 garbage \"AngleMode\"=dword:00000002";
    std::ofstream(files_.settings) << damaged;
    run(
        480, 640, [] {},
        [&] {
            EXPECT_EQ(app_->angleMode(), kAngleRadians);  // absent values leave the defaults
            EXPECT_EQ(app_->inputText(), u"");
            EXPECT_FALSE(app_->slot(0).occupied);
            ASSERT_EQ(app_->warnings().size(), 1u);
            EXPECT_NE(app_->warnings()[0].find(files_.settings + ".bad"), std::string::npos);
        });
    std::ifstream kept(files_.settings + ".bad");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    // The run's own settings were saved in a new file.
    CalculatorSettings saved;
    ASSERT_TRUE(loadSettings(saved, false, files_.settings));
    EXPECT_EQ(saved.angleMode, kAngleRadians);  // not the damaged file's grads
}

TEST_F(Calculator, CopyAndPasteThroughTheClipboard) {
    run(
        480, 640,
        [&] {
            type(u"12");
            platform_->schedule(clock_, Event::keyDown(keys::kControl));
            key('C');
            key(keys::kLeft);
            key('V');  // appended at the end, whatever the caret
            platform_->schedule(clock_, Event::keyUp(keys::kControl));
            clock_ += 100;
        },
        [&] {
            EXPECT_EQ(app_->inputText(), u"1212");
            EXPECT_EQ(app_->answerText(), u"1212");
            std::u16string clip;
            ASSERT_TRUE(platform_->clipboard().getText(clip));
            EXPECT_EQ(clip, u"12");
        });
    // Only what the input can hold is taken from the clipboard.
    fs::remove_all(folder_);
    run(
        480, 640,
        [&] {
            platform_->clipboard().setText(u"3\u2022\n+4\u20ac");
            platform_->schedule(clock_, Event::keyDown(keys::kControl));
            key('V');
            platform_->schedule(clock_, Event::keyUp(keys::kControl));
            clock_ += 100;
        },
        [&] { EXPECT_EQ(app_->inputText(), u"3+4"); });
}

// The clipboard holds ordinary Unicode: the symbols travel as their Unicode
// characters both ways, and what the calculator cannot read is dropped.
TEST_F(Calculator, ClipboardCarriesSymbolsAsUnicode) {
    const std::u16string unicode = u"sin(30)+\u03C0\u221A(2)";
    const std::u16string input = u"sin(30)+\u00ED\u0087(2)";
    run(
        480, 640,
        [&] {
            platform_->clipboard().setText(u"\u2603" + unicode + u"\U0001F600\xD800");
            platform_->schedule(clock_, Event::keyDown(keys::kControl));
            key('V');
            platform_->schedule(clock_, Event::keyUp(keys::kControl));
            clock_ += 100;
        },
        [&] { EXPECT_EQ(app_->inputText(), input); });
    fs::remove_all(folder_);
    run(
        480, 640,
        [&] {
            platform_->clipboard().setText(u"");
            platform_->schedule(clock_, Event::keyDown(keys::kControl));
            platform_->schedule(clock_, Event::keyDown(keys::kShift));
            key('P');  // pi
            platform_->schedule(clock_, Event::keyUp(keys::kShift));
            platform_->schedule(clock_, Event::keyUp(keys::kControl));
            text(u"+");  // no answer: the copy takes the input
            control('C');
        },
        [&] {
            std::u16string clip;
            ASSERT_TRUE(platform_->clipboard().getText(clip));
            EXPECT_EQ(clip, u"\u03C0+");
        });
    fs::remove_all(folder_);
    // Copy of the whole expression (unfinished, so that there is no answer
    // to copy instead), then paste it back after itself.
    run(
        480, 640,
        [&] {
            platform_->clipboard().setText(unicode + u"+");
            platform_->schedule(clock_, Event::keyDown(keys::kControl));
            key('V');
            key('C');
            key('V');
            platform_->schedule(clock_, Event::keyUp(keys::kControl));
            clock_ += 100;
        },
        [&] {
            std::u16string clip;
            ASSERT_TRUE(platform_->clipboard().getText(clip));
            EXPECT_EQ(clip, unicode + u"+");
            EXPECT_EQ(app_->inputText(), input + u"+" + input + u"+");
        });
}

TEST_F(Calculator, LongInputShowsTheRunAroundTheCaret) {
    int firstAtEnd = 0, firstAtStart = -1;
    run(
        240, 320,
        [&] {
            for (int i = 0; i < 60; ++i)
                text(std::u16string(1, static_cast<char16_t>(u'1' + i % 9)));
        },
        [&] { firstAtEnd = app_->inputLine().firstVisible; });
    EXPECT_GT(firstAtEnd, 10);
    run(
        240, 320,
        [&] {
            for (int i = 0; i < 60; ++i) key(keys::kLeft);
        },
        [&] {
            EXPECT_EQ(app_->caret(), 0);
            firstAtStart = app_->inputLine().firstVisible;
        });
    EXPECT_EQ(firstAtStart, 0);
}

TEST_F(Calculator, WideAnswersLoseDigits) {
    run(
        240, 320,
        [&] {
            type(u"(1+2");
            tapKey(u"2nd");
            tapKey(u"\xdd", true);
            type(u")/3");
        },
        [&] { EXPECT_EQ(app_->answerText(), u"0.333+0.667\xdd"); });
    fs::remove_all(folder_);
    run(
        480, 640, [&] { type(u".0001"); }, [&] { EXPECT_EQ(app_->answerText(), u"1\x80-4"); });
}

TEST(SlotText, ByMagnitude) {
    struct Case {
        double re, im;
        std::u16string_view text;
    };
    const Case cases[] = {
        {16, 0, u"16"},
        {0.125, 0, u"0.125"},
        {1234.56, 0, u"1234"},
        {123456, 0,
         u"1.23\x80"
         u"5"},
        {3, 4, u"3"},  // only the real part of a complex value
        {0, 2.5, u"2.5\xdd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculatorApp::slotText(c.re, c.im, false), c.text) << c.re << " " << c.im;
}

TEST_F(Calculator, ScreenshotsOfTheFourScreenClasses) {
    struct Screen {
        int width, height;
        const char* name;
    };
    for (Screen screen : {Screen{240, 320, "qvga-portrait"}, Screen{480, 640, "vga-portrait"},
                          Screen{320, 240, "qvga-landscape"}, Screen{640, 480, "vga-landscape"}}) {
        std::uint64_t shot = 0;
        std::unique_ptr<Surface> frame;
        run(screen.width, screen.height, [&] {
            type(u"12");
            tapAnswer();
            tapKey(u"2nd");
            tapKey(u"sin", true);
            type(u"1/3");
            shot = mark();
            saveAt(std::string("calculator-") + screen.name + ".png");
            tapKey(u"2nd");
            saveAt(std::string("calculator-") + screen.name + "-second.png");
        });
        fs::remove_all(folder_);
        EXPECT_TRUE(platform_->failedSaves().empty());
        EXPECT_EQ(platform_->savedFrames().size(), 2u) << screen.name;
        EXPECT_NE(answerAt(shot), u"") << screen.name;
    }
}

}  // namespace
}  // namespace vellmark
