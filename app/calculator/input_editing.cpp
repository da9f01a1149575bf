/*
 * Turns keyboard actions, typed Unicode, pasted text and keypad taps into changes of one TextBox.
 * Text from outside passes through UnicodeToInput on its way in, and copied text passes through
 * InputToUnicode on its way out, so the box itself holds input code units. The bool results tell
 * the caller whether the input line took the event or it is still to be handled elsewhere.
 */
#include "app/calculator/input_editing.h"

#include "present/text/input_text.h"

namespace vellmark {
namespace {

// Appends the clipboard's text, mapped back to input code units; characters
// the calculator has no meaning for are dropped.
void pasteInput(TextBox& input, Clipboard& clipboard) {
    if (input.readOnly) return;
    std::u16string text;
    if (!clipboard.getText(text)) return;
    // Adds to the text directly instead of through insert(), which is why this function checks
    // readOnly and sets the edited flag itself. The caret is not moved here, and the text goes to
    // the end wherever the caret stands.
    input.text += UnicodeToInput(text);
    input.edited = true;
}

}  // namespace

KeyModifiers heldModifiers(const InputService* input) {
    KeyModifiers modifiers;
    if (input) {
        modifiers.shift = input->isKeyDown(keys::kShift);
        modifiers.control = input->isKeyDown(keys::kControl);
    }
    return modifiers;
}

bool editWithKeyboard(TextBox& input, const KeyboardAction& action, Clipboard& clipboard) {
    switch (action.kind) {
        case KeyboardAction::Insert:
            input.insert(action.text);
            return true;
        case KeyboardAction::CaretLeft:
            input.caretLeft();
            return true;
        case KeyboardAction::CaretRight:
            input.caretRight();
            return true;
        case KeyboardAction::CaretHome:
            input.setCaret(0);
            return true;
        case KeyboardAction::CaretEnd:
            input.caretToEnd();
            return true;
        case KeyboardAction::Backspace:
            input.backspace();
            return true;
        case KeyboardAction::Delete:
            input.deleteForward();
            return true;
        case KeyboardAction::Paste:
            // The result is true even when the box is read-only or the clipboard gives no text: it
            // says that the action was an editing one, not that the text changed.
            pasteInput(input, clipboard);
            return true;
        default:
            return false;
    }
}

bool typeText(TextBox& input, std::u16string_view unicode) {
    const std::u16string units = UnicodeToInput(unicode);
    // Tested after the conversion, since text that is not empty can still lose all its characters
    // there.
    if (units.empty() || input.readOnly) return false;
    input.insert(units);
    return true;
}

// The clipboard holds ordinary Unicode: the symbols go there as their Unicode
// characters, so other programs show them properly.
void copyAnswerOrInput(const LiveAnswer& answer, const TextBox& input, Clipboard& clipboard) {
    clipboard.setText(InputToUnicode(answer.isNumber() ? answer.unshortened : input.text));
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
    // Reached only by a role outside the enumerators, as each case above returns.
    return false;
}

}  // namespace vellmark
