#pragma once
// The rewriting passes behind Normalize, one file each. Every pass works in
// place on one node and its direct children (the children are already in
// normal form) and reports whether it changed something that needs another
// round of the fixpoint loop.
#include "engine/core/expr_node.h"
#include "engine/core/number.h"

namespace vellmark::normal_form {

// Collects like children: k·u + m·u in a sum, u^a·u^b in a product.
bool CollectLikeChildren(ExprNode& node);
// Flattens nested sums and products, folds constants and monomial
// coefficients, distributes integer powers over products, simplifies powers
// of numbers and maps functions over lists.
bool FlattenAndFold(ExprNode& node);
// Reciprocal and quotient identities of circular and hyperbolic functions,
// symmetry, exact values and inverse-function cancellation.
bool ApplyFunctionIdentities(ExprNode& node);
// Numeric folding of a function of a decimal number, and the exact rules of
// exp and ln. Never asks for another round by itself.
void FoldNumericFunction(ExprNode& node);

// Whether a sum leads with a negative sign: the coefficient of its first
// monomial in the monomial order, else of the term whose base u (of k·u)
// comes first, is negative (a complex one by its real part, else by its
// imaginary part). Negating a sum negates every coefficient and moves no
// member, so of s and -s at most one leads negative.
bool LeadsNegative(const ExprNode& sum);

// True only when the node is finite for every finite value, real or
// complex, of its variables: finite numbers, variables to positive powers,
// pi and e, positive constants to such powers, sums, products and positive
// powers of such nodes, and the functions finite everywhere (exp, sin, cos,
// sinh, cosh, abs, floor, ...) of them. False when it cannot tell (x^-1,
// ln(x), tan(x)).
bool FiniteForFiniteVariables(const ExprNode& node);

// n^(1/2) for an integral n with square factors below 100^2 taken out. False,
// with `result` untouched, when a positive n has no such factor.
bool SquareRootOfInteger(double n, ExprNode& result);

// (u^a)^n = u^(a·n) for every u where both sides are defined: when n is an
// integer, or when a is real with -1 < a <= 1, so that a·arg(u) stays within
// (-pi, pi]. Not in general: (x^2)^(1/2) is |x|, not x.
bool PowersCombine(const Number& a, const Number& n);

// (c·x^k)^n split where that keeps the value: c^n·x^(k·n) for an integer n;
// otherwise a positive c is split off, c^n·(x^k)^n, a negative one as
// |c|^n·(-x^k)^n, and x^(k·n) is formed only where PowersCombine(k, n).
// False, with `result` untouched, when nothing can be split: (-x)^(1/2) is
// not i·x^(1/2).
bool PowerOfMonomial(const Monomial& m, const Number& n, ExprNode& result);

// A simple power node base^exponent, left as built.
ExprNode MakeSimplePower(ExprNode base, const Number& exponent);
// A function node id(argument), left as built.
ExprNode MakeFunction(int id, ExprNode argument);

// The right angle times `sign` (+1 or -1) in the current angle mode: pi/2
// in radians, 90 in degrees, 100 in grads.
ExprNode RightAngle(double sign);

// The fraction 1/2.
Number Half();
// The imaginary unit as a Number.
inline Number ImaginaryUnit() {
    return Number(0.0, 1.0);
}

}  // namespace vellmark::normal_form
