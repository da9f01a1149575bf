// Input: key codes, the device's key list, the events the window delivers,
// and the input service that reports the key state.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/gfx/geometry.h"
#include "platform/core/gfx/kit.h"

namespace vellmark {

// Key codes are the device's virtual-key codes. Letters and digits use their
// upper-case ASCII codes.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kDigit0 = 48;   // '0' .. '9' are 48 .. 57
inline constexpr int kLetterA = 65;  // 'A' .. 'Z' are 65 .. 90
inline constexpr int kStart = 91;
inline constexpr int kNumpad0 = 96;  // numeric keypad 0 .. 9 are 96 .. 105
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSeparator = 108;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;  // F1 .. F24 are 112 .. 135
inline constexpr int kNumLock = 144;
inline constexpr int kOemPlus = 187;  // "=" and "+"
inline constexpr int kOemComma = 188;
inline constexpr int kOemMinus = 189;
inline constexpr int kOemPeriod = 190;
inline constexpr int kOemSlash = 191;
inline constexpr int kOemBackquote = 192;
inline constexpr int kAppA = 193;  // the application buttons A, B, C
inline constexpr int kAppB = 194;
inline constexpr int kAppC = 195;
inline constexpr int kOemOpenBracket = 219;
inline constexpr int kOemBackslash = 220;
inline constexpr int kOemCloseBracket = 221;
inline constexpr int kOemQuote = 222;
}  // namespace keys

// The device's hardware buttons, the arrows already turned to the display orientation.
struct KeyList {
    int up = keys::kUp;
    int down = keys::kDown;
    int left = keys::kLeft;
    int right = keys::kRight;
    int start = keys::kStart;
    int a = keys::kAppA;
    int b = keys::kAppB;
    int c = keys::kAppC;

    friend bool operator==(const KeyList&, const KeyList&) = default;
};

// What the window delivers to the application's loop.
enum class EventType {
    Quit,        // ends the loop at once
    Close,       // the system's close command
    Destroy,     // the window is being destroyed
    Activate,    // the window became the active one
    Deactivate,  // the window lost the activation
    Minimize,    // the shell's private minimize request
    KeyDown,
    KeyUp,
    Text,  // characters typed, as the keyboard layout and its modifiers made them
    PenDown,
    PenMove,
    PenUp,
    PenDoubleTap,
};

struct Event {
    Event() = default;
    explicit Event(EventType t) : type(t) {}
    static Event pen(EventType t, int x, int y) {
        Event e(t);
        e.pos = Point{x, y};
        return e;
    }
    static Event keyDown(int key, bool repeat = false) {
        Event e(EventType::KeyDown);
        e.key = key;
        e.repeat = repeat;
        return e;
    }
    static Event keyUp(int key) {
        Event e(EventType::KeyUp);
        e.key = key;
        return e;
    }
    static Event typed(std::u16string text) {
        Event e(EventType::Text);
        e.text = std::move(text);
        return e;
    }

    EventType type = EventType::Quit;
    int key = 0;          // key events
    bool repeat = false;  // key down: an auto-repeat of a held key
    Point pos;            // pen events, in screen pixels
    std::u16string text;  // text events: Unicode

    friend bool operator==(const Event&, const Event&) = default;
};

class InputService {
  public:
    virtual ~InputService() = default;
    virtual KitResult open() = 0;
    virtual void close() = 0;
    virtual KeyList keyList() const = 0;
    // Whether a key (kShift, kControl, ...) is held now.
    virtual bool isKeyDown(int key) const = 0;
    // Whether a toggle key (kNumLock) is on.
    virtual bool isToggled(int key) const = 0;
};

}  // namespace vellmark
