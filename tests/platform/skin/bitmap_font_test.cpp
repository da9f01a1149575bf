#include "platform/core/skin/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellmark {
namespace {

constexpr Color kInk{0, 0, 0};
constexpr Color kRedInk{255, 0, 0};
constexpr Color kWhite{255, 255, 255};

// A font image drawn as text: in the marker row 'W' is white and anything else
// black; below it '#' is black ink, 'r' red ink and anything else background.
Surface fontImage(const std::string& marker, const std::vector<std::string>& rows,
                  Color background = kMagenta) {
    Surface s(static_cast<int>(marker.size()), static_cast<int>(rows.size()) + 1);
    for (int x = 0; x < s.width(); ++x) {
        s.setPixel(x, 0, marker[x] == 'W' ? kWhite : kInk);
        for (int y = 1; y < s.height(); ++y) {
            const char c = rows[y - 1][x];
            s.setPixel(x, y, c == '#' ? kInk : c == 'r' ? kRedInk : background);
        }
    }
    return s;
}

// "a": ink in columns 2-3 of the cell 1-4 (a blank column before the cell
// end); "b": ink in 7-9, one column past its cell 6-8; space: the cell 11-13.
const std::string kMarker = ".WWWW.WWW..WWW.";
const std::vector<std::string> kRows = {
    "..##...r.#.....",
    "..##...###.....",
};

BitmapFont sampleFont() {
    BitmapFont font;
    EXPECT_TRUE(font.loadFromImage(fontImage(kMarker, kRows), u"ab ", kMagenta, 1));
    return font;
}

TEST(BitmapFont, FindsBoxesCellsAndBearings) {
    const BitmapFont font = sampleFont();
    ASSERT_TRUE(font.isLoaded());
    EXPECT_EQ(font.height(), 2);

    struct Expect {
        char16_t c;
        int x, width, left, right;
    };
    for (const Expect& e :
         {Expect{u'a', 2, 3, 1, 0}, Expect{u'b', 7, 3, 1, -1}, Expect{u' ', 11, 3, 0, 0}}) {
        const GlyphBox* g = font.glyph(e.c);
        ASSERT_NE(g, nullptr) << static_cast<int>(e.c);
        EXPECT_EQ(g->x, e.x) << static_cast<int>(e.c);
        EXPECT_EQ(g->width, e.width) << static_cast<int>(e.c);
        EXPECT_EQ(g->leftBearing, e.left) << static_cast<int>(e.c);
        EXPECT_EQ(g->rightBearing, e.right) << static_cast<int>(e.c);
    }
    EXPECT_EQ(font.glyph(u'z'), nullptr);
}

TEST(BitmapFont, WidthsAndPairSpacing) {
    const BitmapFont font = sampleFont();
    EXPECT_EQ(font.charWidth(u'a'), 3);
    EXPECT_EQ(font.charWidth(u'z'), 0);
    // right bearing of the first + letter spacing + left bearing of the second
    EXPECT_EQ(font.pairSpacing(u'a', u'b'), 0 + 1 + 1);
    EXPECT_EQ(font.pairSpacing(u'b', u' '), -1 + 1 + 0);
    EXPECT_EQ(font.pairSpacing(u'z', u'a'), 0 + 1 + 1);

    EXPECT_EQ(font.stringWidth(u""), 0);
    EXPECT_EQ(font.stringWidth(u"a"), 3);
    EXPECT_EQ(font.stringWidth(u"ab "), 3 + 2 + 3 + 0 + 3);
    // A character without a glyph adds nothing but the spacing around it.
    EXPECT_EQ(font.stringWidth(u"aza"), 3 + 1 + 0 + 2 + 3);
    EXPECT_EQ(font.advanceWidth(u'a'), 1 + 3 + 0 + 1);
}

TEST(BitmapFont, BlankColumnsUnderWhiteMarkersStayInTheGlyph) {
    // A quote-like glyph: two strokes with a blank column between them.
    BitmapFont font;
    ASSERT_TRUE(font.loadFromImage(fontImage(".WWW.", {".#.#.", ".#.#."}), u"\"", kMagenta, 1));
    EXPECT_EQ(font.charWidth(u'"'), 3);
    // Without the white marker the strokes are two boxes, one too many.
    EXPECT_FALSE(font.loadFromImage(fontImage(".W.W.", {".#.#.", ".#.#."}), u"\"", kMagenta, 1));
}

TEST(BitmapFont, RefusesFontsWhoseCountsDisagree) {
    struct Case {
        const char* what;
        std::string marker;
        std::u16string glyphs;
    };
    const Case cases[] = {
        // One white run fewer than glyphs: the space has no cell.
        {"missing white run", ".WWWW.WWW......", u"ab "},
        // One white run more than glyphs.
        {"extra white run", ".WWWW.WWW..WWW.", u"ab"},
        // More glyphs listed than the image holds.
        {"too few boxes", ".WWWW.WWW..WWW.", u"abc "},
    };
    for (const Case& c : cases) {
        BitmapFont font;
        EXPECT_FALSE(font.loadFromImage(fontImage(c.marker, kRows), c.glyphs, kMagenta, 1))
            << c.what;
        EXPECT_FALSE(font.isLoaded()) << c.what;
        EXPECT_EQ(font.height(), 0) << c.what;
        EXPECT_EQ(font.charWidth(u'a'), 0) << c.what;
    }
    // Ink left over after the last listed glyph is a box too many.
    BitmapFont font;
    EXPECT_FALSE(font.loadFromImage(fontImage(".WWWW.....", {"..##...#.#", "..##...###"}), u"a",
                                    kMagenta, 1));
    // The space finds no white cell after "a", but the ink after it makes as
    // many boxes, and the white runs before as many cells, as there are glyphs.
    EXPECT_FALSE(font.loadFromImage(fontImage("W.W.W....", {"....#.#.#"}), u"a b", kMagenta, 1));
    // An image without glyph rows, and an empty glyph list.
    EXPECT_FALSE(font.loadFromImage(Surface(5, 1), u"a", kMagenta, 1));
    EXPECT_FALSE(font.loadFromImage(fontImage(kMarker, kRows), u"", kMagenta, 1));
}

TEST(BitmapFont, AFailedLoadForgetsTheOldFont) {
    BitmapFont font = sampleFont();
    EXPECT_FALSE(font.loadFromImage(fontImage(".WWWW.WWW......", kRows), u"ab ", kMagenta, 1));
    EXPECT_EQ(font.charWidth(u'a'), 0);
    EXPECT_EQ(font.glyph(u' '), nullptr);
}

TEST(BitmapFont, CoversOnlyCodesUpTo255) {
    BitmapFont font;
    ASSERT_TRUE(font.loadFromImage(fontImage(kMarker, kRows), u"\u0161b ", kMagenta, 1));
    EXPECT_EQ(font.charWidth(u'\u0161'), 0);
    EXPECT_EQ(font.charWidth(u'\u0061'), 0);  // the low byte of the code above
    EXPECT_EQ(font.charWidth(u'b'), 3);
}

TEST(BitmapFont, DrawsInItsOwnPixelsOrInAColour) {
    const BitmapFont font = sampleFont();
    Surface target(20, 6, toPixel(kWhite));
    font.drawChar(target, 10, 3, u'b');
    // Column 7 of the image holds red over black, 8 a gap over black, 9 black.
    EXPECT_EQ(target.colorAt(10, 3), kRedInk);
    EXPECT_EQ(target.colorAt(11, 3), kWhite);
    EXPECT_EQ(target.colorAt(12, 3), kInk);
    EXPECT_EQ(target.colorAt(11, 4), kInk);
    EXPECT_EQ(target.colorAt(13, 3), kWhite);  // only the box is drawn
    EXPECT_EQ(target.colorAt(10, 2), kWhite);  // not the marker row

    Surface painted(20, 6, toPixel(kWhite));
    font.drawChar(painted, 0, 0, u'b', Color{0, 0, 255});
    EXPECT_EQ(painted.colorAt(0, 0), (Color{0, 0, 255}));
    EXPECT_EQ(painted.colorAt(1, 0), kWhite);

    // A string is drawn box after box with the pair spacing between.
    Surface line(20, 6, toPixel(kWhite));
    EXPECT_EQ(font.drawString(line, 0, 0, u"ab"), font.stringWidth(u"ab"));
    EXPECT_EQ(line.colorAt(0, 0), kInk);
    EXPECT_EQ(line.colorAt(2, 0), kWhite);   // a's blank last box column
    EXPECT_EQ(line.colorAt(5, 0), kRedInk);  // b starts at 3 + 2
}

TEST(BitmapFont, OtherColourKeys) {
    // Green background; magenta ink must still be drawn.
    BitmapFont font;
    Surface image = fontImage(".WW.", {".#r."}, Color{0, 255, 0});
    image.setPixel(2, 1, kMagenta);
    ASSERT_TRUE(font.loadFromImage(image, u"x", Color{0, 255, 0}, 2));
    EXPECT_EQ(font.charWidth(u'x'), 2);
    EXPECT_EQ(font.letterSpacing(), 2);
    Surface target(4, 1, toPixel(kWhite));
    font.drawChar(target, 0, 0, u'x');
    EXPECT_EQ(target.colorAt(0, 0), kInk);
    EXPECT_NE(target.colorAt(1, 0), kWhite);
}

}  // namespace
}  // namespace vellmark
