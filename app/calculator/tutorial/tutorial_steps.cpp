/*
 * Holds the tour as a constant table, checked while compiling, that the rest of the tutorial reads
 * by index. A row gives only what differs from the defaults, so a row with just a text waits for a
 * tap on its last line. Rows build on the state earlier ones leave behind, so their order matters
 * as much as their content.
 */
#include "app/calculator/tutorial/tutorial_steps.h"

#include <cstddef>

#include "engine/core/symbols.h"

namespace vellmark {
namespace {

using T = TutorialTarget;
using G = TutorialGoal;
using K = TutorialKeypad;

// A text of the steps in the calculator's code units: the ² written here is
// the calculator's superscript 2 (sym::squared).
template <std::size_t N>
struct StepText {
    std::array<char16_t, N> units{};
    // Runs only while compiling, so a converted text costs nothing at run time.
    consteval explicit StepText(const char16_t (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) units[i] = text[i] == u'²' ? sym::squared : text[i];
    }
    // N counts the terminating null, which the view must leave out: u"x²" has N = 3 and gives a
    // view of 2 units. Otherwise the comparison with the input line would never succeed.
    constexpr operator std::u16string_view() const { return {units.data(), N - 1}; }
};

// The table stores views, not copies, so converted texts need named constants that outlive it; a
// temporary StepText inside a row would leave its view dangling.
constexpr StepText kSquareOfX(u"x²");
constexpr StepText kLimitOfSquare(u"tap limit to find the limit of x².");
// Follows the step that has "3+" typed, the plus being the usual mark for an approach from the
// right.
constexpr StepText kRightLimitOfSquare(
    u"tap solve to find the right-hand limit of x² as x approaches 3.");

// The position in the table is the step number, so adding or removing a row before step 7 means
// changing kStepUsingSlotInSecondMode and kFirstStepWithSecondKey as well. The expected texts
// depend on earlier rows: 12 is typed and stored, step 3 inserts "4+" and the slot's tap makes it
// "4+(12)", and the stored result 16 is why step 6 expects "(16)". Changing one number means
// changing those after it.
constexpr std::array<TutorialStep, kTutorialStepCount> kSteps = {{
    // 0
    {.text = u"welcome!\n\nthis tutorial will show you how to use vellmark.\n\nclick here to "
             u"continue."},
    // 1
    {.target = T::NextKey, .goal = G::InputIsExpected, .expected = u"12", .keypad = K::Whole},
    // 2
    {.text = u"tap the answer to store the number into the first memory slot.",
     .target = T::StoreArea,
     .goal = G::FirstSlotOccupied},
    // 3
    {.text = u"the answer is now stored in first memory slot.\n\ntap the stored answer to use it "
             u"in an equation.",
     .target = T::FirstSlot,
     .goal = G::InputIsExpected,
     .expected = u"4+(12)",
     .entry = {.insert = u"4+"}},
    // 4
    {.text = u"tap the new answer to store the number into the first memory slot.",
     .target = T::StoreArea,
     .goal = G::InputEmpty},
    // 5
    {.text = u"tap the left side of the answer display to lock all stored answers.",
     .target = T::LockArea,
     .goal = G::FirstSlotLocked},
    // 6
    {.text = u"tap the stored answer to use it in an equation.  now that the stored answer is "
             u"locked it will remain in memory.",
     .target = T::FirstSlot,
     .goal = G::InputIsExpected,
     .expected = u"(16)"},
    // 7
    {.text = u"the second part of this tutorial will show you how to change the angle mode and "
             u"answer mode.  these options are found by pressing the 2nd button.  click the 2nd "
             u"button.",
     .target = T::SecondKey,
     .goal = G::SecondMode,
     .textDrop = 30,
     .keypad = K::SecondKeyOnly},
    // 8
    {.text = u"the angle mode controls how the angle values are interpreted for trig "
             u"functions.\n\nrad stands for radians.\ndeg stands for degrees.\ngrad stands for "
             u"grads.\n\nclick deg to change the angle mode to degrees.",
     .compactText = u"the angle mode controls how the angle values are interpreted for trig "
                    u"functions.\nrad stands for radians.\ndeg stands for degrees.\ngrad stands "
                    u"for grads.\nclick deg to change the angle mode to degrees.",
     .target = T::DegreesSlot,
     .goal = G::Degrees,
     .entry = {.resetScreen = true,
               .insert = u"sin(30)",
               .recomputeAnswer = true,
               .secondModeOn = true}},
    // 9
    {.text = u"the answer mode controls how answers are displayed.\n\nclick 1.25 to change the "
             u"answer mode to fraction mode.",
     .target = T::AnswerModeSlot,
     .goal = G::Fractions},
    // 10
    {.text = u"click here to continue."},
    // 11
    {.target = T::NextKey,
     .goal = G::InputIsExpected,
     .expected = u"5x^3",
     .keypad = K::Whole,
     .entry = {.resetScreen = true, .recomputeAnswer = true, .secondModeOff = true}},
    // 12
    {.text = u"when you enter a symbolic equation you can find the limit, derivative, or "
             u"integral of the equation.\n\ntap derivative to find the derivative of 5x^3.",
     .target = T::DerivativeButton,
     .goal = G::DerivativePage},
    // 13
    {.text = u"click here to continue.", .textDrop = 80},
    // 14
    {.target = T::NextKey,
     .goal = G::InputIsExpected,
     .expected = kSquareOfX,
     .keypad = K::Whole,
     .entry = {.resetScreen = true, .secondModeOff = true, .closePage = true}},
    // 15
    {.text = kLimitOfSquare, .target = T::LimitButton, .goal = G::LimitPrompt},
    // 16
    {.target = T::NextKey, .goal = G::InputIsExpected, .expected = u"3+", .keypad = K::Whole},
    // 17
    {.text = kRightLimitOfSquare, .target = T::LimitButton, .goal = G::LimitPage},
    // 18
    {.text = u"click here to continue.", .textDrop = 80},
    // 19
    {.text = u"you have finished this tutorial!\n\nclick here to exit.",
     .goal = G::Finished,
     .entry = {.resetScreen = true,
               .secondModeOff = true,
               .closePage = true,
               .leaveSymbolic = true,
               .keepInputEmpty = true}},
}};

// The typing steps have an expected text, a keypad and no text of their own.
constexpr bool typingStepsAreConsistent() {
    for (const TutorialStep& step : kSteps) {
        const bool typing = step.target == TutorialTarget::NextKey;
        // Checked in both directions: a typing step needs the whole keypad, and no other step may
        // show it. SecondKeyOnly, as in step 7, counts as not whole.
        if (typing != (step.keypad == TutorialKeypad::Whole)) return false;
        // With an empty expected text nextKeyToType could only answer "2nd". Steps 3 and 6 also
        // have an expected text but frame a slot, so they are not typing steps and may have a
        // text.
        if (typing && (step.expected.empty() || !step.text.empty())) return false;
        // Without a text there is no last line to frame, so a step waiting for a tap on it could
        // never be left.
        if (step.text.empty() && !typing) return false;
    }
    return true;
}
static_assert(typingStepsAreConsistent());

}  // namespace

// The table lives for the whole run, so a reference to a step stays valid after the tutorial has
// advanced past it.
const std::array<TutorialStep, kTutorialStepCount>& tutorialSteps() {
    return kSteps;
}

}  // namespace vellmark
