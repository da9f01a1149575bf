// The calculator as a web page. The page (page.js) fetches the skin into the
// module's file system and calls web_start; from then on the browser's
// animation frames run the frame loop, and the page hands its events over
// through the functions below. The settings file lives in the module's file
// system and is mirrored in the browser's local storage, text for text.
#include <emscripten.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/calculator/calculator_app.h"
#include "app/settings/settings_key.h"
#include "app/settings/settings_recovery.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"
#include "platform/core/gfx/utf.h"
#include "platform/web/web_platform.h"
#include "present/text/answer_text.h"

namespace vellmark {

// clang-format off
// The page's local storage, by name; null (or a new string, freed by the caller).
EM_JS(char*, web_stored_text, (const char* name), {
    const text = Module.vellmark.load(UTF8ToString(name));
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, web_store_text, (const char* name, const char* text), {
    Module.vellmark.store(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, web_closed, (), { Module.vellmark.closed(); });
EM_JS(void, web_script_done, (), { Module.vellmark.scriptDone(); });
// clang-format on

namespace {

// Written by the page before the start.
constexpr const char* kSkinFile = "/windows.vfs";
// The desktop's settings file and the one a damaged file is kept as, each
// mirrored under its name in the local storage.
constexpr const char* kSettingsFolder = "/settings/";
constexpr const char* kSettingsName = "Vellmark.ini";

// A script plays this many turns of the loop per animation frame: its clock
// is virtual, so it runs faster than real time.
constexpr int kScriptTurnsPerFrame = 8;

std::string settingsPath() {
    return std::string(kSettingsFolder) + kSettingsName;
}

AppConfig webConfig() {
    AppConfig config;
    config.instance = 1;
    config.title = u"Vellmark";
    config.windowed = true;
    return config;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return true;
}

// A file of the module's file system kept equal to an entry of the local
// storage: read from it at the start, written to it whenever the file was
// replaced (a save writes a new file and renames it over the old one).
class MirroredFile {
  public:
    MirroredFile(std::string path, std::string name)
        : path_(std::move(path)), name_(std::move(name)) {}

    void restore() {
        char* text = web_stored_text(name_.c_str());
        if (!text) return;
        writeFileAtomically(path_, text);
        std::free(text);
        stamp_ = currentStamp();
    }

    void sync() {
        const Stamp now = currentStamp();
        if (now == stamp_) return;
        stamp_ = now;
        std::string text;
        if (now.exists && readFile(path_, text)) web_store_text(name_.c_str(), text.c_str());
    }

  private:
    struct Stamp {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        time_t modified = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    Stamp currentStamp() const {
        struct stat info {};
        if (::stat(path_.c_str(), &info) != 0) return Stamp{};
        return Stamp{true, info.st_ino, info.st_size, info.st_mtime};
    }

    std::string path_;
    std::string name_;
    Stamp stamp_;
};

}  // namespace

// The calculator on the page: one application at a time, started again after
// it was closed.
class WebHost {
  public:
    WebHost(WebOptions options, TutorialStart tutorial)
        : platform_(std::move(options)),
          tutorial_(tutorial),
          settings_(settingsPath(), kSettingsName),
          damagedSettings_(damagedSettingsPath(settingsPath()),
                           damagedSettingsPath(kSettingsName)) {
        settings_.restore();
        damagedSettings_.restore();
    }

    WebPlatform& platform() { return platform_; }

    void start() {
        app_ = std::make_unique<CalculatorApp>(
            webConfig(), platform_, CalculatorFiles{kSkinFile, settingsPath()}, tutorial_);
        if (std::optional<int> ended = app_->beginLoop()) end(false);
    }

    // One animation frame: the loop's turns that are due.
    void animationFrame() {
        if (!app_ || scriptFinished_) return;
        const int turns = platform_.scripted() ? kScriptTurnsPerFrame : 1;
        for (int i = 0; i < turns && app_ && platform_.frameDue(); ++i) {
            if (!app_->runTurn()) {
                end(true);
                return;
            }
            if (platform_.scriptDone()) {
                // The canvas keeps the frame of the script's last save.
                scriptFinished_ = true;
                web_script_done();
                break;
            }
        }
        syncSettings();
    }

    // A turn at once, between animation frames: a copy event needs the text
    // of the Ctrl+C it follows before it returns.
    void runTurnNow() {
        if (!app_ || platform_.scripted()) return;
        if (!app_->runTurn()) end(true);
        syncSettings();
    }

    // A hidden page may be ended without a word: the calculator goes to the
    // background now, and writes its settings.
    void hidden() {
        if (app_) app_->handleMessage(Event(EventType::Minimize));
        syncSettings();
    }

    void shown() {
        if (app_) platform_.windows().postEvent(Event(EventType::Activate));
    }

  private:
    // The run is over (closed from the about screen, or a failed start): the
    // application writes its settings as it goes, and the page says so.
    void end(bool loopRan) {
        if (loopRan) app_->endLoop();
        app_.reset();
        syncSettings();
        web_closed();
    }

    void syncSettings() {
        settings_.sync();
        damagedSettings_.sync();
    }

    WebPlatform platform_;
    TutorialStart tutorial_;
    MirroredFile settings_;
    MirroredFile damagedSettings_;
    std::unique_ptr<CalculatorApp> app_;
    bool scriptFinished_ = false;
};

}  // namespace vellmark

using vellmark::WebHost;

extern "C" {

// Starts the calculator on a width × height screen (0 × 0: as the viewport
// suits) or, with a script, plays it. Null when the script cannot be read;
// the page is told why.
EMSCRIPTEN_KEEPALIVE WebHost* web_start(const char* script, int width, int height,
                                        double viewportWidth, double viewportHeight,
                                        double pixelRatio, int tutorial) {
    using namespace vellmark;
    WebOptions options;
    options.viewport = Viewport{viewportWidth, viewportHeight, pixelRatio};
    const ScreenFit fit = fitScreen(options.viewport);
    options.screenWidth = width > 0 ? width : fit.width;
    options.screenHeight = height > 0 ? height : fit.height;
    TutorialStart start = tutorial ? TutorialStart::Always : TutorialStart::FollowSettings;
    if (script && *script) {
        HeadlessScript parsed;
        std::string error;
        if (!parseHeadlessScript(script, parsed, error)) {
            showPageError("Script", error);
            return nullptr;
        }
        options.script = std::move(parsed);
        // As in the headless mode, a script runs without the tutorial unless asked.
        if (!tutorial) start = TutorialStart::Never;
    }
    // The host lives as long as the page.
    WebHost* host = std::make_unique<WebHost>(std::move(options), start).release();
    host->start();
    emscripten_set_main_loop_arg([](void* h) { static_cast<WebHost*>(h)->animationFrame(); }, host,
                                 0, false);
    return host;
}

// type: 0 down, 1 move, 2 up.
EMSCRIPTEN_KEEPALIVE void web_pen(WebHost* host, int type, int x, int y) {
    using vellmark::EventType;
    constexpr EventType kTypes[] = {EventType::PenDown, EventType::PenMove, EventType::PenUp};
    if (type >= 0 && type < 3) host->platform().pen(kTypes[type], x, y);
}

// Returns 1 when the browser must leave the key to the page.
EMSCRIPTEN_KEEPALIVE int web_key(WebHost* host, int down, const char* code, int ctrl, int shift,
                                 int alt, int repeat, int numLock) {
    return host->platform().key(down != 0, code,
                                vellmark::DomModifiers{ctrl != 0, shift != 0, alt != 0},
                                repeat != 0, numLock != 0);
}

EMSCRIPTEN_KEEPALIVE void web_text(WebHost* host, const char* text) {
    host->platform().text(vellmark::fromUtf8(text));
}

EMSCRIPTEN_KEEPALIVE void web_paste(WebHost* host, const char* text) {
    host->platform().pasted(vellmark::fromUtf8(text));
}

EMSCRIPTEN_KEEPALIVE void web_visibility(WebHost* host, int visible) {
    if (visible)
        host->shown();
    else
        host->hidden();
}

EMSCRIPTEN_KEEPALIVE void web_viewport(WebHost* host, double width, double height,
                                       double pixelRatio) {
    host->platform().viewportChanged(vellmark::Viewport{width, height, pixelRatio});
}

EMSCRIPTEN_KEEPALIVE void web_run_turn(WebHost* host) {
    host->runTurnNow();
}

// After the calculator was closed: a tap on the page opens it again.
EMSCRIPTEN_KEEPALIVE void web_restart(WebHost* host) {
    host->start();
}

// Milliseconds one live answer of `input` takes here, as the calculator
// computes it on each edit (the calculation and its answer line), averaged
// over `repeats` runs; negative when the calculation fails.
EMSCRIPTEN_KEEPALIVE double web_time_answer(const char* input, int repeats) {
    using namespace vellmark;
    const std::u16string text = fromUtf8(input);
    CalcContext context;
    const double start = emscripten_get_now();
    for (int i = 0; i < repeats; ++i) {
        if (!Calculate(context, text)) return -1;
        AnswerForResult(context, false);
    }
    return (emscripten_get_now() - start) / (repeats > 0 ? repeats : 1);
}

}  // extern "C"
