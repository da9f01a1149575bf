// libFuzzer harness for the bitmap-font loader: any image must load as a font
// of its glyph list or be refused, and a loaded font must measure and draw
// every character within its image.
//
// The first byte picks the glyph list (its value modulo 4: the normal font's,
// the blue font's, the ten digits, or "a b" with a space); the rest is the
// font image, BMP or PNG.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/skin/bitmap_font.h"
#include "platform/core/skin/image.h"
#include "platform/core/skin/skin_files.h"

namespace {

std::u16string glyphList(std::uint8_t pick) {
    switch (pick % 4) {
        case 0:
            return vellmark::normalFontGlyphs();
        case 1:
            return vellmark::blueFontGlyphs();
        case 2:
            return u"0123456789";
        default:
            return u"a b";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::u16string glyphs = glyphList(data[0]);
    vellmark::Surface image;
    if (!vellmark::decodeImage(std::vector<std::uint8_t>(data + 1, data + size), image)) return 0;
    vellmark::BitmapFont font;
    if (!font.loadFromImage(image, glyphs, vellmark::kMagenta, vellmark::kFontLetterSpacing))
        return 0;
    // Every code, listed or not, measures and draws; a glyph's box lies in the image.
    vellmark::Surface target(64, 32);
    for (int c = 0; c < 300; ++c) {
        const char16_t code = static_cast<char16_t>(c);
        if (const vellmark::GlyphBox* box = font.glyph(code)) {
            if (box->x < 0 || box->width < 0 || box->x + box->width > image.width())
                __builtin_trap();
        }
        font.pairSpacing(code, u'a');
        font.advanceWidth(code);
        font.drawChar(target, 3, 3, code);
        font.drawChar(target, -5, 30, code, vellmark::Color{0, 0, 0});
    }
    font.drawString(target, 0, 0, glyphs);
    if (font.stringWidth(glyphs) < 0) __builtin_trap();
    return 0;
}
