#pragma once
// What the calculator's answer line shows for a calculation's result.
#include <string>

#include "engine/core/expr_node.h"
#include "engine/eval/calc_context.h"

namespace vellmark {

struct AnswerLine {
    // The answer text: empty when the result depends on x, "error" when the
    // approximated result is not a finite number, otherwise its number text.
    std::u16string text;
    // The numeric answer (0, 0 unless the text is a number).
    double re = 0;
    double im = 0;
    // The approximated result depends on the variable x (the calculator then
    // offers its symbolic panel instead of an answer).
    bool symbolic = false;
};

// The answer of a successful calculation: a copy of context.result is
// approximated in the context's angle mode; a result that depends on x gives
// an empty, symbolic answer; one that is not a finite plain number gives
// "error"; a real below 0.001 in magnitude is written in scientific notation
// with precision 10; anything else is the number text with precision 10 in
// automatic notation, as a fraction when `showFractions` is set. (The
// calculator may shorten the text afterwards when it is too wide.)
AnswerLine AnswerForResult(const CalcContext& context, bool showFractions);

// True when some monomial anywhere in the tree is named x.
bool DependsOnX(const ExprNode& expression);

}  // namespace vellmark
