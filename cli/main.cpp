// vellmark-cli: the terminal front of the calculation entry.
//
// Each expression is one calculation in one session (one context and one
// variable store), so assignments carry over and Clear forgets them.
#include <unistd.h>

#include <iostream>
#include <string>

#include "cli/interactive.h"
#include "cli/options.h"
#include "cli/session.h"
#include "platform/core/process_memory.h"

namespace vellmark {
namespace {

// A file or pipe: one calculation a line; failures name their line.
int RunLines(Session& session) {
    bool allSucceeded = true;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsSkippedLine(line)) continue;
        allSucceeded = session.Run(line, number) && allSucceeded;
    }
    return allSucceeded ? kExitSuccess : kExitFailure;
}

}  // namespace
}  // namespace vellmark

int main(int argc, char** argv) {
    using namespace vellmark;
    std::ios::sync_with_stdio(false);
    KeepFreedMemory();
    Options options;
    if (int status = ParseOptions(argc, argv, options); status >= 0) return status;
    Session session(options);
    if (options.expressions.empty()) {
        if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return RunInteractive(session, options);
        return RunLines(session);
    }
    bool allSucceeded = true;
    for (const std::string& expression : options.expressions)
        allSucceeded = session.Run(expression) && allSucceeded;
    return allSucceeded ? kExitSuccess : kExitFailure;
}
