#pragma once
// Editing the input line from the keyboard, the clipboard and the keypad.
#include "app/calculator/keyboard.h"
#include "app/calculator/keypad.h"
#include "app/calculator/widgets.h"
#include "platform/core/gfx/clipboard.h"
#include "platform/core/gfx/input.h"

namespace vellmark {

// The modifier keys held (or toggled) now; none without an input service.
KeyModifiers heldModifiers(const InputService* input);

// Applies a keyboard action to the input line; false when the action does
// nothing. Copy and paste go through the clipboard.
bool editWithKeyboard(TextBox& input, const KeyboardAction& action, Clipboard& clipboard);

// A keypad tap: backspace, or the key's text at the caret. False for the keys
// that do not edit ("2nd" and the hidden ones).
bool editWithKeypad(TextBox& input, const KeyFace& face);

}  // namespace vellmark
