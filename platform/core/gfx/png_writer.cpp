/*
 * Turns a surface into a PNG, in a file or a byte vector, through libpng's simplified write API.
 * Both routes unpack the 5-6-5 pixels into an RGB buffer, then describe its size and format to
 * libpng in a png_image. When VELLMARK_ZLIB_PNG is zero, both calls just report failure.
 */
#include "platform/core/gfx/png_writer.h"

#include "platform/core/codecs.h"

#if VELLMARK_ZLIB_PNG
#include <png.h>

#include <cstring>
#endif

namespace vellmark {

#if !VELLMARK_ZLIB_PNG
// Without libpng no PNG is written.
bool savePng(const Surface&, const std::string&) {
    return false;
}
bool encodePng(const Surface&, std::vector<std::uint8_t>& out) {
    out.clear();
    return false;
}
#else

namespace {

std::vector<std::uint8_t> toRgb(const Surface& surface) {
    std::vector<std::uint8_t> rgb;
    // The cast makes the product a size_t, not an int; 480 by 640 pixels reserve 921600 bytes.
    rgb.reserve(static_cast<std::size_t>(surface.width()) * surface.height() * 3);
    for (int y = 0; y < surface.height(); ++y) {
        const Pixel* row = surface.row(y);
        for (int x = 0; x < surface.width(); ++x) {
            Color c = toColor(row[x]);
            rgb.push_back(c.r);
            rgb.push_back(c.g);
            rgb.push_back(c.b);
        }
    }
    return rgb;
}

// Zeroed first because libpng requires the opaque pointer to be null before a write.
// PNG_FORMAT_RGB matches the three bytes a pixel from toRgb.
png_image describe(const Surface& surface) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width());
    image.height = static_cast<png_uint_32>(surface.height());
    image.format = PNG_FORMAT_RGB;
    return image;
}

}  // namespace

bool savePng(const Surface& surface, const std::string& path) {
    if (surface.isEmpty()) return false;
    std::vector<std::uint8_t> rgb = toRgb(surface);
    png_image image = describe(surface);
    // A row stride of 0 tells libpng that the rows are packed without padding.
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool encodePng(const Surface& surface, std::vector<std::uint8_t>& out) {
    out.clear();
    if (surface.isEmpty()) return false;
    std::vector<std::uint8_t> rgb = toRgb(surface);
    png_image image = describe(surface);
    png_alloc_size_t size = 0;
    // First pass measures, second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.resize(size);
    // size goes in as the room available and comes back as the bytes written.
    bool ok = png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok)
        out.clear();
    else
        out.resize(size);
    return ok;
}

#endif

}  // namespace vellmark
