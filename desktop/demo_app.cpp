/*
 * Draws a demonstration screen from a few values that pen and key events leave behind. The event
 * handlers only record positions and the last key, apart from Escape, which also asks to quit.
 * Each frame is then painted from the background up, so nothing old has to be erased. startUp has
 * to come before the first frame, because the layout is computed from the width, height and scale
 * it sets.
 */
#include "desktop/demo_app.h"

#include <string>

#include "platform/core/skin/image.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark {

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 5;
constexpr Color kBackground{231, 231, 231};
constexpr Color kHeader{214, 226, 242};
constexpr Color kMarker{38, 92, 160};
constexpr Color kKey{250, 250, 250};
constexpr Color kKeyPressed{120, 170, 230};
constexpr Color kKeyBorder{150, 150, 160};
constexpr Color kPenLine{200, 60, 40};
constexpr Color kLate{220, 30, 30};

// Labels run row by row from the top left: index 4 is 7, the first key of the second row. A
// missing entry would be a null pointer, which drawKey cannot turn into a string view.
constexpr const char16_t* kKeyLabels[kColumns * kRows] = {
    u"sin", u"cos", u"(", u")", u"7", u"8", u"9", u"/", u"4", u"5",
    u"6",   u"*",   u"1", u"2", u"3", u"-", u"0", u".", u"^", u"+",
};

constexpr const char16_t* kHelpText =
    u"this is a demo of the shell. tap the keys, drag the pen, press keys. escape quits.";

std::u16string toText(int number) {
    // to_string gives only ASCII digits and a minus sign, so each char widens to one UTF-16 unit.
    std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

int DemoApp::startUp(Display& display, std::uintptr_t) {
    Surface* backBuffer = display.backBuffer();
    if (!backBuffer) return kAppFailed;
    width_ = backBuffer->width();
    height_ = backBuffer->height();
    scale_ = width_ >= 480 ? 2 : 1;
    loadSkin();
    return 0;
}

// The skin is optional here: without it the demo draws plain boxes.
void DemoApp::loadSkin() {
    // When the archive cannot be opened, the button image and the fonts stay empty, and the
    // drawing code tests for that.
    if (!skin_.isOpen() && !skin_.open(kSkinArchiveName)) return;
    SkinSet set = width_ >= 480 ? SkinSet::Vga : SkinSet::Qvga;
    loadSurface(skin_, skinImagePath("button2", set), button_);
    // drawKey divides the image width by this count to get the width of one frame, so it has to
    // match the image set chosen above.
    buttonFrames_ = set == SkinSet::Vga ? 2 : 3;
    blueFont_.load(skin_, skinImagePath("bluefont", set), blueFontGlyphs());
    font_.load(skin_, skinImagePath("font", set), normalFontGlyphs());
}

void DemoApp::drawKey(Surface& b, int index, bool pressed) {
    Rect r = keyRect(index);
    // buttonFrames_ starts at 1 and is only ever set to 2 or 3, so the division is defined even
    // without a skin.
    int frameW = button_.width() / buttonFrames_;
    if (!button_.isEmpty() && frameW > 0) {
        // The button image centred in the cell: frame 0 normal, frame 1 pressed.
        int x = r.left + (r.width() - frameW) / 2, y = r.top + (r.height() - button_.height()) / 2;
        b.blit(button_, Rect::fromSize(pressed ? frameW : 0, 0, frameW, button_.height()), x, y);
    } else {
        b.fillRect(r, pressed ? kKeyPressed : kKey);
        b.drawRectOutline(r, kKeyBorder);
    }
    if (blueFont_.isLoaded()) {
        blueFont_.setSurface(&b);
        std::u16string_view label = kKeyLabels[index];
        blueFont_.drawLine(label, r.left + (r.width() - blueFont_.stringWidth(label)) / 2,
                           r.top + (r.height() - blueFont_.height()) / 2);
    }
}

// The keypad fills the lower part of the screen.
Rect DemoApp::keyRect(int index) const {
    // On a 480x640 screen top is 213, a cell is 120 by 85 and the gap is 6, so key 5 (column 1,
    // row 1) starts at 126, 304 and measures 108 by 73. Drawing and the pen test both use this
    // rectangle, so a pen in a gap lights no key.
    int top = height_ / 3;
    int cellW = width_ / kColumns;
    int cellH = (height_ - top) / kRows;
    int col = index % kColumns, row = index / kColumns;
    int gap = 3 * scale_;
    return Rect::fromSize(col * cellW + gap, top + row * cellH + gap, cellW - 2 * gap,
                          cellH - 2 * gap);
}

int DemoApp::drawFrame(Surface& b, unsigned frameFlags) {
    ++frame_;
    // A clip left from earlier drawing would keep the fill from covering the whole surface.
    b.resetClip();
    b.fill(kBackground);

    int headerH = height_ / 3 - 6 * scale_;
    b.fillRect(Rect{0, 0, width_, headerH}, kHeader);
    // A marker crossing the header once every two seconds at 30 frames a second.
    int travel = width_ - 20 * scale_;
    // At width 480 travel is 440: frame 30 puts the marker at 220, and frame 60 takes it back to
    // 0. Multiplying before dividing keeps the speed from being rounded down to whole pixels a
    // frame.
    int x = travel > 0 ? (frame_ * travel / 60) % travel : 0;
    b.fillRect(Rect::fromSize(x, headerH - 8 * scale_, 20 * scale_, 5 * scale_), kMarker, 200);
    if (font_.isLoaded()) {
        font_.setSurface(&b);
        font_.drawText(kHelpText, 8 * scale_, 8 * scale_, 8 * scale_);
        font_.drawLine(u"last key " + toText(lastKey_) + u", frame " + toText(frame_), 8 * scale_,
                       headerH - font_.lineHeight() - 12 * scale_);
    } else {
        // The last key code as a row of bits.
        for (int bit = 0; bit < 8; ++bit) {
            Rect box =
                Rect::fromSize(8 * scale_ + bit * 10 * scale_, 8 * scale_, 8 * scale_, 8 * scale_);
            // Shows the low eight bits, highest first: code 27 is 00011011 and fills boxes 4, 5, 7
            // and 8.
            if (lastKey_ & (0x80 >> bit))
                b.fillRect(box, kMarker);
            else
                b.drawRectOutline(box, kMarker);
        }
    }
    if (frameFlags & kFrameLate)
        b.fillRect(Rect::fromSize(width_ - 10 * scale_, 0, 10 * scale_, 10 * scale_), kLate);

    // The pressed key is worked out anew from the pen's present place, so dragging moves the light
    // from key to key and lifting the pen puts it out.
    for (int i = 0; i < kColumns * kRows; ++i)
        drawKey(b, i, penDown_ && keyRect(i).contains(penAt_));
    if (penDown_) {
        b.drawLine(pressedAt_, penAt_, kPenLine);
        b.drawLine(penAt_.x - 6, penAt_.y, penAt_.x + 6, penAt_.y, kPenLine);
        b.drawLine(penAt_.x, penAt_.y - 6, penAt_.x, penAt_.y + 6, kPenLine);
    }
    return 0;
}

void DemoApp::keyPressed(int key, const KeyList&) {
    lastKey_ = key;
    if (key == keys::kEscape) askQuit();
}

void DemoApp::penPressed(int x, int y) {
    penDown_ = true;
    // Both ends start at the same point, so a new stroke does not begin with a line from where the
    // last one ended.
    pressedAt_ = penAt_ = Point{x, y};
}

void DemoApp::penMoved(int x, int y) {
    penAt_ = Point{x, y};
}

void DemoApp::penReleased(int x, int y) {
    penDown_ = false;
    penAt_ = Point{x, y};
}

}  // namespace vellmark
