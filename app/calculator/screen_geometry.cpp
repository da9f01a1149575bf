/*
 * Sorts a display size into one of four screen classes and hands out the fixed row of control
 * positions for that class. A caller turns width, height and task bar height into a ScreenClass,
 * then asks for its row with the windowed flag, which the size alone does not tell. Both steps
 * look up constant tables, so no state is kept and changing one row leaves the other seven screens
 * as they were.
 */
#include "app/calculator/screen_geometry.h"

namespace vellmark {
namespace {

// The height is that of the whole display: screenClassOf takes the task bar off itself, so a row
// must not hold a shortened height.
struct KnownScreen {
    int width = 0;
    int height = 0;
    ScreenClass screenClass;
};

// The displays that are not of the 240 × 320 family.
constexpr KnownScreen kKnownScreens[] = {
    {480, 640, {.hires = true, .landscape = false}},
    {640, 480, {.hires = true, .landscape = true}},
    {320, 240, {.hires = false, .landscape = true}},
};

// One row per screen class, full screen then windowed. A window loses the
// status bar: the header moves up to -s, the keypad 18·s up (its rows packed
// 2·s closer in landscape), and the key frames lose 2·s at each side.
constexpr ScreenGeometry kScreens[] = {
    {.screenClass = kQvgaPortrait,
     .windowed = false,
     .scale = 1,
     .imageSet = SkinSet::Qvga,
     .keypad = {.columns = 4, .origin = {10, 100}, .keyCut = 0, .rowOverlap = 0, .labelLift = 0},
     .header = {.top = 10, .inputOverlap = 2, .answerDrop = 0},
     .slots = {.count = 4, .left = 15, .touchDrop = 3, .touchHeight = 24},
     .sides = {.cutTop = 0, .cutBottom = 0, .endBelowAbout = 1}},
    {.screenClass = kQvgaPortrait,
     .windowed = true,
     .scale = 1,
     .imageSet = SkinSet::Qvga,
     .keypad = {.columns = 4, .origin = {10, 82}, .keyCut = 2, .rowOverlap = 0, .labelLift = 0},
     .header = {.top = -1, .inputOverlap = 3, .answerDrop = 0},
     .slots = {.count = 4, .left = 15, .touchDrop = 2, .touchHeight = 24},
     .sides = {.cutTop = 4, .cutBottom = 0, .endBelowAbout = 1}},
    {.screenClass = kVgaPortrait,
     .windowed = false,
     .scale = 2,
     .imageSet = SkinSet::Vga,
     .keypad = {.columns = 4, .origin = {10, 204}, .keyCut = 0, .rowOverlap = 0, .labelLift = 1},
     .header = {.top = 20, .inputOverlap = 4, .answerDrop = 2},
     .slots = {.count = 4, .left = 18, .touchDrop = 6, .touchHeight = 40},
     .sides = {.cutTop = 0, .cutBottom = 0, .endBelowAbout = 4}},
    {.screenClass = kVgaPortrait,
     .windowed = true,
     .scale = 2,
     .imageSet = SkinSet::Vga,
     .keypad = {.columns = 4, .origin = {10, 168}, .keyCut = 4, .rowOverlap = 0, .labelLift = 1},
     .header = {.top = -2, .inputOverlap = 6, .answerDrop = 2},
     .slots = {.count = 4, .left = 18, .touchDrop = 6, .touchHeight = 40},
     .sides = {.cutTop = 8, .cutBottom = 0, .endBelowAbout = 4}},
    {.screenClass = kQvgaLandscape,
     .windowed = false,
     .scale = 1,
     .imageSet = SkinSet::Qvga,
     .keypad = {.columns = 5, .origin = {23, 98}, .keyCut = 0, .rowOverlap = 0, .labelLift = 0},
     .header = {.top = 10, .inputOverlap = 2, .answerDrop = 0},
     .slots = {.count = 5, .left = 27, .touchDrop = 3, .touchHeight = 24},
     .sides = {.cutTop = 0, .cutBottom = 69, .endBelowAbout = 1}},
    {.screenClass = kQvgaLandscape,
     .windowed = true,
     .scale = 1,
     .imageSet = SkinSet::Qvga,
     .keypad = {.columns = 5, .origin = {23, 80}, .keyCut = 2, .rowOverlap = 2, .labelLift = 0},
     .header = {.top = -1, .inputOverlap = 3, .answerDrop = 0},
     .slots = {.count = 5, .left = 27, .touchDrop = 2, .touchHeight = 24},
     .sides = {.cutTop = 4, .cutBottom = 69, .endBelowAbout = 1}},
    {.screenClass = kVgaLandscape,
     .windowed = false,
     .scale = 2,
     .imageSet = SkinSet::Vga,
     .keypad = {.columns = 5, .origin = {33, 194}, .keyCut = 0, .rowOverlap = 0, .labelLift = 1},
     .header = {.top = 20, .inputOverlap = 4, .answerDrop = 2},
     .slots = {.count = 5, .left = 42, .touchDrop = 6, .touchHeight = 40},
     .sides = {.cutTop = 0, .cutBottom = 136, .endBelowAbout = 4}},
    {.screenClass = kVgaLandscape,
     .windowed = true,
     .scale = 2,
     .imageSet = SkinSet::Vga,
     .keypad = {.columns = 5, .origin = {33, 158}, .keyCut = 4, .rowOverlap = 4, .labelLift = 1},
     .header = {.top = -2, .inputOverlap = 6, .answerDrop = 2},
     .slots = {.count = 5, .left = 42, .touchDrop = 6, .touchHeight = 40},
     .sides = {.cutTop = 8, .cutBottom = 136, .endBelowAbout = 4}},
};

// rowForScreen dereferences the row it finds without testing for the table's end, so a missing row
// has to stop the build here. ScreenClass has only two flags, so the four classes checked are all
// its values.
static_assert(hasOneRowPerScreen(kScreens));

}  // namespace

ScreenClass screenClassOf(int width, int height, int taskBar) {
    for (const KnownScreen& known : kKnownScreens) {
        // With a task bar of 52, 480 × 588 is 640 - 52 and so hires portrait, while 480 × 600
        // matches nothing. No two rows share a width, so their order does not matter.
        if (width == known.width && (height == known.height || height == known.height - taskBar))
            return known.screenClass;
    }
    // 240 × 320 itself also ends here, as it has no row; an unknown size is not reported as an
    // error.
    return kQvgaPortrait;
}

// The reference is to a constant that lives as long as the program, so a ScreenPainter may keep
// it. A hires landscape window gets scale 2 and five key columns from (33, 158).
const ScreenGeometry& screenGeometry(ScreenClass screenClass, bool windowed) {
    return rowForScreen(kScreens, screenClass, windowed);
}

}  // namespace vellmark
