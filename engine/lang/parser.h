#pragma once
// The infix-to-postfix parser of the input language.
//
// One left-to-right pass scans lexemes and runs an operator-precedence
// conversion (an operator stack plus a stack of argument counts). It inserts
// the multiplications the notation leaves out, tells unary minus from
// subtraction, counts call arguments and list elements, closes parentheses
// left open at the end and checks that operands and operators balance.
//
// The pass is iterative: its work and memory are linear in the text length,
// whatever the nesting.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lang/token.h"

namespace vellmark {

// Parser error codes (texts in the calculation entry's message table).
inline constexpr int kParseNoError = -1;
inline constexpr int kParseUnbalanced = 1;     // operands and operators do not balance
inline constexpr int kParseSyntax = 4;         // stray comma or brace, bad literal, lone √ ∫
inline constexpr int kParseCloseUnopened = 5;  // ")" or "}" with nothing open
inline constexpr int kParseFunctionName = 6;   // builtin name not followed by "("
inline constexpr int kParseEmpty = 16;         // empty text

class Parser {
  public:
    // Converts `text` to postfix lexemes in `output` (which is replaced). On
    // failure `output` is empty and ErrorCode()/Message() tell why.
    bool Parse(std::u16string_view text, std::vector<LexToken>& output);

    // kParseNoError after a success, the error code after a failure.
    int ErrorCode() const { return errorCode_; }
    // The scanner's own failure text (error 6), empty otherwise.
    const std::u16string& Message() const { return message_; }

  private:
    void PushOperator(int op);
    void PopAndEmit();
    void ImplicitMultiply();
    void Power();
    bool Close();
    void EmitOperand();
    void PopUntilOpenParen();
    void SetOperatorLexeme(int code);
    bool Fail(int code);

    bool ScanName();
    bool ScanNumberOrConstant();
    bool HandleCharacter(char16_t c);

    bool PreviousIsOperand() const;
    bool PreviousIsImaginaryUnit() const;
    bool PreviousIsConstant() const;
    bool NextIs(char16_t c) const;
    bool PreviousCharIs(char16_t c) const;

    std::u16string message_;
    std::vector<int> operators_;  // operator characters, '(' and 256 + FunctionId
    int lastOperator_ = 0;
    std::vector<LexToken>* output_ = nullptr;
    LexToken current_;
    std::vector<std::int32_t> counts_;
    std::u16string_view text_;
    std::size_t index_ = 0;
    int errorCode_ = kParseNoError;
    std::int64_t depth_ = 0;
    std::int64_t operands_ = 0;
    std::int64_t expected_ = 1;
};

// Appends one program Token per LexToken to `program`, in order. Cannot fail.
void ConvertToProgram(const std::vector<LexToken>& lexemes, std::vector<Token>& program);

// The program Token for one lexeme.
Token ToProgramToken(const LexToken& lexeme);

}  // namespace vellmark
