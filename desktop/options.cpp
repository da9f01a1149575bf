/*
 * Reads the command line into a set of options and chooses the scale of the window. Arguments are
 * taken from left to right, and the first wrong one stops the reading with a message. Rules
 * between options wait until the loop is done, so their order does not matter. The scale is
 * settled in a separate step, because it depends on the usable size of the display, which is known
 * only once the platform runs.
 */
#include "desktop/options.h"

#include <cstdlib>

namespace vellmark {

// The sizes and the scale range are written out here by hand and have to be changed together with
// kScreenSizes and the checks in parseDesktopOptions. The text ends with its own newline, since
// its callers add none.
const char* const kDesktopUsage =
    "Usage: vellmark [options]\n"
    "\n"
    "Options:\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n"
    "  --size WxH       screen size: 240x320, 480x640 (default), 320x240 or 640x480\n"
    "  --scale N        show each screen pixel as N x N window pixels (1 to 8; by\n"
    "                   default the largest that fits the display, and a scale\n"
    "                   that does not fit is made smaller)\n"
    "  --headless       run without a window, on a virtual clock\n"
    "  --tutorial       start the tutorial (a window starts it by itself on the\n"
    "                   first run; a headless run only with this option)\n"
    "  --script FILE    headless: pen and key events to play, one a line:\n"
    "                     at MS pen down|move|up|double X Y\n"
    "                     at MS key down|up CODE [repeat]\n"
    "                     at MS activate|deactivate|close\n"
    "                     at MS type TEXT  (each character as its key press and\n"
    "                                       the character typed; the rest of\n"
    "                                       the line, ASCII, no #)\n"
    "                     at MS text TEXT  (the characters typed alone, as an\n"
    "                                       input method sends them; UTF-8)\n"
    "                     at MS save FILE.png\n"
    "  --save-frame PNG headless: write the last frame shown to PNG\n"
    "                 (a frame that cannot be saved makes the run fail)\n"
    "\n"
    "Files: the skin windows.vfs beside the program or in ../share/vellmark/ from\n"
    "it (without it, or with a damaged one, the program says what is wrong and\n"
    "exits with a failure); the settings in\n"
    "$XDG_CONFIG_HOME/Software/Brantwick/Vellmark.ini (~/.config/... by default),\n"
    "where a damaged file is kept as Vellmark.ini.bad.\n"
    "\n"
    "Keys: type the input as on any keyboard; Left, Right, Home and End move the\n"
    "caret; Enter stores the answer in a slot (as a tap on it does), Escape\n"
    "clears the input, Ctrl+C copies the answer (or the input when there is\n"
    "none), Ctrl+V pastes, Ctrl+Z undoes the last edit; Ctrl+Shift+P, E, I, N, 2\n"
    "type pi, e, i, the exponent sign and the square. F1 F2 F3 are the buttons\n"
    "A B C (they start the tutorial); F11 turns the screen between portrait and\n"
    "landscape (for example 480x640 <-> 640x480).\n"
    "A second start while one runs brings the running one to the front.\n"
    "To quit, close the window, or open the about screen and tap its close button.\n";

// The pieces are joined at compile time, so VELLMARK_VERSION has to be defined as a string
// literal.
const char* const kDesktopVersion = "vellmark " VELLMARK_VERSION "\n";

namespace {

struct ScreenSize {
    const char* text;
    int width;
    int height;
};

// A size is accepted only if its text matches exactly, so 480X640 is refused. A new entry needs
// nothing more in the parser.
constexpr ScreenSize kScreenSizes[] = {
    {"240x320", 240, 320},
    {"480x640", 480, 640},
    {"320x240", 320, 240},
    {"640x480", 640, 480},
};

}  // namespace

// Used only when the usable area is unknown. Both sides must be small: 240x320 and 320x240 get 2,
// while the two larger sizes get 1.
int defaultScale(int width, int height) {
    return width <= 320 && height <= 320 ? 2 : 1;
}

// Values are stored as they are read, so after a false return the options may be partly changed
// and should not be used. An option given twice keeps its last value.
bool parseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& options,
                         std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves i onto it, so that the loop goes on after
        // it. The value is taken whatever it looks like: in --script --headless the second word is
        // the file name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Only sets a flag and reading goes on, so --help followed by an unknown option is
            // still an error.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--tutorial") {
            options.tutorial = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            bool known = false;
            for (const ScreenSize& size : kScreenSizes) {
                if (v == size.text) {
                    options.width = size.width;
                    options.height = size.height;
                    known = true;
                }
            }
            if (!known) {
                error = "unsupported screen size \"" + v + "\"";
                return false;
            }
        } else if (arg == "--scale") {
            if (!value(v)) return false;
            // Exactly one character is allowed, which refuses 08, +2 and 10 and makes the
            // subtraction below enough to get the number: '3' - '0' is 3.
            if (v.size() != 1 || v[0] < '1' || v[0] > '8') {
                error = "the scale must be a whole number from 1 to 8";
                return false;
            }
            options.scale = v[0] - '0';
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (arg == "--save-frame") {
            if (!value(options.saveFrame)) return false;
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    // Checked after the loop, so --headless may come before or after the options that need it. An
    // empty file name counts as none given.
    if (!options.headless && (!options.script.empty() || !options.saveFrame.empty())) {
        error = "--script and --save-frame need --headless";
        return false;
    }
    return true;
}

// Finds the largest whole scale that fits the display and uses it as the default and as the limit
// for a request. A requested value of 0 or less means that none was made.
ScaleChoice chooseScale(int requested, int width, int height, int usableWidth, int usableHeight) {
    // Without a known usable area there is nothing to test against, so a request is taken as it is
    // and no note is made.
    if (usableWidth <= 0 || usableHeight <= 0)
        return ScaleChoice{requested > 0 ? requested : defaultScale(width, height), {}};
    // Starts at 1 without a test, so a screen larger than the display still gets a valid scale.
    // For 240x320 on 1920x1040, scale 3 needs a height of 960 and fits, but 4 needs 1280, so the
    // result is 3.
    int fits = 1;
    while (fits < kMaxScale && width * (fits + 1) <= usableWidth &&
           height * (fits + 1) <= usableHeight)
        ++fits;
    if (requested <= 0) return ScaleChoice{fits, {}};
    if (requested <= fits) return ScaleChoice{requested, {}};
    // The one case with a note: a request of 5 where only 3 fits gives 3 and a text that names
    // both.
    return ScaleChoice{fits, "scale " + std::to_string(requested) + " does not fit the display (" +
                                 std::to_string(usableWidth) + "x" + std::to_string(usableHeight) +
                                 " usable for a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " screen): using scale " +
                                 std::to_string(fits)};
}

}  // namespace vellmark
