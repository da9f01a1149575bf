#include "app/calculator/screen_layout.h"

#include <algorithm>

namespace vellmark {
namespace {

void sizeTo(Widget& widget, const Surface& image) {
    widget.width = image.width();
    widget.height = image.height();
}

// The input line hangs from the header; in landscape it spans the screen.
void placeHeaderAndInput(ScreenWidgets& w, const CalculatorSkin& skin, const ScreenGeometry& g,
                         int width) {
    w.header.x = 0;
    w.header.y = g.header.top;
    sizeTo(w.header, skin.header);
    w.input.x = 0;
    w.input.y = w.header.y + w.header.height - g.header.inputOverlap;
    w.input.width = g.screenClass.landscape ? width : skin.textbox.width();
    w.input.height = skin.textbox.height();
}

// Key k at origin + ((k mod columns) · p, (k div columns) · q), a key being one
// frame of the key picture less the cut at its sides, with p = key width - 6
// and q = key height - 1 - row overlap. Returns the column pitch p.
int placeKeypad(std::array<Widget, kKeyCount>& keys, const CalculatorSkin& skin,
                const KeypadGeometry& keypad) {
    const int keyWidth = std::max(skin.keyFrameWidth() - 2 * keypad.keyCut, 0);
    const int keyHeight = skin.button.height();
    const int pitchX = keyWidth - 6;
    const int pitchY = keyHeight - 1 - keypad.rowOverlap;
    for (int k = 0; k < kKeyCount; ++k) {
        Widget& key = keys[static_cast<std::size_t>(k)];
        key.x = keypad.origin.x + (k % keypad.columns) * pitchX;
        key.y = keypad.origin.y + (k / keypad.columns) * pitchY;
        key.width = keyWidth;
        key.height = keyHeight;
    }
    return pitchX;
}

// The slot row sits on the input line's lower edge, 6·s up, in the key
// columns; each slot answers in an area a little below it.
void placeSlotRow(ScreenWidgets& w, const CalculatorSkin& skin, const ScreenGeometry& g,
                  int columnPitch) {
    const SlotRowGeometry& row = g.slots;
    for (int i = 0; i < kMaxMemorySlots; ++i) {
        MemorySlot& slot = w.slots[static_cast<std::size_t>(i)];
        slot.x = row.left + i * columnPitch;
        slot.y = w.input.y + w.input.height - 6 * g.scale;
        sizeTo(slot, skin.slotFrame);
        slot.visible = i < row.count;
        slot.touch =
            Rect::fromSize(slot.x, slot.y + row.touchDrop, skin.slotFrame.width(), row.touchHeight);
    }
}

void placeCornerButtons(ScreenWidgets& w, const CalculatorSkin& skin, const ScreenGeometry& g,
                        int width, int height) {
    sizeTo(w.aboutButton, skin.aboutButton);
    w.aboutButton.x = 0;
    w.aboutButton.y = height - w.aboutButton.height;
    sizeTo(w.clearButton, skin.clearButton);
    w.clearButton.x = width - w.clearButton.width;
    w.clearButton.y = height - w.clearButton.height;
    sizeTo(w.helpButton, skin.help);
    w.helpButton.x = width - skin.closeButton.width() - 1;
    w.helpButton.y = 1;
    // The about screen shows the close button beside the right side panel,
    // level with its text; it answers where it is drawn.
    sizeTo(w.closeButton, skin.closeButton);
    w.closeButton.x = width - skin.help.width() - skin.rightSide.width();
    w.closeButton.y = w.keys[0].y + 6 * g.scale;
    sizeTo(w.aboutHelp, skin.help);
    w.aboutHelp.x = w.closeButton.x;
    w.aboutHelp.y = w.closeButton.y + 2 * skin.help.height();
}

// The side pictures stand beside the keypad from 13·s above it, cut to the
// space between the header and the buttons.
void placeSides(ScreenWidgets& w, const CalculatorSkin& skin, const ScreenGeometry& g, int width) {
    const SideGeometry& sides = g.sides;
    const int top = g.keypad.origin.y - 13 * g.scale + sides.cutTop;
    auto place = [&](Widget& side, const Surface& image, int x) {
        side.x = x;
        side.y = top;
        side.width = image.width();
        int h = image.height() - sides.cutTop - sides.cutBottom;
        if (g.windowed) h = std::min(h, w.aboutButton.y + sides.endBelowAbout - top);
        side.height = std::max(h, 0);
    };
    place(w.leftSide, skin.leftSide, 0);
    place(w.rightSide, skin.rightSide, width - skin.rightSide.width());
}

}  // namespace

void layOutScreen(ScreenWidgets& widgets, const CalculatorSkin& skin, const ScreenGeometry& g,
                  int width, int height) {
    placeHeaderAndInput(widgets, skin, g, width);
    const int columnPitch = placeKeypad(widgets.keys, skin, g.keypad);
    placeSlotRow(widgets, skin, g, columnPitch);
    placeCornerButtons(widgets, skin, g, width, height);
    placeSides(widgets, skin, g, width);
}

void labelKeys(std::array<Widget, kKeyCount>& keys, bool landscape, bool secondMode) {
    for (int k = 0; k < kKeyCount; ++k) {
        const KeyFace& face = keyFace(k, landscape, secondMode);
        Widget& key = keys[static_cast<std::size_t>(k)];
        key.label = face.label;
        key.visible = face.role != KeyRole::Hidden;
    }
}

}  // namespace vellmark
