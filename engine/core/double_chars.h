#pragma once
// Doubles to and from decimal text, as std::to_chars and std::from_chars
// write and read them. Where the standard library has them for doubles they
// are used; where it has not (the WebAssembly build's library), printf and
// strtod give the same texts and values.
#include <charconv>

namespace vellmark {

// std::to_chars(first, last, value): the shortest text that reads back to
// value, in fixed or scientific notation, whichever is shorter (fixed on a tie).
std::to_chars_result doubleToChars(char* first, char* last, double value);
// std::to_chars(first, last, value, format), format fixed or scientific: the
// fewest digits that read back to value, in that notation.
std::to_chars_result doubleToChars(char* first, char* last, double value, std::chars_format format);
// std::from_chars(first, last, value, std::chars_format::fixed): digits with
// at most one point, no sign or exponent. Out of range when the value is too
// large for a double, or so small that it reads as 0; value then stays as it was.
std::from_chars_result fixedToDouble(const char* first, const char* last, double& value);

namespace detail {
// The printf and strtod versions, used where the library lacks the others.
std::to_chars_result printfToChars(char* first, char* last, double value);
std::to_chars_result printfToChars(char* first, char* last, double value, std::chars_format format);
std::from_chars_result strtodFixed(const char* first, const char* last, double& value);
}  // namespace detail

}  // namespace vellmark
