#include "engine/core/canonical_order.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"

namespace vellmark {
namespace {

template <class Ordering>
int ThreeWay(Ordering order) {
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Texts by code unit, as their <=> orders them (which not every standard
// library has for strings: WebAssembly's lacks it).
int CompareText(std::u16string_view a, std::u16string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A total order of doubles: the usual one, with -0 equal to 0 and a NaN
// after every other value.
int CompareDoubles(double a, double b) {
    if (a < b) return -1;
    if (b < a) return 1;
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    return aNan == bNan ? 0 : (aNan ? 1 : -1);
}

// The value order, ascending (children) or descending (exponents of equal
// names), decides only this: a real value comes before every value whose real
// part is larger (smaller when descending) and before +inf (-inf when
// descending). A value's place extends that rule to all values: the real
// part first, a real value before the complex ones with the same real part,
// and the values the rule says nothing about where they cannot contradict it.
struct ValuePlace {
    double position;
    int tier;
};

enum Tier : int {
    kReal,
    kRealNaN,  // a decimal NaN: before the far infinity, unordered otherwise
    kComplex,
    kFarInfinity,  // +inf ascending, -inf descending
    kNearInfinity,
    kComplexInfinity,
    kIndeterminate,
};

ValuePlace PlaceOf(const Number& v, bool descending) {
    constexpr double kEnd = std::numeric_limits<double>::infinity();
    switch (v.kind()) {
        case NumberKind::Finite: {
            const double re = v.realValue();
            if (std::isnan(re)) return {kEnd, v.isReal() ? kRealNaN : kComplex};
            return {descending ? -re : re, v.isReal() ? kReal : kComplex};
        }
        case NumberKind::Infinity:
            if (descending ? v.isMinusInfinity() : v.isPlusInfinity()) return {kEnd, kFarInfinity};
            return {-kEnd, kNearInfinity};
        case NumberKind::ComplexInfinity:
            return {kEnd, kComplexInfinity};
        case NumberKind::Indeterminate:
            break;
    }
    return {kEnd, kIndeterminate};
}

int CompareValueOrder(const Number& a, const Number& b, bool descending) {
    const ValuePlace pa = PlaceOf(a, descending);
    const ValuePlace pb = PlaceOf(b, descending);
    if (pa.position != pb.position) return pa.position < pb.position ? -1 : 1;
    return ThreeWay(pa.tier <=> pb.tier);
}

// Classes of the child order, in the order they take among children of the
// same value: products, powers, sums, functions, anything else.
enum class ChildClass { Product, Power, Sum, Function, Other };

ChildClass Classify(const ExprNode& node) {
    if (node.isProduct()) return ChildClass::Product;
    if (node.isPower()) return ChildClass::Power;
    if (node.isSum()) return ChildClass::Sum;
    if (node.isFunction()) return ChildClass::Function;
    return ChildClass::Other;
}

// Everything but the children: value order, class, function name, then
// kind, value and monomials field by field; the values left out on request.
int CompareHeads(const ExprNode& a, const ExprNode& b, bool withValues = true) {
    if (withValues) {
        if (const int c = CompareValueOrder(a.value, b.value, false)) return c;
    }
    const ChildClass ca = Classify(a);
    const ChildClass cb = Classify(b);
    if (ca != cb) return ThreeWay(ca <=> cb);
    if (ca == ChildClass::Function) {
        if (const int c =
                CompareText(BuiltinOutputName(a.functionId()), BuiltinOutputName(b.functionId())))
            return c;
    }
    if (a.kind != b.kind) return ThreeWay(a.kind <=> b.kind);
    if (withValues) {
        if (const int c = CompareNumbers(a.value, b.value)) return c;
    }
    const std::size_t shared = std::min(a.monomials.size(), b.monomials.size());
    for (std::size_t i = 0; i < shared; ++i)
        if (const int c = CompareMonomials(a.monomials[i], b.monomials[i])) return c;
    return ThreeWay(a.monomials.size() <=> b.monomials.size());
}

// A pair of nodes whose heads are equal, and the next pair of their children
// to compare.
struct PendingPair {
    const ExprNode* a;
    const ExprNode* b;
    std::size_t next;
};

// The children of two nodes with equal heads, lexicographically, each pair
// head first and then its own children: a walk in pre-order, with an explicit
// stack so that deep trees cannot overflow the call stack. The stack holds
// the pairs below the first level only, so comparing shallow trees allocates
// nothing.
int CompareChildren(const ExprNode& a, const ExprNode& b) {
    PendingPair root{&a, &b, 0};
    std::vector<PendingPair> below;
    std::int64_t visited = 0;
    int result = 0;
    while (result == 0) {
        PendingPair& top = below.empty() ? root : below.back();
        const std::vector<ExprNode>& ac = top.a->children;
        const std::vector<ExprNode>& bc = top.b->children;
        if (top.next == ac.size() || top.next == bc.size()) {
            result = ThreeWay(ac.size() <=> bc.size());
            if (below.empty()) break;
            below.pop_back();
            continue;
        }
        const ExprNode& childA = ac[top.next];
        const ExprNode& childB = bc[top.next];
        ++top.next;
        ++visited;
        result = CompareHeads(childA, childB);
        if (result == 0 && !(childA.children.empty() && childB.children.empty()))
            below.push_back({&childA, &childB, 0});
    }
    // Each pair of children weighs values, classes and names before it goes
    // deeper: two units a pair.
    spendWork(2 * visited);
    return result;
}

int CompareTrees(const ExprNode& a, const ExprNode& b, bool withValues) {
    if (const int c = CompareHeads(a, b, withValues)) return c;
    if (a.children.empty() || b.children.empty())
        return ThreeWay(a.children.size() <=> b.children.size());
    return CompareChildren(a, b);
}

}  // namespace

int CompareNumbers(const Number& a, const Number& b) {
    if (a.kind() != b.kind())
        return ThreeWay(static_cast<int>(a.kind()) <=> static_cast<int>(b.kind()));
    if (const int c = CompareDoubles(a.reNum(), b.reNum())) return c;
    if (const int c = CompareDoubles(a.reDen(), b.reDen())) return c;
    if (const int c = CompareDoubles(a.imNum(), b.imNum())) return c;
    return CompareDoubles(a.imDen(), b.imDen());
}

int CompareMonomials(const Monomial& m, const Monomial& n) {
    if (m.isConstantName() != n.isConstantName()) return m.isConstantName() ? -1 : 1;
    if (const int c = CompareText(m.name, n.name)) return c;
    if (const int c = CompareValueOrder(m.exponent, n.exponent, true)) return c;
    if (const int c = CompareNumbers(m.exponent, n.exponent)) return c;
    return CompareNumbers(m.coefficient, n.coefficient);
}

int CompareNodes(const ExprNode& a, const ExprNode& b) {
    return CompareTrees(a, b, true);
}

int CompareWithoutValues(const ExprNode& a, const ExprNode& b) {
    return CompareTrees(a, b, false);
}

}  // namespace vellmark
