#pragma once
// Screen controls: the widget base with its press and release rules, the
// input line's text box, and the memory slot.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/gfx/geometry.h"
#include "platform/core/gfx/surface.h"

namespace vellmark {

class Widget {
  public:
    virtual ~Widget() = default;

    // When visible, enabled and the point lies inside: pressed, onPress, true.
    virtual bool pressAt(int x, int y);
    // When pressed: not pressed any more; onRelease and true when the point is inside.
    virtual bool releaseAt(int x, int y);
    virtual bool answers() const { return true; }
    virtual void onPress() {}
    virtual void onRelease() {}

    Rect rect() const { return Rect::fromSize(x, y, width, height); }
    bool contains(int px, int py) const { return rect().contains(px, py); }

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::u16string label;
    Color labelColor{0, 0, 0};
    bool drawn = true;
    bool showsPressed = true;
    bool visible = true;
    bool enabled = true;
    bool pressed = false;
};

// The input line's text and caret. Every edit restarts the caret's blink.
class TextBox : public Widget {
  public:
    void insert(std::u16string_view text);
    void insertChar(char16_t c) { insert(std::u16string_view(&c, 1)); }
    void backspace();
    void deleteForward();
    void clear();
    void caretToEnd();
    // Accepted only when 0 <= i <= length.
    bool setCaret(int i);
    // The caret one to the left or right; refused at the ends.
    bool caretLeft() { return setCaret(caret - 1); }
    bool caretRight() { return setCaret(caret + 1); }
    // Replaces the text and puts the caret at its end.
    void setText(std::u16string_view value);

    // Whether the caret shows at `nowMs`: the first half of each second after
    // the last edit.
    bool caretVisible(std::uint64_t nowMs) const;
    void restartBlink(std::uint64_t nowMs) { blinkStart = nowMs; }

    std::u16string text;
    std::u16string prefix;  // drawn before the text (the limit prompt)
    int caret = 0;
    int firstVisible = 0;
    bool readOnly = false;
    std::uint64_t blinkStart = 0;
    // Set by every edit; the owner restarts the blink with its clock.
    bool edited = false;
};

class MemorySlot : public Widget {
  public:
    bool answers() const override { return occupied; }

    // The touch area lies a little below the drawn slot.
    bool hit(int px, int py) const { return touch.contains(px, py); }

    Rect touch;

    bool occupied = false;
    bool locked = false;
    double re = 0;
    double im = 0;
};

}  // namespace vellmark
