// Reading polynomials: their shape, variables, degree and coefficients.
#include <algorithm>

#include "engine/algebra/polynomial.h"
#include "engine/core/expr_queries.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {

namespace {

// Shape tests, Degree and Coefficient read the tree as it stands, while PolynomialDegree and
// PolynomialCoefficient multiply it out with Expand first. Both coefficient readers hand a private
// copy to CoefficientInPlace, which strips it down until only the coefficient is left. LinearParts
// and QuadraticParts skip the expansion when reading, so they rebuild the polynomial from its
// parts and accept them only if it matches the node. The recursive walks draw on one shared work
// budget and a depth guard; once either runs out they stop early, and a degree or a list of names
// may then be incomplete.
bool HasNegativeExponent(const ExprNode& node) {
    return std::any_of(node.monomials.begin(), node.monomials.end(),
                       [](const Monomial& m) { return m.exponent < 0.0; });
}

// Names come in the order they are first met, those of the children before the node's own, each
// listed once.
void CollectVariablesInto(const ExprNode& node, std::vector<std::u16string>& names) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return;
    for (const ExprNode& child : node.children) CollectVariablesInto(child, names);
    for (const Monomial& m : node.monomials) {
        if (m.isConstantName()) continue;
        if (std::find(names.begin(), names.end(), m.name) == names.end()) names.push_back(m.name);
    }
}

// Turns a product that holds no x^k into a sum of its children with value 0:
// the product contributes nothing to the coefficient beyond what its
// children (summed, as they are read from here on) give.
void MakeUnmatchedSum(ExprNode& node) {
    node.kind = kNodeSum;
    node.value = Number(0.0);
    node.monomials.clear();
}

// The coefficient of x^k read in place; false when a node of another kind
// that depends on x is met.
bool CoefficientInPlace(ExprNode& node, const std::u16string& x, const Number& k) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork(1 + static_cast<std::int64_t>(node.monomials.size()))) {
        return false;
    }
    const bool kZero = k == Number(0.0);
    if (node.isSum()) {
        if (kZero) {
            // Only the terms in x go, whatever their exponent; the number and the other variables
            // stay: 3 + 2x + 5y becomes 3 + 5y.
            std::erase_if(node.monomials, [&x](const Monomial& m) { return m.name == x; });
        } else {
            auto hit =
                std::find_if(node.monomials.begin(), node.monomials.end(),
                             [&](const Monomial& m) { return m.name == x && m.exponent == k; });
            // The coefficient becomes the node's number and all other terms go: for k = 1, 3 + 2x
            // + 5y becomes 2. Only the first match is read, so like powers must already be merged.
            node.value = hit == node.monomials.end() ? Number(0.0) : hit->coefficient;
            node.monomials.clear();
        }
    } else if (node.isProduct()) {
        if (kZero) {
            // Every factor multiplies the constant term only when none holds x.
            if (ContainsName(node, x)) node = ExprNode();
            return true;
        }
        auto hit = std::find_if(node.monomials.begin(), node.monomials.end(),
                                [&](const Monomial& m) { return m.name == x && m.exponent == k; });
        if (hit == node.monomials.end()) {
            MakeUnmatchedSum(node);
        } else if (node.monomials.size() == 1) {
            // Copied first, because clearing the monomials invalidates the iterator.
            const Number coefficient = hit->coefficient;
            node.monomials.clear();
            if (node.children.empty()) node.value = coefficient;
        } else {
            // The remaining factors are the coefficient: for k = 2, x^2·y becomes y.
            node.monomials.erase(hit);
        }
    } else {
        return false;
    }

    // What is left of a product multiplies the coefficient; what is left of a
    // sum adds to it.
    const bool inSum = node.isSum();
    for (std::size_t i = 0; i < node.children.size();) {
        ExprNode& child = node.children[i];
        // A function counts as constant even with x in its argument, so x^2 + sin(x) has the
        // constant term sin(x).
        const bool constantPart = child.isFunction() || !ContainsName(child, x);
        if (constantPart) {
            if (inSum && !kZero) {
                // The next child moves into slot i, so i must not advance.
                node.children.erase(node.children.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        } else if (!CoefficientInPlace(child, x, k)) {
            // The node is left half rewritten here; callers drop it on failure.
            return false;
        }
        ++i;
    }
    Normalize(node);
    return true;
}

// deg(a·b) = deg a + deg b, deg(a + b) = max(deg a, deg b), deg(u^n) = n·deg u
// for n > 0; negative exponents and functions count as 0.
Number DegreeOfExpanded(const ExprNode& node, const std::u16string& x) {
    DepthGuard guard;
    Number degree(0.0);
    if (node.isFunction() || !guard.ok() || !spendWork()) return degree;
    if (node.isSimplePower()) {
        if (!(node.value > 0.0)) return degree;
        // (x^2 + 1)^(1/2) gives 2 · 1/2 = 1.
        return DegreeOfExpanded(node.children[0], x) * node.value;
    }
    const bool product = node.isProduct();
    auto combine = [&degree, product](const Number& part) {
        if (product) {
            degree += part;
        } else if (part > degree) {
            degree = part;
        }
    };
    for (const Monomial& m : node.monomials) {
        if (m.name == x && m.exponent > 0.0) combine(m.exponent);
    }
    for (const ExprNode& child : node.children) combine(DegreeOfExpanded(child, x));
    return degree;
}

}  // namespace

// Fractional exponents pass, as only the sign is tested. A term such as x·y fails, because it is a
// child node rather than a monomial of the sum.
bool IsPolynomialShape(const ExprNode& node) {
    if (node.isPlainNumber()) return true;
    return node.isSum() && node.children.empty() && !node.monomials.empty() &&
           !HasNegativeExponent(node);
}

bool IsPolynomialIn(const ExprNode& node, const std::u16string& x) {
    if (node.isPlainNumber() || !IsPolynomialShape(node)) return false;
    const std::vector<std::u16string> names = CollectVariables(node);
    return names.size() == 1 && names[0] == x;
}

// Allows one level of products, so x·y + x passes but (x + 1)·y + x does not. SolveEquation relies
// on this before it tries the quadratic and cubic formulas.
bool IsPolynomialWithProductTerms(const ExprNode& node) {
    if (node.isPlainNumber()) return true;
    if (!node.isSum() || HasNegativeExponent(node)) return false;
    return std::all_of(node.children.begin(), node.children.end(), [](const ExprNode& child) {
        return child.isProductWithoutChildren() && !HasNegativeExponent(child);
    });
}

std::vector<std::u16string> CollectVariables(const ExprNode& node) {
    std::vector<std::u16string> names;
    CollectVariablesInto(node, names);
    return names;
}

// The largest exponent of x anywhere outside functions, with no adding across factors or scaling
// by powers: (x + 1)^3 gives 1, where PolynomialDegree gives 3.
Number Degree(const ExprNode& node, const std::u16string& x) {
    Number degree(0.0);
    DepthGuard guard;
    if (node.isFunction() || !guard.ok() || !spendWork()) return degree;
    for (const Monomial& m : node.monomials) {
        if (m.name == x && m.exponent > degree) degree = m.exponent;
    }
    for (const ExprNode& child : node.children) {
        Number childDegree = Degree(child, x);
        if (childDegree > degree) degree = childDegree;
    }
    return degree;
}

ExprNode Coefficient(const ExprNode& node, const std::u16string& x, const Number& k) {
    ExprNode copy(node);
    // Failure reads as 0, the same as an absent power; PolynomialCoefficient tells the two apart.
    if (!CoefficientInPlace(copy, x, k)) return ExprNode();
    return copy;
}

Number PolynomialDegree(const ExprNode& node, const std::u16string& x) {
    // Expanding first lets leading terms cancel: (x + 1)^2 - x^2 has degree 1.
    return DegreeOfExpanded(Expand(node), x);
}

std::optional<ExprNode> PolynomialCoefficient(const ExprNode& node, const std::u16string& x,
                                              const Number& k) {
    ExprNode expanded = Expand(node);
    if (!CoefficientInPlace(expanded, x, k)) return std::nullopt;
    return expanded;
}

std::optional<LinearPartsResult> LinearParts(const ExprNode& node, const std::u16string& x) {
    if (!(Degree(node, x) == Number(1.0))) return std::nullopt;
    LinearPartsResult parts{Coefficient(node, x, Number(1.0)), Coefficient(node, x, Number(0.0))};
    const ExprNode rebuilt = parts.slope * ExprNode::variable(x) + parts.intercept;
    // The degree test alone lets (x + 1)(x + 2) through, with slope 1 + 1 = 2 and intercept 0; the
    // rebuilt 2x differs from it, so it is rejected. The direct comparison comes first to spare
    // two expansions.
    if (StructurallyEqual(rebuilt, node) || StructurallyEqual(Expand(rebuilt), Expand(node))) {
        return parts;
    }
    return std::nullopt;
}

std::optional<QuadraticPartsResult> QuadraticParts(const ExprNode& node, const std::u16string& x) {
    if (!(Degree(node, x) == Number(2.0))) return std::nullopt;
    QuadraticPartsResult parts{Coefficient(node, x, Number(2.0)), Coefficient(node, x, Number(1.0)),
                               Coefficient(node, x, Number(0.0))};
    const ExprNode variable = ExprNode::variable(x);
    const ExprNode rebuilt = parts.p * variable * variable + parts.q * variable + parts.c;
    // This proves the identity, not that c is free of x: x^2 + sin(x) passes with c = sin(x).
    const ExprNode difference = Expand(node - rebuilt);
    if (difference.isPlainNumber() && difference.value.isZero()) return parts;
    return std::nullopt;
}

}  // namespace vellmark
