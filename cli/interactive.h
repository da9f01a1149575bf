#pragma once
// The interactive mode of vellmark-cli on a terminal: line editing and a
// history kept between runs (libedit), a banner naming the modes, and the
// commands help and quit.
#include <string>

#include "cli/options.h"
#include "cli/session.h"

namespace vellmark {

// The history file: $XDG_STATE_HOME/vellmark/cli_history, with
// ~/.local/state for an unset or relative XDG_STATE_HOME; empty when neither
// that nor HOME is set.
std::string HistoryPath();

// The one-line banner: version, angle mode, answer mode and the commands.
std::string Banner(const Options& options);

// Reads calculations from the terminal until Ctrl-D or quit; Ctrl-C cancels
// the line being edited. Returns the exit status (0).
int RunInteractive(Session& session, const Options& options);

}  // namespace vellmark
