// Limits: the structural rules per node kind, monomials and poles, and the
// fallbacks through a common denominator and L'Hopital's rule. The rules
// work from one side at a time; a two-sided limit is the agreement of both.
// A rule that cannot tell (the side of a pole, a jump or a branch cut) gives
// no limit rather than a guessed one.
//
// Every attempt computes into a value of its own, which replaces the
// caller's result only when the attempt ends with Found; a failed attempt
// leaves the caller's result as it was. The one exception is the common
// denominator step of the quotient fallback, which hands on an infinite
// limit it found even when the fallback as a whole goes on to fail.
#include "engine/calculus/limit.h"

#include <cmath>
#include <utility>

#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/calculus/differentiate.h"
#include "engine/core/expr_queries.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// What stays fixed during one limit computation: the variable, the point,
// how many L'Hopital steps are currently nested, and whether the nesting
// bound has been reached. Once it has, no further L'Hopital step is tried
// anywhere in the search (each level could otherwise branch into two more),
// and no pole is declared two-sided on the strength of a fallback that gave
// up: the search ends in NotFound.
struct LimitSearch {
    const std::u16string& x;
    const ExprNode& a;
    int lhopitalDepth = 0;
    bool gaveUp = false;
};

LimitStatus Limit(const ExprNode& f, LimitSearch& s, int d, ExprNode& out);
LimitStatus Quotient(const ExprNode& f, LimitSearch& s, int d, ExprNode& out);
LimitStatus LHopitalStep(ExprNode& p, ExprNode& q, LimitSearch& s, int d, ExprNode& out);

bool IsInfinitePoint(const ExprNode& a) {
    return a.isPlusInfinity() || a.isMinusInfinity();
}

bool IsZero(const ExprNode& node) {
    return NumericallyEquals(node, Number(0.0));
}

ExprNode Constant(const Number& n) {
    return ExprNode(n);
}

// Every Number in the tree (values, coefficients, exponents) is finite.
bool FiniteThroughout(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok()) return false;
    if (!node.value.isFinite()) return false;
    for (const Monomial& m : node.monomials) {
        if (!m.coefficient.isFinite() || !m.exponent.isFinite()) return false;
    }
    for (const ExprNode& child : node.children) {
        if (!FiniteThroughout(child)) return false;
    }
    return true;
}

// The Number a limit stands for: a constant's value, or the decimal value of
// an exact expression such as ln(2) or pi/2; false when it has none.
bool NumericValue(const ExprNode& node, Number& value) {
    if (node.isConstant()) {
        value = node.value;
        return true;
    }
    ExprNode copy = node;
    Approximate(copy);
    if (!copy.isPlainNumber()) return false;
    value = copy.value;
    return true;
}

bool IsInfiniteConstant(const ExprNode& node) {
    return node.isConstant() && !node.value.isFinite();
}

// Sum and product of two limits. Constants combine by Number arithmetic, and
// so does an infinity with an exact number (+inf * ln(2) is +inf); anything
// else by node arithmetic.
template <typename NumberOperation, typename NodeOperation>
void CombineLimits(ExprNode& total, const ExprNode& part, NumberOperation numberOperation,
                   NodeOperation nodeOperation) {
    const bool numeric = (total.isConstant() && part.isConstant()) || IsInfiniteConstant(total) ||
                         IsInfiniteConstant(part);
    Number a;
    Number b;
    if (numeric && NumericValue(total, a) && NumericValue(part, b)) {
        total = Constant(numberOperation(a, b));
    } else {
        nodeOperation(total, part);
    }
}

void AddLimit(ExprNode& total, const ExprNode& part) {
    CombineLimits(
        total, part, [](const Number& a, const Number& b) { return a + b; },
        [](ExprNode& t, const ExprNode& p) { t += p; });
}

void MultiplyLimit(ExprNode& total, const ExprNode& part) {
    CombineLimits(
        total, part, [](const Number& a, const Number& b) { return a * b; },
        [](ExprNode& t, const ExprNode& p) { t *= p; });
}

// Some Number in the tree is Indeterminate or ComplexInfinity.
bool HoldsUndefined(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok()) return true;
    auto undefined = [](const Number& n) { return n.isIndeterminate() || n.isComplexInfinity(); };
    if (undefined(node.value)) return true;
    for (const Monomial& m : node.monomials) {
        if (undefined(m.coefficient) || undefined(m.exponent)) return true;
    }
    for (const ExprNode& child : node.children) {
        if (HoldsUndefined(child)) return true;
    }
    return false;
}

// f(L) is the limit only where f has a value at L: a constant f(L) that
// approximates to no finite number (acsc(0), atanh(1)) has none.
bool HasValue(const ExprNode& result, const std::u16string& x) {
    if (ContainsName(result, x) || !FiniteThroughout(result)) return true;
    ExprNode copy = result;
    Approximate(copy);
    if (!copy.isConstant()) return true;
    const Number& v = copy.value;
    if (!v.isFinite()) return v.isPlusInfinity() || v.isMinusInfinity();
    return std::isfinite(v.realValue()) && std::isfinite(v.imagValue());
}

// How many derivatives the side of approach looks at: u - L ~ u^(k)(a)·(x - a)^k/k!
// for the first k whose limit is not 0.
constexpr int kMaxSideOrder = 3;

// The sign that `u` has for certain near an infinite point, from its form
// alone (exp of a real argument is positive, c·x^k follows c and the sign of
// x); 0 when the form does not tell.
int KnownSign(const ExprNode& u, const LimitSearch& s) {
    DepthGuard guard;
    if (!guard.ok()) return 0;
    if (u.isFunction(fn::exp) && u.isSimpleFunction() && RealForRealVariables(u.children[0])) {
        return 1;
    }
    if (u.isFunction(fn::cosh) && u.isSimpleFunction() && RealForRealVariables(u.children[0])) {
        return 1;
    }
    if (u.isSimplePower()) {
        const int base = KnownSign(u.children[0], s);
        if (u.value.isInteger())
            return std::fmod(u.value.realValue(), 2.0) == 0.0 ? base * base : base;
        return base > 0 ? 1 : 0;
    }
    if (!(u.isProduct() || u.isConstant() || u.isSingleMonomial())) return 0;
    if (!u.value.isReal()) return 0;
    int sign = u.isProduct() || u.isConstant() ? (u.value > 0.0 ? 1 : u.value < 0.0 ? -1 : 0) : 1;
    for (const Monomial& m : u.monomials) {
        if (!m.coefficient.isReal() || m.coefficient.isZero()) return 0;
        sign *= m.coefficient > 0.0 ? 1 : -1;
        if (m.name != s.x) {
            if (!m.isConstantName()) return 0;
            continue;
        }
        // x^k is positive near +inf; near -inf only an integer k has a sign.
        if (s.a.isMinusInfinity()) {
            if (!m.exponent.isInteger()) return 0;
            if (std::fmod(m.exponent.realValue(), 2.0) != 0.0) sign = -sign;
        }
    }
    if (u.isProduct()) {
        for (const ExprNode& child : u.children) sign *= KnownSign(child, s);
    }
    return sign;
}

// The side from which `u` approaches its limit `limit` when x approaches a
// from `d`: +1 when u > limit near the point, -1 when u < limit, 0 when that
// cannot be told (a caller then has no answer, never a guessed one).
// Near a finite point u - L has the sign of u^(k)(a)·d^k for the first
// derivative whose limit is not 0; near an infinite point the sign of the
// form of u - L.
int SideOf(const ExprNode& u, const ExprNode& limit, LimitSearch& s, int d) {
    if (IsInfinitePoint(s.a)) return KnownSign(u - limit, s);
    if (d == kTwoSided) return 0;
    ExprNode derivative = u;
    int power = d;
    for (int order = 1; order <= kMaxSideOrder; ++order, power *= d) {
        if (!Differentiate(derivative, s.x)) return 0;
        ExprNode slope;
        if (Limit(derivative, s, d, slope) != LimitStatus::Found) return 0;
        Number value;
        if (!NumericValue(slope, value) || !value.isReal()) return 0;
        if (value.isZero()) continue;
        return value < 0.0 ? -power : power;
    }
    return 0;
}

// L^n for the limit L of `u`; a pole (L = 0, n < 0) takes its sign from the
// side on which u approaches 0.
LimitStatus RaiseLimit(const ExprNode& limit, const Number& n, const ExprNode& u, LimitSearch& s,
                       int d, ExprNode& out) {
    if (IsZero(limit) && n < 0.0) {
        // Also an even pole needs u real on its way to 0: (i·t)^(-2) is
        // -1/t^2. A fractional power runs off to +inf only through positive
        // values of u; through negative ones it turns with the power.
        const int side = SideOf(u, limit, s, d);
        if (side == 0 || (!n.isInteger() && side < 0)) return LimitStatus::NotFound;
        return PoleSign(Number(1.0), n, side, out);
    }
    ExprNode result = PowerByNumber(limit, n);
    const LimitStatus status = LimitValueStatus(result);
    if (status == LimitStatus::Found) out = std::move(result);
    return status;
}

LimitStatus MonomialLimitIn(const Monomial& m, LimitSearch& s, int d, ExprNode& out) {
    const Number& c = m.coefficient;
    const Number& k = m.exponent;
    if (m.name != s.x) {
        out = ExprNode(m);
        return LimitStatus::Found;
    }
    if (FiniteThroughout(s.a)) {
        if (k < 0.0 && IsZero(s.a)) {
            if (k.isInteger()) return PoleSign(c, k, d, out);
            // x^k for a fractional k is positive above 0 and complex below.
            if (d == kFromAbove) return PoleSign(c, k, d, out);
            out = Constant(Number::complexInfinity());
            return LimitStatus::Found;
        }
        out = PowerByNumber(s.a, k) * c;
        return LimitStatus::Found;
    }
    if (!k.isInteger() || !IsInfinitePoint(s.a)) return LimitStatus::NotFound;
    // c * (+-inf)^k: an odd power keeps the sign of -inf, negative powers vanish.
    Number power(1.0);
    if (k < 0.0) {
        power = Number(0.0);
    } else if (k > 0.0) {
        const bool odd = k.mod(Number(2.0)) != Number(0.0);
        power = (s.a.isMinusInfinity() && odd) ? Number::minusInfinity() : Number::plusInfinity();
    }
    ExprNode result = Constant(c * power);
    const LimitStatus status = LimitValueStatus(result);
    if (status == LimitStatus::Found) out = std::move(result);
    return status;
}

// (1 + c/x)^x tends to exp(c) at either infinity.
bool CompoundInterest(const ExprNode& f, const std::u16string& x, ExprNode& out) {
    if (!f.isPower() || f.children.size() != 2 || !f.children[1].isVariable(x)) return false;
    const ExprNode& base = f.children[0];
    if (!base.isSum() || !base.value.isOne() || !base.children.empty() ||
        base.monomials.size() != 1) {
        return false;
    }
    const Monomial& m = base.monomials[0];
    if (m.name != x || m.exponent != Number(-1.0)) return false;
    out = ExprNode::function(fn::exp, Constant(m.coefficient));
    return true;
}

// The coefficient of the monomial x^k of a polynomial-shaped node.
Number CoefficientOfPower(const ExprNode& p, const std::u16string& x, const Number& k) {
    for (const Monomial& m : p.monomials) {
        if (m.name == x && m.exponent == k) return m.coefficient;
    }
    return Number(0.0);
}

// A quotient of polynomials at infinity: the ratio of the leading
// coefficients for equal degrees, 0 for a larger denominator. Returns false
// when the rule does not apply.
bool RatioAtInfinity(const ExprNode& f, const std::u16string& x, LimitStatus& status,
                     ExprNode& out) {
    const FractionParts parts = SplitFraction(f, false);
    if (!parts.found || !IsPolynomialShape(parts.numerator) ||
        !IsPolynomialShape(parts.denominator)) {
        return false;
    }
    const Number p = Degree(parts.numerator, x);
    const Number q = Degree(parts.denominator, x);
    if (p == q && p > 0.0) {
        out = Constant(CoefficientOfPower(parts.numerator, x, p) /
                       CoefficientOfPower(parts.denominator, x, q));
        status = LimitStatus::Found;
    } else if (p < q) {
        out = Constant(Number(0.0));
        status = LimitStatus::Found;
    } else {
        status = LimitStatus::NotFound;
    }
    return true;
}

// The node without its constant addend (a sum) or coefficient (a product).
ExprNode WithoutNumber(const ExprNode& f) {
    ExprNode rest = f;
    rest.value = f.identity();
    Normalize(rest);
    return rest;
}

// The undefined-value fallback after a sum or a product: a common
// denominator and L'Hopital, then L'Hopital on g * m as g / m^(-1) and on
// ln(u) * h as ln(u) / h^(-1).
LimitStatus UndefinedFallback(const ExprNode& f, LimitSearch& s, int d, ExprNode& work) {
    if (LimitValueStatus(work) == LimitStatus::Found) return LimitStatus::Found;
    LimitStatus r = Quotient(f, s, d, work);
    if (r != LimitStatus::NoRule) return r;
    if (f.isProduct()) {
        const int side = d == kTwoSided ? kFromAbove : d;
        r = LimitStatus::NoRule;
        if (f.monomials.size() == 1 && f.children.size() == 1) {
            ExprNode p = f.children[0];
            ExprNode q = PowerByNumber(ExprNode(f.monomials[0]), Number(-1.0));
            r = LHopitalStep(p, q, s, side, work);
        } else if (f.monomials.empty() && f.children.size() == 2 && f.children[0].isFunction() &&
                   f.children[1].isFunction()) {
            const int lnIndex =
                f.children[0].isFunction(fn::ln) ? 0 : (f.children[1].isFunction(fn::ln) ? 1 : -1);
            if (lnIndex >= 0) {
                ExprNode p = f.children[static_cast<std::size_t>(lnIndex)];
                ExprNode q =
                    PowerByNumber(f.children[static_cast<std::size_t>(1 - lnIndex)], Number(-1.0));
                r = LHopitalStep(p, q, s, side, work);
            }
        }
        if (r != LimitStatus::NoRule) return r;
    }
    return LimitValueStatus(work);
}

// Sums and products: a number split off first, then the limits of the
// monomials and children combined into `work` (added or multiplied); an
// undefined total goes to the fallback. A pole with differing sides sends the
// whole node to the quotient fallback.
LimitStatus PartsLimit(const ExprNode& f, LimitSearch& s, int d, ExprNode& work) {
    const bool product = f.isProduct();
    const auto combine = product ? MultiplyLimit : AddLimit;
    if (f.valueDiffersFromIdentity()) {
        ExprNode result;
        const LimitStatus status = Limit(WithoutNumber(f), s, d, result);
        if (status == LimitStatus::Found) {
            combine(result, Constant(f.value));
            work = std::move(result);
        }
        return status;
    }
    work = Constant(f.identity());
    for (const Monomial& m : f.monomials) {
        ExprNode part;
        const LimitStatus status = MonomialLimitIn(m, s, d, part);
        if (status == LimitStatus::NoTwoSided) {
            const LimitStatus r = Quotient(f, s, d, work);
            if (!product) return r;
            if (r == LimitStatus::Found) return LimitStatus::Found;
            return s.gaveUp ? LimitStatus::NotFound : LimitStatus::NoTwoSided;
        }
        if (status != LimitStatus::Found) return status;
        combine(work, part);
    }
    for (const ExprNode& child : f.children) {
        ExprNode part;
        const LimitStatus status = Limit(child, s, d, part);
        if (status == LimitStatus::NoTwoSided) return Quotient(f, s, d, work);
        if (status != LimitStatus::Found) return status;
        combine(work, part);
    }
    return UndefinedFallback(f, s, d, work);
}

// u^v = exp(v·ln(u)): where the tower's parts meet in 1^inf, 0^0 or inf^0,
// the limit of the exponent v·ln(u) decides.
LimitStatus ExponentialForm(const ExprNode& f, LimitSearch& s, int d, ExprNode& work) {
    if (f.children.size() != 2 || !f.value.isOne()) return LimitStatus::NotFound;
    // ln(u) -> -inf stands for ln|u| + pi·i when u comes to 0 from below,
    // and the pi·i matters once multiplied by v: only a base that comes
    // down to 0 through positive values will do.
    ExprNode base;
    if (Limit(f.children[0], s, d, base) == LimitStatus::Found && IsZero(base) &&
        SideOf(f.children[0], base, s, d) <= 0) {
        return LimitStatus::NotFound;
    }
    const ExprNode exponent = f.children[1] * ExprNode::function(fn::ln, f.children[0]);
    ExprNode limit;
    const LimitStatus status = Limit(exponent, s, d, limit);
    if (status != LimitStatus::Found) return LimitStatus::NotFound;
    // Only a number or a plain infinity: -inf·ln(y) says nothing.
    if (!FiniteThroughout(limit) && !IsInfiniteConstant(limit)) return LimitStatus::NotFound;
    if (limit.isInterval()) return LimitStatus::NotFound;
    ExprNode result = ExprNode::function(fn::exp, std::move(limit));
    if (!HasValue(result, s.x) || LimitValueStatus(result) != LimitStatus::Found) {
        return LimitStatus::NotFound;
    }
    work = std::move(result);
    return LimitStatus::Found;
}

// Limits of power nodes with several children: innermost exponent first.
LimitStatus TowerLimit(const ExprNode& f, LimitSearch& s, int d, ExprNode& work) {
    ExprNode result = Constant(f.value);
    for (std::size_t i = f.children.size(); i-- > 0;) {
        ExprNode part;
        const LimitStatus status = Limit(f.children[i], s, d, part);
        if (status != LimitStatus::Found) return ExponentialForm(f, s, d, work);
        result = Power(std::move(part), std::move(result));
    }
    const LimitStatus status = LimitValueStatus(result);
    if (status == LimitStatus::Found && HasValue(result, s.x)) {
        work = std::move(result);
        return status;
    }
    return ExponentialForm(f, s, d, work);
}

// csc, sec, cot and their hyperbolic kin are taken as 1 over their partner.
int ReciprocalPartner(int id) {
    struct Pair {
        int function;
        int partner;
    };
    static constexpr Pair kPairs[] = {{fn::csc, fn::sin},   {fn::sec, fn::cos},
                                      {fn::cot, fn::tan},   {fn::csch, fn::sinh},
                                      {fn::sech, fn::cosh}, {fn::coth, fn::tanh}};
    for (const Pair& pair : kPairs) {
        if (pair.function == id) return pair.partner;
    }
    return -1;
}

// The functions that jump on the real line, where f(L) is not the limit:
// floor, ceiling, iPart and fPart at the integers, sign and acot at 0. The
// value when the argument approaches the jump point L from above or below.
struct Jump {
    int id;
    double (*nearest)(double L);  // the jump point nearest to L
    ExprNode (*value)(double L, bool above);
};

double NearestInteger(double L) {
    return std::round(L);
}
double Zero(double) {
    return 0.0;
}

const Jump kJumps[] = {
    {fn::floor, NearestInteger, [](double L, bool above) { return Constant(above ? L : L - 1.0); }},
    {fn::ceiling, NearestInteger,
     [](double L, bool above) { return Constant(above ? L + 1.0 : L); }},
    {fn::iPart, NearestInteger,
     [](double L, bool above) {
         if (L > 0.0) return Constant(above ? L : L - 1.0);
         return Constant(L < 0.0 && above ? L + 1.0 : L);
     }},
    {fn::fPart, NearestInteger,
     [](double L, bool above) {
         if (L > 0.0) return Constant(above ? 0.0 : 1.0);
         return Constant(L < 0.0 && above ? -1.0 : 0.0);
     }},
    {fn::sign, Zero, [](double, bool above) { return Constant(above ? 1.0 : -1.0); }},
    // acot(u) = atan(1/u), and 1/u runs off to +inf or -inf.
    {fn::acot, Zero,
     [](double, bool above) {
         return ExprNode::function(
             fn::atan, Constant(above ? Number::plusInfinity() : Number::minusInfinity()));
     }},
};

const Jump* FindJump(int id) {
    for (const Jump& jump : kJumps) {
        if (jump.id == id) return &jump;
    }
    return nullptr;
}

// A jumping function of u at u's limit L: its value there when L is clear of
// the jump points, the one-sided value at a jump point; nothing when L is no
// real number or lies too close to a jump point to tell.
LimitStatus JumpLimit(const Jump& jump, const ExprNode& f, const ExprNode& limit, LimitSearch& s,
                      int d, ExprNode& work) {
    const ExprNode& u = f.children[0];
    Number value;
    if (!NumericValue(limit, value) || !value.isReal()) return LimitStatus::NotFound;
    const double L = value.realValue();
    const double nearest = jump.nearest(L);
    if (limit.isPlainNumber() && !value.isInexact() && L == nearest) {
        const int side = SideOf(u, limit, s, d);
        if (side == 0) return LimitStatus::NotFound;
        work = jump.value(L, side > 0);
        return LimitStatus::Found;
    }
    // A decimal or symbolic limit within rounding of a jump point cannot be
    // placed on either side of it.
    constexpr double kNearJump = 1e-9;
    if (std::fabs(L - nearest) <= kNearJump * std::fmax(1.0, std::fabs(L))) {
        return LimitStatus::NotFound;
    }
    ExprNode result = ExprNode::function(f.functionId(), limit);
    const LimitStatus status = LimitValueStatus(result);
    if (status == LimitStatus::Found) work = std::move(result);
    return status;
}

LimitStatus FunctionLimit(const ExprNode& f, LimitSearch& s, int d, ExprNode& work) {
    const int id = f.functionId();
    const ExprNode& u = f.children[0];
    ExprNode limit;
    LimitStatus status = Limit(u, s, d, limit);
    if (status != LimitStatus::Found) return status;

    const int partner = ReciprocalPartner(id);
    if (partner >= 0) {
        ExprNode result;
        status = RaiseLimit(ExprNode::function(partner, limit), Number(-1.0),
                            ExprNode::function(partner, u), s, d, result);
        if (status == LimitStatus::Found) status = LimitValueStatus(result);
        if (status == LimitStatus::Found) work = std::move(result);
        return status;
    }
    if (const Jump* jump = FindJump(id)) return JumpLimit(*jump, f, limit, s, d, work);

    ExprNode result = ExprNode::function(id, limit);
    // tan(L) is a pole where cos(L) is 0, also when L is not written as an
    // exact multiple of the right angle (asin(1), acsc(-1)).
    if (id == fn::tan && (result.isPlusInfinity() || IsZero(ExprNode::function(fn::cos, limit)))) {
        // A pole of tan: -inf when the argument comes from above, +inf from below.
        const int side = SideOf(u, limit, s, d);
        if (side == 0) return LimitStatus::NotFound;
        work = Constant(side > 0 ? Number::minusInfinity() : Number::plusInfinity());
        return LimitStatus::Found;
    }
    if (!HasValue(result, s.x)) return LimitStatus::NotFound;
    status = LimitValueStatus(result);
    if (status == LimitStatus::Found) work = std::move(result);
    return status;
}

// The steps of the limit in order, on the working value `work`.
LimitStatus LimitSteps(const ExprNode& f, LimitSearch& s, int d, ExprNode& work) {
    if (!ContainsName(f, s.x)) {
        work = f;
        return LimitStatus::Found;
    }
    work = Constant(Number(0.0));
    if (f.isSingleMonomial()) return MonomialLimitIn(f.monomials[0], s, d, work);
    if (IsInfinitePoint(s.a)) {
        if (CompoundInterest(f, s.x, work)) return LimitStatus::Found;
        LimitStatus status;
        if (RatioAtInfinity(f, s.x, status, work)) return status;
    }
    if (f.isSum() || f.isProduct()) return PartsLimit(f, s, d, work);
    if (f.isSimplePower()) {
        ExprNode limit;
        const LimitStatus status = Limit(f.children[0], s, d, limit);
        if (status != LimitStatus::Found) return status;
        return RaiseLimit(limit, f.value, f.children[0], s, d, work);
    }
    if (f.isPower() && !f.children.empty()) return TowerLimit(f, s, d, work);
    if (f.isFunction() && f.children.size() == 1) return FunctionLimit(f, s, d, work);
    return LimitStatus::NotFound;
}

LimitStatus Limit(const ExprNode& f, LimitSearch& s, int d, ExprNode& out) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return LimitStatus::NotFound;
    ExprNode work = out;
    const LimitStatus status = LimitSteps(f, s, d, work);
    if (status == LimitStatus::Found) out = std::move(work);
    return status;
}

LimitStatus Quotient(const ExprNode& f, LimitSearch& s, int d, ExprNode& out) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return LimitStatus::NotFound;
    ExprNode g = f;
    if (g.isSum() && Together(g)) {
        ExprNode result;
        if (Limit(g, s, d, result) == LimitStatus::Found) {
            const bool finite = FiniteThroughout(result);
            out = std::move(result);
            if (finite) return LimitStatus::Found;
        }
    }
    FractionParts parts = SplitFraction(g, true);
    if (!parts.found) return LimitStatus::NoRule;
    return LHopitalStep(parts.numerator, parts.denominator, s, d, out);
}

LimitStatus LHopitalStep(ExprNode& p, ExprNode& q, LimitSearch& s, int d, ExprNode& out) {
    DepthGuard guard;
    if (s.gaveUp || !guard.ok() || !spendWork()) return LimitStatus::NotFound;
    ExprNode top;
    ExprNode bottom;
    LimitStatus status = Limit(p, s, d, top);
    if (status != LimitStatus::Found) return status;
    status = Limit(q, s, d, bottom);
    if (status != LimitStatus::Found) return status;
    const bool zeroOverZero = IsZero(top) && IsZero(bottom);
    const bool infinityOverInfinity = IsInfinitePoint(top) && IsInfinitePoint(bottom);
    if (!zeroOverZero && !infinityOverInfinity) return LimitStatus::NoRule;
    if (s.lhopitalDepth >= kMaxLHopitalDepth) {
        s.gaveUp = true;
        return LimitStatus::NotFound;
    }
    if (!Differentiate(p, s.x) || !Differentiate(q, s.x)) return LimitStatus::NoRule;
    ++s.lhopitalDepth;
    ExprNode result;
    status = Limit(p / q, s, d, result);
    --s.lhopitalDepth;
    if (status != LimitStatus::Found) return LimitStatus::NoRule;
    out = std::move(result);
    return LimitStatus::Found;
}

// The value of f at the number `at`, when it is a finite number.
bool ValueAt(const ExprNode& f, const std::u16string& x, double at, Number& value) {
    ExprNode node = Substitute(f, x, Constant(Number(at)));
    Normalize(node);
    Approximate(node);
    if (!node.isPlainNumber()) return false;
    value = node.value;
    return std::isfinite(value.realValue()) && std::isfinite(value.imagValue());
}

double Distance(const Number& a, const Number& b) {
    return std::hypot(a.realValue() - b.realValue(), a.imagValue() - b.imagValue());
}

// A guard behind the structural rules, for a limit at a finite numeric point
// from one side: the values of f at a + d·t for t = 1e-3, 1e-4, 1e-5 (times
// the size of a) must not be converging to something other than the limit
// found (as they do where a function with a branch cut is met from the side
// its value at the point does not belong to). While the steps between them
// shrink by a factor q, what is left to go is at most last step·q/(1 - q); a
// limit far beyond that is contradicted. Values that do not converge, or
// that cannot be computed, contradict nothing.
bool ValuesContradict(const ExprNode& f, const std::u16string& x, const ExprNode& a, int d,
                      const ExprNode& limit) {
    Number point;
    Number target;
    if (!NumericValue(a, point) || !point.isReal() || !NumericValue(limit, target)) return false;
    const double at = point.realValue();
    const double size = std::fmax(1.0, std::fabs(at));
    Number values[3];
    const double steps[3] = {1e-3, 1e-4, 1e-5};
    for (int i = 0; i < 3; ++i) {
        if (!ValueAt(f, x, at + d * steps[i] * size, values[i])) return false;
    }
    const Number& last = values[2];
    const double magnitude = std::hypot(last.realValue(), last.imagValue());
    const double first = Distance(values[1], values[0]);
    const double second = Distance(values[2], values[1]);
    if (target.isPlusInfinity() || target.isMinusInfinity()) {
        // Large with the other sign, or settled at a finite value.
        const double sign = target.isPlusInfinity() ? 1.0 : -1.0;
        const bool otherSign = sign * last.realValue() < -1e3 &&
                               std::fabs(last.realValue()) >= std::fabs(last.imagValue());
        return otherSign || second < 1e-6 * magnitude;
    }
    if (!target.isFinite()) return false;
    // Values that stand still (up to rounding) have arrived; values that do
    // not draw together say nothing.
    const bool arrived = second <= 1e-12 * std::fmax(1.0, magnitude);
    if (!arrived && second >= first) return false;
    constexpr double kMargin = 20.0;
    const double q = arrived ? 0.0 : second / first;
    const double leftToGo = second * q / (1.0 - q);
    const double scale = std::fmax(1.0, std::hypot(target.realValue(), target.imagValue()));
    return Distance(last, target) > std::fmax(kMargin * leftToGo, 1e-4 * scale);
}

enum class Agreement { Same, Different, Unknown };

// Two one-sided limits agree when they are the same tree, or the same number
// up to rounding; they differ when both have numeric values (or are
// intervals) that are not equal.
Agreement CompareLimits(const ExprNode& a, const ExprNode& b) {
    if (StructurallyEqual(a, b)) return Agreement::Same;
    if (a.isInterval() || b.isInterval()) return Agreement::Different;
    Number x;
    Number y;
    if (!NumericValue(a, x) || !NumericValue(b, y)) return Agreement::Unknown;
    if (!x.isFinite() || !y.isFinite()) return x == y ? Agreement::Same : Agreement::Different;
    constexpr double kRounding = 1e-12;
    const double scale = std::fmax(1.0, std::hypot(x.realValue(), x.imagValue()));
    return Distance(x, y) <= kRounding * scale ? Agreement::Same : Agreement::Different;
}

}  // namespace

LimitStatus ComputeLimit(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                         int direction, ExprNode& out) {
    if (direction != kTwoSided || IsInfinitePoint(a)) {
        LimitSearch search{x, a};
        ExprNode result;
        const LimitStatus status = Limit(f, search, direction, result);
        if (status != LimitStatus::Found) return LimitStatus::NotFound;
        if (LimitValueStatus(result) != LimitStatus::Found) return LimitStatus::NotFound;
        if (!IsInfinitePoint(a) && ValuesContradict(f, x, a, direction, result)) {
            return LimitStatus::NotFound;
        }
        out = std::move(result);
        return LimitStatus::Found;
    }
    // Two-sided: the limits from above and from below must both be found and
    // agree; found and different, there is no two-sided limit.
    ExprNode above;
    ExprNode below;
    if (ComputeLimit(f, x, a, kFromAbove, above) != LimitStatus::Found ||
        ComputeLimit(f, x, a, kFromBelow, below) != LimitStatus::Found) {
        return LimitStatus::NotFound;
    }
    switch (CompareLimits(above, below)) {
        case Agreement::Same:
            out = std::move(above);
            return LimitStatus::Found;
        case Agreement::Different:
            return LimitStatus::NoTwoSided;
        default:
            return LimitStatus::NotFound;
    }
}

LimitStatus MonomialLimit(const Monomial& m, const std::u16string& x, const ExprNode& a,
                          int direction, ExprNode& out) {
    LimitSearch search{x, a};
    return MonomialLimitIn(m, search, direction, out);
}

LimitStatus PoleSign(const Number& c, const Number& n, int direction, ExprNode& out) {
    if (!c.isReal() || c.isZero()) return LimitStatus::NotFound;
    const Number remainder = n.mod(Number(2.0));
    const bool odd = remainder == Number(-1.0);
    const bool even = remainder == Number(0.0);
    // The sign of the pole for a positive c; a negative c turns it over.
    bool positive = true;
    if (direction == kFromBelow) {
        positive = even;
    } else if (direction == kTwoSided && odd) {
        return LimitStatus::NoTwoSided;
    }
    if (c < 0.0) positive = !positive;
    out = Constant(positive ? Number::plusInfinity() : Number::minusInfinity());
    return LimitStatus::Found;
}

LimitStatus PowerLimit(const ExprNode& u, const Number& n, const std::u16string& x,
                       const ExprNode& a, int direction, ExprNode& out) {
    LimitSearch search{x, a};
    ExprNode limit;
    const LimitStatus status = Limit(u, search, direction, limit);
    if (status != LimitStatus::Found) return status;
    return RaiseLimit(limit, n, u, search, direction, out);
}

LimitStatus QuotientLimit(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                          int direction, ExprNode& out) {
    LimitSearch search{x, a};
    return Quotient(f, search, direction, out);
}

LimitStatus LHopital(ExprNode& p, ExprNode& q, const std::u16string& x, const ExprNode& a,
                     int direction, ExprNode& out) {
    LimitSearch search{x, a};
    return LHopitalStep(p, q, search, direction, out);
}

LimitStatus LimitValueStatus(ExprNode& out) {
    if (out.isInterval() && StructurallyEqual(out.children[0], out.children[1])) {
        ExprNode bound = std::move(out.children[0]);
        out = std::move(bound);
    }
    // Not only a constant: an undefined number inside the tree (a symbol to an
    // infinite power) makes no limit either.
    return HoldsUndefined(out) ? LimitStatus::NotFound : LimitStatus::Found;
}

std::u16string LimitFailureMessage(LimitStatus status) {
    return status == LimitStatus::NoTwoSided ? u"The two-sided limit does not exist"
                                             : u"Could not find the limit";
}

}  // namespace vellmark
