// Antiderivatives: every row of the tables and every product and power
// pattern checked by differentiating the result back with D and by F(b) -
// F(a) against the numeric integral, in radians and in degrees; the
// integrator's forms through the calculation entry; and the patterns that
// must not match.
#include "engine/calculus/integrate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/algebra/apart.h"
#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/algebra/sum_terms.h"
#include "engine/calculus/continuity.h"
#include "engine/calculus/differentiate.h"
#include "engine/calculus/numeric_integral.h"
#include "engine/eval/numeric_functions.h"
#include "engine/lang/builtins.h"
#include "tests/calculus/calculus_support.h"
#include "tests/eval/normalize_support.h"

namespace vellmark::calculus_test {
namespace {

// What degree mode finds.
enum class InDegrees {
    Found,
    // The substitutions match D of a circular function, which carries the
    // unit only where D does.
    ViaDerivative,
    // cos·sinh: the two factors turn at different rates in degrees.
    NotFound,
};

struct Integrand {
    const char* f;
    // Points where f is real and continuous; the first and the last are
    // also the bounds of the numeric check.
    std::vector<double> samples{0.3, 0.7, 1.2};
    InDegrees degrees = InDegrees::Found;
};

std::ostream& operator<<(std::ostream& os, const Integrand& c) {
    return os << "Integrate(" << c.f << ", x)";
}

bool Close(double a, double b, double tolerance = 1e-8) {
    return std::abs(a - b) <= tolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

// F(b) - F(a) as a real number; the parts may be complex (ln of a negative)
// as long as their difference is real.
std::optional<double> Difference(const ExprNode& F, double a, double b) {
    ExprNode difference =
        Substitute(F, kX, ExprNode(Number(b))) - Substitute(F, kX, ExprNode(Number(a)));
    Normalize(difference);
    Approximate(difference);
    if (!difference.isPlainNumber()) return std::nullopt;
    const Number& v = difference.value;
    if (std::abs(v.imagValue()) > 1e-9 * std::max(1.0, std::abs(v.realValue()))) {
        return std::nullopt;
    }
    return v.realValue();
}

// The sum of the sizes of the terms of F, expanded, at v: what the rounding
// of F(v) scales with.
double TermMagnitude(const ExprNode& F, double v) {
    double magnitude = 0.0;
    for (const ExprNode& term : SumTerms(Expand(F))) {
        ExprNode at = Substitute(term, kX, ExprNode(Number(v)));
        Normalize(at);
        Approximate(at);
        if (at.isPlainNumber())
            magnitude += std::abs(at.value.realValue()) + std::abs(at.value.imagValue());
    }
    return magnitude;
}

// F(b) - F(a) agrees with the 128-point numeric integral of f.
::testing::AssertionResult MatchesNumericIntegral(const ExprNode& f, const ExprNode& F, double a,
                                                  double b) {
    Number numeric;
    if (GaussLegendre128(f, kX, ExprNode(Number(a)), ExprNode(Number(b)), numeric) != 0) {
        return ::testing::AssertionFailure() << "no numeric integral";
    }
    const std::optional<double> exact = Difference(F, a, b);
    if (!exact) return ::testing::AssertionFailure() << "F(b) - F(a) is not real: " << Text(F);
    // Large terms of F that cancel (by parts with x^10) leave their rounding.
    const double rounding = 1e-14 * (TermMagnitude(F, a) + TermMagnitude(F, b));
    if (std::abs(*exact - numeric.realValue()) > rounding && !Close(*exact, numeric.realValue())) {
        return ::testing::AssertionFailure() << "F(b) - F(a) = " << *exact << ", numeric "
                                             << numeric.realValue() << ", F = " << Text(F);
    }
    return ::testing::AssertionSuccess();
}

class AntiderivativeProperty : public ::testing::TestWithParam<Integrand> {};

// F'(v) from D, or from a central difference where D has no rule (abs).
std::optional<double> SlopeAt(const ExprNode& F, const ExprNode& dF, double v) {
    if (!dF.isFunction(fn::D)) return ValueAt(dF, kX, v);
    const double h = 1e-5 * std::max(1.0, std::abs(v));
    const std::optional<double> difference = Difference(F, v - h, v + h);
    if (!difference) return std::nullopt;
    return *difference / (2.0 * h);
}

// D(F) = f at every sample point, and F(b) - F(a) = ∫ f from a to b.
TEST_P(AntiderivativeProperty, DifferentiatesBackInRadians) {
    const Integrand& c = GetParam();
    const ExprNode f = Parse(c.f);
    const ExprNode F = Antiderivative(f, kX);
    ASSERT_FALSE(F.isFunction(fn::Integrate)) << c << " was not found";
    const ExprNode dF = Derivative(F, kX);
    // A central difference is good to about 1e-10, D to rounding.
    const double tolerance = dF.isFunction(fn::D) ? 1e-6 : 1e-8;
    for (double v : c.samples) {
        const std::optional<double> want = ValueAt(f, kX, v);
        const std::optional<double> got = SlopeAt(F, dF, v);
        ASSERT_TRUE(want.has_value()) << c << " at " << v;
        ASSERT_TRUE(got.has_value()) << c << ": D(" << Text(F) << ") at " << v;
        EXPECT_TRUE(Close(*got, *want, tolerance))
            << c << " at " << v << ": D(" << Text(F) << ") = " << *got << ", f = " << *want;
    }
    EXPECT_TRUE(MatchesNumericIntegral(f, F, c.samples.front(), c.samples.back())) << c;
}

// D does not yet carry the angle unit when D(sin(x)) is cos(x) in degrees.
bool DerivativeCarriesAngleUnit() {
    const AngleModeScope degrees(kAngleDegrees);
    return !StructurallyEqual(Derivative(Parse("sin(x)"), kX), Parse("cos(x)"));
}

TEST_P(AntiderivativeProperty, CarriesTheUnitInDegrees) {
    const Integrand& c = GetParam();
    if (c.degrees == InDegrees::ViaDerivative && !DerivativeCarriesAngleUnit()) {
        GTEST_SKIP() << "D does not carry the angle unit yet";
    }
    const AngleModeScope degrees(kAngleDegrees);
    const ExprNode f = Parse(c.f);
    const ExprNode F = Antiderivative(f, kX);
    if (F.isFunction(fn::Integrate)) {
        EXPECT_NE(c.degrees, InDegrees::Found) << c << " was not found in degrees";
        return;
    }
    EXPECT_TRUE(MatchesNumericIntegral(f, F, c.samples.front(), c.samples.back())) << c;
}

// One row each of the table of functions, on linear arguments; the inverse
// secant family on both branches.
INSTANTIATE_TEST_SUITE_P(
    FunctionTable, AntiderivativeProperty,
    ::testing::Values(Integrand{"sin(2x+1)"}, Integrand{"cos(3x)"}, Integrand{"tan(x/2)"},
                      Integrand{"asin(x/2)"}, Integrand{"acos(x/3)"}, Integrand{"atan(2x)"},
                      Integrand{"csc(x)"}, Integrand{"sec(x)"}, Integrand{"cot(x)"},
                      Integrand{"acsc(x)", {1.5, 2, 3}}, Integrand{"acsc(x)", {-3, -2, -1.5}},
                      Integrand{"asec(2x)", {1, 1.5, 2}}, Integrand{"asec(x)", {-3, -2, -1.5}},
                      Integrand{"acot(x)", {0.5, 1, 2}}, Integrand{"acot(x)", {-2, -1, -0.5}},
                      Integrand{"cosh(x)"}, Integrand{"sinh(2x)"}, Integrand{"tanh(x)"},
                      Integrand{"csch(x)", {0.5, 1, 2}}, Integrand{"sech(x)"},
                      Integrand{"coth(x)", {0.5, 1, 2}}, Integrand{"asech(x)", {0.2, 0.5, 0.8}},
                      Integrand{"acsch(x)", {0.5, 1, 2}}, Integrand{"acsch(x)", {-2, -1, -0.5}},
                      Integrand{"acoth(x)", {1.5, 2, 3}}, Integrand{"acoth(x)", {-3, -2, -1.5}},
                      Integrand{"ln(2x)", {0.5, 1, 2}}, Integrand{"exp(2x)"}));

// Squares, cubes and the reduction formulas of higher powers.
INSTANTIATE_TEST_SUITE_P(
    PowerTables, AntiderivativeProperty,
    ::testing::Values(Integrand{"sin(x)^2"}, Integrand{"cos(2x)^2"}, Integrand{"tan(x)^2"},
                      Integrand{"csc(x)^2"}, Integrand{"sec(x)^2"}, Integrand{"cot(x)^2"},
                      Integrand{"sin(x)^3"}, Integrand{"cos(x)^3"}, Integrand{"tan(x)^3"},
                      Integrand{"sec(x)^3"}, Integrand{"csc(x)^3"}, Integrand{"cot(x)^3"},
                      Integrand{"sin(x)^4"}, Integrand{"cos(x)^5"}, Integrand{"tan(x)^4"},
                      Integrand{"csc(x)^5"}, Integrand{"sec(x)^4"}, Integrand{"cot(x)^5"},
                      Integrand{"sin(2x)^6"}, Integrand{"cos(x/2+1)^7"}));

INSTANTIATE_TEST_SUITE_P(
    ProductPatterns, AntiderivativeProperty,
    ::testing::Values(
        // powers of sine and cosine of x, down to the tables
        Integrand{"sin(x)^2*cos(x)^3"}, Integrand{"sin(x)^3*cos(x)^2"},
        Integrand{"sin(x)^4*cos(x)^2"}, Integrand{"sin(x)*cos(x)^3"}, Integrand{"sin(x)^3*cos(x)"},
        Integrand{"sin(x)^2*cos(x)"},
        // two functions of one argument
        Integrand{"sec(2x)*tan(2x)", {0.1, 0.3, 0.6}}, Integrand{"cot(x)*csc(x)"},
        Integrand{"cos(3x)*sin(3x)"},
        Integrand{"cos(x)*sinh(x)", {0.3, 0.7, 1.2}, InDegrees::NotFound},
        Integrand{"cos(x)*cot(x)"},
        // exponential times sine or cosine, and products to sums
        Integrand{"exp(2x)*cos(3x)"}, Integrand{"exp(x)*sin(2x)"}, Integrand{"cos(x)*cos(2x+1)"},
        Integrand{"cos(x)*sin(3x)"}, Integrand{"sin(x)*sin(2x)"},
        // by parts, with a monomial and with a polynomial child
        Integrand{"x*sin(x)"}, Integrand{"x^2*cos(x)"}, Integrand{"x^3*exp(2x)"},
        Integrand{"(x+1)*sin(x)"}, Integrand{"x^2*sinh(x)"},
        // x over the root of a linear base
        Integrand{"x/sqrt(2x+1)"}, Integrand{"x*(3x+4)^(-1/2)"},
        // substitutions
        Integrand{"2x*sin(x^2)"}, Integrand{"x*exp(x^2)"}, Integrand{"x^2*cos(x^3)"},
        Integrand{"cos(x)*exp(sin(x))", {0.3, 0.7, 1.2}, InDegrees::ViaDerivative},
        Integrand{"sin(x)*exp(cos(x))", {0.3, 0.7, 1.2}, InDegrees::ViaDerivative},
        Integrand{"x*(x^2+1)^5"},
        // v' with a constant factor other than a number
        Integrand{"x*sin(pi*x^2)", {0.3, 0.5, 0.7}},
        Integrand{"cos(pi*x)*exp(sin(pi*x))", {0.3, 0.7, 1.2}, InDegrees::ViaDerivative},
        Integrand{"x/(x^2+1)"}, Integrand{"x^2*sqrt(x^3+1)"},
        // constants peeled off
        Integrand{"5*pi*x*cos(x)"}, Integrand{"3*exp(2)*sin(x)^2"}));

INSTANTIATE_TEST_SUITE_P(PowerPatterns, AntiderivativeProperty,
                         ::testing::Values(
                             // 1/(k + f(u)) for k = ±1
                             Integrand{"1/(1+cos(x))"}, Integrand{"1/(cos(x)-1)", {0.5, 1, 2}},
                             Integrand{"1/(sin(x)-1)"}, Integrand{"1/(1+sin(2x))"},
                             // powers of a linear base
                             Integrand{"(2x+1)^3"}, Integrand{"1/(3x-1)", {0.5, 1, 2}},
                             Integrand{"sqrt(x+2)"}, Integrand{"(2x+5)^(-3)"},
                             // the quadratic forms
                             Integrand{"1/(x^2+4)"}, Integrand{"1/(4-x^2)"},
                             Integrand{"1/(3-2x^2)"}, Integrand{"(1-x^2)^(-1/2)", {-0.5, 0, 0.5}},
                             Integrand{"(3-2x^2)^(-1/2)", {-0.5, 0, 0.5}},
                             Integrand{"(x^2+9)^(-1/2)"}, Integrand{"1/(2x^2+3)"},
                             // exponentials of a linear exponent
                             Integrand{"2^(3x)"}, Integrand{"3^(x+1)"},
                             // sums term by term, and expansion as the last resort
                             Integrand{"3x^2+2/x+1", {0.5, 1, 2}},
                             Integrand{"x^(1/2)+sin(x)+x*cos(x)"}, Integrand{"(x+1)^2*sin(x)"},
                             Integrand{"(x^2+1)^3"}));

// Random integrands from a small grammar: powers, functions of linear and
// of non-linear arguments, powers of sums, products and sums of these.
class IntegrandGenerator {
  public:
    explicit IntegrandGenerator(unsigned seed) : random_(seed) {}

    std::string expression(int depth) {
        if (depth == 0) return atom();
        switch (pick(3)) {
            case 0:
                return expression(depth - 1) + "*" + expression(depth - 1);
            case 1:
                return expression(depth - 1) + "+" + expression(depth - 1);
            default:
                return atom();
        }
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    template <std::size_t N>
    std::string any(const char* const (&choices)[N]) {
        return choices[pick(static_cast<int>(N))];
    }

    std::string atom() {
        static const char* const kFunctions[] = {"sin",  "cos",  "tan",   "sec",   "csc",  "cot",
                                                 "exp",  "ln",   "sinh",  "cosh",  "tanh", "sech",
                                                 "csch", "coth", "atan",  "asin",  "acos", "acot",
                                                 "acsc", "asec", "asech", "acsch", "acoth"};
        static const char* const kLinear[] = {"x", "2x", "x+1", "3x-2", "x/2", "-x"};
        static const char* const kInner[] = {"x^2", "sin(x)", "cos(x)", "x^3+1", "exp(x)", "ln(x)"};
        static const char* const kBases[] = {"x^2+1", "sin(x)", "cos(x)", "x^3+1", "1-x^2"};
        std::string text;
        switch (pick(8)) {
            case 0:
                text = "x^" + std::to_string(pick(4) + 1);
                break;
            case 1:
                text = any(kFunctions);
                text += "(" + any(kLinear) + ")";
                break;
            case 2:
                text = kFunctions[pick(8)];
                text += "(x)^" + std::to_string(pick(5) + 1);
                break;
            case 3:
                text = "(" + any(kLinear);
                text += ")^" + std::to_string(pick(5) - 2);
                break;
            case 4:
                text = pick(2) ? "1/(x^2+" : "1/(4-x^2+";
                text += std::to_string(pick(3) + 1) + ")";
                break;
            case 5:
                text = any(kFunctions);
                text += "(" + any(kInner) + ")";
                break;
            case 6:
                text = "(" + any(kBases);
                text += ")^" + std::to_string(pick(7) - 3);
                break;
            default:
                text = std::to_string(pick(5) + 1);
        }
        return text;
    }

    std::mt19937 random_;
};

// Whatever the integrator finds is an antiderivative: on short intervals
// where the integrand is continuous, F(b) - F(a) is its numeric integral.
TEST(AntiderivativeProperty, RandomIntegrands) {
    for (unsigned seed : {1u, 2u, 3u}) {
        IntegrandGenerator generator(seed);
        for (int i = 0; i < 150; ++i) {
            const std::string text = generator.expression(2);
            const ExprNode f = Parse(text);
            const ExprNode F = Antiderivative(f, kX);
            if (F.isFunction(fn::Integrate)) continue;
            for (double a : {-0.6, 0.35, 1.1, 2.3}) {
                const double b = a + 0.1;
                if (!ContinuousOn(f, kX, a, b)) continue;
                EXPECT_TRUE(MatchesNumericIntegral(f, F, a, b))
                    << "seed " << seed << ", case " << i << ": " << text << " on [" << a << ", "
                    << b << "]";
            }
        }
    }
}

struct FormCase {
    const char* input;
    const char* expected;  // normal form of the result
};

std::ostream& operator<<(std::ostream& os, const FormCase& c) {
    return os << c.input << " -> " << c.expected;
}

class IntegrateForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(IntegrateForm, MatchesNormalForm) {
    const FormCase& c = GetParam();
    const RunResult r = Calc(c.input);
    ASSERT_TRUE(r.ok) << c << ": " << Narrow(r.message);
    EXPECT_TRUE(SameTree(r.value, c.expected)) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Builtin, IntegrateForm,
    ::testing::Values(FormCase{"Integrate(5)", "5x"}, FormCase{"Integrate(y, x)", "x*y"},
                      FormCase{"Integrate(x^2, x)", "x^3/3"},
                      FormCase{"Integrate(1/(1+x^2), x)", "atan(x)"},
                      FormCase{"Integrate(3x^2+2/x+1)", "x^3+2ln(x)+x"},
                      FormCase{"Integrate(x*sin(x))", "-x*cos(x)+sin(x)"},
                      FormCase{"Integrate(sin(2x+1))", "-cos(2x+1)/2"},
                      FormCase{"Integrate(exp(3x))", "exp(3x)/3"},
                      FormCase{"Integrate(2x*sin(x^2))", "-cos(x^2)"},
                      FormCase{"Integrate(x*(x^2+1)^5)", "(x^2+1)^6/12"},
                      FormCase{"Integrate(1/(x^2+4))", "atan(x/2)/2"},
                      FormCase{"Integrate(1/(4-x^2))", "atanh(x/2)/2"},
                      FormCase{"Integrate((1-x^2)^(-1/2))", "asin(x)"},
                      FormCase{"Integrate(2^(3x))", "2^(3x)/(3ln(2))"},
                      FormCase{"Integrate(y*sin(x), x)", "-y*cos(x)"},
                      FormCase{"Integrate(sin(x)*cos(x)^3)", "-cos(x)^4/4"},
                      // the unevaluated forms
                      FormCase{"Integrate(abs(x))", "Integrate(abs(x), x)"},
                      FormCase{"Integrate(x*exp(x))", "Integrate(x*exp(x), x)"},
                      FormCase{"D(Integrate(abs(x), x), x)", "abs(x)"}));

// Each reduction step of sin(2x)^4 carries the 1/2 of the argument; the
// reduction of sin^2·cos^3 ends in the cube of cos.
TEST(IntegrateForm, ReductionsCarryTheSlope) {
    EXPECT_TRUE(
        SameTree(Calc("Integrate(sin(2x)^4)").value, "3x/8-cos(2x)*sin(2x)^3/8-3sin(4x)/32"));
    EXPECT_TRUE(SameTree(Calc("Integrate(sin(x)^2*cos(x)^3)").value,
                         "-sin(x)*cos(x)^4/5+sin(x)*cos(x)^2/15+2sin(x)/15"));
}

// Shapes that look like a pattern but are not: each must stay unevaluated
// rather than give the pattern's answer.
TEST(IntegrateNode, RejectsNearMisses) {
    const char* const cases[] = {
        // a function of x hides in the "constant" term: not linear
        "sin(x+cos(x))",
        "1/(x+cos(x)+1)",
        "(x+exp(x))^3",
        // 1/(1 + x + cos(x)) is not 1/(1 + cos(x))
        "1/(1+x+cos(x))",
        // exponents beyond 30 in a product of sine and cosine powers
        "sin(x)^31*cos(x)^2",
        // by parts would run into x^200's factorial: infinite coefficients
        "x^200*sin(x)",
        // no table rows
        "asinh(x)",
        "floor(x)",
        "sign(x)",
    };
    for (const char* input : cases) {
        ExprNode node = Parse(input);
        EXPECT_FALSE(IntegrateNode(node, kX)) << input << " gave " << Text(node);
    }
}

TEST(TrigPowerProduct, PairsAndBounds) {
    const ExprNode x = ExprNode::variable(kX);
    // ∫ tan^0·sec^3 is the cube of sec; ∫ tan^2·sec^0 the square of tan.
    std::optional<ExprNode> secCube = TrigPowerProduct(fn::tan, 0, fn::sec, 3, kX);
    ASSERT_TRUE(secCube.has_value());
    EXPECT_TRUE(StructurallyEqual(*secCube, *FunctionPowerIntegral(fn::sec, 3, x, kX)));
    std::optional<ExprNode> tanSquare = TrigPowerProduct(fn::sec, 0, fn::tan, 2, kX);
    ASSERT_TRUE(tanSquare.has_value());
    EXPECT_TRUE(SameTree(*tanSquare, "tan(x)-x"));
    // sin^-1·cos^2 is cos·cot.
    std::optional<ExprNode> cosCot = TrigPowerProduct(fn::sin, -1, fn::cos, 2, kX);
    ASSERT_TRUE(cosCot.has_value());
    EXPECT_TRUE(StructurallyEqual(*cosCot, *SameArgumentProduct(fn::cos, fn::cot, x, Parse("1"))));
    EXPECT_FALSE(TrigPowerProduct(fn::tan, 2, fn::sec, 2, kX).has_value());
    EXPECT_FALSE(TrigPowerProduct(fn::sin, 3, fn::cos, -3, kX).has_value());
    EXPECT_FALSE(TrigPowerProduct(fn::sin, 2, fn::cos, 31, kX).has_value());
    EXPECT_FALSE(TrigPowerProduct(fn::sin, 2, fn::tan, 2, kX).has_value());
}

TEST(SameArgumentProduct, CosineTimesSinhHoldsInRadiansOnly) {
    const ExprNode x = ExprNode::variable(kX);
    EXPECT_TRUE(SameArgumentProduct(fn::cos, fn::sinh, x, Parse("1")).has_value());
    const AngleModeScope degrees(kAngleDegrees);
    EXPECT_FALSE(SameArgumentProduct(fn::cos, fn::sinh, x, Parse("1")).has_value());
    EXPECT_FALSE(SameArgumentProduct(fn::sin, fn::tan, x, Parse("1")).has_value());
}

// By parts stops as soon as a partial result holds the integrand again.
TEST(ByParts, GuardStopsTheCircle) {
    EXPECT_FALSE(ByParts(Parse("x*exp(x)"), Parse("x"), Parse("exp(x)"), kX).has_value());
    EXPECT_FALSE(ByParts(Parse("x*sin(x^2)"), Parse("x"), Parse("sin(x^2)"), kX).has_value());
    EXPECT_FALSE(
        ByParts(Parse("sqrt(x)*sin(x)"), Parse("sqrt(x)"), Parse("sin(x)"), kX).has_value());
    std::optional<ExprNode> parts = ByParts(Parse("x*sin(x)"), Parse("x"), Parse("sin(x)"), kX);
    ASSERT_TRUE(parts.has_value());
    EXPECT_TRUE(SameTree(*parts, "-x*cos(x)+sin(x)"));
}

TEST(FunctionAntiderivative, IdsWithoutARow) {
    const ExprNode u = Parse("x");
    for (FunctionId id : {fn::asinh, fn::acosh, fn::atanh, fn::log10, fn::abs, fn::sign, fn::floor,
                          fn::Integrate}) {
        EXPECT_FALSE(FunctionAntiderivative(id, u).has_value()) << id;
    }
    EXPECT_FALSE(FunctionPowerIntegral(fn::sin, 0, u, kX).has_value());
    EXPECT_FALSE(FunctionPowerIntegral(fn::sin, 2, Parse("x^2"), kX).has_value());
    EXPECT_FALSE(FunctionPowerIntegral(fn::ln, 2, u, kX).has_value());
}

bool ApartDecomposes() {
    ExprNode probe = Parse("1/(x^2-1)");
    return Apart(probe, kX);
}

// Rational functions go through partial fractions.
TEST(IntegrationFallback, PartialFractions) {
    if (!ApartDecomposes()) GTEST_SKIP() << "partial fractions are not built yet";
    for (const Integrand& c :
         {Integrand{"1/(x^2-1)", {2, 3, 4}}, Integrand{"(x+3)/(x^2+3x+2)", {0.5, 1, 2}},
          Integrand{"1/(x*(x+1)^2)", {0.5, 1, 2}}}) {
        const ExprNode f = Parse(c.f);
        const ExprNode F = Antiderivative(f, kX);
        ASSERT_FALSE(F.isFunction(fn::Integrate)) << c;
        EXPECT_TRUE(MatchesNumericIntegral(f, F, c.samples.front(), c.samples.back())) << c;
    }
}

}  // namespace
}  // namespace vellmark::calculus_test
