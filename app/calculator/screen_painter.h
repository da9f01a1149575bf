#pragma once
// Drawing the parts of the calculator screen into a frame. Which parts a
// frame shows, and in what order, is the application's decision.
#include <string_view>

#include "app/calculator/calculator_skin.h"
#include "app/calculator/screen_geometry.h"
#include "app/calculator/screen_layout.h"
#include "platform/core/gfx/surface.h"

namespace vellmark {

inline constexpr std::u16string_view kAboutText =
    u"vellmark\n\na touch calculator with a\ncomputer algebra engine\n\nmade by the vellmark "
    u"authors,\nbuilt from our own code\nand pictures";
inline constexpr std::u16string_view kVersion = u"v1.0";

class ScreenPainter {
  public:
    // Draws into `frame` (the skin's fonts too) on a screen of `width` × `height`.
    ScreenPainter(Surface& frame, CalculatorSkin& skin, const ScreenWidgets& widgets,
                  const ScreenGeometry& g, int width, int height);

    // The whole frame in the background grey.
    void clear();
    // The about text at (20·s, key 0's y + 6·s), the close button and the help
    // picture below it (unless the tutorial runs), and the version line
    // centred near the bottom.
    void drawAbout(bool withButtons);
    // Landscape: the input line's picture again 80·s to the right, from 240·s on.
    void drawInputExtension();
    // The header picture; in landscape again 100·s to the right, from 220·s on.
    void drawHeader();
    // The lock picture at the header's (8·s, 11·s).
    void drawLock();
    void drawCornerButtons();
    void drawKeypad(bool secondMode, bool penDown);
    void drawSides();
    void drawHelp();
    // Each slot's frame, and over it an occupied slot's value 5 pixels below its top.
    void drawSlotRow(int count, bool fractions);
    // The selected angle mode's box, then the slot frames with the settings
    // labels 3 pixels below their tops.
    void drawSettingsRow(int count, int angleMode, bool fractions);
    void drawAnswer(std::u16string_view text);

    void drawKey(int index, bool secondMode, bool penDown);

  private:
    void drawBackspaceArrow(const Widget& key);
    void drawImage(const Surface& image, const Widget& at);
    void drawAngleModeBox(const MemorySlot& selected);

    Surface& b_;
    CalculatorSkin& skin_;
    const ScreenWidgets& widgets_;
    const ScreenGeometry& g_;
    const int s_;
    const int width_;
    const int height_;
};

}  // namespace vellmark
