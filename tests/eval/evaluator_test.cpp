// The postfix evaluator, through the calculation entry and on hand-made
// programs.
#include "engine/eval/evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/work_budget.h"
#include "engine/eval/calc_context.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/builtins.h"
#include "engine/lang/calculate.h"
#include "present/text/expr_text.h"
#include "tests/support/engine_support.h"

namespace vellmark {
namespace {

using namespace test_support;

// Checks the postfix evaluator through two entrances. Calc and ResultOf run input text through
// Calculate, parser included, each time in a new context; Calc reduces the run to an Outcome,
// whose text is an answer or a message depending on ok, and ResultOf returns the tree for checks
// on node kinds and exact values. The tests of short stacks, unknown tokens and exhausted work
// fill context.program themselves and call Evaluate directly. Assignments last from one Calc to
// the next only through a VariableStore that the caller passes in.
struct Outcome {
    bool ok = false;
    std::u16string text;  // linear text of the result, or the failure message
    int errorCode = -1;
};

Outcome Calc(std::u16string_view input, VariableStore* store = nullptr) {
    CalcContext context = test_support::TestContext();
    std::u16string message;
    Outcome outcome;
    outcome.ok = Calculate(context, input, store, message);
    // The result is read only after success, because a failed run leaves the context's earlier
    // result in place.
    outcome.text = outcome.ok ? LinearText(context.result) : message;
    outcome.errorCode = context.errorCode;
    return outcome;
}

ExprNode ResultOf(std::u16string_view input) {
    CalcContext context = test_support::TestContext();
    std::u16string message;
    // An ASSERT cannot be used in a function that returns a value, so a failed calculation is
    // recorded and the function still returns what the context holds.
    EXPECT_TRUE(Calculate(context, input, nullptr, message))
        << std::string(message.begin(), message.end());
    return context.result;
}

struct TextCase {
    std::u16string input;
    std::u16string text;
};

TEST(Evaluate, OperatorsAndListsGiveTheirResults) {
    // Power binds tighter than the leading minus, so -2^2 is -(2^2) = -4. The fractions stay exact
    // on the way: 1/3+1/6 is 1/2, and twice that is exactly 1. atan(1) has no rational value and
    // stays a function, while sin(0) reduces to 0.
    const TextCase cases[] = {
        {u"1+2*3", u"7"},
        {u"2x+3x", u"5x"},
        {u"7-10", u"-3"},
        {u"(1/3+1/6)*2", u"1"},
        {u"-2^2", u"-4"},
        {u"2^-1", u"0.5"},
        {u"5!", u"120"},
        {u"{1,2,3}", u"{1,2,3}"},
        {u"{1,2}+{3,4}", u"{4,6}"},
        {u"-{1,2}", u"{-1,-2}"},
        {u"2" + kExponentSign + u"3", u"2000"},
        {u"2" + kExponentSign + u"-3", u"0.002"},
        {u"3" + kI + u"-3" + kI, u"0"},
        {u"x*x", u"x" + kSquared},
        // An equation inside a larger input travels as the list {left, right}.
        {u"{x+1=2}", u"{{x+1,2}}"},
        // sign: numbers give -1, 0, 1 (0 for every complex number).
        {u"sign(-2)", u"-1"},
        {u"sign(3+4" + kI + u")", u"0"},
        {u"sign(5)", u"1"},
        {u"atan(1)", u"atan(1)"},
        {u"sqrt(9)", u"3"},
        // sqrt(x^2) is |x|, not x: the power stays
        {u"sqrt(x" + kSquared + u")", u"(x" + kSquared + u")^0.5"},
        {u"sin(0)", u"0"},
    };
    for (const TextCase& c : cases) {
        Outcome outcome = Calc(c.input);
        EXPECT_TRUE(outcome.ok) << Narrow(c.input) << ": " << Narrow(outcome.text);
        EXPECT_EQ(outcome.text, c.text) << Narrow(c.input) << " gave " << Narrow(outcome.text);
    }
}

TEST(Evaluate, FailuresGiveTheirCodesAndMessages) {
    struct Case {
        std::u16string input;
        int errorCode;
        std::u16string message;
    };
    // A code of -1 means that no code was set and the message alone tells the failure apart. The
    // last row multiplies a 1×2 matrix by another 1×2 matrix, whose inner sizes 2 and 1 do not
    // match.
    const Case cases[] = {
        {u"x!", 4, u"Error: Syntax Error"},
        {u"(2+" + kI + u")!", 4, u"Error: Syntax Error"},
        {kInf + u"!", 4, u"Error: Syntax Error"},
        {u"x" + kExponentSign + u"3", 4, u"Error: Syntax Error"},
        {u"y=3", 4, u"Error: Syntax Error"},  // no store: no assignment
        {u"x^2=y", 19, u"Error: Too many variables"},
        {u"x^4=1", -1, u"Error: Unable to solve the expression."},
        {u"sin(1,2)", 4, u"Error: Syntax Error"},
        {u"atan(1,2,3)", 4, u"Error: Syntax Error"},
        {u"GCD(4,6)", 4, u"Error: Syntax Error"},
        {u"nPr(5,2)", 4, u"Error: Syntax Error"},
        {u"Clear(y+1)", 20, u"Error: Too many parameters"},
        {u"{{1,2}}*{{1,2}}", -1, u"Error: General"},
    };
    for (const Case& c : cases) {
        Outcome outcome = Calc(c.input);
        EXPECT_FALSE(outcome.ok) << Narrow(c.input);
        EXPECT_EQ(outcome.errorCode, c.errorCode) << Narrow(c.input);
        EXPECT_EQ(outcome.text, c.message) << Narrow(c.input) << " gave " << Narrow(outcome.text);
    }
}

TEST(Evaluate, FactorialOfNegativeIntegerIsComplexInfinity) {
    // The factorial has a pole at each negative integer, with no sign to prefer. That counts as a
    // result, unlike x! or the factorial of infinity, which fail with code 4.
    ExprNode result = ResultOf(u"(-2)!");
    EXPECT_TRUE(result.isConstant());
    EXPECT_TRUE(result.value.isComplexInfinity());
}

TEST(Evaluate, InfinityTokenPushesPlusInfinity) {
    EXPECT_TRUE(ResultOf(kInf).isPlusInfinity());
}

TEST(Evaluate, ImaginaryUnitIsExactComplex) {
    ExprNode result = ResultOf(kI);
    ASSERT_TRUE(result.isPlainNumber());
    EXPECT_EQ(result.value, Number(0.0, 1.0));
}

TEST(Evaluate, EToAPowerIsTheExpFunction) {
    // The power is rewritten, so e does not appear as a base in the tree: the exponent becomes the
    // one child of exp.
    ExprNode result = ResultOf(kE + u"^x");
    EXPECT_TRUE(result.isFunction(fn::exp));
    ASSERT_EQ(result.childCount(), 1u);
    EXPECT_TRUE(result[0].isVariable(u"x"));
}

TEST(Evaluate, TwoArgumentAtanIsANumber) {
    // Two arguments are evaluated to a number, here pi/4, whereas atan(1) with one argument stays
    // symbolic.
    ExprNode result = ResultOf(u"atan(1,1)");
    ASSERT_TRUE(result.isPlainNumber());
    EXPECT_NEAR(result.value.realValue(), 0.7853981633974483, 1e-15);
}

TEST(Evaluate, DegreeModeSineOfThirtyIsOneHalf) {
    // The mode applies while this object lives, so it has to be declared before the calculation.
    AngleModeScope degrees(kAngleDegrees);
    ExprNode result = ResultOf(u"sin(30)");
    ASSERT_TRUE(result.isPlainNumber());
    // The comparison is with the exact ratio 1/2; a rounded sine of pi/6 would not be good enough.
    EXPECT_EQ(result.value, Number::fromRatio(1, 2));
}

TEST(Evaluate, SignOfASymbolIsASignNode) {
    ExprNode result = ResultOf(u"sign(x)");
    EXPECT_TRUE(result.isFunction(fn::sign));
}

TEST(Evaluate, MatrixTimesMatrixIsTheMatrixProduct) {
    // Rows times columns: 1*5+2*7 = 19, 1*6+2*8 = 22, 3*5+4*7 = 43 and 3*6+4*8 = 50. The 1×2 by
    // 2×1 product below stays a nested 1×1 matrix instead of becoming the plain number 11.
    EXPECT_EQ(Calc(u"{{1,2},{3,4}}*{{5,6},{7,8}}").text, u"{{19,22},{43,50}}");
    EXPECT_EQ(Calc(u"{{1,2}}*{{3},{4}}").text, u"{{11}}");
}

TEST(Evaluate, StoreAssignsLooksUpAndClears) {
    // All the steps share this store, so each depends on the ones before it and their order
    // matters.
    VariableStore store;
    EXPECT_EQ(Calc(u"y=3", &store).text, u"3");
    EXPECT_EQ(Calc(u"y^2", &store).text, u"9");
    EXPECT_EQ(Calc(u"z=y+1", &store).text, u"4");
    // z was computed as 4 when it was assigned and does not follow this change of y, as y+z shows
    // further down.
    EXPECT_EQ(Calc(u"y=5", &store).text, u"5");  // replaced in place
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store.names[0], u"y");
    EXPECT_EQ(store.names[1], u"z");
    // The target is not looked up, and a value may not contain its own name.
    Outcome self = Calc(u"w=w+1", &store);
    EXPECT_FALSE(self.ok);
    EXPECT_EQ(self.errorCode, 4);
    EXPECT_EQ(Calc(u"Clear(y)", &store).text, u"y");
    // With y erased its name is a free variable again, while z still gives its stored 4.
    EXPECT_EQ(Calc(u"y+z", &store).text, u"y+4");
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.names[0], u"z");
    // Clearing a name that is not stored answers the bare variable.
    EXPECT_EQ(Calc(u"Clear(q)", &store).text, u"q");
    EXPECT_EQ(Calc(u"Clear(q)").text, u"q");
}

TEST(Evaluate, FailureKeepsThePreviousResultAndTheNextRunStartsClean) {
    // One context serves all three runs, so anything the failed run left behind would show in the
    // third.
    CalcContext context;
    std::u16string message;
    ASSERT_TRUE(Calculate(context, u"2+3", nullptr, message));
    EXPECT_FALSE(Calculate(context, u"x^4=1", nullptr, message));
    EXPECT_EQ(LinearText(context.result), u"5");
    ASSERT_TRUE(Calculate(context, u"7", nullptr, message));
    EXPECT_EQ(LinearText(context.result), u"7");
    EXPECT_TRUE(context.stack.empty());
}

// Programs that the parser would not make: too few operands must fail with a
// code, never read outside the stack.
TEST(Evaluate, ShortStackFailsWithCodeFour) {
    // These three helpers make the tokens by hand. For the list operator '$' the count is the
    // number of values it collects; for a call it is the number of arguments claimed.
    auto op = [](int code, int count = 1) {
        Token t;
        t.kind = Token::kOperator;
        t.code = code;
        t.count = count;
        return t;
    };
    auto number = [](double v) {
        Token t;
        t.kind = Token::kNumber;
        t.value = v;
        return t;
    };
    auto call = [](int id, int count) {
        Token t;
        t.kind = Token::kBuiltin;
        t.code = id;
        t.count = count;
        return t;
    };
    // Too many values are refused as well as too few: the empty program has no answer to give, and
    // two numbers without an operator leave two. The '$' rows ask for five items with one present,
    // and for a negative number of items.
    const std::vector<std::vector<Token>> programs = {
        {},
        {op('+')},
        {number(1), op('*')},
        {op('@')},
        {op('!')},
        {number(1), op('=')},
        {op(128)},
        {number(2), op(128)},
        {number(1), op('$', 5)},
        {op('$', -1)},
        {number(1), number(2)},
        {call(fn::sin, 1)},
        {call(fn::sqrt, 1)},
        {call(fn::sign, 1)},
        {number(1), call(fn::atan, 2)},
        {call(fn::atan, 2)},
    };
    for (std::size_t i = 0; i < programs.size(); ++i) {
        CalcContext context;
        context.program = programs[i];
        std::u16string message;
        EXPECT_FALSE(Evaluate(context, nullptr, message)) << "program " << i;
        EXPECT_EQ(context.errorCode, 4) << "program " << i;
        EXPECT_TRUE(context.stack.empty()) << "program " << i;
    }
}

TEST(Evaluate, EmptyListAndSkippedTokens) {
    Token list;
    list.kind = Token::kOperator;
    list.code = '$';
    // A count of zero takes nothing from the stack, so it is valid even when the stack is empty
    // and pushes a list without children.
    list.count = 0;
    Token unknown;
    // A token of a kind the evaluator does not know is passed over without an error and without
    // touching the stack, so the list stays the only value.
    unknown.kind = 42;
    CalcContext context;
    context.program = {unknown, list};
    std::u16string message;
    ASSERT_TRUE(Evaluate(context, nullptr, message));
    EXPECT_EQ(context.result.kind, kNodeList);
    EXPECT_EQ(context.result.childCount(), 0u);
}

TEST(Evaluate, UnhandledBuiltinLeavesItsArguments) {
    // One argument stays as the answer; two end in the one-value check.
    EXPECT_EQ(Calc(u"nPr(x)").text, u"x");
    EXPECT_EQ(Calc(u"nPr(5,2)").errorCode, 4);
}

TEST(Evaluate, ExhaustedWorkFailsWithOverflow) {
    CalcContext context;
    // Without the budget this program would fail with code 4 for leaving 100 values. Code 18
    // therefore proves that the limit of 10 stopped the run while it was still working through the
    // tokens.
    for (int i = 0; i < 100; ++i) {
        Token t;
        t.kind = Token::kNumber;
        t.value = i;
        context.program.push_back(t);
    }
    WorkBudgetScope tiny(10);
    std::u16string message;
    EXPECT_FALSE(Evaluate(context, nullptr, message));
    EXPECT_EQ(context.errorCode, 18);
}

TEST(Evaluate, DeeplyNestedListsAreRefusedWithOverflow) {
    // The braces balance, so the input is well formed and depth alone is the reason for refusing
    // it.
    std::u16string input(1000, u'{');
    input += u"1";
    input += std::u16string(1000, u'}');
    Outcome outcome = Calc(input);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.text, u"Error: OverFlow");
    // Shallow nesting is fine.
    EXPECT_EQ(Calc(u"{{{1}}}").text, u"{{{1}}}");
}

TEST(Evaluate, LongChainsOfEquationsAndSignsStayBounded) {
    std::u16string equations = u"x";
    for (int i = 0; i < 2000; ++i) equations += u"=x";
    // Only the failure is fixed here, not its code or message; what counts is that 2000 chained
    // equations come to an end.
    EXPECT_FALSE(Calc(equations + u"+1").ok);
    std::u16string signs;
    // The parentheses are never closed, yet the expected message is the one for depth and not a
    // syntax error.
    for (int i = 0; i < 2000; ++i) signs += u"sign(";
    signs += u"x";
    Outcome outcome = Calc(signs);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.text, u"Error: OverFlow");
}

TEST(SingleVariable, FindsTheOneName) {
    struct Case {
        std::u16string input;
        bool ok;
        std::u16string name;
    };
    // An input without any variable succeeds and gives x as the default name; pi and e do not
    // count as variables. A name that occurs several times, as in {a,a+1}, is still one name.
    const Case cases[] = {
        {u"3", true, u"x"},       {kPi + u"+" + kE, true, u"x"},
        {u"y^2+3y", true, u"y"},  {kPi + u"*t+sin(t)", true, u"t"},
        {u"x+y", false, u""},     {u"sin(x)+cos(y)", false, u""},
        {u"{a,a+1}", true, u"a"},
    };
    for (const Case& c : cases) {
        // The preset text exposes a call that reports success without writing the name. After a
        // failure the name is not checked.
        std::u16string name = u"unchanged";
        EXPECT_EQ(SingleVariable(ResultOf(c.input), name), c.ok) << Narrow(c.input);
        if (c.ok) {
            EXPECT_EQ(name, c.name) << Narrow(c.input);
        }
    }
}

TEST(VariableStore, AssignFindAndErase) {
    VariableStore store;
    store.assign(u"a", ExprNode(Number(1.0)));
    store.assign(u"b", ExprNode(Number(2.0)));
    store.assign(u"c", ExprNode(Number(3.0)));
    // Assigning to a known name replaces its value and keeps its position, so a stays first and
    // the size does not grow.
    store.assign(u"a", ExprNode(Number(4.0)));
    ASSERT_NE(store.find(u"a"), nullptr);
    EXPECT_EQ(store.find(u"a")->value, Number(4.0));
    EXPECT_EQ(store.find(u"A"), nullptr);  // names are case-sensitive
    store.erase(u"b");
    // Erasing a name that is not stored changes nothing.
    store.erase(u"missing");
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store.names[0], u"a");
    EXPECT_EQ(store.names[1], u"c");
    // Names and values are parallel arrays: erasing b must move both, so that c at index 1 still
    // has the value 3.
    EXPECT_EQ(store.values[1].value, Number(3.0));
}

}  // namespace
}  // namespace vellmark
