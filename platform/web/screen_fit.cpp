/*
 * Chooses the screen's size and orientation for a viewport and the magnification that goes with
 * it. The choice of class and the whole-pixel scale are worked out in device pixels, the result is
 * given in CSS pixels.
 */
#include "platform/web/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace vellmark {

namespace {

struct Size {
    int width;
    int height;
};

Size screenSize(bool hires, bool landscape) {
    const Size portrait = hires ? Size{480, 640} : Size{240, 320};
    return landscape ? Size{portrait.height, portrait.width} : portrait;
}

// A zero, negative or NaN ratio counts as 1, which keeps the division in cssScaleFor valid.
double ratioOf(const Viewport& v) {
    return v.pixelRatio > 0 ? v.pixelRatio : 1;
}

}  // namespace

double cssScaleFor(int width, int height, const Viewport& viewport) {
    if (width <= 0 || height <= 0) return 1;
    const double ratio = ratioOf(viewport);
    const double deviceWidth = std::floor(viewport.width * ratio);
    const double deviceHeight = std::floor(viewport.height * ratio);
    // For a 480 × 640 screen in a 500 × 700 viewport at ratio 2, the quotients are about 2.08 and
    // 2.19, so whole is 2 and the CSS scale 1.
    const double whole = std::floor(std::min(deviceWidth / width, deviceHeight / height));
    if (whole >= 1) return whole / ratio;
    const double fit = std::min(viewport.width / width, viewport.height / height);
    return fit > 0 ? fit : 1;
}

ScreenFit fitScreen(const Viewport& viewport, std::optional<bool> hires) {
    const bool landscape = viewport.width > viewport.height;
    if (!hires) {
        const double ratio = ratioOf(viewport);
        const Size large = screenSize(true, landscape);
        hires = std::floor(viewport.width * ratio) >= large.width &&
                std::floor(viewport.height * ratio) >= large.height;
    }
    const Size size = screenSize(*hires, landscape);
    return ScreenFit{size.width, size.height, cssScaleFor(size.width, size.height, viewport)};
}

}  // namespace vellmark
