#pragma once
// The canonical order of the members of sums and products.
//
// It is a total order on trees: two nodes compare equal only when they are
// the same tree (same kinds, numbers, names and children, field by field), so
// sorting puts equal expressions into equal trees whatever order their parts
// were typed in. Within that it keeps the ordering rules of the normal form:
//
//   monomials: pi and e first, then names by UTF-16 code units; equal names
//   by descending exponent;
//   children: by ascending value (coefficient of a product, exponent of a
//   power, constant of a sum, 1 for a function), a real value before every
//   larger real part; among equal values products, then powers, sums,
//   functions and anything else; functions by their printed names.
//
// The value comes before the kind because the kinds cannot keep fixed places
// against it: "a product before a power whatever the values" together with
// "a power before a function and a function before a product, by value"
// would go round in a circle on 2·x·y, x^(1/2) and sin(x).
//
// Whatever these rules leave open is decided by kind, value, monomials and
// then children, recursively. Each comparison returns a negative number, 0 or
// a positive number, like a three-way comparison.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/core/expr_node.h"
#include "engine/core/number.h"
#include "engine/core/work_budget.h"

namespace vellmark {

// Field by field: kind, then the real and imaginary numerators and
// denominators (a NaN after every other double, -0 equal to 0).
int CompareNumbers(const Number& a, const Number& b);

// The monomial order, then exponent and coefficient field by field.
int CompareMonomials(const Monomial& m, const Monomial& n);

// The child order, then kind, value, monomials and the children in turn.
// Charges the work budget for the nodes it visits beyond the first pair; its
// answer never depends on the budget, so it stays a strict weak order for a
// sort running when the budget is gone.
int CompareNodes(const ExprNode& a, const ExprNode& b);
// The same without the values of a and b themselves (those of their children
// still count): k·u and m·u compare equal as products.
int CompareWithoutValues(const ExprNode& a, const ExprNode& b);

// m before n in the canonical order.
inline bool MonomialBefore(const Monomial& m, const Monomial& n) {
    return CompareMonomials(m, n) < 0;
}
// a before b in the canonical order.
inline bool ChildBefore(const ExprNode& a, const ExprNode& b) {
    return CompareNodes(a, b) < 0;
}

// The work of sorting n items: about n·log2(n) comparisons.
inline std::int64_t SortingWork(std::size_t n) {
    return static_cast<std::int64_t>(n * std::bit_width(n));
}

// The positions 0..n-1 in groups of equal keys, where compare(i, j) is a
// three-way comparison of the keys at positions i and j (a total preorder).
// Each group is in ascending position; groups of one are left out. Sorting
// the positions by key finds them all in n·log(n) comparisons, charged to the
// work budget (no groups once it is gone).
template <class CompareKeys>
std::vector<std::vector<std::size_t>> GroupsOfEqualKeys(std::size_t n, CompareKeys compare) {
    std::vector<std::vector<std::size_t>> groups;
    if (!spendWork(SortingWork(n))) return groups;
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const int c = compare(i, j);
        return c != 0 ? c < 0 : i < j;
    });
    for (std::size_t start = 0, end = 0; start < n; start = end) {
        for (end = start + 1; end < n && compare(order[start], order[end]) == 0;) ++end;
        if (end - start > 1) groups.emplace_back(order.begin() + start, order.begin() + end);
    }
    return groups;
}

}  // namespace vellmark
