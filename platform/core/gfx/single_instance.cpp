#include "platform/core/gfx/single_instance.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace vellmark {

namespace {

// A folder only this user can reach: ours, a real directory, no access for others.
bool isPrivateDir(const std::string& dir) {
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::string privateDir(const std::string& requested) {
    if (!requested.empty()) return isPrivateDir(requested) ? requested : std::string();
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg && isPrivateDir(xdg))
        return xdg;
    std::string dir = "/tmp/vellmark-" + std::to_string(::getuid());
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return isPrivateDir(dir) ? dir : std::string();
}

std::string safeName(const std::string& name) {
    std::string out;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        out += plain ? c : '_';
    }
    if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
    return out;
}

bool fillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Connecting is the whole request; the first copy need not read anything.
bool askToRaise(const std::string& path) {
    sockaddr_un address;
    if (!fillAddress(path, address)) return false;
    // The first copy may hold the lock but not listen yet: retry for a moment.
    for (int attempt = 0; attempt < 50; ++attempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (ok) return true;
        timespec pause{0, 20 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

}  // namespace

SingleInstance::SingleInstance(std::string runtimeDir) : runtimeDir_(std::move(runtimeDir)) {}

SingleInstance::~SingleInstance() {
    release();
}

void SingleInstance::release() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) ::close(lockFd_);  // also drops the lock
    listenFd_ = lockFd_ = -1;
}

SingleInstance::Result SingleInstance::acquire(const std::string& name) {
    release();
    std::string dir = privateDir(runtimeDir_);
    if (dir.empty()) return Result::Unavailable;
    std::string base = dir + "/vellmark-" + safeName(name);
    std::string lockPath = base + ".lock";
    socketPath_ = base + ".sock";

    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) return Result::Unavailable;
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        // Another copy holds the lock, so it runs even if it cannot be reached.
        return askToRaise(socketPath_) ? Result::OtherRunning : Result::OtherUnreachable;
    }

    // We hold the lock, so any socket left behind belongs to a copy that died.
    struct stat st;
    if (::lstat(socketPath_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
        ::unlink(socketPath_.c_str());
    sockaddr_un address;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return Result::Claimed;
    if (!fillAddress(socketPath_, address) ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0) {
        ::close(fd);
        return Result::Claimed;  // still the first copy; later copies just cannot raise us
    }
    listenFd_ = fd;
    return Result::Claimed;
}

bool SingleInstance::takeRaiseRequest() {
    if (listenFd_ < 0) return false;
    bool asked = false;
    for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) break;
        ::close(fd);
        asked = true;
    }
    return asked;
}

}  // namespace vellmark
