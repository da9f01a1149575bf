#pragma once
// The tutorial's 20 steps as data: what each says, which control it frames,
// when it is done, and what entering it does to the calculator.
#include <array>
#include <string_view>

namespace vellmark {

inline constexpr int kTutorialStepCount = 20;
// The "2nd" key works from this step on.
inline constexpr int kFirstStepWithSecondKey = 7;
// In this step a tap on a slot uses it even in second mode.
inline constexpr int kStepUsingSlotInSecondMode = 6;

// The control a step frames; a tap anywhere else is ignored.
enum class TutorialTarget {
    ClickHere,         // the text's last line ("click here to continue.")
    NextKey,           // the key of the next character to type ("2nd" when on the other labels)
    StoreArea,         // the header right of the lock area
    LockArea,          // the header's lock area
    FirstSlot,         // the first memory slot
    SecondKey,         // "2nd"
    DegreesSlot,       // the settings row's "deg"
    AnswerModeSlot,    // the settings row's "1.25"
    DerivativeButton,  // the bar's "derivative"
    LimitButton,       // the bar's "limit"; the whole bar while the prompt is open
};

// When a step is done.
enum class TutorialGoal {
    TargetTapped,       // the tap on the target itself moves on
    InputIsExpected,    // the input line reads the step's expected text
    FirstSlotOccupied,  // the answer was stored
    InputEmpty,         // a store clears the input line
    FirstSlotLocked,
    SecondMode,
    Degrees,
    Fractions,
    DerivativePage,
    LimitPrompt,
    LimitPage,
    Finished,  // a tap on the target ends the tutorial
};

// What the keypad shows while the step runs (the tutorial hides it otherwise).
enum class TutorialKeypad { Hidden, Whole, SecondKeyOnly };

// Done on entering a step, in this order.
struct TutorialEntry {
    bool resetScreen = false;
    std::u16string_view insert;  // put into the input line
    bool recomputeAnswer = false;
    bool secondModeOn = false;
    bool secondModeOff = false;
    bool closePage = false;
    bool leaveSymbolic = false;
    // Every frame of the step: the input line and the limit prompt's kept
    // input stay empty.
    bool keepInputEmpty = false;
};

struct TutorialStep {
    std::u16string_view text;         // empty for the typing steps
    std::u16string_view compactText;  // on the small landscape screen, when it differs
    TutorialTarget target = TutorialTarget::ClickHere;
    TutorialGoal goal = TutorialGoal::TargetTapped;
    std::u16string_view expected;  // typing steps: the text to type
    int textDrop = 0;              // the text stands this much lower (times s)
    TutorialKeypad keypad = TutorialKeypad::Hidden;
    TutorialEntry entry;
};

const std::array<TutorialStep, kTutorialStepCount>& tutorialSteps();

// Steps that go on when their target is tapped, and the one that ends.
inline constexpr bool advancesOnTap(const TutorialStep& step) {
    return step.goal == TutorialGoal::TargetTapped;
}

}  // namespace vellmark
