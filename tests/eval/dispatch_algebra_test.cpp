// The algebra builtins: their argument checks and messages, and the answers of
// the rows whose work is built.
#include "tests/eval/dispatch_support.h"

namespace vellmark::dispatch_test {
namespace {

// The rows are compared as exact linear text, so the order of terms and the brackets count as well
// as the algebra. tan(x) is treated as the fraction sin(x)/cos(x), which is why it has a numerator
// and a denominator. Lagrange takes the list as the values at 0, 1, 2 and so on: {1,3,5} gives
// 2x+1, since 2*0+1=1, 2*1+1=3 and 2*2+1=5.
TEST(DispatchAlgebra, PolynomialBuiltinsAnswer) {
    ExpectTexts({
        {u"Expand((x+1)^3)", u"x^3+3x" + kSquared + u"+3x+1"},
        {u"Expand((x+1)^(-2))", u"(x" + kSquared + u"+2x+1)^(-1)"},
        {u"Coefficient(3x^2+5x+7,x,2)", u"3"},
        {u"Coefficient(3x^2+5x+7,x,0)", u"7"},
        {u"Coefficient(2x^2*y+x,x,2)", u"2y"},
        {u"Degree(x^3+x^(-5),x)", u"3"},
        {u"Degree(y,x)", u"0"},
        {u"Lagrange({1,3,5},x)", u"2x+1"},
        {u"Lagrange({2},t)", u"2"},
        {u"Numerator(3/(4x))", u"3"},
        {u"Numerator(tan(x))", u"sin(x)"},
        {u"Denominator(tan(x))", u"cos(x)"},
        {u"TrigReduce(1-sin(x)^2)", u"(cos(x))^2"},
    });
    // Both sides are calculated before they are compared, so the expected input need not be
    // spelled the way the engine prints it.
    ExpectSameAnswers({{u"Expand(x*(x+2)*(x-2))", u"x^3-4x"}});
}

// Dividing by a polynomial of higher degree gives quotient 0 and hands the dividend back as the
// remainder. Remainder(x^2+1,x-2) can be checked by putting 2 into the dividend: 2^2+1=5.
TEST(DispatchAlgebra, DivisionBuiltinsAnswer) {
    ExpectTexts({
        {u"Quotient(x^3-1,x-1)", u"x" + kSquared + u"+x+1"},
        {u"Remainder(x^3-1,x-1)", u"0"},
        {u"Remainder(x^2+1,x-2)", u"5"},
        {u"Quotient(x,x^2)", u"0"},
        {u"Remainder(x,x^2)", u"x"},
        {u"PolyDivide(x^2-1,x+1)", u"{x-1,0}"},
        // Two variables: divided in the named one.
        {u"PolyDivide(x^2*y+1,x,x)", u"{x*y,1}"},
        // The arguments are expanded before they are checked.
        {u"Quotient((x+1)^2,x+1)", u"x+1"},
    });
}

TEST(DispatchAlgebra, DivisionChecksItsArguments) {
    ExpectTexts({
        {u"Quotient(x^2+1,x+1,2)", u"Error: Parameter 3 is not a variable"},
        {u"Quotient(sin(x),x)", u"Error: Parameter 1 is not a polynomial"},
        {u"Remainder(x,sin(x))", u"Error: Parameter 2 is not a polynomial"},
        {u"PolyDivide(x,1/x,x)", u"Error: Parameter 2 is not a polynomial"},
    });
    // Too few arguments give code 4, too many give 20.
    ExpectCodes({
        // Two arguments need one and the same variable ("x" when there is none).
        {u"Quotient(x^2,y)", 19},
        {u"Quotient(y^2,2)", 19},
        {u"Remainder(x*y,x)", 19},
        {u"Quotient(x)", 4},
        {u"PolyDivide(x,x,x,x)", 20},
    });
}

// x^2+1 has no real linear factors and comes back unchanged. With several variables the content is
// numeric only: 2 leaves 2x+2y, but the common y stays inside x^2*y-y.
TEST(DispatchAlgebra, FactorInOneVariableOrSplitsTheContent) {
    ExpectTexts({
        {u"Factor(x^2-9)", u"(x-3)*(x+3)"},
        {u"Factor(t^2-9)", u"(t-3)*(t+3)"},
        {u"Factor(x^2+1)", u"x" + kSquared + u"+1"},
        // Several variables: only the content comes out.
        {u"Factor(2x+2y)", u"2*(x+y)"},
        {u"Factor(x^2*y-y)", u"-y+x" + kSquared + u"*y"},
    });
    ExpectCodes({{u"Factor(x,y)", 4}});
}

TEST(DispatchAlgebra, TogetherGivesOneDenominator) {
    const Outcome outcome = Calc(u"Together(1/x+1/(x+1))");
    ASSERT_TRUE(outcome.ok) << Narrow(outcome.text);
    // (2x + 1)/(x(x + 1)) at x = 2 is 5/6.
    const Outcome atTwo = Calc(u"Eval(Together(1/x+1/(x+1)),x,2)");
    // 1/2+1/3 is 5/6, but the sum has that value even when it is not combined. The search for the
    // joined numerator 2x+1 below is what shows that Together did its work.
    EXPECT_EQ(atTwo.text, u"5/6");
    EXPECT_NE(outcome.text.find(u"2x+1"), std::u16string::npos) << Narrow(outcome.text);
}

TEST(DispatchAlgebra, ArgumentChecksOfCoefficientDegreeLagrange) {
    ExpectCodes({
        {u"Coefficient(x,2,1)", 4},
        {u"Coefficient(x,x,y)", 4},
        {u"Coefficient(x,x)", 4},
        {u"Coefficient(x,x,1,2)", 4},
        {u"Degree(x,2)", 4},
        {u"Degree(x)", 4},
        {u"Lagrange({1,x},x)", 4},
        {u"Lagrange(5,x)", 4},
        {u"Lagrange({1,2},3)", 4},
        {u"Lagrange({1,2})", 4},
    });
}

// Code 19 marks input with two variables and none named to work in. A surplus argument has no
// common code: Apart gives 20, while FactorSquareFree gives 4 even when the extra argument is a
// variable.
TEST(DispatchAlgebra, SolveApartAndFactorSquareFreeCheckTheirArguments) {
    ExpectCodes({
        {u"Solve(x+y=1)", 19},
        {u"Solve(x=1,2)", 4},
        {u"Solve({1,2,3},x)", 4},
        {u"Solve({1},x)", 4},
        {u"Apart(1/(x*y))", 19},
        {u"Apart(1/x,x,3)", 20},
        {u"Apart(1/x,2)", 4},
        {u"FactorSquareFree(x*y)", 19},
        {u"FactorSquareFree(x,x)", 4},
    });
}

TEST(DispatchAlgebra, FactorSquareFreeFactorsPolynomialsInOneVariable) {
    ExpectSameAnswers({
        {u"FactorSquareFree(x^3-3x+2)", u"(x+2)(x-1)^2"},
        {u"FactorSquareFree(5)", u"5"},
        {u"FactorSquareFree(sin(x))", u"sin(x)"},
    });
}

// Solve takes an equation, a bare expression that is set equal to zero, or three or four
// coefficients with the highest power first. A leading zero lowers the degree: Solve(0,2,1) is
// 2x+1=0, so -1/2. A double root is listed once, as in Solve(1,2,1). Lists are compared as text,
// so the order of the roots matters, and it is not always ascending.
TEST(DispatchAlgebra, SolveInItsFourForms) {
    ExpectSameAnswers({
        {u"Solve(x^2-5x+6=0,x)", u"{2,3}"},
        {u"Solve(x+1=2,x)", u"1"},
        {u"Solve(y^2=4,y)", u"{-2,2}"},
        {u"Solve(t^2-4t+4)", u"2"},
        {u"Solve(x*y=6,x)", u"6/y"},
        {u"Solve(1,2,1)", u"-1"},
        {u"Solve(0,2,1)", u"-1/2"},
        {u"Solve(1,-6,11,-6)", u"{1,2,3}"},
        {u"Solve(1,0,-1,0)", u"{0,-1,1}"},
    });
    ExpectTexts({
        {u"Solve(x^4-1)", u"Error: Unable to solve the expression."},
        {u"Solve(exp(x)=2)", u"Error: Unable to solve the expression."},
        // No root, or every x: no answer rather than an infinite one.
        {u"Solve(0,0,1)", u"Error: Unable to solve the expression."},
        {u"Solve(0,0,0,1)", u"Error: Unable to solve the expression."},
        {u"Solve(1,y,1,1)", u"Error: Unable to solve the expression."},
    });
}

// An equation typed as the whole input is solved for the one variable of its
// two sides together.
TEST(DispatchAlgebra, WholeInputEquationIsSolved) {
    ExpectSameAnswers({
        {u"x^2=4", u"{-2,2}"},
        {u"2y=4", u"2"},
        {u"4=2y", u"2"},
        {u"2x+3=x", u"-3"},
        {u"t^3=t", u"{0,-1,1}"},
    });
    ExpectTexts({{u"x^4=1", u"Error: Unable to solve the expression."}});
    // Two variables give code 19. y=3 fails with code 4, although 2y=4 above is solved.
    ExpectCodes({{u"x^2=y", 19}, {u"x+y=1", 19}, {u"y=3", 4}});
}

// A named variable makes the other letters constants, so y can stay in the numerators. The first
// row can be checked at x=3: 1/8 equals 1/4-1/8.
TEST(DispatchAlgebra, ApartDecomposesInTheVariable) {
    ExpectSameAnswers({
        {u"Apart(1/(x^2-1))", u"(1/2)/(x-1)-(1/2)/(x+1)"},
        {u"Apart(1/(t^2-1))", u"(1/2)/(t-1)-(1/2)/(t+1)"},
        {u"Apart(y/((x+1)(x+2)),x)", u"y/(x+1)-y/(x+2)"},
        // What does not decompose is left as it is.
        {u"Apart(1/(x-1)^2)", u"1/(x-1)^2"},
        {u"Apart(x^2+1)", u"x^2+1"},
    });
}

}  // namespace
}  // namespace vellmark::dispatch_test
