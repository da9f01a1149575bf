#pragma once
// The live answer in the header: the numeric answer of the input line, its
// text shortened when it is wider than the room right of the label's start.
#include <string>
#include <string_view>

#include "app/calculator/screen_geometry.h"
#include "app/calculator/widgets.h"
#include "app/text/text_font.h"
#include "present/text/answer_text.h"

namespace vellmark {

inline constexpr int kAnswerPrecision = 10;
// What the answer line shows for a result that is not a finite number.
inline constexpr std::u16string_view kErrorAnswer = u"error";

// The number text of re + im·i as the answer line and the slots write it.
std::u16string numberLabel(double re, double im, int precision, int mode, bool fractions);

struct LiveAnswer {
    std::u16string text;  // empty, "error" or the number text
    // The number text before it was shortened to fit: what a copy takes.
    std::u16string unshortened;
    // The value a store keeps: (0, 0) unless the text is a number.
    double re = 0;
    double im = 0;

    // Only a number can be stored or copied; "error" and nothing cannot.
    bool isNumber() const { return !text.empty() && text != kErrorAnswer; }
};

// The answer label's top left: 72·s right of the header's left edge, 16·s
// (and the screen's extra drop) below its top.
Point answerLabelOrigin(const Widget& header, const ScreenGeometry& g);

// A numeric result's answer, its text shortened while it is wider than `room`
// in `font`: precision 3, then precision 4 in scientific notation without
// fractions. "error" and a small real, already scientific, stay as they are.
LiveAnswer fitAnswer(const AnswerLine& line, bool fractions, const TextFont& font, int room);

}  // namespace vellmark
