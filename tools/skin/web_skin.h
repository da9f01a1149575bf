#pragma once
// The skin as the browser build reads it: that build has neither zlib nor
// libpng, so every PNG picture becomes a bitmap of the very same 5-6-5 pixels
// (under its own name: readers tell the format by the signature), and the
// archive stores its files as they are.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/gfx/surface.h"
#include "tools/skin/archive_writer.h"

namespace vellmark::tools {

// A 16-bit top-down Windows bitmap with 5-6-5 bit fields: the surface's
// pixels exactly.
std::vector<std::uint8_t> encodeBmp565(const Surface& surface);

// Replaces each PNG file below `root` with the bitmap of its decoded pixels.
// False (with a message naming the file) when a PNG cannot be decoded.
bool bitmapsForPngs(ArchiveEntry& root, std::string& error);

}  // namespace vellmark::tools
