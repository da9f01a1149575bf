#include "app/text/text_font.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace vellmark {
namespace {

constexpr int kGlyphHeight = 5;
constexpr Color kInk{0, 0, 0};
constexpr Color kPaper{255, 255, 255};
const std::u16string kGlyphs = u"abcdefghijklmnopqrstuvwxyz(){}+-*^,.[] ";

// A monospaced test font: every glyph a solid 3-pixel box with no bearings, so
// that each character advances 3 + 1 pixels; the space is a blank cell.
TextFont monospacedFont() {
    Surface image(static_cast<int>(kGlyphs.size()) * 4, kGlyphHeight + 1, kTransparentPixel);
    for (std::size_t i = 0; i < kGlyphs.size(); ++i) {
        const int x0 = static_cast<int>(i) * 4;
        for (int x = x0; x < x0 + 3; ++x) {
            image.setPixel(x, 0, kPaper);
            if (kGlyphs[i] == u' ') continue;
            for (int y = 1; y <= kGlyphHeight; ++y) image.setPixel(x, y, kInk);
        }
    }
    BitmapFont font;
    EXPECT_TRUE(font.loadFromImage(image, kGlyphs, kMagenta, 1));
    TextFont text;
    text.setFont(std::move(font));
    return text;
}

constexpr int kAdvance = 4;
constexpr int kLine = kGlyphHeight + 3;

struct Placed {
    char16_t c;
    int x, y;
};

std::vector<Placed> placed(std::span<const GlyphRecord> records) {
    std::vector<Placed> out;
    for (const GlyphRecord& r : records) out.push_back({r.character, r.x, r.y});
    return out;
}

bool operator==(const Placed& a, const Placed& b) {
    return a.c == b.c && a.x == b.x && a.y == b.y;
}

std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << static_cast<char>(p.c) << "@(" << p.x << "," << p.y << ")";
}

// Characters per line of a layout, as text.
std::vector<std::string> lines(std::span<const GlyphRecord> records) {
    std::vector<std::string> out;
    int y = INT_MIN;
    for (const GlyphRecord& r : records) {
        if (r.y != y) out.emplace_back(), y = r.y;
        out.back().push_back(static_cast<char>(r.character));
    }
    return out;
}

TEST(TextLayout, BreakCharacters) {
    for (char16_t c : std::u16string(u" {}+-*^(),")) EXPECT_TRUE(TextFont::isBreakCharacter(c));
    for (char16_t c : std::u16string(u"a.!/[]0\n")) EXPECT_FALSE(TextFont::isBreakCharacter(c));
}

TEST(TextLayout, PlacesCharactersWithThePairSpacing) {
    TextFont font = monospacedFont();
    const auto records = font.layout(u"ab", LayoutBox{10, 20, 100, 100});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].x, 10);
    EXPECT_EQ(records[0].y, 20);
    EXPECT_EQ(records[0].cellWidth, 4);
    EXPECT_EQ(records[1].x, 10 + kAdvance);
    EXPECT_EQ(font.penAfterLayout(), (Point{10 + 2 * kAdvance, 20}));
}

TEST(TextLayout, WrapsAfterTheLastBreakCharacterThatFits) {
    TextFont font = monospacedFont();
    // Five characters fit on a line of 20 pixels (the fifth ends at 19).
    struct Case {
        std::u16string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {u"ab cdef", {"ab ", "cdef"}},
        {u"a b cdef", {"a b ", "cdef"}},
        {u"ab(cdef", {"ab(", "cdef"}},
        // The break character that does not fit is no break: the word before it
        // moves along to the next line.
        {u"ab+cd-efgh", {"ab+", "cd-", "efgh"}},
        // A word longer than a line breaks between characters.
        {u"abcdefghijkl", {"abcde", "fghij", "kl"}},
        // The unfinished word of a wrapped line moves whole again.
        {u"a bcdefghijklm", {"a ", "bcdef", "ghijk", "lm"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines(font.layout(c.text, LayoutBox{0, 0, 20, 1000})), c.lines)
            << std::string(c.text.begin(), c.text.end());
    }
    // The moved word starts the new line at the left edge.
    const auto records = font.layout(u"ab cdef", LayoutBox{5, 0, 25, 1000});
    EXPECT_EQ(placed(records)[3], (Placed{u'c', 5, kLine}));
}

TEST(TextLayout, ACharacterWiderThanTheLineStillGoesOnAnEmptyLine) {
    TextFont font = monospacedFont();
    EXPECT_EQ(lines(font.layout(u"abc", LayoutBox{0, 0, 2, 1000})),
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextLayout, LineFeeds) {
    TextFont font = monospacedFont();
    const LayoutBox box{3, 0, 100, 1000};
    EXPECT_EQ(placed(font.layout(u"a\nb", box)),
              (std::vector<Placed>{{u'a', 3, 0}, {u'b', 3, kLine}}));
    EXPECT_EQ(placed(font.layout(u"a\n\nb", box))[1], (Placed{u'b', 3, 2 * kLine}));
    // A line feed at the very end moves what follows one line down.
    font.layout(u"ab\n", box);
    EXPECT_EQ(font.penAfterLayout(), (Point{3, kLine}));
    EXPECT_EQ(font.caretRect(u"ab\n", box, 2), (Rect{3, kLine, 3, kLine + kLine}));
}

TEST(TextLayout, TagsAreTakenOut) {
    TextFont font = monospacedFont();
    const LayoutBox box{0, 0, 100, 1000};
    EXPECT_EQ(placed(font.layout(u"a[red]b", box)),
              (std::vector<Placed>{{u'a', 0, 0}, {u'b', kAdvance, 0}}));
    EXPECT_EQ(lines(font.layout(u"[x]a[]b[yy]", box)), (std::vector<std::string>{"ab"}));
    // An unclosed tag takes the rest of the text.
    EXPECT_EQ(lines(font.layout(u"ab[cd", box)), (std::vector<std::string>{"ab"}));
}

TEST(TextLayout, StopsAtTheBottomLimit) {
    TextFont font = monospacedFont();
    EXPECT_EQ(lines(font.layout(u"a\nb\nc\nd", LayoutBox{0, 0, 100, 10})),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lines(font.layout(u"abcdefghij", LayoutBox{0, 0, 20, kLine})),
              (std::vector<std::string>{"abcde", "fghij"}));
    EXPECT_TRUE(font.layout(u"\nab", LayoutBox{0, 0, 100, 2}).empty());
}

TEST(TextLayout, NeverMoreThanTheGlyphBuffer) {
    TextFont font = monospacedFont();
    const LayoutBox wide{0, 0, INT_MAX / 2, INT_MAX};
    EXPECT_EQ(font.layout(std::u16string(3000, u'a'), wide).size(), TextFont::kGlyphBufferSize);
    std::u16string manyLines;
    for (int i = 0; i < 2000; ++i) manyLines += u"ab\n";
    const auto records = font.layout(manyLines, wide);
    ASSERT_EQ(records.size(), TextFont::kGlyphBufferSize);
    EXPECT_EQ(records.back().y, 511 * kLine);
    // Wrapping with the buffer full keeps the records consistent.
    std::u16string words;
    for (int i = 0; i < 1000; ++i) words += u"abc ";
    EXPECT_EQ(font.layout(words, LayoutBox{0, 0, 30, INT_MAX}).size(), TextFont::kGlyphBufferSize);
    // Line feeds alone cannot run y past the largest coordinate.
    font.layout(std::u16string(100000, u'\n') + u"a", LayoutBox{0, INT_MAX - 100, 10, INT_MAX});
    EXPECT_LE(font.records().size(), 1u);
}

TEST(TextLayout, CaretRectangles) {
    TextFont font = monospacedFont();
    const LayoutBox box{2, 4, 20, 1000};
    // From the record's x across the character's width, line spacing + height tall.
    EXPECT_EQ(font.caretRect(u"abc", box, 0), (Rect{2, 4, 5, 4 + kLine}));
    EXPECT_EQ(font.caretRect(u"abc", box, 1), (Rect{6, 4, 9, 4 + kLine}));
    // After the last character: where the next one would go.
    EXPECT_EQ(font.caretRect(u"abc", box, 3), (Rect{14, 4, 14, 4 + kLine}));
    EXPECT_EQ(font.caretRect(u"", box, 0), (Rect{2, 4, 2, 4 + kLine}));
    // On a wrapped line.
    EXPECT_EQ(font.caretRect(u"ab cdef", box, 4), (Rect{6, 4 + kLine, 9, 4 + 2 * kLine}));
}

TEST(TextLayout, IndexAtAPoint) {
    TextFont font = monospacedFont();
    const LayoutBox box{0, 0, 20, 1000};
    struct Case {
        Point p;
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {{1, 1}, 0},
        {{5, 2}, 1},             // inside b's cell, which runs from 4 to 8
        {{7, 2}, 1},             // the spacing column belongs to the cell
        {{4, 2}, std::nullopt},  // borders are outside
        {{8, 2}, std::nullopt},
        {{5, 0}, std::nullopt},
        {{5, 5}, std::nullopt},  // the line spacing below the glyphs is not hit
        {{1, kLine + 1}, 3},     // the wrapped word
        {{50, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.indexAt(u"ab cdef", box, c.p), c.index) << c.p.x << "," << c.p.y;
    }
}

TEST(TextLayout, DrawsTextAndLines) {
    TextFont font = monospacedFont();
    font.drawText(u"ab", 0, 0);  // no surface: nothing happens
    Surface target(40, 30, toPixel(kPaper));
    font.setSurface(&target);
    // Right margin 20 leaves a line of 20 pixels, as above.
    font.drawText(u"ab c[tag]def", 0, 0, 20);
    EXPECT_EQ(target.colorAt(0, 0), kInk);               // a
    EXPECT_EQ(target.colorAt(3, 0), kPaper);             // spacing
    EXPECT_EQ(target.colorAt(9, 0), kPaper);             // the space
    EXPECT_EQ(target.colorAt(12, 0), kPaper);            // c moved down
    EXPECT_EQ(target.colorAt(0, kLine), kInk);           // c
    EXPECT_EQ(target.colorAt(14, kLine + 4), kInk);      // f
    EXPECT_EQ(target.colorAt(0, kGlyphHeight), kPaper);  // the line spacing

    // A line is drawn as it stands: tags included, no wrapping.
    Surface line(200, 10, toPixel(kPaper));
    font.setSurface(&line);
    EXPECT_EQ(font.drawLine(u"a[b]", 0, 2), 4 * kAdvance - 1);
    EXPECT_EQ(line.colorAt(kAdvance, 2), kInk);  // the '['
    EXPECT_EQ(line.colorAt(0, 1), kPaper);
    font.drawChar(u'z', 100, 0);
    EXPECT_EQ(line.colorAt(101, 4), kInk);
}

}  // namespace
}  // namespace vellmark
