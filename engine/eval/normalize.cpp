#include "engine/eval/normalize.h"

#include "engine/core/work_budget.h"

namespace vellmark {

void Normalize(ExprNode& node) {
    DepthGuard guard;
    if (!guard.ok()) return;
    if (node.isPlainNumber()) return;
    for (ExprNode& child : node.children) {
        Normalize(child);
        if (workExhausted()) return;
    }
    if (node.isList()) return;
    node.combineLikeMonomials();
    node.canonicalSort();
}

void Approximate(ExprNode& node) {
    Normalize(node);
}

bool NumericallyEquals(const ExprNode& node, const Number& value) {
    ExprNode copy(node);
    Approximate(copy);
    return copy.isPlainNumber() && copy.value == value;
}

ExprNode Power(ExprNode base, ExprNode exponent) {
    if (exponent.isPlainNumber()) return PowerByNumber(std::move(base), exponent.value);
    ExprNode power(kNodePower, Number(1.0));
    power.children.push_back(std::move(base));
    power.children.push_back(std::move(exponent));
    Normalize(power);
    return power;
}

ExprNode PowerByNumber(ExprNode base, const Number& n) {
    if (base.isConstant()) return ExprNode(base.value.power(n));
    ExprNode power(kNodePower, n);
    power.children.push_back(std::move(base));
    Normalize(power);
    return power;
}

ExprNode NumberToPower(const Number& b, ExprNode exponent) {
    return Power(ExprNode(b), std::move(exponent));
}

bool ExactTrig(ExprNode&, int, double, double) {
    return false;
}

bool TrigReduce(ExprNode& node) {
    Normalize(node);
    return false;
}

bool LikeTerms(const ExprNode& a, const ExprNode& b, bool compareValues, bool compareChildren) {
    if (a.kind != b.kind) return false;
    if (compareValues && !(a.value == b.value)) return false;
    if (a.monomials.size() != b.monomials.size()) return false;
    for (std::size_t i = 0; i < a.monomials.size(); ++i) {
        const Monomial& m = a.monomials[i];
        const Monomial& n = b.monomials[i];
        if (m.name != n.name || !(m.coefficient == n.coefficient) || !(m.exponent == n.exponent))
            return false;
    }
    if (!compareChildren) return true;
    if (a.children.size() != b.children.size()) return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!StructurallyEqual(a.children[i], b.children[i])) return false;
    return true;
}

bool StructurallyEqual(const ExprNode& a, const ExprNode& b) {
    return LikeTerms(a, b, true, true);
}

}  // namespace vellmark
