#pragma once
// Questions about a whole expression tree: which variables it holds and how
// deep it is. Every walk is iterative and charges the work budget.
#include <string>

#include "engine/core/expr_node.h"

namespace vellmark {

// The one variable of an expression: "x" when it has none (pi and e do not
// count), that name when it has exactly one; false when it has several.
bool SingleVariable(const ExprNode& expression, std::u16string& name);

// True when some monomial anywhere in the tree has exactly this name.
bool ContainsName(const ExprNode& expression, const std::u16string& name);

// True when some Number of the tree is NaN: an overflow lost the value
// somewhere (10^400 - 10^400, inf/inf), so no value can be given.
bool HoldsLostValue(const ExprNode& expression);

// Trees that the evaluator assembles without normalising them (lists, the
// sign node) are kept at most this deep, so that every recursive rule and
// every text routine stays within its depth.
inline constexpr int kMaxAssembledDepth = 200;

// True when `expression` is more than `depth` levels deep (a childless node is
// one level). Iterative; visits each node at most once and spends work.
bool DeeperThan(const ExprNode& expression, int depth);

}  // namespace vellmark
