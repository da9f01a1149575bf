#include "platform/web/frame_changes.h"

#include <gtest/gtest.h>

#include <random>

namespace vellmark {
namespace {

// The canvas after putting the bands of each frame, as the page does.
struct Canvas {
    Surface shown;

    void show(const Surface& next) {
        if (shown.width() != next.width() || shown.height() != next.height())
            shown = Surface(next.width(), next.height(), 0x1234);  // what was there before
        for (const Rect& band : changedBands(shown, next)) copyArea(next, band, shown);
    }
};

TEST(FrameChanges, EqualFramesChangeNothingAndANewSizeChangesAll) {
    Surface a(40, 30, toPixel(Color{231, 231, 231}));
    EXPECT_TRUE(changedBands(a, a).empty());
    EXPECT_EQ(changedBands(Surface(), a), std::vector<Rect>{a.bounds()});
    EXPECT_EQ(changedBands(Surface(30, 40), a), std::vector<Rect>{a.bounds()});
    EXPECT_TRUE(changedBands(a, Surface()).empty());
}

TEST(FrameChanges, BandsHoldTheChangedRowsBetweenTheirOutermostColumns) {
    Surface before(40, 30, 0);
    Surface after = before;
    after.setPixel(5, 3, 0xffff);  // one band of rows 3-4
    after.setPixel(20, 4, 0xffff);
    after.setPixel(39, 10, 0xffff);  // a band of row 10 alone
    EXPECT_EQ(changedBands(before, after),
              (std::vector<Rect>{Rect{5, 3, 21, 5}, Rect{39, 10, 40, 11}}));
}

// Whatever the frames, the canvas ends up showing the last one, and the
// bands cover no unchanged row.
TEST(FrameChanges, CanvasAlwaysShowsTheLastFrame) {
    std::mt19937 random(7);
    Canvas canvas;
    Surface frame(64, 48, 0);
    for (int step = 0; step < 200; ++step) {
        if (step == 100) frame = Surface(48, 64, 0);  // the screen turned
        const int changes = static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            const int x = static_cast<int>(random() % frame.width());
            const int y = static_cast<int>(random() % frame.height());
            frame.fillRect(Rect::fromSize(x, y, 1 + random() % 9, 1 + random() % 9),
                           Color{static_cast<std::uint8_t>(random()), 0, 0});
        }
        const Surface before = canvas.shown;
        canvas.show(frame);
        ASSERT_EQ(canvas.shown, frame) << step;
        if (before.width() != frame.width()) continue;
        for (const Rect& band : changedBands(before, frame))
            for (int y = band.top; y < band.bottom; ++y)
                EXPECT_NE(std::vector<Pixel>(before.row(y), before.row(y) + frame.width()),
                          std::vector<Pixel>(frame.row(y), frame.row(y) + frame.width()))
                    << step << " row " << y;
    }
}

TEST(FrameChanges, RgbaWidensEachPixelAsTheSavedFramesDo) {
    Surface s(3, 2, 0);
    s.setPixel(1, 1, toPixel(Color{255, 0, 255}));
    s.setPixel(2, 1, static_cast<Pixel>(0x8410));  // the middle of each channel
    std::vector<std::uint8_t> rgba;
    toRgba(s, Rect{1, 1, 3, 2}, rgba);
    const Color mid = toColor(0x8410);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 255, 255, mid.r, mid.g, mid.b, 255}));
}

}  // namespace
}  // namespace vellmark
