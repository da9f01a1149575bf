/*
 * Compares the parser's postfix output with short readable strings. RunCases widens each input,
 * ParseToString parses it with a new Parser, and Render turns the lexemes into words; a failure
 * becomes "error N", so one kind of table row covers both outcomes. Some tests use a Parser
 * directly, where its message, its reuse after an error or the emptying of the output matters. The
 * conversion tests follow the lexemes one step further, to program tokens and their numeric
 * values.
 */
#include "engine/lang/parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/lang/builtins.h"
#include "tests/support/symbol_text.h"

namespace vellmark {
namespace {

using test_support::kE;
using test_support::kPi;
using test_support::Narrow;

// Symbols of the input text, for readable test inputs.
#define PI "\u00ED"
// These are macros because only string literals join with their neighbours at compile time, as in
// "30" DEG "15'".
#define EE "\u00DC"
#define II "\u00DD"
#define INF "\u00DB"
#define EXP "\u0080"
#define DEG "\u0083"
#define INTEGRAL "\u0084"
#define SQUARED "\u0085"
#define INVERSE "\u0086"
#define ROOT "\u0087"

// The postfix output as words: operands by their text, i for the imaginary
// unit, $n for a list of n, E for the exponent sign, name:count for calls and
// deg/min/sec for the angle marks.
std::string Render(const std::vector<LexToken>& output) {
    std::string out;
    for (const LexToken& t : output) {
        if (!out.empty()) out += ' ';
        switch (t.kind) {
            case LexToken::kNumber:
            case LexToken::kName:
                out += Narrow(t.text);
                break;
            case LexToken::kOperator:
                // The special operators are handled before the plain cast at the end, which is
                // right only for ASCII codes; the exponent sign lies outside that range and would
                // come out as a broken character.
                if (t.code == u'$') {
                    out += "$" + std::to_string(t.count);
                } else if (t.code == u'#') {
                    out += "i";
                } else if (t.code == sym::exponentSign) {
                    out += "E";
                } else {
                    out += static_cast<char>(t.code);
                }
                break;
            case LexToken::kBuiltin: {
                // Calls carry their function id shifted by kFunctionCodeBase, so the base has to
                // be taken off before comparing with the fn constants.
                const FunctionId id = t.code - kFunctionCodeBase;
                if (id == fn::degreeMark) {
                    out += "deg";
                } else if (id == fn::minuteMark) {
                    out += "min";
                } else if (id == fn::secondMark) {
                    out += "sec";
                } else {
                    // The name is looked up from the id, not taken from the input, so the root
                    // sign and the word sqrt both appear as sqrt:1.
                    out += Narrow(BuiltinInputName(id)) + ":" + std::to_string(t.count);
                }
                break;
            }
            default:
                // No expected string contains a question mark, so a lexeme of an unforeseen kind
                // makes the comparison fail.
                out += "?";
        }
    }
    return out;
}

std::u16string Widen(std::string_view utf8) {
    // Test inputs use only code points below U+0800.
    std::u16string out;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        // The byte is held as unsigned because plain char may be signed; a byte of 0x80 or more
        // would then be negative and pass the ASCII test below.
        unsigned char c = utf8[k];
        if (c < 0x80) {
            out += char16_t(c);
        } else {
            out += char16_t(((c & 0x1F) << 6) | (utf8[++k] & 0x3F));
        }
    }
    return out;
}

// "postfix words" on success, "error N" on failure.
std::string ParseToString(std::u16string_view text) {
    Parser parser;
    std::vector<LexToken> output;
    if (!parser.Parse(text, output)) {
        EXPECT_TRUE(output.empty());
        return "error " + std::to_string(parser.ErrorCode());
    }
    EXPECT_EQ(parser.ErrorCode(), kParseNoError);
    return Render(output);
}

struct Case {
    const char* input;
    const char* expected;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The expected text is converted for the comparison with a std::string, so contents are
        // compared, not pointers. The raw input is streamed to identify the row.
        EXPECT_EQ(ParseToString(Widen(c.input)), c.expected) << "input: " << c.input;
    }
}

TEST(Parser, PrecedenceAndAssociativity) {
    // In the expected strings @ is the unary minus and - the binary one. A power binds tighter
    // than a sign before it, so -2^2 is -(2^2), whereas in -3! the sign is applied before the
    // factorial. Chained powers group from the right, yet x^(y)^z with its parenthesised exponent
    // groups from the left.
    RunCases({
        {"1+2*3", "1 2 3 * +"},
        {"1*2+3", "1 2 * 3 +"},
        {"8/4/2", "8 4 / 2 /"},
        {"1-2-3", "1 2 - 3 -"},
        {"2x^2", "2 x 2 ^ *"},
        {"-2^2", "2 2 ^ @"},
        {"-x^2", "x 2 ^ @"},
        {"-(x)^2", "x 2 ^ @"},
        {"2^-1", "2 1 @ ^"},
        {"2*-3", "2 3 @ *"},
        {"--1", "1 @ @"},
        {"2*--3", "2 3 @ @ *"},
        {"2^--3", "2 3 @ @ ^"},
        {"-x--y", "x @ y @ -"},
        {"-3" EXP "5", "3 @ 5 E"},
        {"-3!", "3 @ !"},
        {"x^y^z", "x y z ^ ^"},
        {"(x^y)^z", "x y ^ z ^"},
        {"x^(y)^z", "x y ^ z ^"},
        {"2^3*4^5", "2 3 ^ 4 5 ^ *"},
        {"5!", "5 !"},
        {"2*3!", "2 3 ! *"},
        {"3" EXP "5", "3 5 E"},
        {"3" EXP "-5", "3 5 @ E"},
        {"2*3" EXP "5", "2 3 5 E *"},
        {"x=2", "x 2 ="},
        {"1+2=3", "1 2 + 3 ="},
        {"y = 3", "y 3 ="},
        {" -3", "3 @"},
    });
}

TEST(Parser, CallsListsAndCounts) {
    // The number after a call or a $ is the count of its arguments or elements. It follows the
    // text and is not compared with what the function accepts: sin(cos(x),2) parses as sin:2.
    // Names are case-sensitive, so Sin(x) is a variable Sin times x.
    RunCases({
        {"sin(x)^2", "x sin:1 2 ^"},
        {"atan2(1, 2)", "1 2 atan2:2"},
        {"atan2(1,-2)", "1 2 @ atan2:2"},
        {"{1, 2, 3}", "1 2 3 $3"},
        {"{{1,2},{3,4}}", "1 2 $2 3 4 $2 $2"},
        {"{1,2}-1", "1 2 $2 1 -"},
        {"{1,2}{3,4}", "1 2 $2 3 4 $2 *"},
        {"Solve(x+1=2, x)", "x 1 + 2 = x Solve:2"},
        {"sin(cos(x),2)", "x cos:1 2 sin:2"},
        {"exp(x)", "x exp:1"},
        {EE "^x", "e x ^"},
        {"sqrt(4)", "4 sqrt:1"},
        {ROOT "(4)", "4 sqrt:1"},
        {INTEGRAL "(x,x)", "x x Integrate:2"},
        {"sin(2", "2 sin:1"},
        {"Sin(x)", "Sin x *"},
        {"sin(x)cos(x)", "x sin:1 x cos:1 *"},
    });
}

TEST(Parser, LexemesOfNamesAndNumbers) {
    // The inverse sign yields the single literal -1 and not a 1 followed by @. Angle marks bind
    // more loosely than a power or a sign, so 2^30 with a degree mark converts the whole power.
    // Narrow shows the unit 0xDE as its decimal value, <222>.
    RunCases({
        {"3.14", "3.14"},
        {"5.", "5."},
        {".5", ".5"},
        {"x2", "x2"},
        {"_a1", "_a1"},
        {"\u00DEx", "<222>x"},
        {"2x", "2 x *"},
        {"2 x", "2 x *"},
        {"30" DEG, "30 deg"},
        {"30'", "30 min"},
        {"30''", "30 sec"},
        {"30" DEG "15'", "30 deg 15 min"},
        {"30" DEG "15'20''", "30 deg 15 min 20 sec"},
        {"2^30" DEG, "2 30 ^ deg"},
        {"-30" DEG, "30 @ deg"},
        {"{30" DEG ", 45" DEG "}", "30 deg 45 deg $2"},
        {"sin(30" DEG ")", "30 deg sin:1"},
        {"x" SQUARED, "x 2 ^"},
        {"x" INVERSE, "x -1 ^"},
        {"x" SQUARED "(3)", "x 2 ^ 3 *"},
        {INF, "inf"},
        {"&", "&"},
        {"1&", "error 1"},
    });
}

TEST(Parser, ImplicitMultiplication) {
    // A product is inserted where two operands meet, but not for all pairs: pi before x works,
    // while x before pi, or i before i, leaves two operands without an operator and ends in error
    // 1. After i a minus is binary, so no product is inserted there.
    RunCases({
        {"2(x+1)", "2 x 1 + *"},
        {"(x+1)(x-1)", "x 1 + x 1 - *"},
        {"2" PI, "2 pi *"},
        {PI "x", "pi x *"},
        {PI "2", "pi 2 *"},
        {PI PI, "pi pi *"},
        {PI "(2)", "pi 2 *"},
        {"3" II, "3 i *"},
        {II "2", "i 2 *"},
        {II "x", "i x *"},
        {"(2)" II, "2 i *"},
        {"(2)" PI, "2 pi *"},
        {"(2)3", "2 3 *"},
        {"2" SQUARED PI, "2 2 ^ pi *"},
        {"x(2)", "x 2 *"},
        {"2sin(x)", "2 x sin:1 *"},
        {"2" ROOT "(4)", "2 4 sqrt:1 *"},
        {II ROOT "(4)", "i 4 sqrt:1 *"},
        {"x{1,2}", "x 1 2 $2 *"},
        {II "-1", "i 1 -"},
        {"x" PI, "error 1"},
        {II II, "error 1"},
    });
}

TEST(Parser, Errors) {
    // Error 4 covers malformed numbers, a comma outside a list or call, and a root or integral
    // sign without its parenthesis; 5 is a closing bracket that nothing opened, and 6 a function
    // name without its arguments. The two rows with unclosed parentheses succeed and mark the
    // border to these errors.
    RunCases({
        {"", "error 16"},     {"2+", "error 1"},     {"3!-1", "error 1"},
        {"{}", "error 1"},    {"sin()", "error 1"},  {"1 2", "error 1"},
        {"+", "error 1"},     {"3.1.4", "error 4"},  {".", "error 4"},
        {"1..2", "error 4"},  {"2*.", "error 4"},    {"1,2", "error 4"},
        {"(1}", "error 4"},   {ROOT "4", "error 4"}, {INTEGRAL "x", "error 4"},
        {ROOT, "error 4"},    {"2+3)", "error 5"},   {")", "error 5"},
        {"}", "error 5"},     {"(2+3", "2 3 +"},     {"((1", "1"},
        {"sin 2", "error 6"}, {"sin", "error 6"},    {"2Integrate", "error 6"},
    });
}

TEST(Parser, UnclosedBraceBuildsNoList) {
    // The $ is emitted by the closing brace. Without one, {1,2 parses but leaves two separate
    // values; in sin(1} the brace makes a list of one element, which then becomes the only
    // argument of sin.
    RunCases({
        {"{1,2", "1 2"},
        {"sin(1}", "1 $1 sin:1"},
    });
}

TEST(Parser, FunctionNameMessage) {
    // One parser serves all three texts, so the test also shows that neither the code nor the
    // message of a parse carries over into the next.
    Parser parser;
    std::vector<LexToken> output;
    EXPECT_FALSE(parser.Parse(u"1+sin 2", output));
    EXPECT_EQ(parser.ErrorCode(), kParseFunctionName);
    EXPECT_EQ(parser.Message(), u"sin is the name of a function.");

    EXPECT_FALSE(parser.Parse(u"(2+", output));
    EXPECT_EQ(parser.ErrorCode(), kParseUnbalanced);
    // Only the function name error sets a message here; the empty text proves that the one about
    // sin has been cleared.
    EXPECT_TRUE(parser.Message().empty());

    EXPECT_TRUE(parser.Parse(u"2+3", output));
    EXPECT_EQ(parser.ErrorCode(), kParseNoError);
    EXPECT_EQ(Render(output), "2 3 +");
}

TEST(Parser, FailureEmptiesTheOutput) {
    Parser parser;
    // The output starts with old lexemes, and the offending parenthesis is the last character of
    // the text. Neither the old content nor anything produced before the error may remain.
    std::vector<LexToken> output(3, LexToken{LexToken::kName, 0, 0, u"old"});
    EXPECT_FALSE(parser.Parse(u"1+2+3+4)", output));
    EXPECT_TRUE(output.empty());
}

TEST(ProgramConversion, LexemesBecomeTokens) {
    Parser parser;
    std::vector<LexToken> output;
    ASSERT_TRUE(parser.Parse(Widen("{5.,.5," PI "," EE "," INF ",x}*atan2(1,2)" DEG), output));
    std::vector<Token> program;
    program.push_back(Token{Token::kNumber, 0, 0, 7.0, u""});  // conversion appends
    ConvertToProgram(output, program);
    // One token was there before, then come six list elements, the $, the arguments 1 and 2,
    // atan2, the degree mark and the product: 1 + 6 + 1 + 2 + 1 + 1 + 1 = 13.
    ASSERT_EQ(program.size(), 13u);
    EXPECT_EQ(program[0].value, 7.0);
    EXPECT_EQ(program[1], (Token{Token::kNumber, 0, 0, 5.0, u""}));
    EXPECT_EQ(program[2], (Token{Token::kNumber, 0, 0, 0.5, u""}));
    // The constants pi and e stay identifiers that carry their symbol as text, without a numeric
    // value; infinity gets a token kind of its own and no text.
    EXPECT_EQ(program[3], (Token{Token::kIdentifier, 0, 0, 0.0, kPi}));
    EXPECT_EQ(program[4], (Token{Token::kIdentifier, 0, 0, 0.0, kE}));
    EXPECT_EQ(program[5], (Token{Token::kInfinity, 0, 0, 0.0, u""}));
    EXPECT_EQ(program[6], (Token{Token::kIdentifier, 0, 0, 0.0, u"x"}));
    EXPECT_EQ(program[7], (Token{Token::kOperator, u'$', 6, 0.0, u""}));
    // The token holds the bare function id; the kFunctionCodeBase that the lexeme carried has been
    // removed by the conversion.
    EXPECT_EQ(program[10], (Token{Token::kBuiltin, fn::atan2, 2, 0.0, u""}));
    EXPECT_EQ(program[11], (Token{Token::kBuiltin, fn::degreeMark, 1, 0.0, u""}));
    EXPECT_EQ(program[12], (Token{Token::kOperator, u'*', 1, 0.0, u""}));
}

TEST(ProgramConversion, LiteralValues) {
    struct ValueCase {
        std::u16string text;
        double value;
    };
    // No text is refused here: whatever does not start like a number becomes 0, a value too large
    // becomes HUGE_VAL and one too small becomes 0. The last row has more digits than a double can
    // hold and yields the nearest one.
    const ValueCase cases[] = {
        {u"3.14", 3.14},
        {u"007", 7.0},
        {u"-1", -1.0},      // the superscript -1
        {u"\u00DB5", 0.0},  // a literal that does not start with a number
        {u"&12", 0.0},
        {u"\t5", 5.0},  // leading C white space is skipped
        {u"1" + std::u16string(400, u'0'), HUGE_VAL},
        {u"0." + std::u16string(400, u'0') + u"1", 0.0},
        {u"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const ValueCase& c : cases) {
        // The lexeme is built by hand, because the parser need not produce such texts as number
        // lexemes.
        Token token = ToProgramToken(LexToken{LexToken::kNumber, 0, 0, c.text});
        EXPECT_EQ(token.kind, Token::kNumber);
        EXPECT_EQ(token.value, c.value) << Narrow(c.text);
    }
}

}  // namespace
}  // namespace vellmark
