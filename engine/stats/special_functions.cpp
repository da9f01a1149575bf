#include "engine/stats/special_functions.h"

#include <cmath>
#include <iterator>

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
    for (int k = static_cast<int>(std::size(kStirling)) - 1; k >= 0; --k)
        q = q * inv2 + kStirling[k];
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

}  // namespace vellmark
