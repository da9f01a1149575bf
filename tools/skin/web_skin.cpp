/*
 * Walks an archive tree and swaps the data of PNG files for 16-bit bitmaps in place. convert()
 * descends through the folders, recognises pictures by their leading bytes, decodes them to a
 * surface and hands that to encodeBmp565(); other files stay untouched. The walk stops at the
 * first picture that fails, leaving those before it already converted.
 */
#include "tools/skin/web_skin.h"

#include <cstring>

#include "platform/core/skin/image.h"

namespace vellmark::tools {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBitfieldsSize = 12;
// 14 bytes of file header, 40 of info header and 12 of colour masks: 66.
constexpr std::uint32_t kPixelOffset = 14 + kInfoHeaderSize + kBitfieldsSize;
constexpr std::uint32_t kBiBitfields = 3;

void putU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void putU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// `path` serves just the error message. The root passes an empty one, so names come out as
// "/folder/file".
bool convert(ArchiveEntry& entry, const std::string& path, std::string& error) {
    if (!entry.isFile) {
        for (ArchiveEntry& child : entry.children)
            if (!convert(child, path + "/" + child.name, error)) return false;
        return true;
    }
    if (!isPng(entry.data)) return true;
    Surface surface;
    if (!decodePng(entry.data, surface)) {
        error = "cannot decode " + path;
        return false;
    }
    entry.data = encodeBmp565(surface);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodeBmp565(const Surface& surface) {
    const std::uint32_t width = static_cast<std::uint32_t>(surface.width());
    const std::uint32_t height = static_cast<std::uint32_t>(surface.height());
    // Rows are padded to whole 32-bit words.
    const std::uint32_t stride = (width * 2 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * height;
    std::vector<std::uint8_t> b{'B', 'M'};
    putU32(b, kPixelOffset + pixelBytes);
    putU32(b, 0);
    putU32(b, kPixelOffset);
    putU32(b, kInfoHeaderSize);
    putU32(b, width);
    // A negative height marks the rows as running from the top down, matching the loop below.
    putU32(b, static_cast<std::uint32_t>(-static_cast<std::int32_t>(height)));  // top-down
    putU16(b, 1);
    putU16(b, 16);
    putU32(b, kBiBitfields);
    putU32(b, pixelBytes);
    putU32(b, 2835);
    putU32(b, 2835);
    putU32(b, 0);
    putU32(b, 0);
    putU32(b, 0xf800);  // red, green, blue masks
    putU32(b, 0x07e0);
    putU32(b, 0x001f);
    for (int y = 0; y < surface.height(); ++y) {
        const Pixel* row = surface.row(y);
        // Pixels are written unconverted, so the masks above must describe the bit layout of
        // Pixel.
        for (int x = 0; x < surface.width(); ++x) putU16(b, row[x]);
        // Three pixels are 6 bytes and get 2 of padding.
        for (std::uint32_t pad = width * 2; pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

bool bitmapsForPngs(ArchiveEntry& root, std::string& error) {
    return convert(root, "", error);
}

}  // namespace vellmark::tools
