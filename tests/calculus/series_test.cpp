// Series: the Taylor polynomial's forms and failures through the Series
// builtin, its coefficients against repeated D at the point, and Fourier
// series of functions whose coefficients are known.
#include "engine/calculus/series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/calculus/differentiate.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/builtins.h"
#include "tests/calculus/calculus_support.h"
#include "tests/eval/normalize_support.h"

namespace vellmark::calculus_test {
namespace {

TEST(SeriesBuiltin, FormsAndMessages) {
    struct Case {
        const char* input;
        const char* expected;  // normal form, or the message when it starts with "Error"
    };
    const Case cases[] = {
        {"Series(exp(x), x, 0, 3)", "1+x+x^2/2+x^3/6"},
        {"Series(sin(x), x, 0, 4)", "x-x^3/6"},
        {"Series(sin(x), x, 0, 5)", "x-x^3/6+x^5/120"},
        {"Series(1/(1-x), x, 0, 3)", "1+x+x^2+x^3"},
        {"Series(f, x, 2, 0)", "f"},
        {"Series(x^2+y, x, 2, 0)", "y+4"},
        {"Series(x^3, x, 1, -2)", "1"},
        {"Series(1/x, x, 0, 2)", "Error: Unable to find the series"},
        {"Series(abs(x), x, 1, 1)", "Error: Unable to find the series"},
        {"Series({x, x^2}, x, 0, 2)", "Error: Unable to find the series"},
        // no value at the point, even for order 0
        {"Series(1/x, x, 0, 0)", "Error: Unable to find the series"},
        {"Series(exp(-x), x, inf, 2)", "Error: Unable to find the series"},
        // the value of an unevaluated antiderivative at x0 is unknown
        {"Series(Integrate(exp(-x^2), x), x, 0, 3)", "Error: Unable to find the series"},
        {"Series(x, x, 0)", "Error: Series(f, x, x0, n)"},
    };
    for (const Case& c : cases) {
        const RunResult r = Calc(c.input);
        if (std::string_view(c.expected).substr(0, 5) == "Error") {
            EXPECT_FALSE(r.ok) << c.input << " gave " << Text(r.value);
            EXPECT_EQ(Narrow(r.message), c.expected) << c.input;
        } else {
            ASSERT_TRUE(r.ok) << c.input << ": " << Narrow(r.message);
            EXPECT_TRUE(SameTree(r.value, c.expected)) << c.input << " gave " << Text(r.value);
        }
    }
}

// The powers of (x - x0) stay unexpanded.
TEST(TaylorSeries, PowersOfTheShiftStayWhole) {
    ExprNode out;
    ASSERT_EQ(TaylorSeries(Parse("ln(x)"), kX, Parse("1"), 2, out), kTaylorFound);
    EXPECT_TRUE(SameTree(out, "(x-1)-(x-1)^2/2")) << Text(out);
    EXPECT_EQ(TaylorSeries(Parse("{x}"), kX, Parse("0"), 2, out), kTaylorOfList);
}

struct TaylorCase {
    const char* f;
    double x0;
};

std::ostream& operator<<(std::ostream& os, const TaylorCase& c) {
    return os << "Series(" << c.f << ", x, " << c.x0 << ", 6)";
}

class TaylorCoefficients : public ::testing::TestWithParam<TaylorCase> {};

// The coefficient of (x - x0)^i is the i-th derivative at x0 over i!: read
// back by putting x = x0 + t and expanding in t.
TEST_P(TaylorCoefficients, AreRepeatedDerivativesOverFactorials) {
    const TaylorCase& c = GetParam();
    constexpr int kOrder = 6;
    const ExprNode f = Parse(c.f);
    const ExprNode x0(Number(c.x0));
    ExprNode series;
    ASSERT_EQ(TaylorSeries(f, kX, x0, kOrder, series), kTaylorFound) << c;
    const std::u16string t = u"t";
    const ExprNode inT = Expand(Substitute(series, kX, ExprNode::variable(t) + x0));
    double factorial = 1.0;
    for (int i = 0; i <= kOrder; ++i) {
        if (i > 0) factorial *= i;
        const std::optional<double> derivative = ValueAt(NthDerivative(f, kX, i), kX, c.x0);
        const std::optional<double> coefficient =
            ValueAt(Coefficient(inT, t, Number(static_cast<double>(i))), kX, 0.0);
        ASSERT_TRUE(derivative.has_value() && coefficient.has_value()) << c << " term " << i;
        EXPECT_NEAR(*coefficient, *derivative / factorial,
                    1e-9 * std::max(1.0, std::abs(*coefficient)))
            << c << " term " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TaylorCoefficients,
                         ::testing::Values(TaylorCase{"exp(2x)", 0}, TaylorCase{"sin(x)*cos(x)", 0},
                                           TaylorCase{"ln(1+x)", 0.5}, TaylorCase{"atan(x)", 1},
                                           TaylorCase{"1/(2-x)", 0}, TaylorCase{"sqrt(1+x)", 3},
                                           TaylorCase{"x^3-2x", -1}, TaylorCase{"tan(x)", 0.25},
                                           TaylorCase{"x^x", 1}));

// f(x) sampled against the series: a0 + sum of a_k·cos(kx) + b_k·sin(kx).
struct FourierCase {
    const char* f;
    int n;
    const char* expected;
};

TEST(FourierSeries, KnownCoefficients) {
    const FourierCase cases[] = {
        {"x", 2, "2sin(x)-sin(2x)"},
        {"x^2", 1, "pi^2/3-4cos(x)"},
        {"x^2", 2, "pi^2/3-4cos(x)+cos(2x)"},
        {"x", 0, "0"},
        // a trigonometric polynomial is its own series
        {"1+2cos(3x)-sin(x)", 4, "1+2cos(3x)-sin(x)"},
        {"sin(x)^2", 1, "1/2"},
        {"cos(x)^3", 1, "3cos(x)/4"},
    };
    for (const FourierCase& c : cases) {
        const ExprNode series = FourierSeries(Parse(c.f), kX, c.n);
        EXPECT_TRUE(SameTree(series, c.expected)) << c.f << " gave " << Text(series);
    }
}

// e^x = sinh(pi)/pi·(1 + 2·sum of (-1)^k/(1 + k^2)·(cos(kx) - k·sin(kx))).
TEST(FourierSeries, ExponentialMatchesItsClosedForm) {
    constexpr int kOrder = 3;
    const ExprNode series = FourierSeries(Parse("exp(x)"), kX, kOrder);
    const double scale = std::sinh(std::numbers::pi) / std::numbers::pi;
    for (double v : {-2.0, 0.5, 1.5}) {
        double want = scale;
        for (int k = 1; k <= kOrder; ++k) {
            want += scale * 2.0 * std::pow(-1.0, k) / (1.0 + k * k) *
                    (std::cos(k * v) - k * std::sin(k * v));
        }
        const std::optional<double> got = ValueAt(series, kX, v);
        ASSERT_TRUE(got.has_value()) << Text(series);
        EXPECT_NEAR(*got, want, 1e-9) << v;
    }
}

// In degrees the turn is 360: the series of x on [-180, 180].
TEST(FourierSeries, TurnsInTheAngleUnit) {
    const AngleModeScope degrees(kAngleDegrees);
    const ExprNode series = FourierSeries(Parse("x"), kX, 2);
    EXPECT_TRUE(SameTree(series, "360sin(x)/pi-180sin(2x)/pi")) << Text(series);
}

// Coefficients that cannot be integrated stay as unevaluated integrals: abs
// has no antiderivative, 1/x has its pole at 0.
TEST(FourierSeries, UnfoundIntegralsStayUnevaluated) {
    for (const char* f : {"abs(x)", "1/x"}) {
        const RunResult r = Calc(std::string("FSeries(") + f + ", x, 1)");
        ASSERT_TRUE(r.ok) << f << ": " << Narrow(r.message);
        EXPECT_NE(Text(r.value).find("Integrate"), std::string::npos)
            << f << " gave " << Text(r.value);
    }
}

}  // namespace
}  // namespace vellmark::calculus_test
