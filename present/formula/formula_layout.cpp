// Measuring and drawing display trees with a bitmap font.
#include "present/formula/formula_layout.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "present/text/expr_text.h"

namespace vellmark {

// Works in two passes that must agree: measure computes a Box for each node, bottom up, and draw
// walks the display tree and the boxes side by side, centring children by the sizes found. Both
// take their distances from the FormulaSpacing derived here from the font's height and the width
// of a space, so a change to one pass needs the same change in the other. MeasureFormula runs the
// first pass only, DrawFormula runs both and returns the same size. Extents are capped and depth
// is limited, so huge trees stay drawable.
FormulaSpacing FormulaSpacing::fromFont(const BitmapFont& font) {
    FormulaSpacing f;
    const int s = font.advanceWidth(u' ');
    f.space = s;
    f.height = font.height();
    // Three quarters of the font height, rounded up: 16 gives 12.
    f.lineHeight = f.height - (f.height >> 2);
    f.tick = 2 * (s >> 2);
    // Shifting first and doubling after keeps the gap even: a space of 7 gives 2, where half of it
    // would be 3. The half gap used by drawBrackets is therefore exact.
    f.gap = 2 * (s >> 2);
    f.quarter = s >> 2;
    f.dotGap = 2 * (s >> 2);
    f.vpad = 2 * (s >> 2);
    // For a space 8 wide this is 1 + 4 = 5.
    f.callPad = (s >> 3) + (s >> 1);
    f.rootTextRise = (s >> 2) - (s >> 3) + (s >> 1);
    f.rootRise = s;
    f.hook = s >> 1;
    return f;
}

namespace {

// Adds extents without passing the cap.
int Extent(std::int64_t v) {
    // The sum arrives in 64 bits and is clamped before the cast, so adding capped extents cannot
    // overflow int; a negative sum becomes 0.
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, kMaxFormulaExtent));
}

// Shared by measureRow and drawRow, which must agree on when the '^' and the "2" shrink into one
// raised character.
bool IsSuperscriptTwo(char16_t op, const DisplayNode& child) {
    return op == '^' && child.isText(u"2");
}

// The lines of a top-level text.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    // Yields one line more than there are newlines, the same count lineCount gives: an empty text
    // is one empty line, and a trailing newline adds an empty one. The views point into the node's
    // text, which must stay alive.
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The measured size of every node, in the shape of the display tree, so that
// drawing measures each node once.
struct Box {
    int w = 0;
    int h = 0;
    // One box per child, by the same index. It stays empty for a node that lacks the children its
    // form needs or lies too deep, and draw takes that as the sign to skip it.
    std::vector<Box> kids;
};

class FormulaPainter {
  public:
    explicit FormulaPainter(const BitmapFont& font)
        : font_(font), f_(FormulaSpacing::fromFont(font)) {}

    // `top` is true for the root only, so only a text that is the whole formula is split into
    // lines.
    Box measure(const DisplayNode& node, int depth, bool top) const {
        Box box;
        if (depth > kMaxDisplayDepth) return box;
        switch (node.form) {
            case kFormText:
                measureText(node, top, box);
                break;
            case kFormFraction:
                // Leaves a box of no size without kids, so an incomplete fraction is neither given
                // room nor drawn.
                if (node.children.size() < 2) break;
                measureKids(node, depth, box);
                box.w = std::max(box.kids[0].w, box.kids[1].w);
                // A quarter of the font height lies on each side of the bar: at height 16, parts
                // of 12 and 12 give 12 + 12 + 8 = 32.
                box.h = Extent(std::int64_t{box.kids[0].h} + box.kids[1].h + 2 * (f_.height >> 2));
                break;
            case kFormRoot: {
                if (node.children.empty()) break;
                measureKids(node, depth, box);
                const int r = rootRise(node.children[0]);
                // From left to right: the hook, the rising stroke, a gap, the radicand and a last
                // gap beyond the end of the top line.
                box.w = Extent(std::int64_t{f_.hook} + r + 2 * f_.gap + box.kids[0].w);
                box.h = Extent(std::int64_t{r} + box.kids[0].h);
                break;
            }
            case kFormCall:
                if (node.children.empty()) break;
                measureKids(node, depth, box);
                box.w = Extent(std::int64_t{font_.stringWidth(node.text)} + box.kids[0].w +
                               2 * f_.callPad + (f_.callPad >> 1));
                box.h = Extent(std::int64_t{box.kids[0].h} + 2 * f_.vpad);
                break;
            case kFormRow:
                measureRow(node, depth, box);
                break;
            case kFormMatrix:
                measureMatrix(node, depth, box);
                break;
            default:
                break;  // an unknown form takes no room
        }
        return box;
    }

    // `box` must come from measuring this very node; x and y are the top left corner of its room.
    void draw(Surface& s, const DisplayNode& node, const Box& box, int x, int y, int depth) {
        if (depth > kMaxDisplayDepth) return;
        switch (node.form) {
            case kFormText:
                // Depth 0 stands for the `top` that measure was given.
                drawText(s, node, x, y, depth == 0);
                break;
            case kFormFraction:
                if (box.kids.size() >= 2) drawFraction(s, node, box, x, y, depth);
                break;
            case kFormRoot:
                if (!box.kids.empty()) drawRoot(s, node, box, x, y, depth);
                break;
            case kFormCall:
                if (!box.kids.empty()) drawCall(s, node, box, x, y, depth);
                break;
            case kFormRow:
                drawRow(s, node, box, x, y, depth);
                break;
            case kFormMatrix:
                drawMatrix(s, node, box, x, y, depth);
                break;
            default:
                break;
        }
    }

    void setColor(Color c) { color_ = c; }

  private:
    int lineCount(const DisplayNode& node, bool top) const {
        // Below the root a newline does not start a new line, in measuring and drawing alike.
        if (!top) return 1;
        return static_cast<int>(std::count(node.text.begin(), node.text.end(), u'\n')) + 1;
    }

    // Extra pitch between the lines of a long top-level text.
    static int linePadding(int lines) { return lines >= 6 ? 2 : 0; }

    void measureText(const DisplayNode& node, bool top, Box& box) const {
        const int lines = lineCount(node, top);
        if (lines > 1) {
            // Several lines report only their height, with a width of 0. Seven lines at a line
            // height of 12 take 7 · (12 + 2) = 98.
            box.w = 0;
            box.h = Extent(std::int64_t{lines} * (f_.lineHeight + linePadding(lines)));
        } else {
            box.w = font_.stringWidth(node.text);
            box.h = f_.lineHeight;
        }
    }

    void measureKids(const DisplayNode& node, int depth, Box& box) const {
        box.kids.reserve(node.children.size());
        for (const DisplayNode& child : node.children)
            box.kids.push_back(measure(child, depth + 1, false));
    }

    int rootRise(const DisplayNode& radicand) const {
        return radicand.form == kFormText ? f_.rootTextRise : f_.rootRise;
    }

    // The room an operator takes before child i of a row.
    int operatorWidth(char16_t op, std::size_t i) const {
        if (op == 0) return 0;
        // ShownOperator lets only '-' through before the first child, and it has a gap on its
        // right side alone. These widths must match the steps of cx in drawRow.
        if (i == 0) return f_.gap + font_.charWidth(u'-');
        if (op == '*') return f_.dotGap;
        return 2 * f_.gap + font_.charWidth(op);
    }

    void measureRow(const DisplayNode& node, int depth, Box& box) const {
        measureKids(node, depth, box);
        std::int64_t w = 0;
        int h = 0;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const char16_t op = ShownOperator(node, i);
            h = std::max(h, box.kids[i].h);
            if (IsSuperscriptTwo(op, node.children[i])) {
                // The raised 2 stands for both the operator and the child, so the child's own
                // width is left out.
                w += font_.charWidth(sym::squared);
            } else {
                w += operatorWidth(op, i) + std::int64_t{box.kids[i].w};
            }
            // Capping at every step keeps the running sum small however many children there are.
            w = Extent(w);
        }
        if (node.bracketed) {
            // Two gaps go before the content; the right bracket stands one and a half gaps behind
            // it, and half a gap remains as margin.
            w += 4 * f_.gap;
            h = Extent(std::int64_t{h} + 2 * f_.vpad);
        }
        box.w = Extent(w);
        box.h = h;
    }

    void measureMatrix(const DisplayNode& node, int depth, Box& box) const {
        int cellW = 0, cellH = 0;
        box.kids.reserve(node.children.size());
        for (const DisplayNode& row : node.children) {
            Box& rowBox = box.kids.emplace_back();
            // The empty box already added keeps the row indices in step with the children.
            if (depth + 1 > kMaxDisplayDepth) continue;
            // The rows are not measured as rows: their cells are read directly, two levels below
            // the matrix, the same depth drawMatrix passes on.
            measureKids(row, depth + 1, rowBox);
            for (const Box& cell : rowBox.kids) {
                cellW = std::max(cellW, cell.w);
                cellH = std::max(cellH, cell.h);
            }
        }
        if (node.children.empty()) return;
        // All cells share the size of the largest one plus a font height as padding: a widest cell
        // of 20 at height 16 gives 36.
        cellW = Extent(std::int64_t{cellW} + f_.height);
        cellH = Extent(std::int64_t{cellH} + f_.height);
        // Counts the cells of the first row, so the width covers the matrix as long as no row is
        // longer.
        box.w = Extent(static_cast<std::int64_t>(node.children[0].children.size()) * cellW);
        box.h = Extent(static_cast<std::int64_t>(node.children.size()) * cellH);
    }

    void drawText(Surface& s, const DisplayNode& node, int x, int y, bool top) const {
        const int lines = lineCount(node, top);
        if (lines == 1) {
            font_.drawString(s, x, y, node.text);
            return;
        }
        const int pitch = f_.lineHeight + linePadding(lines);
        int lineY = y;
        for (std::u16string_view line : SplitLines(node.text)) {
            font_.drawString(s, x, lineY, line);
            lineY += pitch;
            // Lines below the bottom of the surface would not be seen, so a long text stops here.
            if (lineY > s.height()) break;
        }
    }

    void line(Surface& s, int x0, int y0, int x1, int y1) const {
        s.drawLine(x0, y0, x1, y1, color_);
    }

    void drawFraction(Surface& s, const DisplayNode& node, const Box& box, int x, int y,
                      int depth) {
        const Box& num = box.kids[0];
        const Box& den = box.kids[1];
        const int q = f_.height >> 2;
        // The bar lies q below the numerator and the denominator another q below the bar, the 2q
        // that measure added.
        const int barY = y + q + num.h;
        const int denY = y + 2 * q + num.h;
        if (den.w < num.w) {
            draw(s, node.children[0], num, x, y, depth + 1);
            line(s, x, barY, x + num.w, barY);
            // The narrower part is centred on the wider one, whose width the bar takes: widths 20
            // and 10 put the denominator at x + 10 - 5.
            draw(s, node.children[1], den, x + (num.w >> 1) - (den.w >> 1), denY, depth + 1);
        } else {
            draw(s, node.children[0], num, x + (den.w >> 1) - (num.w >> 1), y, depth + 1);
            line(s, x, barY, x + den.w, barY);
            draw(s, node.children[1], den, x, denY, depth + 1);
        }
    }

    void drawRoot(Surface& s, const DisplayNode& node, const Box& box, int x, int y, int depth) {
        const int r = rootRise(node.children[0]);
        const int h = box.h;
        // The box is taller than the radicand by r; half of that goes above it and the rest below.
        draw(s, node.children[0], box.kids[0], x + f_.gap + r + f_.hook, y + (r >> 1), depth + 1);
        // The radical: a short stroke down, a long one up, then along the top.
        line(s, x, y + h - (h >> 2), x + f_.hook, y + h);
        line(s, x + f_.hook, y + h, x + f_.hook + r, y);
        line(s, x + f_.hook + r, y, x + box.w - f_.gap, y);
    }

    void drawCall(Surface& s, const DisplayNode& node, const Box& box, int x, int y, int depth) {
        const int nameWidth = font_.stringWidth(node.text);
        const Box& arg = box.kids[0];
        draw(s, node.children[0], arg, x + nameWidth + f_.quarter + f_.callPad, y + f_.vpad,
             depth + 1);
        font_.drawString(s, x, y + (box.h >> 1) - (f_.lineHeight >> 1), node.text);
        // The width passed leaves out the gaps that drawBrackets adds. For a space of 8 the right
        // bracket lands at name + argument + 11, within the measured name + argument + 12.
        drawBrackets(s, x + nameWidth + f_.quarter, y, arg.w + f_.callPad - f_.quarter, box.h);
    }

    void drawRow(Surface& s, const DisplayNode& node, const Box& box, int x, int y, int depth) {
        int cx = x, cy = y;
        if (node.bracketed) {
            cx += 2 * f_.gap;
            cy += f_.vpad;
        }
        // Takes the bracket padding off again, so operators and children are centred on the
        // content's own height.
        const int rowH = node.bracketed ? box.h - 2 * f_.vpad : box.h;
        const int opY = cy + (rowH >> 1) - (f_.lineHeight >> 1);
        const int right = x + kMaxFormulaExtent;
        // Stops once the row has run past the largest extent, so cx does not keep growing over a
        // very long row.
        for (std::size_t i = 0; i < box.kids.size() && cx < right; ++i) {
            const char16_t op = ShownOperator(node, i);
            const DisplayNode& child = node.children[i];
            const Box& kid = box.kids[i];
            if (IsSuperscriptTwo(op, child)) {
                // x² and sin(x)²: a raised 2 instead of '^' and the 2.
                font_.drawChar(s, cx + 2, cy, sym::squared);
                cx += font_.charWidth(sym::squared);
                continue;
            }
            if (op != 0) {
                if (i == 0) {
                    font_.drawChar(s, cx, opY, u'-');
                    cx += font_.charWidth(u'-') + f_.gap;
                } else if (op == '*') {
                    cx += f_.dotGap;  // no multiplication sign is drawn
                } else {
                    cx += f_.gap;
                    font_.drawChar(s, cx, opY, op);
                    cx += font_.charWidth(op) + f_.gap;
                }
            }
            // Every child is centred on the row's middle line: in a row 40 high, a child 12 high
            // starts at 20 - 6 = 14.
            draw(s, child, kid, cx, cy + (rowH >> 1) - (kid.h >> 1), depth + 1);
            cx += kid.w;
        }
        // Drawn after the children, because only now does cx tell where the content ends.
        if (node.bracketed) drawBrackets(s, x, y, cx - x, box.h);
    }

    void drawBrackets(Surface& s, int bx, int by, int bw, int bh) const {
        const int tick = f_.tick;
        line(s, bx, by, bx + tick, by);
        line(s, bx, by, bx, by + bh);
        line(s, bx, by + bh, bx + tick, by + bh);
        // `bw` reaches to the end of the content, not to the bracket, which stands one and a half
        // gaps further right.
        const int rx = bx + bw + f_.gap + (f_.gap >> 1);
        line(s, rx, by, rx - tick, by);
        line(s, rx, by, rx, by + bh);
        line(s, rx, by + bh, rx - tick, by + bh);
    }

    void drawMatrix(Surface& s, const DisplayNode& node, const Box& box, int x, int y, int depth) {
        int cellW = 0, cellH = 0;
        for (const Box& rowBox : box.kids)
            for (const Box& cell : rowBox.kids) {
                cellW = std::max(cellW, cell.w);
                cellH = std::max(cellH, cell.h);
            }
        // The matrix box does not keep the cell size, so it is worked out again; the formula must
        // stay the same as in measureMatrix.
        cellW = Extent(std::int64_t{cellW} + f_.height);
        cellH = Extent(std::int64_t{cellH} + f_.height);
        for (std::size_t i = 0; i < node.children.size() && i < box.kids.size(); ++i) {
            // Computed in 64 bits, so that a large index times the cell height cannot overflow
            // before the limit is checked and the value is narrowed.
            const std::int64_t top = y + static_cast<std::int64_t>(i) * cellH;
            if (top > std::int64_t{y} + kMaxFormulaExtent) break;
            const DisplayNode& row = node.children[i];
            const Box& rowBox = box.kids[i];
            for (std::size_t j = 0; j < row.children.size() && j < rowBox.kids.size(); ++j) {
                const std::int64_t left = x + static_cast<std::int64_t>(j) * cellW;
                if (left > std::int64_t{x} + kMaxFormulaExtent) break;
                const int cx = static_cast<int>(left), cy = static_cast<int>(top);
                s.drawRectOutline(Rect::fromSize(cx, cy, cellW, cellH), color_);
                const Box& cell = rowBox.kids[j];
                draw(s, row.children[j], cell, cx + (cellW >> 1) - (cell.w >> 1),
                     cy + (cellH >> 1) - (cell.h >> 1), depth + 2);
            }
        }
    }

    // Held by reference, so the font must outlive the painter.
    const BitmapFont& font_;
    FormulaSpacing f_;
    // Used for bars, radicals, brackets and cell outlines; strings and characters are drawn by the
    // font without it.
    Color color_{};
};

// Keeps drawing coordinates far from the ends of int.
int Position(int v) {
    return std::clamp(v, -(1 << 28), 1 << 28);
}

}  // namespace

FormulaSize MeasureFormula(const DisplayNode& tree, const BitmapFont& font) {
    const Box box = FormulaPainter(font).measure(tree, 0, true);
    return {box.w, box.h};
}

FormulaSize DrawFormula(Surface& target, const DisplayNode& tree, const BitmapFont& font,
                        Color color, int x, int y) {
    FormulaPainter painter(font);
    // Has to come before draw, which would otherwise use a default Color for the lines.
    painter.setColor(color);
    const Box box = painter.measure(tree, 0, true);
    painter.draw(target, tree, box, Position(x), Position(y), 0);
    // The measured size, whatever part of the formula fell on the surface.
    return {box.w, box.h};
}

}  // namespace vellmark
