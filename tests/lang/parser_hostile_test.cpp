// Inputs no user would type: deep nesting, very long texts, every code unit
// and long operator runs must give a result or an error, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/lang/builtins.h"
#include "engine/lang/parser.h"
#include "tests/support/symbol_text.h"

namespace vellmark {
namespace {

std::u16string Repeat(std::u16string_view part, std::size_t times) {
    // The output size is known in advance, so a single reservation avoids regrowing the text for
    // the very long inputs below; zero repetitions give an empty text.
    std::u16string out;
    out.reserve(part.size() * times);
    for (std::size_t k = 0; k < times; ++k) out += part;
    return out;
}

// Lists the codes a failed parse may report. kParseNoError is not among them, so a parser that
// fails without setting a code is caught as well.
bool IsParserCode(int code) {
    return code == kParseUnbalanced || code == kParseSyntax || code == kParseCloseUnopened ||
           code == kParseFunctionName || code == kParseEmpty;
}

// Parses and converts; checks the success/failure contract.
bool ParseChecked(std::u16string_view text, std::vector<LexToken>& output) {
    // A new parser for each text keeps the cases independent, while the output vector comes from
    // the caller and may still hold the previous result.
    Parser parser;
    const bool ok = parser.Parse(text, output);
    if (ok) {
        EXPECT_EQ(parser.ErrorCode(), kParseNoError);
        EXPECT_FALSE(output.empty());
        std::vector<Token> program;
        ConvertToProgram(output, program);
        // Conversion is one to one: each lexeme becomes exactly one program token.
        EXPECT_EQ(program.size(), output.size());
    } else {
        EXPECT_TRUE(IsParserCode(parser.ErrorCode())) << parser.ErrorCode();
        // Many callers pass the same vector again and again, so this also proves that lexemes of
        // an earlier success do not survive a failure.
        EXPECT_TRUE(output.empty());
    }
    return ok;
}

int ErrorOf(std::u16string_view text) {
    Parser parser;
    std::vector<LexToken> output;
    parser.Parse(text, output);
    return parser.ErrorCode();
}

TEST(ParserHostile, TenThousandNestedParentheses) {
    std::vector<LexToken> output;
    ASSERT_TRUE(ParseChecked(Repeat(u"(", 10000) + u"1" + Repeat(u")", 10000), output));
    // Parentheses only steer the order and leave nothing in the postfix output, so 10000 pairs
    // around 1 reduce to the 1 alone.
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(output[0].text, u"1");

    ASSERT_TRUE(ParseChecked(Repeat(u"(", 10000) + u"1", output));
    EXPECT_EQ(output.size(), 1u);

    EXPECT_EQ(ErrorOf(u"1" + Repeat(u")", 10000)), kParseCloseUnopened);
    // Unlike the unclosed parentheses above, these braces contain no operand, so there is nothing
    // to build a result from.
    EXPECT_EQ(ErrorOf(Repeat(u"{", 10000)), kParseUnbalanced);
}

TEST(ParserHostile, DeeplyNestedCalls) {
    std::vector<LexToken> output;
    ASSERT_TRUE(ParseChecked(Repeat(u"sin(", 10000) + u"1", output));
    // One operand and 10000 calls. The innermost call is emitted first, and each call takes the
    // single value below it as its argument.
    ASSERT_EQ(output.size(), 10001u);
    EXPECT_EQ(output.back().code, kFunctionCodeBase + fn::sin);
    EXPECT_EQ(output.back().count, 1);

    ASSERT_TRUE(ParseChecked(Repeat(u"{", 10000) + u"1" + Repeat(u"}", 10000), output));
    // Braces, unlike parentheses, do leave a lexeme: each closed pair adds a $ that builds a list,
    // here 10000 of them after the 1.
    ASSERT_EQ(output.size(), 10001u);
    EXPECT_EQ(output.back().code, u'$');
}

TEST(ParserHostile, HundredThousandCharacters) {
    std::vector<LexToken> output;
    ASSERT_TRUE(ParseChecked(Repeat(u"1+", 49999) + u"1", output));
    // 50000 operands and 49999 plus signs.
    EXPECT_EQ(output.size(), 99999u);

    ASSERT_TRUE(ParseChecked(Repeat(u"x", 100000), output));
    // Adjacent letters form one long name; no multiplication is inserted between them.
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(output[0].text.size(), 100000u);

    ASSERT_TRUE(ParseChecked(Repeat(u"9", 100000), output));
    std::vector<Token> program;
    ConvertToProgram(output, program);
    // The literal is far beyond the range of a double and becomes HUGE_VAL; this is not treated as
    // a parse error.
    EXPECT_EQ(program[0].value, HUGE_VAL);

    // The same commas are refused at the top level but accepted inside braces, where 49999 commas
    // separate 50000 elements.
    EXPECT_EQ(ErrorOf(Repeat(u"1,", 49999) + u"1"), kParseSyntax);
    ASSERT_TRUE(ParseChecked(u"{" + Repeat(u"1,", 49999) + u"1}", output));
    EXPECT_EQ(output.back().count, 50000);
    EXPECT_TRUE(ParseChecked(Repeat(u"2x", 50000), output));
    // i i gets no multiplication between them.
    EXPECT_EQ(ErrorOf(Repeat(test_support::kI, 50000) + u"1"), kParseUnbalanced);
}

TEST(ParserHostile, LongOperatorRuns) {
    std::vector<LexToken> output;
    // Unary minus chains and power towers parse; runs of binary operators do not.
    EXPECT_TRUE(ParseChecked(Repeat(u"-", 100000) + u"1", output));
    // The first minus after the operand is the binary one; the remaining 99997 are unary signs of
    // the last operand.
    EXPECT_TRUE(ParseChecked(u"1" + Repeat(u"-", 99998) + u"1", output));
    // Powers group from the right, so all 50000 operators stay pending until the last operand has
    // been read.
    EXPECT_TRUE(ParseChecked(Repeat(u"2^", 50000) + u"2", output));
    EXPECT_TRUE(ParseChecked(u"2" + Repeat(test_support::kSquared, 100000), output));
    EXPECT_TRUE(ParseChecked(u"5" + Repeat(u"!", 100000), output));
    // Two apostrophes in a row read as one mark for seconds. The odd number ensures that the run
    // cannot consist of such pairs alone.
    EXPECT_TRUE(ParseChecked(u"30" + Repeat(u"'", 100001), output));
    EXPECT_EQ(ErrorOf(u"1" + Repeat(u"+", 100000) + u"1"), kParseUnbalanced);
    EXPECT_EQ(ErrorOf(Repeat(u"^", 100000)), kParseUnbalanced);
    EXPECT_EQ(ErrorOf(Repeat(u",", 100000)), kParseSyntax);
    // Text made only of blanks is reported as unbalanced, not as kParseEmpty.
    EXPECT_EQ(ErrorOf(Repeat(u" ", 100000)), kParseUnbalanced);
}

TEST(ParserHostile, EveryCodeUnit) {
    std::vector<LexToken> output;
    // The counter is wider than a code unit on purpose: a 16-bit one would wrap from 0xFFFF to 0
    // and the loop would never end.
    for (std::uint32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const char16_t c = static_cast<char16_t>(unit);
        const std::u16string alone(1, c);
        SCOPED_TRACE(unit);
        // Each unit is tried alone, between operands, inside parentheses, directly before an
        // opening one, and doubled in an unclosed call. The return value is ignored, because
        // either outcome is fine as long as ParseChecked finds it consistent.
        ParseChecked(alone, output);
        ParseChecked(u"1" + alone + u"2", output);
        ParseChecked(u"(" + alone + u")", output);
        ParseChecked(alone + u"(x", output);
        ParseChecked(u"sin(" + alone + alone, output);
        // Stops at the first bad unit, which SCOPED_TRACE names, instead of repeating a similar
        // failure for thousands of others.
        if (::testing::Test::HasFailure()) break;
    }
}

// A small deterministic generator, so that failures reproduce.
class Lcg {
  public:
    explicit Lcg(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Next() {
        // The unsigned arithmetic wraps modulo 2^64, which is well defined and part of the method.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The upper 31 bits are returned, because the low bits of such a generator repeat after
        // short periods.
        return static_cast<std::uint32_t>(state_ >> 33);
    }

  private:
    std::uint64_t state_;
};

TEST(ParserHostile, RandomMixesOfTheNotation) {
    const std::u16string alphabet =
        u"0123456789.+-*/^=!(),{}' xyeiab" +
        std::u16string{sym::exponentSign, sym::degreeMark, sym::integralSign,
                       sym::squared,      sym::inverse,    sym::rootSign,
                       sym::infinity,     sym::e,          sym::i,
                       sym::pi,           sym::firstLetter};
    const std::u16string_view words[] = {u"sin(", u"atan2(", u"Solve(", u"sin", u"Clear("};
    Lcg random(12345);
    std::vector<LexToken> output;
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        const std::uint32_t length = random.Next() % 40;
        for (std::uint32_t k = 0; k < length; ++k) {
            // The 5 is the number of entries in words and must change with it. Picks below
            // alphabet.size() add one character; a pick of alphabet.size() + 2 adds words[2], so
            // the subtraction below stays within the array.
            const std::uint32_t pick = random.Next() % (alphabet.size() + 5);
            if (pick < alphabet.size()) {
                text += alphabet[pick];
            } else {
                text += words[pick - alphabet.size()];
            }
        }
        ParseChecked(text, output);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "round " << round;
            break;
        }
    }
}

}  // namespace
}  // namespace vellmark
