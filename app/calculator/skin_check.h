#pragma once
// The skin at start-up: the archive, its pictures and its two fonts, with a
// message for whatever is wrong. Without the archive or a font the calculator
// cannot draw itself, so those faults stop the start; a picture that cannot be
// read is drawn plain instead, with a warning.
#include <string>
#include <string_view>
#include <vector>

#include "app/text/text_font.h"
#include "platform/core/gfx/surface.h"
#include "platform/core/skin/archive.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark {

// What loading the skin found; every text names the file and the fault.
struct SkinReport {
    std::string failure;                // why the calculator cannot draw itself; empty if it can
    std::vector<std::string> warnings;  // pictures drawn plain
};

// Opens the skin archive `fileName` (beside the program unless absolute).
// Empty when it opened, else the message.
std::string openSkinArchive(SkinArchive& archive, const std::string& fileName);

// Reads the picture `name` ("header") of `set` into `out`; one that cannot be
// read becomes a plain drawing of its size, with a warning in `report`.
void loadSkinPicture(const SkinArchive& archive, std::string_view name, SkinSet set, Surface& out,
                     SkinReport& report);

// Loads one of the two fonts; a font that cannot be loaded is a failure (the
// first failure of a report is kept).
void loadSkinFontOrFail(TextFont& font, const SkinArchive& archive, SkinSet set, SkinFontKind kind,
                        SkinReport& report);

// The plain stand-in of a picture: each frame a light box with a grey edge;
// the second frame of a key (pressed) is darker.
Surface plainSkinPicture(const SkinImageInfo& info, SkinSet set);

}  // namespace vellmark
