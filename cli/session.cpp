/*
 * Turns one line of typed text into one block on standard output. The text is first read into the
 * calculator's code units and then calculated. The outcome goes to one of three printers, for a
 * result, a statistics report or a failure, and each of them switches on the output mode. The
 * context and the store live as long as the session, so a run works on what earlier runs left
 * there.
 */
#include "cli/session.h"

#include <iostream>

#include "cli/result_output.h"
#include "cli/typed_input.h"
#include "engine/lang/calculate.h"
#include "present/formula/display_node.h"
#include "present/formula/formula_terminal.h"
#include "present/text/answer_text.h"
#include "present/text/input_text.h"
#include "present/text/statistics_text.h"

namespace vellmark {
namespace {

void Print(const std::string& line) {
    // Flushed line by line, so that a program reading through a pipe gets the answer before it
    // sends its next input.
    std::cout << line << '\n';
    std::cout.flush();
}

}  // namespace

bool IsSkippedLine(std::string_view line) {
    // With \r in the set, an empty line of a file with CRLF ends counts as blank too.
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

bool Session::Run(std::string_view utf8, int line) {
    std::u16string input;
    std::string inputError;
    if (!ReadTypedInput(utf8, options_.asciiSpellings, input, inputError)) {
        printFailure("Error: " + inputError, line);
        return false;
    }
    std::u16string message;
    if (Calculate(context_, input, &store_, message)) {
        // Reached only on success, so a failed line does not replace ans.
        store_.assign(u"ans", context_.result);
        printResult();
        return true;
    }
    // Calculate returns false for a text answer as well, so this test has to come before the
    // failure below, or a report would be printed as an error.
    if (context_.textAnswer) {
        printTextAnswer(InputToUtf8(VarStatsText(context_.statistics)));
        return true;
    }
    printFailure(InputToUtf8(message), line);
    return false;
}

void Session::printResult() {
    // The terminal's display: numbers and calls as they read back.
    const DisplayOptions display{
        .exactNumbers = true, .fractions = options_.fractions, .inputNames = true};
    switch (options_.output) {
        case OutputMode::Line:
            Print(UnicodeToUtf8(FormulaLineText(BuildDisplayTree(context_.result, display))));
            break;
        case OutputMode::Pretty:
            for (const std::u16string& line :
                 FormulaArtLines(BuildDisplayTree(context_.result, display)))
                Print(UnicodeToUtf8(line));
            break;
        case OutputMode::Text:
            Print(ResultText(context_.result, options_.fractions));
            break;
        case OutputMode::Answer:
            Print(InputToUtf8(AnswerForResult(context_, options_.fractions).text));
            break;
        case OutputMode::Json:
            Print(ResultJson(context_.result));
            break;
    }
}

void Session::printTextAnswer(const std::string& text) {
    switch (options_.output) {
        case OutputMode::Line:
        case OutputMode::Pretty:
        case OutputMode::Text:
            // The report ends its last line itself.
            Print(text.ends_with('\n') ? text.substr(0, text.size() - 1) : text);
            break;
        case OutputMode::Answer:
            // The empty line holds this calculation's place in the output.
            Print("");
            break;
        case OutputMode::Json:
            Print("{\"text\": " + JsonString(text) + "}");
            break;
    }
}

void Session::printFailure(const std::string& message, int line) {
    // A line of 0 gives no prefix. JSON gets the bare message, because ErrorJson writes the line
    // as a field of its own.
    const std::string where = line > 0 ? "line " + std::to_string(line) + ": " : "";
    switch (options_.output) {
        case OutputMode::Line:
        case OutputMode::Pretty:
        case OutputMode::Text:
            Print(where + message);
            break;
        case OutputMode::Answer:
            Print("");
            break;
        case OutputMode::Json:
            Print(ErrorJson(message, line));
            break;
    }
}

}  // namespace vellmark
