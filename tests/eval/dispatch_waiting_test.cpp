// The builtins of calculus: their counts, argument checks and messages,
// which hold whether or not the part doing the work is built yet.
#include "engine/eval/dispatch_parts.h"
#include "engine/lang/builtins.h"
#include "tests/eval/dispatch_support.h"

namespace vellmark::dispatch_test {
namespace {

TEST(DispatchCalculus, DerivativeChecks) {
    ExpectTexts({
        {u"D(x*y)", u"Error: Too many variables found."},
        {u"D(x*y,2)", u"Error: Too many variables found."},
        {u"D(x,2.5)", u"Error: Parameter 2 is not a variable."},
        {u"D(x,2y)", u"Error: Parameter 2 is not a variable."},
        // With three arguments the order is checked before the variable.
        {u"D(x,2,y)", u"Error: Parameter 3 is not an integer."},
        {u"D(x,2,3)", u"Error: Parameter 2 is not a variable."},
    });
    ExpectCodes({{u"D(x,y,2,3)", 20}});
}

TEST(DispatchCalculus, IntegralChecks) {
    ExpectTexts({
        {u"Integrate(x*y)", u"Error: Too many variables found."},
        {u"Integrate(x,2)", u"Error: Parameter 2 is not a variable."},
        {u"Integrate(x*y,0,1)", u"Error: Too many variables found."},
        {u"Integrate(x,2,0,1)", u"Error: Parameter 2 is not a variable."},
        {u"NIntegrate(x)", u"Error: NIntegrate(f, a, b)"},
        {u"NIntegrate(x,0,1,2)", u"Error: NIntegrate(f, a, b)"},
        {u"NIntegrate(x*y,0,1)", u"Error: Too many variables found."},
    });
    ExpectCodes({{u"Integrate(1,2,3,4,5)", 4}});
}

TEST(DispatchCalculus, LimitChecks) {
    ExpectTexts({
        {u"Limit(x)", u"Error: Limit(expression, x, a)"},
        {u"Limit(x,2,0)", u"Error: Parameter 2 is not a variable."},
        {u"Limit(x,x,0,2)", u"Error: Direction must be -1, 0, or 1"},
        {u"Limit(x,x,0,1/2)", u"Error: Direction must be -1, 0, or 1"},
        // The variable is checked before the direction.
        {u"Limit(x,2,0,2)", u"Error: Parameter 2 is not a variable."},
    });
    // Two arguments with several variables: code 20. More than four: nothing
    // is taken and 0 is pushed on top of the five values.
    ExpectCodes({{u"Limit(x*y,0)", 20}, {u"Limit(x,x,0,1,5)", 4}});
}

TEST(DispatchCalculus, LimitWithNoArgumentsIsZero) {
    CalcContext context;
    context.program = {CallToken(fn::Limit, 0)};
    std::u16string message;
    ASSERT_TRUE(Evaluate(context, nullptr, message));
    EXPECT_TRUE(context.result.isPlainNumber());
    EXPECT_TRUE(context.result.value.isZero());
}

TEST(DispatchCalculus, DerivativeAndLimitReachTheirWork) {
    ExpectSameAnswers({
        {u"D(x^2)", u"2x"},
        {u"D(x^3,2)", u"6x"},
        {u"D(t^3,t)", u"3t^2"},
        {u"D(x*y,y,1)", u"x"},
        {u"Limit(x^2+3,2)", u"7"},
        {u"Limit(1/x,x,0,-1)", u"-" + kInf},
    });
    ExpectTexts({
        {u"Limit(1/x,x,0)", u"Error: The two-sided limit does not exist"},
        {u"Limit(x^3/(x^2+1),x," + kInf + u")", u"Error: Could not find the limit"},
    });
}

TEST(DispatchCalculus, SeriesChecks) {
    ExpectTexts({
        {u"Series(x)", u"Error: Series(f, x, x0, n)"},
        {u"Series(x,x,0)", u"Error: Series(f, x, x0, n)"},
        {u"Series(x,x,0,2.5)", u"Error: Parameter 4 is not an integer"},
        {u"Series(x,2,0,2.5)", u"Error: Parameter 4 is not an integer"},
        {u"Series(x,2,0,3)", u"Error: Parameter 2 is not a variable"},
        {u"FSeries(x,2.5)", u"Error: The last parameter is not a positive integer"},
        {u"FSeries(x,x,y)", u"Error: The last parameter is not a positive integer"},
        // FSeries has no usage text: a wrong count fails with no message.
        {u"FSeries(x)", u"Error: Syntax"},
        {u"FSeries(x,x,1,2)", u"Error: Syntax"},
    });
    ExpectCodes({{u"FSeries(x*y,3)", 19}, {u"FSeries(x,2,3)", 4}});
}

// Until integrals and series are built, calls that pass their checks end
// with no message.
TEST(DispatchWaiting, CallsPassingTheirChecksFailWithNoMessage) {
    const PartEntries& parts = kPartEntries;
    struct Waiting {
        bool built;
        std::u16string input;
    };
    const Waiting cases[] = {
        {parts.antiderivative != nullptr, u"Integrate(x)"},
        {parts.definiteIntegral != nullptr, u"Integrate(x,x,0,1)"},
        {parts.taylorSeries != nullptr, u"Series(sin(x),x,0,3)"},
        {parts.fourierSeries != nullptr, u"FSeries(x,2)"},
        {parts.numericIntegral != nullptr, u"NIntegrate(x,0,1)"},
    };
    for (const Waiting& c : cases) {
        if (c.built) continue;
        const Outcome outcome = Calc(c.input);
        EXPECT_FALSE(outcome.ok) << Narrow(c.input);
        EXPECT_EQ(outcome.errorCode, -1) << Narrow(c.input);
        EXPECT_EQ(outcome.text, u"Error: Syntax") << Narrow(c.input);
    }
}

}  // namespace
}  // namespace vellmark::dispatch_test
