#pragma once
// The command line of vellmark-cli.
#include <string>
#include <vector>

namespace vellmark {

enum class OutputMode { Line, Pretty, Text, Answer, Json };

struct Options {
    int angleMode = 0;  // kAngleRadians
    bool fractions = false;
    bool asciiSpellings = true;
    OutputMode output = OutputMode::Line;
    std::vector<std::string> expressions;
};

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Reads the command line into `options`. Returns -1 to go on, or the exit
// status after --help, --version (0) or a usage error (2, the reason and the
// usage on standard error).
//
// An argument is an option when it starts with "--" followed by a name, or
// is -h; "--" ends the options. Any other argument starting with '-' and a
// letter is an unknown option (-v); one starting with '-' and anything else
// is an expression (-3+4, -(x), -π), as are all arguments after "--".
int ParseOptions(int argc, char** argv, Options& options);

}  // namespace vellmark
