// The calculator's side of the tutorial: starting and ending it around the
// user's state, the entry actions of its steps, its taps and its frame.
#include "app/calculator/calculator_app.h"
#include "app/calculator/memory_slots.h"
#include "app/calculator/tutorial/tutorial_geometry.h"
#include "engine/core/angle_mode.h"

namespace vellmark {
namespace {

constexpr Color kTargetFrame{255, 0, 0};

// The last laid-out line of a text, `margin` wider on every side; empty when
// nothing was laid out.
Rect lastLineBox(const TextFont& font, int margin) {
    const std::span<const GlyphRecord> records = font.records();
    if (records.empty()) return Rect{};
    const GlyphRecord& last = records.back();
    int left = last.x;
    for (const GlyphRecord& r : records)
        if (r.y == last.y) left = std::min(left, r.x);
    return Rect{left - margin, last.y - margin, last.x + font.charWidth(last.character) + margin,
                last.y + font.height() + margin};
}

void frameTarget(Surface& b, const Rect& r) {
    if (r.isEmpty()) return;
    b.drawRectOutline(r, kTargetFrame);
    b.drawRectOutline(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kTargetFrame);
}

}  // namespace

// The window follows the settings: on the first run the tutorial starts and
// the first-run flag is cleared. Asked to start always, it clears the flag
// too; asked never, it leaves the flag as it found it.
void CalculatorApp::startTutorialAtLaunch() {
    if (tutorialStart_ == TutorialStart::Never) return;
    if (tutorialStart_ == TutorialStart::FollowSettings && !showTutorialFlag_) return;
    showTutorialFlag_ = false;
    startTutorial();
}

void CalculatorApp::toggleTutorial() {
    if (tutorial_.active())
        endTutorial();
    else
        startTutorial();
}

// The user's state is saved, then the screen starts afresh: no slots,
// decimal answers, radians, primary labels.
void CalculatorApp::startTutorial() {
    tutorialSaved_ = currentSettings();
    saveUserSettings();
    resetScreen();
    context_.angleMode = kAngleRadians;
    symbolicInput_ = false;
    panel_.reset(widgets_.input);
    tutorial_.start();
    updateAnswer();
}

// The state saved at the start comes back whole, the input line included,
// and the answer follows it.
void CalculatorApp::endTutorial() {
    tutorial_.stop();
    resetScreen();
    panel_.reset(widgets_.input);
    symbolicInput_ = false;
    if (tutorialSaved_)
        applySettings(*tutorialSaved_);
    else
        loadUserSettings();
    tutorialSaved_.reset();
    for (Widget& key : widgets_.keys) key.pressed = false;
    afterEdit();
    updateAnswer();
}

// No input, answer or kept limit input; every slot free and unlocked; second
// mode, the about screen and fractions off.
void CalculatorApp::resetScreen() {
    dropPendingAnswer();
    widgets_.input.clear();
    panel_.closePrompt(widgets_.input);
    answer_ = LiveAnswer{};
    for (MemorySlot& slot : widgets_.slots) {
        slot.occupied = false;
        slot.locked = false;
    }
    secondMode_ = false;
    aboutShown_ = false;
    showFractions_ = false;
    relabelKeys();
    afterEdit();
}

void CalculatorApp::advanceTutorial() {
    tutorial_.advance();
    for (Widget& key : widgets_.keys) key.pressed = false;
    enterTutorialStep();
}

void CalculatorApp::enterTutorialStep() {
    const TutorialEntry& entry = tutorial_.current().entry;
    if (entry.resetScreen) resetScreen();
    if (!entry.insert.empty()) {
        widgets_.input.insert(entry.insert);
        afterEdit();
    }
    if (entry.recomputeAnswer) updateAnswer();
    if (entry.secondModeOn) secondMode_ = true;
    if (entry.secondModeOff) secondMode_ = false;
    relabelKeys();
    if (entry.closePage) panel_.closePage();
    if (entry.leaveSymbolic) symbolicInput_ = false;
}

// Outside the target a tap is ignored. On it, the steps that only talk move
// on and the last one ends the tutorial; in the others the tap goes on to the
// control, and the step sees its effect at the next frame.
bool CalculatorApp::tutorialTakesTap(int x, int y) {
    if (!tutorial_.active()) return false;
    if (!tutorial_.target().contains(x, y)) return true;
    const TutorialGoal goal = tutorial_.current().goal;
    if (goal == TutorialGoal::TargetTapped) {
        advanceTutorial();
        return true;
    }
    if (goal == TutorialGoal::Finished) {
        endTutorial();
        return true;
    }
    return false;
}

bool CalculatorApp::secondKeyWorks() const {
    return !tutorial_.active() || tutorial_.step() >= kFirstStepWithSecondKey;
}

bool CalculatorApp::slotsIgnoreSecondMode() const {
    return tutorial_.active() && tutorial_.step() == kStepUsingSlotInSecondMode;
}

TutorialView CalculatorApp::tutorialView() const {
    TutorialView view;
    view.input = widgets_.input.text;
    view.firstSlotOccupied = widgets_.slots[0].occupied;
    view.firstSlotLocked = widgets_.slots[0].locked;
    view.secondMode = secondMode_;
    view.angleMode = context_.angleMode;
    view.fractions = showFractions_;
    view.page = panel_.page();
    view.promptOpen = panel_.promptOpen();
    return view;
}

// The step's text, word-wrapped 12·s before the right edge; returns its last
// line ("click here ...") framed 4·s around.
Rect CalculatorApp::drawTutorialText(const TutorialStep& step) {
    const int s = geometry().scale;
    const TutorialGeometry& g = tutorialGeometry(screenClass_, config().windowed);
    const std::u16string_view text = tutorialText(step, g.compactTexts);
    if (text.empty()) return Rect{};
    TextFont& font = skin_.font;
    font.drawText(text, kTutorialTextLeft * s, g.textTop + step.textDrop * s,
                  kTutorialRightMargin * s);
    return lastLineBox(font, kClickHereMargin * s);
}

// Drawn over everything: the keypad where the step needs it, the step's
// text, and the red frame of its target. A step whose goal is reached moves
// on.
void CalculatorApp::runTutorialFrame(Surface& b, ScreenPainter& painter) {
    const TutorialStep& step = tutorial_.current();
    if (step.entry.keepInputEmpty) {
        widgets_.input.clear();
        panel_.closePrompt(widgets_.input);
    }
    if (step.keypad == TutorialKeypad::Whole) painter.drawKeypad(secondMode_, penDown_);
    if (step.keypad == TutorialKeypad::SecondKeyOnly) painter.drawKey(kSecondKey, false, penDown_);

    const std::optional<SymbolicBar> bar =
        symbolicInput_ ? std::optional<SymbolicBar>(symbolicBar()) : std::nullopt;
    TutorialControls controls;
    controls.keys = widgets_.keys;
    controls.slots =
        std::span<const MemorySlot>(widgets_.slots).first(static_cast<std::size_t>(slotCount()));
    controls.header = widgets_.header.rect();
    controls.bar = bar ? &*bar : nullptr;
    controls.clickHere = drawTutorialText(step);
    controls.secondKeyDrop = tutorialGeometry(screenClass_, config().windowed).secondKeyDrop;
    const TutorialView view = tutorialView();
    tutorial_.setTarget(tutorialTarget(step, view, controls));
    frameTarget(b, tutorial_.target());
    if (tutorialGoalReached(step, view)) advanceTutorial();
}

}  // namespace vellmark
