// The distribution builtins against closed forms, and their argument table.
#include "engine/stats/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

constexpr double kPi = std::numbers::pi;

// The tolerance scales with the expected value. The absolute value matters for negative
// expectations, which would otherwise make the tolerance negative; an expected 0 would demand
// exact equality.
void expectRelative(double actual, double expected, double tolerance) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected))
        << "actual " << actual << " expected " << expected;
}

// Multiplying before dividing keeps every step a whole number: choose(12, 2) goes through 11/1 =
// 11 to 11·12/2 = 66. For k = 0 the loop does not run and the result is 1.
double choose(int n, int k) {
    double c = 1.0;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

TEST(NormalDistribution, DensityAndProbabilities) {
    // The divisor 8 in the expected density is 2σ² for σ = 2.
    for (double x : {-3.0, -0.5, 0.0, 1.2, 4.0}) {
        const double mu = 1.5, sigma = 2.0;
        expectRelative(NormalPdf(x, mu, sigma),
                       std::exp(-(x - mu) * (x - mu) / 8.0) / (std::sqrt(2 * kPi) * sigma), 1e-13);
    }
    // -1e99 serves as minus infinity, so this is the half below the mean.
    EXPECT_EQ(NormalCdf(-1e99, 0, 0, 1), 0.5);
    EXPECT_NEAR(NormalCdf(-1, 1, 0, 1), 0.6826894921370859, 1e-15);
    // Shifting and scaling the bounds with μ and σ leaves the probability unchanged.
    EXPECT_NEAR(NormalCdf(3.0, 7.0, 5.0, 2.0), NormalCdf(-1, 1, 0, 1), 1e-15);
    // Reversed bounds give the negative probability (no range checks).
    EXPECT_NEAR(NormalCdf(1, -1, 0, 1), -0.6826894921370859, 1e-15);
    EXPECT_EQ(InverseNormal(0.5), 0.0);
}

TEST(StudentT, DensityAndProbabilities) {
    // ν = 1: the Cauchy density 1/(π(1 + x²)).
    for (double x : {-5.0, 0.0, 0.7, 3.0}) {
        expectRelative(StudentTPdf(x, 1.0), 1.0 / (kPi * (1 + x * x)), 1e-13);
    }
    // ν = 2: (2 + x²)^(−3/2).
    expectRelative(StudentTPdf(1.5, 2.0), std::pow(2 + 2.25, -1.5), 1e-13);
    // For ν = 1 the probability is (atan(upper) - atan(lower))/π, here (π/4 + π/4)/π = 0.5. The
    // next line uses the same formula with atan(-2) = -atan(2).
    expectRelative(StudentTCdf(-1.0, 1.0, 1.0), 0.5, 1e-12);
    expectRelative(StudentTCdf(-2.0, 3.0, 1.0), (std::atan(3.0) + std::atan(2.0)) / kPi, 1e-9);
    EXPECT_NEAR(StudentTCdf(-1e99, 0, 5), 0.49901, 5e-6);
}

TEST(ChiSquare, TwoDegreesOfFreedomIsExponential) {
    for (double x : {0.0, 0.4, 3.0, 11.0}) {
        expectRelative(ChiSquarePdf(x, 2.0), 0.5 * std::exp(-x / 2), 1e-13);
    }
    // The pair a = 2.5, b = 1 has its bounds reversed, and the expected difference is then
    // negative.
    for (double a : {0.0, 0.5, 2.5}) {
        for (double b : {1.0, 4.0, 30.0}) {
            expectRelative(ChiSquareCdf(a, b, 2.0), std::exp(-a / 2) - std::exp(-b / 2), 1e-9);
        }
    }
}

TEST(ChiSquare, OtherDegreesOfFreedomMatchClosedForms) {
    for (double x : {0.3, 1.0, 5.0, 14.0}) {
        // k = 1: erf(√(x/2)); k = 4: 1 − e^(−x/2)(1 + x/2).
        expectRelative(ChiSquareCdf(0.0, x, 1.0), std::erf(std::sqrt(x / 2)), 1e-9);
        expectRelative(ChiSquareCdf(0.0, x, 4.0), 1 - std::exp(-x / 2) * (1 + x / 2), 1e-9);
        // k = 3 density: √x e^(−x/2) / √(2π).
        expectRelative(ChiSquarePdf(x, 3.0), std::sqrt(x) * std::exp(-x / 2) / std::sqrt(2 * kPi),
                       1e-13);
    }
    // The density is 0 below the range of the distribution.
    EXPECT_EQ(ChiSquarePdf(-1.0, 3.0), 0.0);
    // A negative lower bound counts from 0.
    expectRelative(ChiSquareCdf(-5.0, 3.0, 2.0), 1 - std::exp(-1.5), 1e-9);
}

TEST(FDistributionBuiltins, DensityAndProbabilities) {
    // d1 = d2 = 2: the density is (1 + x)^(−2).
    for (double x : {0.0, 0.5, 3.0})
        expectRelative(FPdf(x, 2.0, 2.0), std::pow(1 + x, -2.0), 1e-13);
    // As with chi-square, negative x has density 0.
    EXPECT_EQ(FPdf(-1.0, 2.0, 3.0), 0.0);
    // F(2.5; 2, 3) − F(0.5; 2, 3); the degrees of freedom 2.9 and 3.7 act as 2 and 3.
    EXPECT_NEAR(FCdf(0.5, 2.5, 2, 3), 0.419879, 5e-7);
    // Exact equality is right here: once the degrees of freedom are cut to 2 and 3, both calls
    // compute the same thing.
    EXPECT_EQ(FCdf(0.5, 2.5, 2.9, 3.7), FCdf(0.5, 2.5, 2, 3));
    // With d1 = d2 = 2 the distribution function is x/(1 + x).
    expectRelative(FCdf(0.5, 3.0, 2, 2), 3.0 / 4.0 - 0.5 / 1.5, 1e-13);
    // Lower bounds at or below 0 start at the bottom of the range.
    EXPECT_EQ(FCdf(-4.0, 1.0, 2, 3), FCdf(0.0, 1.0, 2, 3));
    // For d1 = 2 and d2 = 3 the distribution function is 1 - (1 + 2x/3)^(-3/2), which gives
    // 0.535242 at x = 1.
    EXPECT_NEAR(FCdf(0.0, 1.0, 2, 3), 0.535242, 5e-7);
}

TEST(Binomial, MatchesTheBinomialCoefficients) {
    // 120 ways out of 2^10 = 1024 give 0.1171875.
    EXPECT_NEAR(BinomialPdf(10, 0.5, 3), 0.1171875, 1e-14);
    const int n = 12;
    const double p = 0.3;
    double cumulative = 0.0;
    // The running sum of the densities is the expected value for the cumulative function at each
    // k, so both functions are checked in one pass.
    for (int k = 0; k <= n; ++k) {
        const double pdf = choose(n, k) * std::pow(p, k) * std::pow(1 - p, n - k);
        cumulative += pdf;
        expectRelative(BinomialPdf(n, p, k), pdf, 1e-12);
        expectRelative(BinomialCdf(n, p, k), cumulative, 1e-12);
    }
    // The upper end is truncated toward zero.
    EXPECT_EQ(BinomialCdf(n, p, 4.9), BinomialCdf(n, p, 4));
    // -0.5 is cut to 0, so the term for 0 is still included; -1 leaves no terms and gives 0.
    EXPECT_EQ(BinomialCdf(n, p, -0.5), BinomialPdf(n, p, 0));
    EXPECT_EQ(BinomialCdf(n, p, -1.0), 0.0);
}

TEST(Poisson, MatchesTheExponentialSeries) {
    const double lambda = 3.5;
    double cumulative = 0.0, power = 1.0, factorial = 1.0;
    for (int k = 0; k <= 15; ++k) {
        // For k = 0 both running values stay 1, so the first term is e^(-λ). From then on each
        // round extends the power and the factorial by one factor.
        if (k > 0) {
            power *= lambda;
            factorial *= k;
        }
        const double pdf = power * std::exp(-lambda) / factorial;
        cumulative += pdf;
        expectRelative(PoissonPdf(lambda, k), pdf, 1e-12);
        expectRelative(PoissonCdf(lambda, k), cumulative, 1e-12);
    }
    // PoissonCdf(2, 2.9) sums i = 0, 1, 2.
    expectRelative(PoissonCdf(2.0, 2.9), 5.0 * std::exp(-2.0), 1e-13);
}

TEST(Geometric, MatchesTheClosedForms) {
    const double p = 0.2;
    for (int x = 1; x <= 10; ++x) {
        expectRelative(GeoPdf(p, x), p * std::pow(1 - p, x - 1), 1e-15);
        expectRelative(GeoCdf(p, x), 1 - std::pow(1 - p, x), 1e-13);
    }
    EXPECT_EQ(GeoCdf(0.5, 0), 0.0);
    EXPECT_EQ(GeoCdf(0.5, 0.99), 0.0);
}

TEST(CumulativeSums, NotANumberBoundsAndHugeBounds) {
    EXPECT_TRUE(std::isnan(PoissonCdf(2.0, std::nan(""))));
    EXPECT_TRUE(std::isnan(GeoCdf(0.5, std::nan(""))));
    {
        // A bound of 1e12 would mean that many terms; the budget has to run out and end the sum.
        // The result is ignored because only the exhausted state matters. The braces end this
        // scope before the next budget is set up.
        WorkBudgetScope budget(10000);
        PoissonCdf(2.0, 1e12);
        EXPECT_TRUE(workExhausted());
    }
    {
        WorkBudgetScope budget(10000);
        GeoCdf(0.5, -1e12);  // empty range
        EXPECT_FALSE(workExhausted());
    }
}

TEST(NoRangeChecks, OutOfRangeArgumentsGiveWhatTheFormulasGive) {
    // σ = -1 turns the sign of the density, and σ = 0 in the next line leads to 0/0.
    EXPECT_LT(NormalPdf(0.0, 0.0, -1.0), 0.0);
    EXPECT_TRUE(std::isnan(NormalPdf(0.0, 0.0, 0.0)));
    // Once Γ(i + 1) overflows the terms vanish, until λ^i overflows too and
    // the terms become inf/inf.
    EXPECT_NEAR(PoissonCdf(2.0, 500), 1.0, 1e-12);
    // 2^1024 is the first power of 2 beyond the doubles, so a bound of 1100 reaches the inf/inf
    // terms and 500 does not.
    EXPECT_TRUE(std::isnan(PoissonCdf(2.0, 1100)));
    EXPECT_TRUE(std::isnan(InverseNormal(2.0)));
    // The formula gives 2·(1 - 2)^1 = -2.
    EXPECT_EQ(GeoPdf(2.0, 2.0), -2.0);
    // 200! exceeds the range of a double, and either non-finite outcome is accepted.
    EXPECT_TRUE(std::isinf(BinomialPdf(200, 0.5, 100)) || std::isnan(BinomialPdf(200, 0.5, 100)));
}

TEST(EvaluateDistribution, ValuesArriveLastArgumentFirst) {
    double result = 0.0;
    // NormalCdf(-1, 0, 0, 1) popped as 1, 0, 0, -1.
    const double normal[] = {1.0, 0.0, 0.0, -1.0};
    ASSERT_TRUE(evaluateDistribution(fn::NormalCdf, normal, 4, result));
    EXPECT_EQ(result, NormalCdf(-1.0, 0.0, 0.0, 1.0));
    // BinomialPdf(10, 0.5, 3) popped as 3, 0.5, 10.
    const double binomial[] = {3.0, 0.5, 10.0};
    ASSERT_TRUE(evaluateDistribution(fn::BinomialPdf, binomial, 3, result));
    EXPECT_NEAR(result, 0.1171875, 1e-14);
    // FCdf(0.5, 2.5, 2, 3) popped as 3, 2, 2.5, 0.5.
    const double f[] = {3.0, 2.0, 2.5, 0.5};
    // The four arguments all differ, so any wrong order of the values would change the result.
    ASSERT_TRUE(evaluateDistribution(fn::FCdf, f, 4, result));
    EXPECT_EQ(result, FCdf(0.5, 2.5, 2, 3));
    const double p[] = {0.5};
    ASSERT_TRUE(evaluateDistribution(fn::InverseNormal, p, 1, result));
    EXPECT_EQ(result, 0.0);
}

TEST(EvaluateDistribution, OnlyTheExactCountIsAccepted) {
    const double values[] = {0.0, 0.0, 0.0, 0.0, 0.0};
    // A marker value: the last check expects it unchanged, so a refused call must not write to
    // result.
    double result = 42.0;
    EXPECT_FALSE(evaluateDistribution(fn::NormalPdf, values, 1, result));
    EXPECT_FALSE(evaluateDistribution(fn::NormalPdf, values, 4, result));
    // No values are supplied at all, so the count has to be rejected before anything is read.
    EXPECT_FALSE(evaluateDistribution(fn::NormalPdf, nullptr, 0, result));
    EXPECT_FALSE(evaluateDistribution(fn::GeoCdf, values, 3, result));
    // VarStats and sin are refused although a value is given, because they are not entries of the
    // distribution table.
    EXPECT_FALSE(evaluateDistribution(fn::VarStats, values, 1, result));
    EXPECT_FALSE(evaluateDistribution(fn::sin, values, 1, result));
    EXPECT_EQ(result, 42.0);
}

TEST(DistributionTable, CountsAndUsageTexts) {
    struct Row {
        FunctionId id;
        int count;
        const char16_t* usage;
    };
    // The ids are written as numbers, so a renumbering of the functions fails here. The usage
    // texts are compared letter for letter.
    const Row rows[] = {
        {47, 3, u"NormalPdf(x, mu, sigma)"},
        {48, 4, u"NormalCdf(lower, upper, mu, sigma)"},
        {49, 1, u"InverseNormal(p)"},
        {50, 2, u"StudentTPdf(p)"},
        {51, 3, u"StudentTCdf(lower, upper, df)"},
        {52, 2, u"ChiSquarePdf(x, df)"},
        {53, 3, u"ChiSquareCdf(lower, upper, df)"},
        {54, 3, u"FPdf(x, numerator df, denominator df)"},
        {55, 4, u"FCdf(lower, upper, numerator df, denominator df)"},
        {56, 3, u"Binomialdf(n, p, x)"},
        {57, 3, u"BinomialCdf(n, p, x)"},
        {58, 2, u"PoissonPdf(mu, x)"},
        {59, 2, u"PoissonCdf(mu, x)"},
        {60, 2, u"GeometericPdf(p, x)"},
        {61, 2, u"GeometericCdf(p, x)"},
    };
    for (const Row& row : rows) {
        const DistributionBuiltin* entry = FindDistributionBuiltin(row.id);
        // Stops before the entry is dereferenced if the id was not found.
        ASSERT_NE(entry, nullptr) << row.id;
        EXPECT_EQ(entry->argumentCount, row.count) << row.id;
        EXPECT_EQ(DistributionUsage(row.id), std::u16string_view(row.usage)) << row.id;
        EXPECT_TRUE(IsDistributionBuiltin(row.id));
    }
    // 46 and 62 are the ids directly outside the table's range of 47 to 61.
    EXPECT_FALSE(IsDistributionBuiltin(46));
    EXPECT_FALSE(IsDistributionBuiltin(62));
    EXPECT_TRUE(DistributionUsage(62).empty());
}

}  // namespace
}  // namespace vellmark
