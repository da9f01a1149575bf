#pragma once
// Two-dimensional layout of a display tree: measures it in pixels and draws
// it on a surface with a bitmap font. Fractions are stacked over a bar, roots
// get a drawn radical, call arguments and bracketed rows get square brackets
// drawn with lines, matrices a grid of framed cells; everything else is text
// in the font's own pixels. All spacing comes from the font's space width and
// height, so a tree lays out alike in the small and the large font.
#include "platform/core/gfx/surface.h"
#include "platform/core/skin/bitmap_font.h"
#include "present/formula/display_node.h"

namespace vellmark {

// Spacing derived from a font (>> is an integer shift to the right).
struct FormulaSpacing {
    int space = 0;         // s: advance width of the space character
    int height = 0;        // H: font height
    int lineHeight = 0;    // L = H - (H >> 2)
    int tick = 0;          // 2·(s >> 2): top and bottom strokes of a bracket
    int gap = 0;           // 2·(s >> 2): beside an operator; root and bracket margins
    int quarter = 0;       // s >> 2: between a call's name and its bracket
    int dotGap = 0;        // 2·(s >> 2): the space that stands for a multiplication
    int vpad = 0;          // 2·(s >> 2): vertical margin inside brackets
    int callPad = 0;       // (s >> 3) + (s >> 1): between a call's bracket and argument
    int rootTextRise = 0;  // (s >> 2) - (s >> 3) + (s >> 1): root over a text
    int rootRise = 0;      // s: root over anything else
    int hook = 0;          // s >> 1: the short first stroke of the root sign

    static FormulaSpacing fromFont(const BitmapFont& font);
};

struct FormulaSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const FormulaSize&, const FormulaSize&) = default;
};

// Sizes are capped here so that no tree overflows the arithmetic.
inline constexpr int kMaxFormulaExtent = 1 << 24;

// The size of `tree` in pixels. A top-level text node may hold several lines
// (separated by line feeds): it then measures 0 wide and n line heights tall
// (plus 2 pixels a line from six lines on).
FormulaSize MeasureFormula(const DisplayNode& tree, const BitmapFont& font);

// Draws `tree` with its top-left corner at (x, y): lines (bars, radicals,
// brackets, cell frames) in `color`, text in the font's own pixels. Returns
// the size MeasureFormula gives.
FormulaSize DrawFormula(Surface& target, const DisplayNode& tree, const BitmapFont& font,
                        Color color, int x, int y);

}  // namespace vellmark
