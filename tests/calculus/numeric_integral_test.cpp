// Numerical integration: the 128-point Gauss-Legendre rule checked by its own
// properties, the NIntegrate builtin's values and messages, and sums that
// meet non-finite values.
#include "engine/calculus/numeric_integral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/calculus/gauss_legendre.h"
#include "engine/eval/numeric_functions.h"
#include "tests/calculus/calculus_support.h"
#include "tests/eval/normalize_support.h"

namespace vellmark::calculus_test {
namespace {

TEST(GaussLegendreRule, NodesAreSymmetricAscendingAndInside) {
    const GaussLegendreRule& rule = GaussLegendre128Rule();
    for (std::size_t i = 0; i < kGaussLegendrePoints; ++i) {
        const std::size_t mirror = kGaussLegendrePoints - 1 - i;
        EXPECT_EQ(rule.nodes[i], -rule.nodes[mirror]) << i;
        EXPECT_EQ(rule.weights[i], rule.weights[mirror]) << i;
        EXPECT_GT(rule.weights[i], 0.0) << i;
        if (i > 0) {
            EXPECT_LT(rule.nodes[i - 1], rule.nodes[i]) << i;
        }
    }
    EXPECT_GT(rule.nodes.front(), -1.0);
}

TEST(GaussLegendreRule, EndValuesOfThePublishedRule) {
    const GaussLegendreRule& rule = GaussLegendre128Rule();
    EXPECT_NEAR(rule.nodes.back(), 0.9998248879471319, 2e-16);
    EXPECT_NEAR(rule.weights.front(), 0.0004493809602920904, 1e-18);
}

// ∫ t^k from -1 to 1 = 2/(k + 1) for even k and 0 for odd k, up to k = 255;
// k = 0 says that the weights sum to 2.
TEST(GaussLegendreRule, IntegratesEveryPolynomialUpToDegree255) {
    const GaussLegendreRule& rule = GaussLegendre128Rule();
    for (int k = 0; k <= 255; ++k) {
        long double sum = 0.0L;
        for (std::size_t i = 0; i < kGaussLegendrePoints; ++i) {
            sum += static_cast<long double>(rule.weights[i]) *
                   std::pow(static_cast<long double>(rule.nodes[i]), k);
        }
        const double exact = k % 2 == 0 ? 2.0 / (k + 1) : 0.0;
        EXPECT_NEAR(static_cast<double>(sum), exact, 4e-16) << "degree " << k;
    }
}

TEST(NIntegrateBuiltin, ValuesAndMessages) {
    struct Case {
        const char* input;
        double value;
        const char* message = nullptr;  // the failure instead of a value
    };
    const Case cases[] = {
        {"NIntegrate(x^2, 0, 3)", 9},
        {"NIntegrate(sin(x), 0, 3.14159265358979)", 2},
        {"NIntegrate(5, 0, 2)", 10},
        {"NIntegrate(x, 2, 0)", -2},
        {"NIntegrate(x, 1, 1)", 0},
        // the rule looks for no pole: symmetric finite values cancel
        {"NIntegrate(1/x, -1, 1)", 0},
        {"NIntegrate(exp(-x^2), -5, 5)", std::sqrt(std::numbers::pi) * std::erf(5.0)},
        {"NIntegrate(x, 0, pi)", 0, "Error: Unable to integrate"},
        {"NIntegrate(x, pi, 1)", 0, "Error: Unable to integrate"},
        {"NIntegrate(x, 0, inf)", 0, "Error: Unable to integrate"},
        {"NIntegrate(x*y, 0, 1)", 0, "Error: Too many variables found."},
        {"NIntegrate(x, 0)", 0, "Error: NIntegrate(f, a, b)"},
        // no numeric value at the nodes: not a number to add up
        {"NIntegrate(D(abs(x), x), 0, 1)", 0, "Error: Unable to integrate"},
        {"NIntegrate({x, x^2}, 0, 1)", 0, "Error: Unable to integrate"},
    };
    for (const Case& c : cases) {
        const RunResult r = Calc(c.input);
        if (c.message) {
            EXPECT_FALSE(r.ok) << c.input << " gave " << Text(r.value);
            EXPECT_EQ(Narrow(r.message), c.message) << c.input;
            continue;
        }
        ASSERT_TRUE(r.ok) << c.input << ": " << Narrow(r.message);
        ASSERT_TRUE(r.value.isPlainNumber()) << c.input << " gave " << Text(r.value);
        EXPECT_NEAR(r.value.value.realValue(), c.value, 1e-13 * std::max(1.0, std::abs(c.value)))
            << c.input;
    }
}

TEST(NIntegrateBuiltin, ReadsDegrees) {
    const AngleModeScope degrees(kAngleDegrees);
    const RunResult r = Calc("NIntegrate(sin(x), 0, 180)");
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(r.value.value.realValue(), 360.0 / std::numbers::pi, 1e-12);
}

// A sum that meets an infinite value is not finite: never a plausible
// number.
TEST(GaussLegendre128, NonFiniteSamplesGiveANonFiniteSum) {
    for (const char* f : {"exp(1000x)", "exp(1000x)*x+exp(-1000x)*x"}) {
        Number out;
        ASSERT_EQ(GaussLegendre128(Parse(f), kX, Parse("-1"), Parse("1"), out), kIntegrated) << f;
        EXPECT_FALSE(out.isFinite()) << f;
    }
}

TEST(GaussLegendre128, StatusesOfTheChecks) {
    Number out;
    EXPECT_EQ(GaussLegendre128(Parse("x"), kX, Parse("0"), Parse("2i"), out), kUpperBoundNotReal);
    EXPECT_EQ(GaussLegendre128(Parse("x"), kX, Parse("y"), Parse("1"), out), kLowerBoundNotReal);
    EXPECT_EQ(GaussLegendre128(Parse("x*y"), kX, Parse("0"), Parse("1"), out), kOtherVariable);
    EXPECT_EQ(GaussLegendre128(Parse("y"), kX, Parse("0"), Parse("1"), out), kOtherVariable);
    ASSERT_EQ(GaussLegendre128(Parse("pi"), kX, Parse("0"), Parse("2"), out), kIntegrated);
    EXPECT_NEAR(out.realValue(), 2.0 * std::numbers::pi, 1e-13);
}

// The polynomial path and the general path give one value.
TEST(EvaluateAt, PolynomialAndGeneralPathsAgree) {
    const std::optional<Number> polynomial = EvaluateAt(Parse("3x^2-x+1/2"), kX, 1.5);
    const std::optional<Number> general = EvaluateAt(Parse("(3x^2-x+1/2)*cos(0)"), kX, 1.5);
    ASSERT_TRUE(polynomial && general);
    EXPECT_DOUBLE_EQ(polynomial->realValue(), 5.75);
    EXPECT_DOUBLE_EQ(general->realValue(), 5.75);
    EXPECT_FALSE(EvaluateAt(Parse("{x}"), kX, 1.0).has_value());
}

}  // namespace
}  // namespace vellmark::calculus_test
