/*
 * Builds the two help texts as whole strings and leaves printing to the caller. The notation text
 * is a fixed constant, while the list of builtins is put together on each call from the engine's
 * own tables. One pass over the function ids sorts the builtins into two groups, those with a
 * usage text and those with a name only, and the groups are joined at the end.
 */
#include "cli/help_text.h"

#include <string_view>

#include "engine/eval/builtin_usage.h"
#include "engine/lang/builtins.h"
#include "present/text/input_text.h"

namespace vellmark {
namespace {

// Ends with a single line feed: the callers that print more after it add the blank line
// themselves.
constexpr std::string_view kNotation =
    "Symbols, as Unicode or as an ASCII escape:\n"
    "  \u03C0 \\pi   \u212F \\e   \u2148 \\i (imaginary unit)   \u221E \\inf   "
    "\u221A \\sqrt   \u222B \\int\n"
    "  \u00B2 \\^2   \u207B\u00B9 \\^-1   \u00B0 \\deg   \u2032 '   \u2033 ''   "
    "\u1D07 \\E (times ten to the)   \u2192 \\to\n"
    "  also \u2212 for -, \u00D7 and \u22C5 for *, \u00F7 for /, and superscript digits\n"
    "  for a whole exponent: x\u00B3 is x^3, x\u207B\u00B9\u2070 is x^(-10)\n"
    "\n"
    "ASCII spellings (--no-ascii turns them off):\n"
    "  pi, e, i, inf    \u03C0, \u212F, \u2148, \u221E where the word stands alone as a whole "
    "name;\n"
    "                   a name is a letter or _ followed by letters, digits and _,\n"
    "                   so exp, sin, ceiling, e2, pix and ie keep their meaning\n"
    "                   (to name a variable e or i, use --no-ascii)\n"
    "  ComplexInfinity, Indeterminate   the values 1/0 and 0/0 that results name\n"
    "  **               ^\n"
    "  1e5, 1.5e-3, 2E10   scientific notation: a number ending in a digit, e or\n"
    "                   E, an optional sign and digits (2e is 2\u212F, 2e5x is 200000x)\n"
    "  sqrt(            the root's own name\n"
    "A number in scientific notation (with e, E or \u1D07) is one number: 1.5e-3 is\n"
    "exactly the number 0.0015.\n"
    "\n"
    "ans is the last result.\n";

constexpr std::size_t kLineWidth = 78;

}  // namespace

std::string NotationHelp() {
    return std::string(kNotation);
}

std::string BuiltinsHelp() {
    std::string functions;
    std::string commands;
    std::size_t column = 0;
    for (FunctionId id = 0; id < kFunctionCount; ++id) {
        const std::u16string_view name = BuiltinInputName(id);
        if (name.empty()) continue;
        const std::u16string usage = BuiltinUsage(id);
        // The two groups fill separate strings, so an entry with a usage text in between does not
        // disturb the column count of the wrapped list.
        if (!usage.empty()) {
            // Each line of the usage text on a line of its own, after the
            // name it is typed with where the text does not begin with it
            // (GeoPdf: GeometericPdf(p, x), Integrate: ∫(expression, x)).
            std::string text = InputToUtf8(usage);
            const std::string typed = InputToUtf8(name);
            // The parenthesis is part of the test, so that a usage text beginning with a longer
            // name that merely starts with this one still gets its prefix.
            if (!text.starts_with(typed + "(")) text = typed + ": " + text;
            for (std::size_t start = 0; start < text.size();) {
                std::size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                commands += "  " + text.substr(start, end - start) + "\n";
                // Steps over the line feed. After the last line, start passes the size and the
                // loop ends, so a text ending in a line feed adds no blank line.
                start = end + 1;
            }
            continue;
        }
        const std::string word = InputToUtf8(name);
        // The 1 is the space before the word: at column 70 a word of 7 still fits (78), one of 8
        // moves to the next line.
        if (column > 0 && column + 1 + word.size() > kLineWidth) {
            functions += "\n";
            column = 0;
        }
        if (column == 0) {
            functions += " ";
            column = 1;
        }
        functions += " " + word;
        column += 1 + word.size();
    }
    return "Builtins, called as name(arguments):\n" + functions +
           "\n\nBuiltins with their arguments:\n" + commands;
}

}  // namespace vellmark
