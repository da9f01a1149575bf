// The dispatch table as a whole: the elementary functions, the usage texts,
// and programs that hold fewer values than a builtin reads.
#include <algorithm>
#include <cmath>

#include "engine/core/work_budget.h"
#include "engine/eval/builtin_usage.h"
#include "engine/lang/builtins.h"
#include "tests/eval/dispatch_support.h"

namespace vellmark::dispatch_test {
namespace {

// Exercises the builtin dispatcher from two sides. The elementary tests send input text through
// Calc and look at the tree, text or code that comes back, and the usage test only asks the lookup
// for its strings. The short-stack tests skip the parser: they push number tokens, then one call
// token, and hand the program to Evaluate, so the claimed count and the values really present can
// disagree. Each of those runs has its own CalcContext and work budget, so no operand or error
// code carries over from one id to the next.
TEST(DispatchElementary, EveryFunctionMakesItsNode) {
    for (int id : {fn::sin,   fn::cos,   fn::tan,   fn::asin,  fn::acos, fn::atan, fn::csc,
                   fn::sec,   fn::cot,   fn::acsc,  fn::asec,  fn::acot, fn::cosh, fn::sinh,
                   fn::tanh,  fn::asinh, fn::acosh, fn::atanh, fn::csch, fn::sech, fn::coth,
                   fn::asech, fn::acsch, fn::acoth, fn::log10, fn::ln,   fn::exp,  fn::ceiling,
                   fn::floor, fn::fPart, fn::iPart, fn::abs,   fn::re,   fn::im,   fn::sign}) {
        // The input uses the table's own name for the id, so a name that the parser maps to
        // another builtin fails the isFunction check below.
        const std::u16string input = std::u16string(BuiltinInputName(id)) + u"(x)";
        const Outcome outcome = Calc(input);
        ASSERT_TRUE(outcome.ok) << Narrow(input);
        EXPECT_TRUE(outcome.result.isFunction(id)) << Narrow(input);
        // Must stop the test here, because the next line indexes the first child.
        ASSERT_EQ(outcome.result.childCount(), 1u) << Narrow(input);
        EXPECT_TRUE(outcome.result[0].isVariable(u"x")) << Narrow(input);
    }
}

TEST(DispatchElementary, CountsOfTheFunctions) {
    // abs of 3+4i is the modulus, sqrt(9+16) = 5. In sqrt(4x^2) the factor 4 leaves the root as 2,
    // but the x part stays under the power, since for x = -3 the root is 3 and not x.
    ExpectTexts({
        {u"sqrt(9)", u"3"},
        {u"sqrt(4x^2)", u"2*((x\x85)^(1/2))"},
        {u"abs(3+4" + kI + u")", u"5"},
        {u"sign(-2)", u"-1"},
        {u"atan(0,1)", u"0"},
    });
    // atan takes one or two; the others ignore the count and leave the
    // extra values, which fail the one-value check.
    ExpectCodes({{u"atan(1,2,3)", 4}, {u"sin(1,2)", 4}, {u"sqrt(1,2)", 4}, {u"ln(1,2,3)", 4}});
    // The first argument is the y of atan2: atan2(1,2) is about 0.4636, while swapped arguments
    // would give about 1.1071.
    const Outcome two = Calc(u"atan(1,2)");
    ASSERT_TRUE(two.ok);
    EXPECT_NEAR(two.result.value.realValue(), std::atan2(1.0, 2.0), 1e-15);
}

TEST(DispatchUsage, TextsOfTheUsageTable) {
    const struct {
        FunctionId id;
        std::u16string text;
    } rows[] = {
        {fn::Sum, u"Sum(expression, x, min, max)"},
        {fn::Product, u"Product(expression, x, min, max)"},
        {fn::NormalPdf, u"NormalPdf(x, mu, sigma)"},
        {fn::GeoCdf, u"GeometericCdf(p, x)"},
        {fn::D, u"D(expression, x)\nD(expression, x, n)"},
        {fn::Integrate, kIntegral + u"(expression, x) or " + kIntegral + u"(expression, x, a, b)"},
        {fn::Limit, u"Limit(f, x, a)\nLimit(f, x, a, direction from -1, 0, or 1)"},
        {fn::Series, u"Series(expression, x, x0, n)"},
        {fn::Solve, u"Solve(expression=value, x)"},
        {fn::angle, u"angle(degrees, minutes, seconds)"},
        {fn::QR, u"QR(matrix)"},
        {fn::Dot, u"Dot(list, list) or Dot(matrix, matrix)"},
        {fn::Divergence, u"Divergence(expression)\nDivergence(expression, variable list)"},
        {fn::Laplacian, u"Laplacian(expression)\nLaplacian(expression, variable list)"},
        {fn::Cross, u"Cross(list, list)"},
        {fn::VectorNorm, u"VectorNorm(list, integer)"},
        {fn::Duf, u"Duf(f, variable list, point, direction)"},
        {fn::PolyDivide, u"PolyDivide(numerator, denominator)"},
        {fn::MatrixPower, u"MatrixPower(matrix, n)"},
        {fn::VarStats, u"VarStats(list)\nVarStats(list1, list2)"},
    };
    for (const auto& row : rows) EXPECT_EQ(BuiltinUsage(row.id), row.text) << "id " << row.id;
    // Builtins without a usage text and ids just outside the table on either side, -1 and
    // kFunctionCount, must all give the empty string, so the lookup has to cope with an id out of
    // range.
    for (FunctionId id : {fn::sin, fn::FSeries, fn::Identity, fn::NIntegrate, fn::rad, fn::Curl,
                          fn::Together, -1, kFunctionCount}) {
        EXPECT_EQ(BuiltinUsage(id), u"") << "id " << id;
    }
}

// Each builtin called with a count it accepts, on a stack that is one value
// short, fails with code 4 and reads nothing outside the stack.
TEST(DispatchShortStack, TooFewValuesFailWithCodeFour) {
    // The count is what the call token claims, not what the stack holds. A builtin that accepts
    // several counts has a row for each count tried, as D has for 1, 2 and 3.
    const struct {
        FunctionId id;
        int count;
    } calls[] = {
        {fn::sin, 1},
        {fn::atan, 2},
        {fn::sign, 1},
        {fn::sqrt, 1},
        {fn::Sum, 4},
        {fn::Product, 4},
        {fn::Det, 1},
        {fn::Transpose, 1},
        {fn::Identity, 1},
        {fn::RowReduce, 1},
        {fn::NormalPdf, 3},
        {fn::NormalCdf, 4},
        {fn::D, 1},
        {fn::D, 2},
        {fn::D, 3},
        {fn::Integrate, 1},
        {fn::Integrate, 4},
        {fn::Expand, 1},
        {fn::Limit, 2},
        {fn::Limit, 4},
        {fn::Factor, 1},
        {fn::Quotient, 2},
        {fn::PolyDivide, 3},
        {fn::Operand, 2},
        {fn::Coefficient, 3},
        {fn::Degree, 2},
        {fn::Series, 4},
        {fn::Solve, 1},
        {fn::Solve, 2},
        {fn::Solve, 3},
        {fn::Solve, 4},
        {fn::FSeries, 2},
        {fn::FSeries, 3},
        {fn::angle, 1},
        {fn::rad, 3},
        {fn::Apart, 1},
        {fn::Apart, 2},
        {fn::LCM, 2},
        {fn::Lagrange, 2},
        {fn::Eval, 3},
        {fn::FactorSquareFree, 1},
        {fn::QR, 1},
        {fn::Dot, 2},
        {fn::Eigenvalues, 1},
        {fn::Jacobian, 3},
        {fn::Curl, 2},
        {fn::Cross, 2},
        {fn::VectorNorm, 1},
        {fn::ScalarTripleProduct, 3},
        {fn::Duf, 4},
        {fn::NIntegrate, 3},
        {fn::MatrixPower, 2},
        {fn::Inverse, 1},
        {fn::VarStats, 1},
        {fn::VarStats, 2},
        {fn::TrigReduce, 1},
        {fn::Numerator, 1},
        {fn::Denominator, 1},
        {fn::Together, 1},
    };
    for (const auto& call : calls) {
        CalcContext context;
        // Pushes count - 1 numbers: atan with count 2 finds only the value 1, and a builtin with
        // count 1 finds an empty stack.
        for (int i = 0; i + 1 < call.count; ++i) context.program.push_back(NumberToken(i + 1));
        context.program.push_back(CallToken(call.id, call.count));
        std::u16string message;
        WorkBudgetScope budget;
        EXPECT_FALSE(Evaluate(context, nullptr, message)) << "id " << call.id;
        EXPECT_EQ(context.errorCode, 4) << "id " << call.id << " count " << call.count;
        // A failed run must also drop the operands it had pushed, or they would still be there for
        // the next run of the same context.
        EXPECT_TRUE(context.stack.empty());
    }
}

// Every id with every count on every short stack: the run ends, with a code,
// a message or neither, or it answers; the stack is never read past its end
// (the sanitizer builds watch that).
TEST(DispatchShortStack, EveryIdAndCountOnShortStacksEnds) {
    // Both ends of the range lie one step outside the valid ids, and the counts below include -1,
    // so the dispatcher meets values it cannot use as an index or a length.
    for (int id = -1; id <= kFunctionCount; ++id) {
        for (int count = -1; count <= 6; ++count) {
            // std::max keeps one run for counts -1 and 0, with an empty stack. A count of 3 is
            // tried with 0, 1 and 2 values, so a positive count never gets all it claims.
            for (int values = 0; values < std::max(count, 1); ++values) {
                CalcContext context;
                for (int i = 0; i < values; ++i) context.program.push_back(NumberToken(i + 2));
                context.program.push_back(CallToken(id, count));
                std::u16string message;
                WorkBudgetScope budget;
                const bool ok = Evaluate(context, nullptr, message);
                // Some calls may still succeed here; then the answer has to have left the stack.
                if (ok) {
                    EXPECT_TRUE(context.stack.empty());
                } else if (context.errorCode != -1) {
                    // Only failures that set a code are held to an empty stack. With the code
                    // still at -1 the stack is not checked.
                    EXPECT_TRUE(context.stack.empty()) << "id " << id << " count " << count;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vellmark::dispatch_test
