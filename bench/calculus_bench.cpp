// Derivatives, limits, integrals, series and numeric integrals through the
// calculation entry, as their builtins run them; and inputs that run into
// the work budget, which must stop within about 100 ms.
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

// A calculation that may end on the work budget ("OverFlow"): timed to its end.
void UntilItEnds(benchmark::State& state, std::u16string input) {
    CalcContext context;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Calculate(context, input));
    }
}

BENCHMARK_CAPTURE(Calculation, derivative_of_five_factors,
                  std::u16string(u"D(x*sin(x)*cos(x)*exp(x)*ln(x), x)"));
BENCHMARK_CAPTURE(Calculation, derivative_of_quotient, std::u16string(u"D((x^2+1)/(x^3-2x+5), x)"));
BENCHMARK_CAPTURE(Calculation, limit_sin_x_over_x, std::u16string(u"Limit(sin(x)/x, x, 0)"));
// The limit at infinity.
BENCHMARK_CAPTURE(Calculation, limit_ratio_at_infinity,
                  u"Limit((2x^2+1)/(x^2-3), x, " + std::u16string{sym::infinity, u')'});

// Euler's number as the calculator writes it.
const std::u16string kE(1, sym::e);

BENCHMARK_CAPTURE(Calculation, integrate_x2_cos, std::u16string(u"Integrate(x^2 cos(x),x)"));
BENCHMARK_CAPTURE(Calculation, integrate_sin_fifth, std::u16string(u"Integrate(sin(x)^5,x)"));
BENCHMARK_CAPTURE(Calculation, integrate_partial_fractions,
                  std::u16string(u"Integrate(1/(x^2-1),x)"));
BENCHMARK_CAPTURE(Calculation, integrate_x_exp_0_1, u"Integrate(x*" + kE + u"^x,x,0,1)");
BENCHMARK_CAPTURE(Calculation, series_exp_order_8, u"Series(" + kE + u"^x,x,0,8)");
BENCHMARK_CAPTURE(Calculation, fourier_x_order_5, std::u16string(u"FSeries(x,x,5)"));
BENCHMARK_CAPTURE(Calculation, nintegrate_sin, std::u16string(u"NIntegrate(sin(x),0,3)"));

BENCHMARK_CAPTURE(UntilItEnds, series_nested_order_60,
                  std::u16string(u"Series(sin(sin(sin(x))),x,0,60)"));
BENCHMARK_CAPTURE(UntilItEnds, series_tan_order_60, std::u16string(u"Series(tan(x),x,0,60)"));
BENCHMARK_CAPTURE(UntilItEnds, fourier_order_5000, std::u16string(u"FSeries(x^2,x,5000)"));
BENCHMARK_CAPTURE(UntilItEnds, integrate_sin_power_million,
                  std::u16string(u"Integrate(sin(x)^1000000)"));
BENCHMARK_CAPTURE(UntilItEnds, integrate_by_parts_chain, u"Integrate(x^20000*" + kE + u"^(2x))");
BENCHMARK_CAPTURE(UntilItEnds, nintegrate_pole_inside, std::u16string(u"NIntegrate(1/(x-1),0,2)"));

}  // namespace
}  // namespace vellmark
