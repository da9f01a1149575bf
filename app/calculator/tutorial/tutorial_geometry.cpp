#include "app/calculator/tutorial/tutorial_geometry.h"

namespace vellmark {
namespace {

// A landscape window loses 18·s of height above the keypad: the text starts
// that much higher (92·s instead of 110·s) and the "2nd" key's frame 2
// pixels lower.
constexpr TutorialGeometry kRows[] = {
    {.screenClass = kQvgaPortrait, .windowed = false, .textTop = 110},
    {.screenClass = kQvgaPortrait, .windowed = true, .textTop = 110},
    {.screenClass = kVgaPortrait, .windowed = false, .textTop = 220},
    {.screenClass = kVgaPortrait, .windowed = true, .textTop = 220},
    {.screenClass = kQvgaLandscape, .windowed = false, .textTop = 110, .compactTexts = true},
    {.screenClass = kQvgaLandscape,
     .windowed = true,
     .textTop = 92,
     .secondKeyDrop = 2,
     .compactTexts = true},
    {.screenClass = kVgaLandscape, .windowed = false, .textTop = 220},
    {.screenClass = kVgaLandscape, .windowed = true, .textTop = 184, .secondKeyDrop = 2},
};

static_assert(hasOneRowPerScreen(kRows));

}  // namespace

const TutorialGeometry& tutorialGeometry(ScreenClass screenClass, bool windowed) {
    return rowForScreen(kRows, screenClass, windowed);
}

}  // namespace vellmark
