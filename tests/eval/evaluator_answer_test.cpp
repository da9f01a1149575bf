// The answer line for a calculation's result.
#include <gtest/gtest.h>

#include <string>

#include "engine/eval/calc_context.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/calculate.h"
#include "present/text/answer_text.h"
#include "tests/support/symbol_text.h"

namespace vellmark {
namespace {

using namespace test_support;

// Evaluates input text in a fresh context and checks the answer line made from the result.
// Calculate has to run first, because AnswerForResult takes everything from the context it filled.
// The tests separate three outcomes: a finite number gets a text and its real and imaginary parts,
// a result that depends on x gets no text but the symbolic flag, and anything else reads "error".
AnswerLine AnswerFor(std::u16string_view input, bool fractions = false, int angleMode = 0) {
    CalcContext context;
    context.angleMode = angleMode;
    const bool ok = Calculate(context, input);
    EXPECT_TRUE(ok) << Narrow(std::u16string(input));
    return AnswerForResult(context, fractions);
}

TEST(AnswerForResult, NumbersAndTheirForms) {
    struct Case {
        std::u16string input;
        bool fractions;
        int angleMode;
        std::u16string text;
    };
    // Values are rounded to ten decimals, so 2/3 ends in 7. Angle mode 1 is degrees, which makes
    // sin(30) one half. The fractions flag turns 3/4 into a ratio but leaves 0.01 as a decimal.
    const Case cases[] = {
        {u"1/3", false, 0, u"0.3333333333"},
        {u"2/3", false, 0, u"0.6666666667"},
        {u"4+12", false, 0, u"16"},
        {u"sin(30)", true, 1, u"1/2"},
        {u"sin(30)", false, 1, u"0.5"},
        {u"3/4", true, 0, u"3/4"},
        {u"0.01", true, 0, u"0.01"},
        {kPi, false, 0, u"3.1415926536"},
        {kE + u"^(" + kI + kPi + u")", false, 0, u"-1"},
        {u"3+4" + kI, false, 0, u"3+4" + kI},
        {u"-2" + kI, false, 0, u"-2" + kI},
        // Real answers below 0.001 are scientific; 0.001 itself is not.
        {u"0.0001", false, 0, u"1" + kExponentSign + u"-4"},
        {u"-0.00025", false, 0, u"-2.5" + kExponentSign + u"-4"},
        {u"0.001", false, 0, u"0.001"},
        {u"0", false, 0, u"0"},
        {u"2" + kExponentSign + u"10", false, 0, u"2" + kExponentSign + u"10"},
        // Functions of exact arguments are approximated.
        {u"sin(1)", false, 0, u"0.8414709848"},
        {u"8^(1/2)", false, 0, u"2.8284271247"},
    };
    for (const Case& c : cases) {
        AnswerLine line = AnswerFor(c.input, c.fractions, c.angleMode);
        EXPECT_EQ(line.text, c.text) << Narrow(c.input) << " gave " << Narrow(line.text);
        EXPECT_FALSE(line.symbolic);
    }
}

TEST(AnswerForResult, KeepsTheNumericValue) {
    // Both parts are small integers, which a double holds exactly, so they are compared without a
    // tolerance.
    AnswerLine line = AnswerFor(u"3+4" + kI);
    EXPECT_EQ(line.re, 3.0);
    EXPECT_EQ(line.im, 4.0);
}

TEST(AnswerForResult, NonFiniteAndNonNumbersReadError) {
    // Each of these calculates successfully, as AnswerFor checks; it is the result that has no
    // finite number to show. 10^400 lies beyond the range of a double, about 1.8e308, and y+1 has
    // a variable other than x.
    const std::u16string inputs[] = {u"1/0", u"0/0", kInf, u"{1,2}", u"y+1", u"10^400"};
    for (const std::u16string& input : inputs) {
        AnswerLine line = AnswerFor(input);
        EXPECT_EQ(line.text, u"error") << Narrow(input);
        EXPECT_EQ(line.re, 0.0);
        EXPECT_FALSE(line.symbolic);
    }
}

TEST(AnswerForResult, DependingOnXIsSymbolicAndEmpty) {
    // The test for x comes before the test for a number: {x,1} is symbolic although the list {1,2}
    // reads "error".
    const std::u16string inputs[] = {u"x", u"2x+1", u"sin(x)", u"{x,1}"};
    for (const std::u16string& input : inputs) {
        AnswerLine line = AnswerFor(input);
        EXPECT_TRUE(line.text.empty()) << Narrow(input);
        EXPECT_TRUE(line.symbolic) << Narrow(input);
    }
}

TEST(DependsOnX, LooksEverywhereInTheTree) {
    CalcContext context;
    ASSERT_TRUE(Calculate(context, u"sin(y)+{2,ln(x)}"));
    EXPECT_TRUE(DependsOnX(context.result));
    // The context still holds the previous result, which contains x, so this calculation must
    // succeed for the next check to mean anything.
    ASSERT_TRUE(Calculate(context, u"sin(y)+xy"));
    EXPECT_FALSE(DependsOnX(context.result));  // "xy" is one name
}

}  // namespace
}  // namespace vellmark
