#pragma once
// Symbolic antiderivatives and definite integrals with respect to one
// variable.
//
// The integrator is a rule-based pattern matcher over the normal form, not a
// general algorithm: linearity and constant factors are peeled off first,
// powers and logarithms of the variable are integrated term by term,
// functions of a linear argument come from a table of antiderivatives, powers
// of circular functions from tables and reduction formulas, products from a
// fixed list of patterns (by parts, two substitutions, products of two
// functions, products of circular powers), and whatever is left goes through
// partial fractions or expansion and is tried again. Results are built with
// the node arithmetic, so they come out in normal form. The constant of
// integration is never added. In degree and grad mode the circular functions
// carry the chain factor of their unit (engine/calculus/angle_unit.h).
//
// Every rule spends work and guards its depth (engine/core/work_budget.h):
// once the budget is gone the rules fail, and the callers keep the
// unevaluated integral.
#include <optional>
#include <string>

#include "engine/core/expr_node.h"
#include "engine/core/function_id.h"
#include "engine/core/number.h"

namespace vellmark {

// Replaces `node` by an antiderivative with respect to x, in place. False
// when no rule applies; the node's content is then unspecified, so callers
// work on a copy.
bool IntegrateNode(ExprNode& node, const std::u16string& x);

// An antiderivative of a copy of `node`; the unevaluated Integrate(node, x)
// when IntegrateNode fails.
ExprNode Antiderivative(const ExprNode& node, const std::u16string& x);

// The integral of f in x from a to b: a number times (b - a) for a plain
// number f, n!·c for c·x^n·exp(-x) from 0 to +inf, F(b) - F(a) when an
// antiderivative F is found and f is shown to be continuous on [a, b], and
// otherwise the unevaluated Integrate(f, x, a, b).
ExprNode DefiniteIntegral(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                          const ExprNode& b);

// The unevaluated integrals: an Integrate function node (value 1) with the
// children f and the variable x, and with the bounds a and b after them.
ExprNode UnevaluatedIntegral(const ExprNode& f, const std::u16string& x);
ExprNode UnevaluatedIntegral(const ExprNode& f, const std::u16string& x, const ExprNode& a,
                             const ExprNode& b);

// ---- The tables ----
// F(u) with F' = f for the builtin f (`id`), an antiderivative with respect
// to u itself; none for a function without a row.
std::optional<ExprNode> FunctionAntiderivative(FunctionId id, const ExprNode& u);
// ∫ f(u)^n dx for an integer n >= 1 and u linear in x; none otherwise.
std::optional<ExprNode> FunctionPowerIntegral(FunctionId id, int n, const ExprNode& u,
                                              const std::u16string& x);

// ---- Product patterns ----
// ∫ f(x)^m·g(x)^n dx for circular f and g of the variable itself.
std::optional<ExprNode> TrigPowerProduct(FunctionId f, int m, FunctionId g, int n,
                                         const std::u16string& x);
// ∫ f(u)·g(u) dx with u = t·x + u0, for the pairs with a closed form.
std::optional<ExprNode> SameArgumentProduct(FunctionId f, FunctionId g, const ExprNode& u,
                                            const ExprNode& t);
// ∫ f(v)·g(w) dx for two function nodes of arguments linear in x.
std::optional<ExprNode> TwoFunctionProduct(const ExprNode& f, const ExprNode& g,
                                           const std::u16string& x);
// ∫ w·f dx by parts for a polynomial w and a function node f of a linear
// argument; none as soon as a partial result holds the integrand `whole`
// again (the parts would go round in a circle).
std::optional<ExprNode> ByParts(const ExprNode& whole, const ExprNode& w, const ExprNode& f,
                                const std::u16string& x);
// ∫ w·f(v) dx when w is v' up to a constant factor.
std::optional<ExprNode> FunctionSubstitution(const ExprNode& w, FunctionId id, const ExprNode& v,
                                             const std::u16string& x);
// ∫ w·c^n dx when w is c' up to a constant factor.
std::optional<ExprNode> PowerSubstitution(const ExprNode& w, const Number& n, const ExprNode& c,
                                          const std::u16string& x);

// ---- Power patterns ----
// ∫ du/(k + f(u)) for f = sin or cos and k = ±1.
std::optional<ExprNode> ReciprocalShift(FunctionId id, const Number& k, const ExprNode& u);
// ∫ base^n dx for a base linear in x.
std::optional<ExprNode> LinearPower(const ExprNode& base, const Number& n, const std::u16string& x);

// The last resort: partial fractions, or else the expansion into a sum, each
// integrated again. False when neither gives an antiderivative.
bool IntegrationFallback(ExprNode& node, const std::u16string& x);

}  // namespace vellmark
