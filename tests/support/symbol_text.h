#pragma once
// Texts with the calculator's symbol code units in tests: one-character texts
// to build inputs from, and spellings of such texts for expectations and
// failure messages.
#include <string>
#include <string_view>

#include "engine/core/symbols.h"

namespace vellmark::test_support {

// The symbols as one-character texts.
inline const std::u16string kPi(1, sym::pi);
inline const std::u16string kE(1, sym::e);
inline const std::u16string kI(1, sym::i);
inline const std::u16string kInf(1, sym::infinity);
inline const std::u16string kSquared(1, sym::squared);
inline const std::u16string kInverse(1, sym::inverse);
inline const std::u16string kRoot(1, sym::rootSign);
inline const std::u16string kExponentSign(1, sym::exponentSign);
inline const std::u16string kDegree(1, sym::degreeMark);
inline const std::u16string kIntegral(1, sym::integralSign);

// ASCII: "pi", "e", "inf" and "^2" for their symbols, "<n>" for any other code
// unit above 127.
inline std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        if (c == sym::pi) {
            out += "pi";
        } else if (c == sym::e) {
            out += "e";
        } else if (c == sym::infinity) {
            out += "inf";
        } else if (c == sym::squared) {
            out += "^2";
        } else if (c < 128) {
            out += static_cast<char>(c);
        } else {
            out += "<" + std::to_string(static_cast<int>(c)) + ">";
        }
    }
    return out;
}

// UTF-8 that reads like the display: E for the exponent sign, e and i for the
// constants, ² ⁻¹ √ ∞ π for the others; any other code unit as its own
// character.
inline std::string Readable(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {
        switch (c) {
            case sym::exponentSign:
                out += "E";
                break;
            case sym::squared:
                out += "²";
                break;
            case sym::inverse:
                out += "⁻¹";
                break;
            case sym::rootSign:
                out += "√";
                break;
            case sym::infinity:
                out += "∞";
                break;
            case sym::e:
                out += "e";
                break;
            case sym::i:
                out += "i";
                break;
            case sym::pi:
                out += "π";
                break;
            default:
                if (c < 0x80) {
                    out += static_cast<char>(c);
                } else if (c < 0x800) {
                    out += static_cast<char>(0xC0 | (c >> 6));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (c >> 12));
                    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
        }
    }
    return out;
}

}  // namespace vellmark::test_support
