#pragma once
// UTF-8 text <-> the calculator's input code units.
//
// The calculator's text is UTF-16 whose code units 128-255 are its symbols
// (pi, e, i, infinity, root sign, ...). Typed text arrives as UTF-8: each
// symbol may be typed as its Unicode character or as an ASCII escape that
// starts with a backslash.
#include <string>
#include <string_view>

namespace vellmark {

// Converts typed UTF-8 into input code units. False, with a one-line reason in
// `error`, for bytes that are not UTF-8 and for characters the calculator has
// no meaning for. A run of superscript digits, perhaps after a superscript
// minus, is a whole exponent: x³ reads x^(3), x⁻¹⁰ reads x^(-10) (a lone ²
// and ⁻¹ are the calculator's own symbols).
bool Utf8ToInput(std::string_view utf8, std::u16string& out, std::string& error);

// Writes calculator text (input, names, number texts) as UTF-8, each symbol
// code unit as the Unicode character that Utf8ToInput accepts for it.
std::string InputToUtf8(std::u16string_view text);

// Ordinary Unicode (UTF-16) as UTF-8; unpaired surrogates are left out.
std::string UnicodeToUtf8(std::u16string_view text);

// Calculator text as ordinary Unicode (UTF-16), each symbol code unit as its
// Unicode character: what the calculator puts on the system clipboard.
std::u16string InputToUnicode(std::u16string_view text);

// Unicode (UTF-16) text as input code units, keeping only what the input can
// hold: characters the calculator has no meaning for, control characters and
// unpaired surrogates are dropped. Backslash escapes are not read: clipboard
// text is plain Unicode.
std::u16string UnicodeToInput(std::u16string_view text);

}  // namespace vellmark
