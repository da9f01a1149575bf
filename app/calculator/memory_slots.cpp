/*
 * Works on rows of memory slots that the caller owns: it picks a slot for a store or a tap,
 * formats a slot's value and copies contents to and from their stored form. A value has two
 * renderings: slotText() shortens it for display, while slotInsertion() goes through
 * recalledValueText() to put it back into a calculation. Functions that return a reference or
 * pointer refer into the caller's row, so changes made through them reach the real slot.
 */
#include "app/calculator/memory_slots.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/calculator/answer_line.h"
#include "app/calculator/recalled_value.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

constexpr std::u16string_view kAngleLabels[kAngleModeCount] = {u"rad", u"deg", u"grad"};

}  // namespace

std::u16string settingsLabel(int i, bool fractions) {
    if (i >= 0 && i < kAngleModeCount) return std::u16string(kAngleLabels[i]);
    if (i == kAnswerModeSlot) return fractions ? u"5/4" : u"1.25";
    return {};
}

std::u16string slotText(double re, double im, bool fractions) {
    // Taken before im is cleared, so the hidden part still helps choose the format: 60.7+80i has a
    // modulus just above 100 and shows as 60.
    const double modulus = std::hypot(re, im);
    if (re != 0 && im != 0) im = 0;
    const bool imaginary = re == 0 && im != 0;
    // Both limits are exclusive: exactly 99999 is still cut to a whole number, and exactly 99
    // keeps its decimals.
    if (modulus > 99999)
        return numberLabel(re, im, imaginary ? 1 : 2, kFormatScientific, fractions);
    if (modulus > 99) {
        re = std::trunc(re);
        im = std::trunc(im);
    }
    return numberLabel(re, im, imaginary ? 2 : 3, kFormatAutomatic, fractions);
}

std::u16string slotInsertion(const MemorySlot& slot, bool fractions) {
    // The brackets keep a value such as 2+3i together when an operator stands next to it.
    std::u16string text = u"(";
    text += recalledValueText(slot.re, slot.im, fractions);
    text += u')';
    return text;
}

MemorySlot& slotToStoreIn(std::span<MemorySlot> row) {
    auto free =
        std::find_if(row.begin(), row.end(), [](const MemorySlot& s) { return !s.occupied; });
    // The row must hold at least one slot. When all are occupied the last one is returned as it
    // is, so storing there replaces its value.
    return free != row.end() ? *free : row.back();
}

MemorySlot* occupiedSlotAt(std::span<MemorySlot> row, Point p) {
    for (MemorySlot& slot : row)
        if (slot.occupied && slot.hit(p.x, p.y)) return &slot;
    return nullptr;
}

std::optional<int> slotIndexAt(std::span<const MemorySlot> row, Point p) {
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i].hit(p.x, p.y)) return static_cast<int>(i);
    return std::nullopt;
}

void lockSlots(std::span<MemorySlot> slots, bool locked) {
    for (MemorySlot& slot : slots) slot.locked = locked;
}

std::array<StoredSlot, kMaxMemorySlots> storedSlots(
    const std::array<MemorySlot, kMaxMemorySlots>& slots) {
    std::array<StoredSlot, kMaxMemorySlots> stored;
    for (std::size_t i = 0; i < slots.size(); ++i)
        stored[i] = StoredSlot{slots[i].occupied, slots[i].re, slots[i].im};
    return stored;
}

void restoreSlots(std::array<MemorySlot, kMaxMemorySlots>& slots,
                  const std::array<StoredSlot, kMaxMemorySlots>& stored) {
    // Only the occupied flag and the value are restored; the lock and the touch area keep their
    // present state.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].occupied = stored[i].occupied;
        slots[i].re = stored[i].re;
        slots[i].im = stored[i].im;
    }
}

}  // namespace vellmark
