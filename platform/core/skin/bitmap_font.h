#pragma once
// Bitmap fonts: every glyph of a font drawn side by side in one image.
//
// The image's top row is a marker row; the glyphs are the rows below it.
// Columns holding ink (pixels other than the colour key) form a glyph's box;
// blank columns whose marker pixel is white are kept inside the box. Each run of
// white marker pixels is a glyph's cell, and the distances from the cell's
// edges to the box are the glyph's bearings. The space glyph has no ink: its box
// starts at its cell. A font whose boxes, white runs and glyph list do not all
// have the same count does not load.
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/gfx/surface.h"
#include "platform/core/skin/archive.h"

namespace vellmark {

struct GlyphBox {
    bool present = false;
    int x = 0;  // first column of the box in the font image
    int width = 0;
    int leftBearing = 0;   // box start - cell start
    int rightBearing = 0;  // cell end - box end
};

class BitmapFont {
  public:
    // Reads the font image `path` from the archive; see loadFromImage.
    bool load(const SkinArchive& archive, std::u16string_view path, std::u16string_view glyphs,
              Color colorKey, int letterSpacing);
    // Takes the glyphs of `glyphs` (in image order) from a decoded font image.
    // On failure the font is left empty: no glyphs, height 0.
    bool loadFromImage(const Surface& image, std::u16string_view glyphs, Color colorKey,
                       int letterSpacing);

    bool isLoaded() const { return loaded_; }
    // Glyph height: the image height less the marker row.
    int height() const { return loaded_ ? image_.height() - 1 : 0; }
    int letterSpacing() const { return letterSpacing_; }

    // The glyph of a character, or nullptr when the font has none. Fonts cover
    // the codes 0 to 255.
    const GlyphBox* glyph(char16_t c) const;
    // Box width of a character; 0 without a glyph.
    int charWidth(char16_t c) const;
    // The space between the boxes of two neighbouring characters: the first's
    // right bearing, the letter spacing and the second's left bearing.
    int pairSpacing(char16_t first, char16_t second) const;
    // The distance from one character's box to the next character's box when
    // both have no bearing: the whole cell plus the letter spacing.
    int advanceWidth(char16_t c) const;
    // Box widths of all characters plus the pair spacing between each two.
    int stringWidth(std::u16string_view text) const;

    // Draws the box of `c` with its top-left corner at (x, y), in the font's
    // own pixels or, when given, in one colour.
    void drawChar(Surface& target, int x, int y, char16_t c,
                  std::optional<Color> color = std::nullopt) const;
    // Draws a single line of text starting at (x, y); returns its width.
    int drawString(Surface& target, int x, int y, std::u16string_view text,
                   std::optional<Color> color = std::nullopt) const;

    // The font image with the colour key turned to magenta (for inspection).
    const Surface& image() const { return image_; }

  private:
    void clear();

    Surface image_;
    std::array<GlyphBox, 256> glyphs_{};
    int letterSpacing_ = 0;
    bool loaded_ = false;
};

}  // namespace vellmark
