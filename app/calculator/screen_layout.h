#pragma once
// The controls of the calculator screen and where they go: the header with
// the input line hanging from it, the keypad, the memory-slot row on the input
// line's lower edge, the side pictures beside the keypad and the buttons in
// the corners, placed from the screen's geometry and the skin's picture sizes.
#include <array>

#include "app/calculator/calculator_skin.h"
#include "app/calculator/keypad.h"
#include "app/calculator/screen_geometry.h"
#include "app/calculator/widgets.h"
#include "app/settings/calculator_settings.h"

namespace vellmark {

struct ScreenWidgets {
    Widget header;
    TextBox input;
    std::array<Widget, kKeyCount> keys;
    std::array<MemorySlot, kMaxMemorySlots> slots;
    Widget aboutButton, clearButton, closeButton, helpButton, leftSide, rightSide;
    // The help picture of the about screen, two help heights below its close button.
    Widget aboutHelp;
};

// Places every control on a screen of `width` × `height`. Labels, texts and
// the slots' contents stay as they are.
void layOutScreen(ScreenWidgets& widgets, const CalculatorSkin& skin, const ScreenGeometry& g,
                  int width, int height);

// The keys show the labels of the orientation and mode; hidden keys are not shown.
void labelKeys(std::array<Widget, kKeyCount>& keys, bool landscape, bool secondMode);

}  // namespace vellmark
