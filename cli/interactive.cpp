#include "cli/interactive.h"

#include <histedit.h>
#include <langinfo.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "cli/help_text.h"
#include "engine/core/angle_mode.h"

#ifndef VELLMARK_VERSION
#define VELLMARK_VERSION "unknown"
#endif

namespace vellmark {
namespace {

constexpr int kHistorySize = 1000;

// Makes every missing folder of `path` (like mkdir -p); false when one
// cannot be made.
bool MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// Editing works on characters of the locale; the program reads and writes
// UTF-8, so a locale without it falls back to C.UTF-8.
void UseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

const char* Prompt(EditLine*) {
    return "> ";
}

// Ctrl-C: the line is shown ending in ^C and given up; the read that follows
// returns it marked as cancelled.
unsigned char CancelLine(EditLine* editor, int) {
    bool* cancelled = nullptr;
    el_get(editor, EL_CLIENTDATA, &cancelled);
    *cancelled = true;
    const LineInfo* line = el_line(editor);
    el_cursor(editor, static_cast<int>(line->lastchar - line->cursor));
    el_insertstr(editor, "^C");
    el_push(editor, "\n");
    return CC_REFRESH;
}

std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r\n") + 1 - first);
}

// The editor and the history, set up and released together.
class Terminal {
  public:
    Terminal() {
        editor_ = el_init("vellmark-cli", stdin, stdout, stderr);
        history_ = history_init();
        HistEvent event;
        history(history_, &event, H_SETSIZE, kHistorySize);
        history(history_, &event, H_SETUNIQUE, 1);
        path_ = HistoryPath();
        if (!path_.empty()) history(history_, &event, H_LOAD, path_.c_str());
        el_set(editor_, EL_EDITOR, "emacs");
        el_set(editor_, EL_HIST, history, history_);
        el_set(editor_, EL_PROMPT, Prompt);
        el_set(editor_, EL_SIGNAL, 1);
        el_set(editor_, EL_CLIENTDATA, &cancelled_);
        // Ctrl-C reaches the editor as a key while a line is edited.
        el_set(editor_, EL_SETTY, "-d", "-isig", nullptr);
        // The wide form keeps these texts as they are; the narrow one copies
        // them and never frees the copies.
        el_wset(editor_, EL_ADDFN, L"vellmark-cancel", L"Cancel the line", CancelLine);
        el_set(editor_, EL_BIND, "^C", "vellmark-cancel", nullptr);
        el_source(editor_, nullptr);  // the user's ~/.editrc
    }

    ~Terminal() {
        history_end(history_);
        el_end(editor_);
    }

    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The next line without its line feed; false at the end (Ctrl-D).
    // `cancelled` tells a line given up with Ctrl-C.
    bool read(std::string& line, bool& cancelled) {
        int count = 0;
        const char* text = el_gets(editor_, &count);
        if (text == nullptr || count <= 0) return false;
        line.assign(text, count);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        cancelled = cancelled_;
        cancelled_ = false;
        return true;
    }

    // Keeps the line in the history and saves the history file at once, so
    // that a run that is killed loses nothing.
    void remember(const std::string& line) {
        HistEvent event;
        history(history_, &event, H_ENTER, line.c_str());
        if (!path_.empty() && MakeFolders(path_.substr(0, path_.rfind('/'))))
            history(history_, &event, H_SAVE, path_.c_str());
    }

  private:
    EditLine* editor_ = nullptr;
    History* history_ = nullptr;
    std::string path_;
    bool cancelled_ = false;
};

}  // namespace

std::string HistoryPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/vellmark/cli_history";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return std::string(home) + "/.local/state/vellmark/cli_history";
}

std::string Banner(const Options& options) {
    const char* angles = options.angleMode == kAngleDegrees ? "degrees"
                         : options.angleMode == kAngleGrads ? "grads"
                                                            : "radians";
    return std::string("vellmark-cli " VELLMARK_VERSION ", angles in ") + angles + ", answers in " +
           (options.fractions ? "fractions" : "decimals") + " (help, quit)";
}

int RunInteractive(Session& session, const Options& options) {
    UseUtf8Locale();
    std::cout << Banner(options) << std::endl;
    Terminal terminal;
    std::string line;
    bool cancelled = false;
    while (terminal.read(line, cancelled)) {
        if (cancelled || IsSkippedLine(line)) continue;
        terminal.remember(line);
        const std::string_view command = Trimmed(line);
        if (command == "quit") return kExitSuccess;
        if (command == "help") {
            std::cout << NotationHelp() << "\n" << BuiltinsHelp();
            std::cout.flush();
            continue;
        }
        session.Run(line);
    }
    std::cout << std::endl;  // Ctrl-D leaves the cursor after the prompt
    return kExitSuccess;
}

}  // namespace vellmark
