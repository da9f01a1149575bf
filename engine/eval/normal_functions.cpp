// Function identities (reciprocal pairs, quotient identities, symmetry, values
// at infinity, zero and simple multiples of pi, inverse functions) and the
// numeric folding of function nodes.
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/angle_mode.h"
#include "engine/core/canonical_order.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normal_passes.h"
#include "engine/eval/normalize.h"
#include "engine/eval/numeric_functions.h"

namespace vellmark::normal_form {
namespace {

using Index = std::ptrdiff_t;

struct FunctionPair {
    FunctionId first;
    FunctionId second;
};

// f(u)·g(u) = 1.
constexpr std::array<FunctionPair, 6> kReciprocalPartners{{
    {fn::sin, fn::csc},
    {fn::cos, fn::sec},
    {fn::tan, fn::cot},
    {fn::cosh, fn::sech},
    {fn::sinh, fn::csch},
    {fn::tanh, fn::coth},
}};

struct QuotientRule {
    FunctionId f;
    FunctionId g;
    FunctionId h;  // f(u)·g(u) = h(u)
};

// Tried in this order; the first that applies ends the pass.
constexpr std::array<QuotientRule, 6> kQuotientRules{{
    {fn::sin, fn::sec, fn::tan},
    {fn::cos, fn::csc, fn::cot},
    {fn::tan, fn::cos, fn::sin},
    {fn::sinh, fn::sech, fn::tanh},
    {fn::cosh, fn::csch, fn::coth},
    {fn::tanh, fn::cosh, fn::sinh},
}};

// f(finv(v)) = v.
constexpr std::array<FunctionPair, 12> kInverseFunctions{{
    {fn::sin, fn::asin},
    {fn::cos, fn::acos},
    {fn::tan, fn::atan},
    {fn::csc, fn::acsc},
    {fn::sec, fn::asec},
    {fn::cot, fn::acot},
    {fn::cosh, fn::acosh},
    {fn::sinh, fn::asinh},
    {fn::tanh, fn::atanh},
    {fn::csch, fn::acsch},
    {fn::sech, fn::asech},
    {fn::coth, fn::acoth},
}};

FunctionId ReciprocalPartner(FunctionId id) {
    for (const FunctionPair& pair : kReciprocalPartners) {
        if (pair.first == id) return pair.second;
        if (pair.second == id) return pair.first;
    }
    return kNoFunction;
}

FunctionId InverseOf(FunctionId id) {
    for (const FunctionPair& pair : kInverseFunctions)
        if (pair.first == id) return pair.second;
    return kNoFunction;
}

bool IsInverseCircular(FunctionId id) {
    return id == fn::asin || id == fn::acos || id == fn::atan;
}

// f(u) counts as f(u)^1; f(u)^n for a positive integer n counts as such.
struct FunctionFactor {
    const ExprNode* argument = nullptr;
    Number exponent;
};

bool AsFunctionFactor(const ExprNode& node, FunctionId id, FunctionFactor& factor) {
    if (node.isFunction(id) && node.isSimpleFunction()) {
        factor.argument = &node.children[0];
        factor.exponent = Number(1.0);
        return true;
    }
    if (node.isIntegerPower() && node.value > 0.0 && node.children[0].isFunction(id) &&
        node.children[0].isSimpleFunction()) {
        factor.argument = &node.children[0].children[0];
        factor.exponent = node.value;
        return true;
    }
    return false;
}

// The factor's exponent lowered to `exponent`: removed at 0, the bare
// function at 1.
void SetFactorExponent(ExprNode& factor, const Number& exponent) {
    if (!factor.isPower()) return;
    if (exponent.isOne()) {
        ExprNode function = std::move(factor.children[0]);
        factor = std::move(function);
    } else {
        factor.value = exponent;
    }
}

// A child of a product that is f(u) or f(u)^n, with its position.
struct PlacedFactor {
    std::size_t position = 0;
    FunctionId id = kNoFunction;
    FunctionFactor factor;
};

// The function factors of a product in groups of equal arguments u, each
// group in order of position. Sorting by argument finds the pairs an
// identity needs without comparing every child with every other.
using FactorGroups = std::vector<std::vector<PlacedFactor>>;

FactorGroups FunctionFactorsByArgument(const ExprNode& product) {
    std::vector<PlacedFactor> factors;
    for (std::size_t i = 0; i < product.children.size(); ++i) {
        const ExprNode& child = product.children[i];
        const FunctionId id = (child.isSimplePower() ? child.children[0] : child).functionId();
        FunctionFactor factor;
        if (id >= 0 && AsFunctionFactor(child, id, factor)) factors.push_back({i, id, factor});
    }
    FactorGroups groups;
    const auto positions = GroupsOfEqualKeys(factors.size(), [&](std::size_t i, std::size_t j) {
        return CompareNodes(*factors[i].factor.argument, *factors[j].factor.argument);
    });
    for (const std::vector<std::size_t>& group : positions) {
        groups.emplace_back();
        for (std::size_t i : group) groups.back().push_back(factors[i]);
    }
    return groups;
}

// The pair f, g of factors at one argument for which `matches(f, g)` holds,
// first by the position of f, then by that of g. False when there is none.
template <class Matches>
bool FirstPair(const FactorGroups& groups, Matches matches, PlacedFactor& f, PlacedFactor& g) {
    bool found = false;
    for (const std::vector<PlacedFactor>& group : groups) {
        if (!spendWork(static_cast<std::int64_t>(group.size() * group.size()))) return false;
        for (const PlacedFactor& a : group) {
            for (const PlacedFactor& b : group) {
                if (a.position == b.position || !matches(a, b)) continue;
                if (found && (f.position < a.position ||
                              (f.position == a.position && g.position < b.position)))
                    continue;
                f = a;
                g = b;
                found = true;
            }
        }
    }
    return found;
}

// f(u)^n · g(u)^m = f(u)^(n-d) · g(u)^(m-d) with d = min(n, m) for reciprocal
// partners f and g; f(u)·g(u) is 1.
bool CancelReciprocalPair(ExprNode& product, const FactorGroups& groups) {
    PlacedFactor first;
    PlacedFactor second;
    const auto partners = [](const PlacedFactor& a, const PlacedFactor& b) {
        return a.position < b.position && ReciprocalPartner(a.id) == b.id;
    };
    if (!FirstPair(groups, partners, first, second)) return false;
    std::vector<ExprNode>& children = product.children;
    const FunctionFactor& f = first.factor;
    const FunctionFactor& g = second.factor;
    const Number d = f.exponent < g.exponent.realValue() ? f.exponent : g.exponent;
    const Number fRest = f.exponent - d;
    const Number gRest = g.exponent - d;
    if (gRest.isZero())
        children.erase(children.begin() + static_cast<Index>(second.position));
    else
        SetFactorExponent(children[second.position], gRest);
    if (fRest.isZero())
        children[first.position] = ExprNode(Number(1.0));
    else
        SetFactorExponent(children[first.position], fRest);
    return true;
}

// f(u)^n · g(u)^m = f(u)^(n-d) · g(u)^(m-d) · h(u)^d with d = min(n, m).
bool ApplyQuotientRule(ExprNode& product, const FactorGroups& groups, const QuotientRule& rule) {
    PlacedFactor fPlaced;
    PlacedFactor gPlaced;
    const auto fits = [&rule](const PlacedFactor& a, const PlacedFactor& b) {
        return a.id == rule.f && b.id == rule.g;
    };
    if (!FirstPair(groups, fits, fPlaced, gPlaced)) return false;
    std::vector<ExprNode>& children = product.children;
    const FunctionFactor& f = fPlaced.factor;
    const FunctionFactor& g = gPlaced.factor;
    const std::size_t i = fPlaced.position;
    const std::size_t j = gPlaced.position;
    const Number d = f.exponent < g.exponent.realValue() ? f.exponent : g.exponent;
    ExprNode h = MakeFunction(rule.h, *f.argument);
    Normalize(h);
    if (!d.isOne()) h = PowerByNumber(std::move(h), d);
    const Number fRest = f.exponent - d;
    const Number gRest = g.exponent - d;
    // Lower the later index first so that the earlier stays valid.
    const std::size_t first = i < j ? i : j;
    const std::size_t second = i < j ? j : i;
    const Number& firstRest = i < j ? fRest : gRest;
    const Number& secondRest = i < j ? gRest : fRest;
    if (secondRest.isZero())
        children.erase(children.begin() + static_cast<Index>(second));
    else
        SetFactorExponent(children[second], secondRest);
    if (firstRest.isZero())
        children.erase(children.begin() + static_cast<Index>(first));
    else
        SetFactorExponent(children[first], firstRest);
    children.push_back(std::move(h));
    return true;
}

bool ProductIdentities(ExprNode& product) {
    if (product.children.size() < 2) return false;
    const FactorGroups groups = FunctionFactorsByArgument(product);
    if (groups.empty()) return false;
    if (CancelReciprocalPair(product, groups)) return true;
    for (const QuotientRule& rule : kQuotientRules)
        if (ApplyQuotientRule(product, groups, rule)) return true;
    return false;
}

// f(u)^-n = g(u)^n for reciprocal partners f and g.
bool NegativePowerToPartner(ExprNode& power) {
    if (!power.isIntegerPower() || !(power.value < 0.0)) return false;
    ExprNode& function = power.children[0];
    if (!function.isSimpleFunction()) return false;
    const FunctionId partner = ReciprocalPartner(function.functionId());
    if (partner == kNoFunction) return false;
    function.kind = kNodeFunction + partner;
    power.value.negate();
    if (power.value.isOne()) {
        ExprNode only = std::move(function);
        power = std::move(only);
    }
    return true;
}

bool IsNegativeArgument(const ExprNode& u) {
    if (u.isPlainNumber()) return u.value < 0.0;
    if (u.isSingleMonomial()) return u.monomials[0].coefficient < 0.0;
    if (u.isProduct()) return u.value < 0.0;
    return false;
}

// sin(-u) = -sin(u), cos(-u) = cos(u).
bool ApplySymmetry(ExprNode& node, FunctionId id) {
    if (id != fn::sin && id != fn::cos) return false;
    ExprNode& u = node.children[0];
    if (!IsNegativeArgument(u)) return false;
    u.negate();
    Normalize(node);
    if (id == fn::sin) node *= Number(-1.0);
    return true;
}

bool ValueAtInfinity(ExprNode& node, FunctionId id, bool positive) {
    switch (id) {
        case fn::sin:
        case fn::cos:
            node = ExprNode::interval(Number(-1.0), Number(1.0));
            return true;
        case fn::tan:
            node = ExprNode::interval(Number::minusInfinity(), Number::plusInfinity());
            return true;
        case fn::atan:
            node = RightAngle(positive ? 1.0 : -1.0);
            return true;
        case fn::log10:
        case fn::ln:
        case fn::abs:
            node = ExprNode::plusInfinity();
            return true;
        case fn::exp:
            node = positive ? ExprNode::plusInfinity() : ExprNode(Number(0.0));
            return true;
        default:
            node = ExprNode(Number::indeterminate());
            return true;
    }
}

// Degree mode: the exact value at u degrees = (u/180)·pi.
bool ApplyDegreeValue(ExprNode& node, FunctionId id) {
    const Number& u = node.children[0].value;
    // The inverse functions have their exact value only at 0 itself.
    if (IsInverseCircular(id) && !u.isZero()) return false;
    const Number r = (u / Number(180.0)).mod(Number(2.0));
    if (r.isPlainReal() || r.isFraction()) return ExactTrig(node, id, r.reNum(), r.reDen());
    Approximate(node);
    return true;
}

bool ValueAtZero(ExprNode& node, FunctionId id) {
    switch (id) {
        case fn::sin:
        case fn::tan:
        case fn::asin:
        case fn::atan:
            node = ExprNode(Number(0.0));
            return true;
        case fn::cos:
        case fn::sec:
            node = ExprNode(Number(1.0));
            return true;
        case fn::acos:
            node = RightAngle(1.0);
            return true;
        case fn::csc:
        case fn::cot:
            node = ExprNode::plusInfinity();
            return true;
        default:
            return false;
    }
}

bool IsPiMultiple(const ExprNode& u) {
    if (!u.isSingleMonomial()) return false;
    const Monomial& m = u.monomials[0];
    return m.name.size() == 1 && m.name[0] == sym::pi && m.exponent.isOne() &&
           m.coefficient.isReal();
}

// f(c·pi) at the standard angles, in radian mode.
bool ApplyPiMultiple(ExprNode& node, FunctionId id) {
    Number r = node.children[0].monomials[0].coefficient.mod(Number(2.0));
    if (r.isFraction() && r < 0.0) r += Number(2.0);
    if (!r.isInteger() && !r.isFraction()) return false;
    return ExactTrig(node, id, r.reNum(), r.reDen());
}

bool FunctionIdentities(ExprNode& node) {
    if (!node.isSimpleFunction()) return false;
    const FunctionId id = node.functionId();
    const ExprNode& u = node.children[0];
    if (ApplySymmetry(node, id)) return true;
    if (u.isPlusInfinity()) return ValueAtInfinity(node, id, true);
    if (u.isMinusInfinity()) return ValueAtInfinity(node, id, false);
    if (u.isRealNumber() && CurrentAngleMode() == kAngleDegrees) {
        if (ApplyDegreeValue(node, id)) return true;
    } else if (u.isPlainNumber() && u.value.isZero()) {
        if (ValueAtZero(node, id)) return true;
    } else if (IsPiMultiple(u) && CurrentAngleMode() == kAngleRadians) {
        if (ApplyPiMultiple(node, id)) return true;
    }
    const FunctionId inverse = InverseOf(id);
    if (inverse != kNoFunction && u.isFunction(inverse) && u.isSimpleFunction()) {
        ExprNode v = std::move(node.children[0].children[0]);
        node = std::move(v);
        return true;
    }
    return false;
}

// True when the node holds a monomial other than pi and e: it can never
// approximate to a plain number.
bool HasVariable(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok()) return true;
    for (const Monomial& m : node.monomials)
        if (!m.isConstantName()) return true;
    for (const ExprNode& child : node.children)
        if (HasVariable(child)) return true;
    return false;
}

// Functions that are real at every real argument where they are defined.
constexpr std::array<FunctionId, 20> kRealAtRealArguments{{
    fn::exp,  fn::sin,   fn::cos,   fn::tan,     fn::csc,   fn::sec,   fn::cot,
    fn::atan, fn::acot,  fn::sinh,  fn::cosh,    fn::tanh,  fn::csch,  fn::sech,
    fn::coth, fn::asinh, fn::floor, fn::ceiling, fn::iPart, fn::fPart,
}};

// Functions that are real at every argument.
constexpr std::array<FunctionId, 3> kAlwaysReal{{fn::abs, fn::re, fn::im}};

bool Contains(const auto& table, FunctionId id) {
    for (FunctionId entry : table)
        if (entry == id) return true;
    return false;
}

// Functions finite at every finite argument, real or complex.
constexpr std::array<FunctionId, 13> kFiniteAtFiniteArguments{
    {fn::exp, fn::sin, fn::cos, fn::sinh, fn::cosh, fn::abs, fn::re, fn::im, fn::sign, fn::floor,
     fn::ceiling, fn::iPart, fn::fPart}};

// A finite number whose doubles are finite too (an overflowed decimal is not).
bool FiniteParts(const Number& n) {
    return n.isFinite() && std::isfinite(n.reNum()) && std::isfinite(n.reDen()) &&
           std::isfinite(n.imNum()) && std::isfinite(n.imDen());
}

// A positive real constant: a plain number, or c·pi^k or c·e^k with c > 0
// and a real k.
bool PositiveConstant(const ExprNode& node) {
    if (node.isPlainNumber()) return node.value > 0.0 && FiniteParts(node.value);
    if (!node.isSingleMonomial()) return false;
    const Monomial& m = node.monomials[0];
    return m.isConstantName() && m.coefficient > 0.0 && FiniteParts(m.coefficient) &&
           m.exponent.isReal() && FiniteParts(m.exponent);
}

// c·name^k is finite wherever its variable is: pi and e to any finite power,
// a variable to a positive real one (x^(1/2), not x^-1).
bool FiniteMonomial(const Monomial& m) {
    if (!FiniteParts(m.coefficient) || !FiniteParts(m.exponent)) return false;
    return m.isConstantName() || m.exponent > 0.0;
}

// True only when the node is real for every real value of its variables
// (where it is defined): real numbers, integer powers, and the functions
// above of such nodes. False when it cannot tell (x^(1/2), ln(x)).
bool RealValued(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok() || !node.value.isReal()) return false;
    if (node.isFunction()) {
        if (!node.isSimpleFunction()) return false;
        const FunctionId id = node.functionId();
        if (Contains(kAlwaysReal, id)) return true;
        return Contains(kRealAtRealArguments, id) && RealValued(node.children[0]);
    }
    if (!(node.isSum() || node.isProduct() || node.isSimplePower())) return false;
    if (node.isPower() && !node.value.isInteger()) return false;
    for (const Monomial& m : node.monomials) {
        // pi and e to any real power are positive; a variable needs an
        // integer exponent.
        if (!m.coefficient.isReal() || !m.exponent.isReal()) return false;
        if (!m.isConstantName() && !m.exponent.isInteger()) return false;
    }
    for (const ExprNode& child : node.children)
        if (!RealValued(child)) return false;
    return true;
}

bool NumericallyIs(const ExprNode& u, double k) {
    return !HasVariable(u) && NumericallyEquals(u, Number(k));
}

// ln(b) + c·i·pi, for the logarithms of negative and imaginary numbers.
ExprNode LogPlusImaginaryPi(const Number& b, const Number& piCoefficient) {
    ExprNode log = MakeFunction(fn::ln, ExprNode(b));
    Normalize(log);
    log += ExprNode(Monomial(std::u16string(1, sym::pi), Number(0.0, 1.0) * piCoefficient));
    return log;
}

void FoldExp(ExprNode& node) {
    const ExprNode& u = node.children[0];
    if (NumericallyIs(u, 0.0))
        node = ExprNode(Number(1.0));
    else if (NumericallyIs(u, 1.0))
        node = ExprNode::variable(sym::e);
}

void FoldLn(ExprNode& node) {
    const ExprNode& u = node.children[0];
    if (u.isPlainNumber()) {
        const Number& x = u.value;
        if (x.isZero()) {
            node = ExprNode(Number::minusInfinity());
        } else if (x.isOne()) {
            node = ExprNode(Number(0.0));
        } else if (x < 0.0) {
            node = LogPlusImaginaryPi(-x, Number(1.0));
        } else if (x.isComplex() && x.reNum() == 0.0) {
            const Number b = x.imagPart();
            node = b > 0.0 ? LogPlusImaginaryPi(b, Half())
                           : LogPlusImaginaryPi(-b, Number::fromRatio(-1.0, 2.0));
        }
        return;
    }
    // ln(exp(v)) = v only while the imaginary part of v stays within
    // (-pi, pi]: ln(exp(4i)) is (4 - 2pi)i.
    if (u.isFunction(fn::exp) && u.isSimpleFunction() && RealValued(u.children[0])) {
        ExprNode v = std::move(node.children[0].children[0]);
        node = std::move(v);
    } else if (u.isE()) {
        node = ExprNode(Number(1.0));
    }
}

}  // namespace

bool FiniteForFiniteVariables(const ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork() || !FiniteParts(node.value)) return false;
    if (node.isFunction())
        return node.isSimpleFunction() && Contains(kFiniteAtFiniteArguments, node.functionId()) &&
               FiniteForFiniteVariables(node.children[0]);
    // b^u for a positive constant b: |b^u| = b^re(u).
    if (node.isPower() && node.children.size() == 2 && node.monomials.empty())
        return node.value.isOne() && PositiveConstant(node.children[0]) &&
               FiniteForFiniteVariables(node.children[1]);
    if (node.isPower() && !(node.isSimplePower() && node.value > 0.0)) return false;
    if (!(node.isSum() || node.isProduct() || node.isPower())) return false;
    for (const Monomial& m : node.monomials)
        if (!FiniteMonomial(m)) return false;
    for (const ExprNode& child : node.children)
        if (!FiniteForFiniteVariables(child)) return false;
    return true;
}

ExprNode RightAngle(double sign) {
    if (CurrentAngleMode() == kAngleDegrees) return ExprNode(Number(90.0 * sign));
    if (CurrentAngleMode() == kAngleGrads) return ExprNode(Number(100.0 * sign));
    return ExprNode::piMultiple(Number(sign), Number(2.0));
}

bool ApplyFunctionIdentities(ExprNode& node) {
    if (node.isProduct()) return ProductIdentities(node);
    if (node.isPower()) return NegativePowerToPartner(node);
    if (node.isFunction()) return FunctionIdentities(node);
    return false;
}

void FoldNumericFunction(ExprNode& node) {
    if (!node.isSimpleFunction()) return;
    const FunctionId id = node.functionId();
    const ExprNode& u = node.children[0];
    if (u.isPlainNumber() && u.value.isInexact()) {
        Number out;
        if (EvaluateFunction(id, u.value.realValue(), u.value.imagValue(), out))
            node = ExprNode(out);
        return;
    }
    if (id == fn::exp)
        FoldExp(node);
    else if (id == fn::ln)
        FoldLn(node);
}

}  // namespace vellmark::normal_form

namespace vellmark {

bool RealForRealVariables(const ExprNode& node) {
    return normal_form::RealValued(node);
}

}  // namespace vellmark
