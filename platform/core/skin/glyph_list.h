#pragma once
// The glyph list of a skin font travels in the archive beside its image, as
// its UTF-16 code units in little-endian order ("/font.glyphs" beside
// "/font.bmp"). A font without a list of its own was drawn with the original
// list of its kind (blueFontGlyphs, normalFontGlyphs).
//
// Our skin's fonts draw every code the calculator can show: the original list
// followed by the drawable codes it lacks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/skin/archive.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark {

// The codes a skin font draws: printable ASCII, the symbols 128 and 131 to 136
// (exponent sign, degree mark, integral sign, superscripts 2 and -1, root
// sign, arrow) and 219 to 255 (infinity, e, i, pi, the summation sign 252,
// the lower-case sigma 239 and the other letters of names).
bool isDrawableCode(char16_t c);

// `original` followed by every drawable code it lacks, in code order.
std::u16string widenedGlyphList(std::u16string_view original);

// "/font.glyphs" or "/vga/font.glyphs".
std::u16string skinGlyphListPath(std::string_view fontName, SkinSet set);

std::vector<std::uint8_t> encodeGlyphList(std::u16string_view glyphs);
// None for a list that is empty or not whole code units.
std::optional<std::u16string> decodeGlyphList(const std::vector<std::uint8_t>& bytes);

// The glyph list of the font image `fontName` of the archive: the list stored
// beside it, or `original` when there is none. None when the stored list
// cannot be read.
std::optional<std::u16string> readSkinGlyphList(const SkinArchive& archive,
                                                std::string_view fontName, SkinSet set,
                                                std::u16string_view original);

}  // namespace vellmark
