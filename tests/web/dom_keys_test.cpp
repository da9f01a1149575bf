/*
 * Checks domKey, which turns a browser key position name and modifiers into a device key number
 * and a decision whether the page keeps the key. Each test walks a table with EXPECT_EQ, so a
 * wrong row is reported by its code and the remaining rows still run.
 */
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

#include "platform/core/gfx/input.h"

namespace vellmark {
namespace {

// Letters and digits are pinned at both ends of their runs: KeyZ must be kLetterA + 25 and Digit9
// kDigit0 + 9. Near misses such as "KeyAB", a bare "Key" and the empty name must give 0.
TEST(DomKeys, KeysByTheirPositionNames) {
    struct Case {
        const char* code;
        int device;
    };
    const Case cases[] = {
        {"KeyA", keys::kLetterA},
        {"KeyZ", keys::kLetterA + 25},
        {"Digit0", keys::kDigit0},
        {"Digit9", keys::kDigit0 + 9},
        {"Numpad7", keys::kNumpad0 + 7},
        {"NumpadDecimal", keys::kDecimal},
        {"Backspace", keys::kBackspace},
        {"Delete", keys::kDelete},
        {"ArrowLeft", keys::kLeft},
        {"End", keys::kEnd},
        {"Enter", keys::kEnter},
        {"NumpadEnter", keys::kEnter},
        {"Escape", keys::kEscape},
        {"ShiftRight", keys::kShift},
        {"F1", keys::kAppA},
        {"F3", keys::kAppC},
        {"Equal", keys::kOemPlus},
        {"Slash", keys::kOemSlash},
        // Keys the device has not: the browser keeps them.
        {"F5", 0},
        {"MetaLeft", 0},
        {"KeyAB", 0},
        {"Key", 0},
        {"Numpad", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(domKey(c.code, {}).deviceKey, c.device) << c.code;
}

// What the page keeps from the browser: the calculator's keys and commands,
// never the browser's own shortcuts nor the keys whose copy and paste events
// carry the clipboard.
TEST(DomKeys, PageKeepsItsOwnKeysAndLeavesTheBrowsersShortcuts) {
    struct Case {
        const char* code;
        DomModifiers modifiers;
        bool kept;
    };
    // The flags are positional: ctrl, then shift. The third is set only in the last row, where
    // KeyP goes to the browser although ctrl+shift+KeyP is kept.
    const DomModifiers none{}, ctrl{true, false, false}, ctrlShift{true, true, false};
    const Case cases[] = {
        {"Backspace", none, true},   {"F1", none, true},
        {"KeyX", none, true},        {"Space", none, true},
        {"KeyZ", ctrl, true},        {"KeyP", ctrlShift, true},
        {"Digit2", ctrlShift, true}, {"KeyR", ctrl, false},
        {"KeyT", ctrl, false},       {"KeyC", ctrl, false},
        {"KeyV", ctrl, false},       {"KeyV", ctrlShift, false},
        {"F5", none, false},         {"KeyP", {false, false, true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(domKey(c.code, c.modifiers).keepFromBrowser, c.kept)
            << c.code << " ctrl " << c.modifiers.ctrl << " shift " << c.modifiers.shift;
}

}  // namespace
}  // namespace vellmark
