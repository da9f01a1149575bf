// Interval arithmetic over expression trees. Each node gets a closed range
// that holds every value it takes while x runs through its interval and the
// other variables through the real line; a node gets none when it could
// take a value that is not a finite real or could jump. Every step rounds
// outwards, so a range never misses a value through rounding: a pole or a
// domain edge exactly at an end of the interval counts as inside.
#include "engine/calculus/continuity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "engine/calculus/angle_unit.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;
// Relative slack added to both ends after every operation.
constexpr double kSlack = 1e-12;

struct Range {
    double lo;
    double hi;
};
using MaybeRange = std::optional<Range>;

// Ranges of finite values: the ends may be infinite but not both on the
// same infinite side, and never NaN.
MaybeRange Checked(Range r) {
    if (std::isnan(r.lo) || std::isnan(r.hi) || r.lo > r.hi || r.lo == kInfinity ||
        r.hi == -kInfinity) {
        return std::nullopt;
    }
    return r;
}

bool IsSmallInteger(double v) {
    return std::floor(v) == v && std::abs(v) < 0x1p53;
}

// An end moved by `direction` past its rounding error, a relative kSlack;
// a small integer computed from small integers is exact and stays.
double RoundedEnd(double v, double direction, bool exactInputs) {
    if (exactInputs && IsSmallInteger(v)) return v;
    return v + direction * kSlack * std::abs(v);
}

MaybeRange Between(double a, double b, bool exactInputs = false) {
    return Checked({RoundedEnd(std::min(a, b), -1.0, exactInputs),
                    RoundedEnd(std::max(a, b), 1.0, exactInputs)});
}

bool HasIntegerEnds(Range r) {
    return IsSmallInteger(r.lo) && IsSmallInteger(r.hi);
}

// A number: exact when it is an integer, within rounding otherwise.
MaybeRange Point(double v) {
    return Between(v, v, true);
}

bool HoldsZero(Range r) {
    return r.lo <= 0.0 && r.hi >= 0.0;
}

// An end of a sum, moved by `direction` past its rounding error. A sum is
// rounded relative to its terms, not to itself: cancellation keeps the
// error of the terms. Integers add exactly.
double SumEnd(double a, double b, double direction) {
    const double sum = a + b;
    if (IsSmallInteger(a) && IsSmallInteger(b) && IsSmallInteger(sum)) return sum;
    return sum + direction * kSlack * (std::abs(a) + std::abs(b));
}

MaybeRange Add(Range a, Range b) {
    return Checked({SumEnd(a.lo, b.lo, -1.0), SumEnd(a.hi, b.hi, 1.0)});
}

struct End {
    double value;
    bool exact;
};

// An end product; 0·inf counts as 0, since the values themselves are finite.
End EndProduct(double a, double b) {
    if (a == 0.0 || b == 0.0) return {0.0, true};
    return {a * b, IsSmallInteger(a) && IsSmallInteger(b)};
}

MaybeRange Multiply(Range a, Range b) {
    const End p[] = {EndProduct(a.lo, b.lo), EndProduct(a.lo, b.hi), EndProduct(a.hi, b.lo),
                     EndProduct(a.hi, b.hi)};
    const auto byValue = [](const End& l, const End& r) { return l.value < r.value; };
    const End& lo = *std::min_element(std::begin(p), std::end(p), byValue);
    const End& hi = *std::max_element(std::begin(p), std::end(p), byValue);
    return Checked({RoundedEnd(lo.value, -1.0, lo.exact), RoundedEnd(hi.value, 1.0, hi.exact)});
}

MaybeRange Scale(Range a, double k) {
    return Multiply(a, {k, k});
}

// 1/u: a pole where the range holds 0.
MaybeRange Reciprocal(Range r) {
    if (HoldsZero(r)) return std::nullopt;
    return Between(1.0 / r.lo, 1.0 / r.hi);
}

// An increasing function of u on its domain [lo, hi] of the range.
template <typename F>
MaybeRange Increasing(Range r, F f, bool exactInputs = false) {
    return Between(f(r.lo), f(r.hi), exactInputs);
}

// |u|^k ends for an even function of u: the least value where the range
// holds 0.
template <typename F>
MaybeRange Even(Range r, F f, bool exactInputs = false) {
    const double a = f(std::abs(r.lo));
    const double b = f(std::abs(r.hi));
    if (HoldsZero(r)) return Between(f(0.0), std::max(a, b), exactInputs);
    return Between(a, b, exactInputs);
}

MaybeRange Power(Range r, const Number& exponent) {
    if (!exponent.isReal()) return std::nullopt;
    const double k = exponent.realValue();
    const auto raise = [k](double v) { return std::pow(v, k); };
    if (exponent.isInteger()) {
        if (k == 0.0) return Point(1.0);
        if (k < 0.0) {
            if (HoldsZero(r)) return std::nullopt;
            const MaybeRange positive = Power(r, Number(-k));
            return positive ? Reciprocal(*positive) : std::nullopt;
        }
        // Integer powers of integers are exact.
        if (std::fmod(k, 2.0) == 0.0) return Even(r, raise, HasIntegerEnds(r));
        return Increasing(r, raise, HasIntegerEnds(r));
    }
    // A fractional power is real only for a base >= 0, and finite at 0 only
    // for a positive exponent.
    if (r.lo < 0.0 || (k < 0.0 && r.lo <= 0.0)) return std::nullopt;
    return Between(raise(r.lo), raise(r.hi));
}

// Some point p + k·period (k an integer) lies in the range. Wide ranges, and
// points within rounding of an end, count as hits.
bool HitsLattice(Range r, double p, double period) {
    if (!std::isfinite(r.lo) || !std::isfinite(r.hi) || r.hi - r.lo >= period) return true;
    const double first = (r.lo - p) / period;
    const double last = (r.hi - p) / period;
    const double tolerance = 1e-9 * std::max(1.0, std::abs(first));
    return std::floor(last + tolerance) >= std::ceil(first - tolerance);
}

// sin or cos of a radian range: the ends, widened to 1 where a maximum lies
// inside and to -1 where a minimum does.
MaybeRange Wave(Range r, double (*f)(double), double maximumAt) {
    if (!std::isfinite(r.lo) || !std::isfinite(r.hi)) return Range{-1.0, 1.0};
    double lo = std::min(f(r.lo), f(r.hi));
    double hi = std::max(f(r.lo), f(r.hi));
    if (HitsLattice(r, maximumAt, 2.0 * kPi)) hi = 1.0;
    if (HitsLattice(r, maximumAt + kPi, 2.0 * kPi)) lo = -1.0;
    // The ends of a far-out range are only known to the rounding of the argument.
    const double error = 1e-12 * std::max({1.0, std::abs(r.lo), std::abs(r.hi)});
    return Checked({lo - error, hi + error});
}

MaybeRange Sine(Range r) {
    return Wave(
        r, [](double v) { return std::sin(v); }, kPi / 2.0);
}

MaybeRange Cosine(Range r) {
    return Wave(
        r, [](double v) { return std::cos(v); }, 0.0);
}

// tan, increasing between its poles at pi/2 + k·pi.
MaybeRange Tangent(Range r) {
    if (HitsLattice(r, kPi / 2.0, kPi)) return std::nullopt;
    return Increasing(r, [](double v) { return std::tan(v); });
}

// cot = 1/tan, decreasing between its poles at k·pi.
MaybeRange Cotangent(Range r) {
    if (HitsLattice(r, 0.0, kPi)) return std::nullopt;
    return Between(1.0 / std::tan(r.lo), 1.0 / std::tan(r.hi));
}

bool Inside(Range r, double lo, double hi) {
    return r.lo >= lo && r.hi <= hi;
}

MaybeRange Then(MaybeRange r, MaybeRange (*f)(Range)) {
    return r ? f(*r) : std::nullopt;
}

MaybeRange ArcSine(Range r) {
    if (!Inside(r, -1.0, 1.0)) return std::nullopt;
    return Increasing(r, [](double v) { return std::asin(v); });
}

MaybeRange ArcCosine(Range r) {
    if (!Inside(r, -1.0, 1.0)) return std::nullopt;
    return Between(std::acos(r.lo), std::acos(r.hi));
}

MaybeRange ArcTangent(Range r) {
    return Increasing(r, [](double v) { return std::atan(v); });
}

MaybeRange HyperbolicCosine(Range r) {
    return Even(r, [](double v) { return std::cosh(v); });
}

MaybeRange HyperbolicSine(Range r) {
    return Increasing(r, [](double v) { return std::sinh(v); });
}

MaybeRange HyperbolicTangent(Range r) {
    return Increasing(r, [](double v) { return std::tanh(v); });
}

MaybeRange AreaCosine(Range r) {
    if (r.lo < 1.0) return std::nullopt;
    return Increasing(r, [](double v) { return std::acosh(v); });
}

MaybeRange AreaTangent(Range r) {
    if (r.lo <= -1.0 || r.hi >= 1.0) return std::nullopt;
    return Increasing(r, [](double v) { return std::atanh(v); });
}

MaybeRange Logarithm(Range r, double base) {
    if (r.lo <= 0.0) return std::nullopt;
    return Between(std::log(r.lo) / std::log(base), std::log(r.hi) / std::log(base));
}

// The range of the builtin `id` over the argument range r. Circular
// functions read their argument in the angle unit, their inverses give it.
MaybeRange FunctionRange(FunctionId id, Range r, const AngleUnit& unit) {
    const double k = unit.radiansPerUnitValue();
    const auto radians = [&]() { return Scale(r, k); };
    const auto toUnit = [&](MaybeRange angle) { return angle ? Scale(*angle, 1.0 / k) : angle; };
    switch (id) {
        case fn::sin:
            return Then(radians(), Sine);
        case fn::cos:
            return Then(radians(), Cosine);
        case fn::tan:
            return Then(radians(), Tangent);
        case fn::cot:
            return Then(radians(), Cotangent);
        case fn::csc:
            return Then(Then(radians(), Sine), Reciprocal);
        case fn::sec:
            return Then(Then(radians(), Cosine), Reciprocal);
        case fn::asin:
            return toUnit(ArcSine(r));
        case fn::acos:
            return toUnit(ArcCosine(r));
        case fn::atan:
            return toUnit(ArcTangent(r));
        // acot u = atan(1/u), acsc u = asin(1/u), asec u = acos(1/u).
        case fn::acot:
            return toUnit(Then(Reciprocal(r), ArcTangent));
        case fn::acsc:
            return toUnit(Then(Reciprocal(r), ArcSine));
        case fn::asec:
            return toUnit(Then(Reciprocal(r), ArcCosine));
        case fn::cosh:
            return HyperbolicCosine(r);
        case fn::sinh:
            return HyperbolicSine(r);
        case fn::tanh:
            return HyperbolicTangent(r);
        case fn::asinh:
            return Increasing(r, [](double v) { return std::asinh(v); });
        case fn::acosh:
            return AreaCosine(r);
        case fn::atanh:
            return AreaTangent(r);
        case fn::csch:
            return Then(HyperbolicSine(r), Reciprocal);
        case fn::sech:
            return Then(HyperbolicCosine(r), Reciprocal);
        case fn::coth:
            return Then(HyperbolicTangent(r), Reciprocal);
        // asech u = acosh(1/u) on (0, 1], acsch u = asinh(1/u), acoth u = atanh(1/u).
        case fn::asech:
            return Then(Reciprocal(r), AreaCosine);
        case fn::acsch:
            return Then(Reciprocal(r), [](Range v) {
                return Increasing(v, [](double w) { return std::asinh(w); });
            });
        case fn::acoth:
            return Then(Reciprocal(r), AreaTangent);
        case fn::exp:
            return Increasing(r, [](double v) { return std::exp(v); });
        case fn::ln:
            return Logarithm(r, std::numbers::e);
        case fn::log10:
            return Logarithm(r, 10.0);
        case fn::abs:
            return Even(r, [](double v) { return v; });
        default:
            return std::nullopt;
    }
}

class RangeFinder {
  public:
    RangeFinder(const std::u16string& x, Range interval) : x_(x), interval_(interval) {}

    MaybeRange of(const ExprNode& node) {
        DepthGuard guard;
        if (!guard.ok() || !spendWork()) return std::nullopt;
        if (node.isSum() || node.isProduct()) return ofSumOrProduct(node);
        if (node.isPower()) return ofPower(node);
        if (node.isSimpleFunction()) {
            const MaybeRange argument = of(node.children[0]);
            return argument ? FunctionRange(node.functionId(), *argument, unit_) : argument;
        }
        return std::nullopt;
    }

  private:
    MaybeRange ofNumber(const Number& n) const {
        if (!n.isReal()) return std::nullopt;
        return Point(n.realValue());
    }

    MaybeRange ofName(const std::u16string& name) const {
        if (name == x_) return interval_;
        if (name.size() == 1 && name[0] == sym::pi) return Point(kPi);
        if (name.size() == 1 && name[0] == sym::e) return Point(std::numbers::e);
        return Range{-kInfinity, kInfinity};
    }

    // c·v^k
    MaybeRange ofMonomial(const Monomial& m) const {
        const MaybeRange c = ofNumber(m.coefficient);
        const MaybeRange v = ofName(m.name);
        if (!c || !v) return std::nullopt;
        const MaybeRange power = Power(*v, m.exponent);
        return power ? Multiply(*c, *power) : power;
    }

    // value + monomials + children, or their product.
    MaybeRange ofSumOrProduct(const ExprNode& node) {
        const bool sum = node.isSum();
        MaybeRange total = ofNumber(node.value);
        const auto combine = [sum](MaybeRange a, MaybeRange b) -> MaybeRange {
            if (!a || !b) return std::nullopt;
            return sum ? Add(*a, *b) : Multiply(*a, *b);
        };
        for (const Monomial& m : node.monomials) total = combine(total, ofMonomial(m));
        for (const ExprNode& child : node.children) {
            if (!total) return total;
            total = combine(total, of(child));
        }
        return total;
    }

    // u^n for a number n; b^v = exp(v·ln(b)) for a base that stays positive.
    MaybeRange ofPower(const ExprNode& node) {
        if (!node.monomials.empty()) return std::nullopt;
        if (node.children.size() == 1) {
            const MaybeRange base = of(node.children[0]);
            return base ? Power(*base, node.value) : base;
        }
        if (node.children.size() != 2 || !node.value.isOne()) return std::nullopt;
        const MaybeRange base = of(node.children[0]);
        const MaybeRange exponent = of(node.children[1]);
        if (!base || !exponent) return std::nullopt;
        const MaybeRange logarithm = Logarithm(*base, std::numbers::e);
        if (!logarithm) return std::nullopt;
        const MaybeRange product = Multiply(*logarithm, *exponent);
        if (!product) return product;
        return Increasing(*product, [](double v) { return std::exp(v); });
    }

    const std::u16string& x_;
    Range interval_;
    AngleUnit unit_;
};

}  // namespace

bool IsFiniteValue(const Number& n) {
    return n.isFinite() && std::isfinite(n.reNum()) && std::isfinite(n.reDen()) &&
           std::isfinite(n.imNum()) && std::isfinite(n.imDen());
}

bool ContinuousOn(const ExprNode& f, const std::u16string& x, double lo, double hi) {
    // The ends are taken as they are: a pole exactly at an end is found by
    // the rounding of the expression, which widens every step.
    const MaybeRange interval = Checked({std::min(lo, hi), std::max(lo, hi)});
    if (!interval) return false;
    RangeFinder finder(x, *interval);
    return finder.of(f).has_value();
}

bool FiniteThroughout(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok()) return false;
    if (!IsFiniteValue(node.value)) return false;
    for (const Monomial& m : node.monomials) {
        if (!IsFiniteValue(m.coefficient) || !IsFiniteValue(m.exponent)) return false;
    }
    for (const ExprNode& child : node.children) {
        if (!FiniteThroughout(child)) return false;
    }
    return true;
}

}  // namespace vellmark
