#pragma once
// How each builtin is called: the usage text shown when a call is wrong.
#include <string>

#include "engine/core/function_id.h"

namespace vellmark {

// The usage text of builtin `id`; lines of a two-line text are separated by a
// line feed. Empty for a builtin without one (and for ids out of range).
std::u16string BuiltinUsage(FunctionId id);

}  // namespace vellmark
