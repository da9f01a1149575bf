#pragma once
// Editing the input line from the keyboard, typed text, the clipboard and the
// keypad.
#include <string_view>

#include "app/calculator/answer_line.h"
#include "app/calculator/keyboard.h"
#include "app/calculator/keypad.h"
#include "app/calculator/widgets.h"
#include "platform/core/gfx/clipboard.h"
#include "platform/core/gfx/input.h"

namespace vellmark {

// The modifier keys held with the key being handled; none without an input
// service.
KeyModifiers heldModifiers(const InputService* input);

// Applies a keyboard action that edits the input line: insertion, caret
// moves, backspace, delete and paste. False when the action edits nothing
// (the commands Copy, Undo, Clear and Store are the application's).
bool editWithKeyboard(TextBox& input, const KeyboardAction& action, Clipboard& clipboard);

// Typed Unicode text at the caret, keeping what the input can hold (the
// symbols as their code units, capitals as capitals). False when nothing of
// it could be typed.
bool typeText(TextBox& input, std::u16string_view unicode);

// Puts the answer on the clipboard as Unicode text, or the input when there
// is no number to copy.
void copyAnswerOrInput(const LiveAnswer& answer, const TextBox& input, Clipboard& clipboard);

// A keypad tap: backspace, or the key's text at the caret. False for the keys
// that do not edit ("2nd" and the hidden ones).
bool editWithKeypad(TextBox& input, const KeyFace& face);

}  // namespace vellmark
