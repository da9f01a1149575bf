#include "platform/core/gfx/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace vellmark {
namespace {

// A folder for one test, removed afterwards; private unless asked otherwise.
class RuntimeDir {
  public:
    explicit RuntimeDir(const char* tag, mode_t mode = 0700) {
        path_ = std::filesystem::temp_directory_path() /
                ("vellmark-instance-" + std::to_string(::getpid()) + "-" + tag);
        std::filesystem::create_directories(path_);
        ::chmod(path_.c_str(), mode);
    }
    ~RuntimeDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

TEST(SingleInstanceTest, SecondCopyFindsTheFirstAndAsksItToComeToTheFront) {
    RuntimeDir runtime("private");
    std::string dir = runtime.path();
    auto first = std::make_unique<SingleInstance>(dir);
    ASSERT_EQ(first->acquire("Vellmark WndCls"), SingleInstance::Result::Claimed);
    EXPECT_FALSE(first->takeRaiseRequest());

    SingleInstance second(dir);
    EXPECT_EQ(second.acquire("Vellmark WndCls"), SingleInstance::Result::OtherRunning);
    EXPECT_TRUE(first->takeRaiseRequest());
    EXPECT_FALSE(first->takeRaiseRequest());

    SingleInstance other(dir);
    EXPECT_EQ(other.acquire("Another program"), SingleInstance::Result::Claimed);

    first.reset();  // the first copy ends: the next start is the first again
    SingleInstance third(dir);
    EXPECT_EQ(third.acquire("Vellmark WndCls"), SingleInstance::Result::Claimed);
}

// A copy that holds the lock but does not listen (hung, or started without
// its socket) cannot be reached: the second start says so.
TEST(SingleInstanceTest, CopyThatDoesNotListenIsUnreachable) {
    RuntimeDir runtime("deaf");
    const std::string lock = runtime.path() + "/vellmark-Vellmark.lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    SingleInstance second(runtime.path());
    EXPECT_EQ(second.acquire("Vellmark"), SingleInstance::Result::OtherUnreachable);
    ::close(fd);
}

TEST(SingleInstanceTest, FolderOthersCanReachIsRefused) {
    RuntimeDir runtime("open", 0777);
    std::string dir = runtime.path();
    SingleInstance instance(dir);
    EXPECT_EQ(instance.acquire("Vellmark"), SingleInstance::Result::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(dir + "/vellmark-Vellmark.lock"));
}

}  // namespace
}  // namespace vellmark
