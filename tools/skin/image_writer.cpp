/*
 * Serialises RGB pictures into bitmap bytes by hand and into PNG through libpng's simplified API,
 * and expands 5-6-5 surfaces to RGB for either. Pixel buffers are tightly packed, top row first,
 * and must match the stated size.
 */
#include "tools/skin/image_writer.h"

#include <png.h>

#include "tools/skin/archive_writer.h"

namespace vellmark::tools {

namespace {

void putU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void putU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const RgbImage& image) {
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels are 15 bytes, so the stride is
    // 16.
    const std::size_t stride = (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
    const std::size_t pixelBytes = stride * image.height;
    std::vector<std::uint8_t> b{'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header; the pixels follow directly.
    putU32(b, static_cast<std::uint32_t>(54 + pixelBytes));
    putU32(b, 0);
    putU32(b, 54);
    putU32(b, 40);
    putU32(b, static_cast<std::uint32_t>(image.width));
    putU32(b, static_cast<std::uint32_t>(image.height));
    putU16(b, 1);
    putU16(b, 24);
    putU32(b, 0);
    putU32(b, static_cast<std::uint32_t>(pixelBytes));
    putU32(b, 2835);
    putU32(b, 2835);
    putU32(b, 0);
    putU32(b, 0);
    // A positive height in the header means the bottom row comes first, so the rows are written
    // backwards, and the bytes of a pixel go blue, green, red.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
        for (int x = 0; x < image.width; ++x) {
            b.push_back(row[3 * x + 2]);
            b.push_back(row[3 * x + 1]);
            b.push_back(row[3 * x]);
        }
        for (std::size_t pad = static_cast<std::size_t>(image.width) * 3; pad < stride; ++pad) {
            b.push_back(0);
        }
    }
    return b;
}

bool writeBmp(const std::string& path, const RgbImage& image) {
    return writeFile(path, encodeBmp(image));
}

bool writePng(const std::string& path, const RgbImage& image) {
    // libpng expects the structure zeroed and the version set before the call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are packed without padding.
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

bool writePngRgba(const std::string& path, int width, int height,
                  const std::vector<std::uint8_t>& rgba) {
    // libpng gets a bare pointer and cannot tell the buffer's length, so a mismatch is refused
    // here.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    const int ok = png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

RgbImage toRgb(const Surface& surface) {
    RgbImage out{surface.width(), surface.height(), {}};
    out.rgb.reserve(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Color c = surface.colorAt(x, y);
            out.rgb.insert(out.rgb.end(), {c.r, c.g, c.b});
        }
    }
    return out;
}

}  // namespace vellmark::tools
