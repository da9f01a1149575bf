// Result codes of the graphics layer: 0xC866xxxx are failures, 0x4866xxxx notices.
#pragma once

#include <cstdint>

namespace vellmark {

using KitResult = std::uint32_t;

inline constexpr KitResult kKitOk = 0;
inline constexpr KitResult kKitFailed = 0xC8660001;
inline constexpr KitResult kKitDisplayNot16Bit = 0xC8660110;
inline constexpr KitResult kKitDriverMissing = 0xC8660120;
inline constexpr KitResult kKitDisplayLost = 0xC8660150;
inline constexpr KitResult kKitLateFrame = 0x486600F0;

constexpr bool kitFailed(KitResult r) {
    return (r & 0x80000000u) != 0;
}

// A kit code as the application's int result (failures are negative).
constexpr int kitResultToInt(KitResult r) {
    return static_cast<int>(r);
}

}  // namespace vellmark
