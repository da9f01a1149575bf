#pragma once
// One session of calculations: one context and one variable store, so that
// assignments carry over, Clear forgets them and ans is the last result.
#include <string>
#include <string_view>

#include "cli/options.h"
#include "engine/eval/calc_context.h"

namespace vellmark {

class Session {
  public:
    explicit Session(const Options& options) : options_(options) {
        context_.angleMode = options.angleMode;
    }

    // Runs one calculation and prints its output block to standard output;
    // false when it failed. A failure names the input line `line` when it is
    // above 0 ("line 3: Error: ...").
    bool Run(std::string_view utf8, int line = 0);

  private:
    void printResult();
    void printTextAnswer(const std::string& text);
    void printFailure(const std::string& message, int line);

    const Options& options_;
    CalcContext context_;
    VariableStore store_;
};

// Whether a line of input holds no calculation: blank, or a comment starting
// with '#' (after any spaces).
bool IsSkippedLine(std::string_view line);

}  // namespace vellmark
