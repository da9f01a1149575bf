#include "engine/calculus/gauss_legendre.h"

#include <cmath>
#include <numbers>

namespace vellmark {
namespace {

struct LegendreValue {
    long double p;           // P_n(t)
    long double derivative;  // P_n'(t)
};

// P_n(t) by the three-term recurrence
//   j·P_j(t) = (2j - 1)·t·P_(j-1)(t) - (j - 1)·P_(j-2)(t),
// and P_n'(t) = n·(t·P_n(t) - P_(n-1)(t))/(t^2 - 1).
LegendreValue Legendre(int n, long double t) {
    long double current = 1.0L;
    long double previous = 0.0L;
    for (int j = 1; j <= n; ++j) {
        const long double older = previous;
        previous = current;
        current = ((2.0L * j - 1.0L) * t * previous - (j - 1.0L) * older) / j;
    }
    return {current, n * (t * current - previous) / (t * t - 1.0L)};
}

GaussLegendreRule ComputeRule() {
    constexpr int n = static_cast<int>(kGaussLegendrePoints);
    GaussLegendreRule rule{};
    for (int i = 0; i < n / 2; ++i) {
        // The i-th largest root lies near cos(pi·(i + 3/4)/(n + 1/2)); Newton's
        // iteration from there converges to it quadratically.
        long double t = std::cos(std::numbers::pi_v<long double> * (i + 0.75L) / (n + 0.5L));
        for (int step = 0; step < 100; ++step) {
            const LegendreValue v = Legendre(n, t);
            const long double next = t - v.p / v.derivative;
            const bool converged = std::fabs(next - t) <= 1e-19L;
            t = next;
            if (converged) break;
        }
        const long double d = Legendre(n, t).derivative;
        const auto weight = static_cast<double>(2.0L / ((1.0L - t * t) * d * d));
        // Symmetric about 0: the i-th largest root and its negative.
        rule.nodes[n - 1 - i] = static_cast<double>(t);
        rule.nodes[i] = -static_cast<double>(t);
        rule.weights[n - 1 - i] = weight;
        rule.weights[i] = weight;
    }
    return rule;
}

}  // namespace

const GaussLegendreRule& GaussLegendre128Rule() {
    static const GaussLegendreRule rule = ComputeRule();
    return rule;
}

}  // namespace vellmark
