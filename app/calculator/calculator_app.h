#pragma once
// The calculator: the screen with its keypad, input line, live answer and
// memory slots on the application shell, the symbolic panel for inputs in x
// and the tutorial, its settings read at start-up and written when the
// application ends. The application owns the state and decides the order of
// things (what a tap tries first, what a frame draws); the screen's geometry,
// layout, drawing, input editing, answer and slots, the panel and the
// tutorial are helpers beside it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/calculator/answer_line.h"
#include "app/calculator/answer_worker.h"
#include "app/calculator/calculator_skin.h"
#include "app/calculator/input_line_view.h"
#include "app/calculator/keyboard.h"
#include "app/calculator/keypad.h"
#include "app/calculator/panel/symbolic_panel.h"
#include "app/calculator/screen_geometry.h"
#include "app/calculator/screen_layout.h"
#include "app/calculator/screen_painter.h"
#include "app/calculator/tutorial/tutorial.h"
#include "app/calculator/undo_history.h"
#include "app/calculator/widgets.h"
#include "app/settings/calculator_settings.h"
#include "app/shell/app_frame.h"
#include "app/text/text_font.h"
#include "engine/eval/calc_context.h"
#include "platform/core/skin/archive.h"

namespace vellmark {

// Where the calculator keeps its files; the defaults are the skin beside the
// program (or in its installed data folder) and the user's settings file.
struct CalculatorFiles {
    std::string skinArchive;  // empty: findProgramData(kSkinArchiveName)
    std::string settings;     // empty: settingsFilePath()
};

// Whether the tutorial starts with the application: as the settings say (on
// the first run), always, or never (the first-run flag is then left as it is).
enum class TutorialStart { FollowSettings, Always, Never };

class CalculatorApp : public AppFrame {
  public:
    // `answerWorker` calculates the live answer; without one the answer is
    // calculated at once, on the thread that handles the input.
    CalculatorApp(const AppConfig& config, Platform& platform, CalculatorFiles files = {},
                  TutorialStart tutorialStart = TutorialStart::FollowSettings,
                  std::unique_ptr<AnswerWorker> answerWorker = nullptr);
    // Writes the settings back when the application had started; a tutorial
    // still running first gives the user's state back.
    ~CalculatorApp() override;

    int displayReady(Display& display, std::uintptr_t instance) override { return 0; }
    int startUp(Display& display, std::uintptr_t instance) override;
    int drawFrame(Surface& backBuffer, unsigned frameFlags) override;
    void activated() override;
    // Sent to the background, the calculator writes its settings: a system
    // may end a program in the background without a word (a phone does, and
    // so does a browser with a hidden page).
    void deactivated() override;
    void keyPressed(int key, const KeyList& keyList) override;
    void textTyped(std::u16string_view text) override;
    void penPressed(int x, int y) override;
    void penReleased(int x, int y) override;
    void penMoved(int x, int y) override;

    // State, for the tests and the about screen.
    const std::u16string& inputText() const { return widgets_.input.text; }
    int caret() const { return widgets_.input.caret; }
    const std::u16string& answerText() const { return answer_.text; }
    // The answer of the input is being calculated (the answer line is empty meanwhile).
    bool answerPending() const { return answerPending_; }
    bool secondMode() const { return secondMode_; }
    bool landscape() const { return screenClass_.landscape; }
    bool hires() const { return screenClass_.hires; }
    bool aboutShown() const { return aboutShown_; }
    bool showFractions() const { return showFractions_; }
    int angleMode() const { return context_.angleMode; }
    int slotCount() const { return geometry().slots.count; }
    const MemorySlot& slot(int i) const { return widgets_.slots[static_cast<std::size_t>(i)]; }
    const Widget& key(int i) const { return widgets_.keys[static_cast<std::size_t>(i)]; }
    const TextBox& inputLine() const { return widgets_.input; }
    Rect headerRect() const { return widgets_.header.rect(); }
    Rect aboutButtonRect() const { return widgets_.aboutButton.rect(); }
    Rect clearButtonRect() const { return widgets_.clearButton.rect(); }
    Rect closeButtonRect() const { return widgets_.closeButton.rect(); }
    Rect helpRect() const { return widgets_.helpButton.rect(); }
    Rect aboutHelpRect() const { return widgets_.aboutHelp.rect(); }
    bool symbolicInput() const { return symbolicInput_; }
    const SymbolicPanel& panel() const { return panel_; }
    // The bar shown while the input depends on x.
    SymbolicBar symbolicBar() const;
    // What a result page is laid out against: the screen, the font, the bar.
    PageMetrics pageMetrics() const;
    const Tutorial& tutorial() const { return tutorial_; }
    // The settings labels of the second-mode row: "rad", "deg", "grad", "1.25" or "5/4".
    std::u16string settingsLabel(int i) const;

    // The text a slot shows, chosen by the value's magnitude.
    static std::u16string slotText(double re, double im, bool fractions);

    // The warnings of the start-up (damaged pictures, settings kept aside).
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    const ScreenGeometry& geometry() const;
    // False when a font cannot be loaded (the start-up then fails).
    bool loadSkin();
    // Records `message` for the message box at exit and gives the failure result.
    int failStartUp(const std::string& message);
    // Writes a warning to standard error, once.
    void warn(const std::string& warning);
    void layOut();
    void relabelKeys();
    InputLineView inputView();
    // The slots shown: four in portrait, five in landscape.
    std::span<MemorySlot> slotRow();

    // The stored settings (settings_glue.cpp).
    void loadUserSettings();
    void saveUserSettings() const;
    void applySettings(const CalculatorSettings& settings);
    CalculatorSettings currentSettings() const;

    // Pen-down steps.
    bool tapHelp(int x, int y);
    bool tapSlots(int x, int y);
    bool tapSettingsRow(int x, int y);
    bool tapHeader(int x, int y);
    bool tapKeys(int x, int y);
    void tapKey(int index);
    bool tapInputLine(int x, int y);
    void clearAll();
    // The keys that act as the screen's controls do (copy, undo, clear,
    // store); false for the ones that edit the line.
    bool runKeyCommand(const KeyboardAction& action);

    // The symbolic panel (panel/calculator_panel.cpp).
    bool tapBar(int x, int y);
    bool tapPage(int x, int y);
    void drawSymbolicBar(Surface& b) const;
    void drawResultPage(Surface& b) const;

    // The tutorial (tutorial/calculator_tutorial.cpp).
    void startTutorialAtLaunch();
    void toggleTutorial();
    void startTutorial();
    // Switched off or finished: the user's state as it was when it started.
    void endTutorial();
    void resetScreen();
    void advanceTutorial();
    void enterTutorialStep();
    // Pen-down step: true when the tutorial takes the tap (outside its target
    // it is ignored).
    bool tutorialTakesTap(int x, int y);
    bool secondKeyWorks() const;
    bool slotsIgnoreSecondMode() const;
    void runTutorialFrame(Surface& b, ScreenPainter& painter);
    Rect drawTutorialText(const TutorialStep& step);
    TutorialView tutorialView() const;

    // Starts calculating the answer of the input; the answer line is empty
    // until it is known.
    void updateAnswer();
    // Shows the answer of the current input once its calculation has
    // finished; an outcome for an older input is dropped.
    void applyFinishedAnswer();
    // Waits for the answer being calculated, for a step that works on the
    // input's result.
    void settleAnswer();
    // The input or the answer was cleared by other means: the answer being
    // calculated no longer belongs to it.
    void dropPendingAnswer();
    void storeAnswer();
    void useSlot(MemorySlot& slot);
    // Every edit restarts the caret's blink and keeps the caret in view.
    void afterEdit();

    std::uint64_t now();

    CalculatorFiles files_;
    TutorialStart tutorialStart_;
    bool started_ = false;
    std::vector<std::string> warnings_;

    SkinArchive archive_;
    CalculatorSkin skin_;
    ScreenWidgets widgets_;
    ScreenClass screenClass_;
    int width_ = 0;
    int height_ = 0;

    bool secondMode_ = false;
    bool aboutShown_ = false;
    bool showTutorialFlag_ = true;
    bool showFractions_ = false;
    bool symbolicInput_ = false;
    bool penDown_ = false;
    Point penAt_;

    // The input's angle mode and the result of its last calculation that
    // evaluated (the symbolic panel's problem).
    CalcContext context_;
    LiveAnswer answer_;
    std::unique_ptr<AnswerWorker> answerWorker_;
    // Counts the answers asked for; an outcome is shown only when it is of
    // the last one.
    std::uint64_t answerGeneration_ = 0;
    bool answerPending_ = false;
    UndoHistory undo_;

    SymbolicPanel panel_;
    Tutorial tutorial_;
    // The user's state, as saved when the tutorial started.
    std::optional<CalculatorSettings> tutorialSaved_;
};

}  // namespace vellmark
