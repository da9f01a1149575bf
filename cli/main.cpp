// vellmark-cli: the terminal front of the calculation entry.
//
// Each expression is one calculation in one session (one context and one
// variable store), so assignments carry over and Clear forgets them.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/result_output.h"
#include "engine/core/angle_mode.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"
#include "present/formula/display_node.h"
#include "present/formula/formula_terminal.h"
#include "present/text/answer_text.h"
#include "present/text/input_text.h"
#include "present/text/statistics_text.h"

#ifndef VELLMARK_VERSION
#define VELLMARK_VERSION "unknown"
#endif

namespace vellmark {
namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "usage: vellmark-cli [--angle rad|deg|grad] [--fractions]\n"
    "                    [--output line|pretty|text|answer|json] [--] [EXPR ...]\n";

constexpr std::string_view kHelp =
    "Computes calculator expressions exactly, one calculation per EXPR in one\n"
    "session (y = 3 then y^2 gives 9). Without EXPR, reads one expression per\n"
    "line from standard input.\n"
    "\n"
    "Options:\n"
    "  --angle rad|deg|grad     angle mode of the circular functions (default rad)\n"
    "  --fractions              answers as fractions where they have a small one\n"
    "  --output line            the exact result as the display shows it, on one\n"
    "                           line: x\u00B2 - 3x + 5, (2x+1)/(x(x+1)) (default)\n"
    "  --output pretty          the result drawn as text art: stacked fractions,\n"
    "                           roots, raised exponents, matrices as a grid\n"
    "  --output text            the exact result in linear text: x\u00B2+-3x+5\n"
    "  --output answer          what the calculator's answer line shows\n"
    "  --output json            the result tree as JSON, one object per line\n"
    "  --help, --version\n"
    "\n"
    "Symbols, as Unicode or as an ASCII escape:\n"
    "  \u03C0 \\pi   \u212F \\e   \u2148 \\i (imaginary unit)   \u221E \\inf   "
    "\u221A \\sqrt   \u222B \\int\n"
    "  \u00B2 \\^2   \u207B\u00B9 \\^-1   \u00B0 \\deg   \u2032 '   \u2033 ''   "
    "\u1D07 \\E (times ten to the)   \u2192 \\to\n"
    "\n"
    "Exit status: 0 when every calculation succeeded, 1 when one failed, 2 for a\n"
    "usage error.\n";

enum class OutputMode { Line, Pretty, Text, Answer, Json };

struct Options {
    int angleMode = kAngleRadians;
    bool fractions = false;
    OutputMode output = OutputMode::Line;
    std::vector<std::string> expressions;
};

// Reads the command line. Returns -1 to go on, or the exit status.
int ParseOptions(int argc, char** argv, Options& options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
            // -h is help; any other argument, even one starting with '-', is
            // an expression (-2+3).
            if (!optionsEnded && arg == "-h")
                arg = "--help";
            else {
                options.expressions.emplace_back(arg);
                continue;
            }
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = arg;
        std::string_view value;
        bool hasValue = false;
        if (auto equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        if (name == "--help") {
            std::cout << kUsage << "\n" << kHelp;
            return kExitSuccess;
        } else if (name == "--version") {
            std::cout << "vellmark-cli " VELLMARK_VERSION "\n";
            return kExitSuccess;
        } else if (name == "--fractions" && !hasValue) {
            options.fractions = true;
        } else if (name == "--angle") {
            if (!takeValue()) {
                std::cerr << "vellmark-cli: --angle needs rad, deg or grad\n" << kUsage;
                return kExitUsage;
            }
            if (value == "rad")
                options.angleMode = kAngleRadians;
            else if (value == "deg")
                options.angleMode = kAngleDegrees;
            else if (value == "grad")
                options.angleMode = kAngleGrads;
            else {
                std::cerr << "vellmark-cli: unknown angle mode '" << value
                          << "' (use rad, deg or grad)\n"
                          << kUsage;
                return kExitUsage;
            }
        } else if (name == "--output") {
            if (!takeValue()) {
                std::cerr << "vellmark-cli: --output needs line, pretty, text, answer or json\n"
                          << kUsage;
                return kExitUsage;
            }
            if (value == "line")
                options.output = OutputMode::Line;
            else if (value == "pretty")
                options.output = OutputMode::Pretty;
            else if (value == "text")
                options.output = OutputMode::Text;
            else if (value == "answer")
                options.output = OutputMode::Answer;
            else if (value == "json")
                options.output = OutputMode::Json;
            else {
                std::cerr << "vellmark-cli: unknown output mode '" << value
                          << "' (use line, pretty, text, answer or json)\n"
                          << kUsage;
                return kExitUsage;
            }
        } else {
            std::cerr << "vellmark-cli: unknown option '" << arg << "'\n" << kUsage;
            return kExitUsage;
        }
    }
    return -1;
}

class Session {
  public:
    explicit Session(const Options& options) : options_(options) {
        context_.angleMode = options.angleMode;
    }

    // Runs one calculation and prints its output block; false when it failed.
    bool Run(std::string_view utf8) {
        std::u16string input;
        std::string inputError;
        if (!Utf8ToInput(utf8, input, inputError)) {
            PrintFailure("Error: " + inputError);
            return false;
        }
        std::u16string message;
        if (Calculate(context_, input, &store_, message)) {
            PrintResult();
            return true;
        }
        if (context_.textAnswer) {
            PrintTextAnswer(InputToUtf8(VarStatsText(context_.statistics)));
            return true;
        }
        PrintFailure(InputToUtf8(message));
        return false;
    }

  private:
    void PrintResult() {
        switch (options_.output) {
            case OutputMode::Line:
                Print(InputToUtf8(FormulaLineText(BuildDisplayTree(context_.result))));
                break;
            case OutputMode::Pretty:
                for (const std::u16string& line :
                     FormulaArtLines(BuildDisplayTree(context_.result)))
                    Print(InputToUtf8(line));
                break;
            case OutputMode::Text:
                Print(ResultText(context_.result));
                break;
            case OutputMode::Answer:
                Print(InputToUtf8(AnswerForResult(context_, options_.fractions).text));
                break;
            case OutputMode::Json:
                Print(ResultJson(context_.result));
                break;
        }
    }

    void PrintTextAnswer(const std::string& text) {
        switch (options_.output) {
            case OutputMode::Line:
            case OutputMode::Pretty:
            case OutputMode::Text:
                // The report ends its last line itself.
                Print(text.ends_with('\n') ? text.substr(0, text.size() - 1) : text);
                break;
            case OutputMode::Answer:
                Print("");
                break;
            case OutputMode::Json:
                Print("{\"text\": " + JsonString(text) + "}");
                break;
        }
    }

    void PrintFailure(const std::string& message) {
        switch (options_.output) {
            case OutputMode::Line:
            case OutputMode::Pretty:
            case OutputMode::Text:
                Print(message);
                break;
            case OutputMode::Answer:
                Print("");
                break;
            case OutputMode::Json:
                Print(ErrorJson(message));
                break;
        }
    }

    static void Print(const std::string& line) {
        std::cout << line << '\n';
        std::cout.flush();
    }

    const Options& options_;
    CalcContext context_;
    VariableStore store_;
};

int RunStandardInput(Session& session) {
    const bool interactive = isatty(STDIN_FILENO) != 0;
    bool allSucceeded = true;
    std::string line;
    while (true) {
        if (interactive) {
            std::cout << "> ";
            std::cout.flush();
        }
        if (!std::getline(std::cin, line)) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;  // a blank line is no calculation
        allSucceeded = session.Run(line) && allSucceeded;
    }
    if (interactive) std::cout << '\n';
    return allSucceeded ? kExitSuccess : kExitFailure;
}

}  // namespace
}  // namespace vellmark

int main(int argc, char** argv) {
    using namespace vellmark;
    std::ios::sync_with_stdio(false);
    Options options;
    if (int status = ParseOptions(argc, argv, options); status >= 0) return status;
    Session session(options);
    if (options.expressions.empty()) return RunStandardInput(session);
    bool allSucceeded = true;
    for (const std::string& expression : options.expressions) {
        allSucceeded = session.Run(expression) && allSucceeded;
    }
    return allSucceeded ? kExitSuccess : kExitFailure;
}
