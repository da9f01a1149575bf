// Fractions: splitting an expression into numerator and denominator, and
// bringing a sum over a common denominator.
#include <array>

#include "engine/algebra/factor.h"
#include "engine/algebra/polynomial.h"
#include "engine/algebra/sum_terms.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/normalize.h"

namespace vellmark {

namespace {

// A function written as a quotient of two others of the same argument
// (kNoFunction for the numerator 1).
struct FunctionQuotient {
    FunctionId function;
    FunctionId numerator;
    FunctionId denominator;
};

// No numerator or denominator listed here has an entry of its own as a function, so one lookup
// splits a function completely.
constexpr std::array<FunctionQuotient, 7> kFunctionQuotients{{
    {fn::tan, fn::sin, fn::cos},
    {fn::cot, fn::cos, fn::sin},
    {fn::csc, kNoFunction, fn::sin},
    {fn::sec, kNoFunction, fn::cos},
    {fn::csch, kNoFunction, fn::sinh},
    {fn::sech, kNoFunction, fn::cosh},
    {fn::coth, kNoFunction, fn::tanh},
}};

// Budget units per node of the accumulated fraction in each step of Together.
constexpr std::int64_t kWorkPerNode = 64;

// The whole node becomes the numerator and `found` stays unset, which tells callers that there was
// no denominator.
FractionParts NotSplit(const ExprNode& node) {
    FractionParts parts;
    parts.numerator = node;
    return parts;
}

FractionParts SplitNumber(const Number& value) {
    FractionParts parts;
    Number numerator;
    Number denominator;
    // Both parts are taken over whatever split() reports, because SplitProduct goes on multiplying
    // into them.
    parts.found = value.split(numerator, denominator);
    parts.numerator = ExprNode(numerator);
    parts.denominator = ExprNode(denominator);
    return parts;
}

// c * v^k as one monomial node.
FractionParts SplitMonomial(const Monomial& m) {
    FractionParts parts;
    const bool fractional = m.coefficient.isFraction();
    // The sign of the exponent is tested before the fraction so that both can apply: (3/4)x^-2
    // gives 3 over 4x^2, while (3/4)x^2 gives 3x^2 over 4.
    if (m.exponent < 0.0) {
        parts.denominator = ExprNode(Monomial(m.name, Number(1.0), -m.exponent));
        if (fractional) {
            parts.numerator = ExprNode(Number(m.coefficient.reNum()));
            parts.denominator *= Number(m.coefficient.reDen());
        } else {
            parts.numerator = ExprNode(m.coefficient);
        }
        parts.found = true;
    } else if (fractional) {
        parts.numerator = ExprNode(Monomial(m.name, Number(m.coefficient.reNum()), m.exponent));
        parts.denominator = ExprNode(Number(m.coefficient.reDen()));
        parts.found = true;
    } else {
        parts.numerator = ExprNode(m);
    }
    return parts;
}

// Splits the value, the monomials and the children in turn and multiplies the pieces into one
// numerator and one denominator: (3/4)·x^-2·y becomes 3y over 4x^2.
FractionParts SplitProduct(const ExprNode& node, bool splitFunctions) {
    FractionParts parts = SplitNumber(node.value);
    for (const Monomial& m : node.monomials) {
        if (m.exponent < 0.0) {
            parts.numerator *= ExprNode(m.coefficient);
            parts.denominator *= ExprNode(Monomial(m.name, Number(1.0), -m.exponent));
            parts.found = true;
        } else {
            parts.numerator *= ExprNode(m);
        }
    }
    for (const ExprNode& child : node.children) {
        if (workExhausted()) break;
        FractionParts childParts = SplitFraction(child, splitFunctions);
        parts.numerator *= childParts.numerator;
        parts.denominator *= childParts.denominator;
        // One part with a denominator is enough to make the whole product a fraction.
        parts.found = parts.found || childParts.found;
    }
    return parts;
}

FractionParts SplitPower(const ExprNode& node, bool splitFunctions) {
    const Number& n = node.value;
    const ExprNode& base = node.children[0];
    // The whole power moves below with its sign turned: (x + 1)^-2 gives 1 over (x + 1)^2. The
    // base is not looked into, so tan(x)^-2 becomes 1 over tan(x)^2 even when functions are split.
    if (n < 0.0) {
        FractionParts parts;
        ExprNode positive(node);
        positive.value = -n;
        // The exponent may now be 1, as for (x + 1)^-1, and such a power has to be reduced to its
        // base.
        Normalize(positive);
        parts.denominator = std::move(positive);
        parts.found = true;
        return parts;
    }
    if (splitFunctions && n > 0.0 && base.isFunction()) {
        FractionParts baseParts = SplitFraction(base, splitFunctions);
        if (baseParts.found) {
            // The exponent applies to both halves: tan(x)^2 becomes sin(x)^2 over cos(x)^2.
            baseParts.numerator = PowerByNumber(std::move(baseParts.numerator), n);
            baseParts.denominator = PowerByNumber(std::move(baseParts.denominator), n);
            return baseParts;
        }
    }
    return NotSplit(node);
}

FractionParts SplitFunction(const ExprNode& node) {
    for (const FunctionQuotient& q : kFunctionQuotients) {
        if (!node.isFunction(q.function)) continue;
        FractionParts parts;
        const ExprNode& argument = node.children[0];
        // For the reciprocal functions the numerator is left at its initial value: sec(x) is 1
        // over cos(x).
        if (q.numerator != kNoFunction) parts.numerator = ExprNode::function(q.numerator, argument);
        parts.denominator = ExprNode::function(q.denominator, argument);
        parts.found = true;
        return parts;
    }
    return NotSplit(node);
}

}  // namespace

// Chooses the split by the node's shape and recurses through products and function powers. A sum
// of several terms is not split, so 1/x + 1 comes back whole as the numerator; Together is what
// gives it a common denominator. Running out of depth or budget also returns the node unsplit,
// which keeps its value.
FractionParts SplitFraction(const ExprNode& node, bool splitFunctions) {
    DepthGuard guard;
    if (!guard.ok() || !spendWork()) return NotSplit(node);
    if (node.isPlainNumber()) return SplitNumber(node.value);
    // Must precede the general shapes, because a single monomial is stored as a sum and would
    // otherwise end up unsplit.
    if (node.isSingleMonomial()) return SplitMonomial(node.monomials[0]);
    if (node.isProduct()) return SplitProduct(node, splitFunctions);
    if (node.isPower() && node.children.size() == 1 && node.monomials.empty()) {
        return SplitPower(node, splitFunctions);
    }
    if (splitFunctions && node.isFunction() && node.children.size() == 1) {
        return SplitFunction(node);
    }
    return NotSplit(node);
}

// Functions are split as well, so the numerator of tan(x) is sin(x).
ExprNode Numerator(const ExprNode& node) {
    return SplitFraction(node, true).numerator;
}

ExprNode Denominator(const ExprNode& node) {
    return SplitFraction(node, true).denominator;
}

// True means that there was exactly one variable and Factor was run, not that the node changed.
// Constants and expressions in several variables are left alone.
bool FactorIfUnivariate(ExprNode& node) {
    const std::vector<std::u16string> names = CollectVariables(node);
    if (names.size() != 1) return false;
    node = Factor(node, names[0]);
    return true;
}

// Adds the terms one after another as fractions, by a/b + c/d = (a·d + b·c)/(b·d), and then tidies
// the two halves. For 1/x + 1/(x + 1) this gives (2x + 1) over x·(x + 1). The result is true for a
// sum when a denominator remained, and for a product when it could be factored.
bool Together(ExprNode& node, bool splitFunctions) {
    if (node.isProduct()) return FactorIfUnivariate(node);
    if (!node.isSum()) return false;
    const std::vector<ExprNode> terms = SumTerms(node);
    if (terms.empty()) return false;

    ExprNode acc = terms[0];
    for (std::size_t i = 1; i < terms.size(); ++i) {
        // Each step normalises and factors trees of the size of acc, at a
        // cost that grows with the square of that size.
        const auto size = static_cast<std::int64_t>(TreeSize(acc));
        // Charged before the work is done: a tree of size 10 costs 640 + 50 = 690 units. Since the
        // sum is built in `acc`, running out here leaves the node unchanged.
        if (!spendWork(kWorkPerNode * size + size * size / 2)) return false;
        const FractionParts ab = SplitFraction(acc, splitFunctions);
        const FractionParts cd = SplitFraction(terms[i], splitFunctions);
        acc = (ab.numerator * cd.denominator + ab.denominator * cd.numerator) /
              (ab.denominator * cd.denominator);
        // Done in each round, so the next split starts from a factored fraction.
        FactorIfUnivariate(acc);
    }

    FractionParts parts = SplitFraction(acc, splitFunctions);
    if (!parts.found) {
        // False does not mean unchanged here: the node takes the combined sum although it has no
        // denominator.
        node = std::move(acc);
        return false;
    }
    // Multiplying out collects like terms left by the cross products, as in (x + 1) + x = 2x + 1;
    // the halves are factored again afterwards. With several variables they stay expanded.
    ExprNode numerator = Expand(parts.numerator);
    ExprNode denominator = Expand(parts.denominator);
    FactorIfUnivariate(numerator);
    FactorIfUnivariate(denominator);
    node = numerator / denominator;
    return true;
}

}  // namespace vellmark
