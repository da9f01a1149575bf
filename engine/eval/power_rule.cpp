// How a power of two expressions is built, and the square roots of integers.
#include <cmath>
#include <utility>

#include "engine/core/work_budget.h"
#include "engine/eval/normal_passes.h"
#include "engine/eval/normalize.h"

namespace vellmark {
namespace {

// Every value and monomial Number in the tree is finite.
bool AllNumbersFinite(const ExprNode& node) {
    // A tree nested too deeply to check counts as not finite, so NumberToPower keeps 1^u as a
    // power instead of folding it on an unproved assumption.
    DepthGuard guard;
    if (!guard.ok()) return false;
    if (!node.value.isFinite()) return false;
    for (const Monomial& m : node.monomials)
        if (!m.coefficient.isFinite() || !m.exponent.isFinite()) return false;
    for (const ExprNode& child : node.children)
        if (!AllNumbersFinite(child)) return false;
    return true;
}

// Builds the two-child form of a power: value 1, base as child 0, exponent as child 1. The
// one-child form differs in that it holds a numeric exponent in the node's value.
ExprNode PowerOfTwoNodes(ExprNode base, ExprNode exponent) {
    ExprNode power(kNodePower, Number(1.0));
    power.children.reserve(2);
    power.children.push_back(std::move(base));
    power.children.push_back(std::move(exponent));
    Normalize(power);
    return power;
}

ExprNode ListPower(ExprNode base, ExprNode exponent) {
    if (exponent.isList()) {
        // Lists of different lengths cannot be paired, so both are kept whole in a power node that
        // is returned without Normalize.
        if (exponent.children.size() != base.children.size()) {
            ExprNode power(kNodePower, Number(1.0));
            power.children.push_back(std::move(base));
            power.children.push_back(std::move(exponent));
            return power;
        }
        for (std::size_t i = 0; i < base.children.size(); ++i) {
            if (!spendWork()) break;
            base.children[i] = Power(std::move(base.children[i]), std::move(exponent.children[i]));
        }
        // The result reuses the base's node, so an interval exponent has to pass its kind on
        // explicitly.
        if (exponent.kind == kNodeInterval) base.kind = kNodeInterval;
        return base;
    }
    for (ExprNode& element : base.children) {
        if (!spendWork()) break;
        // The exponent is copied here, not moved, because the next element needs it again.
        element = Power(std::move(element), exponent);
    }
    return base;
}

}  // namespace

namespace normal_form {

// Decides whether (x^a)^n may become x^(a·n). An integer n always allows it. Otherwise a must lie
// in (-1, 1], which keeps a times the principal angle of x within (-pi, pi]. With a = 2 and n =
// 1/2 the rule would turn (x^2)^(1/2) into x, which is wrong for x = -3. The end a = -1 is
// excluded because x = -1 would give -i instead of i.
bool PowersCombine(const Number& a, const Number& n) {
    if (n.isInteger()) return true;
    return a.isReal() && a > -1.0 && a <= 1.0;
}

// Raises c·x^a to n by splitting off the coefficient. On false, `result` is untouched and the
// caller keeps the power as it was.
bool PowerOfMonomial(const Monomial& m, const Number& n, ExprNode& result) {
    const Number& c = m.coefficient;
    const bool combine = PowersCombine(m.exponent, n);
    // Both factors can be raised separately here: (3·x^2)^2 becomes 9·x^4.
    if (n.isInteger() || (combine && c.isOne())) {
        result = PowerByNumber(ExprNode(c), n);
        result *= ExprNode(Monomial(m.name, Number(1.0), m.exponent * n));
        return true;
    }
    if (!c.isReal() || c.isOne() || c == Number(-1.0)) return false;
    // (c·w)^n = c^n·w^n for c > 0; a negative c leaves w = -x^k.
    const Number magnitude = c > 0.0 ? c : -c;
    const Number rest = c > 0.0 ? Number(1.0) : Number(-1.0);
    ExprNode power;
    // With n = 1/2, 4·x gives 4^(1/2)·x^(1/2), while 4·x^2 gives 4^(1/2)·(x^2)^(1/2) because those
    // exponents must not be multiplied.
    if (combine && c > 0.0) {
        power = ExprNode(Monomial(m.name, Number(1.0), m.exponent * n));
    } else {
        power = MakeSimplePower(ExprNode(Monomial(m.name, rest, m.exponent)), n);
    }
    result = PowerByNumber(ExprNode(magnitude), n);
    result *= power;
    return true;
}

// Writes n^(1/2) as j·rest^(1/2), with a factor i for a negative n. It returns false, leaving
// `result` alone, for a positive n other than 1 that no j^2 with j from 2 to 99 divides.
bool SquareRootOfInteger(double n, ExprNode& result) {
    const double magnitude = std::fabs(n);
    // The smallest rest i = |n|/j^2 belongs to the largest j; j = 1 would need
    // i < |n|/2, which never holds.
    double root = 0.0;
    double rest = 0.0;
    // Counting down makes the first hit the largest j: 72 stops at j = 6 with rest 2, where
    // counting up would stop at j = 2 with rest 18.
    for (double j = 99.0; j >= 2.0; j -= 1.0) {
        if (std::fmod(magnitude, j * j) == 0.0) {
            root = j;
            rest = magnitude / (j * j);
            break;
        }
    }
    const Number unit = n < 0.0 ? ImaginaryUnit() : Number(1.0);
    // Every square divides 0, so n = 0 arrives with root 99 and rest 0; the test on the rest sends
    // it on to the exact case below.
    if (root != 0.0 && rest != 0.0) {
        const Number coefficient = unit * Number(root);
        if (rest == 1.0) {
            result = ExprNode(coefficient);
            return true;
        }
        // The rest may still hold a square of a factor of 100 or more.
        ExprNode surd = MakeSimplePower(ExprNode(Number(rest)), Half());
        // For example, 90000 leaves the loop with root 75 and rest 16, whose own root is still to
        // be taken.
        Normalize(surd);
        result = std::move(surd) * coefficient;
        return true;
    }
    if (n == -1.0 || n == 1.0 || n == 0.0) {
        result = ExprNode(n == -1.0 ? ImaginaryUnit() : Number(n));
        return true;
    }
    if (n > 0.0) return false;
    ExprNode product(kNodeProduct, ImaginaryUnit());
    product.children.push_back(MakeSimplePower(ExprNode(Number(magnitude)), Half()));
    result = std::move(product);
    return true;
}

}  // namespace normal_form

// The order of the tests matters. A numeric exponent is handled before a numeric base, so 2^(1/2)
// reaches PowerByNumber as an integer and stays exact instead of becoming a decimal. When the
// depth guard refuses, the base comes back unraised.
ExprNode Power(ExprNode base, ExprNode exponent) {
    DepthGuard guard;
    if (!guard.ok()) return base;
    if (base.isList()) return ListPower(std::move(base), std::move(exponent));
    if (exponent.isPlainNumber()) return PowerByNumber(std::move(base), exponent.value);
    if (base.isPlainNumber()) {
        // A real base is taken as a decimal; a complex one keeps its
        // imaginary part.
        const Number& b = base.value;
        return NumberToPower(b.isComplex() ? b.toDecimal() : Number(b.realValue()),
                             std::move(exponent));
    }
    return PowerOfTwoNodes(std::move(base), std::move(exponent));
}

ExprNode PowerByNumber(ExprNode base, const Number& n) {
    if (base.isConstant()) {
        if (base.value.isInteger() && !base.value.isOne() && n.isFraction()) {
            ExprNode power = normal_form::MakeSimplePower(std::move(base), n);
            Normalize(power);
            return power;
        }
        return ExprNode(base.value.power(n));
    }
    // A simple power stores its exponent in its value, so (u^(1/3))^2 only needs that value
    // changed to 2/3.
    if (base.isSimplePower() && normal_form::PowersCombine(base.value, n)) {
        base.value *= n;
        Normalize(base);
        return base;
    }
    // Constant bases have already returned, so 0^0 is decided by Number::power and not by this
    // line.
    if (n.isZero()) return ExprNode(Number(1.0));
    if (n.isOne()) return base;
    ExprNode power(kNodePower, n);
    if (base.isPower()) {
        // A tower u^v keeps its shape under the new exponent: (u^v)^n.
        power.children.push_back(std::move(base));
    } else {
        power.merge(std::move(base));
    }
    Normalize(power);
    return power;
}

ExprNode NumberToPower(const Number& b, ExprNode exponent) {
    if (exponent.isPlainNumber()) return ExprNode(b.power(exponent.value));
    // 1^u folds to 1 only when u holds no infinite or undefined number, since 1^infinity is
    // indeterminate.
    if (b == 1.0 && AllNumbersFinite(exponent)) return ExprNode(Number(1.0));
    return PowerOfTwoNodes(ExprNode(b), std::move(exponent));
}

}  // namespace vellmark
