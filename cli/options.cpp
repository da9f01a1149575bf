/*
 * Turns the argument list into an Options value in one pass from left to right. Each argument is
 * an expression, a switch, or an option with a value, and the first one that cannot be read ends
 * the pass with a message and the usage status. Help and version also end it where they stand, so
 * an error before them wins and anything after them is not looked at. The accepted names of angle
 * and output modes sit in tables that serve both the lookup and the error messages.
 */
#include "cli/options.h"

#include <array>
#include <iostream>
#include <string_view>

#include "cli/help_text.h"
#include "engine/core/angle_mode.h"

#ifndef VELLMARK_VERSION
// Has to be a string literal, because the version line joins it to its neighbours at compile time.
#define VELLMARK_VERSION "unknown"
#endif

namespace vellmark {
namespace {

constexpr std::string_view kUsage =
    "usage: vellmark-cli [--angle rad|deg|grad] [--fractions] [--no-ascii]\n"
    "                    [--output line|pretty|text|answer|json] [--] [EXPR ...]\n";

constexpr std::string_view kOptionsHelp =
    "Computes calculator expressions exactly, one calculation per EXPR in one\n"
    "session (y = 3 then y^2 gives 9; ans is the last result). Without EXPR,\n"
    "reads one calculation per line from standard input, skipping blank lines\n"
    "and lines starting with #; on a terminal it edits the lines and keeps\n"
    "their history (help and quit are commands there).\n"
    "\n"
    "Options:\n"
    "  --angle rad|deg|grad     angle mode of the circular functions (default rad)\n"
    "  --fractions              numbers that have a small fraction are shown as\n"
    "                           it (0.75 as 3/4) in every output\n"
    "  --no-ascii               read the calculator's strict notation only: no\n"
    "                           ASCII spellings (pi, e, i, inf, **, 1e5)\n"
    "  --output line            the exact result on one line, as the display shows\n"
    "                           it and so that it reads back: x\u00B3 - 3x + 5,\n"
    "                           (2x+1)/(x(x+1)), 2\u221A(2), x*y (default)\n"
    "  --output pretty          the result drawn as text art: stacked fractions,\n"
    "                           roots, raised exponents, matrices as a grid\n"
    "  --output text            the exact result in linear text: x^3+-3x+5\n"
    "  --output answer          what the calculator's answer line shows (ten digits)\n"
    "  --output json            the result tree as JSON, one object per line\n"
    "  -h, --help, --version\n"
    "\n"
    "An argument that starts with '-' and a letter is an option; one that starts\n"
    "with '-' and anything else is an expression (-3+4); after -- every argument\n"
    "is an expression (-- -x).\n"
    "\n";

// Kept apart from the options text because the notation is printed between the two.
constexpr std::string_view kExitHelp =
    "\n"
    "Exit status: 0 when every calculation succeeded, 1 when one failed, 2 for a\n"
    "usage error.\n";

// The value is a plain int so that one table type and one lookup serve both the angle modes and
// the OutputMode enum.
struct Choice {
    std::string_view name;
    int value;
};

// The order here is the order in which error messages list the names.
constexpr std::array<Choice, 3> kAngleModes{{
    {"rad", kAngleRadians},
    {"deg", kAngleDegrees},
    {"grad", kAngleGrads},
}};

constexpr std::array<Choice, 5> kOutputModes{{
    {"line", static_cast<int>(OutputMode::Line)},
    {"pretty", static_cast<int>(OutputMode::Pretty)},
    {"text", static_cast<int>(OutputMode::Text)},
    {"answer", static_cast<int>(OutputMode::Answer)},
    {"json", static_cast<int>(OutputMode::Json)},
}};

// Returns the status so that a caller can report and leave in one return statement.
int UsageError(std::string_view reason) {
    std::cerr << "vellmark-cli: " << reason << "\n" << kUsage;
    return kExitUsage;
}

template <std::size_t N>
std::string ChoiceNames(const std::array<Choice, N>& choices) {
    std::string names;
    for (std::size_t i = 0; i < N; ++i) {
        // Before the last name comes " or ", before the other later ones a comma: three names give
        // "rad, deg or grad".
        if (i > 0) names += i + 1 == N ? " or " : ", ";
        names += choices[i].name;
    }
    return names;
}

// The value of `name` among `choices`; false when it is none of them.
template <std::size_t N>
bool Choose(const std::array<Choice, N>& choices, std::string_view name, int& value) {
    // The match is exact, including case. Without one, value keeps what it held, so a failed
    // lookup changes no setting.
    for (const Choice& choice : choices) {
        if (choice.name == name) {
            value = choice.value;
            return true;
        }
    }
    return false;
}

// ASCII letters only: the first byte of a UTF-8 symbol is no letter, which is what lets -π through
// as an expression.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

int ParseOptions(int argc, char** argv, Options& options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Tested before anything else, so a second "--" is itself taken as an expression.
        if (optionsEnded) {
            options.expressions.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Must come before the test below, which would reject -h as an unknown option.
        if (arg == "-h") arg = "--help";
        if (!arg.starts_with("--")) {
            // A lone "-" and an empty argument fail this test and are kept as expressions.
            if (arg.size() >= 2 && arg[0] == '-' && IsLetter(arg[1]))
                return UsageError("unknown option '" + std::string(arg) +
                                  "' (write an expression that starts with - after --)");
            options.expressions.emplace_back(arg);
            continue;
        }
        std::string_view name = arg;
        std::string_view value;
        bool hasValue = false;
        // Splits at the first equals sign: --angle=deg gives the name --angle and the value deg.
        // Expressions containing = never get here unless they start with "--".
        if (auto equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        // Takes the value after the equals sign, or else the next argument, moving i on so that
        // the loop does not read it again. The next argument is taken whatever it looks like:
        // --angle --fractions reports an unknown angle mode '--fractions'.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        // The switches take no value: --help=x matches none of these branches and ends as an
        // unknown option.
        if (name == "--help" && !hasValue) {
            std::cout << kUsage << "\n" << kOptionsHelp << NotationHelp() << kExitHelp;
            return kExitSuccess;
        } else if (name == "--version" && !hasValue) {
            std::cout << "vellmark-cli " VELLMARK_VERSION "\n";
            return kExitSuccess;
        } else if (name == "--fractions" && !hasValue) {
            options.fractions = true;
        } else if (name == "--no-ascii" && !hasValue) {
            options.asciiSpellings = false;
        } else if (name == "--angle") {
            if (!takeValue()) return UsageError("--angle needs " + ChoiceNames(kAngleModes));
            if (!Choose(kAngleModes, value, options.angleMode))
                return UsageError("unknown angle mode '" + std::string(value) + "' (use " +
                                  ChoiceNames(kAngleModes) + ")");
        } else if (name == "--output") {
            if (!takeValue()) return UsageError("--output needs " + ChoiceNames(kOutputModes));
            // Choose writes an int, so the mode goes through a local and becomes an OutputMode
            // only after a match. When an option is repeated, the last one counts.
            int mode = 0;
            if (!Choose(kOutputModes, value, mode))
                return UsageError("unknown output mode '" + std::string(value) + "' (use " +
                                  ChoiceNames(kOutputModes) + ")");
            options.output = static_cast<OutputMode>(mode);
        } else {
            return UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    // Below every exit status, since 0 already means that help or the version was printed and the
    // program should end.
    return -1;
}

}  // namespace vellmark
