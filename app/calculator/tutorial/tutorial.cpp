/*
 * Works out, from a step and a snapshot of the calculator, whether the step is done and which
 * rectangle to frame, and keeps the tour's position. The free functions change nothing: each frame
 * the calculator hands them a fresh view and the places of its controls, stores the resulting
 * rectangle in the Tutorial, and advances if the goal is met. Taps are then tested against that
 * stored rectangle.
 */
#include "app/calculator/tutorial/tutorial.h"

#include <string>

#include "app/calculator/keypad.h"
#include "app/calculator/memory_slots.h"
#include "engine/core/symbols.h"

namespace vellmark {
namespace {

// The header's store area: its rectangle 60 in from the left, 1 from the
// right and 10 from the top and bottom; the lock area the same up to x = 60.
Rect storeArea(const Rect& header) {
    return Rect{header.left + 60, header.top + 10, header.right - 1, header.bottom - 10};
}

Rect lockArea(const Rect& header) {
    return Rect{header.left, header.top + 10, 60, header.bottom - 10};
}

// Uses the touch area, since that is where a slot takes its taps. A slot the current screen does
// not have gives an empty rectangle, for which no frame is drawn.
Rect slotArea(std::span<const MemorySlot> slots, int i) {
    return static_cast<std::size_t>(i) < slots.size() ? slots[static_cast<std::size_t>(i)].touch
                                                      : Rect{};
}

Rect barButton(const SymbolicBar* bar, PanelOperation operation) {
    if (!bar) return Rect{};
    for (const BarButton& button : bar->buttons) {
        if (button.operation == operation) return button.tap;
    }
    return Rect{};
}

// The settings row: angle mode i on slot i, then the answer-mode toggle.
constexpr int kDegrees = 1;

}  // namespace

// Goals are read from state, not from events, so a step whose condition already holds on entry is
// passed at its first frame.
bool tutorialGoalReached(const TutorialStep& step, const TutorialView& view) {
    switch (step.goal) {
        case TutorialGoal::TargetTapped:
        case TutorialGoal::Finished:
            return false;  // the tap itself moves on
        case TutorialGoal::InputIsExpected:
            return view.input == step.expected;
        case TutorialGoal::FirstSlotOccupied:
            return view.firstSlotOccupied;
        case TutorialGoal::InputEmpty:
            return view.input.empty();
        case TutorialGoal::FirstSlotLocked:
            return view.firstSlotLocked;
        case TutorialGoal::SecondMode:
            return view.secondMode;
        case TutorialGoal::Degrees:
            // The same 1 is an angle mode here and a slot index in tutorialTarget, so the modes'
            // numbers and the order of the settings row must agree.
            return view.angleMode == kDegrees;
        case TutorialGoal::Fractions:
            return view.fractions;
        case TutorialGoal::DerivativePage:
            return view.page == PanelOperation::Derivative;
        case TutorialGoal::LimitPrompt:
            return view.promptOpen;
        case TutorialGoal::LimitPage:
            return view.page == PanelOperation::Limit;
    }
    return false;
}

int nextKeyToType(std::u16string_view expected, std::u16string_view input,
                  std::span<const Widget> keys) {
    // The length test also guards the index below: an input as long as the expected text has no
    // next character.
    if (input.size() >= expected.size() || !expected.starts_with(input)) return kSecondKey;
    const char16_t next = expected[input.size()];
    const std::u16string label =
        next == sym::squared ? std::u16string{u'x', sym::squared} : std::u16string(1, next);
    // Labels are compared whole. For "5x^3" with "5x" typed, '^' is looked for; if no key shows
    // it, "2nd" is framed, and once the keys are relabelled the search can find it.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].label == label) return static_cast<int>(k);
    }
    return kSecondKey;
}

Rect tutorialTarget(const TutorialStep& step, const TutorialView& view,
                    const TutorialControls& controls) {
    auto keyArea = [&](int k) {
        return static_cast<std::size_t>(k) < controls.keys.size()
                   ? controls.keys[static_cast<std::size_t>(k)].rect()
                   : Rect{};
    };
    switch (step.target) {
        case TutorialTarget::ClickHere:
            return controls.clickHere;
        case TutorialTarget::NextKey:
            return keyArea(nextKeyToType(step.expected, view.input, controls.keys));
        case TutorialTarget::StoreArea:
            return storeArea(controls.header);
        case TutorialTarget::LockArea:
            return lockArea(controls.header);
        case TutorialTarget::FirstSlot:
            return slotArea(controls.slots, 0);
        case TutorialTarget::SecondKey: {
            // A copy of the key's rectangle: only the frame's top edge moves down, the bottom
            // stays.
            Rect key = keyArea(kSecondKey);
            key.top += controls.secondKeyDrop;
            return key;
        }
        case TutorialTarget::DegreesSlot:
            return slotArea(controls.slots, kDegrees);
        case TutorialTarget::AnswerModeSlot:
            return slotArea(controls.slots, kAnswerModeSlot);
        case TutorialTarget::DerivativeButton:
            return barButton(controls.bar, PanelOperation::Derivative);
        case TutorialTarget::LimitButton:
            return barButton(controls.bar, PanelOperation::Limit);
    }
    return Rect{};
}

std::u16string_view tutorialText(const TutorialStep& step, bool compact) {
    return compact && !step.compactText.empty() ? step.compactText : step.text;
}

// Entry actions are not run for step 0. The target is emptied so that no rectangle from an earlier
// run remains until the first frame sets one.
void Tutorial::start() {
    active_ = true;
    step_ = 0;
    target_ = Rect{};
}

// step_ keeps its value, so active() has to be checked before step() means anything.
void Tutorial::stop() {
    active_ = false;
    target_ = Rect{};
}

// Holds step_ at 19 at most, which keeps the index in current() within the table.
void Tutorial::advance() {
    if (step_ + 1 < kTutorialStepCount) ++step_;
}

}  // namespace vellmark
