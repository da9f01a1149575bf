#pragma once
// The builtin calls of the postfix program.
#include <cstddef>
#include <string>

#include "engine/eval/calc_context.h"

namespace vellmark {

// Runs the builtin `functionId` called with `count` arguments, which are on
// the context's stack (the last argument on top). `tokenIndex` is the
// position of the call in the program (the angle marks look at the tokens
// after them and may rewrite them). True: go on with the next token. False:
// the run ends, with context.errorCode or `message` set, or neither (shown as
// "Syntax"); VarStats ends the run with context.textAnswer set and its figures
// in context.statistics. Ids without a row (and out of range) do nothing: their
// arguments stay on the stack.
bool DispatchBuiltin(CalcContext& context, int functionId, int count, std::size_t tokenIndex,
                     std::u16string& message);

}  // namespace vellmark
