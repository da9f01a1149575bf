// Rewrite rules keep the value: seeded random expressions (roots, powers,
// logarithms, abs, circular and hyperbolic functions and their inverses,
// negative constants, compositions) are simplified with the variable in them
// and then evaluated at sample points, and compared with the same text
// evaluated with the number written in place of the variable, which no rule
// ever sees as a variable. Points where the input has no finite value, where
// it is huge, or where it jumps (a pole or a branch cut close by) are
// skipped. A longer run: VELLMARK_PROPERTY_CASES=<expressions per mode>.
#include "tests/support/value_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellmark::test_support {
namespace {

constexpr int kSamplesPerExpression = 3;
// Beyond this the input's own rounding is no longer small next to 1.
constexpr double kHuge = 1e8;
constexpr double kTolerance = 1e-7;
// A relative step that moves the input by far more than rounding but stays
// clear of any feature of the expressions generated.
constexpr double kNudge = 1e-9;

// The input evaluated with `x` written in as a number.
std::optional<Complex> InputValue(const std::string& text, double x) {
    return ValueOfText(Fill(text, NumberText(x)));
}

// The input is smooth at x: finite, not huge, and nudging x changes its value
// by no more than rounding would.
bool SmoothAt(const std::string& text, double x, Complex value) {
    if (std::abs(value) > kHuge) return false;
    for (double factor : {1.0 - kNudge, 1.0 + kNudge}) {
        const std::optional<Complex> nearby = InputValue(text, x * factor);
        if (!nearby || !Close(*nearby, value, 1e3 * kNudge)) return false;
    }
    return true;
}

// Rounding of x alone moves the input's value by no more than 1e-8: a value
// that moves more under a change of x in the 13th digit is mostly the noise
// of its own evaluation (acos of 1 + 1e-15 is 5e-8 i).
bool WellConditionedAt(const std::string& text, double x, Complex value) {
    for (double factor : {1.0 - 1e-13, 1.0 + 1e-13}) {
        const std::optional<Complex> nearby = InputValue(text, x * factor);
        if (!nearby || !Close(*nearby, value, 1e-8)) return false;
    }
    return true;
}

void CheckExpression(std::uint64_t seed, int mode, PropertyTally& tally) {
    PropertyRandom random(seed);
    const RandomExpression expression = RandomExpressionText(random);
    const std::string& text = expression.text;
    CalcContext context = TestContext();
    std::u16string message;
    if (!Calculate(context, Input(Fill(text, "x")), nullptr, message)) return;
    const ExprNode simplified = context.result;
    for (int i = 0; i < kSamplesPerExpression; ++i) {
        const double x = SamplePoint(random, i == 0 ? 40.0 : 4.0);
        const std::optional<Complex> expected = InputValue(text, x);
        if (!expected || !SmoothAt(text, x, *expected)) continue;
        const std::optional<Complex> actual = ComplexValueAt(simplified, u"x", x);
        if (actual && Close(*actual, *expected, kTolerance)) {
            ++tally.compared;
            continue;
        }
        if (!IntermediatesReliableAt(expression.parts, x) ||
            !WellConditionedAt(text, x, *expected)) {
            continue;
        }
        ++tally.compared;
        ++tally.failures;
        ADD_FAILURE() << "seed " << seed << " (" << AngleModeName(mode) << "): " << Fill(text, "x")
                      << "\n  simplified to " << Text(simplified) << "\n  at x = " << x
                      << " the input is " << *expected << " but the result is "
                      << (actual ? ::testing::PrintToString(*actual) : std::string("undefined"));
    }
}

class ValuePreservation : public ::testing::TestWithParam<int> {};

TEST_P(ValuePreservation, SimplifiedExpressionsKeepTheirValues) {
    const int expressions = PropertyCaseCount(4000);
    const PropertyTally tally = RunSeededCases(GetParam(), expressions, CheckExpression);
    RecordProperty("compared", tally.compared);
    // Most samples must be comparable, or the property checks nothing.
    EXPECT_GT(tally.compared, expressions / 2);
}

INSTANTIATE_TEST_SUITE_P(EveryAngleMode, ValuePreservation, ::testing::ValuesIn(kAllAngleModes),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(AngleModeName(info.param));
                         });

}  // namespace
}  // namespace vellmark::test_support
