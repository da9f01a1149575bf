/*
 * Measures, draws and hit-tests a single line of text that may be wider than its box. The box's
 * firstVisible is the shared state: fitVisibleRun() brings it into line with the caret and the
 * text, and both drawing and tap handling call it before they use it. Drawing and tapping take the
 * text's origin from the same textLeft() and textTop(), so a tap is matched against the place
 * where the characters are drawn.
 */
#include "app/calculator/input_line_view.h"

#include <algorithm>
#include <string_view>

namespace vellmark {
namespace {

constexpr Color kInk{0, 0, 0};
// The limit prompt's label, in the skin's accent on the white box.
constexpr Color kPrefixColor{36, 104, 214};

}  // namespace

int InputLineView::textLeft() const {
    return box_.x + 4 * s_ + (box_.prefix.empty() ? 0 : font_.stringWidth(box_.prefix) + 2);
}

int InputLineView::textTop() const {
    return box_.y + (box_.height - font_.height()) / 2;
}

int InputLineView::textRight() const {
    return box_.x + box_.width - 4 * s_;
}

// First moves the start right until the text up to the caret fits, then left again while the whole
// tail still fits. With characters 10 wide, no spacing, a room of 50 and the caret after 8
// characters, the start goes from 0 to 3. After two are deleted at the end, it moves back to 1,
// where the remaining five fill the room.
void InputLineView::fitVisibleRun() {
    const int length = static_cast<int>(box_.text.size());
    box_.caret = std::clamp(box_.caret, 0, length);
    const int room = textRight() - textLeft();
    int& first = box_.firstVisible;
    // The start may not pass the caret: widthOf() casts to - from to an unsigned size, and a
    // negative length would turn into a huge one.
    first = std::clamp(first, 0, box_.caret);
    auto widthOf = [&](int from, int to) {
        return font_.stringWidth(std::u16string_view(box_.text).substr(
            static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    };
    while (first < box_.caret && widthOf(first, box_.caret) > room) ++first;
    while (first > 0 && widthOf(first - 1, length) <= room) --first;
}

void InputLineView::placeCaretAt(Point p) {
    fitVisibleRun();
    std::u16string_view run = std::u16string_view(box_.text).substr(
        static_cast<std::size_t>(std::min<int>(box_.firstVisible, box_.text.size())));
    LayoutBox layoutBox{textLeft(), textTop(), box_.x + box_.width, box_.y + box_.height};
    auto index =
        font_.layout(run, layoutBox).empty() ? std::nullopt : font_.indexAt(run, layoutBox, p);
    // The index counts from the start of the shown run, so index 2 with firstVisible 3 puts the
    // caret at 5.
    if (index)
        box_.setCaret(box_.firstVisible + static_cast<int>(*index));
    else
        box_.caretToEnd();
}

void InputLineView::draw(Surface& b, const Surface& background, std::uint64_t nowMs) {
    if (!background.isEmpty()) b.blit(background, box_.x, box_.y);
    if (!font_.isLoaded()) return;
    fitVisibleRun();
    const int top = textTop();
    if (!box_.prefix.empty())
        font_.font().drawString(b, box_.x + 4 * s_, top, box_.prefix, kPrefixColor);
    const int caretX = drawVisibleRun(b, top);
    if (box_.caretVisible(nowMs)) {
        const int h = font_.height() - font_.height() / 8;
        b.fillRect(Rect::fromSize(caretX, top, s_, h), kInk);
    }
}

// Whole characters from the first visible one while they fit; the caret
// stands in the gap before its character, or just after the last one.
int InputLineView::drawVisibleRun(Surface& b, int top) {
    const std::u16string& text = box_.text;
    const int length = static_cast<int>(text.size());
    const int right = textRight();
    int x = textLeft();
    // This position remains when the caret stands before the first shown character or the run is
    // empty.
    int caretX = x - s_;
    int gapBefore = 0;
    int i = box_.firstVisible;
    for (; i < length; ++i) {
        char16_t c = text[static_cast<std::size_t>(i)];
        // Centres the caret in the gap: with a gap of 4 and s of 2 it starts 3 left of the
        // character, leaving 1 free on each side. This comes before the width test, so a caret in
        // front of the first character that no longer fits is still placed.
        if (i == box_.caret && i > box_.firstVisible) caretX = x - (gapBefore + s_) / 2;
        if (x + font_.charWidth(c) > right) break;
        font_.font().drawChar(b, x, top, c, kInk);
        x += font_.charWidth(c);
        gapBefore =
            i + 1 < length ? font_.pairSpacing(c, text[static_cast<std::size_t>(i + 1)]) : 0;
        x += gapBefore;
    }
    // i reaches length only when no character was cut off. The last character adds no gap, so x is
    // its right edge here.
    if (box_.caret == length && i == length && length > box_.firstVisible) caretX = x + 1;
    return caretX;
}

}  // namespace vellmark
