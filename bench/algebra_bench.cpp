// The polynomial algebra and factoring operations called directly on parsed
// expressions.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "engine/algebra/factor.h"
#include "engine/algebra/polynomial.h"
#include "engine/algebra/substitute.h"
#include "engine/core/expr_node.h"
#include "engine/core/work_budget.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"

namespace vellmark {
namespace {

const std::u16string kX = u"x";

// Each char is widened on its own, so the text must be plain ASCII. Calculate's return value is
// not looked at, so the text must also be one the calculator accepts.
ExprNode Parsed(std::string_view text) {
    CalcContext context;
    std::u16string message;
    Calculate(context, std::u16string(text.begin(), text.end()), nullptr, message);
    return context.result;
}

void ExpandPower(benchmark::State& state) {
    const ExprNode node = Parsed("(x+1)^20");
    for (auto _ : state) {
        // Made anew in each pass, so that no pass starts on a budget the one before has used up.
        WorkBudgetScope budget;
        benchmark::DoNotOptimize(Expand(node));
    }
}
BENCHMARK(ExpandPower)->Name("Expand((x+1)^20)");

// The share of the default work budget an operation used, and whether it ran
// out (1) or finished (0).
void ReportWork(benchmark::State& state, std::int64_t used, bool exhausted) {
    state.counters["work"] = static_cast<double>(used);
    // Converted before dividing, since integer division would give 0 for every share below the
    // whole limit; a quarter of it gives 0.25.
    state.counters["budget_share"] =
        static_cast<double>(used) / static_cast<double>(kDefaultWorkLimit);
    state.counters["overflow"] = exhausted ? 1.0 : 0.0;
}

// Many terms of one variable: like monomials are collected as the sum grows.
void SumOfPowers(benchmark::State& state) {
    // k stays a symbol here; the sum puts in 1 to 300, giving x+x^2+...+x^300.
    const ExprNode body = Parsed("x^k");
    std::int64_t used = 0;
    bool exhausted = false;
    for (auto _ : state) {
        WorkBudgetScope budget;
        ExprNode result;
        IteratedSum(body, u"k", 1, 300, result);
        benchmark::DoNotOptimize(result);
        // The budget must be read before the scope ends with the pass. Each pass overwrites the
        // figures, so the last one is reported.
        used = kDefaultWorkLimit - workRemaining();
        exhausted = workExhausted();
    }
    ReportWork(state, used, exhausted);
}
BENCHMARK(SumOfPowers)->Name("Sum(x^k,k,1,300)")->Unit(benchmark::kMillisecond);

// 91 terms, each a product of powers of three variables.
void ExpandTrinomial(benchmark::State& state) {
    // The exponents of a term add up to 12, which allows 14*13/2 = 91 combinations.
    const ExprNode node = Parsed("(x+y+z)^12");
    std::int64_t used = 0;
    bool exhausted = false;
    for (auto _ : state) {
        WorkBudgetScope budget;
        benchmark::DoNotOptimize(Expand(node));
        used = kDefaultWorkLimit - workRemaining();
        exhausted = workExhausted();
    }
    ReportWork(state, used, exhausted);
}
BENCHMARK(ExpandTrinomial)->Name("Expand((x+y+z)^12)")->Unit(benchmark::kMillisecond);

void FactorPolynomial(benchmark::State& state, std::string_view text) {
    const ExprNode node = Parsed(text);
    for (auto _ : state) {
        WorkBudgetScope budget;
        benchmark::DoNotOptimize(Factor(node, kX));
    }
}
// The cubic splits completely, into (x-1)(x-2)(x-3).
BENCHMARK_CAPTURE(FactorPolynomial, cubic, "x^3-6x^2+11x-6")->Name("Factor(x^3-6x^2+11x-6)");
// Grouping gives x^3(x+2)+3(x+2), so the factors are (x+2)(x^3+3).
BENCHMARK_CAPTURE(FactorPolynomial, quartic, "x^4+2x^3+3x+6")->Name("Factor(x^4+2x^3+3x+6)");

void TogetherFractions(benchmark::State& state) {
    const ExprNode node = Parsed("1/x+1/(x+1)");
    for (auto _ : state) {
        WorkBudgetScope budget;
        // Together rewrites its argument, so each pass needs an untouched copy; the copying is
        // timed too.
        ExprNode copy = node;
        Together(copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(TogetherFractions)->Name("Together(1/x+1/(x+1))");

void QuotientOfPolynomials(benchmark::State& state) {
    const ExprNode p1 = Parsed("x^3-1");
    const ExprNode p2 = Parsed("x-1");
    for (auto _ : state) {
        WorkBudgetScope budget;
        DivisionResult result;
        // The division leaves no remainder: the quotient is x^2+x+1.
        PolynomialDivide(p1, p2, kX, result);
        benchmark::DoNotOptimize(result.quotient);
    }
}
BENCHMARK(QuotientOfPolynomials)->Name("Quotient(x^3-1,x-1)");

}  // namespace
}  // namespace vellmark
