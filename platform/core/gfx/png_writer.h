// Writing surfaces as PNG images (8-bit RGB), for headless frames and tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/gfx/surface.h"

namespace vellmark {

// Each 5-6-5 pixel is widened with toColor(). False on an empty surface or a
// write failure.
bool savePng(const Surface& surface, const std::string& path);
bool encodePng(const Surface& surface, std::vector<std::uint8_t>& out);

}  // namespace vellmark
