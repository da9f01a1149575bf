#pragma once
// Decoding of the skin's image files (BMP and PNG) into 16-bit surfaces.
//
// Decoders refuse anything they cannot read safely: damaged headers, data
// shorter than the image needs, unsupported encodings and images larger than
// kMaxImageSide on a side all give false and leave the surface empty.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/gfx/surface.h"
#include "platform/core/skin/archive.h"

namespace vellmark {

inline constexpr int kMaxImageSide = 8192;

// Uncompressed Windows bitmaps: 1, 4 and 8 bits with a palette, 16 bits (5-5-5
// or bit fields), 24 and 32 bits; bottom-up or top-down.
bool decodeBmp(const std::vector<std::uint8_t>& bytes, Surface& out);
// PNG through libpng. Pixels less than half opaque become magenta, the
// transparent colour of our surfaces.
bool decodePng(const std::vector<std::uint8_t>& bytes, Surface& out);
// Chooses the decoder by the file's signature.
bool decodeImage(const std::vector<std::uint8_t>& bytes, Surface& out);

// Reads and decodes one image of an archive. A missing file or a decoding
// failure leaves `out` empty and returns false.
bool loadSurface(const SkinArchive& archive, std::u16string_view path, Surface& out);

}  // namespace vellmark
