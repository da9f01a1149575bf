#pragma once
// What the skin archive holds: the images of both screen sizes and the glyph
// lists of the two fonts. Small screens (240 pixels wide) use BMP files at the
// archive root, large ones (480 wide) PNG files under "/vga/".
#include <array>
#include <string>
#include <string_view>

namespace vellmark {

inline constexpr const char* kSkinArchiveName = "windows.vfs";

enum class SkinSet { Qvga, Vga };

struct SkinImageInfo {
    std::string_view name;  // file name without folder and extension
    int qvgaFrames;         // equal-width frames side by side; 0 marks a font
    int vgaFrames;
};

inline constexpr std::array<SkinImageInfo, 17> kSkinImages{{
    {"header", 1, 1},
    {"textbox", 1, 1},
    {"limit", 1, 1},
    {"derivative", 1, 1},
    {"dx", 1, 1},
    {"integral", 1, 1},
    {"lock", 1, 1},
    {"left-side", 1, 1},
    {"right-side", 1, 1},
    {"coolblue", 1, 1},
    {"about-button", 1, 1},
    {"clear-button", 1, 1},
    {"bluefont", 0, 0},
    {"font", 0, 0},
    {"closebutton", 1, 1},
    {"help", 1, 1},
    {"button2", 3, 2},
}};

// "/header.bmp" or "/vga/header.png".
inline std::u16string skinImagePath(std::string_view name, SkinSet set) {
    std::u16string path = set == SkinSet::Vga ? u"/vga/" : u"/";
    for (char c : name) path.push_back(static_cast<char16_t>(c));
    path += set == SkinSet::Vga ? u".png" : u".bmp";
    return path;
}

// Symbol codes the fonts draw besides ASCII.
inline constexpr char16_t kExponentSign = 128;
inline constexpr char16_t kSuperscriptTwo = 133;
inline constexpr char16_t kSuperscriptMinusOne = 134;
inline constexpr char16_t kRootSign = 135;
inline constexpr char16_t kArrow = 136;
inline constexpr char16_t kDegreeMark = 131;
inline constexpr char16_t kIntegralSign = 132;
inline constexpr char16_t kInfinity = 219;
inline constexpr char16_t kEulerE = 220;
inline constexpr char16_t kImaginaryI = 221;
inline constexpr char16_t kPi = 237;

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
    std::u16string s{kInfinity,
                     kImaginaryI,
                     kSuperscriptTwo,
                     kSuperscriptMinusOne,
                     u'!',
                     kPi,
                     kEulerE,
                     kExponentSign,
                     u'^',
                     kRootSign,
                     u'(',
                     u')',
                     u'*',
                     u'+',
                     u'-',
                     u'.',
                     u'/'};
    return s + detail::digitsAndLetters();
}

// Glyphs of the normal font (slots, texts, formulas).
inline std::u16string normalFontGlyphs() {
    std::u16string s{kInfinity,
                     kImaginaryI,
                     kSuperscriptTwo,
                     kSuperscriptMinusOne,
                     u'!',
                     kPi,
                     kEulerE,
                     kExponentSign,
                     u',',
                     u'^',
                     kRootSign,
                     u'(',
                     u')',
                     u'*',
                     u'+',
                     u'-',
                     u'.',
                     u'/'};
    return s + detail::digitsAndLetters() + std::u16string{kArrow, u' '};
}

// Both fonts use magenta as background and one pixel between letters.
inline constexpr int kFontLetterSpacing = 1;

}  // namespace vellmark
