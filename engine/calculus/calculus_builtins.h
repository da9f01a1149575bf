#pragma once
// The D and Limit builtins: argument forms, checks and messages, with the
// work done by differentiation and limits.
#include <string>

#include "engine/eval/calc_context.h"

namespace vellmark {

// D called with `count` arguments on the context's stack (the last on top):
// D(f), D(f, n), D(f, x), D(f, x, n). The top becomes the derivative, or the
// unevaluated D(f, x) when f has no rule. False ends the run: code 20 for a
// count other than 1 to 3, code 4 when the stack holds too few values, or a
// message ("Too many variables found.", "Parameter 2 is not a variable.",
// "Parameter 3 is not an integer.").
bool DerivativeBuiltin(CalcContext& context, int count, std::u16string& message);

// Limit called with `count` arguments: Limit(f, a), Limit(f, x, a),
// Limit(f, x, a, direction). The arguments are replaced by the limit. With no
// arguments or more than four nothing is taken and the limit of 0 is pushed.
// False ends the run: the usage message for one argument, code 20 for an
// expression with several variables, "Parameter 2 is not a variable.",
// "Direction must be -1, 0, or 1", or the limit's failure message.
bool LimitBuiltin(CalcContext& context, int count, std::u16string& message);

}  // namespace vellmark
