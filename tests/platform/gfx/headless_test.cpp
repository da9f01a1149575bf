/*
 * Tests a platform without a real display, the text scripts that describe its input, and the PNG
 * files it writes. Scripts are parsed into timed events, frame saves and Num Lock changes, which
 * are checked as plain data. The platform tests move a virtual clock by hand: a scheduled event
 * arrives when the clock has reached its time and the test polls, and a frame is saved when the
 * test presents. Images are read back from disk and compared pixel by pixel with the surface they
 * came from.
 */
#include "platform/core/gfx/headless.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/gfx/png_writer.h"

namespace vellmark {
namespace {

// Reads a PNG back as 8-bit RGB.
bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb) {
    png_image image;
    // libpng expects the structure zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format must be chosen before PNG_IMAGE_SIZE, which computes the buffer size from it;
    // libpng converts whatever the file holds to three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows packed without padding, the layout that expectSamePixels
    // indexes.
    bool ok = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// A folder for one test's files, removed with everything in it afterwards.
class ScratchDir {
  public:
    ScratchDir() {
        // The counter separates the folders within one process and the process id those of test
        // programs running at the same time.
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("vellmark-headless-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        // The overload with an error code is used because the other one may throw, and an
        // exception leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Every pixel has its own colour: x sets red and blue, y sets green. The products stay within a
// byte (at most 240, and blue at least 55), and the unequal sides reveal swapped axes.
Surface testPattern() {
    Surface s(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            s.setPixel(x, y,
                       Color{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 120),
                             static_cast<std::uint8_t>(255 - x * 50)});
    return s;
}

void expectSamePixels(const Surface& s, int width, int height,
                      const std::vector<std::uint8_t>& rgb) {
    // The size must match before any pixel is read, since the indexes below rely on it. A failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(width, s.width());
    ASSERT_EQ(height, s.height());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color c = s.colorAt(x, y);
            // Three bytes per pixel, row after row: in an image 5 wide, pixel (2, 1) starts at (1
            // * 5 + 2) * 3 = 21.
            const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            EXPECT_EQ(p[0], c.r);
            EXPECT_EQ(p[1], c.g);
            EXPECT_EQ(p[2], c.b);
        }
}

TEST(PngWriterTest, WrittenFileReadsBackPixelForPixel) {
    Surface s = testPattern();
    ScratchDir dir;
    std::string path = dir.file("pattern.png");
    ASSERT_TRUE(savePng(s, path));
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(readPng(path, w, h, rgb));
    expectSamePixels(s, w, h, rgb);

    std::vector<std::uint8_t> encoded;
    ASSERT_TRUE(encodePng(s, encoded));
    // A PNG begins with a signature of 8 bytes, so a real image must be longer; the next check
    // compares the first four of them.
    EXPECT_GT(encoded.size(), 8u);
    EXPECT_EQ(std::memcmp(encoded.data(), "\x89PNG", 4), 0);
}

TEST(PngWriterTest, EmptySurfaceOrBadPathFails) {
    std::vector<std::uint8_t> encoded;
    ScratchDir dir;
    // A surface without pixels is refused by both functions, even though the path is writable.
    EXPECT_FALSE(savePng(Surface(), dir.file("empty.png")));
    EXPECT_FALSE(encodePng(Surface(), encoded));
    EXPECT_FALSE(savePng(testPattern(), "/nonexistent-dir/x/y.png"));
}

TEST(HeadlessScriptTest, ParsesEveryCommand) {
    HeadlessScript script;
    std::string error;
    ASSERT_TRUE(
        parseHeadlessScript("# a comment line\n"
                            "at 0 pen down 10 -20\n"
                            "at 5 pen move 11 21   # trailing comment\n"
                            "at 10 pen up 12 22\n"
                            "at 15 pen double 1 2\n"
                            "\n"
                            "at 20 key down 65 repeat\n"
                            "at 25 key up 65\n"
                            "at 30 deactivate\n"
                            "at 35 activate\n"
                            "at 40 numlock on\n"
                            "at 50 save frames/one.png\n"
                            "at 60 close\n",
                            script, error))
        << error;
    // Of the eleven commands nine are events. The save and the Num Lock change go into lists of
    // their own, so they do not shift the indexes checked below.
    ASSERT_EQ(script.events.size(), 9u);
    EXPECT_EQ(script.events[0].event, Event::pen(EventType::PenDown, 10, -20));
    EXPECT_EQ(script.events[1].atMs, 5u);
    EXPECT_EQ(script.events[3].event, Event::pen(EventType::PenDoubleTap, 1, 2));
    EXPECT_EQ(script.events[4].event, Event::keyDown(65, true));
    EXPECT_EQ(script.events[5].event, Event::keyUp(65));
    EXPECT_EQ(script.events[6].event.type, EventType::Deactivate);
    EXPECT_EQ(script.events[7].event.type, EventType::Activate);
    EXPECT_EQ(script.events[8].event.type, EventType::Close);
    ASSERT_EQ(script.saves.size(), 1u);
    EXPECT_EQ(script.saves[0].path, "frames/one.png");
    ASSERT_EQ(script.numLock.size(), 1u);
    EXPECT_TRUE(script.numLock[0].second);
}

// "type" becomes the key presses of a US keyboard, Shift held where needed,
// each with the character it types.
TEST(HeadlessScriptTest, TypeBecomesKeyPresses) {
    HeadlessScript script;
    std::string error;
    // The line ends in a carriage return and a line feed; the carriage return must not be typed.
    ASSERT_TRUE(parseHeadlessScript("at 30 type a+1 B\r\n", script, error)) << error;
    // Shift is pressed and released around each character that needs it, so a plain character
    // takes three events and a shifted one five: 3 + 5 + 3 + 3 + 5 = 19, all at the same time.
    const std::vector<Event> expected = {
        Event::keyDown('A'),
        Event::typed(u"a"),
        Event::keyUp('A'),
        Event::keyDown(keys::kShift),
        Event::keyDown(keys::kOemPlus),
        Event::typed(u"+"),
        Event::keyUp(keys::kOemPlus),
        Event::keyUp(keys::kShift),
        Event::keyDown('1'),
        Event::typed(u"1"),
        Event::keyUp('1'),
        Event::keyDown(keys::kSpace),
        Event::typed(u" "),
        Event::keyUp(keys::kSpace),
        Event::keyDown(keys::kShift),
        Event::keyDown('B'),
        Event::typed(u"B"),
        Event::keyUp('B'),
        Event::keyUp(keys::kShift),
    };
    ASSERT_EQ(script.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.events[i].event, expected[i]) << i;
        EXPECT_EQ(script.events[i].atMs, 30u);
    }
    // Refused are an empty text, a character outside ASCII (pi, as two UTF-8 bytes) and a tab.
    for (const char* line : {"at 0 type\n", "at 0 type \xCF\x80\n", "at 0 type a\tb\n"}) {
        HeadlessScript refused;
        EXPECT_FALSE(parseHeadlessScript(line, refused, error)) << line;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

// "text" delivers the characters alone, in UTF-8, spaces included.
TEST(HeadlessScriptTest, TextIsTypedWithoutKeys) {
    HeadlessScript script;
    std::string error;
    ASSERT_TRUE(parseHeadlessScript("at 5 text 2 \xCF\x80 * X\n", script, error)) << error;
    // The whole text arrives as one event, in contrast to "type", and the bytes CF 80 are decoded
    // to the single unit U+03C0.
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].event, Event::typed(u"2 \u03C0 * X"));
    EXPECT_FALSE(parseHeadlessScript("at 5 text\n", script, error));
    EXPECT_EQ(error, "line 1: expected \"text TEXT\"");
}

TEST(HeadlessScriptTest, MalformedLinesAreRefusedWithTheirNumber) {
    const char* bad[] = {
        "pen down 1 2",
        "at x pen down 1 2",
        "at 5",
        "at 5 pen down 1",
        "at 5 pen sideways 1 2",
        "at 5 key down 300",
        "at 5 key up 65 repeat",
        "at 5 jump",
        "at 5 close now",
        "at 5 save",
        "at 5 numlock maybe",
        "at -1 close",
    };
    for (const char* line : bad) {
        HeadlessScript script;
        std::string error;
        EXPECT_FALSE(parseHeadlessScript(std::string("at 0 activate\n") + line, script, error))
            << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(HeadlessPlatformTest, EventsArriveInTimeOrderOnceTheirTimeComes) {
    HeadlessOptions options;
    // Without this the platform would add a Close event of its own after the last scheduled one
    // and disturb the polls below.
    options.closeWhenScriptEnds = false;
    HeadlessPlatform platform(options);
    // Scheduled out of order on purpose. Events are delivered by time, and the two at 10 keep the
    // order in which they were scheduled, so the key goes down before it comes up.
    platform.schedule(20, Event::keyDown(66));
    platform.schedule(10, Event::keyDown(65));
    platform.schedule(10, Event::keyUp(65));
    WindowSystem& windows = platform.windows();
    Event e;
    EXPECT_FALSE(windows.pollEvent(e));
    windows.waitForEvent(1000);  // wakes at the first event, not after the whole wait
    EXPECT_EQ(platform.virtualClock().nowMs(), 10u);
    ASSERT_TRUE(windows.pollEvent(e));
    EXPECT_EQ(e, Event::keyDown(65));
    auto input = platform.createInput();
    // The key state follows the events already polled, not the clock: the release is due at the
    // same moment, but the key counts as down until that event has been taken.
    EXPECT_TRUE(input->isKeyDown(65));
    ASSERT_TRUE(windows.pollEvent(e));
    EXPECT_EQ(e, Event::keyUp(65));
    EXPECT_FALSE(input->isKeyDown(65));
    EXPECT_FALSE(windows.pollEvent(e));
    // A posted event is available at once, although the clock has not moved and a scheduled one is
    // still waiting.
    windows.postEvent(Event(EventType::Minimize));
    ASSERT_TRUE(windows.pollEvent(e));
    EXPECT_EQ(e.type, EventType::Minimize);
    platform.virtualClock().advance(10);
    ASSERT_TRUE(windows.pollEvent(e));
    EXPECT_EQ(e, Event::keyDown(66));
}

TEST(HeadlessPlatformTest, RunEndsAfterTheScriptAndAtTheTimeLimit) {
    HeadlessOptions options;
    options.closeDelayMs = 100;
    options.maxRunMs = 5000;
    HeadlessPlatform platform(options);
    platform.schedule(50, Event::keyDown(65));
    WindowSystem& windows = platform.windows();
    Event e;
    platform.virtualClock().advanceTo(50);
    ASSERT_TRUE(windows.pollEvent(e));
    // The close is due at 50 + 100 = 150, counted from the last scheduled event, so one
    // millisecond earlier there is nothing to poll.
    platform.virtualClock().advanceTo(149);
    EXPECT_FALSE(windows.pollEvent(e));
    platform.virtualClock().advanceTo(150);
    ASSERT_TRUE(windows.pollEvent(e));
    EXPECT_EQ(e.type, EventType::Close);
    EXPECT_FALSE(windows.pollEvent(e));  // only once
    // The time limit is independent of the close that was already delivered, and it arrives as a
    // different event type, Quit.
    platform.virtualClock().advanceTo(5000);
    ASSERT_TRUE(windows.pollEvent(e));
    EXPECT_EQ(e.type, EventType::Quit);
}

TEST(HeadlessPlatformTest, PresentedFramesAreSavedWhenTheirTimeComes) {
    HeadlessPlatform platform;
    ScratchDir dir;
    std::string path = dir.file("frame.png");
    platform.saveFrameAt(30, path);
    auto display = platform.createDisplay();
    // The back buffer exists only between opening and closing the window; its pointer must not be
    // used outside that span.
    EXPECT_EQ(display->backBuffer(), nullptr);
    ASSERT_EQ(display->openWindowed(5, 3), kKitOk);
    ASSERT_NE(display->backBuffer(), nullptr);
    display->present();  // at 0: too early
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(platform.pendingSaves(), std::vector<std::string>{path});
    *display->backBuffer() = testPattern();
    // The save was requested for 30, and the first frame presented at or after that time fulfils
    // it, here at 33. The pattern was drawn after the first present, so the file must show the
    // second frame.
    platform.virtualClock().advanceTo(33);
    display->present();
    // Both presents count as shown frames, but only the second one wrote a file.
    EXPECT_EQ(platform.framesShown(), 2);
    ASSERT_EQ(platform.savedFrames().size(), 1u);
    EXPECT_TRUE(platform.pendingSaves().empty());
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(readPng(path, w, h, rgb));
    expectSamePixels(testPattern(), w, h, rgb);
    EXPECT_EQ(platform.lastFrame(), testPattern());
    display->close();
    EXPECT_EQ(display->backBuffer(), nullptr);
}

TEST(HeadlessPlatformTest, ClipboardHoldsUnicodeText) {
    HeadlessPlatform platform;
    std::u16string text;
    // Nothing has been stored yet, and the clipboard reports this through its return value.
    EXPECT_FALSE(platform.clipboard().getText(text));
    ASSERT_TRUE(platform.clipboard().setText(u"sin(\u03c0)"));
    ASSERT_TRUE(platform.clipboard().getText(text));
    EXPECT_EQ(text, u"sin(\u03c0)");
}

}  // namespace
}  // namespace vellmark
