#pragma once
// The text a memory slot inserts into the input: one that reads back to the
// slot's value bit for bit, so that recalling a value loses nothing. A value
// that is a fraction with a small denominator is written as that fraction
// (in fraction mode always, in decimal mode when it is shorter than the
// decimal); any other as the shortest decimal that reads back to the same
// double, in fixed notation for moderate magnitudes and with the exponent
// sign for very large or small ones.
#include <optional>
#include <string>

namespace vellmark {

// Fractions p/q are looked for up to this denominator.
inline constexpr int kMaxRecalledDenominator = 1000;

// The text of re + im·i in the input language, without brackets. Each
// candidate is checked by evaluating it; when none reads back exactly (which
// only a magnitude near the ends of the double range could do), the first is
// given.
std::u16string recalledValueText(double re, double im, bool fractions);

// The fraction p/q (1 < q <= kMaxRecalledDenominator, smallest q) whose
// nearest double is `x`, as "p/q"; none for whole numbers and other values.
std::optional<std::u16string> smallFractionText(double x);

}  // namespace vellmark
