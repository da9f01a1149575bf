#pragma once
// The browser's keyboard as the device's keys: a key event names its key by
// the physical position (KeyboardEvent.code, "KeyA", "ArrowLeft", ...).
#include <string_view>

namespace vellmark {

struct DomKey {
    int deviceKey = 0;  // 0: a key the device does not have
    // Whether the page keeps the browser from acting on the key itself.
    bool keepFromBrowser = false;
};

struct DomModifiers {
    bool ctrl = false;  // Control, or Command on a Mac
    bool shift = false;
    bool alt = false;
};

// The device key of a key event, and whether the browser must leave it to
// the page. Plain keys the device has stay with the page (Backspace must not
// go back a page, F1 must not open help); with Ctrl held only the
// calculator's own commands do (Ctrl+Z, and Ctrl+Shift with a letter or a
// digit for its symbols). Ctrl+C and Ctrl+V go on to the browser, whose copy
// and paste events carry the text; other Ctrl keys stay the browser's
// (reload, new tab).
DomKey domKey(std::string_view code, DomModifiers modifiers);

}  // namespace vellmark
