#pragma once
// The 20-key keypad: the labels of both orientations in primary and
// second-function mode, and what a tap on each key puts into the input line.
#include <string>
#include <string_view>

namespace vellmark {

inline constexpr int kKeyCount = 20;
inline constexpr int kSecondKey = 0;

enum class KeyRole {
    Second,     // "2nd": toggles the second-function mode
    Backspace,  // drawn as an arrow, removes the character before the caret
    Insert,     // inserts `text`
    Hidden,     // landscape keys 15 and 19: neither drawn nor tappable
};

struct KeyFace {
    KeyRole role = KeyRole::Insert;
    std::u16string_view label;  // what the key shows
    std::u16string_view text;   // what a tap inserts
    bool function = false;      // a function key: inserts its label and "("
};

// The key `index` (0 to 19) of the keypad for the orientation and mode.
const KeyFace& keyFace(int index, bool landscape, bool secondMode);

}  // namespace vellmark
