// Command-line options of the desktop program.
#pragma once

#include <string>
#include <vector>

namespace vellmark {

struct DesktopOptions {
    bool help = false;
    bool headless = false;
    // Start the tutorial. Without it a window starts the tutorial on the first
    // run and a headless run never does.
    bool tutorial = false;
    int width = 480;
    int height = 640;
    int scale = 0;          // 0: chosen from the screen size
    std::string script;     // headless: the event script
    std::string saveFrame;  // headless: where to write the last frame
};

extern const char* const kDesktopUsage;

// False with a message for options that are unknown or out of range.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                         std::string& error);

// The magnification when none is asked for: small screens are doubled.
int defaultScale(int width, int height);

}  // namespace vellmark
