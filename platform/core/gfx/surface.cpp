#include "platform/core/gfx/surface.h"

#include <cstdlib>
#include <limits>

namespace vellmark {

namespace {

// Edge arithmetic in 64 bits so that far-off coordinates cannot overflow,
// clamped back to int once the result is known to be inside a surface.
int clampToInt(long long v) {
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

Rect placedRect(long long x, long long y, long long w, long long h) {
    return Rect{clampToInt(x), clampToInt(y), clampToInt(x + w), clampToInt(y + h)};
}

Pixel blend(Pixel src, Pixel dst, unsigned alpha) {
    if (alpha >= 255) return src;
    if (alpha == 0) return dst;
    unsigned inv = 255 - alpha;
    unsigned r = (((src >> 11) & 0x1f) * alpha + ((dst >> 11) & 0x1f) * inv + 127) / 255;
    unsigned g = (((src >> 5) & 0x3f) * alpha + ((dst >> 5) & 0x3f) * inv + 127) / 255;
    unsigned b = ((src & 0x1f) * alpha + (dst & 0x1f) * inv + 127) / 255;
    return static_cast<Pixel>((r << 11) | (g << 5) | b);
}

Pixel modulate(Pixel src, Color tint) {
    Color c = toColor(src);
    return toPixel(static_cast<std::uint8_t>(c.r * tint.r / 255),
                   static_cast<std::uint8_t>(c.g * tint.g / 255),
                   static_cast<std::uint8_t>(c.b * tint.b / 255));
}

}  // namespace

Surface::Surface(int width, int height) : Surface(width, height, 0) {}

Surface::Surface(int width, int height, Pixel fill) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    clip_ = bounds();
}

Pixel Surface::pixel(int x, int y) const {
    if (!bounds().coversPixel(x, y)) return 0;
    return row(y)[x];
}

void Surface::setPixel(int x, int y, Pixel p) {
    if (clip_.coversPixel(x, y)) row(y)[x] = p;
}

void Surface::setClip(const Rect& clip) {
    clip_ = clip.intersect(bounds());
}

void Surface::fill(Color c) {
    fillRect(clip_, c);
}

void Surface::fillRect(const Rect& r, Color c, std::uint8_t opacity) {
    Rect area = r.intersect(clip_);
    if (area.isEmpty() || opacity == 0) return;
    Pixel p = toPixel(c);
    for (int y = area.top; y < area.bottom; ++y) {
        Pixel* line = row(y);
        for (int x = area.left; x < area.right; ++x) line[x] = blend(p, line[x], opacity);
    }
}

void Surface::drawRectOutline(const Rect& r, Color c) {
    if (r.isEmpty()) return;
    fillRect(Rect{r.left, r.top, r.right, r.top + 1}, c);
    fillRect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, c);
    fillRect(Rect{r.left, r.top + 1, r.left + 1, r.bottom - 1}, c);
    fillRect(Rect{r.right - 1, r.top + 1, r.right, r.bottom - 1}, c);
}

// Steps along the major axis, but only over the part that lies inside the
// clipping rectangle, so the work is bounded by the surface size however far
// away the end points are. The minor coordinate is the exact line rounded to
// the nearest pixel, which is what Bresenham's algorithm draws.
void Surface::drawLine(int x0, int y0, int x1, int y1, Color c) {
    if (clip_.isEmpty()) return;
    Pixel p = toPixel(c);
    long long dx = static_cast<long long>(x1) - x0;
    long long dy = static_cast<long long>(y1) - y0;
    bool steep = std::llabs(dy) > std::llabs(dx);
    long long major0 = steep ? y0 : x0, major1 = steep ? y1 : x1;
    long long minor0 = steep ? x0 : y0;
    long long dMajor = steep ? dy : dx, dMinor = steep ? dx : dy;
    long long clipLo = steep ? clip_.top : clip_.left;
    long long clipHi = (steep ? clip_.bottom : clip_.right) - 1;
    long long step = dMajor >= 0 ? 1 : -1;
    long long lo = std::min(major0, major1), hi = std::max(major0, major1);
    lo = std::max(lo, clipLo);
    hi = std::min(hi, clipHi);
    for (long long m = lo; m <= hi; ++m) {
        long long t = (m - major0) * step;  // distance along the major axis
        long long minor = minor0;
        if (dMajor != 0) {
            // round(minor0 + dMinor * t / |dMajor|), halves away from the start;
            // the product needs more than 64 bits for far end points.
            __int128 num = static_cast<__int128>(dMinor) * t;
            __int128 den = std::llabs(dMajor);
            __int128 q = (2 * (num < 0 ? -num : num) + den) / (2 * den);
            minor += static_cast<long long>(num >= 0 ? q : -q);
        }
        long long x = steep ? minor : m, y = steep ? m : minor;
        if (x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom)
            row(static_cast<int>(y))[x] = p;
    }
}

void Surface::blit(const Surface& src, int x, int y, const BlitOptions& options) {
    blit(src, src.bounds(), x, y, options);
}

void Surface::blit(const Surface& src, const Rect& srcRect, int x, int y,
                   const BlitOptions& options) {
    if (&src == this) {
        // Drawing a surface onto itself: read from a copy so that overlapping
        // parts are not read after they were overwritten.
        Surface copy = src;
        blit(copy, srcRect, x, y, options);
        return;
    }
    Rect from = srcRect.intersect(src.bounds());
    if (from.isEmpty() || options.opacity == 0) return;
    // Where the requested part would land if it were whole; the clipped source
    // part keeps its offset from the requested corner.
    long long originX = static_cast<long long>(x) - srcRect.left;
    long long originY = static_cast<long long>(y) - srcRect.top;
    Rect to = placedRect(originX + from.left, originY + from.top, from.width(), from.height())
                  .intersect(clip_);
    if (to.isEmpty()) return;
    const bool plain = options.opacity == 255 && !options.tint && !options.paint;
    const Pixel paint = options.paint ? toPixel(*options.paint) : 0;
    for (int ty = to.top; ty < to.bottom; ++ty) {
        const Pixel* in = src.row(static_cast<int>(ty - originY));
        Pixel* out = row(ty);
        for (int tx = to.left; tx < to.right; ++tx) {
            Pixel s = in[tx - originX];
            if (options.colorKey && s == kTransparentPixel) continue;
            if (plain) {
                out[tx] = s;
                continue;
            }
            if (options.paint)
                s = paint;
            else if (options.tint)
                s = modulate(s, *options.tint);
            out[tx] = blend(s, out[tx], options.opacity);
        }
    }
}

}  // namespace vellmark
