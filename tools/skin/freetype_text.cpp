/*
 * Owns one FreeType library and one face, and copies rendered glyphs out as plain coverage
 * bitmaps. Call open(), then setPixelSize(), before rendering; without a face the calls yield
 * false, empty bitmaps or width 0.
 */
#include "tools/skin/freetype_text.h"

namespace vellmark::tools {

FontFace::FontFace() {
    FT_Init_FreeType(&library_);
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool FontFace::open(const std::string& path) {
    if (!library_) return false;
    // Cleared at once, so that the destructor does not release the old face again if opening the
    // new one fails.
    if (face_) FT_Done_Face(face_), face_ = nullptr;
    return FT_New_Face(library_, path.c_str(), 0, &face_) == 0;
}

bool FontFace::setPixelSize(int pixels) {
    return face_ && FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) == 0;
}

bool FontFace::hasGlyph(char32_t codePoint) const {
    return face_ && FT_Get_Char_Index(face_, codePoint) != 0;
}

GlyphBitmap FontFace::render(char32_t codePoint) const {
    GlyphBitmap g;
    if (!face_) return g;
    if (FT_Load_Char(face_, codePoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType advances are in 64ths of a pixel; adding 32 rounds, so 416 (6.5 pixels) becomes 7.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
    for (int y = 0; y < g.rows; ++y) {
        for (int x = 0; x < g.width; ++x) {
            // Source rows are pitch bytes apart, which can exceed the width; the copy is packed.
            g.coverage[static_cast<std::size_t>(y) * g.width + x] = bm.buffer[y * bm.pitch + x];
        }
    }
    return g;
}

int FontFace::textWidth(const std::u32string& text) const {
    int width = 0;
    for (char32_t c : text) width += render(c).advance;
    return width;
}

}  // namespace vellmark::tools
