#pragma once
// Seeded random expressions and numeric values for the property tests that
// guard the rewrite rules: a rule may change the form of an expression, never
// its value where the expression is defined.
//
// An expression is generated as keypad text with '#' where the variable goes,
// so that the same text can be read with x (and simplified) or with a number
// written in place of x (so that no rewrite rule ever sees the variable).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/algebra/substitute.h"
#include "engine/core/work_budget.h"
#include "engine/eval/numeric_functions.h"
#include "tests/support/engine_support.h"

namespace vellmark::test_support {

using Complex = std::complex<double>;

// How many cases a property runs: `fallback`, or the count in the
// environment variable VELLMARK_PROPERTY_CASES for a longer run.
inline int PropertyCaseCount(int fallback) {
    const char* text = std::getenv("VELLMARK_PROPERTY_CASES");
    if (text == nullptr) return fallback;
    const long count = std::strtol(text, nullptr, 10);
    return count > 0 ? static_cast<int>(count) : fallback;
}

// The first seed of a property run: VELLMARK_PROPERTY_SEED, or 1.
inline std::uint64_t PropertyFirstSeed() {
    const char* text = std::getenv("VELLMARK_PROPERTY_SEED");
    return text == nullptr ? 1 : std::strtoull(text, nullptr, 10);
}

// How many samples a property compared, and how many of them failed.
struct PropertyTally {
    int compared = 0;
    int failures = 0;
};

// Runs `check(seed, mode, tally)` on `cases` consecutive seeds from the first
// seed, in angle mode `mode`, until 20 failures have been reported.
template <typename Check>
PropertyTally RunSeededCases(int mode, int cases, Check check) {
    AngleModeScope scope(mode);
    PropertyTally tally;
    const std::uint64_t first = PropertyFirstSeed();
    for (int i = 0; i < cases && tally.failures < 20; ++i) {
        check(first + static_cast<std::uint64_t>(i), mode, tally);
    }
    return tally;
}

inline constexpr std::array<int, 3> kAllAngleModes{kAngleRadians, kAngleDegrees, kAngleGrads};

inline const char* AngleModeName(int mode) {
    return mode == kAngleDegrees ? "degrees" : mode == kAngleGrads ? "grads" : "radians";
}

// Uniform choices from one seeded engine; the same seed gives the same
// choices on every platform (no standard distributions involved).
class PropertyRandom {
  public:
    explicit PropertyRandom(std::uint64_t seed) : engine_(seed) {}
    // 0 .. n-1.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[below(N)];
    }

  private:
    std::mt19937_64 engine_;
};

// Where the variable goes in a generated text.
inline constexpr char kSlot = '#';

namespace random_expression {

inline constexpr std::array<std::string_view, 31> kFunctions{
    "sqrt", "ln",    "log10", "abs",   "exp",   "sin",   "cos",   "tan",  "csc",  "sec",  "cot",
    "asin", "acos",  "atan",  "acot",  "asec",  "acsc",  "sinh",  "cosh", "tanh", "csch", "sech",
    "coth", "asinh", "acosh", "atanh", "acsch", "asech", "acoth", "sqrt", "abs"};
inline constexpr std::array<std::string_view, 12> kExponents{
    "2", "3", "4", "-1", "-2", "1/2", "1/3", "1/4", "3/2", "2/3", "-1/2", "-3/2"};
inline constexpr std::array<std::string_view, 11> kConstants{
    "2", "3", "(-1)", "(-2)", "(1/2)", "(-3/2)", "pi", "0.5", "(-0.25)", "(-pi)", "exp(1)"};
inline constexpr std::array<std::string_view, 6> kFactors{"(-1)",  "(-2)",   "3",
                                                          "(1/3)", "(-1/2)", "4"};
// Functions paired with their inverses, where one rule cancels the pair.
inline constexpr std::array<std::string_view, 10> kInversePairs{
    "sin(asin",   "cos(acos",   "tan(atan",   "ln(exp",   "exp(ln",
    "cosh(acosh", "sinh(asinh", "tanh(atanh", "asin(sin", "atan(tan"};

inline std::string Wrap(std::string_view text) {
    return "(" + std::string(text) + ")";
}

// Every subexpression generated is also appended to `parts`, innermost
// first, so that a test can look at the intermediate values.
inline std::string Generate(PropertyRandom& random, int depth, std::vector<std::string>& parts) {
    std::string text;
    if (depth <= 0 || random.chance(15)) {
        text = random.chance(70) ? std::string(1, kSlot) : std::string(random.pick(kConstants));
        parts.push_back(text);
        return text;
    }
    const int below = depth - 1;
    auto sub = [&] { return Wrap(Generate(random, below, parts)); };
    switch (random.below(12)) {
        case 0:
        case 1:
        case 2:
            text = std::string(random.pick(kFunctions)) + sub();
            break;
        case 3:
            text = sub() + "^" + Wrap(random.pick(kExponents));
            break;
        case 4: {  // a power of a power
            const std::string inner = sub() + "^" + Wrap(random.pick(kExponents));
            parts.push_back(inner);
            text = Wrap(inner) + "^" + Wrap(random.pick(kExponents));
            break;
        }
        case 5:
            text = sub() + "+" + sub();
            break;
        case 6:
            text = sub() + "-" + sub();
            break;
        case 7:
            text = sub() + "*" + sub();
            break;
        case 8:
            text = sub() + "/" + sub();
            break;
        case 9:  // a negative or other constant factor, often under a root
            text = std::string(random.pick(kFactors)) + "*" + sub();
            if (random.chance(50)) {
                parts.push_back(text);
                text = "sqrt" + Wrap(text);
            }
            break;
        case 10: {
            const std::string_view pair = random.pick(kInversePairs);
            const std::string inner = std::string(pair.substr(pair.find('(') + 1)) + sub();
            parts.push_back(inner);
            text = std::string(pair.substr(0, pair.find('('))) + Wrap(inner);
            break;
        }
        default:  // a power with an expression as exponent
            text = random.chance(50) ? "2^" + sub() : sub() + "^" + sub();
            break;
    }
    parts.push_back(text);
    return text;
}

}  // namespace random_expression

// A random expression with at least one slot for the variable: its text and
// the texts of all its subexpressions, innermost first (the last is the
// whole).
struct RandomExpression {
    std::string text;
    std::vector<std::string> parts;
};

inline RandomExpression RandomExpressionText(PropertyRandom& random, int depth = 3) {
    RandomExpression expression;
    do {
        expression.parts.clear();
        expression.text = random_expression::Generate(random, depth, expression.parts);
    } while (expression.text.find(kSlot) == std::string::npos);
    return expression;
}

// The text with every slot filled by `filling`.
inline std::string Fill(std::string_view text, std::string_view filling) {
    std::string out;
    for (char c : text) {
        if (c == kSlot) {
            out += filling;
        } else {
            out += c;
        }
    }
    return out;
}

// A number as keypad text, in parentheses, with all its digits (for values
// between 1e-4 and 1e17 in size, which need no exponent sign).
inline std::string NumberText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "(%.17g)", value);
    return buffer;
}

// A finite complex value of a node that approximates to a plain number.
inline std::optional<Complex> ValueOf(ExprNode node) {
    WorkBudgetScope budget;
    Approximate(node);
    if (workExhausted() || !node.isPlainNumber()) return std::nullopt;
    const Complex value(node.value.realValue(), node.value.imagValue());
    if (!std::isfinite(value.real()) || !std::isfinite(value.imag())) return std::nullopt;
    return value;
}

// The calculator's value of a text (a finite number), or none when the
// calculation fails or gives no finite number.
inline std::optional<Complex> ValueOfText(std::string_view text) {
    CalcContext context = TestContext();
    std::u16string message;
    if (!Calculate(context, Input(text), nullptr, message)) return std::nullopt;
    return ValueOf(std::move(context.result));
}

// The value of `f` with the number `value` substituted for `x`.
inline std::optional<Complex> ComplexValueAt(const ExprNode& f, const std::u16string& x,
                                             double value) {
    ExprNode at;
    {
        WorkBudgetScope budget;
        at = Substitute(f, x, ExprNode(Number(value)));
        Normalize(at);
        if (workExhausted()) return std::nullopt;
    }
    return ValueOf(std::move(at));
}

// Equal up to rounding: within `tolerance` relative to the larger of 1 and
// the two sizes.
inline bool Close(Complex a, Complex b, double tolerance) {
    const double scale = std::max({1.0, std::abs(a), std::abs(b)});
    return std::abs(a - b) <= tolerance * scale;
}

// The numeric evaluation of a generated expression is reliable at x when no
// intermediate value is undefined, large enough for the inverse functions to
// lose digits, or a tiny remainder of a cancellation (1e-16 under a cube
// root is 5e-6 of noise). Asked only when a comparison fails.
inline bool IntermediatesReliableAt(const std::vector<std::string>& parts, double x,
                                    double tiny = 1e-8) {
    constexpr double kLarge = 1e3;
    for (const std::string& part : parts) {
        const std::optional<Complex> value = ValueOfText(Fill(part, NumberText(x)));
        if (!value) return false;
        const double size = std::abs(*value);
        if (size > kLarge || (size != 0.0 && size < tiny)) return false;
    }
    return true;
}

// A sample point in [-range, range] with three decimals, never 0.
inline double SamplePoint(PropertyRandom& random, double range) {
    const auto steps = static_cast<std::size_t>(range * 1000.0);
    const double value = static_cast<double>(random.below(2 * steps + 1)) / 1000.0 - range;
    return value == 0.0 ? 0.125 : value;
}

}  // namespace vellmark::test_support
