#pragma once
// Random calculator input for property tests: sums, differences, products,
// quotients and powers of numbers, variables, constants and calls, as ASCII
// text ("pi" for π, as both the test helper Input and vellmark-cli read it).
// Seeded, so that a failure names the input that shows it.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace vellmark::test_support {

class RandomExpression {
  public:
    explicit RandomExpression(std::uint64_t seed) : random_(seed) {}

    // One expression nested at most `depth` levels.
    std::string next(int depth = 3) {
        if (depth <= 0 || pick(4) == 0) return leaf();
        switch (pick(7)) {
            case 0:
                return next(depth - 1) + "+" + next(depth - 1);
            case 1:
                return next(depth - 1) + "-" + bracket(next(depth - 1));
            case 2:
                return bracket(next(depth - 1)) + "*" + bracket(next(depth - 1));
            case 3:
                return bracket(next(depth - 1)) + "/" + bracket(next(depth - 1));
            case 4:
                return bracket(next(depth - 1)) + "^" + exponent(depth - 1);
            case 5:
                return std::string(pickFrom(kCalls)) + "(" + next(depth - 1) + ")";
            default:
                return "-" + bracket(next(depth - 1));
        }
    }

  private:
    static constexpr std::array<std::string_view, 6> kCalls = {"sin",  "cos", "ln",
                                                               "sqrt", "exp", "abs"};
    static constexpr std::array<std::string_view, 4> kSymbols = {"x", "y", "z", "pi"};
    static constexpr std::array<std::string_view, 8> kDecimals = {
        "0.1", "2.5", "0.3", "1.75", "0.001", "123.456", "0.000001", "1000000.5"};
    static constexpr std::array<std::string_view, 5> kFractions = {"1/2", "2/3", "-1/2", "3/4",
                                                                   "-5/3"};

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    template <std::size_t N>
    std::string_view pickFrom(const std::array<std::string_view, N>& items) {
        return items[pick(static_cast<int>(N))];
    }

    static std::string bracket(const std::string& e) { return "(" + e + ")"; }

    std::string leaf() {
        switch (pick(4)) {
            case 0:
                return std::to_string(pick(13));
            case 1:
                return std::string(pickFrom(kDecimals));
            default:
                return std::string(pickFrom(kSymbols));
        }
    }

    // Whole exponents from -3 to 10 (and 2^64-sized powers of numbers), the
    // fractions of roots, or an expression.
    std::string exponent(int depth) {
        switch (pick(4)) {
            case 0:
            case 1:
                return bracket(std::to_string(pick(14) - 3));
            case 2:
                return bracket(std::string(pickFrom(kFractions)));
            default:
                return bracket(next(depth));
        }
    }

    std::mt19937_64 random_;
};

}  // namespace vellmark::test_support
