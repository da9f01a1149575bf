// Reading a settings file: the time grows in step with the number of values
// (a file of 10,000 keys reads in about ten times the time of 1,000).
#include <benchmark/benchmark.h>

#include <string>

#include "app/settings/settings_key.h"

namespace vellmark {
namespace {

std::string settingsText(int keys) {
    std::string text = "[Software\\Brantwick\\Vellmark]\n";
    for (int i = 0; i < keys; ++i)
        text += "\"Memory" + std::to_string(i) + "a\"=\"" + std::to_string(i) + ".5000000000\"\n";
    return text;
}

void ReadSettings(benchmark::State& state) {
    const std::string text = settingsText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SettingsKey key;
        if (!key.parse(text)) {
            state.SkipWithError("the text was not read");
            break;
        }
        benchmark::DoNotOptimize(key.size());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(ReadSettings)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace
}  // namespace vellmark
