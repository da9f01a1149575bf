#pragma once
// The engine's scalar: an exact complex number whose real and imaginary parts
// are each a numerator/denominator pair of doubles, plus a kind tag for the
// non-finite values (directed infinity, complex infinity, indeterminate).
//
// Results stay exact fractions while every operand is integral and silently
// become decimals (doubles) as soon as a non-integral value takes part.
// Undefined results are values of the non-finite kinds, never errors.
#include <cstdint>
#include <utility>
#include <vector>

namespace vellmark {

// A complex value as two doubles, real part then imaginary part: the values of
// numeric evaluation (engine/eval/numeric_functions.h).
struct ComplexDouble {
    double re = 0.0;
    double im = 0.0;
};

// What a Number is; the codes are ASCII letters held in an int.
enum class NumberKind : int {
    Finite = 'N',           // the four doubles hold the value
    Infinity = 'i',         // directed infinity; direction (+1 or -1) in the real numerator
    ComplexInfinity = 'x',  // infinite magnitude, no direction
    Indeterminate = 'm',    // undefined (0/0, inf - inf, ...)
};

// Principal complex square root: for a real x < 0 the result is (0, sqrt(-x));
// otherwise half the argument from atan2.
ComplexDouble ComplexSqrt(ComplexDouble z);
// Complex sign: 0 for z = 0, else z / |z|.
ComplexDouble ComplexSign(ComplexDouble z);

class Number {
  public:
    // 0/1 + 0/1 i, finite.
    Number() = default;
    // The plain real x/1; no reduction and no approximation.
    Number(double x) : re_num_(x) {}  // NOLINT: implicit on purpose, numbers mix freely
    // re/1 + im/1 i.
    Number(double re, double im) : re_num_(re), im_num_(im) {}
    // Real pair of `re` as the real part, real pair of `im` as the imaginary
    // part (the imaginary pairs of the arguments are ignored).
    Number(const Number& re, const Number& im);

    // n/d reduced to lowest terms; the only way fractions arise.
    static Number fromRatio(double n, double d);
    // The four fields taken as they are (no reduction); the caller keeps the
    // invariants. Used by code that reads numbers back from their parts.
    static Number fromFields(double reNum, double reDen, double imNum, double imDen);
    static Number plusInfinity();
    static Number minusInfinity();
    static Number complexInfinity();
    static Number indeterminate();
    // Rational approximation of x with numerator and denominator below 1000,
    // or the plain real x when there is none.
    static Number rationalize(double x);

    // Classification. All of the first group require the finite kind.
    bool isReal() const { return isFinite() && im_num_ == 0.0; }
    bool isComplex() const { return isFinite() && im_num_ != 0.0; }
    bool isPlainReal() const { return isFinite() && re_den_ == 1.0 && im_num_ == 0.0; }
    bool isFraction() const { return isFinite() && re_den_ != 1.0 && im_num_ == 0.0; }
    bool isZero() const { return isPlainReal() && re_num_ == 0.0; }
    bool isOne() const { return isPlainReal() && re_num_ == 1.0; }
    bool isInteger() const;
    bool isPlusInfinity() const { return kind_ == NumberKind::Infinity && re_num_ == 1.0; }
    bool isMinusInfinity() const { return kind_ == NumberKind::Infinity && re_num_ == -1.0; }
    bool isComplexInfinity() const { return kind_ == NumberKind::ComplexInfinity; }
    bool isIndeterminate() const { return kind_ == NumberKind::Indeterminate; }
    bool isFinite() const { return kind_ == NumberKind::Finite; }
    // True when the real or imaginary numerator has a fractional part.
    bool isInexact() const;

    // Raw fields.
    double reNum() const { return re_num_; }
    double reDen() const { return re_den_; }
    double imNum() const { return im_num_; }
    double imDen() const { return im_den_; }
    NumberKind kind() const { return kind_; }

    // Real value: re_num for a plain real, re_num/re_den for a complex or a
    // fraction, 0 for the non-finite kinds.
    double realValue() const;
    // Imaginary value: im_num/im_den for a complex, otherwise 0.
    double imagValue() const;
    // fromRatio of the real pair / the imaginary pair (no kind check).
    Number realPart() const;
    Number imagPart() const;
    // Numerator and denominator doubles; true only for a fraction.
    bool fractionParts(double& numerator, double& denominator) const;
    // For a fraction: (plain re_num, plain re_den) and true; otherwise
    // (a copy, plain 1) and false.
    bool split(Number& numerator, Number& denominator) const;
    // Plain re_den for a fraction, plain 1 otherwise.
    Number denominator() const;
    // realValue truncated toward zero to a 32-bit integer; values outside the
    // 32-bit range are clamped to its ends and NaN gives 0.
    std::int32_t toInt() const;
    // Finite: realValue/1 + imagValue/1 i. Non-finite kinds are returned as
    // they are.
    Number toDecimal() const;
    // (realValue, imagValue); the way back is the two-double constructor.
    ComplexDouble toComplexDouble() const { return {realValue(), imagValue()}; }

    // Arithmetic. Operands are left unchanged; the compound forms assign the
    // same result to the left operand.
    friend Number operator+(const Number& a, const Number& b);
    friend Number operator-(const Number& a, const Number& b);
    friend Number operator*(const Number& a, const Number& b);
    friend Number operator/(const Number& a, const Number& b);
    Number operator-() const;
    Number& operator+=(const Number& b);
    Number& operator-=(const Number& b);
    Number& operator*=(const Number& b);
    Number& operator/=(const Number& b);
    // In-place negation.
    void negate();

    // a^b, exact for integral bases with negative integer exponents,
    // otherwise through the general (double) complex power.
    Number power(const Number& exponent) const;
    // mod(a, b): truncating remainder for integers (sign of a), floating
    // remainder for decimals, exact for a fraction by an integer.
    Number mod(const Number& divisor) const;
    // Principal square root; complex (or negative real inside a complex)
    // values go through ComplexSqrt. A negative non-complex value gives NaN.
    Number squareRoot() const;
    // Sign: -1, 0, +1 for a non-complex value; z/|z| for a complex one.
    Number sign() const;

    // Equality of two Numbers; != is its negation.
    bool operator==(const Number& b) const;
    // Ordering: true only when this is real, comparing real values. A real
    // finite value is below +inf and above -inf; nothing compares with
    // ComplexInfinity or Indeterminate.
    bool operator<(const Number& b) const;
    bool operator>(const Number& b) const;

    // Against a double k (ints convert): each requires isReal and compares
    // realValue with k; != is true when not real or realValue differs.
    bool operator==(double k) const { return isReal() && realValue() == k; }
    bool operator<(double k) const { return isReal() && realValue() < k; }
    bool operator>(double k) const { return isReal() && realValue() > k; }
    bool operator<=(double k) const { return isReal() && realValue() <= k; }
    bool operator>=(double k) const { return isReal() && realValue() >= k; }

  private:
    double re_num_ = 0.0;
    double re_den_ = 1.0;
    double im_num_ = 0.0;
    double im_den_ = 1.0;
    NumberKind kind_ = NumberKind::Finite;
};

// Integer helpers on doubles.

// Remainder by 1.0 is 0 (false for infinities and NaN).
bool IsIntegral(double x);
// Neither infinite nor NaN.
bool IsFiniteDouble(double x);
// 0 for 0, -1 for negative, +1 otherwise.
double DoubleSign(double x);
// Greatest common divisor: 1 when either is not integral; the other operand
// (sign kept) when one is 0; otherwise the absolute value of the Euclidean
// result. Works exactly on the whole range of integral doubles.
double Gcd(double a, double b);
// |a*b| / gcd(a, b), 0 when the gcd is 0.
double Lcm(double a, double b);
// Empty: 0; one element: that element; otherwise folded from the left.
double Lcm(const std::vector<double>& values);
// Writes n as root^2 * rest with root in 2..99 and the smallest possible
// rest (so that sqrt(n) = root * sqrt(rest)). True on success. On failure
// root is 1 and rest is n, except that a non-integral n fails with the outputs
// untouched. Integers beyond 2^53 (and non-positive ones) always fail.
bool ExtractSquareFactor(double n, double& root, double& rest);
// n! for a non-negative integral n by repeated double multiplication; exact
// while the product fits 53 bits. Stops growing once it is infinite.
double ExactFactorial(double n);
// Continued-fraction expansion of y into p/q (32-bit integers), tolerance
// 1e-10 growing with each level's whole part. False when it needs more than
// 1000 levels or a value leaves the 32-bit range.
bool ContinuedFraction(double y, std::int32_t& p, std::int32_t& q);

}  // namespace vellmark
