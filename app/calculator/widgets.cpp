/*
 * Implements the press and release rules of controls and the editing of the input line, where the
 * caret is an index from 0 to the text's length and edits set a flag for the owner to restart the
 * blink.
 */
#include "app/calculator/widgets.h"

namespace vellmark {

bool Widget::pressAt(int px, int py) {
    if (!visible || !enabled || !answers() || !contains(px, py)) return false;
    pressed = true;
    onPress();
    return true;
}

bool Widget::releaseAt(int px, int py) {
    if (!pressed) return false;
    pressed = false;
    // The press is already over here, so sliding off the control before release cancels it without
    // onRelease.
    if (!contains(px, py)) return false;
    onRelease();
    return true;
}

void TextBox::insert(std::u16string_view value) {
    if (readOnly) return;
    // A caret outside the text goes to the start: with 3 characters, caret 4 becomes 0.
    if (caret < 0 || caret > static_cast<int>(text.size())) caret = 0;
    text.insert(static_cast<std::size_t>(caret), value);
    caret += static_cast<int>(value.size());
    edited = true;
}

void TextBox::backspace() {
    if (readOnly) return;
    if (caret > static_cast<int>(text.size())) caret = static_cast<int>(text.size());
    if (caret > 0) {
        text.erase(static_cast<std::size_t>(caret - 1), 1);
        --caret;
    }
    edited = true;
}

void TextBox::deleteForward() {
    if (readOnly) return;
    if (caret >= 0 && caret < static_cast<int>(text.size()))
        text.erase(static_cast<std::size_t>(caret), 1);
    edited = true;
}

void TextBox::clear() {
    text.clear();
    caret = 0;
    firstVisible = 0;
    edited = true;
}

void TextBox::caretToEnd() {
    caret = static_cast<int>(text.size());
    edited = true;
}

bool TextBox::setCaret(int i) {
    if (i < 0 || i > static_cast<int>(text.size())) return false;
    caret = i;
    edited = true;
    return true;
}

void TextBox::setText(std::u16string_view value) {
    text = value;
    firstVisible = 0;
    caretToEnd();
}

bool TextBox::caretVisible(std::uint64_t nowMs) const {
    // A clock behind blinkStart counts as no time passed, as the unsigned difference would wrap.
    // After 1700 ms the remainder is 700, so the caret is hidden.
    std::uint64_t since = nowMs >= blinkStart ? nowMs - blinkStart : 0;
    return since % 1000 < 500;
}

}  // namespace vellmark
