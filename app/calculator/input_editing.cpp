#include "app/calculator/input_editing.h"

#include "present/text/input_text.h"

namespace vellmark {
namespace {

// The clipboard holds ordinary Unicode: the symbols go there as their Unicode
// characters, so other programs show them properly.
void copyInput(const TextBox& input, Clipboard& clipboard) {
    clipboard.setText(InputToUnicode(input.text));
}

// Appends the clipboard's text, mapped back to input code units; characters
// the calculator has no meaning for are dropped.
void pasteInput(TextBox& input, Clipboard& clipboard) {
    if (input.readOnly) return;
    std::u16string text;
    if (!clipboard.getText(text)) return;
    input.text += UnicodeToInput(text);
    input.edited = true;
}

}  // namespace

KeyModifiers heldModifiers(const InputService* input) {
    KeyModifiers modifiers;
    if (input) {
        modifiers.shift = input->isKeyDown(keys::kShift);
        modifiers.control = input->isKeyDown(keys::kControl);
        modifiers.numLock = input->isToggled(keys::kNumLock);
    }
    return modifiers;
}

bool editWithKeyboard(TextBox& input, const KeyboardAction& action, Clipboard& clipboard) {
    switch (action.kind) {
        case KeyboardAction::None:
            return false;
        case KeyboardAction::Insert:
            input.insert(action.text);
            break;
        case KeyboardAction::CaretLeft:
            input.caretLeft();
            break;
        case KeyboardAction::CaretRight:
            input.caretRight();
            break;
        case KeyboardAction::Backspace:
            input.backspace();
            break;
        case KeyboardAction::Delete:
            input.deleteForward();
            break;
        case KeyboardAction::Copy:
            copyInput(input, clipboard);
            break;
        case KeyboardAction::Paste:
            pasteInput(input, clipboard);
            break;
    }
    return true;
}

bool editWithKeypad(TextBox& input, const KeyFace& face) {
    switch (face.role) {
        case KeyRole::Backspace:
            input.backspace();
            return true;
        case KeyRole::Insert:
            input.insert(face.text);
            return true;
        case KeyRole::Second:
        case KeyRole::Hidden:
            return false;
    }
    return false;
}

}  // namespace vellmark
