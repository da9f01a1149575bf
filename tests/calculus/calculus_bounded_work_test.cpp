// Integrals, series and numeric integrals of inputs whose work grows without
// bound: each finishes or stops on the calculation's work budget (code 18,
// "OverFlow"), and never crashes. How fast they stop is measured in
// bench/calculus_bench.cpp.
#include <gtest/gtest.h>

#include <string>

#include "tests/calculus/calculus_support.h"

namespace vellmark::calculus_test {
namespace {

std::string Nested(const std::string& function, int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += function + "(";
    text += inner;
    text += std::string(depth, ')');
    return text;
}

// Finished, or stopped by the budget.
void ExpectFinishesOrOverflows(const std::string& input) {
    const RunResult r = Calc(input);
    if (!r.ok) {
        EXPECT_EQ(Narrow(r.message), "Error: OverFlow") << input.substr(0, 80);
    }
}

TEST(CalculusBoundedWork, RunawayInputsStopOnTheBudget) {
    const char* const inputs[] = {
        // by parts twenty thousand times over, and a reduction of a huge power
        "Integrate(x^20000*exp(2x))",
        "Integrate(sin(x)^1000000)",
        "Integrate(tan(x)^999, x, 0, 1)",
        // derivatives that grow with every order
        "Series(sin(sin(sin(x))), x, 0, 60)",
        // two definite integrals per order
        "FSeries(x^2, x, 5000)",
    };
    for (const char* input : inputs) {
        const RunResult r = Calc(input);
        EXPECT_FALSE(r.ok) << input;
        EXPECT_EQ(Narrow(r.message), "Error: OverFlow") << input;
    }
}

TEST(CalculusBoundedWork, DeepAndHugeIntegrandsEnd) {
    std::string longSum = "x";
    for (int k = 1; k <= 2000; ++k) longSum += "+x^" + std::to_string(k) + "*sin(x)";
    const std::string inputs[] = {
        "Integrate(" + Nested("sin", 300, "x") + ")",
        "Integrate(" + Nested("exp", 150, "x") + ", x, 0, 1)",
        "Integrate(" + longSum + ")",
        "NIntegrate(" + Nested("sin", 300, "x") + ", 0, 1)",
        "Integrate((x^2+1)^500)",
        "Series(tan(x), x, 0, 60)",
        "FSeries(x, x, 300)",
        // a pole inside the interval: finite samples, a finite sum
        "NIntegrate(1/(x-1), 0, 2)",
    };
    for (const std::string& input : inputs) ExpectFinishesOrOverflows(input);
}

}  // namespace
}  // namespace vellmark::calculus_test
