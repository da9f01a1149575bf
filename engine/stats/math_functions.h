#pragma once
// Special functions beneath the probability distributions and the factorial.
//
// All of them work on plain doubles and never fail: out-of-range arguments
// give whatever the formulas give (infinities, not-a-number values).
#include "engine/core/number.h"

namespace vellmark {

// Value Gamma returns at its poles (0 and the negative integers).
inline constexpr double kGammaPoleValue = 123456789.0;

// Γ(x): e^(ln Γ(x)) for x > 0, the downward recurrence for negative
// non-integers, and kGammaPoleValue at 0 and the negative integers.
double Gamma(double x);

// The factorial operator a! = Γ(a + 1) for a real a; ComplexInfinity for a
// negative integer; a complex value unchanged; +∞ for +∞; Indeterminate for
// the other non-finite values.
Number Factorial(const Number& a);

// ln Γ(x) in double precision; for x < 0 by the reflection
// ln(π / sin(πx)) − ln Γ(1 − x) (not-a-number where sin(πx) < 0).
double LnGamma(double x);

// The error function erf(x).
double Erf(double x);

// Standard normal distribution function Φ(z) by Abramowitz and Stegun 26.2.17
// (absolute accuracy about 7.5e-8).
double StandardNormalCdf(double z);

// Regularized lower incomplete gamma function P(a, x), Algorithm AS 239, with
// the Wilson–Hilferty approximation for a > 1000.
double IncompleteGammaP(double a, double x);

// Standard normal quantile by Acklam's rational approximation (no refinement
// step; relative accuracy about 1.15e-9). 0 and 1 give infinities, p outside
// [0, 1] gives not-a-number.
double InverseNormalQuantile(double p);

// Student t distribution function T(x; ν) for any positive real ν.
double StudentTDistribution(double x, double nu);

// F distribution function F(x; d1, d2); the degrees of freedom are truncated
// to integers. 0 for x <= 0.
double FDistribution(double x, double d1, double d2);

}  // namespace vellmark
