#pragma once
// The calculator's symbol code page: the code units 128-255 of the input and
// display text that stand for symbols, which the fonts draw as glyphs. The
// engine, the text and formula display, the keypad and the fonts all read
// their symbols from here.
//
// Code units 222-255 other than π are letters of names; Σ and σ are two of
// them that the statistics labels use.

namespace vellmark::sym {

inline constexpr char16_t exponentSign = 128;  // ᴇ: a·10^b
inline constexpr char16_t degreeMark = 131;    // °
inline constexpr char16_t integralSign = 132;  // ∫, the builtin Integrate
inline constexpr char16_t squared = 133;       // ², superscript 2
inline constexpr char16_t inverse = 134;       // ⁻¹, superscript -1
inline constexpr char16_t rootSign = 135;      // √, the builtin sqrt
inline constexpr char16_t arrow = 136;         // →
inline constexpr char16_t infinity = 219;      // ∞
inline constexpr char16_t e = 220;             // ℯ, Euler's number
inline constexpr char16_t i = 221;             // ⅈ, the imaginary unit
inline constexpr char16_t pi = 237;            // π
inline constexpr char16_t lowerSigma = 239;    // σ, statistics labels
inline constexpr char16_t summation = 252;     // Σ, statistics labels

// The letters of names: firstLetter to lastLetter, except π.
inline constexpr char16_t firstLetter = 222;
inline constexpr char16_t lastLetter = 255;

// A symbol as a one-character, zero-terminated text, for tables of texts:
// std::u16string_view(sym::text<sym::pi>) is "π".
template <char16_t unit>
inline constexpr char16_t text[] = {unit, u'\0'};

}  // namespace vellmark::sym
