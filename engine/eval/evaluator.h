#pragma once
// Running a postfix program on a value stack.
#include <string>

#include "engine/core/expr_queries.h"
#include "engine/eval/calc_context.h"

namespace vellmark {

// Runs the program held by `context`. `store` may be null (the calculator runs
// without one). `message` is owned by the caller and empty on entry.
// True: context.result holds the answer. False: either context.errorCode is
// set (the stack has been cleared), or `message` holds the failure text, or
// context.textAnswer is set and context.statistics is the answer (VarStats).
// A run whose work budget runs out fails with code 18.
bool Evaluate(CalcContext& context, VariableStore* store, std::u16string& message);

// Clears the value stack, stores the code and returns false.
bool SetError(CalcContext& context, int code);

// Stack primitives. Pop and Top never read past the stack's contents: with
// too few values Pop returns false and Top returns nullptr.
void Push(CalcContext& context, ExprNode value);
bool Pop(CalcContext& context, ExprNode& out);
ExprNode* Top(CalcContext& context);

}  // namespace vellmark
