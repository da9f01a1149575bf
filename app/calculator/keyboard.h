#pragma once
// What a key press does. Characters do not come from key presses: the
// keyboard's layout turns keys into text, which arrives as typed text with
// Shift and the layout already applied. Key presses only edit, move the
// caret and give commands.
#include <string>

#include "platform/core/gfx/input.h"

namespace vellmark {

struct KeyboardAction {
    enum Kind {
        None,
        Insert,  // insert `text` at the caret (the symbols of Ctrl + Shift)
        CaretLeft,
        CaretRight,
        CaretHome,
        CaretEnd,
        Backspace,
        Delete,
        Copy,   // the answer, or the input when there is no answer
        Paste,  // the clipboard's text at the end of the input
        Undo,   // the last edit of the input
        Clear,  // as the clear button
        Store,  // as a tap on the answer
    };
    Kind kind = None;
    std::u16string text;
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
};

KeyboardAction keyboardAction(int key, const KeyList& keyList, KeyModifiers modifiers);

}  // namespace vellmark
