#pragma once
// Running a postfix program on a value stack.
#include <string>

#include "engine/eval/calc_context.h"

namespace vellmark {

// Runs the program held by `context`. `store` may be null (the calculator runs
// without one). `message` is owned by the caller and empty on entry.
// True: context.result holds the answer. False: either context.errorCode is
// set (the stack has been cleared), or `message` holds the failure text, or
// context.textAnswer is set and `message` is the answer text (VarStats).
// A run whose work budget runs out fails with code 18.
bool Evaluate(CalcContext& context, VariableStore* store, std::u16string& message);

// Clears the value stack, stores the code and returns false.
bool SetError(CalcContext& context, int code);

// The one variable of an expression: "x" when it has none (pi and e do not
// count), that name when it has exactly one; false when it has several.
bool SingleVariable(const ExprNode& expression, std::u16string& name);

// True when some monomial anywhere in the tree has exactly this name.
bool ContainsName(const ExprNode& expression, const std::u16string& name);

// Trees that the evaluator assembles without normalising them (lists, the
// sign node) are kept at most this deep, so that every recursive rule and
// every text routine stays within its depth.
inline constexpr int kMaxAssembledDepth = 200;

// True when `expression` is more than `depth` levels deep (a childless node is
// one level). Iterative; visits each node at most once and spends work.
bool DeeperThan(const ExprNode& expression, int depth);

// Stack primitives. Pop and Top never read past the stack's contents: with
// too few values Pop returns false and Top returns nullptr.
void Push(CalcContext& context, ExprNode value);
bool Pop(CalcContext& context, ExprNode& out);
ExprNode* Top(CalcContext& context);

}  // namespace vellmark
