// Decimal approximation: exact fractions, surds, pi and e become doubles and
// every function of a number is evaluated numerically.
#include <utility>

#include "engine/core/work_budget.h"
#include "engine/eval/normal_passes.h"
#include "engine/eval/normalize.h"
#include "engine/eval/numeric_functions.h"

namespace vellmark {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// Matches names of exactly one code unit, the symbols for pi and e. The constant is written only
// when the result is true.
bool IsPiOrE(const Monomial& m, double& constant) {
    if (m.name.size() != 1) return false;
    if (m.name[0] == sym::pi) {
        constant = kPi;
        return true;
    }
    if (m.name[0] == sym::e) {
        constant = kE;
        return true;
    }
    return false;
}

// pi and e evaluated into the node's value; every other monomial decimal.
void ApproximateMonomials(ExprNode& node) {
    node.value = node.value.toDecimal();
    std::vector<Monomial>& monomials = node.monomials;
    // The header has no increment because erasing moves the next monomial into slot i; only a
    // monomial that stays advances the index.
    for (std::size_t i = 0; i < monomials.size();) {
        Monomial& m = monomials[i];
        double constant = 0.0;
        // A constant can be folded into the node's value only where the value is added to or
        // multiplied by the monomials. In other node kinds pi and e stay symbolic and just get
        // decimal coefficients and exponents.
        if (IsPiOrE(m, constant) && (node.isSum() || node.isProduct())) {
            const Number power = m.exponent.isOne()
                                     ? Number(constant)
                                     : Number(constant).power(m.exponent.toDecimal());
            // For 1 + 2·pi^2 in a sum, power is about 9.8696, term about 19.7392, and the value
            // goes from 1 to about 20.7392.
            const Number term = m.coefficient.toDecimal() * power;
            if (node.isSum())
                node.value += term;
            else
                node.value *= term;
            // The erase invalidates m, so term has to be complete before it and the loop must
            // restart without touching m.
            monomials.erase(monomials.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        m.coefficient = m.coefficient.toDecimal();
        m.exponent = m.exponent.toDecimal();
        ++i;
    }
}

bool AllChildrenPlainNumbers(const ExprNode& node) {
    for (const ExprNode& child : node.children)
        if (!child.isPlainNumber()) return false;
    return true;
}

}  // namespace

// Works bottom up, so each node sees children that are already decimal. When the budget or depth
// runs out it returns early, leaving the tree partly converted.
void Approximate(ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return;
    for (ExprNode& child : node.children) {
        Approximate(child);
        if (workExhausted()) return;
    }
    if (node.isFunction()) {
        if (node.children.size() == 1 && node.children[0].isPlainNumber()) {
            const Number& x = node.children[0].value;
            Number out;
            // The result goes to a separate Number because x refers into the child that the
            // assignment to node replaces. On false the function node stays, with its argument
            // approximated.
            if (EvaluateFunction(node.functionId(), x.realValue(), x.imagValue(), out))
                node = ExprNode(out);
        }
        return;
    }
    if (!node.monomials.empty()) {
        ApproximateMonomials(node);
        Normalize(node);
        return;
    }
    const bool simplePowerOfNumber = node.isSimplePower() && node.children[0].isPlainNumber();
    if (simplePowerOfNumber ||
        (node.isPower() && node.children.size() == 2 && AllChildrenPlainNumbers(node))) {
        // The tower is evaluated from the top exponent down: children 2 and 3 with value 2 give
        // 3^2 = 9, then 2^9 = 512. Conversion to decimal waits until the end, so power still sees
        // the original exponent.
        Number result = node.value;
        for (std::size_t i = node.children.size(); i-- > 0;)
            result = node.children[i].value.power(result);
        node = ExprNode(result.toDecimal());
        return;
    }
    Normalize(node);
    node.value = node.value.toDecimal();
}

// Approximates a copy, so the caller's node keeps its exact form. The given value is compared as
// it is, without toDecimal, and an expression that does not collapse to a plain number is unequal.
bool NumericallyEquals(const ExprNode& node, const Number& value) {
    if (node.isPlainNumber()) return node.value.toDecimal() == value;
    ExprNode copy(node);
    Approximate(copy);
    return copy.isPlainNumber() && copy.value == value;
}

}  // namespace vellmark
