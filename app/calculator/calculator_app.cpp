#include "app/calculator/calculator_app.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/calculator/input_editing.h"
#include "app/calculator/memory_slots.h"
#include "app/calculator/screen_painter.h"
#include "app/settings/settings_key.h"
#include "app/settings/settings_recovery.h"
#include "platform/core/gfx/utf.h"
#include "present/text/answer_text.h"

namespace vellmark {

CalculatorApp::CalculatorApp(const AppConfig& config, Platform& platform, CalculatorFiles files,
                             TutorialStart tutorialStart,
                             std::unique_ptr<AnswerWorker> answerWorker)
    : AppFrame(config, platform),
      files_(std::move(files)),
      tutorialStart_(tutorialStart),
      answerWorker_(answerWorker ? std::move(answerWorker)
                                 : std::make_unique<InlineAnswerWorker>()) {
    if (files_.skinArchive.empty()) files_.skinArchive = findProgramData(kSkinArchiveName);
    if (files_.settings.empty()) files_.settings = settingsFilePath();
}

CalculatorApp::~CalculatorApp() {
    if (!started_) return;
    if (tutorial_.active()) endTutorial();
    saveUserSettings();
}

std::uint64_t CalculatorApp::now() {
    return platform().clock().nowMs();
}

const ScreenGeometry& CalculatorApp::geometry() const {
    return screenGeometry(screenClass_, config().windowed);
}

InputLineView CalculatorApp::inputView() {
    return InputLineView(widgets_.input, skin_.font, geometry().scale);
}

std::span<MemorySlot> CalculatorApp::slotRow() {
    return std::span<MemorySlot>(widgets_.slots).first(static_cast<std::size_t>(slotCount()));
}

std::u16string CalculatorApp::settingsLabel(int i) const {
    return vellmark::settingsLabel(i, showFractions_);
}

std::u16string CalculatorApp::slotText(double re, double im, bool fractions) {
    return vellmark::slotText(re, im, fractions);
}

// ---------------------------------------------------------------- start-up

// The screen class is decided once; later start-ups (a display restored) only
// take the new size.
int CalculatorApp::startUp(Display& display, std::uintptr_t) {
    Surface* back = display.backBuffer();
    if (!back) return kAppFailed;
    // Without its skin the calculator cannot draw itself: the start fails
    // with a message, before the settings are touched.
    if (!archive_.isOpen()) {
        if (std::string problem = openSkinArchive(archive_, files_.skinArchive); !problem.empty())
            return failStartUp(problem);
    }
    width_ = back->width();
    height_ = back->height();
    const bool launching = !started_;
    if (launching)
        screenClass_ = screenClassOf(width_, height_, platform().windows().screen().workAreaTop);
    if (!loadSkin()) return kAppFailed;
    if (!started_) {
        for (const std::string& warning : prepareSettingsFile(files_.settings)) warn(warning);
        loadUserSettings();
        undo_.reset(widgets_.input);
        started_ = true;
    }
    secondMode_ = false;
    layOut();
    if (launching) startTutorialAtLaunch();
    updateAnswer();
    return 0;
}

bool CalculatorApp::loadSkin() {
    SkinReport report;
    skin_.load(archive_, geometry().imageSet, report);
    if (!report.failure.empty()) {
        failStartUp(report.failure);  // the pictures do not matter then
        return false;
    }
    for (const std::string& warning : report.warnings) warn(warning);
    return true;
}

int CalculatorApp::failStartUp(const std::string& message) {
    reportError(fromUtf8(message).c_str(), 0);
    return kAppFailed;
}

void CalculatorApp::warn(const std::string& warning) {
    // The start-up runs again after a change of display: each warning once.
    if (std::find(warnings_.begin(), warnings_.end(), warning) != warnings_.end()) return;
    warnings_.push_back(warning);
    std::fprintf(stderr, "Warning: %s\n", warning.c_str());
}

void CalculatorApp::layOut() {
    layOutScreen(widgets_, skin_, geometry(), width_, height_);
    relabelKeys();
    inputView().fitVisibleRun();
}

void CalculatorApp::relabelKeys() {
    labelKeys(widgets_.keys, landscape(), secondMode_);
}

// A window that comes back at another size turns the screen: only landscape is
// decided again, the image set stays.
void CalculatorApp::activated() {
    if (!started_ || !config().windowed || !display()) return;
    ScreenMetrics screen = platform().windows().screen();
    int w = screen.width, h = screen.height - screen.workAreaTop;
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    screenClass_.landscape = h < w;
    widgets_.input.caret = 0;
    display()->openWindowed(w, h);
    platform().windows().resizeWindow(w, h);
    layOut();
}

// While the tutorial runs, the file already holds the user's state: it was
// written when the tutorial started.
void CalculatorApp::deactivated() {
    if (started_ && !tutorial_.active()) saveUserSettings();
}

// ------------------------------------------------------------- pen handling

void CalculatorApp::penPressed(int x, int y) {
    penDown_ = true;
    penAt_ = Point{x, y};
    if (tapHelp(x, y)) return;
    if (aboutShown_) {
        if (widgets_.closeButton.contains(x, y)) {
            askQuit();
            return;
        }
        if (config().windowed) {
            aboutShown_ = false;
            return;
        }
    }
    if (tutorialTakesTap(x, y)) return;
    if (!panel_.page()) {
        if (widgets_.keys[kSecondKey].pressAt(x, y)) {
            tapKey(kSecondKey);
            return;
        }
        if (tapSlots(x, y)) return;
    } else if (!tutorial_.active() && tapPage(x, y)) {
        return;  // a page that fits closes on any tap; a larger one starts a drag
    }
    // The bar's operations work on the input's result: one still being
    // calculated is waited for, and may turn out not to depend on x.
    if (symbolicInput_ && answerPending_ && symbolicBar().buttonAt(Point{x, y})) settleAnswer();
    if (symbolicInput_ ? tapBar(x, y) : tapHeader(x, y)) return;
    if (panel_.page()) return;
    if (widgets_.aboutButton.contains(x, y)) {
        aboutShown_ = !aboutShown_;
        if (aboutShown_) panel_.closePage();
        return;
    }
    if (aboutShown_) return;
    if (tapKeys(x, y)) return;
    if (tapInputLine(x, y)) return;
    if (widgets_.clearButton.contains(x, y)) clearAll();
}

void CalculatorApp::penReleased(int x, int y) {
    penDown_ = false;
    penAt_ = Point{x, y};
    panel_.endDrag();
    for (Widget& key : widgets_.keys) key.releaseAt(x, y);
}

void CalculatorApp::penMoved(int x, int y) {
    penAt_ = Point{x, y};
}

// Full screen: the help control in the corner; on the about screen (when
// the tutorial does not run) the help picture below its close button.
bool CalculatorApp::tapHelp(int x, int y) {
    const bool corner = !config().windowed && widgets_.helpButton.contains(x, y);
    const bool aboutHelp = aboutShown_ && !tutorial_.active() && widgets_.aboutHelp.contains(x, y);
    if (!corner && !aboutHelp) return false;
    toggleTutorial();
    return true;
}

bool CalculatorApp::tapKeys(int x, int y) {
    for (int k = 0; k < kKeyCount; ++k) {
        if (widgets_.keys[static_cast<std::size_t>(k)].pressAt(x, y)) {
            tapKey(k);
            return true;
        }
    }
    return false;
}

// "2nd" only switches the labels; any other key edits, and the keypad returns
// to its primary labels.
void CalculatorApp::tapKey(int index) {
    const KeyFace& face = keyFace(index, landscape(), secondMode_);
    if (face.role == KeyRole::Second) {
        if (!secondKeyWorks()) return;
        secondMode_ = !secondMode_;
        relabelKeys();
        return;
    }
    if (!editWithKeypad(widgets_.input, face)) return;
    afterEdit();
    updateAnswer();
    secondMode_ = false;
    relabelKeys();
}

bool CalculatorApp::tapSlots(int x, int y) {
    if (secondMode_ && !slotsIgnoreSecondMode()) return tapSettingsRow(x, y);
    MemorySlot* slot = occupiedSlotAt(slotRow(), Point{x, y});
    if (!slot) return false;
    useSlot(*slot);
    return true;
}

// The settings row: the angle modes, the answer-mode toggle, nothing on the
// fifth slot.
bool CalculatorApp::tapSettingsRow(int x, int y) {
    std::optional<int> i = slotIndexAt(slotRow(), Point{x, y});
    if (!i) return false;
    if (*i < kAngleModeCount)
        context_.angleMode = *i;
    else if (*i == kAnswerModeSlot)
        showFractions_ = !showFractions_;
    else
        return true;
    updateAnswer();
    return true;
}

// The header's first 60·s pixels toggle the lock; the rest stores the answer.
bool CalculatorApp::tapHeader(int x, int y) {
    if (symbolicInput_ || !headerRect().contains(x, y)) return false;
    if (x < widgets_.header.x + 60 * geometry().scale)
        lockSlots(widgets_.slots, !widgets_.slots[0].locked);
    else
        storeAnswer();
    return true;
}

bool CalculatorApp::tapInputLine(int x, int y) {
    if (!widgets_.input.contains(x, y)) return false;
    inputView().placeCaretAt(Point{x, y});
    afterEdit();
    return true;
}

void CalculatorApp::clearAll() {
    dropPendingAnswer();
    widgets_.input.clear();
    panel_.reset(widgets_.input);
    answer_ = LiveAnswer{};
    symbolicInput_ = false;
    afterEdit();
}

// ----------------------------------------------------------------- keyboard

void CalculatorApp::keyPressed(int key, const KeyList& keyList) {
    const bool hardwareButton =
        key == keyList.a || key == keyList.b || key == keyList.c || key == keyList.start;
    if (config().windowed && hardwareButton) toggleTutorial();
    const KeyboardAction action = keyboardAction(key, keyList, heldModifiers(input()));
    TextBox& line = widgets_.input;
    if (!runKeyCommand(action) && line.visible && editWithKeyboard(line, action, clipboard()))
        afterEdit();
    updateAnswer();
}

// Characters come as typed text, whatever the modifiers do meanwhile.
void CalculatorApp::textTyped(std::u16string_view text) {
    TextBox& line = widgets_.input;
    if (line.visible && typeText(line, text)) afterEdit();
    updateAnswer();
}

// The tutorial holds the screen's controls back, and so their keys.
bool CalculatorApp::runKeyCommand(const KeyboardAction& action) {
    const bool tutorial = tutorial_.active();
    switch (action.kind) {
        case KeyboardAction::Copy:
            copyAnswerOrInput(answer_, widgets_.input, clipboard());
            return true;
        case KeyboardAction::Undo:
            if (!tutorial && !panel_.promptOpen() && undo_.undo(widgets_.input)) afterEdit();
            return true;
        case KeyboardAction::Clear:
            if (!tutorial) clearAll();
            return true;
        case KeyboardAction::Store:
            // As a tap on the answer, which only a numeric answer offers.
            if (!tutorial && !symbolicInput_ && !aboutShown_) storeAnswer();
            return true;
        default:
            return false;
    }
}

void CalculatorApp::afterEdit() {
    widgets_.input.restartBlink(now());
    widgets_.input.edited = false;
    inputView().fitVisibleRun();
    // The history holds the user's own input: not the tutorial's, nor a
    // limit point typed into the prompt.
    if (!tutorial_.active() && !panel_.promptOpen()) undo_.note(widgets_.input);
}

// ------------------------------------------------------ answer and slots

// The answer line is empty from the edit until the answer of the new input is
// known. While the limit prompt is open the input is the limit's point, not a
// calculation.
void CalculatorApp::updateAnswer() {
    if (panel_.promptOpen()) return;
    answer_ = LiveAnswer{};
    answerPending_ = true;
    answerWorker_->start(
        AnswerJob{++answerGeneration_, widgets_.input.text, context_.angleMode, showFractions_});
    applyFinishedAnswer();  // calculated at once by an inline worker
}

// A failed calculation leaves the answer line empty and the symbolic state as
// it was.
void CalculatorApp::applyFinishedAnswer() {
    std::optional<AnswerOutcome> outcome = answerWorker_->takeFinished();
    if (!outcome || !answerPending_ || outcome->generation != answerGeneration_) return;
    answerPending_ = false;
    if (!outcome->evaluated) return;
    context_.result = std::move(outcome->result);
    const AnswerLine& line = outcome->line;
    symbolicInput_ = line.symbolic;
    if (line.symbolic) return;
    panel_.closePage();
    const int room = width_ - answerLabelOrigin(widgets_.header, geometry()).x;
    answer_ = fitAnswer(line, showFractions_, skin_.blueFont, room);
}

void CalculatorApp::settleAnswer() {
    if (!answerPending_) return;
    answerWorker_->waitUntilIdle();
    applyFinishedAnswer();
}

void CalculatorApp::dropPendingAnswer() {
    answerWorker_->cancel();
    answerPending_ = false;
    ++answerGeneration_;
}

// "error" is no value: storing it would lose the input for nothing.
void CalculatorApp::storeAnswer() {
    if (!answer_.isNumber()) return;
    MemorySlot& target = slotToStoreIn(slotRow());
    target.occupied = true;
    target.re = answer_.re;
    target.im = answer_.im;
    // Ready for the next calculation.
    widgets_.input.clear();
    panel_.closePrompt(widgets_.input);
    answer_.text.clear();
    afterEdit();
}

// An unlocked slot is freed by its use; a locked one keeps its value.
void CalculatorApp::useSlot(MemorySlot& slot) {
    if (!slot.locked) slot.occupied = false;
    widgets_.input.insert(slotInsertion(slot, showFractions_));
    afterEdit();
    updateAnswer();
}

// ----------------------------------------------------------------- drawing

// Each frame redraws the whole screen; a page or the tutorial hides what
// they stand over.
int CalculatorApp::drawFrame(Surface& b, unsigned) {
    applyFinishedAnswer();
    if (penDown_) panel_.dragTo(penAt_, pageMetrics());
    ScreenPainter painter(b, skin_, widgets_, geometry(), width_, height_);
    const bool pageShown = panel_.page().has_value();
    painter.clear();
    if (aboutShown_) painter.drawAbout(!tutorial_.active());
    if (!pageShown) {
        painter.drawInputExtension();
        inputView().draw(b, skin_.textbox, now());
    }
    if (!symbolicInput_) painter.drawHeader();
    if (widgets_.slots[0].locked) painter.drawLock();
    if (!pageShown) painter.drawCornerButtons();
    if (!aboutShown_) {
        if (pageShown)
            drawResultPage(b);
        else if (!tutorial_.active())
            painter.drawKeypad(secondMode_, penDown_);
    }
    if (!pageShown) {
        painter.drawSides();
        if (!config().windowed) painter.drawHelp();
        if (secondMode_)
            painter.drawSettingsRow(slotCount(), context_.angleMode, showFractions_);
        else
            painter.drawSlotRow(slotCount(), showFractions_);
    }
    if (symbolicInput_)
        drawSymbolicBar(b);
    else
        painter.drawAnswer(answer_.text);
    if (tutorial_.active()) runTutorialFrame(b, painter);
    return 0;
}

}  // namespace vellmark
