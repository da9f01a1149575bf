// vellmark-cli on a terminal: run on a pseudo-terminal, typed at key by key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/cli/cli_support.h"

namespace vellmark::cli_test {
namespace {

// A run of vellmark-cli on a pseudo-terminal, with its history kept in
// `state` (XDG_STATE_HOME).
class TerminalRun {
  public:
    explicit TerminalRun(const std::string& state) {
        pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            setenv("XDG_STATE_HOME", state.c_str(), 1);
            setenv("HOME", state.c_str(), 1);  // no ~/.editrc of the user's
            setenv("TERM", "xterm", 1);
            execl(kBinary.c_str(), kBinary.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~TerminalRun() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) close(terminal_);
    }

    bool started() const { return pid_ > 0; }

    // Waits until the program edits a line: the terminal has left its own
    // line mode (the prompt may be shown a moment before), so keys typed now
    // reach the editor as keys.
    bool editing() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        termios mode{};
        while (tcgetattr(terminal_, &mode) == 0 && (mode.c_lflag & ICANON) != 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            usleep(1000);
        }
        return true;
    }

    void type(const std::string& keys) {
        ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads until `text` has been shown since the last wait; false when it
    // does not come within a generous time (the program hangs or never
    // shows it).
    bool waitFor(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (shown_.find(text, seen_) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd in{terminal_, POLLIN, 0};
            if (poll(&in, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            const ssize_t n = read(terminal_, buffer, sizeof buffer);
            if (n <= 0) return false;
            shown_.append(buffer, n);
        }
        seen_ = shown_.find(text, seen_) + text.size();
        return true;
    }

    // waitFor(shown + the prompt), then editing().
    bool waitForPrompt(const std::string& shown = "") { return waitFor(shown + "> ") && editing(); }

    // Everything shown so far.
    const std::string& shown() const { return shown_; }

    // The exit status once the program has ended; -1 when it does not end
    // within a generous time. What it shows meanwhile is read, so that it
    // never waits on a full terminal.
    int exitStatus() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
                return status_;
            }
            pollfd in{terminal_, POLLIN, 0};
            char buffer[4096];
            if (poll(&in, 1, 10) <= 0) continue;
            const ssize_t n = read(terminal_, buffer, sizeof buffer);
            if (n > 0) shown_.append(buffer, n);
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int terminal_ = -1;
    int status_ = -1;
    std::string shown_;
    std::size_t seen_ = 0;
};

class Interactive : public ::testing::Test {
  protected:
    void SetUp() override {
        char folder[] = "/tmp/vellmark-cli-terminal-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        state_ = folder;
    }
    void TearDown() override { std::filesystem::remove_all(state_); }

    std::string history() const {
        return test_support::ReadWholeFile(state_ + "/vellmark/cli_history");
    }

    std::string state_;
};

constexpr char kUp[] = "\x1b[A";
constexpr char kCtrlC[] = "\x03";
constexpr char kCtrlD[] = "\x04";

TEST_F(Interactive, EditsRecallsCancelsAndKeepsItsHistory) {
    {
        TerminalRun run(state_);
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.waitFor("angles in radians, answers in decimals")) << run.shown();
        // Keys are typed at the prompt, as a person would: typed ahead while
        // a result is printed, they would meet the terminal's own line mode.
        ASSERT_TRUE(run.waitForPrompt());
        run.type("6*7\r");
        ASSERT_TRUE(run.waitForPrompt("42\r\n")) << run.shown();
        // Ctrl-C gives up the line being typed; the next line starts afresh.
        run.type("1+");
        run.type(kCtrlC);
        ASSERT_TRUE(run.waitForPrompt("^C\r\n")) << run.shown();
        run.type("ans+1\r");
        ASSERT_TRUE(run.waitForPrompt("43\r\n")) << run.shown();
        // The up arrow recalls the last line; editing keys work on it.
        run.type(kUp);
        run.type(
            "\x7f"
            "2\r");  // backspace, then 2: ans+2
        ASSERT_TRUE(run.waitForPrompt("45\r\n")) << run.shown();
        run.type("quit\r");
        EXPECT_EQ(run.exitStatus(), 0);
    }
    // The history holds the lines in order, without the cancelled one.
    const std::string kept = history();
    EXPECT_NE(kept.find("6*7\nans+1\nans+2\nquit\n"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("1+\n"), std::string::npos) << kept;

    // A new run recalls the lines of the last one; Ctrl-D leaves.
    TerminalRun again(state_);
    ASSERT_TRUE(again.waitForPrompt());
    again.type(std::string(kUp) + kUp + kUp + "\r");  // quit, ans+2, ans+1
    // A new session: ans has no value yet.
    ASSERT_TRUE(again.waitForPrompt("\r\nans + 1\r\n")) << again.shown();
    again.type("7\r");
    ASSERT_TRUE(again.waitForPrompt("7\r\n")) << again.shown();
    again.type(kCtrlD);
    EXPECT_EQ(again.exitStatus(), 0) << again.shown();
}

TEST_F(Interactive, HelpListsTheNotationAndTheBuiltins) {
    TerminalRun run(state_);
    ASSERT_TRUE(run.waitForPrompt());
    run.type("help\r");
    ASSERT_TRUE(run.waitFor("ASCII spellings")) << run.shown();
    ASSERT_TRUE(run.waitFor("Limit(f, x, a)")) << run.shown();
    ASSERT_TRUE(run.waitFor("VarStats(list1, list2)")) << run.shown();
    ASSERT_TRUE(run.waitForPrompt());
    run.type("2x+3x\r");
    ASSERT_TRUE(run.waitForPrompt("5x\r\n")) << run.shown();
    run.type(kCtrlD);
    EXPECT_EQ(run.exitStatus(), 0);
}

}  // namespace
}  // namespace vellmark::cli_test
