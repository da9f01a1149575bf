#pragma once
// Substituting a value for a variable in an expression.
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// f with `value` put in place of every monomial named `variable`. Sums and
// products are rebuilt through the arithmetic builders; a function node of one
// argument is rebuilt around the substituted argument without normalisation
// (the arithmetic the caller applies next normalises it).
ExprNode Substitute(const ExprNode& f, const std::u16string& variable, const ExprNode& value);

}  // namespace vellmark
