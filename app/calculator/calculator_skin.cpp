/*
 * Fills the skin from an archive by walking a table that pairs each picture's name with the member
 * it belongs to. The key picture's frame count is then looked up for the same image set, because
 * keyFrameWidth() divides the picture's width by it. The picture and font loaders share one
 * report, so a single load gathers the problems of both.
 */
#include "app/calculator/calculator_skin.h"

#include <algorithm>
#include <string_view>

namespace vellmark {
namespace {

// Named once because the table and the frame lookup in load() must mean the same picture.
constexpr std::string_view kKeyPicture = "button2";

struct SkinPicture {
    std::string_view name;
    // A pointer to member needs no skin object, so the table can be constexpr; load() binds it to
    // the skin being filled.
    Surface CalculatorSkin::*image;
};

constexpr SkinPicture kPictures[] = {
    {"header", &CalculatorSkin::header},
    {"textbox", &CalculatorSkin::textbox},
    {"lock", &CalculatorSkin::lock},
    {"left-side", &CalculatorSkin::leftSide},
    {"right-side", &CalculatorSkin::rightSide},
    {"coolblue", &CalculatorSkin::slotFrame},
    {"about-button", &CalculatorSkin::aboutButton},
    {"clear-button", &CalculatorSkin::clearButton},
    {"closebutton", &CalculatorSkin::closeButton},
    {"help", &CalculatorSkin::help},
    {kKeyPicture, &CalculatorSkin::button},
    {"limit", &CalculatorSkin::limit},
    {"derivative", &CalculatorSkin::derivative},
    {"integral", &CalculatorSkin::integral},
    {"dx", &CalculatorSkin::dx},
};

int framesOf(std::string_view name, SkinSet set) {
    auto info = std::find_if(kSkinImages.begin(), kSkinImages.end(),
                             [&](const SkinImageInfo& i) { return i.name == name; });
    return set == SkinSet::Vga ? info->vgaFrames : info->qvgaFrames;
}

}  // namespace

void CalculatorSkin::load(const SkinArchive& archive, SkinSet set, SkinReport& report) {
    for (const SkinPicture& picture : kPictures)
        loadSkinPicture(archive, picture.name, set, this->*picture.image, report);
    // A key picture 120 wide with 3 frames gives keys 40 wide.
    buttonFrames = framesOf(kKeyPicture, set);
    loadSkinFontOrFail(blueFont, archive, set, SkinFontKind::Blue, report);
    loadSkinFontOrFail(font, archive, set, SkinFontKind::Normal, report);
}

}  // namespace vellmark
