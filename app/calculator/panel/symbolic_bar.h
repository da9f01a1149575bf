#pragma once
// The symbolic bar: while the input depends on x it stands over the header in
// place of the answer, with the buttons "limit", "derivative" and
// "integral", or, while the limit prompt is open, the one button that solves
// the limit. Its bottom is the top of the result page.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/gfx/geometry.h"
#include "platform/core/skin/bitmap_font.h"

namespace vellmark {

// The operations, in the order of their buttons; a result page shows one.
enum class PanelOperation { Limit, Derivative, Integral };
inline constexpr int kPanelOperationCount = 3;

inline constexpr std::array<std::u16string_view, kPanelOperationCount> kPanelButtonCaptions = {
    u"limit", u"derivative", u"integral"};

// The limit prompt's button reads this while the input line is empty, then
// "solve".
inline constexpr std::u16string_view kEnterLimitCaption = u"enter a limit value";
inline constexpr std::u16string_view kSolveCaption = u"solve";

struct BarButton {
    PanelOperation operation = PanelOperation::Limit;
    std::u16string_view caption;
    Point captionAt;
    Rect box;  // drawn: half a space beside the caption, a font height and 4 high
    Rect tap;  // answers taps: the box's columns over the bar's full height
};

struct SymbolicBar {
    Rect rect;
    std::vector<BarButton> buttons;

    // The button whose tap area holds `p`.
    const BarButton* buttonAt(Point p) const;
};

// With f the font height and sp its space's width: the bar spans the screen
// from -1 to width + 1, from the header's middle less twice ⌊f/2⌋, ⌊f/2⌋ + 2f
// high. The three captions stand 5·sp apart, the group centred; with the
// prompt open (`promptCaption` given) one centred button answers on the whole
// bar.
SymbolicBar layOutSymbolicBar(const Rect& header, int screenWidth, const BitmapFont& font,
                              std::optional<std::u16string_view> promptCaption);

}  // namespace vellmark
