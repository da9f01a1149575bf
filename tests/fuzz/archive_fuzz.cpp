// libFuzzer harness for the skin archive reader: any bytes must open or be
// refused, and every file the calculator looks for must read or be refused,
// without reading outside the bytes or allocating without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/skin/archive.h"
#include "platform/core/skin/skin_files.h"

namespace {

// Paths besides the skin's files that a lookup must refuse or find safely.
constexpr std::u16string_view kOddPaths[] = {
    u"", u"/", u"//", u"/vga", u"/vga/", u"/vga//font.png", u"vga/font.png", u"/a/b/c/d/e",
};

void readPath(const vellmark::SkinArchive& archive, std::u16string_view path) {
    std::vector<std::uint8_t> bytes;
    const bool read = archive.read(path, bytes);
    const auto info = archive.fileInfo(path);
    // What reads is a file of the archive, of exactly its stated size.
    if (read && (!info || bytes.size() != info->size)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vellmark::SkinArchive archive;
    if (!archive.openBytes(std::vector<std::uint8_t>(data, data + size))) return 0;
    for (const vellmark::SkinImageInfo& image : vellmark::kSkinImages) {
        readPath(archive, vellmark::skinImagePath(image.name, vellmark::SkinSet::Qvga));
        readPath(archive, vellmark::skinImagePath(image.name, vellmark::SkinSet::Vga));
    }
    for (std::u16string_view path : kOddPaths) readPath(archive, path);
    return 0;
}
