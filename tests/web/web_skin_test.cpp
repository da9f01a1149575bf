// The web page's skin (web-skin/windows.vfs, made by the build beside the
// desktop's) reads without zlib or libpng and gives every picture and font
// pixel for pixel as the desktop's skin does.
#include <gtest/gtest.h>

#include "platform/core/skin/archive.h"
#include "platform/core/skin/glyph_list.h"
#include "platform/core/skin/image.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark {
namespace {

// Walks kSkinImages in both sizes, so an image added to that table is covered without touching
// this test. The two archives must already have been built under VELLMARK_BINARY_DIR.
TEST(WebSkin, EveryFileIsStoredAndEveryPictureHasTheDesktopsPixels) {
    SkinArchive desktop, web;
    ASSERT_TRUE(desktop.open(std::string(VELLMARK_BINARY_DIR) + "/bin/" + kSkinArchiveName));
    ASSERT_TRUE(web.open(std::string(VELLMARK_BINARY_DIR) + "/web-skin/" + kSkinArchiveName));
    for (const SkinImageInfo& info : kSkinImages) {
        for (SkinSet set : {SkinSet::Qvga, SkinSet::Vga}) {
            const std::u16string path = skinImagePath(info.name, set);
            // Narrowed only to label failures; the lookups use the UTF-16 path.
            const std::string name(path.begin(), path.end());
            const auto entry = web.fileInfo(path);
            ASSERT_TRUE(entry.has_value()) << name;
            // A packed size of 0 is how the archive marks a file held raw.
            EXPECT_EQ(entry->packedSize, 0u) << name;
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(web.read(path, bytes)) << name;
            // Must stop the test here, because the next check indexes the first two bytes.
            ASSERT_GE(bytes.size(), 2u) << name;
            EXPECT_TRUE(bytes[0] == 'B' && bytes[1] == 'M') << name;
            Surface expected, actual;
            ASSERT_TRUE(loadSurface(desktop, path, expected)) << name;
            ASSERT_TRUE(loadSurface(web, path, actual)) << name;
            // Compares decoded pixels, not file bytes, since the desktop's picture may be a PNG.
            EXPECT_EQ(actual, expected) << name;
            // Entries without small-screen frames have a glyph list beside the picture, which must
            // match byte for byte.
            if (info.qvgaFrames == 0) {
                std::vector<std::uint8_t> desktopList, webList;
                const std::u16string list = skinGlyphListPath(info.name, set);
                EXPECT_EQ(desktop.read(list, desktopList), web.read(list, webList)) << name;
                EXPECT_EQ(webList, desktopList) << name;
            }
        }
    }
}

}  // namespace
}  // namespace vellmark
