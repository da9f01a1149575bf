#include "engine/stats/math_functions.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/core/work_budget.h"
#include "engine/stats/distributions.h"

namespace vellmark {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Stirling series coefficients B(2k) / (2k (2k − 1)) for ln Γ at large
// arguments; with ten terms the truncation error at v = 8 is below 2e-18.
constexpr double kStirling[] = {
    1.0 / 12.0,        -1.0 / 360.0, 1.0 / 1260.0,       -1.0 / 1680.0,      1.0 / 1188.0,
    -691.0 / 360360.0, 1.0 / 156.0,  -3617.0 / 122400.0, 43867.0 / 244188.0, -174611.0 / 125400.0,
};
constexpr double kStirlingFrom = 8.0;

// ln Γ(v) for v >= 8 by Stirling's series.
double lnGammaStirling(double v) {
    const double inv = 1.0 / v;
    const double inv2 = inv * inv;
    double q = 0.0;
    for (int k = static_cast<int>(std::size(kStirling)) - 1; k >= 0; --k) {
        q = q * inv2 + kStirling[k];
    }
    return (v - 0.5) * std::log(v) - v + 0.5 * std::log(2.0 * kPi) + inv * q;
}

// ln Γ(v) for v >= 0: shift small arguments up into the Stirling range,
// ln Γ(v) = ln Γ(v + k) − ln(v (v + 1) … (v + k − 1)).
double lnGammaNonNegative(double v) {
    if (v >= kStirlingFrom || std::isnan(v)) return lnGammaStirling(v);
    double product = 1.0;
    double w = v;
    while (w < kStirlingFrom) {  // at most 8 steps
        product *= w;
        w += 1.0;
    }
    return lnGammaStirling(w) - std::log(product);
}

bool isInteger(double x) {
    return std::floor(x) == x;
}

// Iteration caps for the series and continued fractions. Ordinary arguments
// converge in a few thousand steps at most; the caps only stop arguments for
// which the loops would otherwise run (nearly) forever.
constexpr int kIncompleteGammaMaxSteps = 100000;
constexpr std::int64_t kStudentTMaxTerms = 20'000'000;

// The series branch of AS 239, for x <= 1 or x < a.
double incompleteGammaSeries(double a, double x) {
    double arg = a * std::log(x) - x - LnGamma(a + 1.0);
    double c = 1.0;
    double sum = 1.0;
    for (int step = 0; step < kIncompleteGammaMaxSteps; ++step) {
        a += 1.0;
        c *= x / a;
        sum += c;
        if (!(c > 1e-14)) break;
    }
    arg += std::log(sum);
    return arg >= -88.0 ? std::exp(arg) : 0.0;
}

// The continued-fraction branch of AS 239 (Legendre's fraction for the upper
// tail), for x > 1 and x >= a.
double incompleteGammaContinuedFraction(double a, double x) {
    double arg = a * std::log(x) - x - LnGamma(a);
    double A = 1.0 - a;
    double B = A + x + 1.0;
    double term = 0.0;
    double pn1 = 1.0, pn2 = x, pn3 = x + 1.0, pn4 = x * B;
    double g = pn3 / pn4;
    for (int step = 0; step < kIncompleteGammaMaxSteps; ++step) {
        A += 1.0;
        B += 2.0;
        term += 1.0;
        const double an = A * term;
        const double pn5 = B * pn3 - an * pn1;
        const double pn6 = B * pn4 - an * pn2;
        if (pn6 != 0.0) {
            const double r = pn5 / pn6;
            const double diff = std::fabs(g - r);
            if (diff <= 1e-14 && diff <= 1e-14 * r) break;
            g = r;
        }
        pn1 = pn3;
        pn2 = pn4;
        pn3 = pn5;
        pn4 = pn6;
        if (std::fabs(pn5) >= 1e37) {
            pn1 *= 1e-37;
            pn2 *= 1e-37;
            pn3 *= 1e-37;
            pn4 *= 1e-37;
        }
    }
    arg += std::log(g);
    return arg >= -88.0 ? 1.0 - std::exp(arg) : 1.0;
}

// Acklam's coefficients for the standard normal quantile.
constexpr double kAcklamA[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                               -2.759285104469687e+02, 1.383577518672690e+02,
                               -3.066479806614716e+01, 2.506628277459239e+00};
constexpr double kAcklamB[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                               -1.556989798598866e+02, 6.680131188771972e+01,
                               -1.328068155288572e+01};
constexpr double kAcklamC[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                               -2.400758277161838e+00, -2.549732539343734e+00,
                               4.374664141464968e+00,  2.938163982698783e+00};
constexpr double kAcklamD[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                               3.754408661907416e+00};
constexpr double kAcklamLow = 0.02425;
constexpr double kAcklamHigh = 1.0 - kAcklamLow;

// The tail rational function of Acklam's method in q = √(−2 ln p).
double acklamTail(double q) {
    const double* c = kAcklamC;
    const double* d = kAcklamD;
    return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
           ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
}

// e^(ln Γ((ν+1)/2) − ln Γ(ν/2)), the ratio both branches of T start from.
double halfGammaRatio(double nu) {
    return std::exp(LnGamma((nu + 1.0) / 2.0) - LnGamma(nu / 2.0));
}

// ½·I_y(½, ν/2) for y = x²/(x² + ν), summed term by term with the terms held
// as logarithms.
double studentTHalfBeta(double x, double nu) {
    const double x2 = x * x;
    const double y = x2 / (x2 + nu);
    const double logY = std::log(y);
    double logTerm = std::log(2.0 * halfGammaRatio(nu)) + 0.5 * std::log(y / kPi) +
                     (nu / 2.0) * std::log(1.0 - y);
    double sum = 0.0;
    for (std::int64_t k = 1; k <= kStudentTMaxTerms; ++k) {
        const double term = 0.5 * std::exp(logTerm);
        sum += term;
        if (!(term > 1e-17)) break;
        if (!spendWork()) break;
        const double kd = static_cast<double>(k);
        logTerm += logY + std::log(nu - 1.0 + 2.0 * kd) - std::log(2.0 * kd + 1.0);
    }
    return sum;
}

// Truncation of a degree of freedom to an integer, clamped to the 32-bit range.
std::int64_t truncateDegree(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483648LL;
    return static_cast<std::int64_t>(d);
}

bool isOdd(std::int64_t n) {
    return n % 2 != 0;
}

// Ten-decimal values of 1/π and 2/π used by the odd-odd start of F.
constexpr double kC1 = 0.3183098862;
constexpr double kC2 = 0.6366197724;

}  // namespace

double LnGamma(double x) {
    if (x < 0.0) return std::log(kPi / std::sin(kPi * x)) - lnGammaNonNegative(1.0 - x);
    return lnGammaNonNegative(x);
}

double Gamma(double x) {
    if (x > 0.0) return std::exp(LnGamma(x));
    if (std::isnan(x)) return x;
    if (x == 0.0 || isInteger(x)) return kGammaPoleValue;
    // Negative non-integer: Γ(x) = Γ(x + i + 1) / (x (x + 1) … (x + i)) where
    // i is the number of steps of 1 that bring x to 0 or above. All factors
    // but the last are negative; once the product overflows the quotient is
    // zero with the sign (−1)^i, so the loop stops there instead of running
    // through all of a huge count.
    const double steps = std::ceil(-x);
    double product = 1.0;
    double factor = x;
    for (double k = 0.0; k <= steps; k += 1.0, factor += 1.0) {
        product *= factor;
        if (std::isinf(product)) {
            const bool negative = std::fmod(steps, 2.0) != 0.0;
            return negative ? -0.0 : 0.0;
        }
    }
    return std::exp(LnGamma(x + steps + 1.0)) / product;
}

Number Factorial(const Number& a) {
    if (a.isFinite()) {
        if (a.isComplex()) return a;
        if (a.isInteger() && a.realValue() < 0.0) return Number::complexInfinity();
        return Number(Gamma(a.realValue() + 1.0));
    }
    if (a.isPlusInfinity()) return a;
    return Number::indeterminate();
}

double Erf(double x) {
    return std::erf(x);
}

double StandardNormalCdf(double z) {
    const double phi = 0.398942280401433 * std::exp(-z * z / 2.0);
    if (z < -7.0) return phi / std::sqrt(z * z + 1.0);
    if (z > 7.0) return 1.0 - StandardNormalCdf(-z);
    const double t = 1.0 / (1.0 + 0.2316419 * std::fabs(z));
    const double r =
        1.0 - phi * t *
                  (0.31938153 +
                   t * (-0.356563782 + t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
    return z > 0.0 ? r : 1.0 - r;
}

double IncompleteGammaP(double a, double x) {
    if (std::isnan(a) || std::isnan(x)) return std::nan("");
    if (x == 0.0) return 0.0;
    if (a > 1000.0) {
        // Wilson–Hilferty: the cube root of a gamma variable is nearly normal.
        const double z = 3.0 * std::sqrt(a) * (std::pow(x / a, 1.0 / 3.0) + 1.0 / (9.0 * a) - 1.0);
        return StandardNormalCdf(z);
    }
    if (x > 1e8) return 1.0;
    if (x <= 1.0 || x < a) return incompleteGammaSeries(a, x);
    return incompleteGammaContinuedFraction(a, x);
}

double InverseNormalQuantile(double p) {
    if (p == 0.0) return -HUGE_VAL;
    if (p == 1.0) return HUGE_VAL;
    if (p < kAcklamLow) return acklamTail(std::sqrt(-2.0 * std::log(p)));
    if (p > kAcklamHigh) return -acklamTail(std::sqrt(-2.0 * std::log(1.0 - p)));
    const double* a = kAcklamA;
    const double* b = kAcklamB;
    const double q = p - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0);
}

double StudentTDistribution(double x, double nu) {
    if (x < -9.0 || x > 9.0) {
        // Far tails: a normal approximation scaled so that it matches the
        // t density's tail constant.
        const double c = std::sqrt(2.0 / nu) * halfGammaRatio(nu);
        return NormalCdf(-1e100, c * x / std::sqrt(1.0 + (1.0 - c * c) * x * x), 0.0, 1.0);
    }
    if (x == 0.0) return 0.5;
    const double upper = 0.5 + studentTHalfBeta(x, nu);
    return x > 0.0 ? upper : 1.0 - upper;
}

double FDistribution(double x, double d1, double d2) {
    if (std::isnan(x)) return x;
    // The distribution function is 0 at and below the lower end of its range
    // (the finite sums below divide by zero at x = 0).
    if (x <= 0.0) return 0.0;
    const std::int64_t n = truncateDegree(d1);
    const std::int64_t m = truncateDegree(d2);
    const double nd = static_cast<double>(n);
    const double md = static_cast<double>(m);
    const double s = nd * x / md;
    const double z = 1.0 / (s + 1.0);
    const int mParity = isOdd(m) ? 1 : 0;
    const int nParity = isOdd(n) ? 1 : 0;

    double o;
    double l;
    if (nParity == 1 && mParity == 1) {
        o = (z / std::sqrt(s)) * kC1;
        l = std::atan(std::sqrt(s)) * kC2;
    } else if (nParity == 1) {
        o = (0.5 / s) * std::sqrt(z * s) * z;
        l = std::sqrt(z * s);
    } else if (mParity == 1) {
        o = std::sqrt(z) * z * 0.5;
        l = 1.0 - std::sqrt(z);
    } else {
        o = z * z;
        l = z * s;
    }

    if (nParity == 1) {
        for (std::int64_t k = (2 - mParity) + 2; k <= m; k += 2) {
            if (!spendWork()) break;
            const double kd = static_cast<double>(k);
            o = (1.0 / (kd - 2.0) + 1.0) * o * z;
            l = l + o * (2.0 * s / z) / (kd - 1.0);
        }
    } else {
        const double power = std::pow(z, std::floor((md - 1.0) / 2.0));
        o = o * md * power / (2.0 - mParity);
        l = (power - 1.0) * z * s / (z - 1.0) + power * l;
    }

    for (std::int64_t i = (2 - nParity) + 2; i <= n; i += 2) {
        if (!spendWork()) break;
        const double id = static_cast<double>(i);
        const double r = id + md - 2.0;
        o = o * r * (z * s) / (id - 2.0);
        l = l - o * (2.0 / z) / r;
    }

    if (l < 0.0) return 0.0;
    if (l > 1.0) return 1.0;
    return l;
}

}  // namespace vellmark
