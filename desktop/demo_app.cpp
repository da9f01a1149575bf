#include "desktop/demo_app.h"

namespace vellmark {

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 5;
constexpr Color kBackground{231, 231, 231};
constexpr Color kHeader{38, 92, 160};
constexpr Color kKey{250, 250, 250};
constexpr Color kKeyPressed{120, 170, 230};
constexpr Color kKeyBorder{150, 150, 160};
constexpr Color kPenLine{200, 60, 40};
constexpr Color kLate{220, 30, 30};

}  // namespace

int DemoApp::startUp(Display& display, std::uintptr_t) {
    Surface* backBuffer = display.backBuffer();
    if (!backBuffer) return kAppFailed;
    width_ = backBuffer->width();
    height_ = backBuffer->height();
    scale_ = width_ >= 480 ? 2 : 1;
    return 0;
}

// The keypad fills the lower part of the screen.
Rect DemoApp::keyRect(int index) const {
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
    b.resetClip();
    b.fill(kBackground);

    int headerH = height_ / 3 - 6 * scale_;
    b.fillRect(Rect{0, 0, width_, headerH}, kHeader);
    // A marker crossing the header once every two seconds at 30 frames a second.
    int travel = width_ - 20 * scale_;
    int x = travel > 0 ? (frame_ * travel / 60) % travel : 0;
    b.fillRect(Rect::fromSize(x, headerH / 2 - 5 * scale_, 20 * scale_, 10 * scale_),
               Color{255, 255, 255}, 200);
    // The last key code as a row of bits.
    for (int bit = 0; bit < 8; ++bit) {
        Rect box =
            Rect::fromSize(8 * scale_ + bit * 10 * scale_, 8 * scale_, 8 * scale_, 8 * scale_);
        if (lastKey_ & (0x80 >> bit))
            b.fillRect(box, Color{255, 255, 255});
        else
            b.drawRectOutline(box, Color{255, 255, 255});
    }
    if (frameFlags & kFrameLate)
        b.fillRect(Rect::fromSize(width_ - 10 * scale_, 0, 10 * scale_, 10 * scale_), kLate);

    for (int i = 0; i < kColumns * kRows; ++i) {
        Rect r = keyRect(i);
        bool pressed = penDown_ && r.contains(penAt_);
        b.fillRect(r, pressed ? kKeyPressed : kKey);
        b.drawRectOutline(r, kKeyBorder);
    }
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
