/*
 * Runs Calculate from input text to stored answer or error message. Many tests go through Calc,
 * which performs one calculation on a context owned by the test and gathers the return flag, the
 * error code and the message into an Outcome; the answer stays in context.result and is read from
 * there. Because a context outlives a calculation, several tests first store a known answer and
 * then check that a failing input leaves it in place. Others cover the limits on input length and
 * work, cancellation through a flag, and two threads calculating in different angle modes.
 */
#include "engine/lang/calculate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <string>
#include <thread>

#include "engine/core/angle_mode.h"
#include "engine/core/function_id.h"
#include "engine/core/work_budget.h"
#include "engine/eval/calc_context.h"

namespace vellmark {
namespace {

// The rows -1 and 1000000 lie far outside the listed codes on either side and must still yield the
// general syntax text. Streaming c.code names the failing row, since many rows share one message.
TEST(MessageForCode, TableAndFallback) {
    struct Case {
        int code;
        std::u16string_view message;
    };
    const Case cases[] = {
        {0, u"Lists must be the same length"},
        {1, u"Syntax Error"},
        {2, u"Too many open parentheses found."},
        {3, u"Too many closing parentheses found."},
        {4, u"Syntax Error"},
        {5, u"Not enough parenthesis found."},
        {6, u"A function cannot be used as a variable."},
        {7, u"The variable was not found."},
        {8, u"Matrix Error"},
        {10, u"Matrix Error"},
        {11, u"Error"},
        {12, u"Matrix Error"},
        {15, u"Matrix Error"},
        {16, u"No equation to solve"},
        {17, u"Syntax Error"},
        {18, u"OverFlow"},
        {19, u"Too many variables"},
        {20, u"Too many parameters"},
        {21, u"Syntax Error"},
        {-1, u"Syntax Error"},
        {1000000, u"Syntax Error"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageForCode(c.code), c.message) << c.code;
}

struct Outcome {
    bool ok;
    int errorCode;
    std::u16string message;
};

Outcome Calc(CalcContext& context, std::u16string_view input, VariableStore* store = nullptr) {
    // The message starts out filled so that a test expecting it empty also proves that Calculate
    // clears it on success.
    std::u16string message = u"stale";
    const bool ok = Calculate(context, input, store, message);
    // The error code is read only after the call has finished, because Calculate reports it
    // through the context and not through its return value.
    return {ok, context.errorCode, message};
}

// The comparison is exact, with no tolerance, which suits the whole-number answers it is used for.
bool IsNumber(const ExprNode& node, double value) {
    return node.isPlainNumber() && node.value == Number(value);
}

TEST(Calculate, ParserFailuresBecomeMessages) {
    struct Case {
        std::u16string_view input;
        int code;
        std::u16string_view message;
    };
    // Each message is the text for the code behind the prefix "Error: ", except for code 6: there
    // the message names the function that was used without its parentheses, and the general text
    // of MessageForCode(6) does not appear.
    const Case cases[] = {
        {u"", 16, u"Error: No equation to solve"},
        {u"sin 2", 6, u"Error: sin is the name of a function."},
        {u"2+Expand", 6, u"Error: Expand is the name of a function."},
        {u"2+", 1, u"Error: Syntax Error"},
        {u"2+3)", 5, u"Error: Not enough parenthesis found."},
        {u"3.1.4", 4, u"Error: Syntax Error"},
        {u"1,2", 4, u"Error: Syntax Error"},
    };
    for (const Case& c : cases) {
        CalcContext context;
        // A token left in the program, as after an earlier calculation. The check at the end of
        // the loop proves that a failed parse removes it, so no old program remains beside the new
        // error.
        context.program.push_back(Token{Token::kNumber, 0, 0, 1.0, u""});
        Outcome outcome = Calc(context, c.input);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.errorCode, c.code);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(context.program.empty());
    }
}

TEST(Calculate, SuccessLeavesTheAnswerAndNoMessage) {
    CalcContext context;
    // The missing closing parenthesis is tolerated: the input counts as (2+3).
    Outcome outcome = Calc(context, u"(2+3");
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(outcome.message.empty());
    EXPECT_EQ(outcome.errorCode, -1);
    EXPECT_TRUE(IsNumber(context.result, 5.0));
    // The postfix program is 2, 3 and +; the parenthesis leaves no token of its own.
    EXPECT_EQ(context.program.size(), 3u);
}

TEST(Calculate, RunsOfUnaryMinus) {
    struct Case {
        std::u16string_view input;
        double value;
    };
    // Each minus in a run is applied separately: ---2 goes from 2 to -2, 2 and -2, and in 2*--3
    // the two signs cancel before the product, giving 6.
    const Case cases[] = {{u"--1", 1.0}, {u"---2", -2.0}, {u"2*--3", 6.0}, {u" -3", -3.0}};
    for (const Case& c : cases) {
        CalcContext context;
        ASSERT_TRUE(Calculate(context, c.input)) << std::string(c.input.begin(), c.input.end());
        EXPECT_TRUE(IsNumber(context.result, c.value));
    }
}

TEST(Calculate, FailureKeepsThePreviousAnswer) {
    CalcContext context;
    ASSERT_TRUE(Calculate(context, u"6*7"));
    // All four inputs run on the same context, so 42 has to survive every failure in turn. They
    // cover different routes: 2+ already fails in the parser, while (1,2) parses and fails only in
    // the evaluator.
    for (std::u16string_view bad : {u"2+", u"(1,2)", u"", u"5!!x!"}) {
        EXPECT_FALSE(Calculate(context, bad));
        EXPECT_TRUE(IsNumber(context.result, 42.0)) << std::string(bad.begin(), bad.end());
    }
}

TEST(Calculate, EvaluatorFailuresBecomeMessages) {
    CalcContext context;
    // Two values left on the stack: a coded failure of the evaluator.
    Outcome outcome = Calc(context, u"(1,2)");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.errorCode, 4);
    EXPECT_EQ(outcome.message, u"Error: Syntax Error");

    // Assignment without a store is refused.
    outcome = Calc(context, u"y=3");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, u"Error: Syntax Error");
}

TEST(Calculate, StoreCarriesValuesBetweenCalculations) {
    CalcContext context;
    VariableStore store;
    // The store belongs to the test and outlives both calls: the first writes y into it, the
    // second reads y back twice and gets 3*3 = 9.
    ASSERT_TRUE(Calc(context, u"y=3", &store).ok);
    Outcome outcome = Calc(context, u"y*y", &store);
    EXPECT_TRUE(outcome.ok);
    EXPECT_TRUE(IsNumber(context.result, 9.0));
    // The short form runs without the store: y is a plain variable again.
    ASSERT_TRUE(Calculate(context, u"y"));
    EXPECT_TRUE(context.result.isVariable(u"y"));
}

TEST(Calculate, OverlongInputOverflows) {
    CalcContext context;
    ASSERT_TRUE(Calculate(context, u"7"));
    // A one and kMaxInputLength - 1 zeros make a text of exactly the permitted length, which must
    // still be calculated. The extra zero further down is the first character too many and turns
    // the same number into code 18.
    std::u16string longest = u"1" + std::u16string(kMaxInputLength - 1, u'0');
    EXPECT_TRUE(Calculate(context, longest));

    Outcome outcome = Calc(context, longest + u"0");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.errorCode, 18);
    EXPECT_EQ(outcome.message, u"Error: OverFlow");
    EXPECT_TRUE(context.program.empty());
}

TEST(Calculate, ExhaustedWorkBudgetOverflows) {
    // Thousands of distinct variables: combining their sum costs more work
    // than one calculation may spend.
    std::u16string sum = u"x0";
    // Adds x1 to x3999 to the initial x0, which makes 4000 different names, so that no two terms
    // of the sum can be merged.
    for (int k = 1; k < 4000; ++k) {
        std::string term = "+x" + std::to_string(k);
        sum.append(term.begin(), term.end());
    }
    CalcContext context;
    ASSERT_TRUE(Calculate(context, u"7"));
    Outcome outcome = Calc(context, sum);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.errorCode, 18);
    EXPECT_EQ(outcome.message, u"Error: OverFlow");
    // Running out of budget in the middle of the work must not leave a partial sum behind; the 7
    // is still the answer.
    EXPECT_TRUE(IsNumber(context.result, 7.0));

    // The next calculation has a budget of its own.
    ASSERT_TRUE(Calculate(context, u"2+3"));
    EXPECT_TRUE(IsNumber(context.result, 5.0));
}

TEST(Calculate, CancelledCalculationOverflowsAndKeepsThePreviousAnswer) {
    CalcContext context;
    ASSERT_TRUE(Calculate(context, u"7"));
    // The flag is set before any calculation begins, so the outcome does not depend on timing:
    // even 2+3 has to stop, and the sum of 10^9 terms must not run to its end.
    std::atomic<bool> cancelled{true};
    {
        // The scope is confined to the inner block. Once it has ended, the cancelled flag no
        // longer applies, and the 2+3 after the block succeeds on the same context.
        WorkBudgetScope cancellable(kDefaultWorkLimit, &cancelled);
        for (std::u16string_view input : {u"2+3", u"Sum(1/k,k,1,10^9)"}) {
            Outcome outcome = Calc(context, input);
            EXPECT_FALSE(outcome.ok) << input.size();
            EXPECT_EQ(outcome.message, u"Error: OverFlow");
            EXPECT_TRUE(IsNumber(context.result, 7.0));
        }
    }
    ASSERT_TRUE(Calculate(context, u"2+3"));
    EXPECT_TRUE(IsNumber(context.result, 5.0));
}

TEST(Calculate, HostileInputsEndWithAnAnswerOrAMessage) {
    const std::u16string inputs[] = {
        std::u16string(10000, u'(') + u"1" + std::u16string(10000, u')'),
        std::u16string(10000, u'(') + u"2",
        std::u16string(100000, u'-') + u"1",
        std::u16string(100000, u'9'),
        std::u16string(100000, u'x'),
        u"2" + std::u16string(100000, u'!'),
    };
    // Either outcome is accepted for these inputs; what is fixed is that the flag and the message
    // agree, with an empty message on success and a prefixed one on failure.
    for (const std::u16string& input : inputs) {
        CalcContext context;
        std::u16string message;
        if (!Calculate(context, input, nullptr, message)) {
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means that the message begins with the prefix.
            EXPECT_EQ(message.rfind(u"Error: ", 0), 0u);
        } else {
            EXPECT_TRUE(message.empty());
        }
    }
}

// sin(30) in degrees is the exact 1/2, in radians it stays sin(30); the
// decimal sin(30.5) is evaluated numerically in the mode.
bool RightSine(const ExprNode& value, bool exact, int angleMode) {
    const bool degrees = angleMode == kAngleDegrees;
    if (exact) {
        return degrees ? value.isPlainNumber() && value.value == Number::fromRatio(1, 2)
                       : value.isFunction(fn::sin);
    }
    // The two modes lie far apart, about 0.5075 for 30.5 degrees and -0.7931 for 30.5 radians, so
    // a value computed in the wrong mode cannot pass the tolerance of 1e-12.
    const double expected = degrees ? std::sin(30.5 * std::numbers::pi / 180) : std::sin(30.5);
    return value.isPlainNumber() && std::fabs(value.value.realValue() - expected) < 1e-12;
}

TEST(Calculate, EachCalculationReadsAnglesInItsOwnMode) {
    // One thread calculates long lists of sines in degrees while another
    // calculates single sines in radians until the first is done, so that the
    // radian calculations start and end in the middle of the degree ones.
    std::u16string list = u"{sin(30)";
    // The list gets 1 + 2 * 500 = 1001 elements. Even indexes hold sin(30) and odd ones sin(30.5),
    // which is what the i % 2 test below relies on.
    for (int i = 0; i < 500; ++i) list += u",sin(30.5),sin(30)";
    list += u"}";
    std::atomic<bool> degreesDone = false;
    // Plain integers suffice for the counters: each is written by one thread only and read after
    // both joins. Only degreesDone is used by both threads while they run, hence the atomic.
    int wrongInDegrees = 0;
    int wrongInRadians = 0;
    std::thread degrees([&] {
        CalcContext context;
        context.angleMode = kAngleDegrees;
        for (int round = 0; round < 20; ++round) {
            if (!Calculate(context, list)) {
                // A failed calculation counts once and its result is skipped, because
                // context.result may still hold the list of an earlier round.
                ++wrongInDegrees;
                continue;
            }
            for (std::size_t i = 0; i < context.result.children.size(); ++i) {
                if (!RightSine(context.result.children[i], i % 2 == 0, kAngleDegrees))
                    ++wrongInDegrees;
            }
        }
        // Set only after the last round, since it is what ends the loop of the radian thread.
        degreesDone = true;
    });
    std::thread radians([&] {
        CalcContext context;
        context.angleMode = kAngleRadians;
        while (!degreesDone) {
            for (bool exact : {true, false}) {
                if (!Calculate(context, exact ? u"sin(30)" : u"sin(30.5)") ||
                    !RightSine(context.result, exact, kAngleRadians))
                    ++wrongInRadians;
            }
        }
    });
    degrees.join();
    radians.join();
    EXPECT_EQ(wrongInDegrees, 0);
    EXPECT_EQ(wrongInRadians, 0);
    // This thread, outside any calculation, still reads radians.
    EXPECT_EQ(CurrentAngleMode(), kAngleRadians);
}

}  // namespace
}  // namespace vellmark
