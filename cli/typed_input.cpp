/*
 * Decodes typed UTF-8 and rewrites it in one pass from left to right. The unit at the current
 * position decides the step: a name is taken whole, a number is taken with its exponent, and other
 * units are copied, except that ** becomes ^ when ASCII spellings are on. The steps share one
 * position and one output string, and each must move the position forward or the loop would not
 * end.
 */
#include "cli/typed_input.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/lang/token.h"
#include "present/text/input_text.h"

namespace vellmark {
namespace {

// Exponents of scientific notation beyond this are past every double; such a
// number is left to the exponent sign rather than written out in digits.
constexpr long kLargestShift = 400;

struct NameSpelling {
    std::u16string_view name;
    std::u16string_view input;
};

// The symbols are single code units without a terminator, hence the explicit length of 1. The
// parentheses keep a quotient together as one value: 2^ComplexInfinity becomes 2^(1/0), where
// 2^1/0 would divide the power instead.
constexpr std::array<NameSpelling, 6> kNameSpellings{{
    {u"pi", {&sym::pi, 1}},
    {u"e", {&sym::e, 1}},
    {u"i", {&sym::i, 1}},
    {u"inf", {&sym::infinity, 1}},
    {u"ComplexInfinity", u"(1/0)"},
    {u"Indeterminate", u"(0/0)"},
}};

std::size_t SkipWhile(std::u16string_view s, std::size_t i, bool (*test)(char16_t)) {
    while (i < s.size() && test(s[i])) ++i;
    return i;
}

// The literal `mantissa` times 10^exponent as a plain decimal literal: the
// point moved, zeros added where it moves past the digits.
std::u16string ShiftPoint(std::u16string_view mantissa, long exponent) {
    std::u16string digits;
    // A literal without a point has it after its last digit: 15 with exponent -3 starts at 2,
    // moves to -1 and gives 0.015.
    std::size_t point = mantissa.size();
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (mantissa[i] == '.')
            point = i;
        else
            digits += mantissa[i];
    }
    const long shifted = static_cast<long>(point) + exponent;
    // The point lands before the first digit: 1.5 with exponent -3 has digits 15 and shifted -2,
    // which gives 0.0015.
    if (shifted <= 0) return u"0." + std::u16string(-shifted, u'0') + digits;
    // The point lands at or past the last digit: 1.5 with exponent 5 has shifted 6 and two digits,
    // so four zeros follow and the result is 150000.
    if (shifted >= static_cast<long>(digits.size()))
        return digits + std::u16string(shifted - digits.size(), u'0');
    // The point stays among the digits: 1.25 with exponent 1 gives 12.5.
    return digits.substr(0, shifted) + u"." + digits.substr(shifted);
}

class Translator {
  public:
    Translator(std::u16string_view in, bool ascii) : in_(in), ascii_(ascii) {}

    std::u16string run() {
        while (i_ < in_.size()) {
            const char16_t c = in_[i_];
            if (IsNameStart(c)) {
                name();
            } else if (IsDigit(c) || c == '.') {
                number();
            } else if (ascii_ && c == '*' && i_ + 1 < in_.size() && in_[i_ + 1] == '*') {
                out_ += u'^';
                i_ += 2;
            } else {
                out_ += c;
                ++i_;
            }
        }
        // A member is not moved by a plain return, so the move saves a copy. It also gives the
        // output away, so a Translator is good for one run.
        return std::move(out_);
    }

  private:
    // A whole name: a spelling standing alone, or the name itself.
    void name() {
        const std::size_t end = SkipWhile(in_, i_, IsNameContinuation);
        const std::u16string_view name = in_.substr(i_, end - i_);
        const auto spelling = std::find_if(kNameSpellings.begin(), kNameSpellings.end(),
                                           [&](const NameSpelling& s) { return s.name == name; });
        out_ += ascii_ && spelling != kNameSpellings.end() ? spelling->input : name;
        i_ = end;
    }

    bool isExponentMark(char16_t c) const {
        // With ASCII spellings off, 1e5 is not one number: the literal 1 and the name e5 are
        // copied one after the other.
        return c == sym::exponentSign || (ascii_ && (c == 'e' || c == 'E'));
    }

    // A number literal, read with its exponent when it is in scientific
    // notation: literal, mark, optional sign, digits.
    void number() {
        const std::size_t end =
            SkipWhile(in_, i_, [](char16_t c) { return IsDigit(c) || c == '.'; });
        const std::u16string_view literal = in_.substr(i_, end - i_);
        // Set before the exponent is tried, so that an early return leaves the mark for run() to
        // read next: the e of 2e then becomes a name and is translated as one.
        i_ = end;
        // run() comes here only on a digit or a point, so the literal is not empty and back() is
        // valid. Forms such as 1. and 1.2.3 are copied as typed.
        const bool wellFormed =
            IsDigit(literal.back()) && std::count(literal.begin(), literal.end(), u'.') <= 1;
        if (!wellFormed || end >= in_.size() || !isExponentMark(in_[end])) {
            out_ += literal;
            return;
        }
        std::size_t digits = end + 1;
        if (digits < in_.size() && (in_[digits] == '+' || in_[digits] == '-')) ++digits;
        const std::size_t after = SkipWhile(in_, digits, IsDigit);
        if (after == digits) {  // no exponent: 2e is 2 times e
            out_ += literal;
            return;
        }
        const std::u16string_view sign = in_.substr(end + 1, digits - end - 1);
        std::u16string_view exponent = in_.substr(digits, after - digits);
        while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
        i_ = after;
        // A point after the digits means the exponent is not whole. For 2e3.5 this call writes 2,
        // the exponent sign and 3, and the next call adds .5.
        const bool whole = after >= in_.size() || in_[after] != '.';
        // Leading zeros are already gone, so 1e0005 counts as one digit. Four digits at most keep
        // strtol far from overflow.
        if (whole && exponent.size() <= 4) {
            long k =
                std::strtol(std::string(exponent.begin(), exponent.end()).c_str(), nullptr, 10);
            if (sign == u"-") k = -k;
            // 1e400 is written as 1 and 400 zeros, while 1e401 keeps the exponent sign.
            if (k >= -kLargestShift && k <= kLargestShift) {
                out_ += ShiftPoint(literal, k);
                return;
            }
        }
        // A typed e is replaced by the exponent sign here, so that it cannot be read as a name
        // later. A plus sign is dropped.
        out_ += literal;
        out_ += sym::exponentSign;
        if (sign == u"-") out_ += sign;
        out_ += exponent;
    }

    std::u16string_view in_;
    bool ascii_;
    std::size_t i_ = 0;
    std::u16string out_;
};

}  // namespace

std::u16string TranslateSpellings(std::u16string_view input, bool asciiSpellings) {
    return Translator(input, asciiSpellings).run();
}

bool ReadTypedInput(std::string_view utf8, bool asciiSpellings, std::u16string& input,
                    std::string& error) {
    std::u16string units;
    // Decoding goes into a local string, so the caller's input stays as it was on failure.
    if (!Utf8ToInput(utf8, units, error)) return false;
    input = TranslateSpellings(units, asciiSpellings);
    return true;
}

}  // namespace vellmark
