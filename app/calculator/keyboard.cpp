#include "app/calculator/keyboard.h"

#include <array>

#include "engine/core/symbols.h"

namespace vellmark {
namespace {

KeyboardAction insert(std::u16string text) {
    return KeyboardAction{KeyboardAction::Insert, std::move(text)};
}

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
