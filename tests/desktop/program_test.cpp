// The desktop program run as a person would run it: with a missing or damaged
// skin beside it, and killed while it saves its settings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/skin/skin_files.h"
#include "tests/support/program_support.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;
using test_support::FinishProgram;
using test_support::ProgramResult;
using test_support::ReadWholeFile;
using test_support::RunProgram;
using test_support::StartProgram;

const fs::path kBuiltBin = fs::path(VELLMARK_BINARY_DIR) / "bin";

// A copy of the program in a folder of its own, where the skin beside it can
// be missing or damaged, and a settings folder of its own.
class ProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vellmark-program-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(kBuiltBin / "vellmark", program());
        settings_ = (folder_ / "config/Software/Brantwick/Vellmark.ini").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string program() const { return (folder_ / "vellmark").string(); }
    std::string skin() const { return (folder_ / kSkinArchiveName).string(); }
    std::vector<std::string> environment() const {
        return {"XDG_CONFIG_HOME=" + (folder_ / "config").string(), "SDL_VIDEODRIVER=dummy"};
    }
    std::string script(const std::string& name, const std::string& text) const {
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    ProgramResult run(const std::vector<std::string>& args) const {
        return RunProgram(program(), args, "", environment());
    }
    void writeSkin(const std::string& bytes) const {
        std::ofstream(skin(), std::ios::binary) << bytes;
    }

    fs::path folder_;
    std::string settings_;
};

TEST_F(ProgramFolder, MissingOrDamagedSkinIsNamedAndTheRunFails) {
    const std::string good = ReadWholeFile((kBuiltBin / kSkinArchiveName).string());
    ASSERT_GT(good.size(), 1000u);
    std::string noDirectory = good;
    const std::size_t directoryEnd =
        static_cast<unsigned char>(good[8]) | static_cast<unsigned char>(good[9]) << 8;
    // Every node reads as a file: the root is a file, and no font is found.
    std::fill(noDirectory.begin() + 12, noDirectory.begin() + directoryEnd, '\xff');
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: no archive
        std::vector<std::string> args;
        std::string message;  // {skin}: the archive's path
    };
    const Case cases[] = {
        {"missing, headless",
         std::nullopt,
         {"--headless"},
         "Error: The skin archive \"{skin}\" is missing.\n"},
        {"missing, in a window",
         std::nullopt,
         {},
         "Error: The skin archive \"{skin}\" is missing.\n"},
        {"truncated",
         good.substr(0, 100),
         {"--headless"},
         "Error: The skin archive \"{skin}\" is damaged: its directory runs past its end or past "
         "the file.\n"},
        {"corrupted directory",
         noDirectory,
         {"--headless", "--size", "240x320"},
         "Error: The font \"/bluefont.bmp\" is not in the skin archive \"{skin}\".\n"},
    };
    for (const Case& c : cases) {
        fs::remove(skin());
        if (c.bytes) writeSkin(*c.bytes);
        const ProgramResult r = run(c.args);
        std::string expected = c.message;
        expected.replace(expected.find("{skin}"), 6, skin());
        EXPECT_EQ(r.err, expected) << c.what;
        EXPECT_NE(r.status, 0) << c.what;
        EXPECT_FALSE(r.signaled) << c.what;
        EXPECT_FALSE(fs::exists(settings_)) << c.what;  // a failed start writes no settings
    }
    // Half an archive: its directory is whole, but the data of a font is cut off.
    writeSkin(good.substr(0, good.size() / 2));
    const ProgramResult half = run({"--headless"});
    EXPECT_NE(half.status, 0);
    EXPECT_NE(half.err.find("Error: The font \"/vga/"), std::string::npos) << half.err;
    EXPECT_NE(half.err.find("\" in the skin archive \"" + skin() +
                            "\" is damaged: its data cannot "
                            "be read.\n"),
              std::string::npos)
        << half.err;
}

TEST_F(ProgramFolder, KilledSavesLeaveTheOldOrTheNewFileWhole) {
    fs::copy_file(kBuiltBin / kSkinArchiveName, skin());
    const std::string first = script("first.txt", "at 100 type 1+2\n");
    const std::string second = script("second.txt", "at 100 type 7*6\n");
    // The old file, from a first run; the new one, from a second run on it.
    ASSERT_EQ(run({"--headless", "--script", first}).status, 0);
    const std::string oldFile = ReadWholeFile(settings_);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(run({"--headless", "--script", second}).status, 0);
    const auto runTime = std::chrono::steady_clock::now() - started;
    const std::string newFile = ReadWholeFile(settings_);
    ASSERT_NE(oldFile, newFile);
    ASSERT_NE(newFile.find("\"Input\"=\"1+27*6\""), std::string::npos) << newFile;

    // Kill the second run at random moments of the second half of its life
    // (the first is its start), the save at its end included.
    std::mt19937 random(17);
    const long long runMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
    std::uniform_int_distribution<long long> moment(runMicroseconds / 2, runMicroseconds * 6 / 5);
    int endedOld = 0, endedNew = 0;
    for (int kill = 0; kill < 36; ++kill) {
        std::ofstream(settings_, std::ios::binary | std::ios::trunc) << oldFile;
        const auto child =
            StartProgram(program(), {"--headless", "--script", second}, "", environment());
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child.pid, SIGKILL);
        FinishProgram(child);
        const std::string now = ReadWholeFile(settings_);
        EXPECT_TRUE(now == oldFile || now == newFile) << "kill " << kill << ":\n" << now;
        (now == newFile ? endedNew : endedOld) += 1;
    }
    std::printf("killed 36 runs: %d left the old file, %d the new one\n", endedOld, endedNew);

    // Temporary files of killed saves are removed by the next start once stale.
    const fs::path folder = fs::path(settings_).parent_path();
    std::ofstream(folder / "Vellmark.ini.Kil1ed") << "[Software\\Brantwick\\Vellmark]\n\"In";
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "Vellmark.ini") fs::last_write_time(entry.path(), longAgo);
    ASSERT_EQ(run({"--headless", "--script", second}).status, 0);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Vellmark.ini"});
}

TEST_F(ProgramFolder, VersionAndSavesThatFailTheRun) {
    fs::copy_file(kBuiltBin / kSkinArchiveName, skin());
    const ProgramResult version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vellmark 1.0\n");

    // A frame the script asks for that cannot be written fails the run.
    const std::string unwritable = (folder_ / "no-such-folder" / "frame.png").string();
    const ProgramResult saved =
        run({"--headless", "--script", script("save.txt", "at 100 save " + unwritable + "\n")});
    EXPECT_EQ(saved.status, 1);
    EXPECT_EQ(saved.err, "vellmark: cannot write " + unwritable + "\n");
    const ProgramResult last = run({"--headless", "--save-frame", unwritable});
    EXPECT_EQ(last.status, 1);
    EXPECT_EQ(last.err, "vellmark: cannot write " + unwritable + "\n");
    const std::string frame = (folder_ / "frame.png").string();
    EXPECT_EQ(run({"--headless", "--save-frame", frame}).status, 0);
    EXPECT_TRUE(fs::exists(frame));
}

// A second start finds the running copy, brings it to the front and says so;
// when the running copy does not answer, the second start fails. The first
// copy here asks for a scale its display cannot hold, and is told so.
TEST_F(ProgramFolder, SecondStartFindsTheRunningCopy) {
    fs::copy_file(kBuiltBin / kSkinArchiveName, skin());
    const fs::path runtime = folder_ / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    std::vector<std::string> env = environment();
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());

    const auto first = StartProgram(program(), {"--scale", "2"}, "", env);
    ASSERT_GT(first.pid, 0);
    const fs::path socket = runtime / "vellmark-Vellmark_WndCls_Vellmark.sock";
    for (int wait = 0; wait < 500 && !fs::exists(socket); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(socket));
    const ProgramResult second = RunProgram(program(), {}, "", env);
    ::kill(first.pid, SIGTERM);  // the window system's quit
    const ProgramResult firstEnded = FinishProgram(first);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, "vellmark: already running; its window was brought to the front\n");
    EXPECT_EQ(firstEnded.status, 0);
    // SDL's dummy display is 1024x768: a 480x640 screen fits only at scale 1.
    EXPECT_EQ(firstEnded.err,
              "vellmark: scale 2 does not fit the display (1024x768 usable for a 480x640 "
              "screen): using scale 1\n");

    // A copy that holds the lock but does not listen.
    fs::remove(socket);
    const std::string lock = (runtime / "vellmark-Vellmark_WndCls_Vellmark.lock").string();
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const ProgramResult unanswered = RunProgram(program(), {}, "", env);
    ::close(fd);
    EXPECT_EQ(unanswered.status, 1);
    EXPECT_EQ(unanswered.err, "vellmark: already running, but the running copy does not answer\n");
}

}  // namespace
}  // namespace vellmark
