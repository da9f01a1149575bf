/*
 * Works out which characters a skin font covers and keeps that list in the archive as two bytes
 * per character. A widened list is encoded for storage; reading goes from font name and skin set
 * to a path, then to the decoded list. Order matters throughout, because BitmapFont matches listed
 * glyphs to image boxes by position.
 */
#include "platform/core/skin/glyph_list.h"

namespace vellmark {

bool isDrawableCode(char16_t c) {
    const bool printableAscii = c >= 32 && c <= 126;
    const bool symbol = c == sym::exponentSign || (c >= sym::degreeMark && c <= sym::arrow);
    const bool letterOrConstant = c >= sym::infinity && c <= 255;
    return printableAscii || symbol || letterOrConstant;
}

std::u16string widenedGlyphList(std::u16string_view original) {
    std::u16string glyphs(original);
    for (char16_t c = 0; c <= 255; ++c) {
        // Additions go after the original glyphs in ascending code order, so existing positions
        // stay unchanged.
        if (isDrawableCode(c) && original.find(c) == std::u16string_view::npos) glyphs.push_back(c);
    }
    return glyphs;
}

std::u16string skinGlyphListPath(std::string_view fontName, SkinSet set) {
    std::u16string path = set == SkinSet::Vga ? u"/vga/" : u"/";
    for (char c : fontName) path.push_back(static_cast<char16_t>(c));
    return path + u".glyphs";
}

std::vector<std::uint8_t> encodeGlyphList(std::u16string_view glyphs) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(glyphs.size() * 2);
    for (char16_t c : glyphs) {
        // Low byte first: u'A' (0x0041) is stored as 41 00.
        bytes.push_back(static_cast<std::uint8_t>(c & 0xff));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

std::optional<std::u16string> decodeGlyphList(const std::vector<std::uint8_t>& bytes) {
    // An odd length would make the loop read one byte past the end.
    if (bytes.empty() || bytes.size() % 2 != 0) return std::nullopt;
    std::u16string glyphs;
    glyphs.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        glyphs.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return glyphs;
}

std::optional<std::u16string> readSkinGlyphList(const SkinArchive& archive,
                                                std::string_view fontName, SkinSet set,
                                                std::u16string_view original) {
    const std::u16string path = skinGlyphListPath(fontName, set);
    // Only an absent list falls back to `original`; one that is present but unreadable, empty or
    // odd-sized gives nullopt.
    if (!archive.contains(path)) return std::u16string(original);
    std::vector<std::uint8_t> bytes;
    if (!archive.read(path, bytes)) return std::nullopt;
    return decodeGlyphList(bytes);
}

}  // namespace vellmark
