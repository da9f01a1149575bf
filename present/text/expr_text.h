#pragma once
// One-line text of an expression, as used for captions and the terminal:
// x²+-3x, 2*(sin(x)), {1,2}. Symbols stay calculator code units (133 for the
// superscript 2, 134 for the superscript -1, 135 for the root sign, 220 for e,
// 237 for π); the fronts convert them for their output.
#include <string>

namespace vellmark {

class ExprNode;
class Monomial;

// Appends the linear text of `node`. Non-finite values are not named here
// (a directed infinity reads as 0, its real value).
void LinearText(std::u16string& text, const ExprNode& node);
std::u16string LinearText(const ExprNode& node);

// Appends the text of one monomial coefficient·name^exponent, e.g. 3x², 1/x²,
// 2√(x), 2x/3.
void MonomialText(std::u16string& text, const Monomial& monomial);

}  // namespace vellmark
