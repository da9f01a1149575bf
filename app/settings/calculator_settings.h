#pragma once
// The calculator's persisted user state: answer mode, angle mode, slot lock,
// memory slots, the first-run flag and the input line, read at start-up and
// written when the application ends.
#include <array>
#include <string>

namespace vellmark {

// The input line is stored only up to this many characters; a longer one is
// stored as the empty text.
inline constexpr std::size_t kMaxStoredInput = 200;
inline constexpr int kMaxMemorySlots = 5;

struct StoredSlot {
    bool occupied = false;
    double re = 0;
    double im = 0;
};

struct CalculatorSettings {
    bool showFractions = false;
    bool lockAnswers = false;  // the first slot's lock flag
    bool showTutorial = true;  // the first-run flag
    std::array<StoredSlot, kMaxMemorySlots> slots{};
    int angleMode = 0;  // 0 rad, 1 deg, 2 grad
    std::u16string input;
};

// Reads the settings file at `path` into `settings`: each value present
// replaces its field, each one absent leaves it unchanged, except "Input",
// which empties the input when absent. The fifth slot is read only in
// landscape. An unreadable file reads nothing; a missing or damaged one reads
// as a key without values. False when nothing could be read.
bool loadSettings(CalculatorSettings& settings, bool landscape, const std::string& path);

class SettingsKey;
// Reads the values of an open key into `settings`, with the rules of loadSettings.
void readSettings(const SettingsKey& key, CalculatorSettings& settings, bool landscape);

// Writes the values into the settings file at `path`, keeping the values of
// the file that are not written (the fifth slot's in portrait). False when the
// file could not be written, or is there but cannot be read or is damaged;
// the old one then stays as it was.
bool saveSettings(const CalculatorSettings& settings, bool landscape, const std::string& path);

// A slot value as stored: the shortest decimal that reads back to the same
// double ("0.3333333333333333", "1e+300"), so that a value survives a restart
// bit for bit.
std::u16string slotValueText(double value);
// A stored slot value read up to its first character that is not part of a
// number (so the ten-decimal texts of older files still read); an empty or
// unreadable text, or one that is not a finite number, gives 0.
double readSlotValue(const std::u16string& text);

}  // namespace vellmark
