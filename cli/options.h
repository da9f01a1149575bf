#pragma once
// The command line of vellmark-cli.
#include <string>
#include <vector>

#include "engine/core/angle_mode.h"

namespace vellmark {

enum class OutputMode { Line, Pretty, Text, Answer, Json };

struct Options {
    int angleMode = kAngleRadians;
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
// An argument is an option when it starts with "--" or with '-' and a letter
// (-h is --help; others, like -v, are unknown); "--" alone ends the options.
// An argument starting with '-' and anything else is an expression (-3+4,
// -(x), -π), as is every argument after "--".
int ParseOptions(int argc, char** argv, Options& options);

}  // namespace vellmark
