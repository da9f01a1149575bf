#pragma once
// What a key press does to the input line.
#include <string>

#include "platform/core/gfx/input.h"

namespace vellmark {

struct KeyboardAction {
    enum Kind {
        None,
        Insert,  // insert `text` at the caret
        CaretLeft,
        CaretRight,
        Backspace,
        Delete,
        Copy,
        Paste,
    };
    Kind kind = None;
    std::u16string text;
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
    bool numLock = false;
};

KeyboardAction keyboardAction(int key, const KeyList& keyList, KeyModifiers modifiers);

}  // namespace vellmark
