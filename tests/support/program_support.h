#pragma once
// Running the built programs from tests: with arguments, standard input and
// extra environment variables, capturing what they print and how they end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace vellmark::test_support {

struct ProgramResult {
    std::string out;
    std::string err;
    int status = -1;        // exit status; -1 when the program did not exit normally
    bool signaled = false;  // ended by a signal (a crash, or a kill)
};

// A new empty temporary file; the caller removes it.
inline std::string TempFile() {
    char path[] = "/tmp/vellmark-test-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    return path;
}

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A program started with its standard streams on files.
struct StartedProgram {
    pid_t pid = -1;
    std::string inPath, outPath, errPath;
};

// Starts `binary` with `args`; `env` entries ("NAME=value") replace or add to
// the test's own environment.
inline StartedProgram StartProgram(const std::string& binary, const std::vector<std::string>& args,
                                   const std::string& input = "",
                                   const std::vector<std::string>& env = {}) {
    StartedProgram started{-1, TempFile(), TempFile(), TempFile()};
    std::ofstream(started.inPath, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, started.inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, started.outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, started.errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The test's environment less the names `env` sets, then `env`.
    auto setHere = [&](std::string_view entry) {
        for (const std::string& e : env)
            if (entry.substr(0, entry.find('=') + 1) == e.substr(0, e.find('=') + 1)) return true;
        return false;
    };
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        if (!setHere(*e)) envp.push_back(*e);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    if (posix_spawn(&started.pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        started.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

// Waits for a started program to end and collects what it printed.
inline ProgramResult FinishProgram(const StartedProgram& started) {
    ProgramResult result;
    if (started.pid > 0) {
        int status = 0;
        waitpid(started.pid, &status, 0);
        if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
        result.signaled = WIFSIGNALED(status);
    }
    result.out = ReadWholeFile(started.outPath);
    result.err = ReadWholeFile(started.errPath);
    for (const std::string& path : {started.inPath, started.outPath, started.errPath})
        std::remove(path.c_str());
    return result;
}

inline ProgramResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                                const std::string& input = "",
                                const std::vector<std::string>& env = {}) {
    return FinishProgram(StartProgram(binary, args, input, env));
}

}  // namespace vellmark::test_support
