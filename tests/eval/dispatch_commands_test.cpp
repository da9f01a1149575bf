// The builtins whose work the dispatch does itself: Sum and Product, Operand,
// LCM, Eval, the angle marks, angle and rad, and the builtins that always fail
// or do nothing.
#include "engine/core/work_budget.h"
#include "engine/lang/builtins.h"
#include "tests/eval/dispatch_support.h"

namespace vellmark::dispatch_test {
namespace {

TEST(DispatchSumProduct, IterateOverTheIntegerRange) {
    ExpectTexts({
        {u"Sum(k^2,k,1,4)", u"30"},
        {u"Product(k,k,1,5)", u"120"},
        {u"Sum(k,k,-2,2)", u"0"},
        {u"Sum(x^k,k,0,2)", u"x" + kSquared + u"+x+1"},
        {u"Product(1/k,k,1,3)", u"1/6"},
        // An empty range is the empty sum or product.
        {u"Sum(k,k,4,1)", u"0"},
        {u"Product(k,k,4,1)", u"1"},
    });
}

TEST(DispatchSumProduct, ChecksTheUpperBoundFirstThenLowerThenVariable) {
    ExpectTexts({
        {u"Sum(k,2,1,4)", u"Error: Parameter 2 is not a variable"},
        {u"Sum(k,k,1,4.5)", u"Error: Parameter 4 is not an integer"},
        {u"Sum(k,k,1.5,4)", u"Error: Parameter 3 is not an integer"},
        {u"Product(k,2,1.5,x)", u"Error: Parameter 4 is not an integer"},
        {u"Product(k,2,1.5,4)", u"Error: Parameter 3 is not an integer"},
        {u"Sum(k,k,1,4" + kI + u")", u"Error: Parameter 4 is not an integer"},
        {u"Sum(k,2k,1,4)", u"Error: Parameter 2 is not a variable"},
        // A list body has no sum.
        {u"Sum({k},k,1,3)", u"Error: General"},
        // Any count but four shows the usage text.
        {u"Sum(k,k,1)", u"Error: Sum(expression, x, min, max)"},
        {u"Product(k,k,1,2,3)", u"Error: Product(expression, x, min, max)"},
        {u"Sum(k)", u"Error: Sum(expression, x, min, max)"},
    });
}

TEST(DispatchSumProduct, HugeRangeStopsOnTheWorkBudget) {
    // Through the calculation entry, with its full budget.
    EXPECT_EQ(Calc(u"Sum(k,k,1,10^12)").text, u"Error: OverFlow");
    // The same stop under a small budget, for both builtins.
    for (int id : {fn::Sum, fn::Product}) {
        Token k;
        k.kind = Token::kIdentifier;
        k.name = u"k";
        CalcContext context;
        context.program = {k, k, NumberToken(-1e15), NumberToken(1e15), CallToken(id, 4)};
        std::u16string message;
        WorkBudgetScope budget(20000);
        EXPECT_FALSE(Evaluate(context, nullptr, message));
        EXPECT_EQ(context.errorCode, 18) << "id " << id;
    }
}

TEST(DispatchOperand, CountsChildrenThenMonomialsThenTheValue) {
    ExpectTexts({
        {u"Operand(x^2+3,0)", u"x" + kSquared},
        {u"Operand(x^2+3,1)", u"3"},
        {u"Operand(x^2+3,2)", u"0"},
        {u"Operand(x^2+3,5)", u"0"},
        // A negative index read as unsigned is beyond every operand.
        {u"Operand(x^2+3,-1)", u"0"},
        {u"Operand(x^2+3,10^20)", u"0"},
        // 2x·sin(x): the child sin(x), the monomial x, the coefficient 2.
        {u"Operand(2x*sin(x),0)", u"sin(x)"},
        {u"Operand(2x*sin(x),1)", u"x"},
        {u"Operand(2x*sin(x),2)", u"2"},
        {u"Operand({a,b},1)", u"b"},
    });
    ExpectCodes({
        {u"Operand(x^2+3,1.5)", 4},
        {u"Operand(x^2+3,y)", 4},
        {u"Operand(x^2+3," + kI + u")", 4},
        {u"Operand(x)", 4},
    });
}

TEST(DispatchLcm, LeastCommonMultipleOfTheRealParts) {
    ExpectTexts({
        {u"LCM(4,6)", u"12"},
        {u"LCM(0,5)", u"0"},
        {u"LCM(0,-5)", u"0"},
        {u"LCM(-4,6)", u"12"},
        // Not integers: the gcd is 1.
        {u"LCM(2.5,2)", u"5"},
        {u"LCM(1/2,4)", u"2"},
        {u"LCM(4+2" + kI + u",6)", u"12"},
        // The value of the node is replaced; the rest of it stays.
        {u"LCM(x+1,2)", u"x+2"},
    });
    ExpectCodes({{u"LCM(4)", 4}});
}

// Runs a hand-made program; the answer must be a plain number.
double RunToNumber(const std::vector<Token>& program) {
    CalcContext context;
    context.program = program;
    std::u16string message;
    WorkBudgetScope budget;
    EXPECT_TRUE(Evaluate(context, nullptr, message)) << Narrow(message);
    EXPECT_TRUE(context.result.isPlainNumber());
    return context.result.value.realValue();
}

TEST(DispatchNothing, ExtraArgumentsOrUnbuiltIdsLeaveTheStackAlone) {
    // LCM of three and Solve of five do nothing: the values stay for the +.
    EXPECT_EQ(
        RunToNumber({NumberToken(4), NumberToken(6), CallToken(fn::LCM, 3), OperatorToken('+')}),
        10.0);
    EXPECT_EQ(
        RunToNumber({NumberToken(1), NumberToken(2), CallToken(fn::Solve, 5), OperatorToken('+')}),
        3.0);
    for (int id :
         {fn::nPr, fn::nCr, 35, 36, 37, 38, 45, fn::atan2, fn::wave, fn::wavelet, fn::unitStep,
          fn::Content, fn::DSolve, 104, fn::Eigenvectors, fn::Eigensystem, -1, 121, 5000}) {
        EXPECT_EQ(
            RunToNumber({NumberToken(5), NumberToken(2), CallToken(id, 2), OperatorToken('*')}),
            10.0)
            << "id " << id;
    }
    // Typed with one argument, they answer it.
    ExpectTexts({
        {u"nCr(7)", u"7"},
        {u"wave(x)", u"x"},
        {u"unitStep(x)", u"x"},
        {u"Content(x+1)", u"x+1"},
        {u"Eigensystem({{1}})", u"{{1}}"},
        {u"Eval(x^2)", u"x" + kSquared},
    });
}

TEST(DispatchEval, SubstitutesValuesForVariables) {
    ExpectTexts({
        {u"Eval(x^2+y,x,3)", u"y+9"},
        {u"Eval(sin(x),x,3)", u"sin(3)"},
        {u"Eval(sin(x),x,0)", u"0"},
        {u"Eval(x*y,{x,y},{2,3})", u"6"},
        // In order: y is put in first, then x into the result.
        {u"Eval(x+y,{y,x},{x,2})", u"4"},
        {u"Eval(x,{x,y},{1})", u"Error: Parameter 2 and 3 must be the same length."},
        {u"Eval(x,{x,y},5)", u"Error: Parameter 2 and 3 must be the same length."},
        {u"Eval(x,x,{1,2})", u"Error: Parameter 2 and 3 must be the same length."},
        {u"Eval(x,{x,2},{1,2})", u"Error: Parameter 2 is not a list of variables."},
        {u"Eval(x,2,3)", u"Error: Parameter 2 is not a variable."},
        {u"Eval(x,2x,3)", u"Error: Parameter 2 is not a variable."},
    });
    ExpectCodes({{u"Eval(x,x)", 4}, {u"Eval(x,x,1,2)", 4}});
}

TEST(DispatchAngleMarks, RadianModeMakesMultiplesOfPi) {
    AngleModeScope radians(kAngleRadians);
    ExpectTexts({
        {u"30" + kDegree, kPi + u"/6"},
        {u"30" + kDegree + u"30'", u"61" + kPi + u"/360"},
        {u"30" + kDegree + u"30'36''", u"339" + kPi + u"/2000"},
        {u"1'", kPi + u"/10800"},
        {u"36''", kPi + u"/18000"},
        {u"angle(30)", kPi + u"/6"},
        {u"rad(30,30)", u"61" + kPi + u"/360"},
        {u"angle(30,30,36)", u"339" + kPi + u"/2000"},
    });
    ExpectSameAnswers({{u"angle(x)", kPi + u"*x/180"}, {u"x" + kDegree, kPi + u"*x/180"}});
}

TEST(DispatchAngleMarks, DegreeAndGradModesKeepDegrees) {
    for (int mode : {kAngleDegrees, kAngleGrads}) {
        AngleModeScope scope(mode);
        ExpectTexts({
            {u"30" + kDegree, u"30"},
            {u"30" + kDegree + u"30'", u"61/2"},
            {u"30" + kDegree + u"30'36''", u"3051/100"},
            {u"1'", u"1/60"},
            {u"36''", u"1/100"},
            {u"angle(30,30)", u"61/2"},
            {u"rad(30,30,36)", u"3051/100"},
        });
    }
    AngleModeScope degrees(kAngleDegrees);
    // The degrees are read by the circular functions as degrees.
    ExpectTexts({{u"sin(30" + kDegree + u")", u"1/2"}});
}

TEST(DispatchAngleMarks, MinutesAndSecondsAreReadByRad) {
    AngleModeScope radians(kAngleRadians);
    CalcContext context;
    std::u16string message;
    // d°m′: the minute mark becomes rad with two arguments.
    ASSERT_TRUE(Calculate(context, u"30" + kDegree + u"30'", nullptr, message));
    ASSERT_EQ(context.program.size(), 4u);
    EXPECT_EQ(context.program[3].code, fn::rad);
    EXPECT_EQ(context.program[3].count, 2);
    // d°m′s″: the second mark becomes rad with three; the degree and minute
    // marks are left as they were.
    ASSERT_TRUE(Calculate(context, u"1" + kDegree + u"2'3''", nullptr, message));
    ASSERT_EQ(context.program.size(), 6u);
    EXPECT_EQ(context.program[1].code, fn::degreeMark);
    EXPECT_EQ(context.program[3].code, fn::minuteMark);
    EXPECT_EQ(context.program[5].code, fn::rad);
    EXPECT_EQ(context.program[5].count, 3);
}

TEST(DispatchAngleMarks, MarksWithTooFewValuesFail) {
    // A minute mark before a second mark needs the degrees and the minutes.
    CalcContext context;
    context.program = {NumberToken(2), CallToken(fn::minuteMark, 1), NumberToken(3),
                       CallToken(fn::secondMark, 1)};
    std::u16string message;
    EXPECT_FALSE(Evaluate(context, nullptr, message));
    EXPECT_EQ(context.errorCode, 4);
    AngleModeScope radians(kAngleRadians);
    for (int id : {fn::degreeMark, fn::minuteMark, fn::secondMark}) {
        CalcContext lone;
        lone.program = {CallToken(id, 1)};
        EXPECT_FALSE(Evaluate(lone, nullptr, message));
        EXPECT_EQ(lone.errorCode, 4) << "id " << id;
    }
}

TEST(DispatchAngleMarks, AngleWithFourArgumentsShowsItsUsage) {
    ExpectTexts({
        {u"angle(1,2,3,4)", u"Error: angle(degrees, minutes, seconds)"},
        {u"rad(1,2,3,4,5)", u"Error: angle(degrees, minutes, seconds)"},
    });
}

TEST(DispatchFailures, GcdAlwaysFailsAndClearOutsideItsRuleIsRefused) {
    ExpectCodes({
        {u"GCD(4,6)", 4},
        {u"GCD(4)", 4},
        {u"Clear(y+1)", 20},
        {u"Clear(y)+1", 20},
        {u"Clear(x,y)", 20},
    });
}

}  // namespace
}  // namespace vellmark::dispatch_test
