/*
 * Turns the bytes of a BMP or PNG file into a Surface of 16-bit pixels. loadSurface fetches the
 * bytes from the archive, decodeImage picks a decoder by the leading bytes, and the decoder checks
 * header, side limit and data length before it converts pixels. For a bitmap, readBmpLayout boils
 * the headers down to a BmpLayout, which decodeBmp then follows for palette, row order and channel
 * masks. The result is built in a local surface and moved to the caller's at the end, so a failure
 * leaves that one empty.
 */
#include "platform/core/skin/image.h"

#include "platform/core/codecs.h"
#if VELLMARK_ZLIB_PNG
#include <png.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>

namespace vellmark {

namespace {

constexpr std::size_t kFileHeaderSize = 14;

// Little-endian read without a bounds check: the caller must already know that pos + 1 lies inside
// the data.
std::uint32_t u16At(const std::vector<std::uint8_t>& b, std::size_t pos) {
    return static_cast<std::uint32_t>(b[pos] | (b[pos + 1] << 8));
}

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t pos) {
    return static_cast<std::uint32_t>(b[pos]) | (static_cast<std::uint32_t>(b[pos + 1]) << 8) |
           (static_cast<std::uint32_t>(b[pos + 2]) << 16) |
           (static_cast<std::uint32_t>(b[pos + 3]) << 24);
}

// One channel described by a bit mask: where it sits and how wide it is.
struct ChannelMask {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit ChannelMask(std::uint32_t m = 0) : mask(m) {
        // An empty mask has no lowest set bit, so the search below would run past bit 31. Leaving
        // bits at 0 makes extract return 0. For 0x7c00 the loops find shift 10 and bits 5.
        if (m == 0) return;
        while (((m >> shift) & 1u) == 0) ++shift;
        while (shift + bits < 32 && ((m >> (shift + bits)) & 1u) != 0) ++bits;
    }

    // The channel of `value` widened (or narrowed) to 8 bits.
    std::uint8_t extract(std::uint32_t value) const {
        if (bits == 0) return 0;
        const std::uint32_t v = (value & mask) >> shift;
        if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
        // Repeat the bits so that the largest value becomes 255.
        std::uint32_t wide = 0;
        int filled = 0;
        // A 5-bit 16 (10000) is written twice as 1000010000, which is 528, and the surplus 2 bits
        // are shifted off to give 132; 31 becomes 1023 and then 255.
        while (filled < 8) {
            wide = (wide << bits) | v;
            filled += bits;
        }
        return static_cast<std::uint8_t>(wide >> (filled - 8));
    }
};

struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    std::size_t paletteCount = 0;
    std::size_t pixelOffset = 0;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue
};

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// Checks the headers and fills layout, with defaults put in where the file leaves a field at zero
// or has none. A true result does not vouch for the palette or the pixel data, whose extent
// decodeBmp checks itself.
bool readBmpLayout(const std::vector<std::uint8_t>& b, BmpLayout& layout) {
    // 26 bytes cover the file header and the shortest info header, so the fixed reads of the
    // 12-byte branch stay inside the data.
    if (b.size() < kFileHeaderSize + 12 || b[0] != 'B' || b[1] != 'M') return false;
    layout.pixelOffset = u32At(b, 10);
    const std::uint32_t headerSize = u32At(b, kFileHeaderSize);
    const std::size_t h = kFileHeaderSize;
    if (headerSize == 12) {  // the old OS/2 core header
        layout.width = static_cast<int>(u16At(b, h + 4));
        layout.height = static_cast<int>(u16At(b, h + 6));
        layout.bitsPerPixel = static_cast<int>(u16At(b, h + 10));
        layout.paletteEntrySize = 3;
        layout.paletteOffset = h + 12;
    } else {
        if (headerSize < 40 || headerSize > 1024 || b.size() < h + headerSize) return false;
        const auto width = static_cast<std::int32_t>(u32At(b, h + 4));
        const auto height = static_cast<std::int32_t>(u32At(b, h + 8));
        // A negative height marks rows stored top to bottom. INT32_MIN is refused because its
        // negation does not fit in 32 bits.
        if (width <= 0 || height == 0 || height == INT32_MIN) return false;
        layout.width = width;
        layout.topDown = height < 0;
        layout.height = height < 0 ? -height : height;
        layout.bitsPerPixel = static_cast<int>(u16At(b, h + 14));
        layout.compression = u32At(b, h + 16);
        layout.paletteCount = u32At(b, h + 32);
        layout.paletteOffset = h + headerSize;
        if (layout.compression == kBiBitfields) {
            // Masks follow a plain info header, or are part of a longer one.
            const std::size_t maskPos = h + 40;
            // Checked apart from headerSize, because with a 40-byte header the masks lie beyond
            // it, at bytes 54 to 65.
            if (b.size() < maskPos + 12) return false;
            layout.masks = {u32At(b, maskPos), u32At(b, maskPos + 4), u32At(b, maskPos + 8)};
            if (headerSize == 40) layout.paletteOffset += 12;
        } else if (layout.compression != kBiRgb) {
            return false;  // run-length and embedded JPEG/PNG bitmaps are not read
        }
    }
    // With both sides at most 8192 and 32 bits a pixel, the pixel data tops out at 268,435,456
    // bytes, so the size sums in decodeBmp cannot overflow.
    if (layout.width <= 0 || layout.height <= 0 || layout.width > kMaxImageSide ||
        layout.height > kMaxImageSide) {
        return false;
    }
    switch (layout.bitsPerPixel) {
        case 1:
        case 4:
        case 8:
            // A count of 0 stands for the full palette, and a count too large for the depth is
            // treated the same: 4 bits give 16 entries.
            if (layout.paletteCount == 0 || layout.paletteCount > (1u << layout.bitsPerPixel)) {
                layout.paletteCount = std::size_t{1} << layout.bitsPerPixel;
            }
            break;
        case 16:
            if (layout.compression == kBiRgb) layout.masks = {0x7c00, 0x03e0, 0x001f};
            layout.paletteCount = 0;
            break;
        case 24:
            layout.paletteCount = 0;
            break;
        case 32:
            if (layout.compression == kBiRgb) layout.masks = {0xff0000, 0x00ff00, 0x0000ff};
            layout.paletteCount = 0;
            break;
        default:
            return false;
    }
    if (layout.compression == kBiBitfields && layout.bitsPerPixel != 16 &&
        layout.bitsPerPixel != 32) {
        return false;
    }
    return true;
}

}  // namespace

bool decodeBmp(const std::vector<std::uint8_t>& b, Surface& out) {
    out = Surface();
    BmpLayout layout;
    if (!readBmpLayout(b, layout)) return false;

    // A palette that runs past the data is cut to the entries present; pixels
    // naming a missing entry are drawn black.
    std::vector<Pixel> palette;
    if (layout.paletteCount > 0) {
        if (layout.paletteOffset > b.size()) return false;
        // The offset was checked against the size first, so this unsigned subtraction cannot wrap.
        // A partial last entry is dropped by the division.
        const std::size_t available = (b.size() - layout.paletteOffset) / layout.paletteEntrySize;
        const std::size_t n = std::min(layout.paletteCount, available);
        palette.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t p = layout.paletteOffset + i * layout.paletteEntrySize;
            palette.push_back(toPixel(b[p + 2], b[p + 1], b[p]));  // stored blue, green, red
        }
    }

    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, which rounds up to
    // 8 units, or 32 bytes.
    const std::size_t stride =
        ((static_cast<std::size_t>(layout.width) * layout.bitsPerPixel + 31) / 32) * 4;
    const std::size_t needed = stride * static_cast<std::size_t>(layout.height);
    // This one check covers the row reads below, the padding of the last row included.
    if (layout.pixelOffset > b.size() || b.size() - layout.pixelOffset < needed) return false;

    const ChannelMask red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    Surface image(layout.width, layout.height);
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up files hold the lowest row first, so y 0 of a 10-row image reads file row 9.
        const int fileRow = layout.topDown ? y : layout.height - 1 - y;
        const std::uint8_t* src = b.data() + layout.pixelOffset + stride * fileRow;
        Pixel* dst = image.row(y);
        for (int x = 0; x < layout.width; ++x) {
            std::size_t index = 0;
            switch (layout.bitsPerPixel) {
                case 1:
                    // The leftmost pixel is the highest bit: x 10 is bit 5 of byte 1.
                    index = (src[x >> 3] >> (7 - (x & 7))) & 1u;
                    break;
                case 4:
                    index = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xfu;
                    break;
                case 8:
                    index = src[x];
                    break;
                case 16: {
                    const std::uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
                    dst[x] = toPixel(red.extract(v), green.extract(v), blue.extract(v));
                    // Goes on to the next x: a direct-colour pixel is already stored and must skip
                    // the palette lookup after the switch.
                    continue;
                }
                case 24:
                    dst[x] = toPixel(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                    continue;
                case 32: {
                    const std::uint8_t* p = src + 4 * x;
                    const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) |
                                            (static_cast<std::uint32_t>(p[3]) << 24);
                    dst[x] = toPixel(red.extract(v), green.extract(v), blue.extract(v));
                    continue;
                }
            }
            dst[x] = index < palette.size() ? palette[index] : Pixel{0};
        }
    }
    out = std::move(image);
    return true;
}

bool decodePng(const std::vector<std::uint8_t>& bytes, Surface& out) {
    out = Surface();
#if !VELLMARK_ZLIB_PNG
    return false;
#else
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
        image.height > kMaxImageSide) {
        png_image_free(&image);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: 4 bytes a pixel
    // here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    png_image_free(&image);

    Surface surface(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        Pixel* dst = surface.row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = src + 4 * x;
            // Alpha is cut at half: 127 gives the transparent colour, 128 an opaque pixel.
            dst[x] = p[3] < 128 ? kTransparentPixel : toPixel(p[0], p[1], p[2]);
        }
    }
    out = std::move(surface);
    return true;
#endif
}

bool decodeImage(const std::vector<std::uint8_t>& bytes, Surface& out) {
    static constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) {
        return decodePng(bytes, out);
    }
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return decodeBmp(bytes, out);
    out = Surface();
    return false;
}

bool loadSurface(const SkinArchive& archive, std::u16string_view path, Surface& out) {
    std::vector<std::uint8_t> bytes;
    if (!archive.read(path, bytes)) {
        out = Surface();
        return false;
    }
    return decodeImage(bytes, out);
}

}  // namespace vellmark
