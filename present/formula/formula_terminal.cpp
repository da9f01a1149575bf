// Writing display trees as terminal text: one line, or text art laid out on
// a grid of character cells.
#include "present/formula/formula_terminal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/symbols.h"
#include "engine/lang/token.h"
#include "present/text/expr_text.h"
#include "present/text/input_text.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

// Characters of the terminal text that the writers look at.
constexpr char16_t kBar = u'\u2500';          // ─
constexpr char16_t kRising = u'\u2571';       // ╱
constexpr char16_t kFalling = u'\u2572';      // ╲
constexpr char16_t kDotOperator = u'\u22C5';  // ⋅
constexpr char16_t kRootSign = u'\u221A';     // √
constexpr char16_t kPi = u'\u03C0';
constexpr char16_t kEuler = u'\u212F';
constexpr char16_t kImaginary = u'\u2148';
constexpr char16_t kInfinity = u'\u221E';
constexpr char16_t kSuperscriptMinus = u'\u207B';
constexpr std::array<char16_t, 10> kSuperscriptDigits = {u'\u2070', u'\u00B9', u'\u00B2', u'\u00B3',
                                                         u'\u2074', u'\u2075', u'\u2076', u'\u2077',
                                                         u'\u2078', u'\u2079'};

bool IsSuperscript(char16_t c) {
    return c == kSuperscriptMinus || std::find(kSuperscriptDigits.begin(), kSuperscriptDigits.end(),
                                               c) != kSuperscriptDigits.end();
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

// A whole number, perhaps negative: 3, -12.
bool IsIntegerText(std::u16string_view t) {
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    return !t.empty() && std::all_of(t.begin(), t.end(), IsDigit);
}

// One name or one constant: x, ab, x2, π.
bool IsSymbolText(std::u16string_view t) {
    if (t.size() == 1 &&
        (t[0] == sym::pi || t[0] == sym::e || t[0] == sym::i || t[0] == sym::infinity))
        return true;
    return !t.empty() && IsNameStart(t[0]) && std::all_of(t.begin(), t.end(), IsNameContinuation);
}

// A text of the tree cut before the exponent written at its end (the display
// writes x², 3x^10, x^2.5, x^(5/3) as one text). The exponent is empty when
// there is none.
struct PowerText {
    std::u16string_view base;
    std::u16string_view exponent;
};

PowerText SplitPower(std::u16string_view t) {
    if (t.size() > 1 && t.back() == sym::squared) return {t.substr(0, t.size() - 1), u"2"};
    if (t.size() > 1 && t.back() == sym::inverse)
        return {t.substr(0, t.size() - 1), u"-1"};
    // x^(5/3): an exact exponent in brackets, given without them.
    const std::size_t open = t.rfind(u"^(");
    if (open != std::u16string_view::npos && open > 0 && t.back() == ')' &&
        t.find(u')', open) == t.size() - 1)
        return {t.substr(0, open), t.substr(open + 2, t.size() - open - 3)};
    const std::size_t caret = t.rfind(u'^');
    if (caret != std::u16string_view::npos && caret > 0 && IsNumberText(t.substr(caret + 1)))
        return {t.substr(0, caret), t.substr(caret + 1)};
    return {t, {}};
}

// One symbol, perhaps with a power: x, π, x², x^3.
bool IsPowerOfSymbol(std::u16string_view t) {
    const PowerText power = SplitPower(t);
    return IsSymbolText(power.base);
}

std::u16string Superscript(std::u16string_view integer) {
    std::u16string out;
    for (char16_t c : integer) out += c == '-' ? kSuperscriptMinus : kSuperscriptDigits[c - '0'];
    return out;
}

// The whole number shown by an exponent node, with its sign: 3 for the text
// 3, -2 for -2 (a text, or a '-' before a text, perhaps in brackets).
std::optional<std::u16string> IntegerExponent(const DisplayNode& node) {
    if (node.form == kFormText) {
        if (IsIntegerText(node.text)) return node.text;
        return std::nullopt;
    }
    if (node.form != kFormRow || node.children.size() != 1) return std::nullopt;
    const DisplayNode& only = node.children[0];
    if (ShownOperator(node, 0) == '-') {
        if (only.form == kFormText && IsIntegerText(only.text) && only.text[0] != '-')
            return u"-" + only.text;
        return std::nullopt;
    }
    return IntegerExponent(only);
}

// Whether two factors written side by side in Unicode text need a
// multiplication sign to read back as two factors: a name runs into the
// letters, digits and constants after it (x*y, x*2, x*π); a number into
// digits, a point, ∞ and a name starting with e or E (2*3, 2*e5, which would
// read as scientific notation); a constant or superscript into digits
// (π*2, x²*3); after ⅈ a bracket is no factor (ⅈ*(x+1)); a list takes no
// implicit factor; and a factor starting with '-' always needs the sign.
bool NeedsTimesSign(std::u16string_view before, std::u16string_view after) {
    // Name characters are those the calculator reads: its accented letters
    // keep their code points in Unicode.
    if (before.empty() || after.empty()) return false;
    const char16_t a = before.back(), b = after.front();
    if (b == '-' || a == '}') return true;
    std::size_t start = before.size();
    while (start > 0 && IsNameContinuation(before[start - 1])) --start;
    const std::u16string_view run = before.substr(start);
    if (std::any_of(run.begin(), run.end(), IsNameStart))
        return IsNameContinuation(b) || b == kPi || b == kEuler || b == kInfinity;
    const bool startsNumber = IsDigit(b) || b == '.' || b == kInfinity;
    if (IsDigit(a) || a == '.') return startsNumber || b == 'e' || b == 'E';
    if (a == kImaginary && b == '(') return true;
    return (a == kPi || a == kEuler || a == kImaginary || a == kInfinity || IsSuperscript(a)) &&
           startsNumber;
}

// A base written before an exponent without brackets: one number that is not
// negative, one symbol, a call, a root or something already in brackets.
bool IsBareBase(const DisplayNode& node) {
    switch (node.form) {
        case kFormText:
            return (IsNumberText(node.text) &&
                    node.text.find(sym::exponentSign) == std::u16string::npos) ||
                   IsSymbolText(node.text);
        case kFormCall:
        case kFormRoot:
            return true;
        case kFormRow:
            if (node.bracketed) return true;
            return node.children.size() == 1 && ShownOperator(node, 0) == 0 &&
                   IsBareBase(node.children[0]);
        default:
            return false;
    }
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
                putText(out, node.text);
                break;
            case kFormFraction:
                if (node.children.size() < 2) break;
                putSide(out, node.children[0], false, depth);
                out += u'/';
                putSide(out, node.children[1], true, depth);
                break;
            case kFormRoot:
                // The input takes a root sign only before a bracket.
                if (node.children.empty()) break;
                out += kRootSign;
                out += u'(';
                put(out, node.children[0], depth + 1, false);
                out += u')';
                break;
            case kFormCall:
                out += InputToUnicode(node.text);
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

    // A text; an exponent at its end is written like any other.
    static void putText(std::u16string& out, std::u16string_view text) {
        const PowerText power = SplitPower(text);
        out += InputToUnicode(power.base);
        if (power.exponent.empty()) return;
        if (IsIntegerText(power.exponent)) {
            out += Superscript(power.exponent);
        } else if (IsNumberText(power.exponent)) {
            out += u'^';
            out += InputToUnicode(power.exponent);
        } else {
            out += u"^(";
            out += InputToUnicode(power.exponent);
            out += u')';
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
                if (const auto k = IntegerExponent(child)) {
                    out += Superscript(*k);
                } else {
                    out += u'^';
                    putAtom(out, child, depth);
                }
                continue;
            }
            const std::size_t before = out.size();
            switch (op) {
                case 0:
                case '*':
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
                default:
                    out += op;
                    break;
            }
            std::size_t at = out.size();
            const bool nextIsFactor =
                i + 1 < row.children.size() && ShownOperator(row, i + 1) == '*';
            const bool nextIsExponent =
                i + 1 < row.children.size() && ShownOperator(row, i + 1) == '^';
            // A fraction among factors is bracketed: (1/2)√(x+1), not
            // 1/2√(x+1); so is a base that is more than one symbol: (2x)^y.
            if ((child.form == kFormFraction && (op == '*' || nextIsFactor)) ||
                (nextIsExponent && !IsBareBase(child))) {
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

    // An exponent: bare when it is an atom.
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
                return top ? textLines(InputToUnicode(node.text)) : powerText(node.text);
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
                parts.push_back({TextBlock(InputToUnicode(node.text)), 0});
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

    // A text with the exponent at its end raised: 3x^10 as 10 above 3x.
    Block powerText(std::u16string_view text) {
        const PowerText power = SplitPower(text);
        Block base = TextBlock(InputToUnicode(power.base));
        if (power.exponent.empty()) return base;
        return compose({{std::move(base), 0}, {TextBlock(InputToUnicode(power.exponent)), -1}});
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
            out.lines[1][0] = kRootSign;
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
                // Every exponent is raised above the base; a fraction in an
                // exponent stays on one line: x^(2/3).
                Block exponent = child.form == kFormFraction ? TextBlock(LineWriter().write(child))
                                                             : write(child, depth + 1, false);
                previousTop -= exponent.height();
                parts.push_back({std::move(exponent), previousTop});
                continue;
            }
            Block shown = write(child, depth + 1, false);
            const bool nextIsExponent =
                i + 1 < node.children.size() && ShownOperator(node, i + 1) == '^';
            if (nextIsExponent && !IsBareBase(child)) shown = brackets(shown, u'(');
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
