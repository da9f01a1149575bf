/*
 * Checks how fitScreen picks a screen size and CSS scale for a viewport given as width, height and
 * device pixel ratio. A table pins exact results, a second test fixes the screen class by
 * argument, and a sweep checks general bounds.
 */
#include "platform/web/screen_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vellmark {
namespace {

TEST(ScreenFit, ViewportChoosesTheScreenAndAWholeDevicePixelMagnification) {
    struct Case {
        const char* what;
        Viewport viewport;
        int width, height;
        double cssScale;
    };
    const Case cases[] = {
        {"desktop window, portrait", {1000, 1300, 1}, 480, 640, 2},
        {"desktop window, landscape", {1400, 900, 1}, 640, 480, 1},
        {"phone, portrait", {390, 844, 3}, 480, 640, 2.0 / 3},
        {"phone, landscape", {844, 390, 3}, 640, 480, 2.0 / 3},
        {"small window", {300, 400, 1}, 240, 320, 1},
        {"small window at twice the pixels", {300, 400, 2}, 480, 640, 0.5},
        {"odd pixel ratio", {412, 915, 2.625}, 480, 640, 2 / 2.625},
        // Not even one device pixel a screen pixel: shrunk to fit.
        {"tiny", {120, 200, 1}, 240, 320, 0.5},
    };
    // For the portrait phone, 390 × 3 gives 1170 device pixels: twice 480 fits and three times
    // does not, so the scale is 2/3.
    for (const Case& c : cases) {
        const ScreenFit fit = fitScreen(c.viewport);
        EXPECT_EQ(fit.width, c.width) << c.what;
        EXPECT_EQ(fit.height, c.height) << c.what;
        EXPECT_DOUBLE_EQ(fit.cssScale, c.cssScale) << c.what;
    }
}

// A running calculator keeps its screen class: a turn only swaps the sides.
TEST(ScreenFit, KnownClassOnlyTurns) {
    // The same viewport gives 640x480 in the table above; with false, 320x240 fits three times,
    // since a fourth would need 960 of the 900 rows.
    const ScreenFit small = fitScreen({1400, 900, 1}, false);
    EXPECT_EQ(small.width, 320);
    EXPECT_EQ(small.height, 240);
    EXPECT_DOUBLE_EQ(small.cssScale, 3);
    const ScreenFit large = fitScreen({300, 400, 1}, true);
    EXPECT_EQ(large.width, 480);
    // The large screen is kept even though it must shrink below one device pixel.
    EXPECT_DOUBLE_EQ(large.cssScale, 300.0 / 480);
}

// Each screen pixel covers whole device pixels whenever it can.
TEST(ScreenFit, MagnifiedScreenFitsAndIsCrisp) {
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 2.625, 3.0})
        for (double w = 200; w <= 2000; w += 37)
            for (double h : {300.0, 700.0, 1100.0}) {
                const Viewport v{w, h, ratio};
                const ScreenFit fit = fitScreen(v);
                // The tolerance absorbs rounding in scales such as 2 / 2.625.
                EXPECT_LE(fit.width * fit.cssScale, w + 1e-9);
                EXPECT_LE(fit.height * fit.cssScale, h + 1e-9);
                const double devicePixels = fit.cssScale * ratio;
                // Below one device pixel the screen is shrunk to fit, so a fraction is allowed
                // there.
                if (devicePixels >= 1) EXPECT_DOUBLE_EQ(devicePixels, std::round(devicePixels));
            }
}

}  // namespace
}  // namespace vellmark
