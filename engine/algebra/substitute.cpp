#include "engine/algebra/substitute.h"

#include <cmath>
#include <cstdint>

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

namespace {

// Iterated sums and products stop here even without a work budget, so that a
// range of 10^15 cannot run for ever.
constexpr double kMaxIterations = 10'000'000.0;
// Work charged for each term of an iterated sum or product: substituting and
// accumulating a term costs far more than one elementary node operation.
constexpr std::int64_t kWorkPerTerm = 16;

template <class Accumulate>
bool Iterate(const ExprNode& body, const std::u16string& variable, double from, double to,
             ExprNode& acc, Accumulate accumulate) {
    if (body.isList()) return false;
    from = std::trunc(from);
    to = std::trunc(to);
    const double count = to - from + 1.0;  // NaN or below 1 for an empty range
    for (double i = 0.0; i < count; i += 1.0) {
        if (i >= kMaxIterations || !spendWork(kWorkPerTerm)) {
            exhaustWork();
            break;
        }
        accumulate(acc, Substitute(body, variable, ExprNode(Number(from + i))));
    }
    return true;
}

}  // namespace

bool IteratedSum(const ExprNode& body, const std::u16string& variable, double from, double to,
                 ExprNode& result) {
    ExprNode acc;
    if (!Iterate(body, variable, from, to, acc,
                 [](ExprNode& total, const ExprNode& term) { total += term; })) {
        return false;
    }
    Normalize(acc);
    result = std::move(acc);
    return true;
}

bool IteratedProduct(const ExprNode& body, const std::u16string& variable, double from, double to,
                     ExprNode& result) {
    ExprNode acc(Number(1.0));
    if (!Iterate(body, variable, from, to, acc,
                 [](ExprNode& total, const ExprNode& factor) { total *= factor; })) {
        return false;
    }
    result = std::move(acc);
    return true;
}

}  // namespace vellmark
