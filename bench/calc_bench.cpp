// One calculation as the calculator's live answer runs it: parse, evaluate,
// approximate and format the answer line.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/angle_mode.h"
#include "engine/core/symbols.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"
#include "present/text/answer_text.h"

namespace vellmark {
namespace {

// One context serves all passes, so its construction and the angle mode stay outside the timing.
void LiveAnswer(benchmark::State& state, std::u16string input, int angleMode) {
    CalcContext context;
    context.angleMode = angleMode;
    for (auto _ : state) {
        if (!Calculate(context, input)) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the calculation failed");
            break;
        }
        // The answer line is built from the context, so Calculate must have run first.
        AnswerLine line = AnswerForResult(context, false);
        benchmark::DoNotOptimize(line);
    }
}

// The angle mode matters here: 30 degrees gives 1/2.
BENCHMARK_CAPTURE(LiveAnswer, sin30_degrees, std::u16string(u"sin(30)"), kAngleDegrees);
BENCHMARK_CAPTURE(LiveAnswer, like_terms, std::u16string(u"2x+3x"), kAngleRadians);
// The sum in parentheses is 1/2, so the answer is 1.
BENCHMARK_CAPTURE(LiveAnswer, fractions, std::u16string(u"(1/3+1/6)*2"), kAngleRadians);
// The root is not whole: 8^(1/2) is 2*2^(1/2).
BENCHMARK_CAPTURE(LiveAnswer, surd, std::u16string(u"8^(1/2)"), kAngleRadians);
BENCHMARK_CAPTURE(LiveAnswer, parentheses, std::u16string(u"4+(12)"), kAngleRadians);
BENCHMARK_CAPTURE(LiveAnswer, lists, std::u16string(u"{1,2}+{3,4}"), kAngleRadians);
// e^(i·pi) in the calculator's symbols.
BENCHMARK_CAPTURE(LiveAnswer, euler, std::u16string{sym::e, u'^', u'(', sym::i, sym::pi, u')'},
                  kAngleRadians);

}  // namespace
}  // namespace vellmark
