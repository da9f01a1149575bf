#include "engine/stats/distributions.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/work_budget.h"
#include "engine/stats/math_functions.h"

namespace vellmark {

namespace {

// Powers of e go through the power function with this value of e.
constexpr double kE = 2.718281828459045;
constexpr double kPi = 3.14159265358979323846;

double expOf(double y) {
    return std::pow(kE, y);
}

// Upper end ⌊x⌋ of a cumulative sum: truncation toward zero to a 32-bit
// integer, clamped to that range so the conversion is always defined.
std::int64_t sumUpperEnd(double x) {
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int64_t>(x);
}

// Work charged for one term of a cumulative sum: a term evaluates Γ and
// powers, which take about as long as building ten nodes.
constexpr std::int64_t kTermWork = 10;

// Σ pdf(i) for i = first … ⌊x⌋ in increasing i; an empty range gives 0 and a
// not-a-number bound gives not-a-number. Every term is charged to the work
// budget, so a huge bound ends the calculation instead of stalling it.
template <typename Pdf>
double cumulativeSum(std::int64_t first, double x, Pdf pdf) {
    if (std::isnan(x)) return x;
    const std::int64_t last = sumUpperEnd(x);
    double sum = 0.0;
    for (std::int64_t i = first; i <= last; ++i) {
        if (!spendWork(kTermWork)) break;
        sum += pdf(static_cast<double>(i));
    }
    return sum;
}

}  // namespace

double NormalPdf(double x, double mu, double sigma) {
    const double d = x - mu;
    return expOf(-(d * d) / (2.0 * sigma * sigma)) / (std::sqrt(2.0 * kPi) * sigma);
}

double NormalCdf(double lower, double upper, double mu, double sigma) {
    const double scale = std::sqrt(2.0) * sigma;
    return 0.5 * (Erf((upper - mu) / scale) - Erf((lower - mu) / scale));
}

double InverseNormal(double p) {
    return InverseNormalQuantile(p);
}

double StudentTPdf(double x, double nu) {
    return Gamma((nu + 1.0) / 2.0) / Gamma(nu / 2.0) *
           std::pow(1.0 + x * x / nu, -(nu + 1.0) / 2.0) / std::sqrt(kPi * nu);
}

double StudentTCdf(double lower, double upper, double nu) {
    return StudentTDistribution(upper, nu) - StudentTDistribution(lower, nu);
}

double ChiSquarePdf(double x, double k) {
    if (x < 0.0) return 0.0;
    return std::pow(x, k / 2.0 - 1.0) * expOf(-x / 2.0) * std::pow(0.5, k / 2.0) / Gamma(k / 2.0);
}

double ChiSquareCdf(double lower, double upper, double k) {
    // With G(s, y) = Γ(s)·(1 − P(s, y)), the upper incomplete gamma function.
    const double s = k / 2.0;
    const double gamma = Gamma(s);
    const double upperTailFromLower = gamma * (1.0 - IncompleteGammaP(s, lower / 2.0));
    const double upperTailFromUpper = gamma * (1.0 - IncompleteGammaP(s, upper / 2.0));
    return (upperTailFromLower - upperTailFromUpper) / gamma;
}

double FPdf(double x, double d1, double d2) {
    if (x < 0.0) return 0.0;
    return Gamma((d1 + d2) / 2.0) / (Gamma(d1 / 2.0) * Gamma(d2 / 2.0)) *
           std::pow(d1 / d2, d1 / 2.0) * std::pow(x, d1 / 2.0 - 1.0) *
           std::pow(1.0 + d1 * x / d2, -(d1 + d2) / 2.0);
}

double FCdf(double lower, double upper, double d1, double d2) {
    const double from = lower < 0.0 ? 0.0 : lower;
    return FDistribution(upper, d1, d2) - FDistribution(from, d1, d2);
}

double BinomialPdf(double n, double p, double x) {
    return Gamma(n + 1.0) / (Gamma(x + 1.0) * Gamma(n - x + 1.0)) * std::pow(p, x) *
           std::pow(1.0 - p, n - x);
}

double BinomialCdf(double n, double p, double x) {
    return cumulativeSum(0, x, [&](double i) { return BinomialPdf(n, p, i); });
}

double PoissonPdf(double lambda, double x) {
    return std::pow(lambda, x) * expOf(-lambda) / Gamma(x + 1.0);
}

double PoissonCdf(double lambda, double x) {
    return cumulativeSum(0, x, [&](double i) { return PoissonPdf(lambda, i); });
}

double GeoPdf(double p, double x) {
    return p * std::pow(1.0 - p, x - 1.0);
}

double GeoCdf(double p, double x) {
    return cumulativeSum(1, x, [&](double i) { return GeoPdf(p, i); });
}

namespace {

// The table's functions take the arguments in the user's order.
constexpr std::array<DistributionBuiltin, 15> kDistributions = {{
    {fn::NormalPdf, 3, u"NormalPdf(x, mu, sigma)",
     [](const double* a) { return NormalPdf(a[0], a[1], a[2]); }},
    {fn::NormalCdf, 4, u"NormalCdf(lower, upper, mu, sigma)",
     [](const double* a) { return NormalCdf(a[0], a[1], a[2], a[3]); }},
    {fn::InverseNormal, 1, u"InverseNormal(p)",
     [](const double* a) { return InverseNormal(a[0]); }},
    {fn::StudentTPdf, 2, u"StudentTPdf(p)",
     [](const double* a) { return StudentTPdf(a[0], a[1]); }},
    {fn::StudentTCdf, 3, u"StudentTCdf(lower, upper, df)",
     [](const double* a) { return StudentTCdf(a[0], a[1], a[2]); }},
    {fn::ChiSquarePdf, 2, u"ChiSquarePdf(x, df)",
     [](const double* a) { return ChiSquarePdf(a[0], a[1]); }},
    {fn::ChiSquareCdf, 3, u"ChiSquareCdf(lower, upper, df)",
     [](const double* a) { return ChiSquareCdf(a[0], a[1], a[2]); }},
    {fn::FPdf, 3, u"FPdf(x, numerator df, denominator df)",
     [](const double* a) { return FPdf(a[0], a[1], a[2]); }},
    {fn::FCdf, 4, u"FCdf(lower, upper, numerator df, denominator df)",
     [](const double* a) { return FCdf(a[0], a[1], a[2], a[3]); }},
    {fn::BinomialPdf, 3, u"Binomialdf(n, p, x)",
     [](const double* a) { return BinomialPdf(a[0], a[1], a[2]); }},
    {fn::BinomialCdf, 3, u"BinomialCdf(n, p, x)",
     [](const double* a) { return BinomialCdf(a[0], a[1], a[2]); }},
    {fn::PoissonPdf, 2, u"PoissonPdf(mu, x)",
     [](const double* a) { return PoissonPdf(a[0], a[1]); }},
    {fn::PoissonCdf, 2, u"PoissonCdf(mu, x)",
     [](const double* a) { return PoissonCdf(a[0], a[1]); }},
    {fn::GeoPdf, 2, u"GeometericPdf(p, x)", [](const double* a) { return GeoPdf(a[0], a[1]); }},
    {fn::GeoCdf, 2, u"GeometericCdf(p, x)", [](const double* a) { return GeoCdf(a[0], a[1]); }},
}};

}  // namespace

const DistributionBuiltin* FindDistributionBuiltin(FunctionId id) {
    for (const DistributionBuiltin& row : kDistributions) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

bool IsDistributionBuiltin(FunctionId id) {
    return FindDistributionBuiltin(id) != nullptr;
}

bool evaluateDistribution(FunctionId id, const double* values, int count, double& result) {
    const DistributionBuiltin* row = FindDistributionBuiltin(id);
    if (row == nullptr || count != row->argumentCount || values == nullptr) return false;
    // The values come last argument first; the functions want the user's order.
    double arguments[kMaxDistributionArguments];
    for (int i = 0; i < count; ++i) arguments[i] = values[count - 1 - i];
    result = row->evaluate(arguments);
    return true;
}

std::u16string_view DistributionUsage(FunctionId id) {
    const DistributionBuiltin* row = FindDistributionBuiltin(id);
    return row == nullptr ? std::u16string_view{} : row->usage;
}

}  // namespace vellmark
