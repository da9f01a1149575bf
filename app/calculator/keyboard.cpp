#include "app/calculator/keyboard.h"

#include <array>

namespace vellmark {
namespace {

KeyboardAction insert(std::u16string text) {
    return KeyboardAction{KeyboardAction::Insert, std::move(text)};
}

struct ControlKey {
    int key;
    std::u16string_view text;
};

// Ctrl + Shift + key: the symbols that have no key of their own.
constexpr std::array<ControlKey, 11> kControlShiftKeys{{
    {'2', u"\x85"},   // superscript 2
    {'E', u"\xdc"},   // e
    {'F', u"\xf2"},   // letter 242
    {'I', u"\xdd"},   // i
    {'N', u"\x80"},   // exponent sign
    {'P', u"\xed"},   // pi
    {'T', u"\xe5"},   // letter 229
    {'S', u"\x84("},  // integral sign
    {keys::kOemComma, u"},{"},
    {keys::kOemOpenBracket, u"{{"},
    {keys::kOemCloseBracket, u"}}"},
}};

constexpr std::u16string_view kShiftedDigits = u")!@#$%^&*(";
constexpr std::u16string_view kNumpadOperators = u"*+,-./";  // 106 .. 111
constexpr std::u16string_view kPunctuation = u"=,-./";       // 187 .. 191
constexpr std::u16string_view kShiftedPunctuation = u"+,_./";

}  // namespace

KeyboardAction keyboardAction(int key, const KeyList& keyList, KeyModifiers mod) {
    if (key == keyList.right) return KeyboardAction{KeyboardAction::CaretRight, {}};
    if (key == keyList.left) return KeyboardAction{KeyboardAction::CaretLeft, {}};
    if (mod.numLock && key >= keys::kNumpad0 && key <= keys::kNumpad0 + 9)
        return insert(std::u16string(1, static_cast<char16_t>(u'0' + key - keys::kNumpad0)));
    if (mod.numLock && key >= keys::kMultiply && key <= keys::kDivide)
        return insert(std::u16string(1, kNumpadOperators[key - keys::kMultiply]));
    if (key == keys::kBackspace) return KeyboardAction{KeyboardAction::Backspace, {}};
    if (key == keys::kDelete) return KeyboardAction{KeyboardAction::Delete, {}};
    if (key == keys::kEnter) return {};
    if (key == keys::kSpace) return insert(u" ");
    if (mod.control) {
        if (key == 'C') return KeyboardAction{KeyboardAction::Copy, {}};
        if (key == 'V') return KeyboardAction{KeyboardAction::Paste, {}};
        if (mod.shift)
            for (const ControlKey& c : kControlShiftKeys)
                if (c.key == key) return insert(std::u16string(c.text));
        return {};
    }
    if (key >= keys::kLetterA && key <= keys::kLetterA + 25)
        return insert(std::u16string(1, static_cast<char16_t>(u'a' + key - keys::kLetterA)));
    if (key >= keys::kDigit0 && key <= keys::kDigit0 + 9) {
        int digit = key - keys::kDigit0;
        return insert(std::u16string(
            1, mod.shift ? kShiftedDigits[digit] : static_cast<char16_t>(u'0' + digit)));
    }
    if (key >= keys::kOemPlus && key <= keys::kOemSlash) {
        int i = key - keys::kOemPlus;
        return insert(std::u16string(1, mod.shift ? kShiftedPunctuation[i] : kPunctuation[i]));
    }
    if (mod.shift && key == keys::kOemOpenBracket) return insert(u"{");
    if (mod.shift && key == keys::kOemCloseBracket) return insert(u"}");
    return {};
}

}  // namespace vellmark
