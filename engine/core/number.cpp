#include "engine/core/number.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/work_budget.h"

namespace vellmark {

namespace {

constexpr double kEuler = 2.718281828459045;
constexpr double kPi = 3.141592653589793;
// The imaginary part of a complex product is rounding noise when it is below
// this fraction of the terms that cancelled to give it.
constexpr double kProductImagNoise = 1e-12;
// A part of a general power is rounding noise when it is below this fraction
// of the modulus of the result: cos(pi/2)·M, not a true tiny value.
constexpr double kPowerNoise = 1e-14;
// Integers up to 2^53 are exact in a double.
constexpr double kExactIntegerLimit = 9007199254740992.0;
constexpr double kInt32Min = -2147483648.0;
constexpr double kInt32Max = 2147483647.0;

bool FitsInt32(double x) {
    return x >= kInt32Min && x <= kInt32Max;
}
bool FitsInt32(std::int64_t x) {
    return x >= INT32_MIN && x <= INT32_MAX;
}

// A part that is rounding noise next to `scale` counts as 0.
double DropNoise(double part, double scale, double noise) {
    return std::fabs(part) < noise * scale ? 0.0 : part;
}

// Double-precision complex power for any finite base and exponent.
Number GeneralPower(const Number& a, const Number& b) {
    if (a.isReal() && a.realValue() == 0.0 && b.reNum() > 0.0) return Number(0.0);
    const double ar = a.realValue();
    const double ai = a.imagValue();
    const double br = b.realValue();
    const double bi = b.imagValue();
    const double r = std::sqrt(ai * ai + ar * ar);
    const double theta = std::atan2(ai, ar);
    // A zero factor contributes nothing even against an overflowed one
    // (9^(9^9^9): 0·inf would make a NaN of a plain infinity).
    auto times = [](double x, double y) { return x == 0.0 || y == 0.0 ? 0.0 : x * y; };
    const double magnitude = std::pow(r, br) * std::pow(kEuler, -times(theta, bi));
    const double phi = times(bi, std::log(r)) + times(br, theta);
    double c = std::cos(phi);
    double s = std::sin(phi);
    // The real cube root of a negative number lies on the 60-degree ray; make
    // its cosine exact so the result reads 1 + 1.732i for (-8)^(1/3).
    if (theta == kPi && bi == 0.0 && b.reNum() == 1.0 && b.reDen() == 3.0) c = 0.5;
    if (c == 1.0 || c == -1.0) {
        s = 0.0;
    } else if (s == 1.0 || s == -1.0) {
        c = 0.0;
    }
    // A zero direction contributes nothing, even when the magnitude overflowed
    // (0 times infinity would turn 10^400 into a NaN imaginary part).
    const double re = times(c, magnitude);
    const double im = times(s, magnitude);
    // Noise is judged against the size of the result, so that 0.5^50 keeps
    // its 8.9e-16 while (-1)^(1/2) loses the 6e-17 of cos(pi/2).
    return Number(DropNoise(re, magnitude, kPowerNoise), DropNoise(im, magnitude, kPowerNoise));
}

// n/d as an exact fraction while both fit a double; otherwise the decimal
// value, which is 0 for a value too small for a double and an infinity for
// one too large.
Number RatioOrDecimal(double n, double d, double decimal) {
    if (std::isfinite(n) && std::isfinite(d)) return Number::fromRatio(n, d);
    return Number(decimal);
}

// +inf or -inf raised to a finite or non-finite exponent.
Number InfinityToPower(const Number& a, const Number& b) {
    if (a.isPlusInfinity()) {
        if (b.isReal() && b.realValue() < 0.0) return Number(0.0);
        if (b.isReal() && b.realValue() > 0.0) return Number::plusInfinity();
        return Number::indeterminate();
    }
    if (a.isMinusInfinity()) {
        if (b.isReal() && b.realValue() < 0.0) return Number(0.0);
        if (b.isInteger() && b.realValue() > 0.0) {
            // Parity of any size of integer; every double beyond 2^53 is even.
            const bool odd = std::fmod(b.realValue(), 2.0) == 1.0;
            return odd ? Number::minusInfinity() : Number::plusInfinity();
        }
        return Number::indeterminate();
    }
    return Number::indeterminate();
}

// A finite base raised to +inf or -inf.
Number PowerToInfinity(const Number& a, bool plus) {
    if (!a.isReal()) return Number::indeterminate();
    const double x = a.realValue();
    if (x == 1.0 || x == -1.0) return Number::indeterminate();
    if (plus) {
        if (x > -1.0 && x < 1.0) return Number(0.0);
        if (x > 1.0) return Number::plusInfinity();
        return Number::complexInfinity();
    }
    if (x == 0.0) return Number::complexInfinity();
    if (x > 0.0 && x < 1.0) return Number::plusInfinity();
    if (x > -1.0 && x < 0.0) return Number::complexInfinity();
    return Number(0.0);
}

// Product with a non-finite left operand.
Number InfiniteProduct(const Number& a, const Number& b) {
    const bool aDirected = a.kind() == NumberKind::Infinity;
    if (!aDirected) return Number::indeterminate();
    const double direction = a.reNum();
    if (b.isReal()) {
        const double v = b.realValue();
        if (v == 0.0) return Number::indeterminate();
        return (v > 0.0) == (direction > 0.0) ? Number::plusInfinity() : Number::minusInfinity();
    }
    if (b.kind() == NumberKind::Infinity) {
        return (b.reNum() > 0.0) == (direction > 0.0) ? Number::plusInfinity()
                                                      : Number::minusInfinity();
    }
    return Number::indeterminate();
}

}  // namespace

// ---- Complex helpers ----

ComplexDouble ComplexSqrt(ComplexDouble z) {
    if (z.im == 0.0) {
        if (z.re < 0.0) return {0.0, std::sqrt(-z.re)};
        return {std::sqrt(z.re), 0.0};
    }
    const double r = std::sqrt(z.re * z.re + z.im * z.im);
    const double t = std::atan2(z.im, z.re) / 2.0;
    const double root = std::sqrt(r);
    return {root * std::cos(t), root * std::sin(t)};
}

ComplexDouble ComplexSign(ComplexDouble z) {
    if (z.re == 0.0 && z.im == 0.0) return {0.0, 0.0};
    const double magnitude = std::sqrt(z.re * z.re + z.im * z.im);
    return {z.re / magnitude, z.im / magnitude};
}

// ---- Integer helpers on doubles ----

bool IsIntegral(double x) {
    return std::fmod(x, 1.0) == 0.0;
}

bool IsFiniteDouble(double x) {
    return std::isfinite(x);
}

double DoubleSign(double x) {
    if (x == 0.0) return 0.0;
    return x < 0.0 ? -1.0 : 1.0;
}

// Work charged for one step of the Euclidean algorithm on doubles.
constexpr std::int64_t kGcdStepWork = 4;

double Gcd(double a, double b) {
    if (!IsIntegral(a) || !IsIntegral(b)) return 1.0;
    if (a == 0.0) return b;
    if (b == 0.0) return a;
    // fmod is exact on integral doubles, so this is the Euclidean algorithm
    // over the whole range of doubles, not only over 32-bit integers. Every
    // step is charged: on huge doubles the steps are many and each is a long
    // division. (The gcd still runs to its end; the budget only ends the
    // calculation.)
    while (true) {
        spendWork(kGcdStepWork);
        a = std::fmod(a, b);
        if (a == 0.0) return std::fabs(b);
        b = std::fmod(b, a);
        if (b == 0.0) return std::fabs(a);
    }
}

double Lcm(double a, double b) {
    const double g = Gcd(a, b);
    if (g == 0.0) return 0.0;
    return std::fabs(a * b) / g;
}

double Lcm(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    double result = values.front();
    for (std::size_t i = 1; i < values.size(); ++i) result = Lcm(result, values[i]);
    return result;
}

bool ExtractSquareFactor(double n, double& root, double& rest) {
    if (!IsIntegral(n)) return false;
    root = 1.0;
    rest = n;
    if (std::fabs(n) > kExactIntegerLimit) return false;
    const auto m = static_cast<std::int64_t>(n);
    const std::int64_t half = m >> 1;
    // n = rest * j^2 with rest < n/2 and j <= 99; the smallest rest belongs to
    // the largest j, so trying j downward finds it in at most 98 steps.
    for (std::int64_t j = 99; j >= 2; --j) {
        const std::int64_t square = j * j;
        if (m <= 0 || m % square != 0) continue;
        const std::int64_t candidate = m / square;
        if (candidate < half) {
            root = static_cast<double>(j);
            rest = static_cast<double>(candidate);
            return true;
        }
    }
    return false;
}

double ExactFactorial(double n) {
    double result = 1.0;
    for (double k = 2.0; k <= n; k += 1.0) {
        result *= k;
        if (std::isinf(result)) break;  // 171! and beyond: no point going on
    }
    return result;
}

bool ContinuedFraction(double y, std::int32_t& p, std::int32_t& q) {
    constexpr int kMaxLevels = 1000;
    constexpr double kTolerance = 1e-10;
    if (y == 1.0) {
        p = 1;
        q = 1;
        return true;
    }
    if (!FitsInt32(y)) return false;
    const auto k = static_cast<std::int64_t>(std::trunc(y));
    // Whole parts of the levels, from the outermost in.
    std::vector<std::int64_t> wholes;
    double f = y - static_cast<double>(k);
    double tolerance = kTolerance;
    while (true) {
        if (!FitsInt32(f)) return false;
        const double whole = std::trunc(f);
        const double g = f - whole;
        wholes.push_back(static_cast<std::int64_t>(whole));
        if (static_cast<int>(wholes.size()) > kMaxLevels) return false;
        if (!(std::fabs(g) > tolerance)) break;
        tolerance = (whole + 1.0) * tolerance;
        f = 1.0 / g;
    }
    // Fold back from the innermost level: p = q', q = j*q' + p'.
    std::int64_t num = 0;
    std::int64_t den = 1;
    for (std::size_t level = wholes.size() - 1; level > 0; --level) {
        const std::int64_t nextNum = den;
        const std::int64_t nextDen = wholes[level] * den + num;
        num = nextNum;
        den = nextDen;
        if (!FitsInt32(num) || !FitsInt32(den)) return false;
    }
    std::int64_t numerator = k * den + num;
    if (den < 0 && numerator > 0) {
        numerator = -numerator;
        den = -den;
    }
    if (!FitsInt32(numerator) || !FitsInt32(den)) return false;
    p = static_cast<std::int32_t>(numerator);
    q = static_cast<std::int32_t>(den);
    return true;
}

// ---- Construction ----

Number::Number(const Number& re, const Number& im)
    : re_num_(re.re_num_), re_den_(re.re_den_), im_num_(im.re_num_), im_den_(im.re_den_) {}

Number Number::fromRatio(double n, double d) {
    // An overflowed part: the double quotient, so 1/inf is 0 and inf/-2 is
    // -inf (and inf/inf a NaN, which the evaluator reports as an overflow).
    if (!std::isfinite(n) || !std::isfinite(d)) return Number(n / d);
    if (d == 1.0) return Number(n);
    if (d == 0.0) return plusInfinity();
    if (n == d) return Number(1.0);
    if (IsIntegral(n) && IsIntegral(d)) {
        const double g = Gcd(n, d);
        if (g == 0.0) return Number(n / d);
        n /= g;
        d /= g;
        n += 0.0;  // no negative zero
        if (d == 1.0) return Number(n);
        if (d < 0.0) {
            n = -n;
            d = -d;
        }
        return fromFields(n, d, 0.0, 1.0);
    }
    return Number(n / d);
}

Number Number::fromFields(double reNum, double reDen, double imNum, double imDen) {
    Number result;
    result.re_num_ = reNum;
    result.re_den_ = reDen;
    result.im_num_ = imNum;
    result.im_den_ = imDen;
    return result;
}

Number Number::plusInfinity() {
    Number result(1.0);
    result.kind_ = NumberKind::Infinity;
    return result;
}

Number Number::minusInfinity() {
    Number result(-1.0);
    result.kind_ = NumberKind::Infinity;
    return result;
}

Number Number::complexInfinity() {
    Number result;
    result.kind_ = NumberKind::ComplexInfinity;
    return result;
}

Number Number::indeterminate() {
    Number result;
    result.kind_ = NumberKind::Indeterminate;
    return result;
}

Number Number::rationalize(double x) {
    if (x == 0.0) return Number(0.0);
    const double s = DoubleSign(x);
    std::int32_t p = 0;
    std::int32_t q = 0;
    if (ContinuedFraction(std::fabs(x), p, q) && p < 1000 && q < 1000 && q > 0) {
        return fromRatio(s * p, q);
    }
    return Number(x);
}

// ---- Classification and conversions ----

bool Number::isInteger() const {
    return isPlainReal() && IsIntegral(re_num_);
}

bool Number::isInexact() const {
    return !IsIntegral(re_num_) || !IsIntegral(im_num_);
}

double Number::realValue() const {
    if (isPlainReal()) return re_num_;
    if (isComplex() || isFraction()) return re_num_ / re_den_;
    return 0.0;
}

double Number::imagValue() const {
    return isComplex() ? im_num_ / im_den_ : 0.0;
}

Number Number::realPart() const {
    return fromRatio(re_num_, re_den_);
}

Number Number::imagPart() const {
    return fromRatio(im_num_, im_den_);
}

bool Number::fractionParts(double& numerator, double& denominator) const {
    if (!isFraction()) return false;
    numerator = re_num_;
    denominator = re_den_;
    return true;
}

bool Number::split(Number& numerator, Number& denominator) const {
    if (isFraction()) {
        numerator = Number(re_num_);
        denominator = Number(re_den_);
        return true;
    }
    numerator = *this;
    denominator = Number(1.0);
    return false;
}

Number Number::denominator() const {
    return isFraction() ? Number(re_den_) : Number(1.0);
}

std::int32_t Number::toInt() const {
    const double v = realValue();
    if (std::isnan(v)) return 0;
    if (v <= kInt32Min) return INT32_MIN;
    if (v >= kInt32Max) return INT32_MAX;
    return static_cast<std::int32_t>(v);
}

Number Number::toDecimal() const {
    if (!isFinite()) return *this;
    return Number(realValue(), imagValue());
}

// ---- Arithmetic ----

Number operator+(const Number& a, const Number& b) {
    if (a.isZero()) return b;
    if (b.isZero()) return a;
    if (a.isFinite() && !b.isFinite()) return b + a;
    if (!a.isFinite()) {
        if (a.isPlusInfinity() && (b.isPlusInfinity() || b.isFinite())) return a;
        if (a.isMinusInfinity() && (b.isMinusInfinity() || b.isFinite())) return a;
        return Number::indeterminate();
    }
    if (a.isPlainReal() && b.isPlainReal()) return Number(a.re_num_ + b.re_num_);
    if (a.isPlainReal() && b.isFraction()) {
        return RatioOrDecimal(a.re_num_ * b.re_den_ + b.re_num_, b.re_den_,
                              a.re_num_ + b.realValue());
    }
    if (a.isFraction() && b.isPlainReal()) return b + a;
    if (a.isFraction() && b.isFraction()) {
        return RatioOrDecimal(a.re_num_ * b.re_den_ + b.re_num_ * a.re_den_, a.re_den_ * b.re_den_,
                              a.realValue() + b.realValue());
    }
    // At least one is complex.
    if (a.isComplex() && b.isComplex()) {
        return Number(a.realPart() + b.realPart(), a.imagPart() + b.imagPart());
    }
    const Number& complex = a.isComplex() ? a : b;
    const Number& real = a.isComplex() ? b : a;
    if (real.isPlainReal()) return Number(complex.realPart() + real, complex.imagPart());
    // A fraction with a complex number: decimal result.
    return Number(a.realValue() + b.realValue(), a.imagValue() + b.imagValue());
}

Number operator-(const Number& a, const Number& b) {
    return a + Number(-1.0) * b;
}

Number operator*(const Number& a, const Number& b) {
    if (a.isFinite() && !b.isFinite()) return b * a;
    if (!a.isFinite()) return InfiniteProduct(a, b);
    if (a.isZero() || b.isZero()) return Number(0.0);
    if (a.isOne()) return b;
    if (b.isOne()) return a;
    if (b.isPlainReal() && !a.isPlainReal()) return b * a;
    if (a.isPlainReal()) {
        if (b.isPlainReal()) return Number(a.re_num_ * b.re_num_);
        if (b.isFraction()) {
            return RatioOrDecimal(a.re_num_ * b.re_num_, b.re_den_, a.re_num_ * b.realValue());
        }
        return Number(b.realPart() * a, b.imagPart() * a);
    }
    if (a.isFraction() && b.isFraction()) {
        return RatioOrDecimal(a.re_num_ * b.re_num_, a.re_den_ * b.re_den_,
                              a.realValue() * b.realValue());
    }
    if (a.isFraction() || b.isFraction()) {
        const Number& fraction = a.isFraction() ? a : b;
        const Number& complex = a.isFraction() ? b : a;
        return Number(complex.realPart() * fraction, complex.imagPart() * fraction);
    }
    const Number ar = a.realPart();
    const Number ai = a.imagPart();
    const Number br = b.realPart();
    const Number bi = b.imagPart();
    const Number re = ar * br - ai * bi;
    Number im = ar * bi + ai * br;
    // A decimal imaginary part is noise only against the terms that cancelled
    // to give it: (1 + 1e-13 i)^2 keeps its imaginary 2e-13. Exact parts are
    // never noise.
    if (im.isPlainReal() && !IsIntegral(im.reNum())) {
        const double terms =
            std::fabs(ar.realValue() * bi.realValue()) + std::fabs(ai.realValue() * br.realValue());
        if (DropNoise(im.reNum(), terms, kProductImagNoise) == 0.0) im = Number(0.0);
    }
    return Number(re, im);
}

Number operator/(const Number& a, const Number& b) {
    if (!a.isFinite() || !b.isFinite()) return Number::indeterminate();
    if (a.isZero()) return b.isZero() ? Number::indeterminate() : Number(0.0);
    if (b.isZero()) return Number::complexInfinity();
    if (b.isOne()) return a;
    if (a.isComplex() || b.isComplex()) {
        const Number ar = a.realPart();
        const Number ai = a.imagPart();
        const Number br = b.realPart();
        const Number bi = b.imagPart();
        const Number m = br * br + bi * bi;
        // Only an underflow of a decimal divisor can make this zero.
        if (m.isZero()) return Number::complexInfinity();
        return Number((ar * br + ai * bi) / m, (ai * br - ar * bi) / m);
    }
    const bool aPlain = a.isPlainReal();
    const bool bPlain = b.isPlainReal();
    const double decimal = a.realValue() / b.realValue();
    if (aPlain && bPlain) return RatioOrDecimal(a.re_num_, b.re_num_, decimal);
    if (aPlain) return RatioOrDecimal(a.re_num_ * b.re_den_, b.re_num_, decimal);
    if (bPlain) return RatioOrDecimal(a.re_num_, a.re_den_ * b.re_num_, decimal);
    return RatioOrDecimal(a.re_num_ * b.re_den_, a.re_den_ * b.re_num_, decimal);
}

Number Number::operator-() const {
    return Number(-1.0) * *this;
}

Number& Number::operator+=(const Number& b) {
    return *this = *this + b;
}
Number& Number::operator-=(const Number& b) {
    return *this = *this - b;
}
Number& Number::operator*=(const Number& b) {
    return *this = *this * b;
}
Number& Number::operator/=(const Number& b) {
    return *this = *this / b;
}

void Number::negate() {
    *this = -*this;
}

Number Number::power(const Number& b) const {
    const Number& a = *this;
    if (!a.isFinite()) return InfinityToPower(a, b);
    if (b.isPlusInfinity()) return PowerToInfinity(a, true);
    if (b.isMinusInfinity()) return PowerToInfinity(a, false);
    if (!b.isFinite()) return indeterminate();
    if (a.isReal() && a.realValue() == 0.0) {
        if (b.isComplex()) return indeterminate();
        if (b.realValue() == 0.0) return indeterminate();
        if (b.realValue() < 0.0) return complexInfinity();
    }
    if (a.isComplex() || b.isComplex()) return GeneralPower(a, b);
    if (b.isInteger() && b.realValue() < 0.0) {
        // Exact while numerator and denominator fit a double; beyond that the
        // decimal power, so 2^-1024 is 5.6e-309 and 10^-400 is 0.
        const double n = -b.re_num_;
        if (a.isInteger() || a.isFraction()) {
            const double num = a.isFraction() ? std::pow(a.re_den_, n) : 1.0;
            const double den = std::pow(a.re_num_, n);
            if (std::isfinite(num) && std::isfinite(den)) return fromRatio(num, den);
        }
        return GeneralPower(a, b);
    }
    if (a.isOne()) return Number(1.0);
    return GeneralPower(a, b);
}

Number Number::mod(const Number& b) const {
    const Number& a = *this;
    if (a == b) return Number(0.0);
    if (a.isComplex() || b.isComplex()) return Number(0.0);
    // A zero divisor has no remainder.
    if (b.realValue() == 0.0) return indeterminate();
    // fmod is exact and truncating (sign of a), like the integer remainder,
    // and defined for integers of any size.
    if (a.isInteger() && b.isInteger()) return Number(std::fmod(a.re_num_, b.re_num_));
    if (!a.isFraction() || !b.isInteger()) {
        return Number(std::fmod(a.realValue(), b.realValue()));
    }
    if (a < b) return a;
    return fromRatio(std::fmod(a.re_num_, b.re_num_ * a.re_den_), a.re_den_);
}

Number Number::squareRoot() const {
    if (isComplex()) {
        const ComplexDouble root = ComplexSqrt(toComplexDouble());
        return Number(root.re, root.im);
    }
    if (isFinite()) return Number(std::sqrt(realValue()));
    if (isPlusInfinity()) return *this;
    if (isMinusInfinity()) return complexInfinity();
    return *this;
}

Number Number::sign() const {
    if (isComplex()) {
        const ComplexDouble s = ComplexSign(toComplexDouble());
        return Number(s.re, s.im);
    }
    if (isFinite()) return Number(DoubleSign(realValue()));
    if (kind_ == NumberKind::Infinity) return Number(re_num_);
    return indeterminate();
}

// ---- Comparisons ----

bool Number::operator==(const Number& b) const {
    if (isPlusInfinity()) return b.isPlusInfinity();
    if (isMinusInfinity()) return b.isMinusInfinity();
    if (b.isFinite()) {
        // Non-finite values carry 0/1 + 0/1 i; they must not pass for zero.
        return isFinite() && re_num_ == b.re_num_ && re_den_ == b.re_den_ && im_num_ == b.im_num_ &&
               im_den_ == b.im_den_;
    }
    return kind_ == b.kind_;
}

bool Number::operator<(const Number& b) const {
    if (!isReal()) return false;
    if (b.isPlusInfinity()) return true;
    if (b.isMinusInfinity()) return false;
    if (!b.isFinite()) return false;
    return realValue() < b.realValue();
}

bool Number::operator>(const Number& b) const {
    if (!isReal()) return false;
    if (b.isPlusInfinity()) return false;
    if (b.isMinusInfinity()) return true;
    if (!b.isFinite()) return false;
    return realValue() > b.realValue();
}

}  // namespace vellmark
