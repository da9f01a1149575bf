#pragma once
// Running vellmark-cli as a program in the command-line tests.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace vellmark::cli_test {

inline const std::string kBinary = VELLMARK_BINARY_DIR "/bin/vellmark-cli";

struct Result {
    std::string out;
    std::string err;
    int status = -1;        // exit status; -1 when the program did not exit normally
    bool signaled = false;  // killed by a signal (a crash)
};

// A new empty temporary file; the caller removes it.
inline std::string TempPath() {
    char path[] = "/tmp/vellmark-cli-test-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    return path;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Runs vellmark-cli with `args` and `input` on its standard input.
inline Result RunCli(const std::vector<std::string>& args, const std::string& input = "") {
    const std::string inPath = TempPath();
    const std::string outPath = TempPath();
    const std::string errPath = TempPath();
    std::ofstream(inPath, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kBinary.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    Result result;
    pid_t pid;
    if (posix_spawn(&pid, kBinary.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
        result.signaled = WIFSIGNALED(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    for (const std::string& path : {inPath, outPath, errPath}) std::remove(path.c_str());
    return result;
}

}  // namespace vellmark::cli_test
