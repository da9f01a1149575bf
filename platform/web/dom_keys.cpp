/*
 * Turns a browser key code into a device key number and decides whether the page withholds the key
 * from the browser. The code is first matched against three prefix ranges, then against a table of
 * fixed names; a code found in neither becomes 0 and an empty result. Modifiers affect only the
 * decision about the browser, not the key number. All data is constant, so calls are independent
 * of each other.
 */
#include "platform/web/dom_keys.h"

#include "platform/core/gfx/input.h"

namespace vellmark {

namespace {

struct DomKeyName {
    std::string_view code;
    int device;
};

// Letters, digits and the numeric keypad's digits are mapped by name below.
// F1, F2 and F3 are the application buttons A, B and C. The Meta keys stand
// for nothing: on a Mac they are the Ctrl of copy and paste, not the start
// button.
constexpr DomKeyName kDomKeys[] = {
    {"Backspace", keys::kBackspace},
    {"Tab", keys::kTab},
    {"Enter", keys::kEnter},
    {"NumpadEnter", keys::kEnter},
    {"Escape", keys::kEscape},
    {"Space", keys::kSpace},
    {"PageUp", keys::kPageUp},
    {"PageDown", keys::kPageDown},
    {"End", keys::kEnd},
    {"Home", keys::kHome},
    {"ArrowLeft", keys::kLeft},
    {"ArrowUp", keys::kUp},
    {"ArrowRight", keys::kRight},
    {"ArrowDown", keys::kDown},
    {"Insert", keys::kInsert},
    {"Delete", keys::kDelete},
    {"ShiftLeft", keys::kShift},
    {"ShiftRight", keys::kShift},
    {"ControlLeft", keys::kControl},
    {"ControlRight", keys::kControl},
    {"AltLeft", keys::kAlt},
    {"AltRight", keys::kAlt},
    {"F1", keys::kAppA},
    {"F2", keys::kAppB},
    {"F3", keys::kAppC},
    {"NumpadMultiply", keys::kMultiply},
    {"NumpadAdd", keys::kAdd},
    {"NumpadComma", keys::kSeparator},
    {"NumpadSubtract", keys::kSubtract},
    {"NumpadDecimal", keys::kDecimal},
    {"NumpadDivide", keys::kDivide},
    {"NumLock", keys::kNumLock},
    {"Semicolon", 186},
    {"Equal", keys::kOemPlus},
    {"Comma", keys::kOemComma},
    {"Minus", keys::kOemMinus},
    {"Period", keys::kOemPeriod},
    {"Slash", keys::kOemSlash},
    {"Backquote", keys::kOemBackquote},
    {"BracketLeft", keys::kOemOpenBracket},
    {"Backslash", keys::kOemBackslash},
    {"BracketRight", keys::kOemCloseBracket},
    {"Quote", keys::kOemQuote},
};

// "KeyA" .. "KeyZ", "Digit0" .. "Digit9", "Numpad0" .. "Numpad9".
struct NamedRange {
    std::string_view prefix;
    char first;
    char last;
    int device;
};

// The device keys of a range must be consecutive, because the lookup adds the character's distance
// from first to the base key.
constexpr NamedRange kNamedRanges[] = {
    {"Key", 'A', 'Z', keys::kLetterA},
    {"Digit", '0', '9', keys::kDigit0},
    {"Numpad", '0', '9', keys::kNumpad0},
};

int deviceKeyOf(std::string_view code) {
    for (const NamedRange& range : kNamedRanges) {
        // Exactly one character may follow the prefix, so "NumpadAdd" fails the length test and
        // falls through to the table. "KeyC" passes and gives kLetterA + 2.
        if (code.size() == range.prefix.size() + 1 && code.starts_with(range.prefix)) {
            const char c = code.back();
            if (c >= range.first && c <= range.last) return range.device + (c - range.first);
        }
    }
    for (const DomKeyName& key : kDomKeys)
        if (key.code == code) return key.device;
    return 0;
}

bool isLetterOrDigit(int key) {
    return (key >= keys::kLetterA && key < keys::kLetterA + 26) ||
           (key >= keys::kDigit0 && key < keys::kDigit0 + 10);
}

}  // namespace

DomKey domKey(std::string_view code, DomModifiers modifiers) {
    const int key = deviceKeyOf(code);
    if (key == 0) return DomKey{};
    // A key pressed with Alt is still reported to the device, but the browser may act on it too.
    if (!modifiers.ctrl) return DomKey{key, !modifiers.alt};
    const int letterC = keys::kLetterA + ('C' - 'A'), letterV = keys::kLetterA + ('V' - 'A');
    // Tested before the Shift rule, so Ctrl+Shift+C and Ctrl+Shift+V also go on to the browser.
    if (key == letterC || key == letterV) return DomKey{key, false};
    const bool command =
        key == keys::kLetterA + ('Z' - 'A') || (modifiers.shift && isLetterOrDigit(key));
    return DomKey{key, command};
}

}  // namespace vellmark
