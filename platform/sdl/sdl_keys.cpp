// The desktop keyboard as the device's keys.
#include <SDL.h>

#include "platform/core/gfx/input.h"
#include "platform/sdl/sdl_platform.h"

namespace vellmark {

namespace {

// One SDL key and the device key it stands for. Several SDL keys may share a device key, as both
// Shift keys do, so the table cannot be read backwards to a single SDL key.
struct KeyMapping {
    SDL_Keycode sdl;
    int device;
};

// Letters, digits and F4 onwards are mapped by range below. F1, F2 and F3
// stand for the application buttons A, B and C, the Windows key for start.
constexpr KeyMapping kKeys[] = {
    {SDLK_BACKSPACE, keys::kBackspace},
    {SDLK_TAB, keys::kTab},
    {SDLK_RETURN, keys::kEnter},
    {SDLK_KP_ENTER, keys::kEnter},
    {SDLK_ESCAPE, keys::kEscape},
    {SDLK_SPACE, keys::kSpace},
    {SDLK_PAGEUP, keys::kPageUp},
    {SDLK_PAGEDOWN, keys::kPageDown},
    {SDLK_END, keys::kEnd},
    {SDLK_HOME, keys::kHome},
    {SDLK_LEFT, keys::kLeft},
    {SDLK_UP, keys::kUp},
    {SDLK_RIGHT, keys::kRight},
    {SDLK_DOWN, keys::kDown},
    {SDLK_INSERT, keys::kInsert},
    {SDLK_DELETE, keys::kDelete},
    {SDLK_LSHIFT, keys::kShift},
    {SDLK_RSHIFT, keys::kShift},
    {SDLK_LCTRL, keys::kControl},
    {SDLK_RCTRL, keys::kControl},
    {SDLK_LALT, keys::kAlt},
    {SDLK_RALT, keys::kAlt},
    {SDLK_LGUI, keys::kStart},
    {SDLK_RGUI, keys::kStart},
    {SDLK_F1, keys::kAppA},
    {SDLK_F2, keys::kAppB},
    {SDLK_F3, keys::kAppC},
    {SDLK_KP_0, keys::kNumpad0},
    {SDLK_KP_1, keys::kNumpad0 + 1},
    {SDLK_KP_2, keys::kNumpad0 + 2},
    {SDLK_KP_3, keys::kNumpad0 + 3},
    {SDLK_KP_4, keys::kNumpad0 + 4},
    {SDLK_KP_5, keys::kNumpad0 + 5},
    {SDLK_KP_6, keys::kNumpad0 + 6},
    {SDLK_KP_7, keys::kNumpad0 + 7},
    {SDLK_KP_8, keys::kNumpad0 + 8},
    {SDLK_KP_9, keys::kNumpad0 + 9},
    {SDLK_KP_MULTIPLY, keys::kMultiply},
    {SDLK_KP_PLUS, keys::kAdd},
    {SDLK_KP_COMMA, keys::kSeparator},
    {SDLK_KP_MINUS, keys::kSubtract},
    {SDLK_KP_PERIOD, keys::kDecimal},
    {SDLK_KP_DIVIDE, keys::kDivide},
    {SDLK_NUMLOCKCLEAR, keys::kNumLock},
    {SDLK_SEMICOLON, 186},
    {SDLK_EQUALS, keys::kOemPlus},
    {SDLK_COMMA, keys::kOemComma},
    {SDLK_MINUS, keys::kOemMinus},
    {SDLK_PERIOD, keys::kOemPeriod},
    {SDLK_SLASH, keys::kOemSlash},
    {SDLK_BACKQUOTE, keys::kOemBackquote},
    {SDLK_LEFTBRACKET, keys::kOemOpenBracket},
    {SDLK_BACKSLASH, keys::kOemBackslash},
    {SDLK_RIGHTBRACKET, keys::kOemCloseBracket},
    {SDLK_QUOTE, keys::kOemQuote},
};

}  // namespace

// Turns an SDL keycode into a device key, or 0 when there is none; State::translate drops a key
// event that gives 0. The ranges are tried first and the table takes what they leave.
int deviceKeyFor(int sdlKeycode) {
    // SDL numbers letters and digits without gaps in ASCII order, so the distance from the first
    // one carries over: SDLK_d is 3 past SDLK_a and gives kLetterA + 3.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return keys::kLetterA + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return keys::kDigit0 + (sdlKeycode - SDLK_0);
    // F4 is the fourth function key, hence kF1 + 3; F12 gives kF1 + 11. F11 does not get here from
    // State::translate, which takes it first to rotate the screen.
    if (sdlKeycode >= SDLK_F4 && sdlKeycode <= SDLK_F12)
        return keys::kF1 + 3 + (sdlKeycode - SDLK_F4);
    for (const KeyMapping& k : kKeys)
        if (k.sdl == sdlKeycode) return k.device;
    return 0;
}

}  // namespace vellmark
