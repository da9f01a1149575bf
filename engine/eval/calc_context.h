#pragma once
// One evaluation context and the optional store of named values.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/angle_mode.h"
#include "engine/core/expr_node.h"
#include "engine/eval/program.h"
#include "engine/stats/var_stats.h"

namespace vellmark {

// What one calculation works on: its angle mode, the postfix program the
// parser leaves, the value stack the evaluator runs it on, and what the run
// leaves behind.
struct CalcContext {
    // How the calculation reads and gives angles (kAngleRadians, kAngleDegrees,
    // kAngleGrads); the owner sets it, the calculation entry installs it.
    int angleMode = kAngleRadians;
    // The answer of the last successful run; written only on success.
    ExprNode result;
    // The postfix program of the current calculation.
    std::vector<Token> program;
    // The value stack; its back is the top.
    std::vector<ExprNode> stack;
    // Set only by VarStats: the answer is then the statistics report, whose
    // figures are in `statistics` (present/text/statistics_text.h writes it).
    bool textAnswer = false;
    VarStatsFigures statistics;
    // -1 while no coded failure is set.
    int errorCode = -1;
};

// Named values for assignments (y = 3) and Clear. The calculator itself runs
// without one; vellmark-cli keeps one per session. Two parallel vectors of
// equal length, searched front to back by exact name.
class VariableStore {
  public:
    // Index of the name, or -1 when it is not stored.
    int indexOf(const std::u16string& name) const;
    // The stored value, or nullptr when the name is not stored.
    const ExprNode* find(const std::u16string& name) const;
    // Replaces the value of a stored name in place, or appends a new entry.
    void assign(const std::u16string& name, const ExprNode& value);
    // Removes the entry (nothing happens when the name is absent); the rest
    // keeps its order.
    void erase(const std::u16string& name);
    std::size_t size() const { return names.size(); }

    std::vector<std::u16string> names;
    std::vector<ExprNode> values;
};

}  // namespace vellmark
