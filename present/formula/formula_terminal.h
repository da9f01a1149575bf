#pragma once
// Display trees as terminal text: one line (x² - 3x + 5, (2x+1)/(x(x+1))) or
// text art (fractions stacked over a bar, roots under a radical, raised
// exponents, tall brackets, matrices as a grid).
//
// The texts are calculator text: code units 128-255 are the calculator's
// symbols (² 133, √ 135, ∞ 219, ℯ 220, ⅈ 221, π 237, ...) and units from 256
// up are Unicode characters (bars, radicals and bracket pieces). Every unit of
// the text art takes one terminal column.
#include <string>
#include <vector>

#include "present/formula/display_node.h"

namespace vellmark {

// What the display shows, on one line. Fractions read a/b with brackets
// around compound sides, a raised 2 reads ², other exponents ^k or ^(...),
// rows of the top level have spaces around + and -, lists read {a, b}.
std::u16string FormulaLineText(const DisplayNode& tree);

// The text art of a display tree, one string a line, without trailing
// spaces. Trees too large to draw as text art (more than
// kMaxFormulaArtCells characters, or nesting so deep that laying them out
// would copy four times as many) come back as their one-line text.
std::vector<std::u16string> FormulaArtLines(const DisplayNode& tree);

inline constexpr std::size_t kMaxFormulaArtCells = 4'000'000;

}  // namespace vellmark
