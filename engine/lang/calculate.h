#pragma once
// The calculation entry: input text in, answer or error message out.
#include <cstddef>
#include <string>
#include <string_view>

namespace vellmark {

// Longest input a calculation accepts, in code units; longer texts fail with
// code 18 ("OverFlow") before parsing, so that no text can make the program
// exhaust memory. No typed input line comes near it.
inline constexpr std::size_t kMaxInputLength = 200'000;

struct CalcContext;
class VariableStore;

// Parses and evaluates `input` in `context`. On success the answer is in
// context.result and `message` is empty. On failure `message` holds the text
// to show, "Error: " and the reason, except for a statistics answer: then
// context.textAnswer is set, the answer is context.statistics and the message
// is empty. Each call runs under its own work budget and in the context's
// angle mode, both installed for the calculating thread only.
bool Calculate(CalcContext& context, std::u16string_view input, VariableStore* store,
               std::u16string& message);

// The same with no variable store and the message discarded (what the
// calculator's live answer uses).
bool Calculate(CalcContext& context, std::u16string_view input);

// The message text for an error code; "Syntax Error" for codes not in the table.
std::u16string_view MessageForCode(int code);

}  // namespace vellmark
