/*
 * Checks the SDL backend by pushing hand-made SDL events into SDL's queue and comparing what the
 * platform's window queue hands back. A fixture builds a 240x320 screen shown at scale 2 on the
 * dummy video driver, registers a window class, opens a window and empties the queue, so a test
 * starts with no leftover events. Helpers fill in the SDL events, and polling translates them into
 * the application's own events. Clipboard, display and rotation are tested on the same fixture.
 * The last test instead runs the whole calculator on a platform of its own, with the events queued
 * before its main loop starts.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/calculator/calculator_app.h"

namespace vellmark {
namespace {

// SDL's dummy video driver: windows exist, nothing is shown.
class SdlPlatformTest : public ::testing::Test {
  protected:
    // The driver variable has to be set before the platform is constructed, because SDL reads it
    // when its video part starts. Opening the window can queue events of its own, and the empty
    // loop at the end discards them so that the exact event lists in the tests hold.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform = std::make_unique<SdlPlatform>(SdlOptions{240, 320, 2});
        ASSERT_TRUE(platform->initialised()) << platform->initError();
        ASSERT_TRUE(platform->windows().registerClass(u"Test WndCls", 105, doubleTaps));
        ASSERT_TRUE(platform->windows().createWindow(u"Test"));
        Event drained;
        while (platform->windows().pollEvent(drained)) {
        }
    }

    // SDL copies the event into its queue, so passing the address of the by-value parameter is
    // enough. SDL_PushEvent returns 1 on success, 0 when a filter dropped the event and a negative
    // number on error. A failed assertion here returns from the helper but does not stop the
    // calling test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // Coordinates are window pixels, twice the screen pixels at the fixture's scale. `clicks` is
    // SDL's count within a series, 2 marking the second click of a pair, and `which` tells a real
    // mouse (0 here) from mouse events SDL makes out of touches.
    void pushButton(Uint32 type, int x, int y, int clicks = 1, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = platform->windowId();
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = static_cast<Uint8>(clicks);
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    void pushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = platform->windowId();
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }

    // The modifiers travel inside the event and SDL's live modifier state is left alone, so a test
    // can make the two disagree.
    void pushKey(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = platform->windowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        push(e);
    }

    void pushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = platform->windowId();
        // The text field of an SDL event is a fixed array; SDL_strlcpy cuts longer text to fit and
        // still ends it with a null byte.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        push(e);
    }

    void pushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = platform->windowId();
        e.window.event = what;
        push(e);
    }

    // Polls until the queue is empty, so a second call in the same test returns just what was
    // caused since the first.
    std::vector<Event> events() {
        std::vector<Event> out;
        Event e;
        while (platform->windows().pollEvent(e)) out.push_back(e);
        return out;
    }

    // Read once, when SetUp registers the window class; a fixture that wants double taps has to
    // set it before that.
    bool doubleTaps = false;
    std::unique_ptr<SdlPlatform> platform;
};

// Six pushes give three events. At scale 2 the window position (201, 301) becomes (100, 150), the
// odd pixel being rounded down, and (221, 41) becomes (110, 20). The motions before the press and
// after the release yield nothing.
TEST_F(SdlPlatformTest, MouseIsTheStylusInScreenPixels) {
    pushMotion(50, 50);  // no button held: a stylus in the air does not move
    pushButton(SDL_MOUSEBUTTONDOWN, 201, 301);
    pushMotion(221, 41);
    pushButton(SDL_MOUSEBUTTONUP, 221, 41);
    pushMotion(60, 60);
    pushButton(SDL_MOUSEBUTTONDOWN, 10, 10, 1, SDL_TOUCH_MOUSEID);  // touch: handled as touch
    std::vector<Event> expected = {Event::pen(EventType::PenDown, 100, 150),
                                   Event::pen(EventType::PenMove, 110, 20),
                                   Event::pen(EventType::PenUp, 110, 20)};
    EXPECT_EQ(events(), expected);
}

// The click count of 2 is pushed without a first click, so the result depends on the class having
// been registered without double taps.
TEST_F(SdlPlatformTest, SecondClickIsAPlainTapWithoutDoubleTaps) {
    pushButton(SDL_MOUSEBUTTONDOWN, 20, 20, 2);
    std::vector<Event> got = events();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, EventType::PenDown);
}

class SdlDoubleTapTest : public SdlPlatformTest {
  protected:
    void SetUp() override {
        // Must come before the base SetUp, which passes the flag to registerClass.
        doubleTaps = true;
        SdlPlatformTest::SetUp();
    }
};

TEST_F(SdlDoubleTapTest, SecondClickOfAPairIsADoubleTap) {
    pushButton(SDL_MOUSEBUTTONDOWN, 20, 20, 1);
    pushButton(SDL_MOUSEBUTTONUP, 20, 20, 1);
    pushButton(SDL_MOUSEBUTTONDOWN, 20, 20, 2);
    std::vector<Event> got = events();
    // The pair arrives as down, up, double tap: the second press replaces its PenDown instead of
    // adding to it, hence three events.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, EventType::PenDown);
    EXPECT_EQ(got[2], Event::pen(EventType::PenDoubleTap, 10, 10));
}

TEST_F(SdlPlatformTest, KeyboardGivesDeviceKeyCodes) {
    pushKey(SDL_KEYDOWN, SDLK_a);
    pushKey(SDL_KEYDOWN, SDLK_a, true);
    pushKey(SDL_KEYUP, SDLK_a);
    pushKey(SDL_KEYDOWN, SDLK_PRINTSCREEN);  // no such device key
    pushKey(SDL_KEYDOWN, SDLK_F2);
    // Five pushes give four events, since the unmapped key is dropped. SDL's lower-case 'a' (97)
    // becomes 65, the code of the capital letter, and the repeat flag is carried over.
    std::vector<Event> expected = {Event::keyDown(65), Event::keyDown(65, true), Event::keyUp(65),
                                   Event::keyDown(keys::kAppB)};
    EXPECT_EQ(events(), expected);

    // Checks the mapping function directly, without the queue. Letters map to their capitals (z to
    // 90), digits keep their character codes, keypad digits have a range of their own from 96, and
    // 0 means the key has no device code.
    struct Case {
        SDL_Keycode sdl;
        int device;
    } cases[] = {
        {SDLK_z, 90},
        {SDLK_0, 48},
        {SDLK_9, 57},
        {SDLK_BACKSPACE, 8},
        {SDLK_DELETE, 46},
        {SDLK_RETURN, 13},
        {SDLK_SPACE, 32},
        {SDLK_LEFT, 37},
        {SDLK_KP_0, 96},
        {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106},
        {SDLK_KP_DIVIDE, 111},
        {SDLK_EQUALS, 187},
        {SDLK_COMMA, 188},
        {SDLK_MINUS, 189},
        {SDLK_PERIOD, 190},
        {SDLK_SLASH, 191},
        {SDLK_LEFTBRACKET, 219},
        {SDLK_RIGHTBRACKET, 221},
        {SDLK_F1, keys::kAppA},
        {SDLK_F3, keys::kAppC},
        {SDLK_F4, 115},
        {SDLK_LGUI, keys::kStart},
        {SDLK_PRINTSCREEN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(deviceKeyFor(c.sdl), c.device) << c.sdl;
}

// Characters come as text events. The modifiers seen while a key event is
// handled are the ones that came with it, even when they were released before
// the queue was read.
TEST_F(SdlPlatformTest, TextEventsCarryCharactersAndKeysTheirModifiers) {
    pushKey(SDL_KEYDOWN, SDLK_8, false, KMOD_LSHIFT);
    pushText("*");
    pushKey(SDL_KEYUP, SDLK_8, false, KMOD_LSHIFT);
    pushKey(SDL_KEYDOWN, SDLK_c, false, KMOD_LCTRL);
    pushText("c");  // a command key: no text
    pushKey(SDL_KEYUP, SDLK_c);
    pushText("\xCF\x80");
    // Clears SDL's live modifier state, so a Shift or Control seen below can only have come from
    // the key events.
    SDL_SetModState(KMOD_NONE);
    auto input = platform->createInput();
    struct Seen {
        Event event;
        bool shift, control;
    };
    std::vector<Seen> seen;
    Event e;
    // The modifiers are asked for right after each poll, before the next event replaces them;
    // collecting with events() first would lose them.
    while (platform->windows().pollEvent(e))
        seen.push_back({e, input->isKeyDown(keys::kShift), input->isKeyDown(keys::kControl)});
    // Seven pushes give six events, because the "c" typed with Control held is dropped. Index 4 is
    // therefore the release of C, which was pushed without modifiers, and index 5 is the two-byte
    // UTF-8 text, now one UTF-16 unit.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].event, Event::keyDown('8'));
    EXPECT_TRUE(seen[0].shift);
    EXPECT_EQ(seen[1].event, Event::typed(u"*"));
    EXPECT_EQ(seen[3].event, Event::keyDown('C'));
    EXPECT_TRUE(seen[3].control);
    EXPECT_FALSE(seen[3].shift);
    EXPECT_EQ(seen[4].event, Event::keyUp('C'));
    EXPECT_FALSE(seen[4].control);
    EXPECT_EQ(seen[5].event, Event::typed(u"\u03C0"));
}

TEST_F(SdlPlatformTest, WindowEventsActivateAndClose) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    std::vector<Event> got = events();
    std::vector<EventType> types;
    for (const Event& e : got) types.push_back(e.type);
    std::vector<EventType> expected = {EventType::Deactivate, EventType::Activate,
                                       EventType::Close};
    EXPECT_EQ(types, expected);
}

// The key is queued first and the posted event second, yet they come out the other way round.
TEST_F(SdlPlatformTest, PostedEventsComeFirst) {
    pushKey(SDL_KEYDOWN, SDLK_b);
    platform->windows().postEvent(Event(EventType::Minimize));
    std::vector<Event> got = events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, EventType::Minimize);
    EXPECT_EQ(got[1], Event::keyDown(66));
}

TEST_F(SdlPlatformTest, ClipboardRoundTripsUnicodeText) {
    // SDL's clipboard holds UTF-8, so the text is converted both ways. The last character lies
    // above U+FFFF and takes two UTF-16 units, which a unit-by-unit conversion would break.
    std::u16string text = u"x\u00b2+\u03c0\u221e\U0001F600";
    ASSERT_TRUE(platform->clipboard().setText(text));
    std::u16string back;
    ASSERT_TRUE(platform->clipboard().getText(back));
    EXPECT_EQ(back, text);
}

TEST_F(SdlPlatformTest, DisplayHasABackBufferOnlyWhileOpen) {
    auto display = platform->createDisplay();
    EXPECT_EQ(display->backBuffer(), nullptr);
    ASSERT_EQ(display->openWindowed(240, 320), kKitOk);
    ASSERT_NE(display->backBuffer(), nullptr);
    EXPECT_EQ(display->backBuffer()->width(), 240);
    display->backBuffer()->fill(Color{255, 0, 0});
    display->present();
    EXPECT_EQ(display->flip(), kKitOk);
    display->close();
    EXPECT_EQ(display->backBuffer(), nullptr);
    // After close, flip reports an error, matching the null back buffer.
    EXPECT_NE(display->flip(), kKitOk);
}

// F11 turns the handheld: the screen and the window swap their sides and the
// application is activated anew to lay itself out again; a second press turns it back.
TEST_F(SdlPlatformTest, RotateKeySwapsTheScreenAndActivates) {
    pushKey(SDL_KEYDOWN, SDLK_F11);
    pushKey(SDL_KEYDOWN, SDLK_F11, true);  // held down: no further turns
    pushKey(SDL_KEYUP, SDLK_F11);
    std::vector<Event> got = events();
    // Three pushes give just the pair of activation events: the turn key itself reaches the
    // application neither as a press nor as a release.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, EventType::Deactivate);
    EXPECT_EQ(got[1].type, EventType::Activate);
    ScreenMetrics screen = platform->windows().screen();
    EXPECT_EQ(screen.width, 320);
    EXPECT_EQ(screen.height, 240);
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(platform->windowId()), &w, &h);
    // The window is the turned screen times the scale: 320 x 2 by 240 x 2.
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(platform->createInput()->isKeyDown(deviceKeyFor(SDLK_F11)));

    // Counts as a new press because the release was pushed above; a repeat would be ignored.
    pushKey(SDL_KEYDOWN, SDLK_F11);
    got = events();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].type, EventType::Activate);
    EXPECT_EQ(platform->windows().screen().width, 240);
    EXPECT_EQ(platform->windows().screen().height, 320);
    SDL_GetWindowSize(SDL_GetWindowFromID(platform->windowId()), &w, &h);
    EXPECT_EQ(w, 480);
    EXPECT_EQ(h, 640);
}

TEST(SdlShellTest, CalculatorRunsInAWindowUntilClosed) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The single-instance lock goes to a runtime folder of this test's own.
    auto runtime =
        std::filesystem::temp_directory_path() / ("vellmark-runtime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // One platform at scale 1 serves the three calculator runs below, each in its own block so
    // that one application is destroyed before the next is built.
    SdlPlatform platform(SdlOptions{240, 320, 1});
    ASSERT_TRUE(platform.initialised());
    AppConfig config;
    config.instance = 1;
    config.windowed = true;
    // A title of its own, so that a running program is not taken for this one.
    std::string pid = std::to_string(::getpid());
    // The process number is plain digits, so widening each char to a UTF-16 unit is a correct
    // conversion.
    config.title = u"Vellmark test " + std::u16string(pid.begin(), pid.end());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    CalculatorFiles files;
    files.skinArchive = std::string(VELLMARK_BINARY_DIR) + "/bin/" + kSkinArchiveName;
    files.settings = (runtime / "Vellmark.ini").string();
    {
        CalculatorApp app(config, platform, files);
        // Queued before the loop starts, because mainLoop does not return until it is told to
        // quit.
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        EXPECT_EQ(app.mainLoop(), 0);
        EXPECT_EQ(platform.windowId(), 0u);  // the window is gone after the loop
        EXPECT_FALSE(app.landscape());
    }
    // Turned with F11 before it closes: the calculator lays out in landscape.
    {
        CalculatorApp app(config, platform, files);
        // The window id stays 0 here, unlike in the fixture's helpers, and the turn is still
        // expected to take effect.
        SDL_Event turn{};
        turn.type = SDL_KEYDOWN;
        turn.key.state = SDL_PRESSED;
        turn.key.keysym.sym = SDLK_F11;
        ASSERT_EQ(SDL_PushEvent(&turn), 1);
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        EXPECT_EQ(app.mainLoop(), 0);
        EXPECT_TRUE(app.landscape());
        // The 240x320 screen has become 320x240: the input line spans the new width and the clear
        // button ends at the new bottom edge.
        EXPECT_EQ(app.inputLine().width, 320);
        EXPECT_EQ(app.clearButtonRect().bottom, 240);
    }
    // Shift+8 typed and released before the calculator reads its events:
    // the "*" of the text event is typed, and Ctrl+Z takes back the "7".
    {
        CalculatorApp app(config, platform, files);
        auto key = [](Uint32 type, SDL_Keycode sym, Uint16 mod) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = sym;
            e.key.keysym.mod = mod;
            return e;
        };
        auto text = [](const char* utf8) {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
            return e;
        };
        // Escape empties the input first, so the result rests on what follows: "*" is typed, "7"
        // makes it "*7", and the undo leaves "*". The 8 key event itself must add no character.
        for (SDL_Event e :
             {key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE), key(SDL_KEYDOWN, SDLK_8, KMOD_LSHIFT),
              text("*"), key(SDL_KEYUP, SDLK_8, KMOD_LSHIFT), text("7"),
              key(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL), quit})
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        // Shift and Control now count as released in SDL's live state, so the undo works only if
        // Control is taken from the key event.
        SDL_SetModState(KMOD_NONE);
        EXPECT_EQ(app.mainLoop(), 0);
        EXPECT_EQ(app.inputText(), u"*");
    }
    EXPECT_TRUE(std::filesystem::exists(files.settings));  // written at exit
    std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace vellmark
