#pragma once
// Writes 24-bit RGB pictures as BMP or PNG files, and surfaces as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/gfx/surface.h"

namespace vellmark::tools {

// Row-major RGB bytes, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// An uncompressed 24-bit Windows bitmap, bottom-up.
std::vector<std::uint8_t> encodeBmp(const RgbImage& image);
bool writeBmp(const std::string& path, const RgbImage& image);
bool writePng(const std::string& path, const RgbImage& image);
// A picture with transparency: row-major RGBA bytes, top row first.
bool writePngRgba(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgba);

RgbImage toRgb(const Surface& surface);

}  // namespace vellmark::tools
