// A page of sample formulas drawn with the skin's own fonts at both sizes and
// saved as formula-page.png in the build folder, so that it can be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/gfx/png_writer.h"
#include "platform/core/skin/archive.h"
#include "platform/core/skin/bitmap_font.h"
#include "platform/core/skin/glyph_list.h"
#include "platform/core/skin/skin_files.h"
#include "present/formula/formula_layout.h"
#include "tests/present/formula_support.h"

namespace vellmark::formula_test {
namespace {

const Color kPaper{255, 255, 255};
const Color kInk{0, 0, 128};

const std::vector<std::u16string>& SampleInputs() {
    static const std::vector<std::u16string> inputs = {
        u"(2x+1)/(x^2+1)",
        u"1/(1+1/(1+1/x))",
        u"sqrt((x+1)/(x-1))",
        u"x/sqrt(x^2+1)",
        u"{{1,x/2,3},{4,5,6},{7,8,sqrt(x+1)}}",
        u"sin(x)^2+cos(x)^2/2",
        u"x^10+x^9-x^8+x^7-3x^6+x^5+x^4+2x^3-x^2+x-1",
        u"(x+1)^x-2^(1/x)",
        u"-3/4+\u00ED/2-sqrt(2)/2",
        u"{1,2,3}",
        u"x^(2/3)+\u00DC^x-3\u00DDx",
        u"sin(x)^2/(1-cos(x))",
        u"(x+1)(x-1)/(x^3+2)",
    };
    return inputs;
}

struct PageColumn {
    Surface surface;
    std::vector<Rect> boxes;  // where each formula was drawn, as measured
};

// Draws every sample below the previous one with a margin of one font height.
PageColumn DrawColumn(const BitmapFont& font) {
    std::vector<DisplayNode> trees;
    int width = 0, height = font.height();
    for (const std::u16string& input : SampleInputs()) {
        trees.push_back(BuildDisplayTree(Calc(input)));
        const FormulaSize size = MeasureFormula(trees.back(), font);
        width = std::max(width, size.width);
        height += size.height + font.height();
    }
    PageColumn column;
    const int margin = font.height();
    column.surface = Surface(width + 2 * margin, height, toPixel(kPaper));
    int y = margin;
    for (const DisplayNode& tree : trees) {
        const FormulaSize size = DrawFormula(column.surface, tree, font, kInk, margin, y);
        EXPECT_EQ(size, MeasureFormula(tree, font));
        column.boxes.push_back(Rect::fromSize(margin, y, size.width, size.height));
        y += size.height + font.height();
    }
    return column;
}

TEST(FormulaPage, SamplesRenderInsideTheirBoxesAtBothSizes) {
    SkinArchive archive;
    const std::string path = std::string(VELLMARK_BINARY_DIR) + "/bin/" + kSkinArchiveName;
    if (!archive.open(path))
        GTEST_SKIP() << "no skin archive at " << path << " (build vellmark_skin)";

    std::vector<PageColumn> columns;
    std::vector<int> fontHeights;
    for (SkinSet set : {SkinSet::Qvga, SkinSet::Vga}) {
        BitmapFont font;
        const std::optional<std::u16string> glyphs =
            readSkinGlyphList(archive, "font", set, normalFontGlyphs());
        ASSERT_TRUE(glyphs.has_value());
        ASSERT_TRUE(
            font.load(archive, skinImagePath("font", set), *glyphs, kMagenta, kFontLetterSpacing));
        columns.push_back(DrawColumn(font));
        fontHeights.push_back(font.height());
    }

    // Both sizes side by side on one page.
    const int width = columns[0].surface.width() + columns[1].surface.width();
    const int height = std::max(columns[0].surface.height(), columns[1].surface.height());
    Surface page(width, height, toPixel(kPaper));
    page.blit(columns[0].surface, 0, 0, BlitOptions{.colorKey = false});
    page.blit(columns[1].surface, columns[0].surface.width(), 0, BlitOptions{.colorKey = false});
    EXPECT_TRUE(savePng(page, std::string(VELLMARK_BINARY_DIR) + "/formula-page.png"));

    for (std::size_t c = 0; c < columns.size(); ++c) {
        const PageColumn& column = columns[c];
        // Lines end on the box's right and bottom edge, a raised 2 stands two
        // pixels right of its place and glyphs hang a quarter of the font
        // height below the line height; nothing else leaves the measured box,
        // and every formula draws something.
        const int below = (fontHeights[c] >> 2) + 1;
        const int right = 2;
        std::vector<int> inked(column.boxes.size(), 0);
        int stray = 0;
        for (int y = 0; y < column.surface.height(); ++y)
            for (int x = 0; x < column.surface.width(); ++x) {
                if (column.surface.pixel(x, y) == toPixel(kPaper)) continue;
                bool inside = false;
                for (std::size_t i = 0; i < column.boxes.size(); ++i) {
                    const Rect& b = column.boxes[i];
                    if (x >= b.left && x <= b.right + right && y >= b.top &&
                        y <= b.bottom + below) {
                        inside = true;
                        ++inked[i];
                    }
                }
                if (!inside && ++stray <= 5) ADD_FAILURE() << "stray pixel at " << x << "," << y;
            }
        EXPECT_EQ(stray, 0);
        for (std::size_t i = 0; i < inked.size(); ++i) EXPECT_GT(inked[i], 0) << i;
    }
}

}  // namespace
}  // namespace vellmark::formula_test
