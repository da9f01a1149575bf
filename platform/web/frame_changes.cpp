/*
 * Compares two frames and prepares the differing parts for the canvas. The caller asks for the
 * changed bands, widens each to RGBA and then copies it into its record of the shown frame, so
 * that the next comparison starts from what is visible. No state is kept here between calls.
 */
#include "platform/web/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace vellmark {

namespace {

// The changed columns of one row, [first, last); first == last when none.
std::pair<int, int> changedColumns(const Pixel* a, const Pixel* b, int width) {
    // The two scans below have no bounds check: they rely on this test having ruled out equal
    // rows, so that a differing pixel stops them.
    if (std::memcmp(a, b, static_cast<std::size_t>(width) * sizeof(Pixel)) == 0) return {0, 0};
    int first = 0, last = width;
    while (a[first] == b[first]) ++first;
    while (a[last - 1] == b[last - 1]) --last;
    return {first, last};
}

}  // namespace

std::vector<Rect> changedBands(const Surface& shown, const Surface& next) {
    if (next.isEmpty()) return {};
    if (shown.width() != next.width() || shown.height() != next.height()) return {next.bounds()};
    std::vector<Rect> bands;
    bool open = false;  // the last band reaches the row above
    for (int y = 0; y < next.height(); ++y) {
        const auto [first, last] = changedColumns(shown.row(y), next.row(y), next.width());
        if (first == last) {
            open = false;
            continue;
        }
        // Grows the open band to cover this row. If row 3 changed in columns [2, 5) and row 4 in
        // [4, 9), the band becomes left 2, top 3, right 9, bottom 5.
        if (open) {
            Rect& band = bands.back();
            band.left = std::min(band.left, first);
            band.right = std::max(band.right, last);
            band.bottom = y + 1;
        } else {
            bands.push_back(Rect{first, y, last, y + 1});
            open = true;
        }
    }
    return bands;
}

void toRgba(const Surface& surface, const Rect& area, std::vector<std::uint8_t>& out) {
    // Sized before data() is taken, since growing the vector can move its storage.
    out.resize(static_cast<std::size_t>(area.width()) * area.height() * 4);
    std::uint8_t* p = out.data();
    for (int y = area.top; y < area.bottom; ++y) {
        const Pixel* row = surface.row(y);
        for (int x = area.left; x < area.right; ++x) {
            const Color c = toColor(row[x]);
            *p++ = c.r;
            *p++ = c.g;
            *p++ = c.b;
            *p++ = 255;
        }
    }
}

void copyArea(const Surface& from, const Rect& area, Surface& to) {
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(Pixel);
    for (int y = area.top; y < area.bottom; ++y)
        std::memcpy(to.row(y) + area.left, from.row(y) + area.left, bytes);
}

}  // namespace vellmark
