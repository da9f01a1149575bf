#pragma once
// The polynomial toolbox: variables, degrees and coefficients of expressions,
// expansion, division with remainder, fractions split into numerator and
// denominator, common denominators and interpolation.
//
// Polynomials are ordinary expression trees in normal form, read through
// their monomials; where an algorithm needs coefficients by power it copies
// them into a dense array, highest power first. Nothing here reports an
// error: argument checks belong to the builtin dispatch. Every loop and
// recursion honours the work budget (engine/core/work_budget.h) and returns
// a valid tree once it runs out.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/expr_node.h"
#include "engine/core/number.h"

namespace vellmark {

// ---- Shapes ----
// A plain number, or a sum with no children, at least one monomial and no
// negative exponent.
bool IsPolynomialShape(const ExprNode& node);
// Polynomial shape, not a plain number, and `x` its only variable.
bool IsPolynomialIn(const ExprNode& node, const std::u16string& x);
// A plain number, or a sum with no negative monomial exponent whose children
// are all products without children (x^2*y + 1). The division builtins
// accept their arguments in this shape.
bool IsPolynomialWithProductTerms(const ExprNode& node);

// The distinct monomial names of `node` other than pi and e, in order of
// first appearance, children before the node's own monomials.
std::vector<std::u16string> CollectVariables(const ExprNode& node);

// The highest exponent of `x` in `node` (0 for a function node; negative
// exponents count as 0, x^(1/2) has degree 1/2).
Number Degree(const ExprNode& node, const std::u16string& x);

// The coefficient of x^k in `node`; the plain number 0 when it cannot be read.
ExprNode Coefficient(const ExprNode& node, const std::u16string& x, const Number& k);

// The degree and coefficients of the polynomial the user wrote, read from its
// expansion: Degree((x+1)(x-1), x) is 2 and Coefficient((x+1)^2, x, 1) is 2
// (Degree and Coefficient above read only the top-level monomials). The
// degree of a product is the sum of the degrees of its factors and u^n has n
// times the degree of u. The coefficient is none when it cannot be read (a
// power of a sum in x that does not expand, such as (x+1)^(1/2)).
Number PolynomialDegree(const ExprNode& node, const std::u16string& x);
std::optional<ExprNode> PolynomialCoefficient(const ExprNode& node, const std::u16string& x,
                                              const Number& k);

// node = slope*x + intercept, when `node` has degree 1 in x and is that sum.
struct LinearPartsResult {
    ExprNode slope;
    ExprNode intercept;
};
std::optional<LinearPartsResult> LinearParts(const ExprNode& node, const std::u16string& x);

// node = p*x^2 + q*x + c, when `node` has degree 2 in x and is that sum.
struct QuadraticPartsResult {
    ExprNode p;
    ExprNode q;
    ExprNode c;
};
std::optional<QuadraticPartsResult> QuadraticParts(const ExprNode& node, const std::u16string& x);

// Multiplies out products and integer powers of sums (the Expand builtin).
ExprNode Expand(const ExprNode& node);
void ExpandInPlace(ExprNode& node);
// p*q with every term of p multiplied by every term of q.
ExprNode Distribute(const ExprNode& p, const ExprNode& q);
// base^n multiplied out by the binomial theorem, term by term.
ExprNode Binomial(const ExprNode& base, int n);

// Division with remainder in `x`: p1 = quotient*p2 + remainder. Uses exact
// dense arithmetic when both are polynomials in x alone, node arithmetic on
// coefficients otherwise. When the arrays cannot be formed both parts are the
// plain number 0 and the result is false.
struct DivisionResult {
    ExprNode quotient;
    ExprNode remainder;
};
bool PolynomialDivide(const ExprNode& p1, const ExprNode& p2, const std::u16string& x,
                      DivisionResult& result);

// Numerator and denominator of a product-shaped expression; `found` when a
// denominator (fractional coefficient, negative power or, with
// splitFunctions, tan, cot, csc, sec, csch, sech, coth) was split off.
struct FractionParts {
    ExprNode numerator{Number(1.0)};
    ExprNode denominator{Number(1.0)};
    bool found = false;
};
FractionParts SplitFraction(const ExprNode& node, bool splitFunctions);
// The Numerator and Denominator builtins (functions split).
ExprNode Numerator(const ExprNode& node);
ExprNode Denominator(const ExprNode& node);

// Brings a sum over one common denominator in place, numerator and
// denominator expanded and factored. True when the result has a denominator.
// A product is factored instead (true when it has one variable).
bool Together(ExprNode& node, bool splitFunctions = true);

// When `node` has exactly one variable, replaces it by its factorisation in
// that variable and returns true; otherwise false and no change.
bool FactorIfUnivariate(ExprNode& node);

// The polynomial in x through (0, y0), (1, y1), ..., (n-1, y(n-1)),
// expanded. An empty list gives 0. None when a coefficient is too large or
// too small for a double (a long list of arbitrary values).
std::optional<ExprNode> Lagrange(const std::vector<Number>& values, const std::u16string& x);

}  // namespace vellmark
