/*
 * Writes the figures of a statistics answer as label=value lines. VarStatsText picks the layout
 * from the shape of the input, labelsFor makes the labels for one variable letter, and
 * appendStatisticsLines pairs them with the figures in a fixed order. The lines go into one string
 * that is passed down by reference.
 */
#include "present/text/statistics_text.h"

#include <string_view>

#include "engine/core/symbols.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

// The default arguments of FormatDouble apply, so a mean of 0.5 reads "MeanX=0.5" rather than a
// fraction, and a non-finite figure reads "NaN".
void appendLine(std::u16string& text, std::u16string_view label, double value) {
    text += label;
    text += u'=';
    FormatDouble(text, value);
    text += u'\n';
}

// Label texts for one variable letter: "MeanX", Σx, Σx^2, "Sx", σx, "minX",
// "Q1x", "MedianX", "Q3x", "maxX".
struct Labels {
    std::u16string mean, sum, sumOfSquares, sample, population, min, q1, median, q3, max;
};

Labels labelsFor(char16_t upper, char16_t lower) {
    Labels l;
    // The literal has to become a string first; adding a character to a bare literal would be
    // pointer arithmetic.
    l.mean = std::u16string(u"Mean") + upper;
    // Braces make a string of these two characters; with parentheses the first would be taken as a
    // repeat count.
    l.sum = std::u16string{sym::summation, lower};
    l.sumOfSquares = std::u16string{sym::summation, lower, u'^', u'2'};
    l.sample = std::u16string{u'S', lower};
    l.population = std::u16string{sym::lowerSigma, lower};
    l.min = std::u16string(u"min") + upper;
    l.q1 = std::u16string(u"Q1") + lower;
    l.median = std::u16string(u"Median") + upper;
    l.q3 = std::u16string(u"Q3") + lower;
    l.max = std::u16string(u"max") + upper;
    return l;
}

void appendStatisticsLines(std::u16string& text, const SampleStatistics& s, const Labels& l) {
    appendLine(text, l.mean, s.mean);
    appendLine(text, l.sum, s.sum);
    appendLine(text, l.sumOfSquares, s.sumOfSquares);
    appendLine(text, l.sample, s.sampleDeviation);
    appendLine(text, l.population, s.populationDeviation);
    appendLine(text, l.min, s.min);
    appendLine(text, l.q1, s.q1);
    appendLine(text, l.median, s.median);
    appendLine(text, l.q3, s.q3);
    appendLine(text, l.max, s.max);
}

}  // namespace

std::u16string VarStatsText(const VarStatsFigures& figures) {
    std::u16string text;
    switch (figures.shape) {
        case VarStatsFigures::Shape::OneList:
            // Written here and not in the shared helper because the two-list report has no such
            // line.
            appendLine(text, u"n", figures.statistics.n);
            appendStatisticsLines(text, figures.statistics, labelsFor(u'X', u'x'));
            break;
        case VarStatsFigures::Shape::TwoLists:
            appendStatisticsLines(text, figures.statistics, labelsFor(u'Y', u'y'));
            appendLine(text, u"xy", figures.sumOfProducts);
            break;
        case VarStatsFigures::Shape::UnequalLists:
            break;
    }
    return text;
}

}  // namespace vellmark
