#pragma once
// A FreeType face at one pixel size, giving anti-aliased glyph coverage.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace vellmark::tools {

struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;                        // from the pen position to the first column
    int top = 0;                         // from the baseline up to the first row
    int advance = 0;                     // pen advance in whole pixels
    std::vector<std::uint8_t> coverage;  // rows x width, 0..255
};

class FontFace {
  public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool open(const std::string& path);
    bool setPixelSize(int pixels);
    // The rendered glyph of a code point (an empty bitmap when the face lacks it).
    GlyphBitmap render(char32_t codePoint) const;
    bool hasGlyph(char32_t codePoint) const;
    // Width of a string in pixels, by advances.
    int textWidth(const std::u32string& text) const;

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace vellmark::tools
