/*
 * Rasterises shapes and glyphs into floating-point pixel planes and turns them into byte images. A
 * shape supplies a signed distance to its edge, negative inside; that becomes a coverage from 0 to
 * 1, and blend() lays the colour over what is already there, so later calls cover earlier ones.
 * flatten() and rgba() leave the planes unchanged, so drawing can go on afterwards.
 */
#include "tools/skin/canvas.h"

#include <algorithm>
#include <cmath>

namespace vellmark::tools {

namespace {

// Signed distance to the outline, folded into one quadrant around the centre. The radius is cut to
// half the shorter side, so an oversized one gives a capsule. For the square 0..10 with radius 0,
// the point (9.5, 5) has qx = -0.5 and qy = -5, giving -0.5.
double roundRectDistance(double px, double py, double left, double top, double right, double bottom,
                         double radius) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double hx = (right - left) / 2, hy = (bottom - top) / 2;
    radius = std::min({radius, hx, hy});
    const double qx = std::abs(px - cx) - hx + radius;
    const double qy = std::abs(py - cy) - hy + radius;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// A ramp one pixel wide: half a pixel inside gives 1, on the edge 0.5, half a pixel outside 0.
// Straight edges on whole coordinates stay sharp, since pixel centres lie at .5.
double coverage(double distance) {
    return std::clamp(0.5 - distance, 0.0, 1.0);
}

}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The planes start at zero, which is fully transparent. g_, b_ and a_ take their size from r_, so
// r_ has to stay declared before them.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      r_(static_cast<std::size_t>(width) * height),
      g_(r_.size()),
      b_(r_.size()),
      a_(r_.size()) {}

// Takes a plain colour and premultiplies it here. Pixels off the canvas are ignored, which lets
// text() and draw() run over the borders. Painting 200 at alpha 0.5 twice on an empty pixel stores
// 100 with coverage 0.5, then 150 with 0.75.
void Canvas::blend(int x, int y, Rgb c, double alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    alpha = std::min(alpha, 1.0);
    const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
    r_[i] = c.r * alpha + r_[i] * (1 - alpha);
    g_[i] = c.g * alpha + g_[i] * (1 - alpha);
    b_[i] = c.b * alpha + b_[i] * (1 - alpha);
    a_[i] = alpha + a_[i] * (1 - alpha);
}

template <class Distance>
void Canvas::fillByDistance(double left, double top, double right, double bottom, Distance distance,
                            Rgb c, double alpha) {
    // The box grows by a pixel on each side because coverage reaches half a pixel past the edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(left - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top - 1)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(right + 1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double cov = coverage(distance(x + 0.5, y + 0.5));
            if (cov > 0) blend(x, y, c, cov * alpha);
        }
    }
}

void Canvas::fillRect(double left, double top, double right, double bottom, Rgb c, double alpha) {
    fillRoundRect(left, top, right, bottom, 0, c, alpha);
}

void Canvas::fillRoundRect(double left, double top, double right, double bottom, double radius,
                           Rgb c, double alpha) {
    fillByDistance(
        left, top, right, bottom,
        [&](double px, double py) {
            return roundRectDistance(px, py, left, top, right, bottom, radius);
        },
        c, alpha);
}

void Canvas::fillRoundRectGradient(double left, double top, double right, double bottom,
                                   double radius, Rgb topColor, Rgb bottomColor) {
    const int y0 = std::max(0, static_cast<int>(std::floor(top - 1)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom + 1)));
    const int x0 = std::max(0, static_cast<int>(std::floor(left - 1)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(right + 1)));
    for (int y = y0; y < y1; ++y) {
        // Measured at the row's centre: over a height of 10 from a whole coordinate the first row
        // gets 0.05 and the last 0.95. The divisor of at least 1 guards shapes of no height.
        const double t = std::clamp((y + 0.5 - top) / std::max(1.0, bottom - top), 0.0, 1.0);
        const Rgb c = mix(topColor, bottomColor, t);
        for (int x = x0; x < x1; ++x) {
            const double cov =
                coverage(roundRectDistance(x + 0.5, y + 0.5, left, top, right, bottom, radius));
            if (cov > 0) blend(x, y, c, cov);
        }
    }
}

void Canvas::strokeRoundRect(double left, double top, double right, double bottom, double radius,
                             double width, Rgb c, double alpha) {
    // The stroke lies just inside the rectangle.
    const double h = width / 2;
    // The distance is taken to a centre line h inside the rectangle, and its absolute value less h
    // is negative within the band. Reducing the radius by h keeps the outer corner at `radius`.
    // With width 2 and left 0, the band covers 0 to 2.
    fillByDistance(
        left, top, right, bottom,
        [&](double px, double py) {
            return std::abs(roundRectDistance(px, py, left + h, top + h, right - h, bottom - h,
                                              std::max(0.0, radius - h))) -
                   h;
        },
        c, alpha);
}

void Canvas::fillCircle(double cx, double cy, double r, Rgb c, double alpha) {
    fillByDistance(
        cx - r, cy - r, cx + r, cy + r,
        [&](double px, double py) { return std::hypot(px - cx, py - cy) - r; }, c, alpha);
}

// Unlike strokeRoundRect(), the band is centred on the outline, reaching width / 2 to either side
// of r.
void Canvas::strokeCircle(double cx, double cy, double r, double width, Rgb c, double alpha) {
    fillByDistance(
        cx - r - width, cy - r - width, cx + r + width, cy + r + width,
        [&](double px, double py) {
            return std::abs(std::hypot(px - cx, py - cy) - r) - width / 2;
        },
        c, alpha);
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha) {
    const double dx = x1 - x0, dy = y1 - y0;
    // The lower limit keeps the division defined when both ends coincide; t is then 0 and a dot of
    // diameter `width` results.
    const double length2 = std::max(dx * dx + dy * dy, 1e-9);
    fillByDistance(
        std::min(x0, x1) - width, std::min(y0, y1) - width, std::max(x0, x1) + width,
        std::max(y0, y1) + width,
        [&](double px, double py) {
            const double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0);
            return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - width / 2;
        },
        c, alpha);
}

int Canvas::text(const FontFace& face, const std::u32string& s, int x, int baseline, Rgb c) {
    for (char32_t ch : s) {
        const GlyphBitmap g = face.render(ch);
        for (int y = 0; y < g.rows; ++y) {
            for (int gx = 0; gx < g.width; ++gx) {
                const double cov = g.coverage[static_cast<std::size_t>(y) * g.width + gx] / 255.0;
                blend(x + g.left + gx, baseline - g.top + y, c, cov);
            }
        }
        x += g.advance;
    }
    return x;
}

RgbImage Canvas::flatten(Rgb background, double threshold) const {
    RgbImage out{width_, height_, {}};
    out.rgb.reserve(r_.size() * 3);
    auto channel = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    for (std::size_t i = 0; i < r_.size(); ++i) {
        // Untouched pixels have coverage 0, so a threshold of 0 would show the background there
        // instead of magenta.
        if (a_[i] < threshold) {
            out.rgb.insert(out.rgb.end(), {255, 0, 255});
            continue;
        }
        const double rest = 1 - a_[i];
        // The stored colour is already premultiplied, so just the background is weighted. The
        // ranges tested below equal magenta in the top 5, 6 and 5 bits, so colours that would turn
        // into magenta as 5-6-5 pixels are caught too.
        std::uint8_t r = channel(r_[i] + background.r * rest);
        const std::uint8_t g = channel(g_[i] + background.g * rest);
        const std::uint8_t b = channel(b_[i] + background.b * rest);
        // Never produce the transparent colour by accident.
        if (r >= 248 && g < 4 && b >= 248) r = 240;
        out.rgb.insert(out.rgb.end(), {r, g, b});
    }
    return out;
}

std::vector<std::uint8_t> Canvas::rgba() const {
    std::vector<std::uint8_t> out;
    out.reserve(r_.size() * 4);
    auto channel = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    for (std::size_t i = 0; i < r_.size(); ++i) {
        const double a = a_[i];
        // Avoids dividing by zero. Other pixels go back to plain colour: 100 at coverage 0.5 comes
        // out as 200 with alpha 128.
        if (a <= 0) {
            out.insert(out.end(), {0, 0, 0, 0});
            continue;
        }
        out.insert(out.end(),
                   {channel(r_[i] / a), channel(g_[i] / a), channel(b_[i] / a), channel(a * 255)});
    }
    return out;
}

void Canvas::draw(const Canvas& other, int x, int y) {
    for (int oy = 0; oy < other.height_; ++oy) {
        for (int ox = 0; ox < other.width_; ++ox) {
            const std::size_t i = static_cast<std::size_t>(oy) * other.width_ + ox;
            const double a = other.a_[i];
            if (a <= 0) continue;
            // blend() premultiplies, so the coverage is divided out first; otherwise soft edges
            // would darken.
            blend(x + ox, y + oy, Rgb{other.r_[i] / a, other.g_[i] / a, other.b_[i] / a}, a);
        }
    }
}

}  // namespace vellmark::tools
