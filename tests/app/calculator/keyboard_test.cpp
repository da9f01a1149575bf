// The keyboard mapping of the input line.
#include "app/calculator/keyboard.h"

#include <gtest/gtest.h>

namespace vellmark {
namespace {

TEST(KeyboardMapping, KeysGiveTheirCharacters) {
    struct Case {
        int key;
        KeyModifiers modifiers;
        KeyboardAction::Kind kind;
        std::u16string text;
    };
    const KeyModifiers none{}, shift{true, false, false}, control{false, true, false},
        controlShift{true, true, false}, numLock{false, false, true};
    const Case cases[] = {
        {'A', none, KeyboardAction::Insert, u"a"},
        {'Z', shift, KeyboardAction::Insert, u"z"},  // always lower case
        {'7', none, KeyboardAction::Insert, u"7"},
        {'0', shift, KeyboardAction::Insert, u")"},
        {'9', shift, KeyboardAction::Insert, u"("},
        {'6', shift, KeyboardAction::Insert, u"^"},
        {keys::kOemPlus, none, KeyboardAction::Insert, u"="},
        {keys::kOemPlus, shift, KeyboardAction::Insert, u"+"},
        {keys::kOemMinus, shift, KeyboardAction::Insert, u"_"},
        {keys::kOemSlash, none, KeyboardAction::Insert, u"/"},
        {keys::kOemOpenBracket, shift, KeyboardAction::Insert, u"{"},
        {keys::kOemCloseBracket, shift, KeyboardAction::Insert, u"}"},
        {keys::kOemOpenBracket, none, KeyboardAction::None, u""},
        {keys::kNumpad0 + 5, numLock, KeyboardAction::Insert, u"5"},
        {keys::kNumpad0 + 5, none, KeyboardAction::None, u""},
        {keys::kMultiply, numLock, KeyboardAction::Insert, u"*"},
        {keys::kDivide, numLock, KeyboardAction::Insert, u"/"},
        {keys::kSpace, none, KeyboardAction::Insert, u" "},
        {keys::kEnter, none, KeyboardAction::None, u""},
        {keys::kBackspace, none, KeyboardAction::Backspace, u""},
        {keys::kDelete, none, KeyboardAction::Delete, u""},
        {keys::kLeft, none, KeyboardAction::CaretLeft, u""},
        {keys::kRight, none, KeyboardAction::CaretRight, u""},
        {'C', control, KeyboardAction::Copy, u""},
        {'V', controlShift, KeyboardAction::Paste, u""},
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
