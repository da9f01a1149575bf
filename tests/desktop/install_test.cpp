// The install as a user makes it: `cmake --install` into a prefix of its own,
// the prefix moved elsewhere, and the installed programs run from yet another
// folder. Nothing may lean on the build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_support.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;
using test_support::ProgramResult;
using test_support::ReadWholeFile;
using test_support::RunProgram;

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// Runs with another current folder for its lifetime.
class InFolder {
  public:
    explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(previous_); }

  private:
    fs::path previous_;
};

class Installed : public ::testing::Test {
  protected:
    // One install for the suite: into a scratch prefix, then moved.
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("vellmark-install-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
        install_ = RunProgram(VELLMARK_CMAKE_COMMAND, {"--install", VELLMARK_BINARY_DIR, "--prefix",
                                                       (root_ / "prefix").string()});
        if (install_.status == 0) fs::rename(root_ / "prefix", root_ / "moved");
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.out << install_.err; }

    static fs::path prefix() { return root_ / "moved"; }
    static fs::path elsewhere() { return root_ / "elsewhere"; }
    static std::vector<std::string> environment() {
        return {"XDG_CONFIG_HOME=" + (root_ / "config").string(), "SDL_VIDEODRIVER=dummy"};
    }

    static fs::path root_;
    static ProgramResult install_;
};

fs::path Installed::root_;
ProgramResult Installed::install_;

TEST_F(Installed, FilesGoWhereTheDesktopLooks) {
    EXPECT_TRUE(fs::exists(prefix() / "bin/vellmark"));
    EXPECT_TRUE(fs::exists(prefix() / "share/vellmark/windows.vfs"));
    EXPECT_FALSE(fs::exists(prefix() / "bin/windows.vfs"));
    const std::string entry =
        ReadWholeFile((prefix() / "share/applications/vellmark.desktop").string());
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(entry.find("\nExec=vellmark\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=vellmark\n"), std::string::npos);
    for (const char* size : {"48x48", "128x128", "256x256"}) {
        const fs::path icon = prefix() / "share/icons/hicolor" / size / "apps/vellmark.png";
        EXPECT_EQ(ReadWholeFile(icon.string()).substr(0, 8), kPngSignature) << size;
    }
}

// Run from another folder, the installed calculator finds its skin in the
// installed data folder, takes typed input and saves what it shows.
TEST_F(Installed, CalculatorRunsFromAnotherFolder) {
    InFolder in(elsewhere());
    std::ofstream("typing.txt") << "at 100 type 1+2\nat 200 save shown.png\n";
    const ProgramResult run = RunProgram(
        (prefix() / "bin/vellmark").string(),
        {"--headless", "--script", "typing.txt", "--save-frame", "last.png"}, "", environment());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadWholeFile("shown.png").substr(0, 8), kPngSignature);
    EXPECT_EQ(ReadWholeFile("last.png").substr(0, 8), kPngSignature);
    const std::string settings =
        ReadWholeFile((root_ / "config/Software/Brantwick/Vellmark.ini").string());
    EXPECT_NE(settings.find("\"Input\"=\"1+2\""), std::string::npos) << settings;

    const ProgramResult version =
        RunProgram((prefix() / "bin/vellmark").string(), {"--version"}, "", environment());
    EXPECT_EQ(version.out, "vellmark 1.0\n");
}

// The terminal tool and its manual page come with their own install rules.
TEST_F(Installed, TerminalToolAnswersFromAnotherFolder) {
    const fs::path cli = prefix() / "bin/vellmark-cli";
    if (!fs::exists(cli)) {
        GTEST_SKIP() << "vellmark-cli has no install rule in this tree";
    }
    InFolder in(elsewhere());
    const ProgramResult run = RunProgram(cli.string(), {"1+2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3\n");
    if (fs::exists(fs::path(VELLMARK_SOURCE_DIR) / "cli/vellmark-cli.1")) {
        EXPECT_TRUE(fs::exists(prefix() / "share/man/man1/vellmark-cli.1"));
    }
}

}  // namespace
}  // namespace vellmark
