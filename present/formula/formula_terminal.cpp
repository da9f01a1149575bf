// Writing display trees as terminal text: one line, or text art laid out on
// a grid of character cells.
#include "present/formula/formula_terminal.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "present/text/expr_text.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

constexpr char16_t kBar = u'\u2500';          // ─
constexpr char16_t kRising = u'\u2571';       // ╱
constexpr char16_t kFalling = u'\u2572';      // ╲
constexpr char16_t kDotOperator = u'\u22C5';  // ⋅

bool IsDigit(char16_t c) {
    return c >= '0' && c <= '9';
}

// Letters, and the symbols that are written like names: e, i, pi and the
// accented letters of the calculator's code units.
bool IsLetter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= sym::e && c <= sym::lastLetter);
}

bool IsListRow(const DisplayNode& row) {
    return std::all_of(row.operators.begin(), row.operators.end(),
                       [](char16_t op) { return op == ','; });
}

// A number as the display writes it: digits, a point, an exponent sign and
// its exponent.
bool IsNumberText(std::u16string_view t) {
    if (t.empty()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        const bool exponentMinus = c == '-' && i > 0 && t[i - 1] == sym::exponentSign;
        if (!IsDigit(c) && c != '.' && c != sym::exponentSign && !exponentMinus) return false;
    }
    return true;
}

// One symbol, perhaps with a power: x, π, x², x^3.
bool IsPowerOfSymbol(std::u16string_view t) {
    if (t.empty() || !IsLetter(t[0]) || t[0] == sym::squared) return false;
    std::u16string_view rest = t.substr(1);
    if (rest.empty() || rest == std::u16string_view(sym::text<sym::squared>)) return true;
    return rest.size() > 1 && rest[0] == '^' && IsNumberText(rest.substr(1));
}

// Whether two factors written side by side need a multiplication sign: a
// number after a symbol or number (2·3, x·2), and anything after a name of
// several letters (Indeterminate·x, ab·c).
bool NeedsTimesSign(std::u16string_view before, std::u16string_view after) {
    if (before.empty() || after.empty()) return false;
    const char16_t a = before.back(), b = after.front();
    if ((IsDigit(b) || b == '.') && (IsDigit(a) || IsLetter(a))) return true;
    if (!IsLetter(a) || !IsLetter(b)) return false;
    return before.size() > 1 && IsLetter(before[before.size() - 2]);
}

// ---- One line ----

class LineWriter {
  public:
    std::u16string write(const DisplayNode& node) {
        std::u16string out;
        put(out, node, 0, true);
        return out;
    }

  private:
    void put(std::u16string& out, const DisplayNode& node, int depth, bool top) {
        if (depth > kMaxDisplayDepth) {
            out += u"...";
            return;
        }
        switch (node.form) {
            case kFormText:
                out += node.text;
                break;
            case kFormFraction:
                if (node.children.size() < 2) break;
                putSide(out, node.children[0], false, depth);
                out += u'/';
                putSide(out, node.children[1], true, depth);
                break;
            case kFormRoot:
                if (node.children.empty()) break;
                out += sym::rootSign;
                putAtom(out, node.children[0], depth);
                break;
            case kFormCall:
                out += node.text;
                out += u'(';
                if (!node.children.empty()) put(out, node.children[0], depth + 1, false);
                out += u')';
                break;
            case kFormRow:
                putRow(out, node, depth, top);
                break;
            case kFormMatrix:
                out += u'{';
                for (std::size_t i = 0; i < node.children.size(); ++i) {
                    if (i > 0) out += u", ";
                    putRow(out, node.children[i], depth + 1, false, true);
                }
                out += u'}';
                break;
            default:
                break;
        }
    }

    // A matrix row is written as a list whatever its flag.
    void putRow(std::u16string& out, const DisplayNode& row, int depth, bool top,
                bool matrixRow = false) {
        const bool list = matrixRow || IsListRow(row);
        const bool bracketed = matrixRow || row.bracketed;
        if (bracketed) out += list ? u'{' : u'(';
        std::size_t previous = out.size();  // where the last child's text began
        for (std::size_t i = 0; i < row.children.size(); ++i) {
            const char16_t op = ShownOperator(row, i);
            const DisplayNode& child = row.children[i];
            if (op == '^') {
                if (child.isText(u"2")) {
                    out += sym::squared;
                } else {
                    out += u'^';
                    putAtom(out, child, depth);
                }
                continue;
            }
            const std::size_t before = out.size();
            switch (op) {
                case 0:
                    break;
                case '+':
                case '-':
                    if (i == 0 || !top) {
                        out += op;
                    } else {
                        out += u' ';
                        out += op;
                        out += u' ';
                    }
                    break;
                case ',':
                    out += u", ";
                    break;
                case '*':
                    break;
                default:
                    out += op;
                    break;
            }
            std::size_t at = out.size();
            // A fraction among factors is bracketed: (1/2)√(x+1), not 1/2√(x+1).
            const bool nextIsFactor =
                i + 1 < row.children.size() && ShownOperator(row, i + 1) == '*';
            if (child.form == kFormFraction && (op == '*' || nextIsFactor)) {
                out += u'(';
                put(out, child, depth + 1, false);
                out += u')';
            } else {
                // A row that only wraps another (a complex number) keeps the
                // spacing of the top level.
                const bool wrapped = top && !bracketed && row.children.size() == 1;
                put(out, child, depth + 1, wrapped);
            }
            if (op == '*' && before == at &&
                NeedsTimesSign(std::u16string_view(out).substr(previous, at - previous),
                               std::u16string_view(out).substr(at)))
                out.insert(at++, 1, u'*');
            previous = at;
        }
        if (bracketed) out += list ? u'}' : u')';
    }

    // A fraction's side, in brackets when it is more than one factor (for a
    // denominator) or a sum (for a numerator).
    void putSide(std::u16string& out, const DisplayNode& side, bool denominator, int depth) {
        if (needsBrackets(side, denominator)) {
            out += u'(';
            put(out, side, depth + 1, false);
            out += u')';
        } else {
            put(out, side, depth + 1, false);
        }
    }

    static bool needsBrackets(const DisplayNode& node, bool denominator) {
        switch (node.form) {
            case kFormText:
                return denominator && !IsNumberText(node.text) && !IsPowerOfSymbol(node.text);
            case kFormFraction:
                return true;
            case kFormRow: {
                if (node.bracketed) return false;
                if (node.children.size() == 1) {
                    if (ShownOperator(node, 0) == '-') return true;
                    return needsBrackets(node.children[0], denominator);
                }
                bool power = true, sum = false;
                for (std::size_t i = 1; i < node.children.size(); ++i) {
                    const char16_t op = ShownOperator(node, i);
                    if (op != '^') power = false;
                    if (op == '+' || op == '-' || op == ',') sum = true;
                }
                if (denominator) return !power || ShownOperator(node, 0) == '-';
                return sum;
            }
            default:
                return false;
        }
    }

    // One symbol or number, a call, or something already in brackets.
    static bool isAtom(const DisplayNode& node) {
        switch (node.form) {
            case kFormText:
                return IsNumberText(node.text) || IsPowerOfSymbol(node.text);
            case kFormCall:
                return true;
            case kFormRow:
                if (node.bracketed) return true;
                return node.children.size() == 1 && ShownOperator(node, 0) == 0 &&
                       isAtom(node.children[0]);
            default:
                return false;
        }
    }

    // An exponent or radicand: bare when it is an atom.
    void putAtom(std::u16string& out, const DisplayNode& node, int depth) {
        const bool bare = isAtom(node);
        if (!bare) out += u'(';
        put(out, node, depth + 1, false);
        if (!bare) out += u')';
    }
};

// ---- Text art ----

// A rectangle of character cells; every line has `width` units. The baseline
// is the line that lines up with the operators of the row around it.
struct Block {
    std::vector<std::u16string> lines{std::u16string()};
    int width = 0;
    int baseline = 0;
    int height() const { return static_cast<int>(lines.size()); }
};

Block TextBlock(std::u16string_view text) {
    Block b;
    b.lines[0] = std::u16string(text);
    b.width = static_cast<int>(text.size());
    return b;
}

Block Blank(int width, int height) {
    Block b;
    b.width = width;
    b.lines.assign(std::max(height, 1), std::u16string(width, u' '));
    return b;
}

void Paste(Block& into, const Block& part, int x, int y) {
    for (int j = 0; j < part.height(); ++j) {
        const int row = y + j;
        if (row < 0 || row >= into.height()) continue;
        into.lines[row].replace(x, part.width, part.lines[j]);
    }
}

struct Placed {
    Block block;
    int top;  // relative to the baseline of the row
};

class ArtWriter {
  public:
    bool tooLarge() const { return tooLarge_; }

    Block write(const DisplayNode& node, int depth, bool top) {
        if (tooLarge_) return Block{};
        if (depth > kMaxDisplayDepth) return TextBlock(u"...");
        switch (node.form) {
            case kFormText:
                return top ? textLines(node.text) : TextBlock(node.text);
            case kFormFraction:
                if (node.children.size() < 2) return Block{};
                return fraction(write(node.children[0], depth + 1, false),
                                write(node.children[1], depth + 1, false));
            case kFormRoot:
                if (node.children.empty()) return Block{};
                return root(write(node.children[0], depth + 1, false));
            case kFormCall: {
                Block argument =
                    node.children.empty() ? Block{} : write(node.children[0], depth + 1, false);
                std::vector<Placed> parts;
                parts.push_back({TextBlock(node.text), 0});
                Block bracketed = brackets(argument, u'(');
                const int top = -bracketed.baseline;
                parts.push_back({std::move(bracketed), top});
                return compose(parts);
            }
            case kFormRow:
                return row(node, depth);
            case kFormMatrix:
                return matrix(node, depth);
            default:
                return Block{};
        }
    }

  private:
    // Refuses a block beyond the cell budget, or any block once the blocks
    // made so far have used up the budget for the whole art (deep nesting
    // copies the inner blocks at every level); the caller then falls back to
    // one line.
    bool fits(std::int64_t width, std::int64_t height) {
        const std::int64_t cells = width * height;
        cellsMade_ += cells;
        if (cells > static_cast<std::int64_t>(kMaxFormulaArtCells) ||
            cellsMade_ > 4 * static_cast<std::int64_t>(kMaxFormulaArtCells))
            tooLarge_ = true;
        return !tooLarge_;
    }

    Block textLines(std::u16string_view text) {
        Block b;
        b.lines.clear();
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find(u'\n', start);
            b.lines.emplace_back(text.substr(
                start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
            b.width = std::max(b.width, static_cast<int>(b.lines.back().size()));
            if (end == std::u16string_view::npos) break;
            start = end + 1;
        }
        for (std::u16string& line : b.lines) line.resize(b.width, u' ');
        return b;
    }

    Block compose(const std::vector<Placed>& parts) {
        if (parts.empty()) return Block{};
        int minTop = 0, maxBottom = 1;
        std::int64_t width = 0;
        for (const Placed& p : parts) {
            minTop = std::min(minTop, p.top);
            maxBottom = std::max(maxBottom, p.top + p.block.height());
            width += p.block.width;
        }
        if (!fits(width, maxBottom - minTop)) return Block{};
        Block out = Blank(static_cast<int>(width), maxBottom - minTop);
        out.baseline = -minTop;
        int x = 0;
        for (const Placed& p : parts) {
            Paste(out, p.block, x, p.top - minTop);
            x += p.block.width;
        }
        return out;
    }

    Block fraction(const Block& num, const Block& den) {
        const int width = std::max(num.width, den.width) + 2;
        if (!fits(width, num.height() + den.height() + 1)) return Block{};
        Block out = Blank(width, num.height() + 1 + den.height());
        Paste(out, num, (width - num.width) / 2, 0);
        out.lines[num.height()] = std::u16string(width, kBar);
        Paste(out, den, (width - den.width) / 2, num.height() + 1);
        out.baseline = num.height();
        return out;
    }

    // A radical over the block: √ with a bar for one line, a drawn sign for
    // taller ones.
    Block root(const Block& inner) {
        const int h = inner.height();
        if (h == 1) {
            if (!fits(inner.width + 1, 2)) return Block{};
            Block out = Blank(inner.width + 1, 2);
            out.lines[0].replace(1, inner.width, std::u16string(inner.width, u'_'));
            out.lines[1][0] = sym::rootSign;
            Paste(out, inner, 1, 1);
            out.baseline = 1;
            return out;
        }
        const int width = h + 2 + inner.width;
        if (!fits(width, h + 1)) return Block{};
        Block out = Blank(width, h + 1);
        out.lines[0].replace(h + 1, inner.width + 1, std::u16string(inner.width + 1, u'_'));
        for (int i = 0; i < h; ++i) out.lines[i + 1][h - i] = kRising;
        out.lines[h][0] = kFalling;
        Paste(out, inner, h + 2, 1);
        out.baseline = inner.baseline + 1;
        return out;
    }

    // Brackets around a block: one character on a single line, built from
    // pieces on taller blocks.
    Block brackets(const Block& inner, char16_t kind) {
        const int h = inner.height();
        if (!fits(inner.width + 2, h)) return Block{};
        Block out = Blank(inner.width + 2, h);
        Paste(out, inner, 1, 0);
        out.baseline = inner.baseline;
        if (h == 1) {
            out.lines[0][0] = kind;
            out.lines[0][inner.width + 1] = kind == '(' ? u')' : kind == '[' ? u']' : u'}';
            return out;
        }
        if (kind == '{') return TallBraces(std::move(out));
        // ⎛⎜⎝ ⎞⎟⎠ for round brackets, ⎡⎢⎣ ⎤⎥⎦ for square ones.
        const bool round = kind == '(';
        const char16_t left[3] = {round ? u'\u239B' : u'\u23A1', round ? u'\u239C' : u'\u23A2',
                                  round ? u'\u239D' : u'\u23A3'};
        const char16_t right[3] = {round ? u'\u239E' : u'\u23A4', round ? u'\u239F' : u'\u23A5',
                                   round ? u'\u23A0' : u'\u23A6'};
        for (int j = 0; j < h; ++j) {
            const int piece = j == 0 ? 0 : j == h - 1 ? 2 : 1;
            out.lines[j][0] = left[piece];
            out.lines[j][inner.width + 1] = right[piece];
        }
        return out;
    }

    // Curly braces on the first and last columns of a block taller than one
    // line, so that a list of tall elements does not look like a matrix:
    // ⎰⎱ on two lines, ⎧⎨⎩ ⎫⎬⎭ with ⎪ between on more, the points on the
    // baseline.
    static Block TallBraces(Block out) {
        const int h = out.height();
        const int right = out.width - 1;
        if (h == 2) {
            out.lines[0][0] = u'\u23B0';
            out.lines[1][0] = u'\u23B1';
            out.lines[0][right] = u'\u23B1';
            out.lines[1][right] = u'\u23B0';
            return out;
        }
        const int middle = std::clamp(out.baseline, 1, h - 2);
        for (int j = 0; j < h; ++j) {
            const bool top = j == 0;
            const bool bottom = j == h - 1;
            out.lines[j][0] = top           ? u'\u23A7'
                              : bottom      ? u'\u23A9'
                              : j == middle ? u'\u23A8'
                                            : u'\u23AA';
            out.lines[j][right] = top           ? u'\u23AB'
                                  : bottom      ? u'\u23AD'
                                  : j == middle ? u'\u23AC'
                                                : u'\u23AA';
        }
        return out;
    }

    // The line of a placed block that lies on the row's baseline, without
    // the spaces around it.
    static std::u16string_view BaselineText(const Placed& p) {
        const int row = -p.top;
        if (row < 0 || row >= p.block.height()) return {};
        std::u16string_view line = p.block.lines[row];
        const std::size_t first = line.find_first_not_of(u' ');
        if (first == std::u16string_view::npos) return {};
        return line.substr(first, line.find_last_not_of(u' ') + 1 - first);
    }

    Block row(const DisplayNode& node, int depth) {
        std::vector<Placed> parts;
        int previousTop = 0;  // top of the last child, relative to the baseline
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const char16_t op = ShownOperator(node, i);
            const DisplayNode& child = node.children[i];
            if (op == '^') {
                // A 2 is the superscript character at the base's top line;
                // other exponents are raised above the base.
                if (child.isText(u"2")) {
                    parts.push_back({TextBlock(std::u16string(1, sym::squared)), previousTop});
                } else {
                    // A fraction in an exponent stays on one line: x^(2/3).
                    Block exponent = child.form == kFormFraction
                                         ? TextBlock(LineWriter().write(child))
                                         : write(child, depth + 1, false);
                    previousTop -= exponent.height();
                    parts.push_back({std::move(exponent), previousTop});
                }
                continue;
            }
            Block shown = write(child, depth + 1, false);
            Placed placed{std::move(shown), 0};
            placed.top = -placed.block.baseline;
            switch (op) {
                case 0:
                    break;
                case '-':
                    parts.push_back({TextBlock(i == 0 ? u"-" : u" - "), 0});
                    break;
                case '+':
                    parts.push_back({TextBlock(u" + "), 0});
                    break;
                case ',':
                    parts.push_back({TextBlock(u", "), 0});
                    break;
                case '*':
                    if (!parts.empty()) {
                        const std::u16string_view a = BaselineText(parts.back());
                        const std::u16string_view b = BaselineText(placed);
                        if (NeedsTimesSign(a, b))
                            parts.push_back({TextBlock(std::u16string(1, kDotOperator)), 0});
                        else if (!a.empty() && !b.empty() && a.back() == kBar && b.front() == kBar)
                            parts.push_back({TextBlock(u" "), 0});  // fraction bars kept apart
                    }
                    break;
                default:
                    parts.push_back({TextBlock(std::u16string(1, op)), 0});
                    break;
            }
            previousTop = placed.top;
            parts.push_back(std::move(placed));
        }
        Block out = compose(parts);
        if (node.bracketed) out = brackets(out, IsListRow(node) ? u'{' : u'(');
        return out;
    }

    Block matrix(const DisplayNode& node, int depth) {
        // Cells laid out first; then every column as wide as its widest cell
        // and every row as tall as its tallest, cells centred and lined up on
        // their baselines.
        std::vector<std::vector<Block>> cells;
        std::size_t columns = 0;
        for (const DisplayNode& r : node.children) {
            std::vector<Block>& line = cells.emplace_back();
            for (const DisplayNode& c : r.children) line.push_back(write(c, depth + 2, false));
            columns = std::max(columns, line.size());
        }
        if (cells.empty() || tooLarge_) return brackets(Block{}, u'[');
        std::vector<int> widths(columns, 0);
        std::vector<int> above(cells.size(), 0), below(cells.size(), 1);
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t j = 0; j < cells[i].size(); ++j) {
                const Block& b = cells[i][j];
                widths[j] = std::max(widths[j], b.width);
                above[i] = std::max(above[i], b.baseline);
                below[i] = std::max(below[i], b.height() - b.baseline);
            }
        bool tall = false;
        std::int64_t width = 0, height = 0;
        for (int w : widths) width += w;
        width += 2 * static_cast<std::int64_t>(columns - 1);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            height += above[i] + below[i];
            tall = tall || above[i] + below[i] > 1;
        }
        if (tall) height += static_cast<std::int64_t>(cells.size()) - 1;
        if (!fits(width, height)) return Block{};
        Block grid = Blank(static_cast<int>(width), static_cast<int>(height));
        int y = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            int x = 0;
            for (std::size_t j = 0; j < cells[i].size(); ++j) {
                const Block& b = cells[i][j];
                Paste(grid, b, x + (widths[j] - b.width + 1) / 2, y + above[i] - b.baseline);
                x += widths[j] + 2;
            }
            y += above[i] + below[i] + (tall ? 1 : 0);
        }
        grid.baseline = (grid.height() - 1) / 2;
        return brackets(grid, u'[');
    }

    bool tooLarge_ = false;
    std::int64_t cellsMade_ = 0;
};

void TrimRight(std::u16string& line) {
    const std::size_t end = line.find_last_not_of(u' ');
    line.erase(end == std::u16string::npos ? 0 : end + 1);
}

}  // namespace

std::u16string FormulaLineText(const DisplayNode& tree) {
    return LineWriter().write(tree);
}

std::vector<std::u16string> FormulaArtLines(const DisplayNode& tree) {
    ArtWriter writer;
    Block art = writer.write(tree, 0, true);
    if (writer.tooLarge()) return {FormulaLineText(tree)};
    for (std::u16string& line : art.lines) TrimRight(line);
    return art.lines;
}

}  // namespace vellmark
