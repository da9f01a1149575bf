/*
 * Draws the calculator screen piece by piece into one frame. Positions come from the widgets,
 * which layOutScreen must have filled from the same geometry and skin. Pieces paint over what is
 * there, so the order of the calls decides what ends on top, and clear() has to come first. Empty
 * pictures are skipped, so a skin with gaps still gives a screen.
 */
#include "app/calculator/screen_painter.h"

#include "app/calculator/answer_line.h"
#include "app/calculator/memory_slots.h"

namespace vellmark {
namespace {

constexpr Color kBackground{231, 231, 231};
constexpr Color kWhite{255, 255, 255};
constexpr Color kFrameGrey{160, 160, 160};
constexpr Color kArrowColor{32, 64, 160};

// Centres across r only; top is a position in the frame, not in r. Wider text sticks out at both
// ends: 70 pixels in a width of 60 start 5 left of r.
void centreLine(TextFont& font, std::u16string_view text, const Rect& r, int top) {
    font.drawLine(text, r.left + (r.width() - font.stringWidth(text)) / 2, top);
}

}  // namespace

ScreenPainter::ScreenPainter(Surface& frame, CalculatorSkin& skin, const ScreenWidgets& widgets,
                             const ScreenGeometry& g, int width, int height)
    : b_(frame),
      skin_(skin),
      widgets_(widgets),
      g_(g),
      s_(g.scale),
      width_(width),
      height_(height) {
    // The fonts belong to the skin, so a second painter over another frame would redirect the
    // first one's text too.
    skin_.blueFont.setSurface(&b_);
    skin_.font.setSurface(&b_);
}

void ScreenPainter::clear() {
    b_.resetClip();
    b_.fill(kBackground);
}

void ScreenPainter::drawImage(const Surface& image, const Widget& at) {
    if (!image.isEmpty()) b_.blit(image, at.x, at.y);
}

void ScreenPainter::drawAbout(bool withButtons) {
    TextFont& font = skin_.font;
    font.setLineSpacing(3 * s_);
    font.drawText(kAboutText, 20 * s_, widgets_.keys[0].y + 6 * s_);
    // Slot values and settings labels use this same font, so the about text's spacing must not
    // stay set.
    font.setLineSpacing(TextFont::kDefaultLineSpacing);
    if (withButtons) {
        drawImage(skin_.closeButton, widgets_.closeButton);
        drawImage(skin_.help, widgets_.aboutHelp);
    }
    const int versionTop = height_ - font.height() * 3 / 2;
    centreLine(font, kVersion, Rect{0, 0, width_, height_}, versionTop);
}

void ScreenPainter::drawInputExtension() {
    const Surface& textbox = skin_.textbox;
    if (!g_.screenClass.landscape || textbox.isEmpty()) return;
    // Column c of the picture lands at c + 80·s: at s = 1 a picture 240 wide fills the screen's
    // columns 240 to 319 from its own 160 to 239.
    b_.blit(textbox, Rect{240 * s_ - 80 * s_, 0, textbox.width(), textbox.height()}, 240 * s_,
            widgets_.input.y);
}

void ScreenPainter::drawHeader() {
    const Surface& header = skin_.header;
    const Widget& at = widgets_.header;
    if (header.isEmpty()) return;
    b_.blit(header, at.x, at.y);
    if (!g_.screenClass.landscape) return;
    const int from = 220 * s_;
    // Comes second because it covers the right end of the first copy when the header is wider than
    // 220·s.
    b_.blit(header, Rect{from - 100 * s_, 0, header.width(), header.height()}, from, at.y);
}

void ScreenPainter::drawLock() {
    if (skin_.lock.isEmpty()) return;
    // Measured from the header, so it follows it into a window: at s = 2 its top goes from 20 + 22
    // = 42 to -2 + 22 = 20.
    b_.blit(skin_.lock, widgets_.header.x + 8 * s_, widgets_.header.y + 11 * s_);
}

void ScreenPainter::drawCornerButtons() {
    drawImage(skin_.aboutButton, widgets_.aboutButton);
    drawImage(skin_.clearButton, widgets_.clearButton);
}

void ScreenPainter::drawKeypad(bool secondMode, bool penDown) {
    // Neighbouring keys overlap by 6 pixels across and at least 1 down, so each key goes over the
    // edges of earlier ones. Redrawing a single key with drawKey also goes over the edges of later
    // ones.
    for (int k = 0; k < kKeyCount; ++k) drawKey(k, secondMode, penDown);
}

// A key is one frame of the key picture: normal or pressed, or the last frame
// for a key that does not show its pressed state. A pressed label moves 2·s
// right and down; function labels in second mode stand 1 pixel left.
void ScreenPainter::drawKey(int index, bool secondMode, bool penDown) {
    const Widget& key = widgets_.keys[static_cast<std::size_t>(index)];
    if (!key.visible || !key.drawn) return;
    const bool down = key.pressed && penDown;
    const int frameWidth = skin_.keyFrameWidth();
    if (frameWidth > 0) {
        int frame = key.showsPressed ? (down ? 1 : 0) : skin_.buttonFrames - 1;
        // key.width already lacks the cut of both sides, so the source only skips the left one:
        // with frames 50 wide and a cut of 2, frame 1 gives columns 52 to 97.
        b_.blit(skin_.button,
                Rect::fromSize(frame * frameWidth + g_.keypad.keyCut, 0, key.width, key.height),
                key.x, key.y);
    }
    // The label was set by labelKeys but the role is looked up here, so both need the same
    // orientation and mode. The arrow is drawn before the font test and so needs no font.
    const KeyFace& face = keyFace(index, g_.screenClass.landscape, secondMode);
    if (face.role == KeyRole::Backspace) {
        drawBackspaceArrow(key);
        return;
    }
    TextFont& font = skin_.blueFont;
    if (!font.isLoaded()) return;
    int x = key.x + (key.width - font.stringWidth(key.label)) / 2;
    int y = key.y + (key.height - font.height()) / 2 - g_.keypad.labelLift;
    if (down) {
        x += 2 * s_;
        y += 2 * s_;
    }
    if (face.function && secondMode) x -= 1;
    font.drawLine(key.label, x, y);
}

// A left arrow of lines s thick, its shaft 16·s long and centred 25·s into the key.
void ScreenPainter::drawBackspaceArrow(const Widget& key) {
    const int s = s_;
    const int centreX = key.x + 25 * s;
    const int y = key.y + key.height / 2;
    const int tip = centreX - 8 * s, tail = centreX + 8 * s;
    for (int t = 0; t < s; ++t) b_.drawLine(tip, y + t, tail, y + t, kArrowColor);
    for (int t = 0; t < s; ++t) {
        b_.drawLine(tip + t, y, tip + 5 * s + t, y - 5 * s, kArrowColor);
        b_.drawLine(tip + t, y + s - 1, tip + 5 * s + t, y + s - 1 + 5 * s, kArrowColor);
    }
}

// The side pictures are cut at the top as far as their widgets start lower.
void ScreenPainter::drawSides() {
    auto side = [&](const Surface& image, const Widget& at) {
        if (image.isEmpty() || at.height <= 0) return;
        // Only the top cut is applied here; the bottom cut and the window's limit are already in
        // at.height.
        b_.blit(image, Rect::fromSize(0, g_.sides.cutTop, image.width(), at.height), at.x, at.y);
    };
    side(skin_.leftSide, widgets_.leftSide);
    side(skin_.rightSide, widgets_.rightSide);
}

void ScreenPainter::drawHelp() {
    drawImage(skin_.help, widgets_.helpButton);
}

void ScreenPainter::drawSlotRow(int count, bool fractions) {
    // count must not exceed kMaxMemorySlots, the size of the slot array; slot.visible plays no
    // part here.
    for (int i = 0; i < count; ++i) {
        const MemorySlot& slot = widgets_.slots[static_cast<std::size_t>(i)];
        // Our skin's slot frame is opaque inside, so the text goes over it.
        drawImage(skin_.slotFrame, slot);
        if (slot.occupied && skin_.font.isLoaded())
            centreLine(skin_.font, slotText(slot.re, slot.im, fractions), slot.rect(), slot.y + 5);
    }
}

// The selected slot's touch area moved 3·s right, 5 pixels narrower and 8
// lower at the bottom, framed twice in grey and once in white.
void ScreenPainter::drawAngleModeBox(const MemorySlot& selected) {
    Rect r = selected.touch;
    r = Rect{r.left + 3 * s_, r.top, r.right + 3 * s_ - 5, r.bottom + 8};
    b_.fillRect(r, kBackground);
    b_.drawRectOutline(r, kFrameGrey);
    b_.drawRectOutline(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kFrameGrey);
    b_.drawRectOutline(Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, kWhite);
}

void ScreenPainter::drawSettingsRow(int count, int angleMode, bool fractions) {
    // The mode is also the index of its slot, and one out of range gets no box. The box goes first
    // so that the slot frames cover it where they overlap.
    if (angleMode >= 0 && angleMode < kAngleModeCount)
        drawAngleModeBox(widgets_.slots[static_cast<std::size_t>(angleMode)]);
    for (int i = 0; i < count; ++i) {
        const MemorySlot& slot = widgets_.slots[static_cast<std::size_t>(i)];
        drawImage(skin_.slotFrame, slot);
        if (i <= kAnswerModeSlot && skin_.font.isLoaded())
            centreLine(skin_.font, settingsLabel(i, fractions), slot.rect(), slot.y + 3);
    }
}

void ScreenPainter::drawAnswer(std::u16string_view text) {
    if (!skin_.blueFont.isLoaded()) return;
    const Point at = answerLabelOrigin(widgets_.header, g_);
    skin_.blueFont.drawLine(text, at.x, at.y);
}

}  // namespace vellmark
