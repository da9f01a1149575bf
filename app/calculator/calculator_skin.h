#pragma once
// The skin's pictures and fonts for the calculator screen, loaded for one
// image set. A picture that cannot be read is drawn plain, with a warning; a
// font that cannot be loaded is a failure (the calculator cannot draw itself).
#include "app/calculator/skin_check.h"
#include "app/text/text_font.h"
#include "platform/core/gfx/surface.h"
#include "platform/core/skin/archive.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark {

struct CalculatorSkin {
    Surface header, textbox, lock, leftSide, rightSide, slotFrame, aboutButton, clearButton,
        closeButton, help, button;
    // The result page's signs and the "dx" after an integrand.
    Surface limit, derivative, integral, dx;
    // The key picture's frames side by side: normal, pressed and, when there
    // are three, the look of a key that does not show its pressed state.
    int buttonFrames = 1;
    TextFont blueFont;  // key labels and the answer
    TextFont font;      // the input line, slots and texts

    // Loads every picture and both fonts; what went wrong is in `report`.
    void load(const SkinArchive& archive, SkinSet set, SkinReport& report);
    int keyFrameWidth() const { return buttonFrames > 0 ? button.width() / buttonFrames : 0; }
};

}  // namespace vellmark
