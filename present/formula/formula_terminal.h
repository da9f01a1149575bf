#pragma once
// Display trees as terminal text: one line (x² - 3x + 5, (2x+1)/(x(x+1))) or
// text art (fractions stacked over a bar, roots under a radical, raised
// exponents, tall brackets, matrices as a grid).
//
// The texts are ordinary Unicode (UTF-16): the calculator's symbols are
// written as their Unicode characters (π, ℯ, ⅈ, ∞, √, ᴇ, ...). Every unit of
// the text art takes one terminal column.
#include <string>
#include <vector>

#include "present/formula/display_node.h"

namespace vellmark {

// What the display shows, on one line, written so that it reads back as the
// same value when it is typed as input: fractions read a/b with brackets
// around compound sides, roots √(...), every whole exponent in superscript
// digits (x², x¹⁰, x⁻¹) and any other after '^' (x^(2/3), x^y), a '*' between
// factors that would otherwise run together (x*y, 2*3, x*π), brackets around
// a base that is more than one symbol ((2x)^y); rows of the top level have
// spaces around + and -, lists read {a, b}.
std::u16string FormulaLineText(const DisplayNode& tree);

// The text art of a display tree, one string a line, without trailing
// spaces; every exponent is raised above its base. Trees too large to draw as
// text art (more than kMaxFormulaArtCells characters, or nesting so deep that
// laying them out would copy four times as many) come back as their one-line
// text.
std::vector<std::u16string> FormulaArtLines(const DisplayNode& tree);

inline constexpr std::size_t kMaxFormulaArtCells = 4'000'000;

}  // namespace vellmark
