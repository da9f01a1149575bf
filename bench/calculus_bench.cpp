// Derivatives and limits through the calculation entry, as the D and Limit
// builtins run them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/symbols.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"

namespace vellmark {
namespace {

void Calculation(benchmark::State& state, std::u16string input) {
    CalcContext context;
    for (auto _ : state) {
        if (!Calculate(context, input)) {
            state.SkipWithError("the calculation failed");
            break;
        }
        benchmark::DoNotOptimize(context.result);
    }
}

BENCHMARK_CAPTURE(Calculation, derivative_of_five_factors,
                  std::u16string(u"D(x*sin(x)*cos(x)*exp(x)*ln(x), x)"));
BENCHMARK_CAPTURE(Calculation, derivative_of_quotient, std::u16string(u"D((x^2+1)/(x^3-2x+5), x)"));
BENCHMARK_CAPTURE(Calculation, limit_sin_x_over_x, std::u16string(u"Limit(sin(x)/x, x, 0)"));
// The limit at infinity.
BENCHMARK_CAPTURE(Calculation, limit_ratio_at_infinity,
                  u"Limit((2x^2+1)/(x^2-3), x, " + std::u16string{sym::infinity, u')'});

}  // namespace
}  // namespace vellmark
