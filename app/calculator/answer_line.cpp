/*
 * Turns a value into the header's answer text, starting from the full text and trying shorter
 * forms only while the font measures it wider than the room.
 */
#include "app/calculator/answer_line.h"

#include <cmath>

#include "present/text/number_text.h"

namespace vellmark {

std::u16string numberLabel(double re, double im, int precision, int mode, bool fractions) {
    std::u16string text;
    ComplexText(text, re, im, precision, false, mode, fractions);
    return text;
}

Point answerLabelOrigin(const Widget& header, const ScreenGeometry& g) {
    return Point{header.x + 72 * g.scale, header.y + 16 * g.scale + g.header.answerDrop};
}

LiveAnswer fitAnswer(const AnswerLine& line, bool fractions, const TextFont& font, int room) {
    LiveAnswer answer{line.text, line.text, line.re, line.im};
    if (!answer.isNumber()) return answer;
    const bool scientificSmall = line.im == 0 && std::fabs(line.re) < 0.001;
    if (scientificSmall || !font.isLoaded()) return answer;
    // Each check measures the current text, so the scientific form is tried only when precision 3
    // is still too wide; that last form is not measured again.
    if (font.stringWidth(answer.text) > room)
        answer.text = numberLabel(line.re, line.im, 3, kFormatAutomatic, fractions);
    if (font.stringWidth(answer.text) > room)
        answer.text = numberLabel(line.re, line.im, 4, kFormatScientific, false);
    return answer;
}

}  // namespace vellmark
