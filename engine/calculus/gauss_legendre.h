#pragma once
// The 128-point Gauss-Legendre rule on [-1, 1]: ∫ f ≈ sum of w_i·f(t_i), exact
// for every polynomial of degree up to 255.
#include <array>
#include <cstddef>

namespace vellmark {

inline constexpr std::size_t kGaussLegendrePoints = 128;

struct GaussLegendreRule {
    // The roots of the Legendre polynomial P_128, ascending.
    std::array<double, kGaussLegendrePoints> nodes;
    // w_i = 2/((1 - t_i^2)·P_128'(t_i)^2); they sum to 2.
    std::array<double, kGaussLegendrePoints> weights;
};

// The rule, computed on first use (Newton's iteration on P_128 in long
// double) and constant from then on.
const GaussLegendreRule& GaussLegendre128Rule();

}  // namespace vellmark
