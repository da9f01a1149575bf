/*
 * Places text glyph by glyph with a bitmap font, then draws it, finds a caret position or maps a
 * point back to a character. layout() fills the one record buffer and the pen; drawText with a
 * surface, caretRect and indexAt run it again, so a span returned earlier then shows the new
 * records. drawLine and drawChar go straight to the font and leave the buffer alone. The free
 * functions at the end choose the image path and glyph list of a skin font and load both into a
 * TextFont.
 */
#include "app/text/text_font.h"

#include <algorithm>
#include <climits>

#include "platform/core/skin/glyph_list.h"

namespace vellmark {

namespace {

constexpr std::u16string_view kBreakCharacters = u" {}+-*^(),";

// The font's image and glyph list without folder and extension.
std::string_view fontName(SkinFontKind kind) {
    return kind == SkinFontKind::Blue ? "bluefont" : "font";
}

}  // namespace

bool TextFont::load(const SkinArchive& archive, std::u16string_view path,
                    std::u16string_view glyphs) {
    return font_.load(archive, path, glyphs, kMagenta, kFontLetterSpacing);
}

bool TextFont::isBreakCharacter(char16_t c) {
    return kBreakCharacters.find(c) != std::u16string_view::npos;
}

std::span<const GlyphRecord> TextFont::layout(std::u16string_view text, const LayoutBox& box) {
    count_ = 0;
    // Lines are counted in 64 bits so that no bottom limit lets y overflow.
    long long x = box.left;
    long long y = box.top;
    // A line spacing below minus the font height would move lines upwards, so the step stops at 0.
    const long long lineStep = std::max(0, lineHeight());
    const long long bottom = box.bottom;

    // The last break character placed on the current line: where to resume in
    // the text and how many records to keep when the line is closed.
    struct Break {
        std::size_t resumeAt;
        std::size_t keepRecords;
    };
    std::optional<Break> lastBreak;
    bool lineHasGlyphs = false;
    bool stopped = false;

    // Returns false when the new line's top is past the limit. A top exactly at the bottom still
    // passes, and the first line is never tested.
    auto newLine = [&] {
        x = box.left;
        y += lineStep;
        lastBreak.reset();
        lineHasGlyphs = false;
        return y <= bottom && y <= INT_MAX;
    };

    std::size_t i = 0;
    while (i < text.size() && !stopped) {
        const char16_t c = text[i];
        if (c == u'\n') {
            stopped = !newLine();
            ++i;
            continue;
        }
        if (c == u'[') {
            // The tag runs to the next ']'; an unclosed tag takes the rest.
            const std::size_t close = text.find(u']', i);
            i = close == std::u16string_view::npos ? text.size() : close + 1;
            continue;
        }
        const int w = charWidth(c);
        // A character wider than a whole line still goes on an empty line
        // rather than pushing empty lines ahead of it.
        if (x + w > box.right && lineHasGlyphs) {
            // Copied first, because newLine() clears lastBreak.
            const std::optional<Break> resume = lastBreak;
            if (!newLine()) {
                stopped = true;
                continue;
            }
            // The unfinished word is dropped and read again. With "ab cd" and room for four
            // characters, d does not fit: the records go from 4 back to 3 and i returns to 3, the
            // c. Without a break, c simply starts the new line.
            if (resume) {
                count_ = resume->keepRecords;
                i = resume->resumeAt;
                continue;
            }
        }
        if (count_ == kGlyphBufferSize) break;
        records_[count_++] = GlyphRecord{static_cast<int>(x), static_cast<int>(y), w + 1, c};
        lineHasGlyphs = true;
        // The break character stays on the closed line; the text after it is what moves.
        if (isBreakCharacter(c)) lastBreak = Break{i + 1, count_};
        const char16_t next = i + 1 < text.size() ? text[i + 1] : char16_t{0};
        x += w + pairSpacing(c, next);
        ++i;
    }
    // After a refused line y can lie past INT_MAX, so the pen is clamped.
    pen_ = Point{static_cast<int>(std::clamp<long long>(x, INT_MIN, INT_MAX)),
                 static_cast<int>(std::clamp<long long>(y, INT_MIN, INT_MAX))};
    return records();
}

void TextFont::drawText(std::u16string_view text, int x, int y, int rightMargin) {
    if (surface_ == nullptr) return;
    const LayoutBox box{x, y, surface_->width() - rightMargin, surface_->height()};
    for (const GlyphRecord& r : layout(text, box)) font_.drawChar(*surface_, r.x, r.y, r.character);
}

// The index counts records, not characters of the text: line feeds and tags leave none, so in
// "a\nb" the b is record 1.
Rect TextFont::caretRect(std::u16string_view text, const LayoutBox& box, std::size_t index) {
    const std::span<const GlyphRecord> placed = layout(text, box);
    const int tall = lineSpacing_ + height();
    if (index < placed.size()) {
        const GlyphRecord& r = placed[index];
        return Rect{r.x, r.y, r.x + charWidth(r.character), r.y + tall};
    }
    return Rect{pen_.x, pen_.y, pen_.x, pen_.y + tall};
}

std::optional<std::size_t> TextFont::indexAt(std::u16string_view text, const LayoutBox& box,
                                             Point point) {
    const std::span<const GlyphRecord> placed = layout(text, box);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const GlyphRecord& r = placed[i];
        // The cell is only as tall as the font, so the spacing between lines belongs to no
        // character.
        if (Rect{r.x, r.y, r.x + r.cellWidth, r.y + height()}.contains(point)) return i;
    }
    return std::nullopt;
}

int TextFont::drawLine(std::u16string_view text, int x, int y) {
    // Without a surface the line is still measured, so the caller gets a width either way.
    if (surface_ == nullptr) return font_.stringWidth(text);
    return font_.drawString(*surface_, x, y, text);
}

void TextFont::drawChar(char16_t c, int x, int y) {
    if (surface_ != nullptr) font_.drawChar(*surface_, x, y, c);
}

std::u16string skinFontPath(SkinFontKind kind, SkinSet set) {
    return skinImagePath(fontName(kind), set);
}

std::u16string skinFontGlyphs(SkinFontKind kind) {
    return kind == SkinFontKind::Blue ? blueFontGlyphs() : normalFontGlyphs();
}

std::optional<std::u16string> skinFontGlyphList(const SkinArchive& archive, SkinFontKind kind,
                                                SkinSet set) {
    return readSkinGlyphList(archive, fontName(kind), set, skinFontGlyphs(kind));
}

bool loadSkinFont(TextFont& font, const SkinArchive& archive, SkinSet set, SkinFontKind kind) {
    font.setLineSpacing(TextFont::kDefaultLineSpacing);
    const std::optional<std::u16string> glyphs = skinFontGlyphList(archive, kind, set);
    if (!glyphs) {
        // Replaces the font loaded before, so that it does not stay in use after the failure.
        font.setFont(BitmapFont());
        return false;
    }
    return font.load(archive, skinFontPath(kind, set), *glyphs);
}

}  // namespace vellmark
