// Single instance for desktop programs: the first copy listens on a Unix
// socket in a private runtime folder; a later copy connects to it, which asks
// the first to come to the front, and then ends.
#pragma once

#include <string>

namespace vellmark {

class SingleInstance {
  public:
    enum class Result {
        Claimed,           // this process is the first copy
        OtherRunning,      // another copy runs and was asked to come to the front
        OtherUnreachable,  // another copy holds the lock but does not answer
        Unavailable,       // no safe place for the socket: run anyway
    };

    // runtimeDir empty: $XDG_RUNTIME_DIR, else a folder /tmp/vellmark-UID.
    explicit SingleInstance(std::string runtimeDir = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // name: any text; characters other than letters, digits, "-", "_" and "."
    // are replaced so it makes a safe file name.
    Result acquire(const std::string& name);

    // True when another copy asked this one to come to the front since the
    // last call. Never blocks.
    bool takeRaiseRequest();

  private:
    void release();

    std::string runtimeDir_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    std::string socketPath_;
};

}  // namespace vellmark
