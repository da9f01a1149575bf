#include "app/settings/calculator_settings.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/settings/settings_key.h"
#include "engine/core/double_chars.h"

namespace vellmark {
namespace {

// Value names of the memory slots: "Memory1", "Memory1a", "Memory1b".
std::u16string slotName(int index, std::u16string_view suffix) {
    std::u16string name = u"Memory";
    name.push_back(static_cast<char16_t>(u'1' + index));
    name += suffix;
    return name;
}

void readFlag(const SettingsKey& key, std::u16string_view name, bool& field) {
    if (auto value = key.number(name)) field = *value == 1;
}

void readSlotText(const SettingsKey& key, const std::u16string& name, double& field) {
    if (auto value = key.text(name)) field = readSlotValue(*value);
}

void readSlot(const SettingsKey& key, int index, StoredSlot& slot) {
    readFlag(key, slotName(index, u""), slot.occupied);
}

void readSlotParts(const SettingsKey& key, int index, StoredSlot& slot) {
    readSlotText(key, slotName(index, u"a"), slot.re);
    readSlotText(key, slotName(index, u"b"), slot.im);
}

}  // namespace

void readSettings(const SettingsKey& key, CalculatorSettings& settings, bool landscape) {
    readFlag(key, u"ShowFractions", settings.showFractions);
    readFlag(key, u"LockAnswers", settings.lockAnswers);
    readFlag(key, u"ShowTutorial", settings.showTutorial);
    for (int i = 0; i < 4; ++i) readSlot(key, i, settings.slots[i]);
    for (int i = 0; i < 4; ++i) readSlotParts(key, i, settings.slots[i]);
    // Only the three modes exist; another number leaves the mode as it is.
    if (auto mode = key.number(u"AngleMode"); mode && *mode <= 2)
        settings.angleMode = static_cast<int>(*mode);
    // An input longer than the program ever writes is not taken.
    auto input = key.text(u"Input");
    settings.input = input && input->size() <= kMaxStoredInput ? *input : std::u16string();
    if (landscape) {
        readSlotParts(key, 4, settings.slots[4]);
        readSlot(key, 4, settings.slots[4]);
    }
}

std::u16string slotValueText(double value) {
    // The shortest round-trip text of a double is at most 24 characters.
    std::array<char, 32> buffer;
    const auto [end, error] = doubleToChars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return u"0";
    return std::u16string(buffer.data(), end);
}

double readSlotValue(const std::u16string& text) {
    std::string narrow;
    for (char16_t c : text) {
        if (c > 127) break;  // no number goes past a character outside ASCII
        narrow.push_back(static_cast<char>(c));
    }
    const char* start = narrow.c_str();
    char* end = nullptr;
    double value = std::strtod(start, &end);
    if (end == start || !std::isfinite(value)) return 0;
    return value;
}

bool loadSettings(CalculatorSettings& settings, bool landscape, const std::string& path) {
    SettingsKey key;
    if (path.empty() || key.open(path) == SettingsKey::OpenResult::Unreadable) return false;
    readSettings(key, settings, landscape);
    return true;
}

bool saveSettings(const CalculatorSettings& settings, bool landscape, const std::string& path) {
    if (path.empty()) return false;
    // Values the program does not write this time stay in the file; a file
    // that cannot be read, or is damaged, is never replaced (the start-up
    // moves a damaged one aside first).
    SettingsKey key;
    const SettingsKey::OpenResult opened = key.open(path);
    if (opened == SettingsKey::OpenResult::Unreadable || opened == SettingsKey::OpenResult::Damaged)
        return false;
    key.setNumber(u"ShowFractions", settings.showFractions ? 1 : 0);
    key.setNumber(u"LockAnswers", settings.lockAnswers ? 1 : 0);
    key.setNumber(u"ShowTutorial", settings.showTutorial ? 1 : 0);
    for (int i = 0; i < 4; ++i) key.setNumber(slotName(i, u""), settings.slots[i].occupied ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
        key.setText(slotName(i, u"a"), slotValueText(settings.slots[i].re));
        key.setText(slotName(i, u"b"), slotValueText(settings.slots[i].im));
    }
    key.setNumber(u"AngleMode", static_cast<std::uint32_t>(settings.angleMode));
    key.setText(u"Input",
                settings.input.size() <= kMaxStoredInput ? settings.input : std::u16string());
    if (landscape) {
        key.setText(slotName(4, u"a"), slotValueText(settings.slots[4].re));
        key.setText(slotName(4, u"b"), slotValueText(settings.slots[4].im));
        key.setNumber(slotName(4, u""), settings.slots[4].occupied ? 1 : 0);
    }
    return key.save();
}

}  // namespace vellmark
