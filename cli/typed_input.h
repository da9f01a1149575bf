#pragma once
// What a terminal user types, as the calculator's input.
//
// Besides the calculator's notation (symbols as Unicode or as backslash
// escapes, read by Utf8ToInput) the terminal reads the spellings that users
// of other tools bring: pi, e, i, inf standing alone, ** for ^, and
// scientific notation 1.5e-3.
#include <string>
#include <string_view>

namespace vellmark {

// Converts typed UTF-8 into input code units. With `asciiSpellings` the
// ASCII spellings are read as their symbols (TranslateSpellings). False, with
// a one-line reason in `error`, for text the calculator cannot hold.
bool ReadTypedInput(std::string_view utf8, bool asciiSpellings, std::u16string& input,
                    std::string& error);

// The spellings step on input code units. A name is cut as the calculator
// cuts it (a letter or _, then letters, digits and _); with `asciiSpellings`:
// - the whole names pi, e, i, inf are π, ℯ, ⅈ, ∞, and ComplexInfinity and
//   Indeterminate are the values 1/0 and 0/0 (so exp, e2, pix, sin keep
//   their meaning);
// - ** is ^;
// - a number literal ending in a digit, then e or E, an optional sign and
//   digits is scientific notation (1e5, 1.5e-3, 2E10).
// Always: a number literal in scientific notation (with e, E or the exponent
// sign) is read as the one number it names, rounded once, as the literal
// 0.0015 for 1.5e-3; an exponent that is not a whole number (2ᴇ3.5), or one
// beyond the doubles' range, is left to the exponent sign.
std::u16string TranslateSpellings(std::u16string_view input, bool asciiSpellings);

}  // namespace vellmark
