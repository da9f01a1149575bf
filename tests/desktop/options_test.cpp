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
        {{}, 480, 640, 0, false},  // 0: chosen to fit the display
        {{"--size", "240x320"}, 240, 320, 0, false},
        {{"--size", "320x240", "--scale", "3"}, 320, 240, 3, false},
        {{"--size", "640x480"}, 640, 480, 0, false},
        {{"--headless", "--script", "s.txt", "--save-frame", "f.png"}, 480, 640, 0, true},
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
    ASSERT_TRUE(parseDesktopOptions({"--version"}, options, error));
    EXPECT_TRUE(options.version);
    EXPECT_EQ(std::string(kDesktopVersion), "vellmark 1.0\n");
}

// The window fits the display's usable area: the largest scale that fits when
// none is asked for, a smaller one with a note when the one asked for does not.
TEST(DesktopOptionsTest, ScaleFitsTheDisplay) {
    struct Case {
        int requested, width, height, usableWidth, usableHeight;
        int scale;
        bool noted;
    } cases[] = {
        {0, 480, 640, 1280, 984, 1, false},   // a 1280x1024 screen less its panel
        {2, 480, 640, 1280, 984, 1, true},    // 1280 pixels high would not fit
        {0, 240, 320, 1280, 984, 3, false},   // 960 high fits, 1280 does not
        {2, 240, 320, 1280, 984, 2, false},   // asked for and fitting
        {0, 640, 480, 1920, 1040, 2, false},  // landscape
        {0, 480, 640, 400, 300, 1, false},    // never below 1
        {3, 480, 640, 400, 300, 1, true},    {0, 240, 320, 10000, 10000, kMaxScale, false},
        {0, 240, 320, 0, 0, 2, false},  // display unknown: small screens doubled
        {0, 480, 640, 0, 0, 1, false},       {4, 480, 640, 0, 0, 4, false},
    };
    for (const Case& c : cases) {
        ScaleChoice choice =
            chooseScale(c.requested, c.width, c.height, c.usableWidth, c.usableHeight);
        EXPECT_EQ(choice.scale, c.scale) << c.requested << " " << c.width << " " << c.usableHeight;
        EXPECT_EQ(!choice.note.empty(), c.noted) << choice.note;
    }
    EXPECT_EQ(chooseScale(2, 480, 640, 1280, 984).note,
              "scale 2 does not fit the display (1280x984 usable for a 480x640 screen): using "
              "scale 1");
}

// The usage names the calculator's ways out and no leftover of earlier programs.
TEST(DesktopOptionsTest, UsageSaysHowTheCalculatorQuits) {
    const std::string usage = kDesktopUsage;
    EXPECT_NE(usage.find("close the window"), std::string::npos);
    EXPECT_NE(usage.find("about screen"), std::string::npos);
    EXPECT_EQ(usage.find("demo"), std::string::npos);
    // Escape clears the input; it does not quit.
    EXPECT_NE(usage.find("Escape\nclears the input"), std::string::npos);
    EXPECT_EQ(usage.find("Escape quits"), std::string::npos);
}

}  // namespace
}  // namespace vellmark
