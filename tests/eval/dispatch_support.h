#pragma once
// Helpers of the builtin dispatch tests: run an input through the calculation
// entry, or a hand-made program through the evaluator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/eval/calc_context.h"
#include "engine/eval/evaluator.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/calculate.h"
#include "engine/lang/token.h"
#include "present/text/expr_text.h"
#include "present/text/statistics_text.h"
#include "tests/eval/normalize_support.h"
#include "tests/support/engine_support.h"

namespace vellmark::dispatch_test {

using namespace test_support;

struct Outcome {
    bool ok = false;
    // Linear text of the result (exact numbers), or the message.
    std::u16string text;
    int errorCode = -1;
    bool textAnswer = false;
    ExprNode result;
};

inline Outcome Calc(std::u16string_view input) {
    CalcContext context = test_support::TestContext();
    std::u16string message;
    Outcome outcome;
    outcome.ok = Calculate(context, input, nullptr, message);
    outcome.text = outcome.ok           ? LinearText(context.result, {.exactNumbers = true})
                   : context.textAnswer ? VarStatsText(context.statistics)
                                        : message;
    outcome.errorCode = context.errorCode;
    outcome.textAnswer = context.textAnswer;
    outcome.result = context.result;
    return outcome;
}

// An input and the linear text of its answer, or its whole message.
struct TextCase {
    std::u16string input;
    std::u16string expected;
};

// Checks each case: a success must give the expected text; a failure must give
// the expected message (the message starts with "Error: ").
inline void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        const Outcome outcome = Calc(c.input);
        const bool expectFailure = c.expected.rfind(u"Error: ", 0) == 0;
        EXPECT_EQ(outcome.ok, !expectFailure) << Narrow(c.input);
        EXPECT_EQ(outcome.text, c.expected) << Narrow(c.input) << " gave " << Narrow(outcome.text);
    }
}

// Checks that each input gives the same answer as the expected input.
inline void ExpectSameAnswers(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        const Outcome outcome = Calc(c.input);
        const Outcome expected = Calc(c.expected);
        ASSERT_TRUE(expected.ok) << Narrow(c.expected);
        EXPECT_TRUE(outcome.ok) << Narrow(c.input) << ": " << Narrow(outcome.text);
        EXPECT_EQ(outcome.text, expected.text) << Narrow(c.input);
    }
}

// An input and the error code it must fail with.
struct CodeCase {
    std::u16string input;
    int code;
};

inline void ExpectCodes(const std::vector<CodeCase>& cases) {
    for (const CodeCase& c : cases) {
        const Outcome outcome = Calc(c.input);
        EXPECT_FALSE(outcome.ok) << Narrow(c.input);
        EXPECT_EQ(outcome.errorCode, c.code) << Narrow(c.input) << " gave " << Narrow(outcome.text);
    }
}

// Program steps for hand-made programs.
inline Token NumberToken(double value) {
    Token t;
    t.kind = Token::kNumber;
    t.value = value;
    return t;
}
inline Token OperatorToken(int code, int count = 0) {
    Token t;
    t.kind = Token::kOperator;
    t.code = code;
    t.count = count;
    return t;
}
inline Token CallToken(int id, int count) {
    Token t;
    t.kind = Token::kBuiltin;
    t.code = id;
    t.count = count;
    return t;
}

}  // namespace vellmark::dispatch_test
