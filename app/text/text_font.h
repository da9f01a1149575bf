#pragma once
// The application's font wrapper: a loaded bitmap font, the surface it draws
// on, and the one layout routine that places every multi-line or wrapped text
// of the calculator glyph by glyph.
//
// Layout rules: a line feed starts a new line; "[...]" tags are taken out of
// the text; a character that would pass the right limit starts a new line, and
// when a break character (space, braces, operators, brackets, comma) was placed
// earlier on the closed line, the unfinished word after it moves along.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/gfx/geometry.h"
#include "platform/core/gfx/surface.h"
#include "platform/core/skin/archive.h"
#include "platform/core/skin/bitmap_font.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark {

// One placed character.
struct GlyphRecord {
    int x = 0;
    int y = 0;
    int cellWidth = 0;  // box width + 1
    char16_t character = 0;
};

// Where a text may go: from (left, top), wrapping at `right`, stopping below
// `bottom`.
struct LayoutBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class TextFont {
  public:
    static constexpr std::size_t kGlyphBufferSize = 1024;
    static constexpr int kDefaultLineSpacing = 3;

    // Loads the font image with its glyph list; magenta background, one pixel
    // between letters.
    bool load(const SkinArchive& archive, std::u16string_view path, std::u16string_view glyphs);
    // Wraps an already loaded font.
    void setFont(BitmapFont font) { font_ = std::move(font); }
    const BitmapFont& font() const { return font_; }
    bool isLoaded() const { return font_.isLoaded(); }

    // The surface drawing goes to; nothing is drawn while there is none.
    void setSurface(Surface* surface) { surface_ = surface; }
    Surface* surface() const { return surface_; }

    int lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(int spacing) { lineSpacing_ = spacing; }
    int height() const { return font_.height(); }
    int lineHeight() const { return font_.height() + lineSpacing_; }

    int charWidth(char16_t c) const { return font_.charWidth(c); }
    int pairSpacing(char16_t a, char16_t b) const { return font_.pairSpacing(a, b); }
    int advanceWidth(char16_t c) const { return font_.advanceWidth(c); }
    int stringWidth(std::u16string_view text) const { return font_.stringWidth(text); }

    static bool isBreakCharacter(char16_t c);

    // Lays `text` out in `box` into the glyph buffer and returns the records.
    // The layout stops at the bottom limit or when the buffer is full.
    std::span<const GlyphRecord> layout(std::u16string_view text, const LayoutBox& box);
    // The records of the last layout.
    std::span<const GlyphRecord> records() const { return {records_.data(), count_}; }
    // Where the next character would have gone after the last layout.
    Point penAfterLayout() const { return pen_; }

    // Lays the text out from (x, y) to the surface's width less `rightMargin`
    // and draws it in the font's own pixels.
    void drawText(std::u16string_view text, int x, int y, int rightMargin = 0);
    // The caret rectangle of record `index`: the character's width and the line
    // height. An index past the last record gives the position after it.
    Rect caretRect(std::u16string_view text, const LayoutBox& box, std::size_t index);
    // The first record whose cell strictly contains `point`.
    std::optional<std::size_t> indexAt(std::u16string_view text, const LayoutBox& box, Point point);
    // One line as it stands: no wrapping, no tag removal. Returns its width.
    int drawLine(std::u16string_view text, int x, int y);
    // Draws one character at (x, y).
    void drawChar(char16_t c, int x, int y);

  private:
    BitmapFont font_;
    Surface* surface_ = nullptr;  // not owned
    int lineSpacing_ = kDefaultLineSpacing;
    std::array<GlyphRecord, kGlyphBufferSize> records_{};
    std::size_t count_ = 0;
    Point pen_;
};

enum class SkinFontKind {
    Blue,    // key labels and the answer line
    Normal,  // slots, texts and formulas
};

// The archive path of one of the skin's two fonts for a screen size
// ("/bluefont.bmp", "/vga/font.png", ...).
std::u16string skinFontPath(SkinFontKind kind, SkinSet set);
// The original glyph list of a kind of font: the list of a font whose
// archive stores none beside it.
std::u16string skinFontGlyphs(SkinFontKind kind);
// The list a font is loaded with: the one stored beside it in the archive,
// or the original one. None when the stored list cannot be read.
std::optional<std::u16string> skinFontGlyphList(const SkinArchive& archive, SkinFontKind kind,
                                                SkinSet set);

// Loads one of the skin's two fonts for a screen size with its glyph list.
bool loadSkinFont(TextFont& font, const SkinArchive& archive, SkinSet set, SkinFontKind kind);

}  // namespace vellmark
