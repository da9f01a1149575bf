#pragma once
// Random expressions for property tests: a seeded generator of small
// expression trees (integers, fractions, x, y, z, sums, products, powers with
// small integer exponents and sin/cos/ln/exp/abs; more with RandomShape::wide,
// infinities with RandomShape::infinities), written out as keypad text
// with every operand in parentheses, and the same expression with the
// operands of its sums and products shuffled.
//
// Every case comes from its own seed, so a failing case is reproduced from
// the seed the test prints: VELLMARK_PROPERTY_SEED=<seed>
// VELLMARK_PROPERTY_CASES=1 runs just that one. VELLMARK_PROPERTY_CASES sets
// how many cases a property test runs (more for a longer search).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vellmark::test_support {

struct RandomExpr {
    enum class Shape { Leaf, Sum, Product, Power, Function };
    Shape shape = Shape::Leaf;
    // Leaf: its keypad text; Function: the function's name.
    std::string text;
    // Power: the integer exponent.
    int exponent = 1;
    std::vector<RandomExpr> operands;
};

// A small deterministic generator (SplitMix64): the same seed gives the same
// expressions on every platform, which a standard distribution does not
// promise.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= result < n.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

  private:
    std::uint64_t state_;
};

// What the generator makes: at most `depth` levels of operations, and
// negative integers among the leaves or not. `wide` adds what the texts of
// results must carry: decimals and π among the leaves, square roots, and
// exponents from -3 to 10. `infinities` puts infinity among the leaves.
struct RandomShape {
    int depth = 3;
    bool negativeNumbers = true;
    bool wide = false;
    bool infinities = false;
};

inline RandomExpr RandomExpression(RandomSource& random, const RandomShape& shape) {
    RandomExpr e;
    const int choice = shape.depth <= 0 ? random.below(3) : random.below(8);
    const RandomShape inner{shape.depth - 1, shape.negativeNumbers, shape.wide, shape.infinities};
    switch (choice) {
        case 0:  // an integer or sometimes infinity, sometimes negative; or a decimal
            if (shape.wide && random.below(2) == 0) {
                e.text = random.pick(std::vector<std::string>{"0.1", "2.5", "0.3", "123.456",
                                                              "0.000001", "1000000.5"});
                return e;
            }
            e.text = shape.infinities && random.below(4) == 0 ? "inf"
                                                              : std::to_string(1 + random.below(9));
            if (shape.negativeNumbers && random.below(4) == 0) e.text = "(-" + e.text + ")";
            return e;
        case 1:  // a fraction
            e.text = "(" + std::to_string(1 + random.below(7)) + "/" +
                     std::to_string(2 + random.below(6)) + ")";
            return e;
        case 2:
            e.text = shape.wide ? random.pick(std::vector<std::string>{"x", "y", "z", "pi"})
                                : random.pick(std::vector<std::string>{"x", "y", "z"});
            return e;
        case 3:
        case 4:
            e.shape = choice == 3 ? RandomExpr::Shape::Sum : RandomExpr::Shape::Product;
            for (int i = 2 + random.below(2); i > 0; --i)
                e.operands.push_back(RandomExpression(random, inner));
            return e;
        case 5:
            e.shape = RandomExpr::Shape::Power;
            e.exponent = shape.wide ? random.pick(std::vector<int>{-3, -2, -1, 2, 3, 4, 10})
                                    : random.pick(std::vector<int>{-2, -1, 2, 3});
            e.operands.push_back(RandomExpression(random, inner));
            return e;
        default:
            e.shape = RandomExpr::Shape::Function;
            e.text = shape.wide
                         ? random.pick(
                               std::vector<std::string>{"sin", "cos", "ln", "exp", "abs", "sqrt"})
                         : random.pick(std::vector<std::string>{"sin", "cos", "ln", "exp", "abs"});
            e.operands.push_back(RandomExpression(random, inner));
            return e;
    }
}

// Keypad text of the expression, every operand in parentheses.
inline std::string ExpressionText(const RandomExpr& e) {
    auto joined = [&e](const char* separator) {
        std::string out = "(";
        for (std::size_t i = 0; i < e.operands.size(); ++i) {
            if (i > 0) out += separator;
            out += "(" + ExpressionText(e.operands[i]) + ")";
        }
        return out + ")";
    };
    switch (e.shape) {
        case RandomExpr::Shape::Leaf:
            return e.text;
        case RandomExpr::Shape::Sum:
            return joined("+");
        case RandomExpr::Shape::Product:
            return joined("*");
        case RandomExpr::Shape::Power:
            return "(" + ExpressionText(e.operands[0]) + ")^(" + std::to_string(e.exponent) + ")";
        case RandomExpr::Shape::Function:
            return e.text + "(" + ExpressionText(e.operands[0]) + ")";
    }
    return e.text;
}

// The same expression with the operands of every sum and product in a
// random order.
inline RandomExpr Shuffled(const RandomExpr& e, RandomSource& random) {
    RandomExpr out = e;
    for (RandomExpr& operand : out.operands) operand = Shuffled(operand, random);
    if (out.shape == RandomExpr::Shape::Sum || out.shape == RandomExpr::Shape::Product) {
        for (std::size_t i = out.operands.size(); i > 1; --i)
            std::swap(out.operands[i - 1],
                      out.operands[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
    }
    return out;
}

// How many cases a property test runs: VELLMARK_PROPERTY_CASES, or the
// default.
inline int PropertyCases(int byDefault) {
    const char* text = std::getenv("VELLMARK_PROPERTY_CASES");
    const int cases = text != nullptr ? std::atoi(text) : 0;
    return cases > 0 ? cases : byDefault;
}

// The seed of the first case: VELLMARK_PROPERTY_SEED, or the default; case
// i uses this + i.
inline std::uint64_t PropertySeed(std::uint64_t byDefault) {
    const char* text = std::getenv("VELLMARK_PROPERTY_SEED");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : byDefault;
}

}  // namespace vellmark::test_support
