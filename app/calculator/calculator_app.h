#pragma once
// The calculator: the screen with its keypad, input line, live answer and
// memory slots on the application shell, its settings read at start-up and
// written when the application ends.
#include <array>
#include <string>

#include "app/calculator/keypad.h"
#include "app/calculator/widgets.h"
#include "app/settings/calculator_settings.h"
#include "app/shell/app_frame.h"
#include "app/text/text_font.h"
#include "engine/eval/calc_context.h"
#include "platform/core/skin/archive.h"

namespace vellmark {

// Where the calculator keeps its files; the defaults are the skin beside the
// program and the user's settings file.
struct CalculatorFiles {
    std::string skinArchive = kSkinArchiveName;
    std::string settings;  // empty: settingsFilePath()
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
    void penPressed(int x, int y) override;
    void penReleased(int x, int y) override;
    void penMoved(int x, int y) override;

    // State, for the tests and the about screen.
    const std::u16string& inputText() const { return input_.text; }
    int caret() const { return input_.caret; }
    const std::u16string& answerText() const { return answerText_; }
    bool secondMode() const { return secondMode_; }
    bool landscape() const { return landscape_; }
    bool hires() const { return hires_; }
    bool aboutShown() const { return aboutShown_; }
    bool showFractions() const { return showFractions_; }
    int angleMode() const { return context_.angleMode; }
    int slotCount() const { return slotCount_; }
    const MemorySlot& slot(int i) const { return slots_[static_cast<std::size_t>(i)]; }
    const Widget& key(int i) const { return keys_[static_cast<std::size_t>(i)]; }
    const TextBox& inputLine() const { return input_; }
    Rect headerRect() const;
    Rect aboutButtonRect() const { return aboutButton_.rect(); }
    Rect clearButtonRect() const { return clearButton_.rect(); }
    Rect closeButtonRect() const { return closeButton_.rect(); }
    // The settings labels of the second-mode row: "rad", "deg", "grad", "1.25" or "5/4".
    std::u16string settingsLabel(int i) const;

    // The text a slot shows, chosen by the value's magnitude.
    static std::u16string slotText(double re, double im, bool fractions);

  private:
    void decideScreenClass(int width, int height);
    void loadSkin();
    void layOut();
    void layOutKeypad();
    void relabelKeys();
    void applySettings(const CalculatorSettings& settings);
    CalculatorSettings currentSettings() const;

    // Pen-down steps.
    bool tapSlots(int x, int y);
    bool tapHeader(int x, int y);
    bool tapKeys(int x, int y);
    void tapKey(int index);
    bool tapInputLine(int x, int y);
    void clearAll();

    void updateAnswer();
    void storeAnswer();
    void useSlot(MemorySlot& slot);
    void setLocked(bool locked);

    // Input-line editing from the keyboard and the clipboard.
    void editWithKey(int key, const KeyList& keyList);
    void copyInput();
    void pasteInput();
    void afterEdit();

    // Drawing.
    void drawAbout(Surface& b);
    void drawInputLine(Surface& b);
    void drawHeader(Surface& b);
    void drawKeypad(Surface& b);
    void drawKey(Surface& b, int index);
    void drawBackspaceArrow(Surface& b, const Widget& key);
    void drawSides(Surface& b);
    void drawSlotRow(Surface& b);
    void drawSettingsRow(Surface& b);
    void drawAnswer(Surface& b);
    void drawImage(Surface& b, const Surface& image, const Widget& at);
    // The characters of the input line that are drawn: a run of whole
    // characters around the caret when the text is wider than the box.
    void fitVisibleRun();
    int inputTextLeft() const;
    int inputTextTop() const;

    std::uint64_t now();

    CalculatorFiles files_;
    bool started_ = false;

    SkinArchive skin_;
    Surface header_, textbox_, lock_, leftSide_, rightSide_, slotFrame_, aboutImage_, clearImage_,
        closeImage_, help_, button_;
    int buttonFrames_ = 1;
    int keyCut_ = 0;  // pixels cut from each side of a key frame in windowed mode
    TextFont blueFont_;
    TextFont font_;

    std::array<Widget, kKeyCount> keys_;
    TextBox input_;
    std::array<MemorySlot, kMaxMemorySlots> slots_;
    Widget headerWidget_, aboutButton_, clearButton_, closeButton_, helpButton_, leftWidget_,
        rightWidget_;
    int sideCutTop_ = 0, sideCutBottom_ = 0;

    int width_ = 0;
    int height_ = 0;
    int s_ = 1;
    bool hires_ = false;
    bool landscape_ = false;
    int slotCount_ = 4;
    int keyPitchX_ = 0;
    int keyPitchY_ = 0;
    int keypadX_ = 0;
    int keypadY_ = 0;

    bool secondMode_ = false;
    bool aboutShown_ = false;
    bool showTutorialFlag_ = true;
    bool showFractions_ = false;
    bool symbolicInput_ = false;
    bool penDown_ = false;
    Point penAt_;

    CalcContext context_;
    std::u16string answerText_;
    double answerRe_ = 0;
    double answerIm_ = 0;
};

}  // namespace vellmark
