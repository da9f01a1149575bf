#include "present/text/input_text.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/core/symbols.h"

namespace vellmark {
namespace {

// One calculator symbol: its code unit(s), the Unicode text typed and printed
// for it, and its ASCII escape.
struct SymbolSpelling {
    std::u16string_view units;
    std::string_view unicode;
    std::string_view ascii;
};

// The first spelling of each code unit is the one written on output.
constexpr std::array<SymbolSpelling, 15> kSymbols{{
    {sym::text<sym::exponentSign>, "\u1D07", "\\E"},     // exponent sign
    {sym::text<sym::degreeMark>, "\u00B0", "\\deg"},     // degree mark
    {sym::text<sym::integralSign>, "\u222B", "\\int"},   // integral sign
    {sym::text<sym::squared>, "\u00B2", "\\^2"},         // superscript 2
    {sym::text<sym::inverse>, "\u207B\u00B9", "\\^-1"},  // superscript -1
    {sym::text<sym::rootSign>, "\u221A", "\\sqrt"},      // root sign
    {sym::text<sym::arrow>, "\u2192", "\\to"},           // arrow
    {sym::text<sym::infinity>, "\u221E", "\\inf"},       // infinity
    {sym::text<sym::e>, "\u212F", "\\e"},                // Euler's number
    {sym::text<sym::i>, "\u2148", "\\i"},                // imaginary unit
    {sym::text<sym::pi>, "\u03C0", "\\pi"},              // pi
    {sym::text<sym::summation>, "\u03A3", "\\Sigma"},    // summation sign (statistics labels)
    {sym::text<sym::lowerSigma>, "\u03C3", "\\sigma"},   // lower-case sigma (statistics labels)
    {u"'", "\u2032", ""},                                // minute mark
    {u"''", "\u2033", ""},                               // second mark
}};

// Common typographic operators accepted in place of their ASCII forms.
struct Alias {
    char32_t codePoint;
    char16_t unit;
};
constexpr std::array<Alias, 4> kAliases{{
    {U'\u2212', u'-'},  // minus sign
    {U'\u00D7', u'*'},  // multiplication sign
    {U'\u22C5', u'*'},  // dot operator
    {U'\u00F7', u'/'},  // division sign
}};

constexpr std::string_view kAsciiPunctuation = " .+-*/^=!(){},'_";

// The letters of the code page typed as Latin-1 characters; U+00F7 is the
// division sign, not a letter.
bool IsLatinLetterUnit(char32_t c) {
    return c >= sym::firstLetter && c <= sym::lastLetter && c != sym::pi && c != 0xF7;
}

bool IsPlainAscii(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c < 0x80 && kAsciiPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

// Decodes one UTF-8 sequence at `pos`; false for anything that is not
// well-formed UTF-8 (stray continuation bytes, truncated or overlong
// sequences, surrogates, values above U+10FFFF).
bool DecodeUtf8(std::string_view s, std::size_t& pos, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(pos);
    int length;
    char32_t value;
    char32_t minimum;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return false;
    }
    if (pos + length > s.size()) return false;
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    out = value;
    pos += length;
    return true;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Describe(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    if (c < 0x20 || c == 0x7F) return code;
    std::string text = "'";
    AppendUtf8(text, c);
    return text + "' (" + code + ")";
}

// The longest symbol spelling (Unicode, or escape when `escapes`) that starts
// at `pos`.
const SymbolSpelling* MatchSymbol(std::string_view s, std::size_t pos, std::size_t& length,
                                  bool escapes = true) {
    const SymbolSpelling* best = nullptr;
    length = 0;
    for (const SymbolSpelling& symbol : kSymbols) {
        for (std::string_view spelling : {symbol.unicode, escapes ? symbol.ascii : ""}) {
            if (!spelling.empty() && spelling.size() > length &&
                s.substr(pos, spelling.size()) == spelling) {
                best = &symbol;
                length = spelling.size();
            }
        }
    }
    return best;
}

// The input code unit(s) for one character that is not a symbol spelling;
// empty when the calculator has no meaning for it.
std::u16string_view PlainCharacterUnits(char32_t c, char16_t& storage) {
    if (IsPlainAscii(c) || IsLatinLetterUnit(c)) {
        storage = static_cast<char16_t>(c);
        return {&storage, 1};
    }
    for (const Alias& alias : kAliases) {
        if (alias.codePoint == c) {
            storage = alias.unit;
            return {&storage, 1};
        }
    }
    return {};
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// Superscript digits 0-9 and the superscript minus.
constexpr std::array<std::string_view, 10> kSuperscriptDigits = {
    "\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
    "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
constexpr std::string_view kSuperscriptMinus = "\u207B";

// The digit of the superscript digit at `pos`, or -1.
int SuperscriptDigitAt(std::string_view s, std::size_t pos, std::size_t& length) {
    for (std::size_t d = 0; d < kSuperscriptDigits.size(); ++d) {
        if (s.substr(pos, kSuperscriptDigits[d].size()) == kSuperscriptDigits[d]) {
            length = kSuperscriptDigits[d].size();
            return static_cast<int>(d);
        }
    }
    return -1;
}

// A whole exponent in superscript at `pos` ([⁻] digits), as the input units
// ^(n); the lone ² and ⁻¹ are left to the symbol table. Empty when there is
// none.
std::u16string SuperscriptExponentAt(std::string_view s, std::size_t pos, std::size_t& length) {
    std::u16string exponent;
    std::size_t at = pos;
    if (s.substr(at, kSuperscriptMinus.size()) == kSuperscriptMinus) {
        exponent += u'-';
        at += kSuperscriptMinus.size();
    }
    std::size_t digitLength = 0;
    for (int d; (d = SuperscriptDigitAt(s, at, digitLength)) >= 0; at += digitLength)
        exponent += static_cast<char16_t>(u'0' + d);
    if (exponent.empty() || exponent == u"-" || exponent == u"2" || exponent == u"-1") return {};
    length = at - pos;
    return u"^(" + exponent + u")";
}

// Well-formed UTF-16 as UTF-8; unpaired surrogates are left out.
std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit < 0xD800 || unit > 0xDFFF) {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace

bool Utf8ToInput(std::string_view utf8, std::u16string& out, std::string& error) {
    out.clear();
    std::size_t pos = 0;
    std::size_t character = 0;
    while (pos < utf8.size()) {
        ++character;
        std::size_t length;
        if (std::u16string power = SuperscriptExponentAt(utf8, pos, length); !power.empty()) {
            out += power;
            pos += length;
            continue;
        }
        if (const SymbolSpelling* symbol = MatchSymbol(utf8, pos, length)) {
            out += symbol->units;
            pos += length;
            continue;
        }
        std::size_t start = pos;
        char32_t c;
        if (!DecodeUtf8(utf8, pos, c)) {
            error = "invalid UTF-8 at byte " + std::to_string(start + 1);
            return false;
        }
        char16_t storage;
        std::u16string_view units = PlainCharacterUnits(c, storage);
        if (!units.empty()) {
            out += units;
            continue;
        }
        if (c == '\\') {
            error = "unknown escape at character " + std::to_string(character) +
                    " (use \\pi, \\e, \\i, \\inf, \\sqrt, \\int, \\E, \\deg, \\^2, \\^-1, \\to)";
        } else {
            error =
                "unknown character " + Describe(c) + " at character " + std::to_string(character);
        }
        return false;
    }
    return true;
}

std::string InputToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit >= 0x80 && unit <= 0xFF) {
            const SymbolSpelling* found = nullptr;
            for (const SymbolSpelling& symbol : kSymbols) {
                if (symbol.units.size() == 1 && symbol.units[0] == unit) found = &symbol;
            }
            if (found) {
                out += found->unicode;
            } else if (IsLatinLetterUnit(unit)) {
                AppendUtf8(out, unit);
            } else {
                AppendUtf8(out, 0xFFFD);  // a code unit with no symbol
            }
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                   text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            char32_t c = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            AppendUtf8(out, c);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string UnicodeToUtf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

std::u16string InputToUnicode(std::u16string_view text) {
    const std::string utf8 = InputToUtf8(text);
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    char32_t c;
    while (pos < utf8.size() && DecodeUtf8(utf8, pos, c)) AppendUtf16(out, c);
    return out;
}

std::u16string UnicodeToInput(std::u16string_view text) {
    const std::string utf8 = Utf16ToUtf8(text);
    std::u16string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t length;
        if (const SymbolSpelling* symbol = MatchSymbol(utf8, pos, length, false)) {
            out += symbol->units;
            pos += length;
            continue;
        }
        char32_t c;
        if (!DecodeUtf8(utf8, pos, c)) break;  // cannot happen: Utf16ToUtf8 writes valid UTF-8
        char16_t storage;
        out += PlainCharacterUnits(c, storage);
    }
    return out;
}

}  // namespace vellmark
