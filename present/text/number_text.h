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

// Appends the text of `value` that reads back to the same double: every digit
// of a whole number below 10^21 (2^64 reads 18446744073709551616), the
// shortest decimal that converts back to the double otherwise (0.1 reads 0.1,
// 0.1 + 0.2 reads 0.30000000000000004), in scientific notation with the
// exponent sign outside [1e-9, 1e21) (1.5ᴇ-10). Infinite values read ∞
// (sym::infinity) or -∞ and NaN reads Indeterminate, as the non-finite numbers are
// named.
void ExactDoubleText(std::u16string& text, double value);
std::u16string ExactDoubleText(double value);

// The small fraction p/q of `value` that the fraction display shows: true when
// 1e-8 < |value| < 1e7 and the continued-fraction expansion ends in p/q with
// |p| and |q| below 100.
bool SmallFraction(double value, std::int32_t& p, std::int32_t& q);

class Number;

// The numerator and denominator a number is written with: those of an exact
// fraction, or with `fractions` the small fraction of a decimal (0.75 as
// 3/4). False for whole numbers, complex numbers and other decimals.
bool FractionToShow(const Number& n, bool fractions, double& numerator, double& denominator);

// For a complex number whose real part is a fraction and whose imaginary part
// is exact: the least common denominator of both, when it is an exact
// integer. Written as (a+ci)/d such a number reads back exactly, where
// a/b+ci/d would add a fraction to a complex number in decimals.
bool ComplexCommonDenominator(const Number& n, double& denominator);

// Replaces `text` by the rectangular form re + im·i, e.g. "3+4i", "-2i", "i".
void ComplexText(std::u16string& text, double re, double im, int precision, bool keepZeros,
                 int mode, bool fractions);

}  // namespace vellmark
