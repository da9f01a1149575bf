// A font's glyph list stored beside its image, and the original list for a
// skin that stores none.
#include "platform/core/skin/glyph_list.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/symbols.h"
#include "platform/core/gfx/png_writer.h"
#include "platform/core/skin/bitmap_font.h"
#include "tests/support/archive_builder.h"

namespace vellmark {
namespace {

using test::ArchiveBuilder;
using test::Bytes;

// A font image for `glyphs`: each glyph two columns of ink under a white
// cell, the space a cell without ink, one black marker column between cells.
Surface fontImageFor(std::u16string_view glyphs) {
    // One leading marker column, then three columns a glyph. Two glyphs give a width of 7: cells
    // in columns 1-2 and 4-5, black markers in 0, 3 and 6.
    const int width = 1 + 3 * static_cast<int>(glyphs.size());
    Surface image(width, 4, toPixel(kMagenta));
    // The whole marker row starts black and the loop below whitens the cells. The columns left
    // black keep neighbouring cells from merging into one white run, which would upset the count
    // of glyphs.
    for (int x = 0; x < width; ++x) image.setPixel(x, 0, Color{0, 0, 0});
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int left = 1 + 3 * static_cast<int>(i);
        for (int x = left; x < left + 2; ++x) {
            image.setPixel(x, 0, Color{255, 255, 255});
            // The cell is already white here, so a space still gets its box from the marker row,
            // though it has no ink.
            if (glyphs[i] == u' ') continue;
            for (int y = 1; y < 4; ++y) image.setPixel(x, y, Color{0, 0, 0});
        }
    }
    return image;
}

Bytes pngOf(const Surface& image) {
    Bytes bytes;
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(encodePng(image, bytes));
    return bytes;
}

// "/vga/font.png", and beside it "/vga/font.glyphs" when a list is given.
SkinArchive vgaFontArchive(const Surface& image, const Bytes* list) {
    ArchiveBuilder builder;
    // The number given with each directory matches the entries added under it: one in the root,
    // and one or two in vga depending on the list. Adding a file here means raising the count too.
    builder.dir("/", 1).dir("vga", list ? 2 : 1);
    if (list) builder.stored("font.glyphs", *list);
    builder.packed("font.png", pngOf(image));
    SkinArchive archive;
    EXPECT_TRUE(archive.openBytes(builder.build()));
    return archive;
}

BitmapFont loadVgaFont(const SkinArchive& archive, std::u16string_view glyphs) {
    BitmapFont font;
    // The result of load is dropped; callers ask isLoaded() instead, since one of them expects the
    // load to fail.
    font.load(archive, u"/vga/font.png", glyphs, kMagenta, kFontLetterSpacing);
    return font;
}

TEST(GlyphList, WidenedListKeepsTheOriginalOrderAndAddsEachDrawableCodeOnce) {
    for (const std::u16string& original : {blueFontGlyphs(), normalFontGlyphs()}) {
        const std::u16string widened = widenedGlyphList(original);
        // Glyphs are matched to image boxes by position, so the added codes must come after the
        // original ones and not among them.
        EXPECT_EQ(widened.substr(0, original.size()), original);
        // A set drops repeats, so it is as large as the string only when no code occurs twice.
        const std::set<char16_t> codes(widened.begin(), widened.end());
        EXPECT_EQ(codes.size(), widened.size()) << "no code twice";
        // The counter is wider than a byte, so it can reach 256 and end the loop.
        for (char16_t c = 0; c <= 255; ++c)
            EXPECT_EQ(codes.count(c) == 1, isDrawableCode(c)) << static_cast<int>(c);
    }
    EXPECT_TRUE(isDrawableCode(u'A') && isDrawableCode(sym::summation) &&
                isDrawableCode(sym::lowerSigma) && isDrawableCode(sym::degreeMark));
    EXPECT_FALSE(isDrawableCode(u'\n') || isDrawableCode(129) || isDrawableCode(200));
}

TEST(GlyphList, EncodesAsLittleEndianCodeUnits) {
    // Low byte first and nothing in front: 0x0041 becomes 41 00 and 0x00fc becomes fc 00.
    EXPECT_EQ(encodeGlyphList(u"A\u00fc"), (Bytes{0x41, 0, 0xfc, 0}));
    EXPECT_EQ(decodeGlyphList(encodeGlyphList(normalFontGlyphs())), normalFontGlyphs());
    // Three bytes leave half a code unit over. An empty file is refused as well, so a decoded list
    // holds at least one code.
    EXPECT_FALSE(decodeGlyphList(Bytes{0x41, 0, 0x42}).has_value());
    EXPECT_FALSE(decodeGlyphList(Bytes{}).has_value());
    EXPECT_EQ(skinGlyphListPath("font", SkinSet::Vga), u"/vga/font.glyphs");
    EXPECT_EQ(skinGlyphListPath("bluefont", SkinSet::Qvga), u"/bluefont.glyphs");
}

// A skin made with the original lists carries no list: the font loads with
// the original one.
TEST(GlyphList, AFontWithoutAStoredListUsesTheOriginalList) {
    const SkinArchive archive = vgaFontArchive(fontImageFor(normalFontGlyphs()), nullptr);
    const auto glyphs = readSkinGlyphList(archive, "font", SkinSet::Vga, normalFontGlyphs());
    ASSERT_TRUE(glyphs.has_value());
    EXPECT_EQ(*glyphs, normalFontGlyphs());
    const BitmapFont font = loadVgaFont(archive, *glyphs);
    ASSERT_TRUE(font.isLoaded());
    // The two ink columns drawn by fontImageFor give the width 2. 'Z' is not in the original list
    // and so has no glyph.
    EXPECT_EQ(font.charWidth(u'z'), 2);
    EXPECT_EQ(font.charWidth(u'Z'), 0);
}

TEST(GlyphList, AStoredListNamesTheGlyphsOfItsImage) {
    const std::u16string widened = widenedGlyphList(normalFontGlyphs());
    const Bytes list = encodeGlyphList(widened);
    // Image and list come from the same string, so the nth box belongs to the nth code.
    const SkinArchive archive = vgaFontArchive(fontImageFor(widened), &list);
    const auto glyphs = readSkinGlyphList(archive, "font", SkinSet::Vga, normalFontGlyphs());
    ASSERT_TRUE(glyphs.has_value());
    EXPECT_EQ(*glyphs, widened);
    const BitmapFont font = loadVgaFont(archive, *glyphs);
    ASSERT_TRUE(font.isLoaded());
    for (char16_t c : {u'Z', u'=', sym::summation, sym::lowerSigma})
        EXPECT_EQ(font.charWidth(c), 2) << static_cast<int>(c);
    // The original list does not fit the widened image.
    EXPECT_FALSE(loadVgaFont(archive, normalFontGlyphs()).isLoaded());
}

TEST(GlyphList, ADamagedStoredListGivesNoList) {
    // One whole code unit and half of another. The image would fit the original list, yet the
    // reader must return nothing: the fallback is for a missing list, not for a damaged one.
    const Bytes odd{0x41, 0, 0x42};
    const SkinArchive archive = vgaFontArchive(fontImageFor(normalFontGlyphs()), &odd);
    EXPECT_FALSE(readSkinGlyphList(archive, "font", SkinSet::Vga, normalFontGlyphs()).has_value());
}

}  // namespace
}  // namespace vellmark
