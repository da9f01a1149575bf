#pragma once
// Running vellmark-cli in the command-line tests.
#include <string>
#include <vector>

#include "tests/support/program_support.h"

namespace vellmark::cli_test {

using Result = test_support::ProgramResult;

inline const std::string kBinary = VELLMARK_BINARY_DIR "/bin/vellmark-cli";

// Runs vellmark-cli with `args` and `input` on its standard input.
inline Result RunCli(const std::vector<std::string>& args, const std::string& input = "") {
    return test_support::RunProgram(kBinary, args, input);
}

}  // namespace vellmark::cli_test
