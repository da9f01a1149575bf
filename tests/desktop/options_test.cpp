#include "desktop/options.h"

#include <gtest/gtest.h>

namespace vellmark {
namespace {

TEST(DesktopOptionsTest, SizesAndScales) {
    struct Case {
        std::vector<std::string> args;
        int width, height, scale;
        bool headless;
    } cases[] = {
        {{}, 480, 640, 1, false},
        {{"--size", "240x320"}, 240, 320, 2, false},
        {{"--size", "320x240", "--scale", "3"}, 320, 240, 3, false},
        {{"--size", "640x480"}, 640, 480, 1, false},
        {{"--headless", "--script", "s.txt", "--save-frame", "f.png"}, 480, 640, 1, true},
    };
    for (const Case& c : cases) {
        DesktopOptions options;
        std::string error;
        ASSERT_TRUE(parseDesktopOptions(c.args, options, error)) << error;
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
        EXPECT_EQ(options.scale, c.scale);
        EXPECT_EQ(options.headless, c.headless);
    }
}

TEST(DesktopOptionsTest, TheTutorialStartsOnlyWhenAsked) {
    for (const auto& [args, tutorial] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{"--headless"}, false},
             {{"--headless", "--tutorial"}, true},
             {{"--tutorial"}, true}}) {
        DesktopOptions options;
        std::string error;
        ASSERT_TRUE(parseDesktopOptions(args, options, error)) << error;
        EXPECT_EQ(options.tutorial, tutorial) << args.size();
    }
}

TEST(DesktopOptionsTest, BadOptionsAreRefused) {
    std::vector<std::vector<std::string>> bad = {
        {"--size", "100x100"}, {"--size"},       {"--scale", "0"},  {"--scale", "9"},
        {"--scale", "2x"},     {"--frobnicate"}, {"--script", "x"}, {"--save-frame", "f.png"},
    };
    for (const auto& args : bad) {
        DesktopOptions options;
        std::string error;
        EXPECT_FALSE(parseDesktopOptions(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(parseDesktopOptions({"--help"}, options, error));
    EXPECT_TRUE(options.help);
}

// The usage names the calculator's ways out and no leftover of earlier programs.
TEST(DesktopOptionsTest, UsageSaysHowTheCalculatorQuits) {
    const std::string usage = kDesktopUsage;
    EXPECT_NE(usage.find("close the window"), std::string::npos);
    EXPECT_NE(usage.find("about screen"), std::string::npos);
    EXPECT_EQ(usage.find("demo"), std::string::npos);
    EXPECT_EQ(usage.find("Escape"), std::string::npos);
}

}  // namespace
}  // namespace vellmark
