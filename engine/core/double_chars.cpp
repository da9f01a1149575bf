#include "engine/core/double_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace vellmark {

namespace {

// The shortest digits that read back to x (finite, positive) and the decimal
// exponent of the first: x ≈ d.ddd × 10^exponent. Of each length the
// correctly rounded digits are tried; the first length with a text that reads
// back is the shortest, and of its texts the nearest to x. At a power of two
// the gap above x is twice the gap below, so the correctly rounded digits
// may fall below x's interval while the next digits up, farther from x but
// on its wide side, still read back: they are then the shortest text.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

double readDigits(const ShortestDigits& d) {
    const std::string text =
        d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr);
}

// The digits one unit up in the last place (9.99 → 10.0, written 1.00 × 10).
ShortestDigits nextDigitsUp(ShortestDigits d) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i > 0) {
        ++d.digits[i - 1];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

ShortestDigits roundedDigits(double x, int precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, x);
    ShortestDigits out;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') out.digits.push_back(*p);
    out.exponent = std::atoi(p + 1);
    return out;
}

ShortestDigits shortestDigits(double x) {
    for (int precision = 1; precision < 17; ++precision) {
        const ShortestDigits rounded = roundedDigits(x, precision);
        const double read = readDigits(rounded);
        if (read == x) return rounded;
        if (read < x) {
            ShortestDigits up = nextDigitsUp(rounded);
            if (readDigits(up) == x) {
                // 9.99 → 1.00 × 10: the zeros are not digits of the shortest text.
                while (up.digits.size() > 1 && up.digits.back() == '0') up.digits.pop_back();
                return up;
            }
        }
    }
    // Seventeen digits always read back.
    return roundedDigits(x, 17);
}

std::string scientificText(const ShortestDigits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

// A whole number is written out in full, every digit of the double's exact
// value; a fraction with as many places as its shortest digits need.
std::string fixedText(double magnitude, const ShortestDigits& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        return buffer;
    }
    if (d.exponent >= 0)
        return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

// Plain notation: the shorter of the two, fixed on a tie.
constexpr auto kPlain = static_cast<std::chars_format>(0);

std::string finiteText(double value, std::chars_format format) {
    const double magnitude = std::fabs(value);
    std::string sign = std::signbit(value) ? "-" : "";
    if (magnitude == 0) return sign + (format == std::chars_format::scientific ? "0e+00" : "0");
    const ShortestDigits d = shortestDigits(magnitude);
    if (format == std::chars_format::scientific) return sign + scientificText(d);
    if (format == std::chars_format::fixed) return sign + fixedText(magnitude, d);
    std::string fixed = fixedText(magnitude, d), scientific = scientificText(d);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

}  // namespace

namespace detail {

std::to_chars_result printfToChars(char* first, char* last, double value) {
    return printfToChars(first, last, value, kPlain);
}

std::to_chars_result printfToChars(char* first, char* last, double value,
                                   std::chars_format format) {
    if (std::isnan(value)) return copyOut(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return copyOut(first, last, value < 0 ? "-inf" : "inf");
    return copyOut(first, last, finiteText(value, format));
}

std::from_chars_result strtodFixed(const char* first, const char* last, double& value) {
    std::string text;
    bool point = false;
    for (const char* p = first; p != last; ++p) {
        if (*p == '.' && !point)
            point = true;
        else if (*p < '0' || *p > '9')
            break;
        text.push_back(*p);
    }
    const bool hasDigit = text.find_first_of("0123456789") != std::string::npos;
    if (!hasDigit) return {first, std::errc::invalid_argument};
    const char* end = first + text.size();
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    // A tiny value that still reads as a subnormal number is in range.
    if (errno == ERANGE && (std::isinf(read) || read == 0))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)

std::to_chars_result doubleToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result doubleToChars(char* first, char* last, double value,
                                   std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
std::from_chars_result fixedToDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::fixed);
}

#else

std::to_chars_result doubleToChars(char* first, char* last, double value) {
    return detail::printfToChars(first, last, value);
}
std::to_chars_result doubleToChars(char* first, char* last, double value,
                                   std::chars_format format) {
    return detail::printfToChars(first, last, value, format);
}
std::from_chars_result fixedToDouble(const char* first, const char* last, double& value) {
    return detail::strtodFixed(first, last, value);
}

#endif

}  // namespace vellmark
