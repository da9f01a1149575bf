// The screen classes and their geometry rows.
#include "app/calculator/screen_geometry.h"

#include <gtest/gtest.h>

namespace vellmark {
namespace {

constexpr ScreenClass kQvgaPortrait{false, false}, kVgaPortrait{true, false},
    kQvgaLandscape{false, true}, kVgaLandscape{true, true};

TEST(ScreenClass, DecidedByDisplaySizeWithOrWithoutTheTaskBar) {
    struct Case {
        int width, height, taskBar;
        ScreenClass expected;
    };
    const Case cases[] = {
        {480, 640, 0, kVgaPortrait},   {480, 614, 26, kVgaPortrait},
        {640, 480, 0, kVgaLandscape},  {640, 454, 26, kVgaLandscape},
        {320, 240, 0, kQvgaLandscape}, {320, 214, 26, kQvgaLandscape},
        {240, 320, 0, kQvgaPortrait},  {240, 294, 26, kQvgaPortrait},
        {480, 600, 26, kQvgaPortrait},  // neither the full nor the reduced height
        {400, 300, 0, kQvgaPortrait},   // an unknown display is of the 240 × 320 family
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenClassOf(c.width, c.height, c.taskBar), c.expected)
            << c.width << "x" << c.height << " bar " << c.taskBar;
}

TEST(ScreenGeometry, EveryClassHasItsRowAndTheKeypadSitsWhereTheWindowPutsIt) {
    struct Case {
        ScreenClass screenClass;
        int windowedKeypadTop;
    };
    // y0 = (portrait 102, landscape 95 + 3 on QVGA or + 2 on VGA) - 2 on QVGA
    // portrait - 18 in a window, then doubled on VGA.
    const Case cases[] = {
        {kQvgaPortrait, 82}, {kVgaPortrait, 168}, {kQvgaLandscape, 80}, {kVgaLandscape, 158}};
    for (const Case& c : cases) {
        for (bool windowed : {false, true}) {
            const ScreenGeometry& g = screenGeometry(c.screenClass, windowed);
            EXPECT_EQ(g.screenClass, c.screenClass);
            EXPECT_EQ(g.windowed, windowed);
            EXPECT_EQ(g.scale, c.screenClass.hires ? 2 : 1);
            EXPECT_EQ(g.slots.count, c.screenClass.landscape ? 5 : 4);
            if (windowed) {
                EXPECT_EQ(g.keypad.origin.y, c.windowedKeypadTop);
            }
        }
        // The window raises the keypad by 18·s.
        EXPECT_EQ(screenGeometry(c.screenClass, false).keypad.origin.y - c.windowedKeypadTop,
                  18 * screenGeometry(c.screenClass, false).scale);
    }
}

}  // namespace
}  // namespace vellmark
