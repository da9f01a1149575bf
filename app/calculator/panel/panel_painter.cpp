/*
 * Paints the bar and the result page from geometry worked out beforehand, and changes neither the
 * bar nor the panel. The bar is drawn at its own screen coordinates, while each position on the
 * page is first moved by the panel's pan. A clip around the page's drawing keeps scrolled content
 * off the bar.
 */
#include "app/calculator/panel/panel_painter.h"

namespace vellmark {
namespace {

constexpr Color kBarFrame{100, 100, 100};
constexpr Color kBarFill{255, 255, 255};
constexpr Color kButtonFill{231, 231, 231};
constexpr Color kHighlight{255, 127, 0};
constexpr Color kFormulaLines{0, 0, 0};

// `width` pixels of frame inside the rectangle.
void frame(Surface& b, Rect r, int width, Color c) {
    // Each pass outlines `r` and then shrinks this local copy by one pixel a side, so a thicker
    // frame grows inward and the outer size stays.
    for (int i = 0; i < width; ++i) {
        b.drawRectOutline(r, c);
        r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
}

void drawPicture(Surface& b, const Surface* picture, Point at) {
    if (picture && !picture->isEmpty()) b.blit(*picture, at.x, at.y);
}

// A label with its orange underline one font height below its top, from the
// label's x to the right edge of the screen.
void drawLabel(Surface& b, const BitmapFont& font, std::u16string_view text, Point at, int scale) {
    font.drawString(b, at.x, at.y, text);
    b.fillRect(Rect{at.x, at.y + font.height(), b.width(), at.y + font.height() + scale},
               kHighlight);
}

Point shifted(Point p, Point by) {
    return Point{p.x + by.x, p.y + by.y};
}

}  // namespace

void drawSymbolicBar(Surface& b, const SymbolicBar& bar, const BitmapFont& font,
                     std::optional<PanelOperation> shown) {
    b.fillRect(bar.rect, kBarFill);
    b.drawRectOutline(bar.rect, kBarFrame);
    for (const BarButton& button : bar.buttons) {
        // An empty `shown` equals no operation, so without a page no button is highlighted.
        const bool highlighted = shown == button.operation;
        b.fillRect(button.box, kButtonFill);
        frame(b, button.box, highlighted ? 2 : 1, highlighted ? kHighlight : kBarFrame);
        font.drawString(b, button.captionAt.x, button.captionAt.y, button.caption);
    }
}

void drawResultPage(Surface& b, const SymbolicPanel& panel, const PanelPictures& pictures,
                    const PageMetrics& m) {
    // Returning before the clip is set leaves none behind to undo.
    if (!panel.page() || !m.font) return;
    const BitmapFont& font = *m.font;
    const PageLayout& p = panel.layout();
    const Point pan = panel.pan();
    b.setClip(Rect{0, m.barBottom, m.width, m.height});

    drawLabel(b, font, kProblemLabel, shifted(p.problemLabel, pan), m.scale);
    drawLabel(b, font, kSolutionLabel, shifted(p.solutionLabel, pan), m.scale);
    drawPicture(b, pictures.signs[static_cast<std::size_t>(p.operation)], shifted(p.sign, pan));
    if (p.operation == PanelOperation::Limit) {
        const Point caption = shifted(p.caption, pan);
        font.drawString(b, caption.x, caption.y, p.limitCaption);
    }
    // The layout sets `dx` only for an integral; otherwise it may still hold an earlier page's
    // position.
    if (p.operation == PanelOperation::Integral) drawPicture(b, pictures.dx, shifted(p.dx, pan));
    const Point problem = shifted(p.problem, pan);
    DrawFormula(b, p.problemTree, font, kFormulaLines, problem.x, problem.y);
    const Point solution = shifted(p.solution, pan);
    // Without a solution the tree is empty, so this text takes the formula's place; the layout
    // measured the same text for the page's size.
    if (panel.noSolution())
        font.drawString(b, solution.x, solution.y, kNoSolutionText);
    else
        DrawFormula(b, p.solutionTree, font, kFormulaLines, solution.x, solution.y);

    b.resetClip();
}

}  // namespace vellmark
