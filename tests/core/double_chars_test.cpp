// The printf and strtod stand-ins of the WebAssembly build write and read
// what the standard library does: the web page stores slots and shows
// answers with the same texts as the desktop.
#include "engine/core/double_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace vellmark {
namespace {

// The value 0 is none of the named formats. It marks the call without a format argument, so the
// helpers below must test for it and not pass it on.
constexpr auto kPlain = static_cast<std::chars_format>(0);

std::string libraryText(double x, std::chars_format format) {
    // The longest texts come from tiny numbers in fixed form: 5e-324 takes 326 characters, so 400
    // are enough.
    char buffer[400];
    auto r = format == kPlain ? std::to_chars(buffer, buffer + sizeof buffer, x)
                              : std::to_chars(buffer, buffer + sizeof buffer, x, format);
    // to_chars writes no terminating zero; the end of the text is r.ptr.
    return std::string(buffer, r.ptr);
}

std::string standInText(double x, std::chars_format format) {
    char buffer[400];
    auto r = format == kPlain ? detail::printfToChars(buffer, buffer + sizeof buffer, x)
                              : detail::printfToChars(buffer, buffer + sizeof buffer, x, format);
    // After an error the buffer holds no usable text, so the error code is checked together with
    // the text.
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

constexpr std::chars_format kFormats[] = {kPlain, std::chars_format::fixed,
                                          std::chars_format::scientific};

TEST(DoubleChars, StandInWritesTheLibrarysTexts) {
    // Among the cases are the signed zero, 1e22 (exactly a double) beside 1e23 (not one), the
    // smallest and the largest double, and 2^53 + 1, which rounds to 2^53 on reading.
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -1.5,
                            0.1,
                            100,
                            1e16,
                            1e22,
                            1e23,
                            2e-5,
                            1.5e-7,
                            123.456,
                            5e-324,
                            1e300,
                            -1e-7,
                            1.0 / 3,
                            2.0 / 3,
                            123456789012345678901234.0,
                            9007199254740993.0,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double x : cases)
        for (std::chars_format format : kFormats)
            EXPECT_EQ(standInText(x, format), libraryText(x, format)) << x;
    EXPECT_EQ(standInText(std::nan(""), kPlain), "nan");
}

TEST(DoubleChars, StandInMatchesOnRandomDoublesAndAlwaysReadsBack) {
    // The fixed seed makes a failure repeatable; the index in the message then identifies the
    // number.
    std::mt19937_64 random(20240518);
    for (int i = 0; i < 8000; ++i) {
        // Random bit patterns cover every magnitude; a few are ordinary sizes.
        double x = std::bit_cast<double>(random());
        // Even rounds replace the bit pattern. Shifting by 11 leaves 53 bits, which a double holds
        // exactly, and the scale runs from 2^-40 to 2^38.
        if (i % 2 == 0) x = std::ldexp(static_cast<double>(random() >> 11), -40 + i % 80);
        // Random bits can also form infinities and NaN; a NaN would fail the comparison after
        // reading back, as it differs from itself.
        if (!std::isfinite(x)) continue;
        for (std::chars_format format : kFormats) {
            const std::string text = standInText(x, format);
            // Reading back is checked apart from the library's text, so a failure shows whether
            // the value was lost or just the form differs.
            EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
            EXPECT_EQ(text, libraryText(x, format)) << "seed 20240518, " << i;
        }
    }
}

// A power of two has closer neighbours below than above: its shortest text can
// lie above it, on the wide side (2^-1007 is 7.291122019556398e-304, one digit
// fewer than its correctly rounded seventeen).
TEST(DoubleChars, StandInWritesPowersOfTwoAsTheLibraryDoes) {
    // This covers each power of two a double can hold, from the smallest subnormal to 2^1023;
    // ldexp gives them exactly.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double x = std::ldexp(1.0, exponent);
        for (std::chars_format format : kFormats)
            EXPECT_EQ(standInText(x, format), libraryText(x, format)) << "2^" << exponent;
    }
}

TEST(DoubleChars, StandInTooSmallBufferIsRefused) {
    // The text 123456 needs six characters and finds room for four.
    char buffer[4];
    EXPECT_EQ(detail::printfToChars(buffer, buffer + 4, 123456.0).ec, std::errc::value_too_large);
}

TEST(DoubleChars, StandInReadsFixedTextsAsTheLibraryDoes) {
    // The texts cover missing digits on either side of the point, no digits at all, and trailing
    // characters where reading must stop: fixed format takes no exponent, so 1e5 reads as 1. The
    // long ones are 1e-321, still a subnormal, then 1e-401 and 1e400, beyond the range of a
    // double.
    const std::string cases[] = {"0",
                                 "12.5",
                                 "1.",
                                 ".5",
                                 ".",
                                 "",
                                 "007",
                                 "1.2.3",
                                 "12a",
                                 "1e5",
                                 "0." + std::string(320, '0') + "1",
                                 "0." + std::string(400, '0') + "1",
                                 "1" + std::string(400, '0')};
    for (const std::string& text : cases) {
        // Both start from the same unlikely value, so if one side writes a result on failure and
        // the other does not, the last check shows it.
        double library = -7, standIn = -7;
        const auto a = std::from_chars(text.data(), text.data() + text.size(), library,
                                       std::chars_format::fixed);
        const auto b = detail::strtodFixed(text.data(), text.data() + text.size(), standIn);
        EXPECT_EQ(b.ec, a.ec) << text;
        // The offsets must agree too, since a caller learns from the pointer how much of the text
        // was used.
        EXPECT_EQ(b.ptr - text.data(), a.ptr - text.data()) << text;
        EXPECT_EQ(standIn, library) << text;
    }
}

}  // namespace
}  // namespace vellmark
