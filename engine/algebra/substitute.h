#pragma once
// Substituting a value for a variable in an expression, and the iterated sums
// and products built by substituting each integer of a range.
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// f with `value` put in place of every monomial named `variable`. Sums and
// products are rebuilt through the arithmetic builders; a function node of one
// argument is rebuilt around the substituted argument without normalisation
// (the arithmetic the caller applies next normalises it).
ExprNode Substitute(const ExprNode& f, const std::u16string& variable, const ExprNode& value);

// Sum (or product) of `body` with the plain number k substituted for
// `variable`, for k = from, from+1, ..., to (integers). An empty range gives
// 0 (or 1). False, with `result` untouched, when the body is a list. Stops
// early, with a valid partial result, when the work budget runs out.
bool IteratedSum(const ExprNode& body, const std::u16string& variable, double from, double to,
                 ExprNode& result);
bool IteratedProduct(const ExprNode& body, const std::u16string& variable, double from, double to,
                     ExprNode& result);

}  // namespace vellmark
