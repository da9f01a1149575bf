#pragma once
// Text of numbers: a double in fixed, scientific or engineering notation with
// trailing zeros trimmed, the fraction display of a real number and the
// rectangular text of a complex number.
//
// Texts are UTF-16 with the calculator's symbol code units (engine/core/symbols.h):
// the exponent sign sym::exponentSign, the imaginary unit sym::i.
#include <cstdint>
#include <string>

#include "engine/core/symbols.h"

namespace vellmark {

// Notation of FormatDouble. Any mode other than these three is fixed notation.
inline constexpr int kFormatAutomatic = 0;
inline constexpr int kFormatScientific = 1;
inline constexpr int kFormatEngineering = 2;
inline constexpr int kFormatFixed = 3;

// The parameters of the default form used throughout the display.
inline constexpr int kDefaultPrecision = -1;

// Appends the text of `value`.
// precision: wanted decimals; 0 gives the integer part only in fixed notation;
//            negative or above 14 means 14.
// keepZeros: false trims trailing zeros after the point; true keeps them unless
//            the value is integral.
// mode:      kFormatAutomatic, kFormatScientific, kFormatEngineering, or fixed.
// Infinite and NaN values read "NaN".
void FormatDouble(std::u16string& text, double value, int precision = kDefaultPrecision,
                  bool keepZeros = false, int mode = kFormatAutomatic);
std::u16string FormatDouble(double value, int precision = kDefaultPrecision, bool keepZeros = false,
                            int mode = kFormatAutomatic);

// Appends decimal digits, with a leading '-' when negative.
void FormatInteger(std::u16string& text, std::int64_t value);

// Appends a small fraction p/q (or p) when `fractions` is set and the value has
// one, otherwise the formatted double.
void RealText(std::u16string& text, double value, int precision, bool keepZeros, int mode,
              bool fractions);

// Replaces `text` by the rectangular form re + im·i, e.g. "3+4i", "-2i", "i".
void ComplexText(std::u16string& text, double re, double im, int precision, bool keepZeros,
                 int mode, bool fractions);

}  // namespace vellmark
