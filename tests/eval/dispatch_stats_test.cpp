// The statistics builtins: the fifteen distributions and VarStats as the text
// answer of a calculation.
#include <cmath>
#include <numbers>

#include "engine/lang/builtins.h"
#include "engine/stats/var_stats.h"
#include "tests/eval/dispatch_support.h"

namespace vellmark::dispatch_test {
namespace {

// Calculates the input and returns the real value of its result. Both checks are non-fatal, so a
// value comes back even after a failure and the caller's own comparison still runs.
double NumberOf(const std::u16string& input) {
    const Outcome outcome = Calc(input);
    EXPECT_TRUE(outcome.ok) << Narrow(input) << ": " << Narrow(outcome.text);
    EXPECT_TRUE(outcome.result.isRealNumber()) << Narrow(input);
    return outcome.result.value.realValue();
}

// Swapped parameters would still give a plausible number, so most rows use unequal arguments and a
// value worked out by hand. For the first, C(10,3)=120 and 120/1024=0.1171875.
TEST(DispatchDistributions, ArgumentsArriveInTheOrderTheUserWritesThem) {
    // C(10, 3) / 2^10.
    EXPECT_NEAR(NumberOf(u"BinomialPdf(10,0.5,3)"), 0.1171875, 1e-12);
    // The exact fraction 1/2 must give the same probability as the decimal 0.5.
    EXPECT_NEAR(NumberOf(u"BinomialPdf(10,1/2,3)"), 0.1171875, 1e-12);
    // x, mu, sigma: e^(-1/8) / (2·sqrt(2π)).
    EXPECT_NEAR(NumberOf(u"NormalPdf(1,0,2)"),
                std::exp(-0.125) / (2.0 * std::sqrt(2.0 * std::numbers::pi)), 1e-12);
    // The lower bound is so far left that it acts as minus infinity, which leaves the half of the
    // curve below the mean.
    EXPECT_NEAR(NumberOf(u"NormalCdf(-1" + kExponentSign + u"99,0,0,1)"), 0.5, 1e-12);
    EXPECT_NEAR(NumberOf(u"InverseNormal(0.5)"), 0.0, 1e-12);
    // lambda, x: 2^3 e^-2 / 3!.
    EXPECT_NEAR(NumberOf(u"PoissonPdf(2,3)"), 8.0 * std::exp(-2.0) / 6.0, 1e-12);
    // p, x: 0.5 + 0.25 + 0.125.
    EXPECT_NEAR(NumberOf(u"GeoCdf(0.5,3)"), 0.875, 1e-12);
    // The count of trials starts at 1, so there is no probability at 0 and the answer is exactly
    // zero. The chi-square density below its range is compared exactly for the same reason.
    EXPECT_EQ(NumberOf(u"GeoCdf(0.5,0)"), 0.0);
    EXPECT_EQ(NumberOf(u"ChiSquarePdf(-1,3)"), 0.0);
    // With numerator df 2 and denominator df 3 the area below x is 1-(1+2x/3)^(-3/2). Between 0.5
    // and 2.5 that leaves 0.649519-0.229640=0.419879, rounded to six places, hence the wider
    // tolerance.
    EXPECT_NEAR(NumberOf(u"FCdf(0.5,2.5,2,3)"), 0.419879, 1e-6);
}

// An argument must already be a number: a variable, the imaginary unit, a list and even the symbol
// π get the usage text, while the fraction 1/2 is accepted above.
TEST(DispatchDistributions, WrongCountOrNonRealArgumentShowsTheUsageText) {
    ExpectTexts({
        {u"NormalPdf(0)", u"Error: NormalPdf(x, mu, sigma)"},
        {u"NormalPdf(x,0,1)", u"Error: NormalPdf(x, mu, sigma)"},
        {u"NormalPdf(1,0," + kI + u")", u"Error: NormalPdf(x, mu, sigma)"},
        {u"NormalCdf(0,1,0)", u"Error: NormalCdf(lower, upper, mu, sigma)"},
        {u"InverseNormal(0.1,0.2)", u"Error: InverseNormal(p)"},
        {u"StudentTPdf(1)", u"Error: StudentTPdf(p)"},
        {u"StudentTCdf(0,1)", u"Error: StudentTCdf(lower, upper, df)"},
        {u"ChiSquarePdf(1)", u"Error: ChiSquarePdf(x, df)"},
        {u"ChiSquareCdf(0,1)", u"Error: ChiSquareCdf(lower, upper, df)"},
        {u"FPdf(1,2)", u"Error: FPdf(x, numerator df, denominator df)"},
        {u"FCdf(0,1,2)", u"Error: FCdf(lower, upper, numerator df, denominator df)"},
        {u"BinomialPdf(10,0.5)", u"Error: Binomialdf(n, p, x)"},
        {u"BinomialCdf(10,{1},3)", u"Error: BinomialCdf(n, p, x)"},
        {u"PoissonPdf(2)", u"Error: PoissonPdf(mu, x)"},
        {u"PoissonCdf(2,3,4)", u"Error: PoissonCdf(mu, x)"},
        {u"GeoPdf(0.5)", u"Error: GeometericPdf(p, x)"},
        {u"GeoCdf(0.5," + kPi + u")", u"Error: GeometericCdf(p, x)"},
    });
    // More than four arguments: code 20.
    ExpectCodes({{u"NormalPdf(1,2,3,4,5)", 20}, {u"GeoCdf(1,2,3,4,5,6)", 20}});
}

// A report makes Calculate return false, as a failure does. Only textAnswer tells the two apart,
// and Calc relies on it to choose between the statistics and the message.
TEST(DispatchVarStats, ReportIsTheTextAnswer) {
    const Outcome outcome = Calc(u"VarStats({1,2,3,4,5,6,7,8})");
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.textAnswer);
    EXPECT_EQ(outcome.errorCode, -1);
    // The answer is the report itself, with no "Error: " in front.
    EXPECT_EQ(outcome.text.rfind(u"n=8\nMeanX=4.5\n", 0), 0u) << Narrow(outcome.text);
    // The quartiles are the medians of the two halves: 1 to 4 gives 2.5 and 5 to 8 gives 6.5.
    EXPECT_NE(outcome.text.find(u"\nQ1x=2.5\nMedianX=4.5\nQ3x=6.5\nmaxX=8\n"), std::u16string::npos)
        << Narrow(outcome.text);
    // Comparing with statistics computed directly covers the lines of the report not spelled out
    // above.
    EXPECT_EQ(outcome.text, VarStatsText(VarStats({1, 2, 3, 4, 5, 6, 7, 8})));
}

TEST(DispatchVarStats, ElementsAreReadAsTheirRealValues) {
    const Outcome outcome = Calc(u"VarStats({3,1/2,-2.5})");
    ASSERT_TRUE(outcome.textAnswer) << Narrow(outcome.text);
    EXPECT_EQ(outcome.text, VarStatsText(VarStats({3, 0.5, -2.5})));
}

TEST(DispatchVarStats, TwoListsReportTheSecondAndTheSumOfProducts) {
    const Outcome outcome = Calc(u"VarStats({1,2},{3,5})");
    ASSERT_TRUE(outcome.textAnswer) << Narrow(outcome.text);
    // The mean of the second list is (3+5)/2=4. The report ends with the sum of products,
    // 1*3+2*5=13, and "xy=13" with its line break is the last six characters.
    EXPECT_EQ(outcome.text.rfind(u"MeanY=4\n", 0), 0u) << Narrow(outcome.text);
    EXPECT_EQ(outcome.text.substr(outcome.text.size() - 6), u"xy=13\n");
    // Lists of different lengths: the empty text, still as the answer.
    const Outcome uneven = Calc(u"VarStats({1,2},{3})");
    EXPECT_TRUE(uneven.textAnswer);
    EXPECT_EQ(uneven.text, u"");
}

TEST(DispatchVarStats, EmptyListGivesAReport) {
    CalcContext context;
    // The '$' operator with count 0 builds the empty list. The program goes straight to Evaluate,
    // so the report is formatted here from context.statistics.
    context.program = {OperatorToken('$', 0), CallToken(fn::VarStats, 1)};
    std::u16string message;
    EXPECT_FALSE(Evaluate(context, nullptr, message));
    EXPECT_TRUE(context.textAnswer);
    EXPECT_EQ(VarStatsText(context.statistics), VarStatsText(VarStats(std::vector<double>{})));
}

// Each element must be a real number, in the second list as in the first; a variable, an imaginary
// value or a nested list ends in the syntax message.
TEST(DispatchVarStats, ArgumentChecks) {
    ExpectTexts({
        {u"VarStats(5)", u"Error: Parameter 1 is not a list."},
        {u"VarStats(5,{1})", u"Error: Parameter 1 is not a list."},
        {u"VarStats({1},5)", u"Error: Parameter 2 is not a list."},
        {u"VarStats({1},{2},{3})", u"Error: VarStats(list) or VarStats(list1, list2)"},
        {u"VarStats({1,2,x})", u"Error: Syntax Error"},
        {u"VarStats({1," + kI + u"})", u"Error: Syntax Error"},
        {u"VarStats({1,{2}})", u"Error: Syntax Error"},
        {u"VarStats({1},{x})", u"Error: Syntax Error"},
    });
    // A refused call must leave the flag unset, or the caller would show statistics in place of
    // the message.
    for (const std::u16string input : {u"VarStats(5)", u"VarStats({1},{2},{3})"}) {
        EXPECT_FALSE(Calc(input).textAnswer) << Narrow(input);
    }
}

TEST(DispatchVarStats, TextAnswerKeepsThePreviousResult) {
    CalcContext context;
    std::u16string message;
    ASSERT_TRUE(Calculate(context, u"7", nullptr, message));
    EXPECT_FALSE(Calculate(context, u"VarStats({1,2})", nullptr, message));
    EXPECT_TRUE(context.textAnswer);
    EXPECT_EQ(VarStatsText(context.statistics).rfind(u"n=2\n", 0), 0u);
    EXPECT_EQ(LinearText(context.result), u"7");
    // The next calculation clears the flag.
    ASSERT_TRUE(Calculate(context, u"8", nullptr, message));
    EXPECT_FALSE(context.textAnswer);
}

}  // namespace
}  // namespace vellmark::dispatch_test
