#include "engine/eval/numeric_functions.h"

#include <cmath>
#include <cstdint>

#include "engine/core/expr_node.h"
#include "engine/core/function_id.h"
#include "engine/core/number.h"
#include "engine/eval/normalize.h"

namespace vellmark {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kGradsToRadians = 0.015707963267948967;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kRadiansToGrads = 63.66197723675814;
// The value of e the power function is given for exp.
constexpr double kEuler = 2.718281828459045;
constexpr double kPi = 3.141592653589793;

using Complex = ComplexDouble;

// ---- Complex arithmetic on pairs of doubles ----

Complex Add(Complex a, Complex b) {
    return {a.re + b.re, a.im + b.im};
}
Complex Sub(Complex a, Complex b) {
    return {a.re - b.re, a.im - b.im};
}
Complex Mul(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
Complex Scale(Complex a, double k) {
    return {a.re * k, a.im * k};
}
// u / v = u * conj(v) / |v|^2.
Complex Div(Complex u, Complex v) {
    const double m = v.re * v.re + v.im * v.im;
    return {(u.re * v.re + u.im * v.im) / m, (u.im * v.re - u.re * v.im) / m};
}
Complex Recip(Complex v) {
    return Div({1.0, 0.0}, v);
}
Complex TimesI(Complex a) {
    return {-a.im, a.re};
}
Complex TimesMinusI(Complex a) {
    return {a.im, -a.re};
}

// sqrt(x^2 + y^2); where the squares overflow or underflow the modulus is
// found without squaring, so that ln(1e200) is not infinite.
double Modulus(Complex z) {
    const double squares = z.re * z.re + z.im * z.im;
    if (std::isfinite(squares) && (squares != 0.0 || (z.re == 0.0 && z.im == 0.0)))
        return std::sqrt(squares);
    return std::hypot(z.re, z.im);
}

// Principal logarithm, imaginary part in (-pi, pi]. A negative zero
// imaginary part counts as zero so that ln of a negative real is +pi*i.
Complex Ln(Complex z) {
    const double y = z.im == 0.0 ? 0.0 : z.im;
    return {std::log(Modulus(z)), std::atan2(y, z.re)};
}

Complex Sqrt(Complex z) {
    return ComplexSqrt(z);
}

// ---- Circular functions, argument in radians ----

// sin, cos and tan of a real argument: a result below kZeroSnap, and below
// kZeroSnap times the argument, is the rounding of the argument (sin of the
// double nearest pi is 1.2e-16), while sin(1e-20) keeps its true value.
// The same judgement holds where the complex functions take the sine and
// cosine of a real or imaginary part: cosh(a + pi i) is real.
double SnapCircular(double value, double argument) {
    return std::fabs(value) < kZeroSnap * std::fmin(1.0, std::fabs(argument)) ? 0.0 : value;
}
double Sin(double x) {
    return SnapCircular(std::sin(x), x);
}
double Cos(double x) {
    return SnapCircular(std::cos(x), x);
}

Complex SinRad(Complex z) {
    if (z.im == 0.0) return {Sin(z.re), 0.0};
    return {Sin(z.re) * std::cosh(z.im), Cos(z.re) * std::sinh(z.im)};
}

Complex CosRad(Complex z) {
    if (z.im == 0.0) return {Cos(z.re), 0.0};
    return {Cos(z.re) * std::cosh(z.im), -Sin(z.re) * std::sinh(z.im)};
}

Complex TanRad(Complex z) {
    if (z.im == 0.0) return {SnapCircular(std::tan(z.re), z.re), 0.0};
    const double s = Sin(z.re), c = Cos(z.re);
    const double ch = std::cosh(z.im), sh = std::sinh(z.im);
    return Div({s * ch, c * sh}, {c * ch, -s * sh});
}

// ---- Inverse circular functions, result in radians, zero-snapped ----

Complex OneMinusSquare(Complex z) {
    return Sub({1.0, 0.0}, Mul(z, z));
}

// On the real line the inverse functions take the library's real functions,
// and beyond their real domain the same principal values written with acosh:
// the closed forms below lose digits there (x - sqrt(x^2 - 1) cancels) and
// leave rounding noise in parts that are exactly 0.
double Sign(double x) {
    return x < 0.0 ? -1.0 : 1.0;
}

// asin(x) = sign(x)·(pi/2 - i·acosh(|x|)) for |x| > 1.
Complex RealAsin(double x) {
    if (std::fabs(x) <= 1.0) return {std::asin(x), 0.0};
    return {Sign(x) * kPi / 2.0, -Sign(x) * std::acosh(std::fabs(x))};
}

// acos(x) = i·acosh(x) for x > 1, pi - i·acosh(-x) for x < -1.
Complex RealAcos(double x) {
    if (std::fabs(x) <= 1.0) return {std::acos(x), 0.0};
    if (x > 1.0) return {0.0, std::acosh(x)};
    return {kPi, -std::acosh(-x)};
}

// acosh(x) = i·acos(x) for |x| < 1, -acosh(-x) + pi·i for x < -1.
Complex RealAcosh(double x) {
    if (x >= 1.0) return {std::acosh(x), 0.0};
    if (x >= -1.0) return {0.0, std::acos(x)};
    return {-std::acosh(-x), kPi};
}

Complex AsinRad(Complex z) {
    if (z.im == 0.0) return RealAsin(z.re);
    return ZeroSnap(TimesMinusI(Ln(Add(TimesI(z), Sqrt(OneMinusSquare(z))))));
}

Complex AcosRad(Complex z) {
    if (z.im == 0.0) return RealAcos(z.re);
    return ZeroSnap(TimesMinusI(Ln(Add(z, TimesI(Sqrt(OneMinusSquare(z)))))));
}

Complex AtanRad(Complex z) {
    if (z.im == 0.0) return {std::atan(z.re), 0.0};
    const Complex i{0.0, 1.0};
    return ZeroSnap(Mul({0.0, 0.5}, Ln(Div(Add(i, z), Sub(i, z)))));
}

// ---- Hyperbolic functions ----

Complex Cosh(Complex z) {
    return {std::cosh(z.re) * Cos(z.im), std::sinh(z.re) * Sin(z.im)};
}

Complex Sinh(Complex z) {
    return {std::sinh(z.re) * Cos(z.im), std::cosh(z.re) * Sin(z.im)};
}

Complex Tanh(Complex z) {
    const Complex quotient = Div(Sinh(z), Cosh(z));
    // Beyond |x| of about 710 sinh and cosh overflow and their quotient is
    // NaN, while the real tanh is plainly +-1.
    if (z.im == 0.0 && !(std::isfinite(quotient.re) && std::isfinite(quotient.im)))
        return {std::tanh(z.re), 0.0};
    return quotient;
}

// asinh(iy) = i·asin(y) for |y| <= 1, sign(y)·(acosh|y| + i·pi/2) beyond,
// where z + sqrt(z^2 + 1) of the closed form cancels for y < -1.
Complex ImaginaryAsinh(double y) {
    if (std::fabs(y) <= 1.0) return {0.0, std::asin(y)};
    return {Sign(y) * std::acosh(std::fabs(y)), Sign(y) * kPi / 2.0};
}

Complex Asinh(Complex z) {
    if (z.im == 0.0) return {std::asinh(z.re), 0.0};
    if (z.re == 0.0) return ImaginaryAsinh(z.im);
    return ZeroSnap(Ln(Add(z, Sqrt(Add(Mul(z, z), {1.0, 0.0})))));
}

// acosh(iy) = asinh(y) + i·pi/2.
Complex Acosh(Complex z) {
    if (z.im == 0.0) return RealAcosh(z.re);
    if (z.re == 0.0) return {std::asinh(z.im), kPi / 2.0};
    return ZeroSnap(Ln(Add(z, Sqrt(Sub(Mul(z, z), {1.0, 0.0})))));
}

// (1/2) ln((1 + z) / (1 - z)) written out in real terms. The real part
// (1/4) ln(above/below) is taken as (1/4) ln(1 + 4x/below) for a small x,
// since above - below = 4x, so that x is not lost in above/below = 1; near
// the poles at +-1 the quotient itself keeps the digits. On the real line
// between them it is the library's atanh.
Complex Atanh(Complex z) {
    const double x = z.re, y = z.im;
    if (y == 0.0 && std::fabs(x) < 1.0) return {std::atanh(x), 0.0};
    const double above = (1 + x) * (1 + x) + y * y;
    const double below = (1 - x) * (1 - x) + y * y;
    const double real = std::fabs(x) < 0.5 ? std::log1p(4 * x / below) : std::log(above / below);
    return ZeroSnap(Complex{0.25 * real, 0.5 * (std::atan2(y, 1 + x) - std::atan2(-y, 1 - x))});
}

// ---- Logarithms, rounding and parts ----

Complex Log10(Complex z) {
    return Scale(Ln(z), 1.0 / std::log(10.0));
}

// Truncation toward zero through a 32-bit integer; values outside its range
// (and NaN) are truncated as doubles instead of wrapping.
double TruncateThroughInt(double v) {
    if (v > -2147483649.0 && v < 2147483648.0)
        return static_cast<double>(static_cast<std::int32_t>(v));
    return std::trunc(v);
}

Complex Exp(Complex z) {
    const double magnitude = std::pow(kEuler, z.re);
    double c = Cos(z.im), s = Sin(z.im);
    // Keep e^(pi i) = -1 and e^(pi i / 2) = i exact.
    if (c == 1.0 || c == -1.0) {
        s = 0.0;
    } else if (s == 1.0 || s == -1.0) {
        c = 0.0;
    }
    return {magnitude * c, magnitude * s};
}

// ---- The table of numeric builtins ----

Complex EvalSin(Complex z) {
    return SinRad(ToRadians(z));
}
Complex EvalCos(Complex z) {
    return CosRad(ToRadians(z));
}
Complex EvalTan(Complex z) {
    return TanRad(ToRadians(z));
}
Complex EvalAsin(Complex z) {
    return FromRadians(AsinRad(z));
}
Complex EvalAcos(Complex z) {
    return FromRadians(AcosRad(z));
}
Complex EvalAtan(Complex z) {
    return FromRadians(AtanRad(z));
}
Complex EvalCsc(Complex z) {
    return Recip(SinRad(ToRadians(z)));
}
Complex EvalSec(Complex z) {
    return Recip(CosRad(ToRadians(z)));
}
Complex EvalCot(Complex z) {
    return Recip(TanRad(ToRadians(z)));
}
Complex EvalAcsc(Complex z) {
    return FromRadians(ZeroSnap(AsinRad(Recip(z))));
}
Complex EvalAsec(Complex z) {
    return FromRadians(ZeroSnap(AcosRad(Recip(z))));
}
// acot(z) = atan(1/z), and acot(0) = atan(+inf) = pi/2.
Complex EvalAcot(Complex z) {
    if (z.re == 0.0 && z.im == 0.0) return FromRadians({kPi / 2.0, 0.0});
    return FromRadians(ZeroSnap(AtanRad(Recip(z))));
}
Complex EvalCsch(Complex z) {
    return Recip(Sinh(z));
}
Complex EvalSech(Complex z) {
    return Recip(Cosh(z));
}
Complex EvalCoth(Complex z) {
    return Recip(Tanh(z));
}
Complex EvalAsech(Complex z) {
    return ZeroSnap(Acosh(Recip(z)));
}
Complex EvalAcsch(Complex z) {
    return ZeroSnap(Asinh(Recip(z)));
}
Complex EvalAcoth(Complex z) {
    return ZeroSnap(Atanh(Recip(z)));
}
Complex EvalCeiling(Complex z) {
    return {std::ceil(z.re), std::ceil(z.im)};
}
Complex EvalFloor(Complex z) {
    return {std::floor(z.re), std::floor(z.im)};
}
Complex EvalSign(Complex z) {
    return ComplexSign(z);
}
Complex EvalFPart(Complex z) {
    return {z.re - std::trunc(z.re), z.im - std::trunc(z.im)};
}
Complex EvalIPart(Complex z) {
    return {TruncateThroughInt(z.re), TruncateThroughInt(z.im)};
}
Complex EvalAbs(Complex z) {
    return {Modulus(z), 0.0};
}
Complex EvalRe(Complex z) {
    return {z.re, 0.0};
}
Complex EvalIm(Complex z) {
    return {z.im, 0.0};
}

struct NumericBuiltin {
    int id;
    Complex (*evaluate)(Complex);
};

constexpr NumericBuiltin kNumericBuiltins[] = {
    {fn::sin, EvalSin},     {fn::cos, EvalCos},     {fn::tan, EvalTan},
    {fn::asin, EvalAsin},   {fn::acos, EvalAcos},   {fn::atan, EvalAtan},
    {fn::csc, EvalCsc},     {fn::sec, EvalSec},     {fn::cot, EvalCot},
    {fn::acsc, EvalAcsc},   {fn::asec, EvalAsec},   {fn::acot, EvalAcot},
    {fn::cosh, Cosh},       {fn::sinh, Sinh},       {fn::tanh, Tanh},
    {fn::asinh, Asinh},     {fn::acosh, Acosh},     {fn::atanh, Atanh},
    {fn::csch, EvalCsch},   {fn::sech, EvalSech},   {fn::coth, EvalCoth},
    {fn::asech, EvalAsech}, {fn::acsch, EvalAcsch}, {fn::acoth, EvalAcoth},
    {fn::log10, Log10},     {fn::ln, Ln},           {fn::ceiling, EvalCeiling},
    {fn::floor, EvalFloor}, {fn::sign, EvalSign},   {fn::fPart, EvalFPart},
    {fn::iPart, EvalIPart}, {fn::abs, EvalAbs},     {fn::sqrt, Sqrt},
    {fn::re, EvalRe},       {fn::im, EvalIm},       {fn::exp, Exp},
};

const NumericBuiltin* FindNumericBuiltin(int id) {
    for (const NumericBuiltin& entry : kNumericBuiltins)
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace

ComplexDouble ToComplexDouble(const Number& n) {
    return n.toComplexDouble();
}

Number FromComplexDouble(ComplexDouble z) {
    return Number(z.re, z.im);
}

ComplexDouble ToRadians(ComplexDouble z) {
    switch (CurrentAngleMode()) {
        case kAngleDegrees:
            return Scale(z, kDegreesToRadians);
        case kAngleGrads:
            return Scale(z, kGradsToRadians);
        default:
            return z;
    }
}

ComplexDouble FromRadians(ComplexDouble z) {
    switch (CurrentAngleMode()) {
        case kAngleDegrees:
            return Scale(z, kRadiansToDegrees);
        case kAngleGrads:
            return Scale(z, kRadiansToGrads);
        default:
            return z;
    }
}

ComplexDouble ZeroSnap(ComplexDouble z) {
    const double scale = Modulus(z);
    auto snap = [scale](double part) { return std::fabs(part) < kZeroSnap * scale ? 0.0 : part; };
    return {snap(z.re), snap(z.im)};
}

bool EvaluateFunction(int id, double re, double im, Number& out) {
    const NumericBuiltin* builtin = FindNumericBuiltin(id);
    if (builtin == nullptr) return false;
    // Signed zeros carry no meaning in the engine; +0 keeps every branch cut
    // on its principal side.
    const Complex z{re + 0.0, im + 0.0};
    out = FromComplexDouble(builtin->evaluate(z));
    return true;
}

ExprNode MakeFunctionNode(int id, const ExprNode& argument) {
    return ExprNode::function(id, argument);
}

ExprNode MakeSignNode(const ExprNode& argument) {
    if (argument.isPlainNumber()) {
        const Number& v = argument.value;
        if (v > 0.0) return ExprNode(Number(1.0));
        if (v < 0.0) return ExprNode(Number(-1.0));
        return ExprNode(Number(0.0));
    }
    return ExprNode::functionUnnormalized(fn::sign, argument);
}

ComplexDouble TwoArgumentAtanValue(ComplexDouble first, ComplexDouble second) {
    if (first.im == 0.0 && second.im == 0.0)
        return FromRadians({std::atan2(first.re, second.re), 0.0});
    const Complex& a = first;
    const Complex& b = second;
    const Complex modulus = Sqrt(Add(Mul(a, a), Mul(b, b)));
    return FromRadians(ZeroSnap(TimesMinusI(Ln(Div(Add(b, TimesI(a)), modulus)))));
}

ExprNode TwoArgumentAtan(const ExprNode& first, const ExprNode& second) {
    if (first.isPlainNumber() && second.isPlainNumber()) {
        const ComplexDouble value =
            TwoArgumentAtanValue(first.value.toComplexDouble(), second.value.toComplexDouble());
        return ExprNode(FromComplexDouble(value));
    }
    ExprNode node(kNodeFunction + fn::atan, Number(1.0));
    node.children.push_back(first);
    node.children.push_back(second);
    Normalize(node);
    return node;
}

}  // namespace vellmark
