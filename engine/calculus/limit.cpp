// Limits: the structural rules per node kind, monomials and poles, and the
// fallbacks through a common denominator and L'Hopital's rule.
//
// Every attempt computes into a value of its own, which replaces the
// caller's result only when the attempt ends with Found; a failed attempt
// leaves the caller's result as it was. The one exception is the common
// denominator step of the quotient fallback, which hands on an infinite
// limit it found even when the fallback as a whole goes on to fail.
#include "engine/calculus/limit.h"

#include <utility>

#include "engine/algebra/polynomial.h"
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

bool IsNegativeInteger(const Number& n) {
    return n.isInteger() && n < 0.0;
}

// The side from which `u` approaches its limit when x approaches a from `d`:
// u ~ u'(a)*(x - a) near a finite point, so the side turns with the sign of
// u'(a). Falls back to `d` when that sign cannot be read.
int SideOf(const ExprNode& u, LimitSearch& s, int d) {
    if (d == kTwoSided || IsInfinitePoint(s.a)) return d;
    ExprNode du = u;
    if (!Differentiate(du, s.x)) return d;
    ExprNode slope;
    if (Limit(du, s, d, slope) != LimitStatus::Found || !slope.isRealNumber() ||
        slope.value.isZero()) {
        return d;
    }
    return slope.value < 0.0 ? -d : d;
}

// L^n for the limit L of `u`; a pole (L = 0, n a negative integer) takes its
// sign from the side on which u approaches 0.
LimitStatus RaiseLimit(const ExprNode& limit, const Number& n, const ExprNode& u, LimitSearch& s,
                       int d, ExprNode& out) {
    if (IsZero(limit) && IsNegativeInteger(n)) {
        return PoleSign(Number(1.0), n, SideOf(u, s, d), out);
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
            ExprNode root;
            if (k.isReal() && k.realValue() == -0.5 &&
                PoleSign(c, k, d, root) == LimitStatus::Found) {
                root = PowerByNumber(root, Number::fromRatio(1.0, 2.0));
                const LimitStatus status = LimitValueStatus(root);
                if (status == LimitStatus::Found) out = std::move(root);
                return status;
            }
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

// Limits of power nodes with several children: innermost exponent first.
LimitStatus TowerLimit(const ExprNode& f, LimitSearch& s, int d, ExprNode& work) {
    ExprNode result = Constant(f.value);
    for (std::size_t i = f.children.size(); i-- > 0;) {
        ExprNode part;
        const LimitStatus status = Limit(f.children[i], s, d, part);
        if (status != LimitStatus::Found) return status;
        result = Power(std::move(part), std::move(result));
    }
    const LimitStatus status = LimitValueStatus(result);
    if (status == LimitStatus::Found) work = std::move(result);
    return status;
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

LimitStatus FunctionLimit(const ExprNode& f, LimitSearch& s, int d, ExprNode& work) {
    const int id = f.functionId();
    const ExprNode& u = f.children[0];
    // exp(1/x) and the like at 0 are taken from the right.
    if (d == kTwoSided && u.isSingleMonomial() && u.monomials[0].exponent < 0.0) d = kFromAbove;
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

    ExprNode result = ExprNode::function(id, std::move(limit));
    if (id == fn::tan && result.isPlusInfinity()) {
        // A pole of tan: -inf when the argument comes from above, +inf from below.
        const int side = SideOf(u, s, d);
        if (side == kTwoSided) return LimitStatus::NoTwoSided;
        work = Constant(side > 0 ? Number::minusInfinity() : Number::plusInfinity());
        return LimitStatus::Found;
    }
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

}  // namespace

LimitStatus ComputeLimit(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                         int direction, ExprNode& out) {
    LimitSearch search{x, a};
    return Limit(f, search, direction, out);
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
