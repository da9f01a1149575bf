#pragma once
// Lexemes of the input language; the parser turns them into the evaluator's
// program of Tokens (engine/eval/program.h).
#include <cstdint>
#include <string>

#include "engine/core/symbols.h"
#include "engine/eval/program.h"

namespace vellmark {

// Character classes of the scanner.
// Name start: 'a'-'z', 'A'-'Z', '_', or a code unit 222-255 other than π.
constexpr bool IsNameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
           (c >= sym::firstLetter && c <= sym::lastLetter && c != sym::pi);
}
constexpr bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
constexpr bool IsNameContinuation(char16_t c) {
    return IsNameStart(c) || IsDigit(c);
}

// A lexeme as the parser emits it, in postfix order.
struct LexToken {
    static constexpr std::uint8_t kNone = 0;      // before the first lexeme
    static constexpr std::uint8_t kOperator = 1;  // code: the operator character
    static constexpr std::uint8_t kNumber = 2;    // number literal or constant; text
    static constexpr std::uint8_t kName = 3;      // variable name; text
    static constexpr std::uint8_t kBuiltin = 5;   // builtin or angle mark; code 256 + id

    std::uint8_t kind = kNone;
    // Argument count of a builtin or angle mark; element count of the list operator '$'.
    std::int32_t count = 0;
    // Operator character (kind 1) or 256 + FunctionId (kind 5).
    std::int16_t code = 0;
    // Characters of the lexeme (kinds 2 and 3).
    std::u16string text;

    friend bool operator==(const LexToken&, const LexToken&) = default;
};

}  // namespace vellmark
