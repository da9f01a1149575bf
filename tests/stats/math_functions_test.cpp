// Special functions against closed forms and references computed another way.
#include "engine/stats/math_functions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

constexpr double kPi = std::numbers::pi;

void expectRelative(double actual, double expected, double tolerance) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected))
        << "actual " << actual << " expected " << expected;
}

double factorial(int n) {
    double f = 1.0;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

// Composite Simpson rule with `panels` (even) panels.
double simpson(const std::function<double(double)>& f, double a, double b, int panels) {
    const double h = (b - a) / panels;
    double sum = f(a) + f(b);
    for (int i = 1; i < panels; ++i) sum += f(a + i * h) * (i % 2 == 1 ? 4.0 : 2.0);
    return sum * h / 3.0;
}

TEST(Gamma, IntegersAreFactorials) {
    for (int n = 1; n <= 30; ++n) expectRelative(Gamma(n), factorial(n - 1), 1e-13);
}

TEST(Gamma, HalfIntegersMatchTheDoubleFactorialForm) {
    // Γ(n + ½) = (2n)! √π / (4^n n!)
    for (int n = 0; n <= 15; ++n) {
        const double expected =
            factorial(2 * n) * std::sqrt(kPi) / (std::pow(4.0, n) * factorial(n));
        expectRelative(Gamma(n + 0.5), expected, 1e-13);
    }
}

TEST(Gamma, NegativeNonIntegersFollowTheReflectionFormula) {
    // Γ(x) Γ(1 − x) = π / sin(πx), with Γ(1 − x) at a positive argument.
    for (double x : {-0.5, -1.5, -2.5, -0.1, -3.7, -7.25, -12.9, -40.5}) {
        const double expected = kPi / (std::sin(kPi * x) * Gamma(1.0 - x));
        expectRelative(Gamma(x), expected, 1e-12);
    }
    expectRelative(Gamma(-0.5), -2.0 * std::sqrt(kPi), 1e-13);
}

TEST(Gamma, PolesGiveTheMarkerValue) {
    EXPECT_EQ(Gamma(0.0), 123456789.0);
    EXPECT_EQ(Gamma(-1.0), 123456789.0);
    EXPECT_EQ(Gamma(-2.0), 123456789.0);
    EXPECT_EQ(Gamma(-1e300), 123456789.0);
}

TEST(Gamma, ExtremeArgumentsOverflowUnderflowOrPropagate) {
    EXPECT_TRUE(std::isinf(Gamma(200.0)));
    EXPECT_TRUE(std::isnan(Gamma(std::nan(""))));
    // Far below zero the value underflows; this must not walk 1e15 steps.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Gamma(-1e15 + 0.5), 0.0);
    EXPECT_EQ(Gamma(-300.5), 0.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(std::signbit(Gamma(-301.5)) != std::signbit(Gamma(-300.5)));
}

TEST(LnGamma, MatchesLogarithmsOfFactorialsAcrossItsRanges) {
    for (int n : {1, 2, 3, 5, 8, 9, 12, 20, 50, 100}) {
        EXPECT_NEAR(LnGamma(n), std::log(factorial(n - 1)),
                    1e-13 * std::max(1.0, std::log(factorial(n - 1))));
    }
    EXPECT_NEAR(LnGamma(0.5), 0.5 * std::log(kPi), 1e-14);
    // Tiny arguments: Γ(v) ≈ 1/v.
    EXPECT_NEAR(LnGamma(1e-10), -std::log(1e-10), 1e-9);
    // Large arguments by Stirling's leading terms computed independently.
    const double v = 1e6;
    EXPECT_NEAR(LnGamma(v), (v - 0.5) * std::log(v) - v + 0.5 * std::log(2 * kPi) + 1 / (12 * v),
                1e-6);
}

TEST(LnGamma, NegativeArgumentsUseTheReflection) {
    // Γ(−0.5) = −2√π is negative: its logarithm is not a number.
    EXPECT_TRUE(std::isnan(LnGamma(-0.5)));
    // Γ(−1.5) = 4√π/3 is positive.
    EXPECT_NEAR(LnGamma(-1.5), std::log(4.0 * std::sqrt(kPi) / 3.0), 1e-13);
}

TEST(Erf, MatchesTheIntegralOfTheGaussian) {
    for (double x : {0.1, 0.5, 1.0, 1.7, 2.2, 3.0, 4.5}) {
        const double integral =
            2.0 / std::sqrt(kPi) * simpson([](double t) { return std::exp(-t * t); }, 0.0, x, 2000);
        expectRelative(Erf(x), integral, 1e-12);
        expectRelative(Erf(-x), -integral, 1e-12);
    }
    EXPECT_EQ(Erf(0.0), 0.0);
    EXPECT_EQ(Erf(7.0), 1.0);
    EXPECT_EQ(Erf(-30.0), -1.0);
}

TEST(StandardNormalCdf, AgreesWithTheErrorFunctionToTheMethodsAccuracy) {
    for (double z = -10.0; z <= 10.0; z += 0.25) {
        const double reference = 0.5 * std::erfc(-z / std::sqrt(2.0));
        EXPECT_NEAR(StandardNormalCdf(z), reference, 7.5e-8) << "z = " << z;
    }
    // The far tails keep their relative size.
    expectRelative(StandardNormalCdf(-8.0), 0.5 * std::erfc(8.0 / std::sqrt(2.0)), 0.02);
    // z = 0 takes the 1 − r side.
    EXPECT_NEAR(StandardNormalCdf(0.0), 0.5, 1e-9);
}

// P(n, x) for integer n: 1 − e^(−x) Σ_{k<n} x^k / k!.
double incompleteGammaOfInteger(int n, double x) {
    double term = 1.0, sum = 0.0;
    for (int k = 0; k < n; ++k) {
        sum += term;
        term *= x / (k + 1);
    }
    return 1.0 - std::exp(-x) * sum;
}

TEST(IncompleteGammaP, IntegerOrdersMatchThePoissonSum) {
    struct Case {
        int a;
        double x;
    };
    // Both the series (x <= 1 or x < a) and the continued fraction (x >= a, x > 1).
    const Case cases[] = {{1, 0.3},  {1, 4.0},  {2, 0.9},   {2, 7.5},   {3, 5.0},  {5, 3.0},
                          {5, 12.0}, {10, 9.9}, {10, 10.5}, {20, 35.0}, {40, 25.0}};
    for (const Case& c : cases) {
        expectRelative(IncompleteGammaP(c.a, c.x), incompleteGammaOfInteger(c.a, c.x), 1e-10);
    }
}

TEST(IncompleteGammaP, HalfOrderIsTheErrorFunction) {
    for (double x : {0.01, 0.5, 1.0, 2.0, 6.0, 20.0}) {
        expectRelative(IncompleteGammaP(0.5, x), std::erf(std::sqrt(x)), 1e-10);
    }
}

TEST(IncompleteGammaP, EdgesOfTheMethod) {
    EXPECT_EQ(IncompleteGammaP(3.0, 0.0), 0.0);
    EXPECT_EQ(IncompleteGammaP(3.0, 2e8), 1.0);
    // Far into the upper tail the result saturates at 1; far into the lower tail at 0.
    EXPECT_EQ(IncompleteGammaP(2.0, 500.0), 1.0);
    EXPECT_EQ(IncompleteGammaP(300.0, 1.0), 0.0);
    // A negative x gives 0 (its logarithm is not a number).
    EXPECT_EQ(IncompleteGammaP(2.0, -1.0), 0.0);
    EXPECT_TRUE(std::isnan(IncompleteGammaP(std::nan(""), 3.0)));
    EXPECT_TRUE(std::isnan(IncompleteGammaP(3.0, std::nan(""))));
}

TEST(IncompleteGammaP, LargeOrdersUseWilsonHilfertyWithinItsAccuracy) {
    // Reference: the Poisson sum taken in long double logarithms.
    auto reference = [](int n, double x) {
        long double logTerm = -x, sum = 0.0L;
        for (int k = 0; k < n; ++k) {
            sum += std::exp(logTerm);
            logTerm +=
                std::log(static_cast<long double>(x)) - std::log(static_cast<long double>(k + 1));
        }
        return static_cast<double>(1.0L - sum);
    };
    for (double x : {1900.0, 2000.0, 2100.0}) {
        EXPECT_NEAR(IncompleteGammaP(2000.0, x), reference(2000, x), 2e-4) << x;
    }
}

TEST(IncompleteGammaP, HopelessArgumentsStillFinish) {
    const auto start = std::chrono::steady_clock::now();
    // A negative order and a negative x far below it would otherwise take 1e15 steps.
    EXPECT_EQ(IncompleteGammaP(-1e15, -5e15), 0.0);
    IncompleteGammaP(-500.5, 3.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(InverseNormalQuantile, InvertsTheNormalDistributionInAllThreeRegions) {
    for (double p :
         {1e-300, 1e-12, 1e-4, 0.01, 0.02425, 0.1, 0.3, 0.5, 0.7, 0.9, 0.975, 0.99, 1 - 1e-6}) {
        const double x = InverseNormalQuantile(p);
        // Acklam's relative accuracy in x is 1.15e-9; in p that becomes up to
        // |x|·φ/Φ times as much.
        const double back = 0.5 * std::erfc(-x / std::sqrt(2.0));
        const double tail = std::min(p, 1.0 - p);
        EXPECT_NEAR(back, p, tail * 4e-8 * std::max(1.0, x * x)) << "p = " << p;
    }
    EXPECT_EQ(InverseNormalQuantile(0.5), 0.0);
    EXPECT_NEAR(InverseNormalQuantile(0.975), 1.959963984540054, 1.15e-9 * 1.96);
}

TEST(InverseNormalQuantile, EndsAndOutsideValues) {
    EXPECT_EQ(InverseNormalQuantile(0.0), -HUGE_VAL);
    EXPECT_EQ(InverseNormalQuantile(1.0), HUGE_VAL);
    EXPECT_TRUE(std::isnan(InverseNormalQuantile(-0.1)));
    EXPECT_TRUE(std::isnan(InverseNormalQuantile(1.5)));
    EXPECT_TRUE(std::isnan(InverseNormalQuantile(std::nan(""))));
}

TEST(StudentTDistribution, SeriesMatchesClosedFormsForSmallDegrees) {
    for (double x : {-9.0, -4.0, -1.0, -0.3, 0.2, 1.0, 2.5, 6.0, 9.0}) {
        // ν = 1 is the Cauchy distribution.
        expectRelative(StudentTDistribution(x, 1.0), 0.5 + std::atan(x) / kPi, 1e-9);
        // ν = 2.
        expectRelative(StudentTDistribution(x, 2.0), 0.5 + x / (2.0 * std::sqrt(x * x + 2.0)),
                       1e-9);
        // ν = 3.
        const double t3 =
            0.5 +
            (x / (std::sqrt(3.0) * (1.0 + x * x / 3.0)) + std::atan(x / std::sqrt(3.0))) / kPi;
        expectRelative(StudentTDistribution(x, 3.0), t3, 1e-9);
    }
    EXPECT_EQ(StudentTDistribution(0.0, 4.0), 0.5);
}

TEST(StudentTDistribution, SeriesMatchesTheIntegralOfTheDensity) {
    // Non-integer and larger degrees of freedom: integrate the density from 0.
    for (double nu : {0.5, 4.5, 30.0}) {
        const double c =
            std::exp(std::lgamma((nu + 1) / 2) - std::lgamma(nu / 2)) / std::sqrt(kPi * nu);
        auto density = [&](double t) { return c * std::pow(1 + t * t / nu, -(nu + 1) / 2); };
        for (double x : {0.5, 2.0, 7.0}) {
            expectRelative(StudentTDistribution(x, nu), 0.5 + simpson(density, 0.0, x, 20000),
                           1e-9);
        }
    }
}

TEST(StudentTDistribution, OuterBranchLevelsOff) {
    // c = √(2/ν)·Γ((ν+1)/2)/Γ(ν/2) ≈ 0.9515 for ν = 5; for x → −∞ the value
    // tends to Φ(−c/√(1 − c²)).
    const double c = std::sqrt(0.4) * 2.0 / (0.75 * std::sqrt(kPi));
    EXPECT_NEAR(c, 0.9515, 1e-4);
    const double limit = 0.5 * std::erfc(c / std::sqrt(1 - c * c) / std::sqrt(2.0));
    expectRelative(StudentTDistribution(-1e99, 5.0), limit, 1e-12);
    EXPECT_NEAR(StudentTDistribution(-1e99, 5.0), 0.000988, 5e-7);
    EXPECT_NEAR(StudentTDistribution(-10.0, 5.0), 0.00163, 5e-6);
    const double z = c * 10.0 / std::sqrt(1 + (1 - c * c) * 100.0);
    expectRelative(StudentTDistribution(10.0, 5.0), 0.5 * std::erfc(-z / std::sqrt(2.0)), 1e-14);
}

TEST(StudentTDistribution, TinyDegreesOfFreedomEndWithinTheBudget) {
    WorkBudgetScope budget(100000);
    const double value = StudentTDistribution(5.0, 1e-9);
    EXPECT_TRUE(workExhausted());
    EXPECT_GT(value, 0.5);
    EXPECT_TRUE(std::isnan(StudentTDistribution(std::nan(""), 3.0)));
}

// Regularized incomplete beta I_y(a, b) by Simpson's rule after t = w²,
// which removes the endpoint singularity at 0 for a >= ½.
double incompleteBeta(double y, double a, double b) {
    auto integrand = [&](double w) {
        return 2.0 * std::pow(w, 2 * a - 1) * std::pow(1 - w * w, b - 1);
    };
    const double beta = std::tgamma(a) * std::tgamma(b) / std::tgamma(a + b);
    return simpson(integrand, 0.0, std::sqrt(y), 40000) / beta;
}

TEST(FDistribution, MatchesTheIncompleteBetaForEveryParity) {
    struct Case {
        double x;
        int n, m;
    };
    const Case cases[] = {{1.0, 2, 3},  {2.5, 7, 9},  {0.5, 3, 2},   {2.5, 4, 6},  {1.0, 1, 1},
                          {0.7, 1, 4},  {3.0, 5, 5},  {1.3, 10, 12}, {0.2, 6, 1},  {4.0, 20, 7},
                          {2.0, 9, 20}, {0.05, 3, 8}, {1.0, 12, 2},  {0.9, 1, 15}, {6.0, 2, 2}};
    for (const Case& c : cases) {
        const double y = c.n * c.x / (c.n * c.x + c.m);
        expectRelative(FDistribution(c.x, c.n, c.m), incompleteBeta(y, c.n / 2.0, c.m / 2.0), 1e-9);
    }
}

TEST(FDistribution, WorkedValues) {
    EXPECT_NEAR(FDistribution(1.0, 2, 3), 0.535242, 5e-7);
    EXPECT_NEAR(FDistribution(2.5, 7, 9), 0.899499, 5e-7);
    EXPECT_NEAR(FDistribution(0.5, 3, 2), 0.280566, 5e-7);
    EXPECT_NEAR(FDistribution(2.5, 4, 6), 0.848389, 5e-7);
    // The ten-decimal constants put F(1; 1, 1) a hair off ½.
    EXPECT_NEAR(FDistribution(1.0, 1, 1), 0.5, 1e-10);
    // Degrees of freedom are truncated.
    EXPECT_EQ(FDistribution(1.0, 2.9, 3.7), FDistribution(1.0, 2, 3));
}

TEST(FDistribution, LowerEndAndClamping) {
    EXPECT_EQ(FDistribution(0.0, 2, 3), 0.0);
    EXPECT_EQ(FDistribution(-1.0, 2, 3), 0.0);
    EXPECT_TRUE(std::isnan(FDistribution(std::nan(""), 2, 3)));
    EXPECT_LE(FDistribution(1e12, 5, 7), 1.0);
    EXPECT_NEAR(FDistribution(1e12, 5, 7), 1.0, 1e-12);
}

TEST(FDistribution, HugeDegreesOfFreedomEndWithinTheBudget) {
    WorkBudgetScope budget(10000);
    FDistribution(1.0, 1e300, 1e300);
    EXPECT_TRUE(workExhausted());
}

}  // namespace
}  // namespace vellmark
