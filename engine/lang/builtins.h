#pragma once
// The names the input language accepts for the builtin functions. Their
// numbers and output names are in engine/core/function_id.h.
#include <string>
#include <string_view>

#include "engine/core/function_id.h"

namespace vellmark {

// The builtin typed under `name` (exact, case-sensitive, whole name), or
// kNoFunction when the name is not a builtin.
FunctionId LookupBuiltin(std::u16string_view name);

// The input name of a builtin; empty for ids without one (and out of range).
std::u16string_view BuiltinInputName(FunctionId id);

}  // namespace vellmark
