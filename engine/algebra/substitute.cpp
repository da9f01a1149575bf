#include "engine/algebra/substitute.h"

#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {

namespace {

// The term a monomial contributes once `value` stands for `variable`.
ExprNode SubstituteMonomial(const Monomial& m, const std::u16string& variable,
                            const ExprNode& value) {
    if (m.name != variable) return ExprNode(m);
    return PowerByNumber(value, m.exponent) * m.coefficient;
}

}  // namespace

ExprNode Substitute(const ExprNode& f, const std::u16string& variable, const ExprNode& value) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return f;

    if (f.isSum() || f.isProduct()) {
        const bool sum = f.isSum();
        ExprNode r(f.value);
        for (const ExprNode& child : f.children) {
            ExprNode term = Substitute(child, variable, value);
            if (sum) {
                r += term;
            } else {
                r *= term;
            }
        }
        for (const Monomial& m : f.monomials) {
            ExprNode term = SubstituteMonomial(m, variable, value);
            if (sum) {
                r += term;
            } else {
                r *= term;
            }
        }
        return r;
    }
    if (f.isPower()) {
        // c0^(c1^(...^value)): built from the innermost exponent outward.
        ExprNode r(f.value);
        for (auto child = f.children.rbegin(); child != f.children.rend(); ++child) {
            r = Power(Substitute(*child, variable, value), std::move(r));
        }
        return r;
    }
    if (f.isFunction() && f.children.size() == 1) {
        return ExprNode::functionUnnormalized(f.functionId(),
                                              Substitute(f.children[0], variable, value));
    }
    if (f.isList()) {
        ExprNode r(f.kind, f.value);
        r.children.reserve(f.children.size());
        for (const ExprNode& child : f.children) {
            r.children.push_back(Substitute(child, variable, value));
        }
        return r;
    }
    // Any other node (a function of two arguments): same node, children
    // substituted.
    ExprNode r(f);
    for (ExprNode& child : r.children) child = Substitute(child, variable, value);
    return r;
}

}  // namespace vellmark
