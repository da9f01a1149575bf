#pragma once
// The tutorial: a guided tour of 20 steps over the live calculator. Each step
// frames the one control to tap next and ignores taps anywhere else; it moves
// on when the user has done what it asks, or, for the steps that only talk,
// when the framed "click here" line is tapped.
#include <optional>
#include <span>
#include <string_view>

#include "app/calculator/panel/symbolic_bar.h"
#include "app/calculator/tutorial/tutorial_steps.h"
#include "app/calculator/widgets.h"
#include "platform/core/gfx/geometry.h"

namespace vellmark {

// What the tutorial reads of the calculator.
struct TutorialView {
    std::u16string_view input;
    bool firstSlotOccupied = false;
    bool firstSlotLocked = false;
    bool secondMode = false;
    int angleMode = 0;
    bool fractions = false;
    std::optional<PanelOperation> page;
    bool promptOpen = false;
};

// Where the controls it frames stand now.
struct TutorialControls {
    std::span<const Widget> keys;  // with the labels they show
    std::span<const MemorySlot> slots;
    Rect header;
    const SymbolicBar* bar = nullptr;  // while the input depends on x
    Rect clickHere;                    // the step text's last line, with its margin
    int secondKeyDrop = 0;
};

bool tutorialGoalReached(const TutorialStep& step, const TutorialView& view);

// The key to tap for the next character of `expected`: the first key whose
// label is that character (the superscript 2 is on the key "x²"). "2nd" when
// no key shows it (it is on the other labels), when the input is already as
// long, or when the input no longer starts like the expected text.
int nextKeyToType(std::u16string_view expected, std::u16string_view input,
                  std::span<const Widget> keys);

// The rectangle a step frames; empty when its control is not on the screen.
Rect tutorialTarget(const TutorialStep& step, const TutorialView& view,
                    const TutorialControls& controls);

// The text a step shows; the compact one where asked and there is one.
std::u16string_view tutorialText(const TutorialStep& step, bool compact);

class Tutorial {
  public:
    bool active() const { return active_; }
    int step() const { return step_; }
    const TutorialStep& current() const { return tutorialSteps()[static_cast<std::size_t>(step_)]; }
    // The framed rectangle, set each frame.
    const Rect& target() const { return target_; }
    void setTarget(const Rect& target) { target_ = target; }

    void start();
    void stop();
    // The next step (the last one stays the last).
    void advance();

  private:
    bool active_ = false;
    int step_ = 0;
    Rect target_;
};

}  // namespace vellmark
