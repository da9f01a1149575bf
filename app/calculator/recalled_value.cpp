#include "app/calculator/recalled_value.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/double_chars.h"
#include "engine/core/symbols.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"
#include "present/text/answer_text.h"

namespace vellmark {
namespace {

// Decimals in this range of magnitudes are written in fixed notation.
constexpr double kFixedFrom = 1e-5;
constexpr double kFixedBelow = 1e16;
// Whole numbers up to 2^53 are exact doubles: p and q of a fraction stay below.
constexpr double kExactIntegers = 9007199254740992.0;
// Decimal mode takes the fraction instead of a decimal of more digits than
// the answer line shows.
constexpr std::size_t kDecimalDigits = 10;
// How far from the shortest mantissa the search for an exact one goes.
constexpr int kMantissaSteps = 8;
// Texts tried at most for one value (each is one evaluation).
constexpr std::size_t kMaxTries = 120;

std::u16string widen(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// The shortest decimal that reads back to x, in the given notation. The
// exponent is written with the exponent sign, without "+" or leading zeros:
// 1.5e-07 becomes 1.5ᴇ-7.
std::u16string shortestDecimal(double x, std::chars_format format) {
    std::array<char, 400> buffer;
    const auto [end, error] =
        doubleToChars(buffer.data(), buffer.data() + buffer.size(), x, format);
    if (error != std::errc()) return u"0";
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) return widen(text);
    std::u16string out = widen(text.substr(0, e));
    out += sym::exponentSign;
    std::string_view exponent = text.substr(e + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        if (exponent[0] == '-') out += u'-';
        exponent.remove_prefix(1);
    }
    while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
    return out + widen(exponent);
}

// The digits of a decimal text (not its sign, point or exponent).
std::size_t digitCount(const std::u16string& text) {
    std::size_t digits = 0;
    for (char16_t c : text) {
        if (c == sym::exponentSign) break;
        if (c >= u'0' && c <= u'9') ++digits;
    }
    return digits;
}

// m·10^k with the exponent sign, m the shortest text of the double m.
std::u16string scaledText(double m, int k) {
    std::u16string text = shortestDecimal(m, std::chars_format::fixed);
    text += sym::exponentSign;
    return text + widen(std::to_string(k));
}

// Texts of one real part, best first: the fraction when it is wanted, the
// shortest decimal, then in fixed notation its scientific form, and beyond
// that range (where the exponent sign's power of ten is rounded itself)
// mantissas a few steps of a double away, so that one of them meets x.
std::vector<std::u16string> partCandidates(double x, bool fractions) {
    if (x == 0) x = 0;  // no "-0"
    const double magnitude = std::fabs(x);
    const bool fixed = magnitude == 0 || (magnitude >= kFixedFrom && magnitude < kFixedBelow);
    std::u16string decimal =
        shortestDecimal(x, fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::vector<std::u16string> candidates;
    if (std::optional<std::u16string> fraction = smallFractionText(x);
        fraction && (fractions || digitCount(decimal) > kDecimalDigits))
        candidates.push_back(std::move(*fraction));
    candidates.push_back(std::move(decimal));
    if (fixed) {
        candidates.push_back(shortestDecimal(x, std::chars_format::scientific));
        return candidates;
    }
    const int k = static_cast<int>(std::floor(std::log10(magnitude)));
    for (int shift : {0, 1, 2}) {
        const double m = x / std::pow(10.0, k - shift);
        if (!std::isfinite(m)) continue;
        double below = m, above = m;
        for (int step = 0; step < kMantissaSteps; ++step) {
            candidates.push_back(scaledText(above, k - shift));
            if (step > 0) candidates.push_back(scaledText(below, k - shift));
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 2 * above);
        }
    }
    return candidates;
}

// The imaginary term of a part's text t: tⅈ, with the unit after the
// numerator of a fraction (2ⅈ/3) and after a bracket round an exponent form.
std::u16string imaginaryTerm(const std::u16string& t) {
    const bool negative = !t.empty() && t[0] == u'-';
    std::u16string magnitude = negative ? t.substr(1) : t;
    std::u16string term;
    if (magnitude == u"1") {
        term = std::u16string(1, sym::i);
    } else if (const std::size_t slash = magnitude.find(u'/'); slash != std::u16string::npos) {
        term = magnitude.substr(0, slash) + sym::i + magnitude.substr(slash);
    } else if (magnitude.find(sym::exponentSign) != std::u16string::npos) {
        term = u"(" + magnitude + u")" + sym::i;
    } else {
        term = magnitude + sym::i;
    }
    return negative ? u"-" + term : term;
}

// The value of a text evaluated as the calculator evaluates its input; none
// when it is no finite number.
std::optional<std::pair<double, double>> readBack(const std::u16string& text) {
    CalcContext context;
    if (!Calculate(context, text)) return std::nullopt;
    const AnswerLine answer = AnswerForResult(context, false);
    if (answer.symbolic || answer.text.empty() || answer.text == u"error") return std::nullopt;
    return std::make_pair(answer.re, answer.im);
}

std::u16string complexText(double re, double im, const std::u16string& reText,
                           const std::u16string& imText) {
    if (im == 0) return reText;
    std::u16string term = imaginaryTerm(imText);
    if (re == 0) return term;
    return reText + (term[0] == u'-' ? u"" : u"+") + term;
}

// The texts to try for re + im·i, best first: the parts' candidates paired
// in the order of their ranks added up (the sum of a real and an imaginary
// part may be rounded when their denominators differ).
std::vector<std::u16string> valueCandidates(double re, double im, bool fractions) {
    const std::vector<std::u16string> reTexts = partCandidates(re, fractions);
    const std::vector<std::u16string> imTexts = partCandidates(im, fractions);
    std::vector<std::u16string> texts;
    const std::size_t reCount = im == 0 || re != 0 ? reTexts.size() : 1;
    const std::size_t imCount = im == 0 ? 1 : imTexts.size();
    for (std::size_t rank = 0; rank + 2 <= reCount + imCount; ++rank) {
        for (std::size_t i = 0; i <= rank && i < reCount; ++i) {
            const std::size_t j = rank - i;
            if (j >= imCount) continue;
            texts.push_back(complexText(re, im, reTexts[i], imTexts[j]));
            if (texts.size() == kMaxTries) return texts;
        }
    }
    return texts;
}

}  // namespace

std::optional<std::u16string> smallFractionText(double x) {
    if (!std::isfinite(x) || x == std::trunc(x)) return std::nullopt;
    const double ulp = std::nextafter(std::fabs(x), kExactIntegers) - std::fabs(x);
    for (int q = 2; q <= kMaxRecalledDenominator; ++q) {
        // Fractions of denominator q lie 1/q² apart or more: only while the
        // double's spacing is finer than that does it stand for one of them.
        if (ulp * q * q >= 1) return std::nullopt;
        const double p = std::nearbyint(x * q);
        if (std::fabs(p) >= kExactIntegers) return std::nullopt;
        if (p / q == x)
            return shortestDecimal(p, std::chars_format::fixed) + u"/" + widen(std::to_string(q));
    }
    return std::nullopt;
}

std::u16string recalledValueText(double re, double im, bool fractions) {
    const std::vector<std::u16string> texts = valueCandidates(re, im, fractions);
    const std::u16string* closest = &texts.front();
    double closestMiss = std::numeric_limits<double>::infinity();
    for (const std::u16string& text : texts) {
        const auto value = readBack(text);
        if (!value) continue;
        if (value->first == re && value->second == im) return text;
        const double miss = std::fabs(value->first - re) + std::fabs(value->second - im);
        if (miss < closestMiss) {
            closestMiss = miss;
            closest = &text;
        }
    }
    return *closest;
}

}  // namespace vellmark
