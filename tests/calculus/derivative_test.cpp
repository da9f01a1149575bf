// Derivatives through the D builtin: printed forms, argument forms and
// messages, values against difference quotients, and failures that leave
// D unevaluated.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/calculus/differentiate.h"
#include "engine/core/work_budget.h"
#include "engine/lang/builtins.h"
#include "tests/calculus/calculus_support.h"

namespace vellmark::calculus_test {
namespace {

// The tests enter at two levels. Calc runs a whole calculation from text and covers result forms,
// messages and unevaluated results. The rest calls the engine on trees: Differentiate rewrites its
// argument in place and returns whether it succeeded, while Derivative and NthDerivative return a
// tree, which is a D node where no rule applies. The value suites differentiate a copy and compare
// numbers, so they do not depend on the form of the derivative.
struct FormCase {
    const char* input;
    const char* expected;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of two pointers.
std::ostream& operator<<(std::ostream& os, const FormCase& c) {
    return os << c.input << " -> " << c.expected;
}

class DerivativeForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(DerivativeForm, MatchesNormalForm) {
    const FormCase& c = GetParam();
    const RunResult r = Calc(c.input);
    // Calc fills value only on success, so a failed calculation must end the test before the trees
    // are compared.
    ASSERT_TRUE(r.ok) << c.input << ": " << Narrow(r.message);
    EXPECT_TRUE(SameTree(r.value, c.expected)) << c.input;
}

// D(x^3, x, 2.7) takes two steps, 3x^2 and then 6x. An order of -0.5 truncates to 0 and returns f,
// so it is not refused as negative the way -2 is in ArgumentErrors.
INSTANTIATE_TEST_SUITE_P(
    Table, DerivativeForm,
    ::testing::Values(
        // constants have no variable: the default variable is x
        FormCase{"D(5)", "0"}, FormCase{"D(5, x)", "0"}, FormCase{"D(x)", "1"},
        // polynomials; monomials in other names drop out
        FormCase{"D(3x^2+y, x)", "6x"}, FormCase{"D(x^5-4x^3+7x-2)", "5x^4-12x^2+7"},
        FormCase{"D(x^2*y^3, y)", "3x^2*y^2"}, FormCase{"D(x^(1/2))", "x^(-1/2)/2"},
        // n-th derivatives, n truncated toward zero, n = 0 leaves f
        FormCase{"D(x^2, 2)", "2"}, FormCase{"D(x^3, x, 0)", "x^3"},
        FormCase{"D(x^3, x, 2.7)", "6x"}, FormCase{"D(x^3, x, -0.5)", "x^3"},
        FormCase{"D(x^4, x, 10)", "0"}, FormCase{"D(sin(x), x, 2)", "-sin(x)"},
        // ln and log10
        FormCase{"D(ln(x), x)", "1/x"}, FormCase{"D(log10(x), x)", "1/(x*ln(10))"},
        FormCase{"D(ln(x^2+1), x)", "2x/(x^2+1)"},
        // powers with variable exponents
        FormCase{"D(x^n, x)", "n*x^(n-1)"}, FormCase{"D(2^x, x)", "2^x*ln(2)"},
        FormCase{"D(x^x, x)", "x^x*(1+ln(x))"}, FormCase{"D((x^2+1)^n, x)", "(x^2+1)^(n-1)*n*2x"},
        // the quotient rule through the fraction split
        FormCase{"D(sin(x)/x, x)", "(x*cos(x)-sin(x))/x^2"},
        // ... with the common power of x cancelled
        FormCase{"D(sin(x)/x^2)", "(x*cos(x)-2sin(x))/x^3"}, FormCase{"D(1/x^3)", "-3/x^4"},
        // the chain rule through the outer-derivative table
        FormCase{"D(sin(x), x)", "cos(x)"}, FormCase{"D(cos(3x), x)", "-3sin(3x)"},
        FormCase{"D(exp(x^2), x)", "2x*exp(x^2)"}, FormCase{"D(atan(x), x)", "1/(x^2+1)"},
        FormCase{"D(sinh(x), x)", "cosh(x)"}, FormCase{"D(cosh(x), x)", "sinh(x)"},
        FormCase{"D(tan(x), x)", "sec(x)^2"}));

// A number as the second argument is an order, so D(x*y, 2) still lacks a variable and D(x^3, -1)
// complains about parameter 2. Truncation applies to the third argument only: 2.5 in second place
// is read as a bad variable, not as order 2.
TEST(DerivativeBuiltin, ArgumentErrors) {
    struct ErrorCase {
        const char* input;
        const char* message;
    };
    const ErrorCase cases[] = {
        {"D(x*y)", "Error: Too many variables found."},
        {"D(x*y, 2)", "Error: Too many variables found."},
        {"D(x^2, 2+x)", "Error: Parameter 2 is not a variable."},
        {"D(x^2, 2.5)", "Error: Parameter 2 is not a variable."},
        {"D(x^2, x, y)", "Error: Parameter 3 is not an integer."},
        // the check on n comes first
        {"D(x^2, 2+x, y)", "Error: Parameter 3 is not an integer."},
        {"D(x^2, 2+x, 1)", "Error: Parameter 2 is not a variable."},
        // no derivative of negative order
        {"D(x^3, x, -2)", "Error: Parameter 3 is negative."},
        {"D(x^3, -1)", "Error: Parameter 2 is negative."},
        {"D(x, x, 1, 1)", "Error: Too many parameters"},
    };
    for (const ErrorCase& c : cases) {
        const RunResult r = Calc(c.input);
        EXPECT_FALSE(r.ok) << c.input;
        EXPECT_EQ(Narrow(r.message), c.message) << c.input;
    }
}

// The unevaluated D(f, x) of the original f.
::testing::AssertionResult IsUnevaluated(const ExprNode& d, std::string_view f) {
    // The child count is tested before children[1] is read, so a D node of another shape fails
    // with its text instead of indexing past the end.
    if (!d.isFunction(fn::D) || d.children.size() != 2) {
        return ::testing::AssertionFailure() << "not a D node: " << Text(d);
    }
    if (!d.children[1].isVariable(kX)) return ::testing::AssertionFailure() << "variable";
    return SameTree(d.children[0], f);
}

// Failure is all or nothing. The x in x+abs(x) has the derivative 1, yet the result must be
// D(x+abs(x), x) with the original sum inside, not a half-differentiated 1+D(abs(x), x).
TEST(DerivativeBuiltin, NoRuleLeavesDUnevaluated) {
    for (std::string_view f :
         {"abs(x)", "x+abs(x)", "sin(x)*floor(x)", "x^2*sign(x)", "ln(abs(x))", "exp(fPart(x))"}) {
        const RunResult r = Calc("D(" + std::string(f) + ", x)");
        ASSERT_TRUE(r.ok) << f;
        EXPECT_TRUE(IsUnevaluated(r.value, f)) << f;
    }
    // Each further step wraps the unevaluated form again.
    const RunResult twice = Calc("D(abs(x), x, 2)");
    ASSERT_TRUE(twice.ok);
    ASSERT_TRUE(twice.value.isFunction(fn::D));
    EXPECT_TRUE(IsUnevaluated(twice.value.children[0], "abs(x)"));
}

TEST(Differentiate, IntegralInTheVariableGivesTheIntegrand) {
    const ExprNode integrand = Parse("sin(x)*x");
    // The node is built by hand with two children, the integrand and the variable, which is the
    // indefinite form. Four children mean an integral with bounds.
    ExprNode integral(kNodeFunction + fn::Integrate, Number(1.0));
    integral.children = {integrand, ExprNode::variable(kX)};
    EXPECT_TRUE(StructurallyEqual(Derivative(integral, kX), integrand));

    // In another variable, or with bounds, there is no rule.
    ExprNode inY = integral;
    inY.children[1] = ExprNode::variable(u"y");
    // Integrating sin(x)*x over y does not undo a derivative in x, so handing back the integrand
    // would be wrong here.
    EXPECT_FALSE(Differentiate(inY, kX));
    ExprNode bounded = integral;
    bounded.children.push_back(Parse("0"));
    bounded.children.push_back(Parse("1"));
    // A rule that looked only at the first two children would return sin(x)*x and ignore the
    // bounds.
    EXPECT_TRUE(Derivative(bounded, kX).isFunction(fn::D));
}

TEST(Differentiate, NodesWithoutRulesFail) {
    ExprNode list = ExprNode::emptyList();
    list.children = {Parse("x"), Parse("x^2")};
    EXPECT_FALSE(Differentiate(list, kX));
    ExprNode interval = ExprNode::interval(Number(0.0), Number(1.0));
    EXPECT_FALSE(Differentiate(interval, kX));
    // Differentiate refuses a D node too, which fits the nested result of D(abs(x), x, 2) above:
    // the second step wraps the first.
    ExprNode nested = UnevaluatedDerivative(Parse("abs(x)"), kX);
    EXPECT_FALSE(Differentiate(nested, kX));
}

// The loop relies on the ids from sin to acoth being contiguous, so an id added between them needs
// a row as well. A missing row does not mean that there is no derivative: ln and log10 have none,
// yet D(ln(x), x) gives 1/x.
TEST(OuterDerivative, RowsOnlyForDifferentiableBuiltins) {
    const ExprNode u = Parse("x");
    for (int id = fn::sin; id <= fn::acoth; ++id) EXPECT_TRUE(OuterDerivative(id, u)) << id;
    EXPECT_TRUE(OuterDerivative(fn::exp, u));
    for (int id : {fn::abs, fn::sign, fn::floor, fn::ceiling, fn::fPart, fn::iPart, fn::re, fn::im,
                   fn::unitStep, fn::wave, fn::wavelet, fn::ln, fn::log10, fn::sqrt}) {
        EXPECT_FALSE(OuterDerivative(id, u)) << id;
    }
}

// f' at a few points against the central difference quotient of f.
struct ValueCase {
    const char* f;
    // Each point needs f real on both sides at a distance of 1e-5, or ValueAt gives no number and
    // the test stops. That is why acosh(x) is tried at 1.5 and 3, above its domain edge at 1.
    std::vector<double> points;
};

class DerivativeValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DerivativeValue, AgreesWithDifferenceQuotient) {
    const ValueCase& c = GetParam();
    const ExprNode f = Parse(c.f);
    // Differentiate overwrites its argument, and f is still needed for the quotient.
    ExprNode d = f;
    ASSERT_TRUE(Differentiate(d, kX)) << c.f;
    for (double x0 : c.points) {
        // The error of a central difference shrinks with h squared, about 1e-10 here, and rounding
        // adds little more, so both stay far below the tolerance.
        const double h = 1e-5;
        const std::optional<double> right = ValueAt(f, kX, x0 + h);
        const std::optional<double> left = ValueAt(f, kX, x0 - h);
        const std::optional<double> slope = ValueAt(d, kX, x0);
        ASSERT_TRUE(right && left) << c.f << " at " << x0;
        ASSERT_TRUE(slope) << c.f << "' = " << Text(d) << " at " << x0;
        const double quotient = (*right - *left) / (2 * h);
        // The tolerance grows with the slope, 1.01e-3 at a slope of 100, and the added 1 keeps it
        // above zero where the slope vanishes.
        EXPECT_NEAR(*slope, quotient, 1e-5 * (1 + std::fabs(quotient)))
            << c.f << "' = " << Text(d) << " at " << x0;
    }
}

// Inner arguments such as x/2 expose a lost chain factor: the slope of tan(x/2) at 0.3 is about
// 0.511, and without the 1/2 it would be 1.023.
INSTANTIATE_TEST_SUITE_P(
    OuterTable, DerivativeValue,
    ::testing::Values(ValueCase{"sin(x^2)", {0.3, 1.2}}, ValueCase{"cos(2x+1)", {0.3, -1.2}},
                      ValueCase{"tan(x/2)", {0.3, 1.1}}, ValueCase{"asin(x/2)", {0.3, -0.9}},
                      ValueCase{"acos(x/2)", {0.3, 0.9}}, ValueCase{"atan(x^2)", {0.3, 2.0}},
                      ValueCase{"csc(x)", {0.7, 2.0}}, ValueCase{"sec(x)", {0.3, 2.0}},
                      ValueCase{"cot(x)", {0.7, 2.0}}, ValueCase{"acsc(x)", {1.5, 3.0}},
                      ValueCase{"asec(x)", {1.5, 3.0}}, ValueCase{"acot(x)", {0.5, 2.0}},
                      ValueCase{"cosh(x)", {0.5, -2.0}}, ValueCase{"sinh(x^2)", {0.5, 1.0}},
                      ValueCase{"tanh(x)", {0.5, -1.0}}, ValueCase{"asinh(x)", {0.5, -2.0}},
                      ValueCase{"acosh(x)", {1.5, 3.0}}, ValueCase{"atanh(x)", {0.5, -0.3}},
                      ValueCase{"csch(x)", {0.5, 2.0}}, ValueCase{"sech(x)", {0.5, -2.0}},
                      ValueCase{"coth(x)", {0.5, 2.0}}, ValueCase{"asech(x)", {0.5, 0.8}},
                      ValueCase{"acsch(x)", {0.5, -2.0}}, ValueCase{"acoth(x)", {1.5, 3.0}},
                      ValueCase{"exp(sin(x))", {0.5, 2.0}}));

// Variable exponents bring in the logarithm of the base, so the points keep the bases positive.
// For x^x at 0.5 the slope is 0.5^0.5*(1+ln(0.5)), about 0.217.
INSTANTIATE_TEST_SUITE_P(
    Rules, DerivativeValue,
    ::testing::Values(
        // products (five factors), quotients, chain rule
        ValueCase{"x*sin(x)*cos(x)*exp(x)*ln(x)", {0.7, 1.9}},
        ValueCase{"x^2*sin(x)*2", {0.4, -1.3}}, ValueCase{"(x^2+1)/(x^3-2)", {0.5, 3.0}},
        ValueCase{"sin(x)/(x^2+1)", {0.5, -2.0}}, ValueCase{"tan(x)/x", {0.5, 1.2}},
        ValueCase{"x/(2sin(x))", {0.5, 1.2}}, ValueCase{"(sin(x)+cos(x))^2/x", {0.5, 1.2}},
        ValueCase{"3x^2/7", {0.5, 2.0}}, ValueCase{"(1-sin(x)^2)/x^3", {0.5, 1.2}},
        // powers: numeric exponents, variable exponents in each case, towers
        ValueCase{"(x^2+1)^(3/2)", {0.5, -1.5}}, ValueCase{"(sin(x)+2)^(-3)", {0.5, 2.0}},
        ValueCase{"3^(x^2)", {0.5, -1.0}}, ValueCase{"x^x", {0.5, 2.0}},
        ValueCase{"(x^2+1)^sin(x)", {0.5, 2.0}}, ValueCase{"sin(x)^pi", {0.5, 1.2}},
        ValueCase{"x^(x^x)", {0.7, 1.5}}, ValueCase{"(x+1)^(x^2)", {0.5, 1.5}},
        ValueCase{"2^(x^x)", {0.7, 1.3}},
        // logarithms
        ValueCase{"log10(x^2+1)", {0.5, 3.0}}, ValueCase{"ln(sin(x))", {0.5, 1.2}},
        ValueCase{"ln(x)^2*x", {0.5, 3.0}}));

// x^3 passes through 3x^2 and 6x to 6 and then 0, so stopping early must still give 0, not the 6
// before it.
TEST(NthDerivative, ManyStepsStayBounded) {
    // A huge n ends quickly once the derivative is a number.
    const RunResult r = Calc("D(x^3, x, 1000000000)");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(SameTree(r.value, "0"));

    // Unevaluated steps nest; the nesting is capped and the budget says stop.
    WorkBudgetScope budget;
    const ExprNode deep = NthDerivative(Parse("abs(x)"), kX, 100000);
    EXPECT_TRUE(workExhausted());
    // Even when the budget runs out the caller gets a D node, so only workExhausted tells that
    // steps were left out.
    EXPECT_TRUE(deep.isFunction(fn::D));
}

TEST(Differentiate, DeepTreeRunsOutOfDepthNotStack) {
    WorkBudgetScope budget;
    ExprNode node = Parse("x");
    // Moving node hands the tree over at each level; copying it would cost about 500,000 node
    // copies in all.
    for (int i = 0; i < 1000; ++i) node = ExprNode::functionUnnormalized(fn::sin, std::move(node));
    ExprNode copy = node;
    EXPECT_FALSE(Differentiate(copy, kX));
    // sin has a rule, so false alone would not explain the failure; the budget flag shows that
    // depth was the cause.
    EXPECT_TRUE(workExhausted());
}

}  // namespace
}  // namespace vellmark::calculus_test
