/*
 * Works out where the bar and its buttons stand from the header's rectangle and the font's
 * measurements. The bar's rectangle comes first, because each button is centred on its height and
 * takes its tap area from it. Taps are then looked up in those areas, not in the drawn boxes.
 */
#include "app/calculator/panel/symbolic_bar.h"

namespace vellmark {
namespace {

struct BarMetrics {
    int f = 0;      // font height
    int space = 0;  // the space glyph's width
};

BarButton buttonAround(PanelOperation operation, std::u16string_view caption, int captionX,
                       const Rect& bar, const BitmapFont& font, const BarMetrics& m) {
    BarButton button;
    button.operation = operation;
    button.caption = caption;
    // This leaves 2 pixels above and below the caption: with f = 12 the box is 16 high and starts
    // 7 below the top of a bar 30 high.
    const int boxHeight = m.f + 4;
    const int top = bar.top + (bar.height() - boxHeight) / 2;
    const int left = captionX - m.space / 2;
    const int right = captionX + font.stringWidth(caption) + m.space / 2;
    button.box = Rect{left, top, right, top + boxHeight};
    button.tap = Rect{left, bar.top, right, bar.bottom};
    button.captionAt = Point{captionX, top + 2};
    return button;
}

}  // namespace

const BarButton* SymbolicBar::buttonAt(Point p) const {
    // A tap in the gap between two buttons finds none. The pointer leads into `buttons`, so it
    // lasts only while that vector is unchanged.
    for (const BarButton& button : buttons) {
        if (button.tap.contains(p)) return &button;
    }
    return nullptr;
}

SymbolicBar layOutSymbolicBar(const Rect& header, int screenWidth, const BitmapFont& font,
                              std::optional<std::u16string_view> promptCaption) {
    const BarMetrics m{font.height(), font.charWidth(u' ')};
    SymbolicBar bar;
    // Halving twice rounds an odd height down to even: f = 13 takes off 12.
    const int top = header.top + header.height() / 2 - m.f / 2 - m.f / 2;
    bar.rect = Rect{-1, top, screenWidth + 1, top + m.f / 2 + 2 * m.f};
    if (promptCaption) {
        const int x = (screenWidth - font.stringWidth(*promptCaption)) / 2;
        BarButton solve = buttonAround(PanelOperation::Limit, *promptCaption, x, bar.rect, font, m);
        solve.tap = bar.rect;
        bar.buttons.push_back(solve);
        return bar;
    }
    const int gap = 5 * m.space;
    // With a space of 4 and captions 30, 60 and 50 wide, the gap is 20 and the group 180; on a
    // screen 320 wide the captions start at 70, 120 and 200.
    int groupWidth = gap * (kPanelOperationCount - 1);
    for (std::u16string_view caption : kPanelButtonCaptions)
        groupWidth += font.stringWidth(caption);
    int x = (screenWidth - groupWidth) / 2;
    for (int i = 0; i < kPanelOperationCount; ++i) {
        const std::u16string_view caption = kPanelButtonCaptions[static_cast<std::size_t>(i)];
        bar.buttons.push_back(
            buttonAround(static_cast<PanelOperation>(i), caption, x, bar.rect, font, m));
        x += font.stringWidth(caption) + gap;
    }
    return bar;
}

}  // namespace vellmark
