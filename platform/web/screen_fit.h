#pragma once
// The calculator's screen in a browser's viewport: the screen class follows
// the viewport's shape and size, and the screen is magnified to fill as much
// of it as whole device pixels allow, so that every screen pixel stays a
// sharp square.
#include <optional>

namespace vellmark {

// A viewport in CSS pixels, and device pixels per CSS pixel.
struct Viewport {
    double width = 0;
    double height = 0;
    double pixelRatio = 1;
};

struct ScreenFit {
    // The screen in its own pixels: 480 × 640 or 240 × 320, turned in landscape.
    int width = 0;
    int height = 0;
    // CSS pixels per screen pixel.
    double cssScale = 1;
};

// Landscape when the viewport is wider than tall. The large screen when it
// fits in the viewport's device pixels (`hires` fixes the choice: a running
// calculator keeps its screen class and only turns).
ScreenFit fitScreen(const Viewport& viewport, std::optional<bool> hires = std::nullopt);

// CSS pixels per screen pixel for a width × height screen: the largest whole
// number of device pixels that fits, or, when not even one does, the scale
// that just fits.
double cssScaleFor(int width, int height, const Viewport& viewport);

}  // namespace vellmark
