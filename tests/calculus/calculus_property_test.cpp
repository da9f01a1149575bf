// Derivatives against difference quotients and limits against values close
// to the point from each side, over seeded random expressions in every angle
// mode. Points where the expression is not smooth (a pole, a jump, a branch
// cut close by) or is huge are skipped; a derivative left unevaluated and a
// limit that is not found are allowed, a wrong value is not.
// A longer run: VELLMARK_PROPERTY_CASES=<expressions per mode>.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/calculus/differentiate.h"
#include "engine/calculus/limit.h"
#include "engine/lang/builtins.h"
#include "tests/support/value_property.h"

namespace vellmark::test_support {
namespace {

constexpr double kHuge = 1e6;
// The step of the difference quotients, relative to the size of x.
constexpr double kStep = 1e-4;

// A derivative left as D(f, x) somewhere: no value to compare.
bool HoldsUnevaluatedDerivative(const ExprNode& node) {
    if (node.isFunction(fn::D)) return true;
    for (const ExprNode& child : node.children)
        if (HoldsUnevaluatedDerivative(child)) return true;
    return false;
}

// f' at x by central differences with steps h and h/2, extrapolated; none
// where f is not smooth enough for the two to agree.
std::optional<Complex> DifferenceQuotient(const ExprNode& f, double x) {
    const double h = kStep * std::fmax(1.0, std::fabs(x));
    auto central = [&](double step) -> std::optional<Complex> {
        const std::optional<Complex> above = ComplexValueAt(f, u"x", x + step);
        const std::optional<Complex> below = ComplexValueAt(f, u"x", x - step);
        if (!above || !below || std::abs(*above) > kHuge || std::abs(*below) > kHuge) {
            return std::nullopt;
        }
        return (*above - *below) / (2.0 * step);
    };
    const std::optional<Complex> coarse = central(h);
    const std::optional<Complex> fine = central(h / 2.0);
    if (!coarse || !fine || !Close(*coarse, *fine, 1e-4)) return std::nullopt;
    return (4.0 * *fine - *coarse) / 3.0;
}

// The difference quotient reads f at x and at x ± h: rounding in any of
// them can explain a mismatch.
bool ReliableAround(const std::vector<std::string>& parts, double x) {
    const double h = kStep * std::fmax(1.0, std::fabs(x));
    for (double at : {x, x - h, x + h, x - h / 2.0, x + h / 2.0}) {
        if (!IntermediatesReliableAt(parts, at, 1e-6)) return false;
    }
    return true;
}

// The derivative's own formula is well conditioned at x: nudging x in its
// 9th digit moves it by no more than 1e-6, in its 13th digit by no more than
// 1e-8. Otherwise its value at x is mostly rounding noise (1 - coth(13)^2 in
// doubles).
bool StableAt(const ExprNode& derivative, double x, Complex value) {
    const struct {
        double nudge;
        double tolerance;
    } checks[] = {{1e-9, 1e-6}, {1e-13, 1e-8}};
    for (const auto& check : checks) {
        for (double factor : {1.0 - check.nudge, 1.0 + check.nudge}) {
            const std::optional<Complex> nearby = ComplexValueAt(derivative, u"x", x * factor);
            if (!nearby || !Close(*nearby, value, check.tolerance)) return false;
        }
    }
    return true;
}

void CheckDerivative(std::uint64_t seed, int mode, PropertyTally& tally) {
    PropertyRandom random(seed);
    const RandomExpression expression = RandomExpressionText(random);
    const ExprNode f = Parse(Fill(expression.text, "x"));
    ExprNode derivative;
    {
        WorkBudgetScope budget;
        derivative = Derivative(f, u"x");
        if (workExhausted() || HoldsUnevaluatedDerivative(derivative)) return;
    }
    for (int i = 0; i < 3; ++i) {
        const double x = SamplePoint(random, 4.0);
        const std::optional<Complex> expected = DifferenceQuotient(f, x);
        if (!expected || std::abs(*expected) > kHuge) continue;
        const std::optional<Complex> actual = ComplexValueAt(derivative, u"x", x);
        // An undefined value is no answer, as an unevaluated D is; only a
        // value that differs is wrong (unless rounding in f explains it).
        if (!actual) continue;
        ++tally.compared;
        if (Close(*actual, *expected, 1e-5)) continue;
        // f that did not change at all between x - h and x + h is flat at the
        // rounding floor of doubles, where a small slope cannot be seen.
        const bool flat = *expected == Complex(0.0) && std::abs(*actual) < 1e-3;
        if (flat || !ReliableAround(expression.parts, x) || !StableAt(derivative, x, *actual)) {
            --tally.compared;
            continue;
        }
        ++tally.failures;
        ADD_FAILURE() << "seed " << seed << " (" << AngleModeName(mode) << "): D(" << Text(f)
                      << ", x)\n  = " << Text(derivative) << "\n  at x = " << x << " is " << *actual
                      << ", the difference quotient " << *expected;
    }
}

// Points where the generated expressions have their poles, jumps and
// removable singularities, and some ordinary ones.
constexpr std::array<std::string_view, 8> kLimitPoints{"0", "0",    "1",   "-1",
                                                       "2", "pi/2", "1/2", "-3"};

// The values of f at a + direction·t for t = 1e-3, 1e-5, ..., 1e-11 (times
// the size of a): those that exist.
std::vector<Complex> ValuesTowards(const ExprNode& f, double a, int direction) {
    std::vector<Complex> values;
    for (double t = 1e-3; t > 1e-12; t *= 1e-2) {
        const std::optional<Complex> value =
            ComplexValueAt(f, u"x", a + direction * t * std::fmax(1.0, std::fabs(a)));
        if (!value) return {};
        values.push_back(*value);
    }
    return values;
}

// Whether the values close to the point contradict the limit: they have
// settled (the last two agree far better than either agrees with the limit)
// at something else, or they run off where the limit is finite, or stay
// finite or go the wrong way where it is infinite. Values still moving
// contradict nothing.
bool Contradicts(const ExprNode& limit, const std::vector<Complex>& values) {
    if (values.size() < 2) return false;
    const Complex last = values.back();
    const Complex before = values[values.size() - 2];
    if (limit.isPlusInfinity() || limit.isMinusInfinity()) {
        const double sign = limit.isPlusInfinity() ? 1.0 : -1.0;
        const bool growing = std::abs(last) > std::abs(before);
        const bool settled = std::abs(last - before) < 1e-6 * std::abs(last);
        const bool wrongWay =
            std::fabs(last.imag()) < 1e-6 * std::abs(last) && sign * last.real() < -1e3;
        return wrongWay || (settled && !growing);
    }
    const std::optional<Complex> target = ValueOf(limit);
    if (!target) return false;
    const double off = std::abs(last - *target);
    const double movement = std::abs(last - before);
    const double scale = std::fmax(1.0, std::abs(*target));
    return off > 1e-4 * scale && movement < 1e-3 * off;
}

void CheckLimit(std::uint64_t seed, int mode, PropertyTally& tally) {
    PropertyRandom random(seed);
    const RandomExpression expression = RandomExpressionText(random, 2);
    const std::string point(random.pick(kLimitPoints));
    const ExprNode f = Parse(Fill(expression.text, "x"));
    const ExprNode a = Parse(point);
    const std::optional<Complex> at = ValueOf(a);
    ASSERT_TRUE(at) << point;
    ExprNode sides[2];
    LimitStatus status[2];
    const int directions[2] = {kFromAbove, kFromBelow};
    for (int k = 0; k < 2; ++k) {
        WorkBudgetScope budget;
        status[k] = ComputeLimit(f, u"x", a, directions[k], sides[k]);
        if (status[k] != LimitStatus::Found || sides[k].isInterval()) continue;
        const std::vector<Complex> values = ValuesTowards(f, at->real(), directions[k]);
        ++tally.compared;
        if (!Contradicts(sides[k], values)) continue;
        ++tally.failures;
        ADD_FAILURE() << "seed " << seed << " (" << AngleModeName(mode) << "): Limit(" << Text(f)
                      << ", x, " << point << ", " << directions[k] << ") = " << Text(sides[k])
                      << "\n  but close to the point f is "
                      << ::testing::PrintToString(values.back());
    }
    ExprNode twoSided;
    WorkBudgetScope budget;
    const LimitStatus both = ComputeLimit(f, u"x", a, kTwoSided, twoSided);
    // The two-sided limit is found exactly when both sides are found and
    // agree; it does not exist only when both are found and differ.
    const bool sidesFound = status[0] == LimitStatus::Found && status[1] == LimitStatus::Found;
    if (both == LimitStatus::Found) {
        EXPECT_TRUE(sidesFound) << "seed " << seed << ": " << Text(f) << " at " << point;
    } else if (both == LimitStatus::NoTwoSided) {
        EXPECT_TRUE(sidesFound && !StructurallyEqual(sides[0], sides[1]))
            << "seed " << seed << ": " << Text(f) << " at " << point;
    }
}

class CalculusProperty : public ::testing::TestWithParam<int> {};

TEST_P(CalculusProperty, DerivativesMatchDifferenceQuotients) {
    const int expressions = PropertyCaseCount(2000);
    const PropertyTally tally = RunSeededCases(GetParam(), expressions, CheckDerivative);
    RecordProperty("compared", tally.compared);
    EXPECT_GT(tally.compared, expressions / 4);
}

TEST_P(CalculusProperty, LimitsMatchValuesCloseToThePoint) {
    const int expressions = PropertyCaseCount(3000);
    const PropertyTally tally = RunSeededCases(GetParam(), expressions, CheckLimit);
    RecordProperty("compared", tally.compared);
    EXPECT_GT(tally.compared, expressions / 4);
}

INSTANTIATE_TEST_SUITE_P(EveryAngleMode, CalculusProperty, ::testing::ValuesIn(kAllAngleModes),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(AngleModeName(info.param));
                         });

}  // namespace
}  // namespace vellmark::test_support
