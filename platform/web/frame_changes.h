#pragma once
// What changed between the frame on the page and the next one: only those
// parts are widened to RGBA and handed to the canvas.
#include <cstdint>
#include <vector>

#include "platform/core/gfx/surface.h"

namespace vellmark {

// The parts of `next` that differ from `shown`: each run of adjacent changed
// rows as one rectangle, from the leftmost to the rightmost changed column of
// its rows, top to bottom. Nothing when the frames are equal; the whole frame
// when `shown` has another size (a first frame, a turned screen).
std::vector<Rect> changedBands(const Surface& shown, const Surface& next);

// The pixels of `area` (inside the surface) as RGBA bytes, row by row, each
// widened with toColor() and fully opaque.
void toRgba(const Surface& surface, const Rect& area, std::vector<std::uint8_t>& out);

// Copies `area` of `from` into `to`, which has the same size.
void copyArea(const Surface& from, const Rect& area, Surface& to);

}  // namespace vellmark
