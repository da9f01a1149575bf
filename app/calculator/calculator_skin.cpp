#include "app/calculator/calculator_skin.h"

#include <algorithm>
#include <string_view>

#include "platform/core/skin/image.h"

namespace vellmark {
namespace {

constexpr std::string_view kKeyPicture = "button2";

struct SkinPicture {
    std::string_view name;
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

void CalculatorSkin::load(const SkinArchive& archive, SkinSet set) {
    for (const SkinPicture& picture : kPictures) {
        Surface& image = this->*picture.image;
        image = Surface();
        loadSurface(archive, skinImagePath(picture.name, set), image);
    }
    buttonFrames = framesOf(kKeyPicture, set);
    loadSkinFont(blueFont, archive, set, SkinFontKind::Blue);
    loadSkinFont(font, archive, set, SkinFontKind::Normal);
}

}  // namespace vellmark
