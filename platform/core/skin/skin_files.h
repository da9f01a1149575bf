#pragma once
// What the skin archive holds: the images of both screen sizes and the glyph
// lists of the two fonts. Small screens (240 pixels wide) use BMP files at the
// archive root, large ones (480 wide) PNG files under "/vga/".
#include <array>
#include <string>
#include <string_view>

#include "engine/core/symbols.h"

namespace vellmark {

inline constexpr const char* kSkinArchiveName = "windows.vfs";

enum class SkinSet { Qvga, Vga };

// Width and height of one picture of our skin, all its frames together.
struct SkinImageSize {
    int width;
    int height;
};

struct SkinImageInfo {
    std::string_view name;  // file name without folder and extension
    int qvgaFrames;         // equal-width frames side by side; 0 marks a font
    int vgaFrames;
    // The size of our skin's picture, the place a plain stand-in takes when
    // the picture cannot be read (fonts have no stand-in: 0 x 0).
    SkinImageSize qvgaSize;
    SkinImageSize vgaSize;
};

inline constexpr std::array<SkinImageInfo, 17> kSkinImages{{
    {"header", 1, 1, {240, 32}, {480, 64}},
    {"textbox", 1, 1, {240, 26}, {480, 52}},
    {"limit", 1, 1, {26, 13}, {52, 26}},
    {"derivative", 1, 1, {23, 30}, {46, 59}},
    {"dx", 1, 1, {20, 13}, {40, 26}},
    {"integral", 1, 1, {19, 35}, {37, 69}},
    {"lock", 1, 1, {12, 14}, {24, 28}},
    {"left-side", 1, 1, {10, 230}, {10, 460}},
    {"right-side", 1, 1, {12, 230}, {12, 460}},
    {"coolblue", 1, 1, {50, 24}, {108, 44}},
    {"about-button", 1, 1, {54, 24}, {108, 48}},
    {"clear-button", 1, 1, {54, 24}, {108, 48}},
    {"bluefont", 0, 0, {0, 0}, {0, 0}},
    {"font", 0, 0, {0, 0}, {0, 0}},
    {"closebutton", 1, 1, {24, 24}, {48, 48}},
    {"help", 1, 1, {24, 24}, {48, 48}},
    {"button2", 3, 2, {189, 36}, {254, 70}},
}};

// The entry of `name` in kSkinImages; nullptr for a name the skin has not.
constexpr const SkinImageInfo* findSkinImage(std::string_view name) {
    for (const SkinImageInfo& info : kSkinImages)
        if (info.name == name) return &info;
    return nullptr;
}

// "/header.bmp" or "/vga/header.png".
inline std::u16string skinImagePath(std::string_view name, SkinSet set) {
    std::u16string path = set == SkinSet::Vga ? u"/vga/" : u"/";
    for (char c : name) path.push_back(static_cast<char16_t>(c));
    path += set == SkinSet::Vga ? u".png" : u".bmp";
    return path;
}

namespace detail {
inline std::u16string digitsAndLetters() {
    std::u16string s;
    for (char16_t c = u'0'; c <= u'9'; ++c) s.push_back(c);
    for (char16_t c = u'a'; c <= u'z'; ++c) s.push_back(c);
    return s;
}
}  // namespace detail

// The original glyph lists, in image order: a font image whose archive holds
// no list of its own was drawn with these (glyph_list.h).

// Glyphs of the blue font (key labels, answer line).
inline std::u16string blueFontGlyphs() {
    std::u16string s{sym::infinity, sym::i,        sym::squared, sym::inverse,
                     u'!',          sym::pi,       sym::e,       sym::exponentSign,
                     u'^',          sym::rootSign, u'(',         u')',
                     u'*',          u'+',          u'-',         u'.',
                     u'/'};
    return s + detail::digitsAndLetters();
}

// Glyphs of the normal font (slots, texts, formulas).
inline std::u16string normalFontGlyphs() {
    std::u16string s{sym::infinity, sym::i,  sym::squared,  sym::inverse,
                     u'!',          sym::pi, sym::e,        sym::exponentSign,
                     u',',          u'^',    sym::rootSign, u'(',
                     u')',          u'*',    u'+',          u'-',
                     u'.',          u'/'};
    return s + detail::digitsAndLetters() + std::u16string{sym::arrow, u' '};
}

// Both fonts use magenta as background and one pixel between letters.
inline constexpr int kFontLetterSpacing = 1;

}  // namespace vellmark
