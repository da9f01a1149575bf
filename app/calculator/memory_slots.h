#pragma once
// The memory slots: where a stored answer goes, what using a slot inserts,
// the text a slot shows and the lock they share; in second mode the same row
// is the settings row (angle modes and the answer-mode toggle).
#include <array>
#include <optional>
#include <span>
#include <string>

#include "app/calculator/widgets.h"
#include "app/settings/calculator_settings.h"

namespace vellmark {

// The settings row: angle mode i on slot i, the answer-mode toggle after
// them, nothing on the fifth slot.
inline constexpr int kAngleModeCount = 3;
inline constexpr int kAnswerModeSlot = kAngleModeCount;

// "rad", "deg", "grad", then the toggle's "1.25" or "5/4"; empty beyond.
std::u16string settingsLabel(int i, bool fractions);

// The text a slot shows, chosen by the value's magnitude: with both parts
// only the real one fits; above 99999 scientific with precision 2, above 99
// cut to whole numbers with precision 3, else precision 3 (one less for a
// purely imaginary value).
std::u16string slotText(double re, double im, bool fractions);

// What using a slot inserts: its value in brackets, in a text that reads back
// to the same value.
std::u16string slotInsertion(const MemorySlot& slot, bool fractions);

// The slot a store fills: the first free one of the row, or its last when
// all are taken.
MemorySlot& slotToStoreIn(std::span<MemorySlot> row);

// The first occupied slot of the row whose touch area holds `p`.
MemorySlot* occupiedSlotAt(std::span<MemorySlot> row, Point p);

// The first slot of the row whose touch area holds `p`, occupied or not.
std::optional<int> slotIndexAt(std::span<const MemorySlot> row, Point p);

// All slots are locked or unlocked together.
void lockSlots(std::span<MemorySlot> slots, bool locked);

// The slots' contents as the settings keep them, and back.
std::array<StoredSlot, kMaxMemorySlots> storedSlots(
    const std::array<MemorySlot, kMaxMemorySlots>& slots);
void restoreSlots(std::array<MemorySlot, kMaxMemorySlots>& slots,
                  const std::array<StoredSlot, kMaxMemorySlots>& stored);

}  // namespace vellmark
