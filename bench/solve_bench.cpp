// Equation solving, partial fractions and matrices, each a whole
// calculation through the calculation entry; and the inputs that must stop
// on the work budget, to show how long stopping takes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"

namespace vellmark {
namespace {

// The text of an n×n matrix whose entry (i, j) is the one character
// first + (i·rowStep + j·columnStep) mod period.
std::u16string MatrixText(int n, char16_t first, int rowStep, int columnStep, int period) {
    std::u16string text = u"{";
    for (int i = 0; i < n; ++i) {
        text += i ? u",{" : u"{";
        for (int j = 0; j < n; ++j) {
            if (j) text += u',';
            text += static_cast<char16_t>(first + (i * rowStep + j * columnStep) % period);
        }
        text += u'}';
    }
    return text + u'}';
}

// Single-letter variables a to z over and over; integers 1 to 9.
std::u16string SymbolicMatrix(int n) {
    return MatrixText(n, u'a', n, 1, 26);
}
std::u16string NumericMatrix(int n) {
    return MatrixText(n, u'1', 7, 3, 9);
}

void Calculation(benchmark::State& state, std::u16string input, bool mustSucceed) {
    CalcContext context;
    std::u16string message;
    for (auto _ : state) {
        message.clear();
        const bool ok = Calculate(context, input, nullptr, message);
        if (ok != mustSucceed) {
            state.SkipWithError(mustSucceed ? "the calculation failed" : "it did not stop");
            break;
        }
        benchmark::DoNotOptimize(context.result);
    }
}

BENCHMARK_CAPTURE(Calculation, quadratic, std::u16string(u"Solve(x^2-5x+6=0,x)"), true)
    ->Name("Solve(x^2-5x+6=0,x)");
BENCHMARK_CAPTURE(Calculation, cubic, std::u16string(u"Solve(x^3-6x^2+11x-6,x)"), true)
    ->Name("Solve(x^3-6x^2+11x-6,x)");
BENCHMARK_CAPTURE(Calculation, det4, u"Det(" + SymbolicMatrix(4) + u")", true)
    ->Name("Det(symbolic 4x4)");
BENCHMARK_CAPTURE(Calculation, inverse3, std::u16string(u"Inverse({{2,1,1},{1,3,2},{1,0,0}})"),
                  true)
    ->Name("Inverse(numeric 3x3)");
BENCHMARK_CAPTURE(Calculation, eigen3, std::u16string(u"Eigenvalues({{2,1,0},{1,2,0},{0,0,5}})"),
                  true)
    ->Name("Eigenvalues(3x3)");
BENCHMARK_CAPTURE(Calculation, apart, std::u16string(u"Apart(x^3/(x^2-1))"), true)
    ->Name("Apart(x^3/(x^2-1))");

// Inputs that end with "OverFlow": the time it takes to use up the budget.
BENCHMARK_CAPTURE(Calculation, detNumeric12, u"Det(" + NumericMatrix(12) + u")", false)
    ->Name("Det(numeric 12x12) stops")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculation, inverseSymbolic9, u"Inverse(" + SymbolicMatrix(9) + u")", false)
    ->Name("Inverse(symbolic 9x9) stops")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculation, power, std::u16string(u"MatrixPower({{x,1},{1,0}},100000)"), false)
    ->Name("MatrixPower({{x,1},{1,0}},100000) stops")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculation, apartHigh, std::u16string(u"Apart(1/((x+1)^30*(x-1)^30))"), false)
    ->Name("Apart(1/((x+1)^30(x-1)^30)) stops")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellmark
