#include "app/calculator/keyboard.h"

#include <array>

#include "engine/core/symbols.h"

namespace vellmark {
namespace {

struct ControlKey {
    int key;
    std::u16string_view text;
};

// The integral sign inserts the call's opening bracket with it.
constexpr char16_t kIntegralText[] = {sym::integralSign, u'(', u'\0'};

// Ctrl + Shift + key: the symbols that have no key of their own.
constexpr std::array<ControlKey, 11> kControlShiftKeys{{
    {'2', sym::text<sym::squared>},
    {'E', sym::text<sym::e>},
    {'F', u"\xf2"},  // letter 242
    {'I', sym::text<sym::i>},
    {'N', sym::text<sym::exponentSign>},
    {'P', sym::text<sym::pi>},
    {'T', u"\xe5"},  // letter 229
    {'S', kIntegralText},
    {keys::kOemComma, u"},{"},
    {keys::kOemOpenBracket, u"{{"},
    {keys::kOemCloseBracket, u"}}"},
}};

struct CommandKey {
    int key;
    KeyboardAction::Kind kind;
};

// Keys that edit or command, with or without Ctrl.
constexpr std::array<CommandKey, 6> kPlainKeys{{
    {keys::kHome, KeyboardAction::CaretHome},
    {keys::kEnd, KeyboardAction::CaretEnd},
    {keys::kBackspace, KeyboardAction::Backspace},
    {keys::kDelete, KeyboardAction::Delete},
    {keys::kEscape, KeyboardAction::Clear},
    {keys::kEnter, KeyboardAction::Store},
}};

// Ctrl + key, with or without Shift (but Ctrl + Shift + Z is no undo).
constexpr std::array<CommandKey, 3> kControlKeys{{
    {'C', KeyboardAction::Copy},
    {'V', KeyboardAction::Paste},
    {'Z', KeyboardAction::Undo},
}};

}  // namespace

KeyboardAction keyboardAction(int key, const KeyList& keyList, KeyModifiers mod) {
    if (key == keyList.right) return KeyboardAction{KeyboardAction::CaretRight, {}};
    if (key == keyList.left) return KeyboardAction{KeyboardAction::CaretLeft, {}};
    for (const CommandKey& c : kPlainKeys)
        if (c.key == key) return KeyboardAction{c.kind, {}};
    if (mod.control) {
        for (const CommandKey& c : kControlKeys)
            if (c.key == key && !(key == 'Z' && mod.shift)) return KeyboardAction{c.kind, {}};
        if (mod.shift)
            for (const ControlKey& c : kControlShiftKeys)
                if (c.key == key)
                    return KeyboardAction{KeyboardAction::Insert, std::u16string(c.text)};
    }
    return {};
}

}  // namespace vellmark
