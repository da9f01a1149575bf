#pragma once
// Drawing the symbolic bar and the result page.
#include <array>
#include <optional>

#include "app/calculator/panel/symbolic_bar.h"
#include "app/calculator/panel/symbolic_panel.h"
#include "platform/core/gfx/surface.h"
#include "platform/core/skin/bitmap_font.h"

namespace vellmark {

// The skin's pictures of the limit, derivative and integral signs, and "dx".
struct PanelPictures {
    std::array<const Surface*, kPanelOperationCount> signs{};
    const Surface* dx = nullptr;
};

// The bar framed in grey on white; each button a light box framed 2 pixels
// in orange while its page is shown, else 1 pixel in grey, its caption 2
// pixels below the box's top.
void drawSymbolicBar(Surface& b, const SymbolicBar& bar, const BitmapFont& font,
                     std::optional<PanelOperation> shown);

// The shown page, scrolled by the panel's pan and clipped to the view below
// the bar: the labels "problem" and "solution" underlined in orange, the
// sign (with the limit's caption under it), the problem (and "dx" after an
// integrand), and the solution or "no solution found.".
void drawResultPage(Surface& b, const SymbolicPanel& panel, const PanelPictures& pictures,
                    const PageMetrics& m);

}  // namespace vellmark
