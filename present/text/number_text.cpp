/*
 * Turns doubles and Number values into the calculator's text along two paths, one for display and
 * one exact. For display, RealText tries a small fraction first and otherwise falls to
 * FormatDouble, which deals with non-finite values and zero itself, picks a notation and hands the
 * rest to AppendFixed, directly or after AppendWithExponent has scaled the value. ComplexText
 * joins two such real texts. ExactDoubleText shares none of the width and rounding rules, because
 * its text has to read back to the same double. FractionToShow and ComplexCommonDenominator write
 * no text and only decide which fraction a caller may write.
 */
#include "present/text/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/double_chars.h"
#include "engine/core/number.h"

namespace vellmark {
namespace {

constexpr int kMaxDecimals = 14;
// Characters a fixed-notation number may take before the decimal point and
// its decimals: the integer part's characters are subtracted from this.
constexpr int kFixedWidth = 11;
// Fractions are shown for magnitudes strictly inside this window, and only
// with numerator and denominator below the limit.
constexpr double kFractionLowerBound = 1e-8;
constexpr double kFractionUpperBound = 1e7;
constexpr std::int64_t kFractionLimit = 100;
// Exact texts: whole numbers below this keep every digit, and magnitudes in
// [kExactFixedBelow, kExactWholeBelow) are written without an exponent.
constexpr double kExactWholeBelow = 1e21;
constexpr double kExactFixedBelow = 1e-9;
// Integers up to 2^53 are exact doubles.
constexpr double kLargestExactInteger = 9007199254740992.0;

// Widening one char at a time is right only for ASCII, where both encodings share the values;
// symbol code units have to be pushed as char16_t instead.
void AppendAscii(std::u16string& text, const char* ascii) {
    for (const char* p = ascii; *p != '\0'; ++p) text.push_back(static_cast<char16_t>(*p));
}

// The integer part of x, truncated toward zero, as decimal digits. Values
// beyond the 32-bit range keep all their digits rather than wrapping.
std::string IntegerPartDigits(double x) {
    double whole = std::trunc(x);
    if (whole == 0.0) whole = 0.0;  // no "-0" for -0.5
    // The largest double has 309 integer digits, so 400 characters leave room for the sign and the
    // terminator.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

// Removes trailing zeros after the decimal point, and the point when nothing
// remains after it.
void TrimZeros(std::string& digits) {
    // Without this test a whole number would lose real digits: "100" would become "1".
    if (digits.find('.') == std::string::npos) return;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

// Fits the number into a width budget: the more characters the integer part takes, the fewer
// decimals are written. 123.456 has 3 integer characters, so at most 11 - 3 = 8 decimals are
// printed, giving "123.45600000", which is trimmed to "123.456".
void AppendFixed(std::u16string& text, double x, int precision, bool keepZeros) {
    // Precision 0 truncates and does not round, so 2.9 reads "2".
    if (precision == 0) {
        AppendAscii(text, IntegerPartDigits(x).c_str());
        return;
    }
    if (precision < 0 || precision > kMaxDecimals) precision = kMaxDecimals;
    // A minus sign counts as a character here, so -123.456 gets 7 decimals where 123.456 gets 8.
    const int integerWidth = static_cast<int>(IntegerPartDigits(x).size());
    const int decimals = kFixedWidth - integerWidth;
    std::string digits;
    if (decimals > 0) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%1.*f", decimals < precision ? decimals : precision,
                      x);
        digits = buffer;
    } else {
        // With 11 or more integer characters no decimal fits; the fraction is cut off, so
        // 12345678901.5 reads "12345678901".
        digits = IntegerPartDigits(x);
    }
    // Integral values lose their zeros even with keepZeros: at precision 2, 5.5 reads "5.50" but 5
    // reads "5".
    const bool integral = std::fmod(x, 1.0) == 0.0;
    if (!keepZeros || integral) TrimZeros(digits);
    AppendAscii(text, digits.c_str());
}

// Scales x into [1, base) (or (-base, -1] for negatives) by powers of `base`
// and writes mantissa, exponent sign and exponent. `step` is the exponent's
// change per scaling: 1 for scientific, 3 for engineering notation.
void AppendWithExponent(std::u16string& text, double x, int precision, bool keepZeros, double base,
                        int step) {
    // The value must be finite and nonzero. Zero would stay in the last loop forever, and an
    // infinity would not shrink; FormatDouble returns before this call for both. For example 12345
    // becomes 1.2345 with exponent 4 in scientific notation, and 12.345 with exponent 3 in
    // engineering notation, where the mantissa may have up to three integer digits.
    const double down = 1.0 / base;
    int exponent = 0;
    if (x > 0) {
        if (x >= base) {
            while (x >= base) {
                x *= down;
                exponent += step;
            }
        } else {
            while (x < 1) {
                x *= base;
                exponent -= step;
            }
        }
    } else {
        if (x <= -base) {
            while (x <= -base) {
                x *= down;
                exponent += step;
            }
        } else {
            while (x > -1) {
                x *= base;
                exponent -= step;
            }
        }
    }
    // The precision therefore applies to the decimals of the mantissa, not to those of the
    // original value.
    AppendFixed(text, x, precision, keepZeros);
    text.push_back(sym::exponentSign);
    FormatInteger(text, exponent);
}

// An explicit mode is passed through untouched; only the automatic mode looks at the magnitude.
int ChooseNotation(double x, int precision, int mode) {
    if (mode != kFormatAutomatic) return mode;
    const double magnitude = std::fabs(x);
    // A value this small could lose all its digits in fixed notation: 0.004 at precision 2 would
    // read "0.00". The default precision of -1 skips this test and relies on the range below.
    if (precision > 0 && magnitude < std::pow(10.0, -precision)) return kFormatScientific;
    if (magnitude > 1e9 || magnitude < 1e-9) return kFormatScientific;
    return kFormatFixed;
}

}  // namespace

void FormatDouble(std::u16string& text, double value, int precision, bool keepZeros, int mode) {
    if (!std::isfinite(value)) {
        AppendAscii(text, "NaN");
        return;
    }
    // Zero has no leading digit to scale to, so it has to be handled before a notation is chosen.
    // This also gives "0" for negative zero, and under keepZeros.
    if (value == 0.0) {
        text.push_back(u'0');
        return;
    }
    switch (ChooseNotation(value, precision, mode)) {
        case kFormatScientific:
            AppendWithExponent(text, value, precision, keepZeros, 10.0, 1);
            break;
        case kFormatEngineering:
            AppendWithExponent(text, value, precision, keepZeros, 1000.0, 3);
            break;
        default:
            AppendFixed(text, value, precision, keepZeros);
            break;
    }
}

std::u16string FormatDouble(double value, int precision, bool keepZeros, int mode) {
    std::u16string text;
    FormatDouble(text, value, precision, keepZeros, mode);
    return text;
}

void FormatInteger(std::u16string& text, std::int64_t value) {
    AppendAscii(text, std::to_string(value).c_str());
}

void ExactDoubleText(std::u16string& text, double value) {
    if (std::isnan(value)) {
        AppendAscii(text, "Indeterminate");
        return;
    }
    if (std::isinf(value)) {
        if (value < 0) text.push_back(u'-');
        text.push_back(sym::infinity);
        return;
    }
    // Negative zero compares equal to 0.0 as well, so it is written without its sign.
    if (value == 0.0) {
        text.push_back(u'0');
        return;
    }
    const double magnitude = std::fabs(value);
    char buffer[400];
    // Whole numbers go first because "%.0f" prints every digit of the stored value, where a
    // shortest conversion need not.
    if (magnitude < kExactWholeBelow && value == std::trunc(value)) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        AppendAscii(text, buffer);
        return;
    }
    const bool fixed = magnitude >= kExactFixedBelow && magnitude < kExactWholeBelow;
    // The end passed is one short of the buffer, which keeps a place for the terminator written
    // below.
    const auto [end, error] =
        doubleToChars(buffer, buffer + sizeof buffer - 1, value,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    *end = '\0';
    if (fixed) {
        AppendAscii(text, buffer);
        return;
    }
    // d.ddde-XX: the mantissa, the exponent sign, the exponent as an integer.
    char* e = std::strchr(buffer, 'e');
    *e = '\0';
    AppendAscii(text, buffer);
    text.push_back(sym::exponentSign);
    // strtol reads the exponent's sign and drops a plus or leading zeros, so "e+21" is written as
    // 21.
    FormatInteger(text, std::strtol(e + 1, nullptr, 10));
}

std::u16string ExactDoubleText(double value) {
    std::u16string text;
    ExactDoubleText(text, value);
    return text;
}

bool SmallFraction(double value, std::int32_t& p, std::int32_t& q) {
    const double magnitude = std::fabs(value);
    // Written as a negated conjunction so that NaN, which fails every comparison, is rejected too.
    if (!(magnitude > kFractionLowerBound && magnitude < kFractionUpperBound)) return false;
    // Widening before std::abs matters: the magnitude of the smallest 32-bit integer does not fit
    // in 32 bits. Since p is limited as well, 50.5 = 101/2 is refused, and so is the whole number
    // 250. Callers may use p and q only after a true result.
    return ContinuedFraction(value, p, q) &&
           std::abs(static_cast<std::int64_t>(p)) < kFractionLimit &&
           std::abs(static_cast<std::int64_t>(q)) < kFractionLimit;
}

// An exact fraction is reported even when `fractions` is false; that flag only governs decimals
// that happen to equal a small fraction. A denominator of 1 means a whole number, which is not
// shown as a fraction.
bool FractionToShow(const Number& n, bool fractions, double& numerator, double& denominator) {
    if (n.fractionParts(numerator, denominator)) return true;
    std::int32_t p = 0, q = 1;
    if (!fractions || !n.isPlainReal() || !SmallFraction(n.realValue(), p, q) || q == 1)
        return false;
    numerator = p;
    denominator = q;
    return true;
}

bool ComplexCommonDenominator(const Number& n, double& denominator) {
    if (!n.isComplex() || n.reDen() == 1.0 || !IsIntegral(n.imNum())) return false;
    // For 1/2+(1/3)i this is Lcm(2, 3) = 6, so the number can be written (3+2i)/6. The output is
    // assigned before the range check, so it may have changed even when the result is false.
    denominator = Lcm(n.reDen(), n.imDen());
    return denominator > 1.0 && denominator <= kLargestExactInteger;
}

void RealText(std::u16string& text, double value, int precision, bool keepZeros, int mode,
              bool fractions) {
    std::int32_t p = 0, q = 1;
    // With fractions on, 0.75 reads "3/4" and 5 reads "5"; a value without a small fraction falls
    // through to the decimal text.
    if (fractions && SmallFraction(value, p, q)) {
        FormatInteger(text, p);
        if (q != 1) {
            text.push_back(u'/');
            FormatInteger(text, q);
        }
        return;
    }
    FormatDouble(text, value, precision, keepZeros, mode);
}

void ComplexText(std::u16string& text, double re, double im, int precision, bool keepZeros,
                 int mode, bool fractions) {
    text.clear();
    if (re == 0.0 && im == 0.0) {
        text.push_back(u'0');
        return;
    }
    if (re != 0.0) RealText(text, re, precision, keepZeros, mode, fractions);
    if (im == 0.0) return;
    // Only a positive part after a real part needs a sign here, since a negative one brings its
    // own minus.
    if (im > 0.0 && re != 0.0) text.push_back(u'+');
    // A coefficient of exactly 1 is left out, so 3+1i reads "3+i".
    if (im != 1.0) RealText(text, im, precision, keepZeros, mode, fractions);
    text.push_back(sym::i);
}

}  // namespace vellmark
