/*
 * Turns input text into a postfix sequence of lexemes with an operator stack, then converts those
 * into the evaluator's tokens. Parse walks the characters and hands each to HandleCharacter, which
 * sends operands straight to the output and holds operators back until precedence or a closing
 * bracket releases them. The previous lexeme decides between unary and binary minus and helps to
 * place implied multiplications. A second stack counts the arguments of open calls and lists, and
 * two operand counters are compared at the end to reject unbalanced input. ConvertToProgram is
 * meant for the output of a successful Parse.
 */
#include "engine/lang/parser.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/double_chars.h"
#include "engine/lang/builtins.h"

namespace vellmark {
namespace {

constexpr int kOpenParen = u'(';
// Codes from kFunctionCodeBase up are function ids shifted by that base, and codes below it are
// characters, so one integer stack can hold both.
constexpr int kIntegrateCode = kFunctionCodeBase + fn::Integrate;
constexpr int kSqrtCode = kFunctionCodeBase + fn::sqrt;
constexpr int kDegreeCode = kFunctionCodeBase + fn::degreeMark;
constexpr int kMinuteCode = kFunctionCodeBase + fn::minuteMark;
constexpr int kSecondCode = kFunctionCodeBase + fn::secondMark;

// Angle marks lie in the function code range but act as postfix operators, so they have to be told
// apart from calls wherever rank or argument count matters.
bool IsAngleMarkCode(int code) {
    return code == kDegreeCode || code == kMinuteCode || code == kSecondCode;
}

// Precedence rank of a code on the operator stack or being pushed.
int Rank(int code) {
    // The highest rank, so pushing a parenthesis pops nothing that is waiting.
    if (code == kOpenParen) return 7;
    // Has to precede the function test, which would otherwise give the marks rank 6.
    if (IsAngleMarkCode(code)) return 3;
    if (code >= kFunctionCodeBase) return 6;
    switch (code) {
        case u'@':
            // Unary minus outranks multiplication, so -x*y is (-x)*y. The power case is an
            // exception made in PushOperator.
            return 5;
        case sym::exponentSign:
            return 4;
        case u'!':
        case u'^':
            return 3;
        case u'*':
        case u'/':
            return 2;
        case u'+':
        case u'-':
            return 1;
        default:
            // The equals sign lands here: with the lowest rank it is emitted after the arithmetic
            // on both of its sides.
            return 0;
    }
}

// Constants are scanned as number lexemes of one character; ToProgramToken later turns them into
// identifiers.
bool IsConstantChar(char16_t c) {
    return c == sym::pi || c == sym::e;
}

// The C library's decimal conversion of a literal: leading C white space is
// skipped, then an optional sign and the longest decimal prefix are read; a text that does not
// start with a number is 0. Independent of the process locale.
double LiteralValue(const std::u16string& text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] >= 9 && text[start] <= 13) ++start;
    bool negative = false;
    // A sign does occur: the inverse sign produces the literal text -1.
    if (start < text.size() && (text[start] == u'-' || text[start] == u'+')) {
        negative = text[start] == u'-';
        ++start;
    }
    std::string ascii;
    ascii.reserve(text.size() - start);
    bool seenPoint = false;
    for (std::size_t k = start; k < text.size(); ++k) {
        char16_t c = text[k];
        // A second point ends the prefix, so 1.2.3 would read as 1.2.
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else if (!IsDigit(c)) {
            break;
        }
        ascii.push_back(static_cast<char>(c));
    }
    double value = 0.0;
    auto [end, error] = fixedToDouble(ascii.data(), ascii.data() + ascii.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Without an exponent a literal only overflows when its integer part
        // is huge; otherwise it is a tiny fraction.
        bool integerPartNonZero = false;
        for (char c : ascii) {
            if (c == '.') break;
            if (c != '0') integerPartNonZero = true;
        }
        value = integerPartNonZero ? HUGE_VAL : 0.0;
    } else if (error != std::errc()) {
        // Reached when no number could be read, for example from an empty prefix.
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

// Empties the output as well, so a failed parse leaves no partial sequence behind. It always
// returns false, which lets callers record the code and leave in one statement.
bool Parser::Fail(int code) {
    errorCode_ = code;
    operators_.clear();
    counts_.clear();
    if (output_ != nullptr) output_->clear();
    return false;
}

// Makes the operator the previous lexeme, which the tests for unary minus and implied
// multiplication read next.
void Parser::SetOperatorLexeme(int code) {
    current_.kind = LexToken::kOperator;
    current_.code = static_cast<std::int16_t>(code);
    current_.count = 1;
    current_.text.clear();
}

void Parser::PushOperator(int op) {
    SetOperatorLexeme(op);
    lastOperator_ = op;
    const int rank = Rank(op);
    // Operators of equal or higher rank leave first, which makes equal ranks group to the left. In
    // a-b*c+d the * leaves the waiting - in place, then the + releases * and -, giving a b c * - d
    // +.
    while (!operators_.empty()) {
        const int top = operators_.back();
        // -x^y is -(x^y); and a unary minus has no left operand, so it must not
        // pop a unary minus still waiting for its own operand (--1).
        if (top == kOpenParen || Rank(top) < rank || (top == u'@' && (op == u'^' || op == u'@'))) {
            break;
        }
        PopAndEmit();
    }
    operators_.push_back(op);
}

// The operator stack must not be empty here; callers test it or have just pushed.
void Parser::PopAndEmit() {
    const int code = operators_.back();
    operators_.pop_back();
    LexToken token;
    token.code = static_cast<std::int16_t>(code);
    token.count = 1;
    if (code < kFunctionCodeBase) {
        token.kind = LexToken::kOperator;
    } else {
        token.kind = LexToken::kBuiltin;
        // A call takes its argument count; angle marks never do. Braces and
        // calls closed out of order can leave a call without a count of its
        // own: it then counts one argument.
        if (!IsAngleMarkCode(code) && !counts_.empty()) {
            token.count = counts_.back();
            counts_.pop_back();
        }
    }
    output_->push_back(std::move(token));
}

void Parser::ImplicitMultiply() {
    // A binary operator needs one more operand. For 2x the expected count goes from 1 to 2,
    // matching the two operands 2 and x.
    ++expected_;
    PushOperator(u'*');
}

void Parser::Power() {
    ++expected_;
    // Nothing is popped here, so x^y^z comes out as x y z ^ ^, which is x^(y^z).
    if (lastOperator_ == u'^' || lastOperator_ == u'@') {
        // Right-associative power, and -x^y is -(x^y).
        operators_.push_back(u'^');
        // PushOperator is bypassed on this path, so the previous lexeme and the last operator are
        // set by hand.
        SetOperatorLexeme(u'^');
        lastOperator_ = u'^';
    } else {
        PushOperator(u'^');
    }
}

void Parser::PopUntilOpenParen() {
    while (!operators_.empty() && operators_.back() != kOpenParen) PopAndEmit();
}

bool Parser::Close() {
    if (depth_ == 0) return false;
    // Hides an operator inside the brackets from Power. In sin(-x)^2 the unary minus would
    // otherwise still count as the last operator, and the power would be pushed above sin and
    // apply to its argument.
    lastOperator_ = u')';
    PopUntilOpenParen();
    // Removes the opening marker itself, which is never emitted.
    if (!operators_.empty()) operators_.pop_back();
    --depth_;
    return true;
}

void Parser::EmitOperand() {
    // Counted for the balance test at the end of Parse.
    ++operands_;
    output_->push_back(current_);
}

// A closing parenthesis does not become the previous lexeme, so after (a) this still sees the name
// a.
bool Parser::PreviousIsOperand() const {
    return current_.kind == LexToken::kNumber || current_.kind == LexToken::kName;
}

// The imaginary unit is an operand stored as an operator lexeme, so PreviousIsOperand does not
// cover it.
bool Parser::PreviousIsImaginaryUnit() const {
    return current_.kind == LexToken::kOperator && current_.code == u'#';
}

bool Parser::PreviousIsConstant() const {
    return current_.kind == LexToken::kNumber && current_.text.size() == 1 &&
           IsConstantChar(current_.text[0]);
}

// Looks at the very next character, without skipping spaces. The scanners first move index_ to the
// last character of their lexeme so that this works.
bool Parser::NextIs(char16_t c) const {
    return index_ + 1 < text_.size() && text_[index_ + 1] == c;
}

bool Parser::PreviousCharIs(char16_t c) const {
    return index_ != 0 && text_[index_ - 1] == c;
}

bool Parser::ScanName() {
    if (PreviousIsOperand() || PreviousIsImaginaryUnit()) ImplicitMultiply();
    std::size_t end = index_ + 1;
    while (end < text_.size() && IsNameContinuation(text_[end])) ++end;
    // The longest run of name characters is one name, so xy is a single variable and not x times
    // y.
    const std::u16string_view name = text_.substr(index_, end - index_);
    const bool parenFollows = end < text_.size() && text_[end] == u'(';
    // Left on the last character of the name, because the loop in Parse steps on by one.
    index_ = end - 1;
    const FunctionId id = LookupBuiltin(name);
    if (id != kNoFunction) {
        if (!parenFollows) {
            message_.assign(name);
            message_ += u" is the name of a function.";
            return Fail(kParseFunctionName);
        }
        PushOperator(kFunctionCodeBase + id);
        // The count starts at one argument and commas raise it. It is pushed last because pushing
        // an operator can emit an earlier call, which takes its count from the back: in
        // sin(x)cos(y) the implied * emits sin first.
        counts_.push_back(1);
        return true;
    }
    current_.kind = LexToken::kName;
    current_.code = 0;
    current_.count = 0;
    current_.text.assign(name);
    EmitOperand();
    // A name that is no builtin cannot be called, so x(y+1) means x*(y+1).
    if (parenFollows) ImplicitMultiply();
    return true;
}

bool Parser::ScanNumberOrConstant() {
    const char16_t c = text_[index_];
    const bool constant = IsConstantChar(c);
    // Covers forms such as (a)2, 2π and π2. Two plain numbers separated by a space get no
    // multiplication, so "2 3" ends with two operands where one is expected and is rejected.
    const bool multiply = PreviousCharIs(u')') || PreviousCharIs(u'}') ||
                          PreviousCharIs(sym::squared) || PreviousCharIs(sym::inverse) ||
                          PreviousIsImaginaryUnit() ||
                          (constant && index_ != 0 && current_.kind == LexToken::kNumber) ||
                          (!constant && !output_->empty() && PreviousIsConstant());
    if (multiply) ImplicitMultiply();

    std::size_t end = index_ + 1;
    if (!constant) {
        bool seenPoint = c == u'.';
        while (end < text_.size() && (IsDigit(text_[end]) || text_[end] == u'.')) {
            if (text_[end] == u'.') {
                // A second decimal point is an error here and does not start a new number.
                if (seenPoint) return Fail(kParseSyntax);
                seenPoint = true;
            }
            ++end;
        }
        if (end == index_ + 1 && c == u'.') return Fail(kParseSyntax);
    }
    current_.kind = LexToken::kNumber;
    current_.code = 0;
    current_.count = 0;
    current_.text.assign(text_.substr(index_, end - index_));
    index_ = end - 1;
    EmitOperand();
    if (NextIs(u'(')) ImplicitMultiply();
    return true;
}

// Handles the lexeme that starts at index_ and may move index_ to its last character. A false
// return means Fail has already stored the error code.
bool Parser::HandleCharacter(char16_t c) {
    switch (c) {
        case u' ':
            return true;
        case u'!':
            PushOperator(u'!');
            return true;
        case u'\'': {
            int code = kMinuteCode;
            if (NextIs(u'\'')) {
                code = kSecondCode;
                ++index_;
            }
            // 30°15' needs no operator between the parts.
            if (expected_ < operands_) ++expected_;
            // The operand of a postfix mark is already in the output, so the mark is emitted at
            // once. Pushing it first releases waiting operators of the same or higher rank.
            PushOperator(code);
            PopAndEmit();
            return true;
        }
        case u'(':
            ++depth_;
            PushOperator(kOpenParen);
            return true;
        case u')':
            if (!Close()) return Fail(kParseCloseUnopened);
            if (NextIs(u'(')) ImplicitMultiply();
            return true;
        case u',': {
            ++expected_;
            // Emits what is left of the argument just finished, down to the opening marker. If no
            // marker is found, the comma stands outside any bracket.
            PopUntilOpenParen();
            if (operators_.empty()) return Fail(kParseSyntax);
            // Code -1 so that a following '-' is a unary minus.
            SetOperatorLexeme(-1);
            // For atan2(y,x) this takes the count from 1 to 2.
            if (!counts_.empty()) ++counts_.back();
            return true;
        }
        case u'-':
            // A minus with no operand before it (first lexeme, or after an
            // operator other than a list or i) is the unary minus.
            if (index_ != 0 && current_.kind != LexToken::kNone &&
                (current_.kind != LexToken::kOperator || current_.code == u'$' ||
                 current_.code == u'#')) {
                // Only the binary minus raises the expected count: 2*-3 has one binary operator
                // and two operands.
                ++expected_;
                PushOperator(u'-');
            } else {
                PushOperator(u'@');
            }
            return true;
        case u'*':
        case u'+':
        case u'/':
        case u'=':
        case sym::exponentSign:
            ++expected_;
            PushOperator(c);
            return true;
        case u'^':
            Power();
            return true;
        case u'{':
            if (PreviousIsOperand()) ImplicitMultiply();
            SetOperatorLexeme(kOpenParen);
            ++depth_;
            // Braces use the same marker as parentheses, so Close and the comma serve both.
            operators_.push_back(kOpenParen);
            counts_.push_back(1);
            return true;
        case u'}': {
            if (!Close()) return Fail(kParseCloseUnopened);
            SetOperatorLexeme(u'$');
            if (counts_.empty()) return Fail(kParseSyntax);
            // The list operator carries its element count: {a,b,c} becomes a b c $ with count 3.
            current_.count = counts_.back();
            counts_.pop_back();
            // Pushed without counting an operand, since the elements were counted already: {1,2}
            // has two operands, and its one comma raised the expected count to 2.
            output_->push_back(current_);
            if (NextIs(u'{')) ImplicitMultiply();
            return true;
        }
        case sym::degreeMark:
            PushOperator(kDegreeCode);
            PopAndEmit();
            return true;
        case sym::integralSign:
        case sym::rootSign:
            if (!NextIs(u'(')) return Fail(kParseSyntax);
            if ((current_.kind != LexToken::kNone && current_.kind != LexToken::kOperator) ||
                PreviousIsImaginaryUnit()) {
                ImplicitMultiply();
            }
            // From here on the sign is an ordinary call, so √(x) gives the same lexemes as
            // sqrt(x).
            PushOperator(c == sym::integralSign ? kIntegrateCode : kSqrtCode);
            counts_.push_back(1);
            return true;
        case sym::squared:
        case sym::inverse:
            // The sign stands for both a power and its exponent, so the expected and the actual
            // operand counts each rise by one. The lexemes for x² are x 2 ^.
            Power();
            current_.kind = LexToken::kNumber;
            current_.code = 0;
            current_.count = 0;
            current_.text = c == sym::squared ? u"2" : u"-1";
            EmitOperand();
            if (NextIs(u'(')) ImplicitMultiply();
            return true;
        case sym::i:
            if (PreviousIsOperand() || PreviousCharIs(u')') || PreviousCharIs(u'}')) {
                ImplicitMultiply();
            }
            SetOperatorLexeme(u'#');
            EmitOperand();
            return true;
        default:
            if (IsNameStart(c)) return ScanName();
            return ScanNumberOrConstant();
    }
}

bool Parser::Parse(std::u16string_view text, std::vector<LexToken>& output) {
    message_.clear();
    operators_.clear();
    counts_.clear();
    output.clear();
    // Borrowed for this call only; the pointer and the text view are reset before returning, so
    // the parser keeps no reference to the caller's data.
    output_ = &output;
    lastOperator_ = 0;
    current_ = LexToken();
    text_ = text;
    index_ = 0;
    errorCode_ = kParseNoError;
    depth_ = 0;
    operands_ = 0;
    // A valid expression has one operand more than it has binary operators and commas, so a+b*c
    // expects 3.
    expected_ = 1;

    bool ok = true;
    if (text.empty()) {
        ok = Fail(kParseEmpty);
    } else {
        output.reserve(2 * text.size());
        operators_.reserve(text.size());
        counts_.reserve(text.size() / 2);
        for (; index_ < text.size(); ++index_) {
            if (!HandleCharacter(text[index_])) {
                ok = false;
                break;
            }
        }
    }
    // Tested while brackets may still be open; closing them below adds no operands.
    if (ok && expected_ != operands_) ok = Fail(kParseUnbalanced);
    if (ok) {
        // Parentheses and braces left open close themselves (a brace closed
        // this way builds no list).
        while (depth_ > 0) Close();
        while (!operators_.empty()) PopAndEmit();
    }
    operators_.clear();
    counts_.clear();
    current_ = LexToken();
    text_ = {};
    output_ = nullptr;
    return ok;
}

Token ToProgramToken(const LexToken& lexeme) {
    Token token;
    switch (lexeme.kind) {
        case LexToken::kOperator:
            token.kind = Token::kOperator;
            token.code = lexeme.code;
            token.count = lexeme.count;
            break;
        case LexToken::kNumber:
            // Tested before the number case, since LiteralValue would read the character of a
            // constant as 0.
            if (lexeme.text.size() == 1 && IsConstantChar(lexeme.text[0])) {
                token.kind = Token::kIdentifier;
                token.name = lexeme.text;
            } else if (lexeme.text.size() == 1 && lexeme.text[0] == sym::infinity) {
                token.kind = Token::kInfinity;
            } else {
                token.kind = Token::kNumber;
                token.value = LiteralValue(lexeme.text);
            }
            break;
        case LexToken::kName:
            token.kind = Token::kIdentifier;
            token.name = lexeme.text;
            break;
        case LexToken::kBuiltin:
            token.kind = Token::kBuiltin;
            // Removes the base again, leaving the plain function id.
            token.code = lexeme.code - kFunctionCodeBase;
            token.count = lexeme.count;
            break;
        default:
            break;
    }
    return token;
}

// Appends to the program without clearing it, so a caller that wants only this input has to empty
// it first, as Calculate does.
void ConvertToProgram(const std::vector<LexToken>& lexemes, std::vector<Token>& program) {
    program.reserve(program.size() + lexemes.size());
    for (const LexToken& lexeme : lexemes) program.push_back(ToProgramToken(lexeme));
}

}  // namespace vellmark
