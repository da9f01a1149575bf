// Measuring and drawing display trees, with a fixture font whose glyphs are
// solid blocks three pixels wide, each in its own colour, and whose space is
// eight pixels: s = 8, H = 8, so L = 6, gap = tick = dotGap = vpad = 4,
// quarter = 2, callPad = 5, rootTextRise = 5, rootRise = 8, hook = 4.
#include "present/formula/formula_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/skin/bitmap_font.h"
#include "present/text/expr_text.h"
#include "tests/present/formula_support.h"

namespace vellmark::formula_test {
namespace {

const std::u16string kFixtureGlyphs = u" -+^,*\u00850123456789xyzsin";
const Color kWhite{255, 255, 255};
const Color kRed{255, 0, 0};

Color GlyphColor(std::size_t index) {
    return Color{static_cast<std::uint8_t>(40 + 5 * index), static_cast<std::uint8_t>(8 * index),
                 static_cast<std::uint8_t>(200 - 4 * index)};
}

// Glyph cells of `glyphWidth` columns (a space of `spaceWidth`), each followed
// by one separator column whose marker is black.
BitmapFont FixtureFont(int spaceWidth = 8, int height = 8, int glyphWidth = 3) {
    int width = 0;
    for (char16_t c : kFixtureGlyphs) width += (c == u' ' ? spaceWidth : glyphWidth) + 1;
    Surface image(width, height + 1, toPixel(kMagenta));
    int x = 0;
    for (std::size_t i = 0; i < kFixtureGlyphs.size(); ++i) {
        const int cell = kFixtureGlyphs[i] == u' ' ? spaceWidth : glyphWidth;
        for (int c = 0; c < cell; ++c, ++x) {
            image.setPixel(x, 0, kWhite);
            if (kFixtureGlyphs[i] == u' ') continue;
            for (int y = 1; y <= height; ++y) image.setPixel(x, y, GlyphColor(i));
        }
        image.setPixel(x++, 0, Color{0, 0, 0});
    }
    BitmapFont font;
    EXPECT_TRUE(font.loadFromImage(image, kFixtureGlyphs, kMagenta, 0));
    return font;
}

Pixel GlyphPixel(char16_t c) {
    return toPixel(GlyphColor(kFixtureGlyphs.find(c)));
}

// A node of a form code that no form has.
DisplayNode UnknownForm(std::vector<DisplayNode> children = {}) {
    DisplayNode n;
    n.form = 2;
    n.children = std::move(children);
    return n;
}

TEST(FormulaLayout, SpacingFromTheFont) {
    const FormulaSpacing f = FormulaSpacing::fromFont(FixtureFont());
    EXPECT_EQ(f.space, 8);
    EXPECT_EQ(f.height, 8);
    EXPECT_EQ(f.lineHeight, 6);
    EXPECT_EQ(f.gap, 4);
    EXPECT_EQ(f.tick, 4);
    EXPECT_EQ(f.dotGap, 4);
    EXPECT_EQ(f.vpad, 4);
    EXPECT_EQ(f.quarter, 2);
    EXPECT_EQ(f.callPad, 5);
    EXPECT_EQ(f.rootTextRise, 5);
    EXPECT_EQ(f.rootRise, 8);
    EXPECT_EQ(f.hook, 4);
    // An odd space width and a larger font: every measure is its own shift.
    const FormulaSpacing g = FormulaSpacing::fromFont(FixtureFont(13, 12));
    EXPECT_EQ(g.space, 13);
    EXPECT_EQ(g.lineHeight, 9);
    EXPECT_EQ(g.gap, 6);
    EXPECT_EQ(g.quarter, 3);
    EXPECT_EQ(g.callPad, 7);
    EXPECT_EQ(g.rootTextRise, 8);
    EXPECT_EQ(g.hook, 6);
}

struct SizeCase {
    const char* what;
    DisplayNode tree;
    FormulaSize size;
};

TEST(FormulaLayout, MeasuresEveryForm) {
    const DisplayNode oneOverXyz = Fraction(T(u"1"), T(u"xyz"));
    const std::vector<SizeCase> cases = {
        {"text", T(u"x"), {3, 6}},
        {"empty text", T(u""), {0, 6}},
        {"x²: the raised 2 replaces '^' and 2", Row(u"^^", {T(u"x"), T(u"2")}), {6, 6}},
        {"x^3 on one line", Row(u"^^", {T(u"x"), T(u"3")}), {17, 6}},
        {"2x: a product is a gap", Row(u"+*", {T(u"2"), T(u"x")}), {10, 6}},
        {"-x", Row(u"-", {T(u"x")}), {10, 6}},
        {"+x: a leading plus is not shown", Row(u"+", {T(u"x")}), {3, 6}},
        {"x+1", Row(u"++", {T(u"x"), T(u"1")}), {17, 6}},
        {"x,1", Row(u",,", {T(u"x"), T(u"1")}), {17, 6}},
        {"x + (-y): the child's minus replaces the plus",
         Row(u"++", {T(u"x"), Row(u"-", {T(u"y")})}),
         {13, 6}},
        {"missing operators", Row(u"", {T(u"x"), T(u"y")}), {6, 6}},
        {"(x+1)", Row(u"++", {T(u"x"), T(u"1")}, true), {33, 14}},
        {"1 over xyz", oneOverXyz, {9, 16}},
        {"root over text", Root(T(u"x")), {20, 11}},
        {"root over a fraction", Root(oneOverXyz), {29, 24}},
        {"sin(x)", CallOf(u"sin", T(u"x")), {24, 14}},
        {"matrix", Matrix({{T(u"1"), T(u"xyz")}, {oneOverXyz, T(u"2")}}), {34, 48}},
        {"unknown form", UnknownForm(), {0, 0}},
        {"three lines at the top", T(u"1\n2\n3"), {0, 18}},
        {"six lines at the top", T(u"1\n2\n3\n4\n5\n6"), {0, 48}},
        {"a line feed inside a row has no glyph", Row(u"+", {T(u"1\n2")}), {6, 6}},
    };
    const BitmapFont font = FixtureFont();
    for (const SizeCase& c : cases) EXPECT_EQ(MeasureFormula(c.tree, font), c.size) << c.what;
}

class FormulaDrawing : public ::testing::Test {
  protected:
    // Draws at (10, 20) on white and checks the size against the measure.
    void draw(const DisplayNode& tree) {
        surface = Surface(200, 120, toPixel(kWhite));
        const FormulaSize size = DrawFormula(surface, tree, font, kRed, 10, 20);
        EXPECT_EQ(size, MeasureFormula(tree, font));
    }
    Pixel at(int x, int y) const { return surface.pixel(x, y); }
    bool anywhere(Pixel p) const {
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (surface.pixel(x, y) == p) return true;
        return false;
    }

    BitmapFont font = FixtureFont();
    Surface surface;
    const Pixel red = toPixel(kRed);
    const Pixel white = toPixel(kWhite);
};

TEST_F(FormulaDrawing, RaisedTwoAndExponents) {
    draw(Row(u"^^", {T(u"x"), T(u"2")}));
    EXPECT_EQ(at(10, 20), GlyphPixel('x'));
    // The 2 is the superscript glyph two pixels right of the base.
    EXPECT_EQ(at(14, 20), white);
    EXPECT_EQ(at(15, 20), GlyphPixel(sym::squared));
    EXPECT_FALSE(anywhere(GlyphPixel('^')));
    EXPECT_FALSE(anywhere(GlyphPixel('2')));

    draw(Row(u"^^", {T(u"x"), T(u"3")}));
    EXPECT_EQ(at(17, 20), GlyphPixel('^'));
    EXPECT_EQ(at(24, 20), GlyphPixel('3'));
    EXPECT_FALSE(anywhere(GlyphPixel(sym::squared)));
}

TEST_F(FormulaDrawing, ProductsLeaveAGapAndNoSign) {
    draw(Row(u"+*", {T(u"2"), T(u"x")}));
    EXPECT_EQ(at(12, 20), GlyphPixel('2'));
    for (int x = 13; x < 17; ++x) EXPECT_EQ(at(x, 24), white) << x;
    EXPECT_EQ(at(17, 20), GlyphPixel('x'));
    EXPECT_FALSE(anywhere(GlyphPixel('*')));
}

TEST_F(FormulaDrawing, FractionsCentreTheNarrowerPart) {
    // Wider denominator: the numerator is centred, the bar as wide as the
    // denominator, at y + (H >> 2) + h_num; the denominator below it.
    draw(Fraction(T(u"1"), T(u"xyz")));
    EXPECT_EQ(at(12, 20), white);
    EXPECT_EQ(at(13, 20), GlyphPixel('1'));
    EXPECT_EQ(at(10, 28), red);
    EXPECT_EQ(at(19, 28), red);
    EXPECT_EQ(at(20, 28), white);
    EXPECT_EQ(at(10, 29), white);
    EXPECT_EQ(at(10, 30), GlyphPixel('x'));

    // Wider numerator: the bar follows it and the denominator is centred.
    draw(Fraction(T(u"xyz"), T(u"1")));
    EXPECT_EQ(at(10, 20), GlyphPixel('x'));
    EXPECT_EQ(at(19, 28), red);
    EXPECT_EQ(at(12, 30), white);
    EXPECT_EQ(at(13, 30), GlyphPixel('1'));
}

TEST_F(FormulaDrawing, RootDrawsARadicalOverItsChild) {
    // Over a text: r = rootTextRise = 5, height 11, width 20.
    draw(Root(T(u"x")));
    EXPECT_EQ(at(23, 22), GlyphPixel('x'));
    EXPECT_EQ(at(10, 29), red);  // the hook starts three quarters down
    EXPECT_EQ(at(14, 31), red);  // the foot
    EXPECT_EQ(at(19, 20), red);  // the top of the long stroke
    EXPECT_EQ(at(26, 20), red);  // the top line ends a gap before the right edge
    EXPECT_EQ(at(27, 20), white);
}

TEST_F(FormulaDrawing, BracketedRowsAndCalls) {
    draw(Row(u"++", {T(u"x"), T(u"1")}, true));
    EXPECT_EQ(at(18, 24), GlyphPixel('x'));
    EXPECT_EQ(at(25, 24), GlyphPixel('+'));
    EXPECT_EQ(at(32, 24), GlyphPixel('1'));
    // Left bracket at x with ticks to the right; the right one gap + gap/2
    // past the content's end (35), ticks to the left.
    for (int y = 20; y <= 34; ++y) {
        EXPECT_EQ(at(10, y), red) << y;
        EXPECT_EQ(at(41, y), red) << y;
    }
    EXPECT_EQ(at(14, 20), red);
    EXPECT_EQ(at(15, 20), white);
    EXPECT_EQ(at(37, 34), red);
    EXPECT_EQ(at(36, 34), white);
    EXPECT_EQ(at(42, 27), white);

    draw(CallOf(u"sin", T(u"x")));
    EXPECT_EQ(at(10, 24), GlyphPixel('s'));  // the name is centred on the line height
    EXPECT_EQ(at(26, 24), GlyphPixel('x'));
    EXPECT_EQ(at(21, 20), red);
    EXPECT_EQ(at(21, 34), red);
    EXPECT_EQ(at(33, 27), red);
    EXPECT_EQ(at(34, 27), white);
}

TEST_F(FormulaDrawing, RowsCentreTheirChildren) {
    // x + 1/2: the fraction is the tallest (16); x and + sit 5 lower.
    draw(Row(u"++", {T(u"x"), Fraction(T(u"1"), T(u"2"))}));
    EXPECT_EQ(at(10, 24), white);
    EXPECT_EQ(at(10, 25), GlyphPixel('x'));
    EXPECT_EQ(at(17, 25), GlyphPixel('+'));
    EXPECT_EQ(at(24, 20), GlyphPixel('1'));
    EXPECT_EQ(at(24, 28), red);
}

TEST_F(FormulaDrawing, MatrixCellsShareOneFrameSize) {
    draw(Matrix({{T(u"1"), T(u"xyz")}, {Fraction(T(u"1"), T(u"xyz")), T(u"2")}}));
    // Cells are 17 × 24 whatever they hold.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const int left = 10 + 17 * j, top = 20 + 24 * i;
            EXPECT_EQ(at(left, top), red);
            EXPECT_EQ(at(left + 16, top + 23), red);
            EXPECT_EQ(at(left + 8, top + 23), red);
        }
    EXPECT_EQ(at(44, 68), white);
    // The 2 centred in its cell.
    EXPECT_EQ(at(34, 53), GlyphPixel('2'));
    EXPECT_EQ(at(33, 53), white);
}

TEST_F(FormulaDrawing, TopLevelLinesAndUnknownForms) {
    draw(T(u"1\n2"));
    EXPECT_EQ(at(10, 20), GlyphPixel('1'));
    EXPECT_EQ(at(10, 26), GlyphPixel('2'));

    draw(UnknownForm({T(u"x")}));
    EXPECT_FALSE(anywhere(GlyphPixel('x')));
    EXPECT_FALSE(anywhere(red));
}

TEST(FormulaLayout, DeepTreesAreCut) {
    DisplayNode tree = T(u"x");
    for (int i = 0; i < 5000; ++i) {
        DisplayNode row = Row(u"+", {}, true);
        row.children.push_back(std::move(tree));
        tree = std::move(row);
    }
    const BitmapFont font = FixtureFont();
    const FormulaSize size = MeasureFormula(tree, font);
    // Only the rows down to the cut take room: 16 pixels of brackets each.
    EXPECT_EQ(size.width, 16 * (kMaxDisplayDepth + 1));
    Surface surface(64, 64);
    EXPECT_EQ(DrawFormula(surface, tree, font, kRed, 0, 0), size);
}

// Deep and long results lay out and draw within bounds.
TEST(FormulaLayout, HostileResults) {
    std::vector<std::u16string> inputs;
    std::u16string tower = u"x";
    for (int i = 0; i < 150; ++i) tower += u"^x";
    inputs.push_back(tower);
    std::u16string sum = u"x";
    for (int i = 2; i < 3000; ++i) sum += u"+x^" + std::u16string(1, u'0' + i % 10);
    inputs.push_back(sum);
    std::u16string nested;
    for (int i = 0; i < 40; ++i) nested += u"1/(1+";
    inputs.push_back(nested + u"x" + std::u16string(40, u')'));
    const BitmapFont font = FixtureFont();
    Surface surface(320, 240);
    for (const std::u16string& input : inputs) {
        CalcContext context;
        ASSERT_TRUE(Calculate(context, input));
        const DisplayNode tree = BuildDisplayTree(context.result);
        const FormulaSize size = DrawFormula(surface, tree, font, kRed, 0, 0);
        EXPECT_EQ(size, MeasureFormula(tree, font));
        EXPECT_LE(size.width, kMaxFormulaExtent);
        EXPECT_LE(size.height, kMaxFormulaExtent);
    }
}

}  // namespace
}  // namespace vellmark::formula_test
