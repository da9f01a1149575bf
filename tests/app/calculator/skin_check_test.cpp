// The skin at start-up: without its archive or a font the calculator cannot
// draw itself, so the start fails with a message naming the file and the
// fault; a damaged picture is drawn plain, with a warning.
#include "app/calculator/skin_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/calculator/calculator_app.h"
#include "platform/core/gfx/headless.h"
#include "platform/core/gfx/utf.h"
#include "platform/core/skin/glyph_list.h"
#include "tools/skin/archive_writer.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;
using tools::ArchiveEntry;
using Bytes = std::vector<std::uint8_t>;

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An existing file is cut to nothing first, so no old bytes remain behind a shorter content. The
// stream is a temporary that closes at the end of the statement, and the file is complete when the
// function returns.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// What one start of the calculator on a skin showed.
struct StartOutcome {
    // What mainLoop() returned: 0 after a normal run, below 0 when the start failed.
    int result = 0;
    std::vector<std::u16string> errors;  // message boxes
    std::vector<std::string> warnings;
    // Kept so that a start with a damaged picture can be compared with a good one, and to find the
    // key's pixels in lastFrame.
    Rect firstKey;
    Surface lastFrame;
    // Whether the settings file exists once the calculator is gone. A start that fails must not
    // leave one behind.
    bool settingsWritten = false;
};

// Skins made from the one the build draws (build/skin), changed in one place
// and packed into a temporary folder.
class DamagedSkin : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { fs::remove_all(folder_); }

    // An empty folder and the skin as the build drew it.
    void reset() {
        // Drops the edits made to the tree so far, since readFolder then fills in a new one.
        skin_ = ArchiveEntry{};
        // The process number and the test's name together keep tests that run at the same time in
        // separate folders.
        folder_ = fs::temp_directory_path() /
                  ("vellmark-skin-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::string error;
        ASSERT_TRUE(tools::readFolder(std::string(VELLMARK_BINARY_DIR) + "/skin", skin_, error))
            << error;
        // Sets the path only. No archive exists there until a test calls write().
        archive_ = (folder_ / kSkinArchiveName).string();
    }

    // The entry of a file of the skin, "/vga/font.png".
    ArchiveEntry& file(std::string_view path) {
        ArchiveEntry* at = &skin_;
        std::size_t start = 1;
        while (start < path.size()) {
            std::size_t slash = path.find('/', start);
            if (slash == std::string_view::npos) slash = path.size();
            const std::string_view name = path.substr(start, slash - start);
            auto child = std::find_if(at->children.begin(), at->children.end(),
                                      [&](const ArchiveEntry& e) { return e.name == name; });
            EXPECT_NE(child, at->children.end()) << path;
            at = &*child;
            start = slash + 1;
        }
        return *at;
    }
    // Takes the entry out of its folder in the tree, not out of an archive already packed. "/"
    // stands for the top folder. A name that is not there changes nothing and reports nothing.
    void remove(std::string_view folder, std::string_view name) {
        ArchiveEntry& dir = folder == "/" ? skin_ : file(folder);
        std::erase_if(dir.children, [&](const ArchiveEntry& e) { return e.name == name; });
    }
    // Packs the tree as it stands at the moment of the call, so edits have to come first. The
    // bytes are returned and not saved, which lets a test damage them further before write().
    Bytes pack(tools::Packing packing = tools::Packing::Auto) {
        Bytes bytes;
        std::string error;
        EXPECT_TRUE(tools::writeArchive(skin_, packing, bytes, error)) << error;
        return bytes;
    }
    void write(const Bytes& bytes) { writeBytes(archive_, bytes); }

    StartOutcome start(int width, int height) {
        HeadlessOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        options.closeDelayMs = 100;
        HeadlessPlatform platform(options);
        AppConfig config;
        config.instance = 1;
        config.title = u"Vellmark";
        CalculatorFiles files{archive_, (folder_ / "Vellmark.ini").string()};
        StartOutcome outcome;
        {
            // The calculator lives in a block of its own: its warnings and key are read while it
            // exists, and the settings file is looked for after it is destroyed, so that a file
            // written on the way out counts too.
            CalculatorApp app(config, platform, files);
            outcome.result = app.mainLoop();
            outcome.warnings = app.warnings();
            outcome.firstKey = app.key(0).rect();
        }
        outcome.errors = platform.errorsShown();
        outcome.lastFrame = platform.lastFrame();
        outcome.settingsWritten = fs::exists(files.settings);
        return outcome;
    }

    fs::path folder_;
    ArchiveEntry skin_;
    std::string archive_;
};

TEST_F(DamagedSkin, ArchiveFaultsNameTheFileAndWhatIsWrong) {
    const Bytes good = pack();
    // Works on a fresh copy of the good archive, so each case has exactly one changed byte. Byte 4
    // is the first after the four letters "GDvf" and holds the version.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* what;
        // An empty optional and empty Bytes are different cases: the first leaves no file and is
        // reported as missing, the second leaves a file of no bytes, which lacks the opening
        // letters.
        std::optional<Bytes> bytes;  // none: no file at all
        std::string fault;
    };
    const Case cases[] = {
        {"no file", std::nullopt, "is missing"},
        {"empty", Bytes{}, "is not a skin archive: it does not start with \"GDvf\""},
        {"another format", Bytes{'P', 'K', 3, 4, 0, 0},
         "is not a skin archive: it does not start with \"GDvf\""},
        {"version 2", patched(4, 2), "has a version other than 1, the only one that can be read"},
        {"truncated in its directory", Bytes(good.begin(), good.begin() + 100),
         "is damaged: its directory runs past its end or past the file"},
        {"directory end past the file", patched(11, 0x7f),
         "is damaged: its directory runs past its end or past the file"},
    };
    for (const Case& c : cases) {
        // Takes away the file of the case before, so that a case without bytes really meets an
        // empty place.
        fs::remove(archive_);
        if (c.bytes) write(*c.bytes);
        SkinArchive archive;
        EXPECT_EQ(openSkinArchive(archive, archive_),
                  "The skin archive \"" + archive_ + "\" " + c.fault + ".")
            << c.what;
        EXPECT_FALSE(archive.isOpen()) << c.what;
    }
    // A folder of that name is there but cannot be read as an archive.
    fs::remove(archive_);
    fs::create_directories(archive_);
    SkinArchive archive;
    EXPECT_EQ(openSkinArchive(archive, archive_),
              "The skin archive \"" + archive_ + "\" cannot be read.");
}

TEST_F(DamagedSkin, WithoutTheArchiveTheStartFailsAndWritesNothing) {
    // Nothing has called write() in this test, so the calculator looks for an archive that is not
    // there.
    const StartOutcome outcome = start(480, 640);
    EXPECT_LT(outcome.result, 0);
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_EQ(toUtf8(outcome.errors[0]), "The skin archive \"" + archive_ + "\" is missing.");
    EXPECT_FALSE(outcome.settingsWritten);
}

TEST_F(DamagedSkin, FontFaultsStopTheStart) {
    struct Case {
        const char* what;
        // The size picks the set of files that is loaded, so it has to match the damaged one: in
        // these cases 240 by 320 goes with the files at the top, 480 by 640 with those under /vga.
        int width, height;
        // Called after reset(), so it edits a whole skin and returns the packed bytes. Building
        // the table runs none of these functions.
        std::function<Bytes()> make;
        std::string message;  // {archive} stands for the archive's path
    };
    const Case cases[] = {
        {"font missing", 240, 320,
         [&] {
             remove("/", "font.bmp");
             return pack();
         },
         "The font \"/font.bmp\" is not in the skin archive \"{archive}\"."},
        {"blue font not an image", 480, 640,
         [&] {
             file("/vga/bluefont.png").data.assign(500, 0x5a);
             return pack(tools::Packing::Stored);
         },
         "The font \"/vga/bluefont.png\" in the skin archive \"{archive}\" is not a BMP or PNG "
         "image that can be decoded."},
        {"packed font data damaged", 240, 320,
         [&] {
             // The damage goes into the packed bytes of this one entry: every seventh byte from
             // the third on is changed, up to packedSize. The directory stays whole, so the font
             // is found and fails when its data is unpacked.
             Bytes bytes = pack(tools::Packing::Packed);
             SkinArchive reader;
             EXPECT_TRUE(reader.openBytes(bytes));
             const auto info = reader.fileInfo(u"/bluefont.bmp");
             for (std::uint32_t i = 2; i < info->packedSize; i += 7)
                 bytes[info->dataOffset + i] ^= 0xa5;
             return bytes;
         },
         "The font \"/bluefont.bmp\" in the skin archive \"{archive}\" is damaged: its data cannot "
         "be read."},
        {"an image without the glyphs", 480, 640,
         [&] {
             // The header picture decodes without trouble, so this case gets past the image check
             // and fails on the number of glyphs.
             file("/vga/font.png").data = file("/vga/header.png").data;
             return pack();
         },
         "The font \"/vga/font.png\" in the skin archive \"{archive}\" does not hold the " +
             std::to_string(widenedGlyphList(normalFontGlyphs()).size()) + " glyphs of its list."},
        {"a glyph list of half a code unit", 240, 320,
         [&] {
             // A code unit of the list takes two bytes, so three bytes end in the middle of the
             // second one.
             file("/font.glyphs").data.assign(3, 0x41);
             return pack();
         },
         "The glyph list of the font \"/font.bmp\" in the skin archive \"{archive}\" is "
         "damaged."},
    };
    for (const Case& c : cases) {
        // The edits of the case before are still in the tree. Without this its fault would be
        // packed again and could be reported in place of the new one.
        reset();
        write(c.make());
        const StartOutcome outcome = start(c.width, c.height);
        EXPECT_LT(outcome.result, 0) << c.what;
        std::string expected = c.message;
        // The 9 is the length of "{archive}". One replacement is enough because each message holds
        // the mark once.
        expected.replace(expected.find("{archive}"), 9, archive_);
        ASSERT_EQ(outcome.errors.size(), 1u) << c.what;
        EXPECT_EQ(toUtf8(outcome.errors[0]), expected) << c.what;
        EXPECT_FALSE(outcome.settingsWritten) << c.what;
    }
}

TEST_F(DamagedSkin, DamagedPictureIsDrawnPlainWithAWarning) {
    write(pack());
    // The undamaged start gives the key's place to compare with and shows that the warnings
    // further down come from the damage alone.
    const StartOutcome good = start(240, 320);
    ASSERT_EQ(good.result, 0);
    EXPECT_TRUE(good.warnings.empty());

    file("/button2.bmp").data.resize(60);  // a bitmap cut short
    remove("/", "help.bmp");
    write(pack());
    const StartOutcome plain = start(240, 320);
    EXPECT_EQ(plain.result, 0);
    EXPECT_TRUE(plain.errors.empty());
    const std::string in = " in the skin archive \"" + archive_ + "\" ";
    // The comparison includes the order: the missing help picture is reported before the damaged
    // button, although the button was damaged first here.
    EXPECT_EQ(plain.warnings,
              (std::vector<std::string>{
                  "The picture \"/help.bmp\" is not in the skin archive \"" + archive_ +
                      "\"; it is drawn plain.",
                  "The picture \"/button2.bmp\"" + in +
                      "is not a BMP or PNG image that can be decoded; it is drawn plain."}));
    // The keys keep their place and are drawn as plain boxes.
    EXPECT_EQ(plain.firstKey, good.firstKey);
    const Rect& key = plain.firstKey;
    // Looks two rows below the key's top edge, in its middle column, inside the border of the
    // plain box. A key at left 10 with a width of 40 is read in column 30.
    EXPECT_EQ(plain.lastFrame.row(key.top + 2)[key.left + key.width() / 2],
              toPixel(Color{248, 248, 248}));
}

TEST(PlainSkinPicture, TakesThePlaceOfThePictureFrameByFrame) {
    const SkinImageInfo& key = *findSkinImage("button2");
    const Surface plain = plainSkinPicture(key, SkinSet::Qvga);
    ASSERT_EQ(plain.width(), key.qvgaSize.width);
    ASSERT_EQ(plain.height(), key.qvgaSize.height);
    // The frames lie side by side in one picture. With three frames in a width of 120 each is 40
    // wide, and their middles are in columns 20, 60 and 100.
    const int frame = plain.width() / key.qvgaFrames;
    const int middle = plain.height() / 2;
    // Frames 0 and 2 alike, frame 1 (pressed) darker; every frame has its edge.
    EXPECT_EQ(plain.row(middle)[frame / 2], plain.row(middle)[2 * frame + frame / 2]);
    EXPECT_NE(plain.row(middle)[frame / 2], plain.row(middle)[frame + frame / 2]);
    // Column f · frame is the left border of frame f, so each frame must bring its own edge and
    // not share one around the whole picture.
    for (int f = 0; f < key.qvgaFrames; ++f)
        EXPECT_EQ(plain.row(middle)[f * frame], toPixel(Color{150, 150, 150})) << f;

    const Surface header = plainSkinPicture(*findSkinImage("header"), SkinSet::Vga);
    EXPECT_EQ(header.width(), 480);
    EXPECT_EQ(header.height(), 64);
}

}  // namespace
}  // namespace vellmark
