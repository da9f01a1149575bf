#pragma once
// The terms of a sum as separate nodes, and a sum built back from terms.
#include <vector>

#include "engine/core/expr_node.h"

namespace vellmark {

// A sum whose children, monomials and non-zero value make more than one term.
bool IsMultiTermSum(const ExprNode& node);
// The terms of a sum: its children, then its monomials as nodes, then its
// value when it is not 0. Any other node is its own single term.
std::vector<ExprNode> SumTerms(const ExprNode& node);
// The normalised sum of `terms` (0 for none), merged into one node and
// normalised once.
ExprNode SumOfTerms(const std::vector<ExprNode>& terms);

}  // namespace vellmark
