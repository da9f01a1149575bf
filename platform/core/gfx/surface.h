// 16-bit 5-6-5 surfaces: the pixels every image, font and frame is drawn with.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/gfx/geometry.h"

namespace vellmark {

// One 5-6-5 pixel: red in the top 5 bits, green in the middle 6, blue in the low 5.
using Pixel = std::uint16_t;

// A 24-bit colour as the application hands it over.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

// Keeps the high bits of each channel.
constexpr Pixel toPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<Pixel>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
constexpr Pixel toPixel(Color c) {
    return toPixel(c.r, c.g, c.b);
}

// Widens a pixel back to 8 bits a channel, repeating the high bits in the low
// ones so that full intensity stays 255.
constexpr Color toColor(Pixel p) {
    unsigned r = (p >> 11) & 0x1f, g = (p >> 5) & 0x3f, b = p & 0x1f;
    return Color{static_cast<std::uint8_t>((r << 3) | (r >> 2)),
                 static_cast<std::uint8_t>((g << 2) | (g >> 4)),
                 static_cast<std::uint8_t>((b << 3) | (b >> 2))};
}

// Magenta is the transparent colour of images and fonts.
inline constexpr Color kMagenta{255, 0, 255};
inline constexpr Pixel kTransparentPixel = toPixel(kMagenta);

// How a blit combines the source with the destination.
struct BlitOptions {
    // Skip source pixels that are magenta.
    bool colorKey = true;
    // 255 draws the source as is, 0 draws nothing, between blends with the destination.
    std::uint8_t opacity = 255;
    // Multiplies every drawn pixel channel by channel (white leaves it unchanged).
    std::optional<Color> tint;
    // Draws every non-transparent source pixel in this one colour (glyphs in a colour).
    std::optional<Color> paint;
};

class Surface {
  public:
    Surface() = default;
    // A surface of the given size filled with black; negative sizes give an empty surface.
    Surface(int width, int height);
    Surface(int width, int height, Pixel fill);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

    // Raw pixel access, row by row without padding.
    Pixel* pixels() { return pixels_.data(); }
    const Pixel* pixels() const { return pixels_.data(); }
    Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // Reading outside the surface gives 0; writing outside it (or outside the
    // clipping rectangle, for setPixel) does nothing.
    Pixel pixel(int x, int y) const;
    Color colorAt(int x, int y) const { return toColor(pixel(x, y)); }
    void setPixel(int x, int y, Pixel p);
    void setPixel(int x, int y, Color c) { setPixel(x, y, toPixel(c)); }

    // Every drawing operation stays inside the clipping rectangle, which is
    // always kept inside the surface. A new surface clips to its bounds.
    void setClip(const Rect& clip);
    void resetClip() { clip_ = bounds(); }
    const Rect& clip() const { return clip_; }

    // Fills the whole clipping rectangle.
    void fill(Color c);
    void fillRect(const Rect& r, Color c, std::uint8_t opacity = 255);
    // Draws the one-pixel border just inside the rectangle.
    void drawRectOutline(const Rect& r, Color c);
    // A straight line with both end points included.
    void drawLine(int x0, int y0, int x1, int y1, Color c);
    void drawLine(Point a, Point b, Color c) { drawLine(a.x, a.y, b.x, b.y, c); }

    // Draws the whole source with its top-left corner at (x, y).
    void blit(const Surface& src, int x, int y, const BlitOptions& options = {});
    // Draws the part src ∩ source bounds of the source with its top-left corner at (x, y).
    void blit(const Surface& src, const Rect& srcRect, int x, int y,
              const BlitOptions& options = {});

    friend bool operator==(const Surface&, const Surface&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    Rect clip_{};
    std::vector<Pixel> pixels_;
};

}  // namespace vellmark
