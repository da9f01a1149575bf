#include "platform/core/gfx/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace vellmark {
namespace {

std::string privateScratchDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("vellmark-instance-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::chmod(dir.c_str(), 0700);
    return dir.string();
}

TEST(SingleInstanceTest, SecondCopyFindsTheFirstAndAsksItToComeToTheFront) {
    std::string dir = privateScratchDir();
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

TEST(SingleInstanceTest, FolderOthersCanReachIsRefused) {
    std::string dir = privateScratchDir() + "-open";
    std::filesystem::create_directories(dir);
    ::chmod(dir.c_str(), 0777);
    SingleInstance instance(dir);
    EXPECT_EQ(instance.acquire("Vellmark"), SingleInstance::Result::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(dir + "/vellmark-Vellmark.lock"));
}

}  // namespace
}  // namespace vellmark
