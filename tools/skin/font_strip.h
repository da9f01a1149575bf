#pragma once
// Renders a bitmap-font image: every glyph of a glyph list side by side, with
// the marker row on top (white over each glyph's cell, one black column
// between cells) and magenta wherever there is no ink.
#include <string>
#include <string_view>
#include <vector>

#include "tools/skin/canvas.h"
#include "tools/skin/freetype_text.h"

namespace vellmark::tools {

struct FontStripStyle {
    FontFace* text = nullptr;    // letters, digits, operators
    FontFace* italic = nullptr;  // the constants e and i
    int pixels = 12;             // the size both faces are drawn at
    Rgb ink;
    Rgb background;          // the colour anti-aliased edges are blended with
    double threshold = 0.3;  // less coverage than this stays transparent
};

// What a glyph of the list looks like: the code points drawn for it, in order,
// and whether they come from the italic face.
struct GlyphArt {
    std::u32string codePoints;
    bool italic = false;
    double scale = 1.0;  // relative to the font's size
};

GlyphArt glyphArt(char16_t code);

// The font image of `glyphs`. The line box is that of `boxGlyphs` (of all
// glyphs when empty); a glyph that reaches beyond it is drawn smaller.
RgbImage renderFontStrip(const std::u16string& glyphs, const FontStripStyle& style,
                         std::u16string_view boxGlyphs = {});

}  // namespace vellmark::tools
