// The desktop program: runs the calculator in an SDL2 window, or headless
// with scripted input.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/calculator/calculator_app.h"
#include "desktop/options.h"
#include "platform/core/gfx/headless.h"
#include "platform/core/gfx/png_writer.h"
#include "platform/core/process_memory.h"
#include "platform/sdl/sdl_platform.h"

namespace vellmark {
namespace {

// Both kinds of run share this configuration. The size from the command line is not put here but
// goes to the platform.
AppConfig makeConfig() {
    AppConfig config;
    config.instance = static_cast<std::uintptr_t>(::getpid());
    config.title = u"Vellmark";
    config.framesPerSecond = 30;
    config.displayFlags = 0x8020;
    config.displayMode = 1;
    config.width = 480;
    config.height = 640;
    config.iconId = 105;
    config.windowed = true;
    return config;
}

// Reads and parses the whole script before the application exists, so an unreadable or malformed
// one ends the run with 1 before any frame is drawn. Afterwards it checks that the frames asked
// for were really written.
int runHeadless(const DesktopOptions& options) {
    HeadlessOptions headless;
    headless.screenWidth = options.width;
    headless.screenHeight = options.height;
    headless.echoErrors = true;
    HeadlessPlatform platform(headless);
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::fprintf(stderr, "vellmark: cannot read %s\n", options.script.c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        HeadlessScript script;
        std::string error;
        if (!parseHeadlessScript(text.str(), script, error)) {
            std::fprintf(stderr, "vellmark: %s: %s\n", options.script.c_str(), error.c_str());
            return 1;
        }
        platform.load(script);
    }
    // Declared outside the block so that it outlives the application, which is destroyed before
    // the platform is asked about its saves. The platform has to live longer, since the
    // application works on it.
    int result = 0;
    {
        // Scripts written for a calculator without the tour keep working: it
        // starts only when asked for. Answers are calculated at once, so that
        // every frame of a script is the same from run to run.
        CalculatorApp app(makeConfig(), platform, CalculatorFiles{},
                          options.tutorial ? TutorialStart::Always : TutorialStart::Never);
        result = app.mainLoop();
    }
    // A frame that was asked for and not saved fails the run.
    bool saved = true;
    // Each failed path is reported, not just the first, and a save that no frame was shown for
    // counts as a failure too.
    for (const std::string& path : platform.failedSaves()) {
        std::fprintf(stderr, "vellmark: cannot write %s\n", path.c_str());
        saved = false;
    }
    for (const std::string& path : platform.pendingSaves()) {
        std::fprintf(stderr, "vellmark: no frame was shown for %s\n", path.c_str());
        saved = false;
    }
    if (!options.saveFrame.empty() && !savePng(platform.lastFrame(), options.saveFrame)) {
        std::fprintf(stderr, "vellmark: cannot write %s\n", options.saveFrame.c_str());
        saved = false;
    }
    // A failure of the application itself keeps its own code. A missing frame only turns success
    // into 1: result 0 gives 1, while result 3 stays 3.
    return result == 0 && !saved ? 1 : result;
}

// The shell's result, and a word on standard error when another copy runs.
int endOfRun(const CalculatorApp& app, int result) {
    // With another copy running, the code depends on whether that copy could be reached: raising
    // its window counts as success, because the user now has the program in front, and no answer
    // counts as failure. Both replace the result of the main loop.
    switch (app.runningInstance()) {
        case RunningInstance::Raised:
            std::fputs("vellmark: already running; its window was brought to the front\n", stderr);
            return 0;
        case RunningInstance::Unreachable:
            std::fputs("vellmark: already running, but the running copy does not answer\n", stderr);
            return 1;
        case RunningInstance::None:
            break;
    }
    return result;
}

int runWindowed(const DesktopOptions& options) {
    // Starts at scale 1, because the usable area can only be asked of a running platform. The
    // scale chosen from it is set before the application is created.
    SdlPlatform platform(SdlOptions{options.width, options.height, 1});
    if (!platform.initialised()) {
        std::fprintf(stderr, "vellmark: cannot open a window: %s\n", platform.initError().c_str());
        return 1;
    }
    int usableWidth = 0, usableHeight = 0;
    platform.usableArea(usableWidth, usableHeight);
    const ScaleChoice scale =
        chooseScale(options.scale, options.width, options.height, usableWidth, usableHeight);
    // The note is filled only when the requested scale had to be made smaller. The run goes on
    // with the smaller one.
    if (!scale.note.empty()) std::fprintf(stderr, "vellmark: %s\n", scale.note.c_str());
    platform.setScale(scale.scale);
    // The window keeps drawing while an answer is calculated.
    CalculatorApp app(makeConfig(), platform, CalculatorFiles{},
                      options.tutorial ? TutorialStart::Always : TutorialStart::FollowSettings,
                      std::make_unique<ThreadedAnswerWorker>());
    // The argument is evaluated before the body of endOfRun starts, so runningInstance() is asked
    // after the loop has ended.
    return endOfRun(app, app.mainLoop());
}

}  // namespace
}  // namespace vellmark

int main(int argc, char** argv) {
    using namespace vellmark;
    KeepFreedMemory();
    DesktopOptions options;
    std::string error;
    // The program's own name in argv[0] is left out.
    if (!parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "vellmark: %s\n\n%s", error.c_str(), kDesktopUsage);
        // A wrong command line gives 2, apart from the 1 that a failed run gives, so a calling
        // script can tell them apart.
        return 2;
    }
    // Tested first, so --help with --version prints only the help. Text that was asked for goes to
    // standard output, while the usage after an error goes to standard error.
    if (options.help) {
        std::fputs(kDesktopUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(kDesktopVersion, stdout);
        return 0;
    }
    return options.headless ? runHeadless(options) : runWindowed(options);
}
