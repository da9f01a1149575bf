// libFuzzer harness for the settings file reader: any text must read as a key
// (or be refused as not a settings file), the calculator's values must read
// from it, and what was read must write back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/settings/calculator_settings.h"
#include "app/settings/settings_key.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > vellmark::kMaxSettingsFileSize) return 0;  // such files are not read
    vellmark::SettingsKey key;
    if (!key.parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    for (bool landscape : {false, true}) {
        vellmark::CalculatorSettings settings;
        vellmark::readSettings(key, settings, landscape);
        if (settings.input.size() > vellmark::kMaxStoredInput) __builtin_trap();
        if (settings.angleMode < 0 || settings.angleMode > 2) __builtin_trap();
    }
    // Round trip: the written text reads back whole, to the same values.
    const std::string written = key.serialize();
    vellmark::SettingsKey again;
    if (!again.parse(written) || again.skippedLines() != 0 || again.size() != key.size() ||
        again.serialize() != written)
        __builtin_trap();
    return 0;
}
