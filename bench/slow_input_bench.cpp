// Hostile inputs run as one keystroke of the calculator runs them: parse,
// evaluate, normal form, the answer line, and the linear text of the result
// (what the terminal writes). Each must end, with an answer or "OverFlow",
// well within 100 ms; the benchmark "SlowInputs/worst" reports the slowest.
//
//   slow_input_bench --benchmark_filter=worst --benchmark_min_time=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"
#include "platform/core/process_memory.h"
#include "present/text/answer_text.h"
#include "present/text/expr_text.h"

namespace vellmark {
namespace {

struct SlowInput {
    std::string_view name;
    std::string_view text;
};

// Inputs written out: those that ran longest in hostile testing, and the
// slowest found by hand among the builtins that stop on the budget.
constexpr SlowInput kWrittenInputs[] = {
    {"binomial_cdf", "BinomialCdf(10^9,0.5,5*10^8)"},
    {"harmonic_sum", "Sum(1/k,k,1,10^9)"},
    {"poisson_cdf", "PoissonCdf(10^9,10^9)"},
    {"expand_four_sums", "Expand((x+y+z+w)^40)"},
    {"expand_four_functions", "Expand((sin(x)+cos(y)+tan(z)+ln(w))^30)"},
    {"sum_of_sines", "Sum(sin(k*x),k,1,1000)"},
    {"limit_high_order", "Limit((sin(x)-x)^9/x^27,x,0)"},
    {"fourier_series_300", "FSeries(x^3*sin(x),x,300)"},
    {"apart_high_powers", "Apart(1/((x+1)^20*(x+2)^20))"},
    {"series_tan_tan", "Series(tan(tan(x)),x,0,40)"},
};

// Long inputs made from a recipe: `head`, `count` copies of `unit` joined by
// `separator`, `middle`, then `count` copies of `close`.
struct RepeatedInput {
    std::string_view name;
    std::string_view head;
    std::string_view unit;
    std::string_view separator;
    int count;
    std::string_view middle;
    std::string_view close;
};

constexpr RepeatedInput kRepeatedInputs[] = {
    // D(D(…D(tan(x),x)…,x),x), 30 derivatives.
    {"derivative_30_tan", "", "D(", "", 30, "tan(x)", ",x)"},
    // x^x^…^x, 150,000 characters.
    {"power_tower_150k", "", "x", "^", 75'000, "", ""},
    // {1,1,…,1}+1 with 60,000 elements.
    {"list_60k_plus_1", "{", "1", ",", 60'000, "}+1", ""},
};

std::string Repeated(const RepeatedInput& recipe) {
    std::string text(recipe.head);
    for (int i = 0; i < recipe.count; ++i) {
        if (i > 0) text += recipe.separator;
        text += recipe.unit;
    }
    text += recipe.middle;
    for (int i = 0; i < recipe.count; ++i) text += recipe.close;
    return text;
}

struct Corpus {
    std::vector<std::string> names;
    std::vector<std::u16string> inputs;
};

Corpus BuildCorpus() {
    Corpus corpus;
    auto add = [&](std::string_view name, const std::string& text) {
        corpus.names.emplace_back(name);
        corpus.inputs.emplace_back(text.begin(), text.end());
    };
    for (const SlowInput& input : kWrittenInputs) add(input.name, std::string(input.text));
    for (const RepeatedInput& recipe : kRepeatedInputs) add(recipe.name, Repeated(recipe));
    return corpus;
}

const Corpus& TheCorpus() {
    static const Corpus corpus = BuildCorpus();
    return corpus;
}

// One keystroke: the calculation, its answer line and the text of its
// result. True when the calculation gave an answer.
bool Keystroke(const std::u16string& input) {
    CalcContext context;
    if (!Calculate(context, input)) return false;
    AnswerLine line = AnswerForResult(context, false);
    benchmark::DoNotOptimize(line);
    std::u16string text = LinearText(context.result, {.exactNumbers = true});
    benchmark::DoNotOptimize(text);
    return true;
}

void OneInput(benchmark::State& state, std::size_t index) {
    const std::u16string& input = TheCorpus().inputs[index];
    bool answered = false;
    for (auto _ : state) answered = Keystroke(input);
    state.counters["answered"] = answered ? 1.0 : 0.0;
}

// Processor time of this thread in milliseconds: on a machine shared with
// other work it is what the calculation itself took.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every input once per iteration; "worst_ms" is the median processor time of
// the slowest input, named in the label, and "worst_single_ms" the longest
// single run of any input (a first run pays for memory new to the process).
void Worst(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    std::vector<std::vector<double>> times(corpus.inputs.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < corpus.inputs.size(); ++i) {
            const double start = ThreadMilliseconds();
            Keystroke(corpus.inputs[i]);
            times[i].push_back(ThreadMilliseconds() - start);
        }
    }
    double worst = 0;
    double worstSingle = 0;
    std::size_t worstIndex = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (times[i].empty()) continue;
        worstSingle = std::max(worstSingle, *std::max_element(times[i].begin(), times[i].end()));
        if (const double median = Median(times[i]); median > worst) {
            worst = median;
            worstIndex = i;
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_single_ms"] = worstSingle;
    state.SetLabel(corpus.names[worstIndex]);
}

[[maybe_unused]] const bool kRegistered = [] {
    // As the calculator and the terminal tool run.
    KeepFreedMemory();
    const Corpus& corpus = TheCorpus();
    for (std::size_t i = 0; i < corpus.inputs.size(); ++i)
        benchmark::RegisterBenchmark(("SlowInput/" + corpus.names[i]).c_str(), OneInput, i)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SlowInputs/worst", Worst)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace vellmark
