#pragma once
// The report of a VarStats answer: one line label=value per figure.
#include <string>

#include "engine/stats/var_stats.h"

namespace vellmark {

// One list: the lines "n", "MeanX", Σx, Σx^2, "Sx", σx, "minX", "Q1x",
// "MedianX", "Q3x", "maxX". Two lists: the lines of the second list (labels
// with y, no "n" line) followed by "xy". Each line is label=value with the
// value's default number text, and ends in a line feed. Lists of different
// lengths give the empty text.
std::u16string VarStatsText(const VarStatsFigures& figures);

}  // namespace vellmark
