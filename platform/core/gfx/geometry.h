// Points and rectangles of the graphics layer.
#pragma once

#include <algorithm>

namespace vellmark {

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle by its edges. Drawing covers the pixels from left to right - 1 and
// from top to bottom - 1; a hit test counts a point as inside only when it lies
// strictly between the edges.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect fromSize(int x, int y, int width, int height) {
        return Rect{x, y, x + width, y + height};
    }

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    // The hit rule used everywhere: borders are outside.
    constexpr bool contains(Point p) const {
        return p.x > left && p.x < right && p.y > top && p.y < bottom;
    }
    constexpr bool contains(int x, int y) const { return contains(Point{x, y}); }

    // Whether the pixel (x, y) is one of the pixels the rectangle covers.
    constexpr bool coversPixel(int x, int y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }

    constexpr Rect intersect(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        if (r.isEmpty()) return Rect{};
        return r;
    }

    constexpr Rect offset(int dx, int dy) const {
        return Rect{left + dx, top + dy, right + dx, bottom + dy};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vellmark
