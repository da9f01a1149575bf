// Checks the skin archive the build makes (windows.vfs beside the programs):
// every image of both sets, the frame counts and both fonts.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/skin/archive.h"
#include "platform/core/skin/bitmap_font.h"
#include "platform/core/skin/glyph_list.h"
#include "platform/core/skin/image.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark {
namespace {

// Each test gets a fresh fixture, so the archive is opened again for every one. When SetUp fails
// its assertion, GoogleTest skips the test body, so the tests can read archive_ without checking
// that it is open.
class BuiltSkin : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(archive_.open(std::string(VELLMARK_BINARY_DIR) + "/bin/" + kSkinArchiveName))
            << "the build makes windows.vfs in bin/";
    }
    SkinArchive archive_;
};

TEST_F(BuiltSkin, HoldsEveryImageOfBothSetsInItsFormat) {
    // Files with a packedSize of 0 count as stored, the others as packed. The archive must hold at
    // least one of each, so the reads in the loop cover both kinds.
    bool sawStored = false, sawPacked = false;
    for (const SkinImageInfo& info : kSkinImages) {
        for (SkinSet set : {SkinSet::Qvga, SkinSet::Vga}) {
            const std::u16string path = skinImagePath(info.name, set);
            // A narrow copy of the path, used only in the failure messages; the reads keep the
            // UTF-16 path.
            const std::string name(path.begin(), path.end());
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(archive_.read(path, bytes)) << name;
            // The leading bytes are compared because decodeImage goes by the signature: a file of
            // the wrong format would still decode below and pass unnoticed.
            if (set == SkinSet::Vga) {
                EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG", 4), 0) << name;
            } else {
                EXPECT_EQ(std::memcmp(bytes.data(), "BM", 2), 0) << name;
            }
            const auto entry = archive_.fileInfo(path);
            ASSERT_TRUE(entry.has_value());
            (entry->packedSize == 0 ? sawStored : sawPacked) = true;

            Surface image;
            ASSERT_TRUE(decodeImage(bytes, image)) << name;
            const int frames = set == SkinSet::Vga ? info.vgaFrames : info.qvgaFrames;
            if (frames > 0) {
                // Frames lie side by side, so the width must divide evenly. Images whose frame
                // count is not positive skip this check and the size check.
                EXPECT_EQ(image.width() % frames, 0) << name;
                // A plain stand-in for the picture takes exactly its place.
                const SkinImageSize size = set == SkinSet::Vga ? info.vgaSize : info.qvgaSize;
                EXPECT_EQ(image.width(), size.width) << name;
                EXPECT_EQ(image.height(), size.height) << name;
            }
        }
    }
    EXPECT_TRUE(sawStored);
    EXPECT_TRUE(sawPacked);
}

TEST_F(BuiltSkin, ImagesFitTheirScreens) {
    Surface header, vgaHeader, key, vgaKey;
    ASSERT_TRUE(loadSurface(archive_, u"/header.bmp", header));
    ASSERT_TRUE(loadSurface(archive_, u"/vga/header.png", vgaHeader));
    EXPECT_EQ(header.width(), 240);
    EXPECT_EQ(vgaHeader.width(), 480);
    // Four key columns with a pitch of the key width less 6, after the
    // windowed cut of 2 (4) pixels a side, fit between x 10 and the screen edge.
    ASSERT_TRUE(loadSurface(archive_, u"/button2.bmp", key));
    ASSERT_TRUE(loadSurface(archive_, u"/vga/button2.png", vgaKey));
    // The small key image is split into three frames and the large one into two; 4 and 8 are the
    // cuts of both sides together. The sum below comes to 4 * keyWidth - 8, so a small key may be
    // at most 62 pixels wide and a large one at most 122.
    const int keyWidth = key.width() / 3 - 4;
    const int vgaKeyWidth = vgaKey.width() / 2 - 8;
    EXPECT_LE(10 + 3 * (keyWidth - 6) + keyWidth, 240);
    EXPECT_LE(10 + 3 * (vgaKeyWidth - 6) + vgaKeyWidth, 480);
}

TEST_F(BuiltSkin, BothFontsLoadWithTheWidenedListsStoredBesideThem) {
    struct Case {
        std::string_view name;
        SkinSet set;
        std::u16string original;
        bool blue;
    };
    const Case cases[] = {
        {"bluefont", SkinSet::Qvga, blueFontGlyphs(), true},
        {"bluefont", SkinSet::Vga, blueFontGlyphs(), true},
        {"font", SkinSet::Qvga, normalFontGlyphs(), false},
        {"font", SkinSet::Vga, normalFontGlyphs(), false},
    };
    for (const Case& c : cases) {
        const std::u16string path = skinImagePath(c.name, c.set);
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        // Checked on its own because readSkinGlyphList falls back to the original list when none
        // is stored; a missing file is then reported as such and not as a list that differs.
        ASSERT_TRUE(archive_.contains(skinGlyphListPath(c.name, c.set)));
        const std::optional<std::u16string> glyphs =
            readSkinGlyphList(archive_, c.name, c.set, c.original);
        ASSERT_TRUE(glyphs.has_value());
        EXPECT_EQ(*glyphs, widenedGlyphList(c.original));
        BitmapFont font;
        ASSERT_TRUE(font.load(archive_, path, *glyphs, kMagenta, kFontLetterSpacing));
        // charWidth gives 0 for a code without a glyph, so this proves that every code in the list
        // got a box in the image.
        for (char16_t g : *glyphs) EXPECT_GT(font.charWidth(g), 0) << static_cast<int>(g);
        // Ink colour: blue for the blue font, near black for the other.
        const Surface& image = font.image();
        Color darkest{255, 255, 255};
        // The search starts at white, sum 765. If no ink were found, both colour checks below
        // would fail: 255 is not above 355, and 765 is not below 150.
        int darkestSum = 3 * 255;
        // Row 0 holds the black and white cell markers. Its black would win the search and hide
        // the ink colour.
        for (int y = 1; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == kTransparentPixel) continue;
                const Color p = image.colorAt(x, y);
                // The comma joins both assignments under the one if, so the sum and the colour
                // change together.
                if (p.r + p.g + p.b < darkestSum) darkestSum = p.r + p.g + p.b, darkest = p;
            }
        }
        if (c.blue) {
            EXPECT_GT(darkest.b, darkest.r + 100);
        } else {
            EXPECT_LT(darkestSum, 150);
        }
    }
    // The large fonts are about twice as tall as the small ones.
    const std::u16string glyphs = widenedGlyphList(normalFontGlyphs());
    BitmapFont small, large;
    ASSERT_TRUE(small.load(archive_, u"/font.bmp", glyphs, kMagenta, 1));
    ASSERT_TRUE(large.load(archive_, u"/vga/font.png", glyphs, kMagenta, 1));
    // The tolerance includes its ends: a small font 12 pixels high allows a large one of 21 to 27.
    EXPECT_NEAR(large.height(), 2 * small.height(), 3);
}

}  // namespace
}  // namespace vellmark
