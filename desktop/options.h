// Command-line options of the desktop program.
#pragma once

#include <string>
#include <vector>

namespace vellmark {

struct DesktopOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    // Start the tutorial. Without it a window starts the tutorial on the first
    // run and a headless run never does.
    bool tutorial = false;
    int width = 480;
    int height = 640;
    int scale = 0;          // 0: the largest that fits the display
    std::string script;     // headless: the event script
    std::string saveFrame;  // headless: where to write the last frame
};

extern const char* const kDesktopUsage;
// "vellmark 1.0" and a line feed.
extern const char* const kDesktopVersion;

inline constexpr int kMaxScale = 8;

// False with a message for options that are unknown or out of range.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                         std::string& error);

// The magnification when none is asked for and the display's size is not
// known: small screens are doubled.
int defaultScale(int width, int height);

struct ScaleChoice {
    int scale = 1;
    std::string note;  // why a requested scale was not taken; empty when it was
};

// The magnification of a width × height screen on a display whose usable
// area (without panels and task bars) is usableWidth × usableHeight: the
// requested one (0: none), made smaller when the window would not fit, else
// the largest that fits; never below 1. Without a usable area (0 × 0) the
// requested scale, or defaultScale.
ScaleChoice chooseScale(int requested, int width, int height, int usableWidth, int usableHeight);

}  // namespace vellmark
