// The keyboard mapping of the input line.
#include "app/calculator/keyboard.h"

#include <gtest/gtest.h>

namespace vellmark {
namespace {

// Key presses edit and command; characters come as typed text, so a key
// that types a character does nothing here, with Shift or without.
TEST(KeyboardMapping, KeysEditAndCommand) {
    struct Case {
        int key;
        KeyModifiers modifiers;
        KeyboardAction::Kind kind;
        std::u16string text;
    };
    const KeyModifiers none{}, shift{true, false}, control{false, true}, controlShift{true, true};
    const Case cases[] = {
        {'A', none, KeyboardAction::None, u""},
        {'Z', shift, KeyboardAction::None, u""},
        {'8', shift, KeyboardAction::None, u""},  // "*" arrives as text
        {keys::kOemPlus, shift, KeyboardAction::None, u""},
        {keys::kNumpad0 + 5, none, KeyboardAction::None, u""},
        {keys::kMultiply, none, KeyboardAction::None, u""},
        {keys::kSpace, none, KeyboardAction::None, u""},
        {keys::kEnter, none, KeyboardAction::Store, u""},
        {keys::kEscape, none, KeyboardAction::Clear, u""},
        {keys::kHome, none, KeyboardAction::CaretHome, u""},
        {keys::kEnd, shift, KeyboardAction::CaretEnd, u""},
        {keys::kBackspace, none, KeyboardAction::Backspace, u""},
        {keys::kBackspace, control, KeyboardAction::Backspace, u""},
        {keys::kDelete, none, KeyboardAction::Delete, u""},
        {keys::kLeft, none, KeyboardAction::CaretLeft, u""},
        {keys::kRight, none, KeyboardAction::CaretRight, u""},
        {'C', control, KeyboardAction::Copy, u""},
        {'V', controlShift, KeyboardAction::Paste, u""},
        {'Z', control, KeyboardAction::Undo, u""},
        {'Z', controlShift, KeyboardAction::None, u""},
        {'P', controlShift, KeyboardAction::Insert, u"\xed"},
        {'2', controlShift, KeyboardAction::Insert, u"\x85"},
        {'N', controlShift, KeyboardAction::Insert, u"\x80"},
        {'S', controlShift, KeyboardAction::Insert, u"\x84("},
        {keys::kOemComma, controlShift, KeyboardAction::Insert, u"},{"},
        {'P', control, KeyboardAction::None, u""},  // other Ctrl combinations
        {'Q', controlShift, KeyboardAction::None, u""},
    };
    for (const Case& c : cases) {
        KeyboardAction action = keyboardAction(c.key, KeyList{}, c.modifiers);
        EXPECT_EQ(action.kind, c.kind) << c.key;
        EXPECT_EQ(action.text, c.text) << c.key;
    }
}

TEST(KeyboardMapping, ArrowsFollowTheKeyList) {
    // A rotated display turns the arrows: the key list says which is which.
    KeyList rotated;
    rotated.left = keys::kUp;
    rotated.right = keys::kDown;
    EXPECT_EQ(keyboardAction(keys::kUp, rotated, {}).kind, KeyboardAction::CaretLeft);
    EXPECT_EQ(keyboardAction(keys::kDown, rotated, {}).kind, KeyboardAction::CaretRight);
    EXPECT_EQ(keyboardAction(keys::kLeft, rotated, {}).kind, KeyboardAction::None);
}

}  // namespace
}  // namespace vellmark
