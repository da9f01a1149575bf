#pragma once
// Helpers shared by the engine's test programs: expressions from ASCII keypad
// text, readable text of trees, comparison of trees by their normal form, and
// calculations in the test's angle mode. Symbol texts: tests/support/symbol_text.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/algebra/substitute.h"
#include "engine/core/angle_mode.h"
#include "engine/core/expr_node.h"
#include "engine/eval/calc_context.h"
#include "engine/eval/normalize.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/calculate.h"
#include "present/text/expr_text.h"
#include "tests/support/symbol_text.h"

namespace vellmark::test_support {

// Keypad text from ASCII, with "pi" for the pi sign and "inf" for infinity.
inline std::u16string Input(std::string_view ascii) {
    std::u16string out;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        if (ascii.substr(i, 2) == "pi") {
            out += sym::pi;
            ++i;
        } else if (ascii.substr(i, 3) == "inf") {
            out += sym::infinity;
            i += 2;
        } else {
            out += static_cast<char16_t>(ascii[i]);
        }
    }
    return out;
}

// A calculation context in the angle mode the test has installed with an
// AngleModeScope (radians without one): the helpers calculate in it.
inline CalcContext TestContext() {
    CalcContext context;
    context.angleMode = CurrentAngleMode();
    return context;
}

// The calculator's value of `text`; nothing when the calculation fails.
inline std::optional<ExprNode> Calculated(std::string_view text) {
    CalcContext context = TestContext();
    std::u16string message;
    if (!Calculate(context, Input(text), nullptr, message)) return std::nullopt;
    return context.result;
}

// The calculator's value of `text`.
inline ExprNode Parse(std::string_view text) {
    CalcContext context = TestContext();
    std::u16string message;
    const bool ok = Calculate(context, Input(text), nullptr, message);
    EXPECT_TRUE(ok) << text << ": " << Narrow(message);
    return context.result;
}

// Exact linear text of a tree.
inline std::string Text(const ExprNode& node) {
    return Narrow(LinearText(node, LinearTextOptions{true}));
}

// Passes when `actual` is held exactly as the normal form of `expected`.
inline ::testing::AssertionResult SameTree(const ExprNode& actual, std::string_view expected) {
    const ExprNode want = Parse(expected);
    if (StructurallyEqual(actual, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << Text(actual) << ", expected " << Text(want) << " (" << expected << ")";
}

// The real value of `f` with `value` put in for `x`, when it is a finite
// real number.
inline std::optional<double> ValueAt(const ExprNode& f, const std::u16string& x, double value) {
    ExprNode at = Substitute(f, x, ExprNode(Number(value)));
    Normalize(at);
    Approximate(at);
    if (!at.isPlainNumber() || at.value.imagValue() != 0.0) return std::nullopt;
    return at.value.realValue();
}

// The value of a tree without variables as two doubles, when approximating
// it gives a plain number.
inline std::optional<ComplexDouble> NumericValue(const ExprNode& node) {
    ExprNode value = node;
    Approximate(value);
    if (!value.isPlainNumber()) return std::nullopt;
    return value.value.toComplexDouble();
}

// A small deterministic generator for property tests; print the seed when a
// case fails, so that it reproduces.
class TestRandom {
  public:
    explicit TestRandom(std::uint64_t seed) : state_(seed) {}
    // An integer from lo to hi inclusive.
    int Between(int lo, int hi) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto draw = static_cast<std::uint32_t>(state_ >> 33);
        return lo + static_cast<int>(draw % static_cast<std::uint32_t>(hi - lo + 1));
    }

  private:
    std::uint64_t state_;
};

inline const std::u16string kX = u"x";

}  // namespace vellmark::test_support
