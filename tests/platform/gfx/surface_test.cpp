/*
 * Checks drawing on surfaces of 16-bit pixels: colour conversion, rectangles, clipping, fills,
 * lines and blits. Shape tests draw in one colour on a fresh surface, whose pixels are 0, and
 * compare the whole set of coloured points with an expected set, so a stray pixel fails just as a
 * missing one does. Blit tests copy a small sprite onto a known background, which shows where
 * nothing was written. Drawn rectangles include their left and top edges but not right and bottom.
 */
#include "platform/core/gfx/surface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace vellmark {
namespace {

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kWhite{255, 255, 255};

// Compares stored pixels, so a colour has to go through toPixel first. Black would be of no use on
// a fresh surface, where untouched pixels are 0 too.
std::set<std::pair<int, int>> pixelsOf(const Surface& s, Pixel p) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == p) out.insert({x, y});
    return out;
}

// Red and blue lose their low three bits and green its low two, without rounding. So (7, 3, 7)
// becomes 0, while (8, 4, 8) sets the lowest bit of each field: 0x0800 + 0x0020 + 0x0001 = 0x0821.
TEST(ColorTest, ConvertsToFiveSixFiveByKeepingTheHighBits) {
    struct Case {
        Color in;
        Pixel out;
    } cases[] = {
        {{0, 0, 0}, 0x0000},       {{255, 255, 255}, 0xFFFF}, {{255, 0, 255}, 0xF81F},
        {{255, 0, 0}, 0xF800},     {{0, 255, 0}, 0x07E0},     {{0, 0, 255}, 0x001F},
        {{7, 3, 7}, 0x0000},       {{8, 4, 8}, 0x0821},       {{231, 231, 231}, 0xE73C},
        {{128, 128, 128}, 0x8410},
    };
    for (const Case& c : cases) EXPECT_EQ(toPixel(c.in), c.out) << int(c.in.r);
    EXPECT_EQ(kTransparentPixel, 0xF81F);
}

TEST(ColorTest, WideningKeepsFullIntensityAndRoundTrips) {
    EXPECT_EQ(toColor(0xFFFF), (Color{255, 255, 255}));
    EXPECT_EQ(toColor(0x0000), (Color{0, 0, 0}));
    EXPECT_EQ(toColor(0xF81F), kMagenta);
    // Steps of 97 sample 676 values across the range. The counter is wider than a pixel because a
    // 16-bit one could never exceed 0xFFFF, and the loop would not end.
    for (unsigned p = 0; p <= 0xFFFF; p += 97) EXPECT_EQ(toPixel(toColor(Pixel(p))), p);
}

// A point is inside only if left < x < right and top < y < bottom, unlike in drawing. A 1×1
// rectangle therefore holds no point, and a 2×2 one at the origin only (1, 1).
TEST(RectTest, HitTestExcludesTheBorders) {
    Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains(11, 21));
    EXPECT_TRUE(r.contains(29, 39));
    EXPECT_FALSE(r.contains(10, 25));
    EXPECT_FALSE(r.contains(30, 25));
    EXPECT_FALSE(r.contains(15, 20));
    EXPECT_FALSE(r.contains(15, 40));
    EXPECT_FALSE((Rect{0, 0, 1, 1}).contains(0, 0));
    EXPECT_TRUE((Rect{0, 0, 2, 2}).contains(1, 1));
}

TEST(RectTest, IntersectionOfDisjointRectsIsEmpty) {
    EXPECT_EQ((Rect{0, 0, 10, 10}).intersect(Rect{5, 5, 20, 20}), (Rect{5, 5, 10, 10}));
    EXPECT_TRUE((Rect{0, 0, 10, 10}).intersect(Rect{10, 0, 20, 10}).isEmpty());
}

TEST(SurfaceTest, NewSurfaceClipsToItsBoundsAndEmptySizesGiveNothing) {
    Surface s(8, 6);
    EXPECT_EQ(s.clip(), (Rect{0, 0, 8, 6}));
    EXPECT_EQ(s.pixel(3, 3), 0);
    EXPECT_TRUE(Surface(0, 5).isEmpty());
    EXPECT_TRUE(Surface(-3, 5).isEmpty());
    Surface empty;
    empty.fillRect(Rect{0, 0, 10, 10}, kRed);
    empty.drawLine(0, 0, 9, 9, kRed);
    empty.blit(s, 0, 0);
    EXPECT_EQ(empty.pixel(0, 0), 0);
}

TEST(SurfaceTest, ClippingRectangleIsKeptInsideTheSurface) {
    Surface s(8, 6);
    s.setClip(Rect{-5, 2, 4, 100});
    EXPECT_EQ(s.clip(), (Rect{0, 2, 4, 6}));
    // A clip wholly outside the surface leaves nothing to draw on, so even fill changes no pixel.
    s.setClip(Rect{20, 20, 30, 30});
    EXPECT_TRUE(s.clip().isEmpty());
    s.fill(kRed);
    EXPECT_TRUE(pixelsOf(s, toPixel(kRed)).empty());
    s.resetClip();
    EXPECT_EQ(s.clip(), s.bounds());
}

TEST(SurfaceTest, FillRectStaysInsideClipAndSurface) {
    Surface s(8, 6);
    s.setClip(Rect{1, 1, 6, 5});
    // Fill and clip overlap in columns 1 to 5 and rows 3 and 4; right 6 and bottom 5 are excluded.
    s.fillRect(Rect{-10, 3, 100, 100}, kRed);
    std::set<std::pair<int, int>> expected;
    for (int y = 3; y < 5; ++y)
        for (int x = 1; x < 6; ++x) expected.insert({x, y});
    EXPECT_EQ(pixelsOf(s, toPixel(kRed)), expected);
    s.setPixel(0, 0, kBlue);  // outside the clip: ignored
    EXPECT_EQ(s.pixel(0, 0), 0);
}

TEST(SurfaceTest, FillWithOpacityBlends) {
    Surface s(2, 1);
    s.fill(kWhite);
    s.fillRect(Rect{0, 0, 1, 1}, Color{0, 0, 0}, 128);
    Color c = s.colorAt(0, 0);
    // Black at 128 over white leaves 255 - 128 = 127. The tolerance of 8 is one step of a five-bit
    // channel, since the result is stored with that precision.
    EXPECT_NEAR(c.r, 127, 8);
    EXPECT_NEAR(c.g, 127, 8);
    EXPECT_EQ(s.colorAt(1, 0), kWhite);
    s.fillRect(Rect{1, 0, 2, 1}, Color{0, 0, 0}, 0);
    EXPECT_EQ(s.colorAt(1, 0), kWhite);
}

TEST(SurfaceTest, RectOutlineDrawsOnlyTheBorderInside) {
    Surface s(6, 6);
    s.drawRectOutline(Rect{1, 1, 5, 4}, kRed);
    std::set<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2},
                                              {4, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}};
    EXPECT_EQ(pixelsOf(s, toPixel(kRed)), expected);
}

// From (0, 0) to (6, 2) the height is x / 3: 0.33 at x = 1 rounds to 0, 0.67 at x = 2 to 1 and
// 1.67 at x = 5 to 2. Drawn backwards, the line must cover the same pixels. Equal end points give
// one pixel.
TEST(SurfaceTest, LinesIncludeBothEndsAndFollowTheNearestPixels) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<std::pair<int, int>> pixels;
    } cases[] = {
        {1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {3, 0, 3, 3, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        {6, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        {0, 0, 2, 6, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}},
        {4, 4, 4, 4, {{4, 4}}},
    };
    for (const Case& c : cases) {
        Surface s(8, 8);
        s.drawLine(c.x0, c.y0, c.x1, c.y1, kRed);
        EXPECT_EQ(pixelsOf(s, toPixel(kRed)), c.pixels)
            << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    }
}

TEST(SurfaceTest, LinesAreClippedAndFarEndPointsCostNothing) {
    Surface s(8, 8);
    s.setClip(Rect{2, 0, 6, 8});
    // The ends lie 4000000000 apart, more than a signed 32-bit int can hold, so the line's
    // arithmetic needs a wider type. Walking every step would take billions of turns for the four
    // pixels within the clip.
    s.drawLine(-2000000000, 3, 2000000000, 3, kRed);
    std::set<std::pair<int, int>> row = {{2, 3}, {3, 3}, {4, 3}, {5, 3}};
    EXPECT_EQ(pixelsOf(s, toPixel(kRed)), row);

    Surface t(8, 8);
    t.drawLine(-2147483647, -2147483647, 2147483647, 2147483647, kBlue);
    std::set<std::pair<int, int>> diagonal;
    for (int i = 0; i < 8; ++i) diagonal.insert({i, i});
    EXPECT_EQ(pixelsOf(t, toPixel(kBlue)), diagonal);
}

class BlitTest : public ::testing::Test {
  protected:
    // A 3×2 sprite: red, magenta, blue / white, red, magenta.
    Surface sprite() {
        Surface s(3, 2);
        s.setPixel(0, 0, kRed);
        s.setPixel(1, 0, kMagenta);
        s.setPixel(2, 0, kBlue);
        s.setPixel(0, 1, kWhite);
        s.setPixel(1, 1, kRed);
        s.setPixel(2, 1, kMagenta);
        return s;
    }
    // Must stay declared before target, whose initialiser reads it, as members are initialised in
    // order of declaration. It differs from 0 and from the sprite's colours, so an untouched pixel
    // can be recognised.
    Pixel background = toPixel(Color{10, 20, 30});
    Surface target{6, 4, background};
};

TEST_F(BlitTest, MagentaIsTransparent) {
    target.blit(sprite(), 1, 1);
    EXPECT_EQ(target.colorAt(1, 1), kRed);
    EXPECT_EQ(target.pixel(2, 1), background);
    EXPECT_EQ(target.colorAt(3, 1), kBlue);
    EXPECT_EQ(target.colorAt(1, 2), kWhite);
    EXPECT_EQ(target.pixel(3, 2), background);
    EXPECT_EQ(target.pixel(0, 0), background);
}

TEST_F(BlitTest, WithoutColorKeyMagentaIsCopied) {
    BlitOptions opaque;
    opaque.colorKey = false;
    target.blit(sprite(), 0, 0, opaque);
    EXPECT_EQ(target.colorAt(1, 0), kMagenta);
}

TEST_F(BlitTest, PartOfTheSourceLandsAtThePoint) {
    // The second column only: magenta over red.
    target.blit(sprite(), Rect{1, 0, 2, 2}, 4, 2);
    EXPECT_EQ(target.pixel(4, 2), background);
    EXPECT_EQ(target.colorAt(4, 3), kRed);
    EXPECT_EQ(target.pixel(5, 3), background);
    EXPECT_EQ(target.pixel(3, 3), background);
}

TEST_F(BlitTest, SourceRectBeyondTheSourceKeepsItsOffset) {
    // Asking for columns -1..1: column -1 does not exist, so column 0 lands at x + 1.
    target.blit(sprite(), Rect{-1, 0, 1, 1}, 2, 0);
    // Moving column 0 here instead would shift the picture whenever its source is cut on the left.
    EXPECT_EQ(target.pixel(2, 0), background);
    EXPECT_EQ(target.colorAt(3, 0), kRed);
}

TEST_F(BlitTest, ClippedAtTheEdgesAndTheClipRect) {
    target.blit(sprite(), -2, -1);  // only (2,1) of the source would land at (0,0): magenta
    EXPECT_EQ(target.pixel(0, 0), background);
    target.blit(sprite(), 4, 3);  // only the first row lands, at y = 3
    EXPECT_EQ(target.colorAt(4, 3), kRed);
    EXPECT_EQ(target.pixel(5, 3), background);

    Surface clipped(6, 4, background);
    clipped.setClip(Rect{2, 0, 3, 4});
    clipped.blit(sprite(), 0, 0);
    EXPECT_EQ(clipped.pixel(0, 0), background);
    EXPECT_EQ(clipped.colorAt(2, 0), kBlue);
    EXPECT_EQ(clipped.pixel(2, 1), background);  // magenta source
    clipped.blit(sprite(), 2000000000, 2000000000);
    clipped.blit(sprite(), -2000000000, -2000000000);
    EXPECT_EQ(clipped.colorAt(2, 0), kBlue);
}

TEST_F(BlitTest, OpacityTintAndPaint) {
    BlitOptions none;
    none.opacity = 0;
    target.blit(sprite(), 0, 0, none);
    EXPECT_EQ(target.pixel(0, 0), background);

    Surface white(1, 1, toPixel(kWhite));
    Surface black(1, 1, 0);
    BlitOptions half;
    half.opacity = 128;
    black.blit(white, 0, 0, half);
    EXPECT_NEAR(black.colorAt(0, 0).r, 128, 8);

    // A tint scales each channel by tint / 255: white keeps 255 in red, drops to 128 in green and
    // to 0 in blue. A white tint thus changes nothing.
    BlitOptions tint;
    tint.tint = Color{255, 128, 0};
    Surface t(1, 1);
    t.blit(white, 0, 0, tint);
    EXPECT_EQ(t.colorAt(0, 0).r, 255);
    EXPECT_NEAR(t.colorAt(0, 0).g, 128, 4);
    EXPECT_EQ(t.colorAt(0, 0).b, 0);
    tint.tint = kWhite;
    t.blit(sprite(), 0, 0, tint);
    EXPECT_EQ(t.colorAt(0, 0), kRed);

    // Paint uses the sprite as a mask: red and blue both come out green, and magenta still draws
    // nothing.
    BlitOptions paint;
    paint.paint = Color{0, 255, 0};
    target.blit(sprite(), 0, 0, paint);
    EXPECT_EQ(target.colorAt(0, 0), (Color{0, 255, 0}));
    EXPECT_EQ(target.pixel(1, 0), background);  // transparent stays transparent
    EXPECT_EQ(target.colorAt(2, 0), (Color{0, 255, 0}));
}

// The red values 0, 64, 128, 192 must become 0, 0, 64, 128. Copying in place from left to right
// would read pixels just written and spread the first over the whole row.
TEST_F(BlitTest, OverlappingBlitOntoItselfReadsTheOriginal) {
    Surface s(4, 1);
    for (int x = 0; x < 4; ++x) s.setPixel(x, 0, Color{static_cast<std::uint8_t>(x * 64), 0, 0});
    Surface before = s;
    s.blit(s, Rect{0, 0, 3, 1}, 1, 0);
    EXPECT_EQ(s.pixel(0, 0), before.pixel(0, 0));
    for (int x = 1; x < 4; ++x) EXPECT_EQ(s.pixel(x, 0), before.pixel(x - 1, 0)) << x;
}

}  // namespace
}  // namespace vellmark
