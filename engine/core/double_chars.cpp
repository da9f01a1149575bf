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

// The shortest digits that read back to x (finite, not 0) and the decimal
// exponent of the first: x ≈ d.ddd × 10^exponent. The correctly rounded
// digits of each length are tried in turn; the first that reads back is the
// shortest text there is, except at a power of two, where a text on the far
// side of the wider half-gap can be one digit shorter (and both read back).
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

ShortestDigits shortestDigits(double x) {
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, x);
        if (std::strtod(buffer, nullptr) != x && precision < 17) continue;
        ShortestDigits out;
        const char* p = buffer;
        for (; *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') out.digits.push_back(*p);
        out.exponent = std::atoi(p + 1);
        return out;
    }
    return {};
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
