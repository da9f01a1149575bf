#pragma once
// The calculator: the screen with its keypad, input line, live answer and
// memory slots on the application shell, its settings read at start-up and
// written when the application ends. The application owns the state and
// decides the order of things (what a tap tries first, what a frame draws);
// the screen's geometry, layout, drawing, input editing, answer and slots are
// helpers beside it.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "app/calculator/answer_line.h"
#include "app/calculator/calculator_skin.h"
#include "app/calculator/input_line_view.h"
#include "app/calculator/keyboard.h"
#include "app/calculator/keypad.h"
#include "app/calculator/screen_geometry.h"
#include "app/calculator/screen_layout.h"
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

class CalculatorApp : public AppFrame {
  public:
    CalculatorApp(const AppConfig& config, Platform& platform, CalculatorFiles files = {});
    // Writes the settings back when the application had started.
    ~CalculatorApp() override;

    int displayReady(Display& display, std::uintptr_t instance) override { return 0; }
    int startUp(Display& display, std::uintptr_t instance) override;
    int drawFrame(Surface& backBuffer, unsigned frameFlags) override;
    void activated() override;
    void keyPressed(int key, const KeyList& keyList) override;
    void textTyped(std::u16string_view text) override;
    void penPressed(int x, int y) override;
    void penReleased(int x, int y) override;
    void penMoved(int x, int y) override;

    // State, for the tests and the about screen.
    const std::u16string& inputText() const { return widgets_.input.text; }
    int caret() const { return widgets_.input.caret; }
    const std::u16string& answerText() const { return answer_.text; }
    bool secondMode() const { return secondMode_; }
    bool landscape() const { return screenClass_.landscape; }
    bool hires() const { return screenClass_.hires; }
    bool aboutShown() const { return aboutShown_; }
    bool showFractions() const { return showFractions_; }
    int slotCount() const { return geometry().slots.count; }
    const MemorySlot& slot(int i) const { return widgets_.slots[static_cast<std::size_t>(i)]; }
    const Widget& key(int i) const { return widgets_.keys[static_cast<std::size_t>(i)]; }
    const TextBox& inputLine() const { return widgets_.input; }
    Rect headerRect() const { return widgets_.header.rect(); }
    Rect aboutButtonRect() const { return widgets_.aboutButton.rect(); }
    Rect clearButtonRect() const { return widgets_.clearButton.rect(); }
    Rect closeButtonRect() const { return widgets_.closeButton.rect(); }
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

    void updateAnswer();
    void storeAnswer();
    void useSlot(MemorySlot& slot);
    // Every edit restarts the caret's blink and keeps the caret in view.
    void afterEdit();

    std::uint64_t now();

    CalculatorFiles files_;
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

    CalcContext context_;
    LiveAnswer answer_;
    UndoHistory undo_;
};

}  // namespace vellmark
