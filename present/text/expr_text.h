#pragma once
// One-line text of an expression, as used for captions and the terminal:
// x²+-3x, 2*(sin(x)), {1,2}. Symbols stay calculator code units
// (engine/core/symbols.h); the fronts convert them for their output.
#include <string>

#include "engine/core/expr_node.h"
#include "engine/core/symbols.h"

namespace vellmark {

// How numbers inside the linear text are written.
struct LinearTextOptions {
    // false (the calculator's caption form): every number is the default form
    // of its real value, so fractions read as decimals, imaginary parts are
    // dropped and non-finite values read 0.
    // true (the exact form): numbers read back to the same value (whole
    // numbers with every digit, decimals as the shortest text of their
    // double), fractions read n/d, complex values in full (parenthesised where
    // they multiply or raise), the non-finite values by name: ∞ (sym::infinity), -∞,
    // ComplexInfinity, Indeterminate.
    bool exactNumbers = false;
    // With exactNumbers: decimals that have a small fraction read as it (0.75
    // reads 3/4), as the answer line's fraction display does.
    bool fractions = false;
    // With exactNumbers (the terminal's form): calls by the names they are
    // typed with (FPdf, sign), and every whole exponent after '^' (x^2, x^3),
    // so that one line holds one style and reads back.
    bool asTyped = false;
};

// Appends the linear text of `node`. Trees deeper than kMaxLinearTextDepth
// are cut there and the cut subtree reads "...".
void LinearText(std::u16string& text, const ExprNode& node, const LinearTextOptions& options = {});
std::u16string LinearText(const ExprNode& node, const LinearTextOptions& options = {});

// Appends the text of one monomial coefficient·name^exponent, e.g. 3x², 1/x²,
// 2√(x), 2x/3.
void MonomialText(std::u16string& text, const Monomial& monomial,
                  const LinearTextOptions& options = {});

inline constexpr int kMaxLinearTextDepth = 1000;

}  // namespace vellmark
