#pragma once
// How the input line's text sits in its box: the text starts 4·s in (after
// the prefix label), only a run of whole characters around the caret is shown
// when the text is wider than the box, the caret stands in the gap before its
// character, and a tap puts the caret before the character it lands on.
#include <cstdint>

#include "app/calculator/widgets.h"
#include "app/text/text_font.h"
#include "platform/core/gfx/surface.h"

namespace vellmark {

class InputLineView {
  public:
    InputLineView(TextBox& box, TextFont& font, int scale) : box_(box), font_(font), s_(scale) {}

    // Chooses the first shown character: the caret stays inside the box, and
    // the run starts as early as it can.
    void fitVisibleRun();
    // The caret before the character whose laid-out cell holds `p`, or at the
    // end of the text when none does.
    void placeCaretAt(Point p);
    // The box's picture, the prefix label in white, the shown run in black
    // and, while it blinks on, the caret: s wide, the font's height less an eighth.
    void draw(Surface& b, const Surface& background, std::uint64_t nowMs);

  private:
    int textLeft() const;
    int textTop() const;
    int textRight() const;
    // Draws the shown run at `top` and returns the caret's x.
    int drawVisibleRun(Surface& b, int top);

    TextBox& box_;
    TextFont& font_;
    int s_;
};

}  // namespace vellmark
