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
#include "engine/core/expr_node.h"
#include "engine/core/number.h"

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

}  // namespace vellmark
