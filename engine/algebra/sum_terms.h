#pragma once
// The terms of a sum as separate nodes, a sum built back from terms, and
// the size of a tree.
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

// The number of nodes and monomials in the tree, counted up to `cap` (the
// count stops there). Used to charge the work budget for operations whose
// cost grows with the size of the trees they build.
std::size_t TreeSize(const ExprNode& node, std::size_t cap = 1'000'000);

// Charges the work budget for one step of node arithmetic on these operands
// (products and sums of them, normalised): a fixed amount, and more for every
// node beyond a plain number, since the operands are copied and walked.
// False once the budget is gone.
bool SpendOnArithmetic(const ExprNode& a, const ExprNode& b, const ExprNode& c = ExprNode());

}  // namespace vellmark
