// The settings file: values, atomic replacement, damaged files and their
// care at start-up, and the calculator's values with their rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "app/settings/calculator_settings.h"
#include "app/settings/settings_key.h"
#include "app/settings/settings_recovery.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;

// Gives a test a folder of its own under the system's temporary folder. Process id and test name
// are both in its name, so test processes running side by side do not share files. Only the path
// is prepared: neither the settings file nor its parent folders exist until writeFile or a save
// makes them, and several tests rely on that to start from a missing file.
class SettingsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vellmark-settings-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that never reached TearDown may have left under the same
        // name.
        fs::remove_all(folder_);
        path_ = (folder_ / "Software/Brantwick/Vellmark.ini").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Creates the parent folders first, because an ofstream does not. The unnamed stream is closed
    // at the end of its statement, so the whole text is on disk when the method returns. Binary
    // mode keeps the bytes as given.
    void writeFile(const std::string& text) {
        fs::create_directories(fs::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << text;
    }
    std::string readFile() const { return readFile(path_); }
    // A file that cannot be opened reads as an empty string, so comparing with a non-empty text
    // also proves that the file is there.
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path folder_;
    std::string path_;
};

// The environment belongs to the whole process, so the test puts both variables back for the tests
// that run after it.
TEST(SettingsPath, MirrorsTheKeyUnderTheConfigFolder) {
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copies the values, since the storage getenv points to may change with the next setenv. The
    // old pointers are used afterwards only to tell whether a variable was set at all.
    std::string savedConfig = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(settingsFilePath(), "/tmp/cfg/Software/Brantwick/Vellmark.ini");
    // A relative folder is ignored, as is an empty one: the home's .config.
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(settingsFilePath(), "/home/someone/.config/Software/Brantwick/Vellmark.ini");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(settingsFilePath(), "/home/someone/.config/Software/Brantwick/Vellmark.ini");
    ::unsetenv("HOME");
    // With XDG_CONFIG_HOME empty and HOME gone there is no base folder left, and the result is an
    // empty path rather than a relative one.
    EXPECT_EQ(settingsFilePath(), "");

    // A variable that was absent is unset again instead of being set to an empty text. HOME needs
    // no such branch, because it is already unset at this point.
    if (oldConfig)
        ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(SettingsFolder, KeyKeepsNumbersAndTextsThroughTheFile) {
    SettingsKey key;
    // Missing is a result of its own, apart from Damaged: the key stays usable, and the save below
    // creates the folders as well as the file.
    EXPECT_EQ(key.open(path_), SettingsKey::OpenResult::Missing);
    key.setNumber(u"AngleMode", 2);
    // The largest 32-bit value, with the top bit set, which a signed conversion on the way would
    // spoil.
    key.setNumber(u"Big", 0xffffffffu);
    // Quotes, backslashes, line feeds and the symbol code units survive.
    const std::u16string text = u"a\"b\\c\nd\x80\xdd\xed\x01 end";
    key.setText(u"Input", text);
    key.setText(u"Empty", u"");
    ASSERT_TRUE(key.save());

    // A second object, so the values can only have come from the file.
    SettingsKey again;
    ASSERT_EQ(again.open(path_), SettingsKey::OpenResult::Read);
    EXPECT_EQ(again.number(u"AngleMode"), 2u);
    EXPECT_EQ(again.number(u"Big"), 0xffffffffu);
    EXPECT_EQ(again.text(u"Input"), text);
    EXPECT_EQ(again.text(u"Empty"), u"");
    // A value read with the other type counts as absent.
    EXPECT_EQ(again.text(u"AngleMode"), std::nullopt);
    EXPECT_EQ(again.number(u"Input"), std::nullopt);
    EXPECT_EQ(again.number(u"angleMode"), std::nullopt);  // names are case-sensitive
    // AngleMode, Big, Input and Empty. The lookups that found nothing have not added entries.
    EXPECT_EQ(again.size(), 4u);
}

TEST_F(SettingsFolder, SaveReplacesTheFileAndLeavesNoTemporaryBehind) {
    SettingsKey key;
    key.open(path_);
    key.setNumber(u"AngleMode", 1);
    ASSERT_TRUE(key.save());
    key.setNumber(u"AngleMode", 2);
    ASSERT_TRUE(key.save());
    // Counts what lies beside the settings file. The first save creates it and the second replaces
    // it, so a temporary file left by either would raise the count above 1.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
        ++files;
    EXPECT_EQ(files, 1);
    EXPECT_NE(readFile().find("\"AngleMode\"=dword:00000002"), std::string::npos);
}

TEST_F(SettingsFolder, FailedSaveKeepsThePreviousFile) {
    writeFile("[Software\\Brantwick\\Vellmark]\n\"AngleMode\"=dword:00000001\n");
    const std::string before = readFile();
    // A key whose file lies below a plain file cannot be written.
    SettingsKey key;
    // Using the plain file as if it were a folder makes the save fail whatever the user's rights
    // are. The result of open does not matter here, only that of save.
    key.open(path_ + "/below");
    key.setNumber(u"AngleMode", 2);
    EXPECT_FALSE(key.save());
    EXPECT_EQ(readFile(), before);
}

TEST_F(SettingsFolder, DamagedFilesReadAsAnEmptyKey) {
    struct Case {
        const char* what;
        std::string text;
        SettingsKey::OpenResult result;
        std::size_t values;
    };
    // The first text is given with its length because it starts with a zero byte, where a plain
    // literal would end. The last one consists of the right header and a comment line, so its size
    // alone makes it damaged: the header pushes it over the limit.
    const Case cases[] = {
        {"binary garbage", std::string("\x00\xff\x13garbage\"AngleMode\"=dword:1", 27),
         SettingsKey::OpenResult::Damaged, 0},
        {"values before the header",
         "\"AngleMode\"=dword:00000001\n[Software\\Brantwick\\Vellmark]\n",
         SettingsKey::OpenResult::Damaged, 0},
        {"another key", "[Software\\Other]\n\"AngleMode\"=dword:00000001\n",
         SettingsKey::OpenResult::Damaged, 0},
        {"bad lines skipped and counted, good ones kept",
         "[Software\\Brantwick\\Vellmark]\r\n"
         "\"A\"=dword:123456789\n"  // nine digits
         "\"B\"=dword:xyz\n"
         "\"C\"=\"unterminated\n"
         "\"D\"=\"bad \\q escape\"\n"
         "noquotes=dword:1\n"
         "\"E\"=\"ok\"\r\n"
         "\"F\"=dword:0000000a\n",
         SettingsKey::OpenResult::Read, 2},
        {"too large", "[Software\\Brantwick\\Vellmark]\n" + std::string(kMaxSettingsFileSize, ';'),
         SettingsKey::OpenResult::Damaged, 0},
    };
    for (const Case& c : cases) {
        writeFile(c.text);
        SettingsKey key;
        EXPECT_EQ(key.open(path_), c.result) << c.what;
        EXPECT_EQ(key.size(), c.values) << c.what;
        // The one readable case has five bad lines, A, B, C, D and the name without quotes, while
        // E and F are kept. A file judged damaged as a whole reports no skipped lines, only the
        // result.
        EXPECT_EQ(key.skippedLines(), c.values > 0 ? 5u : 0u) << c.what;
    }
    // One key opened twice: first on the oversized file left by the loop, then on the readable
    // one. The second open must not be held back by the first. E's line ends in CR LF, and the CR
    // is not part of its text.
    SettingsKey key;
    key.open(path_);
    writeFile(cases[3].text);
    key.open(path_);
    EXPECT_EQ(key.text(u"E"), u"ok");
    EXPECT_EQ(key.number(u"F"), 10u);
}

// Unlike a missing file, which loads as defaults, an unreadable one makes loadSettings return
// false and leave the caller's fields as they were, even the input.
TEST_F(SettingsFolder, UnreadableFileReadsNothing) {
    // A folder where the file should be cannot be read as one.
    fs::create_directories(path_);
    CalculatorSettings settings;
    settings.input = u"kept";
    settings.angleMode = 2;
    EXPECT_FALSE(loadSettings(settings, false, path_));
    EXPECT_EQ(settings.input, u"kept");
    EXPECT_EQ(settings.angleMode, 2);
}

// A missing file counts as a successful load. The input is filled beforehand to show that loading
// empties it, whereas the other fields simply keep the values they were constructed with.
TEST_F(SettingsFolder, FirstStartGivesTheDefaultsAndAnEmptyInput) {
    CalculatorSettings settings;
    settings.input = u"1+2";
    ASSERT_TRUE(loadSettings(settings, false, path_));
    EXPECT_TRUE(settings.showTutorial);
    EXPECT_FALSE(settings.showFractions);
    EXPECT_FALSE(settings.lockAnswers);
    EXPECT_EQ(settings.angleMode, 0);
    EXPECT_EQ(settings.input, u"");  // "Input" absent empties the input
    EXPECT_FALSE(settings.slots[0].occupied);
}

TEST_F(SettingsFolder, DamagedFileIsKeptAsideWithAWarning) {
    struct Case {
        const char* what;
        std::string text;
        std::string fault;
    };
    const Case cases[] = {
        {"not a settings file",
         "\x7f"
         "ELF this is not a settings file\n\"AngleMode\"=dword:00000002\n",
         "is not a settings file"},
        {"too large", "[Software\\Brantwick\\Vellmark]\n" + std::string(kMaxSettingsFileSize, ';'),
         "is larger than any settings file (256 KiB)"},
    };
    const std::string bad = path_ + ".bad";
    // The second round also shows that an existing ".bad" file is replaced: the first round left
    // one with a different text.
    for (const Case& c : cases) {
        writeFile(c.text);
        // Left where it is, a damaged file is never replaced by a save.
        CalculatorSettings settings;
        settings.angleMode = 1;
        // The save has to look at the file already there and refuse, otherwise the damaged content
        // would be lost before prepareSettingsFile could keep it.
        EXPECT_FALSE(saveSettings(settings, true, path_)) << c.what;
        EXPECT_EQ(readFile(), c.text) << c.what;

        EXPECT_EQ(prepareSettingsFile(path_),
                  std::vector<std::string>{"The settings file \"" + path_ + "\" " + c.fault +
                                           "; it is kept as \"" + bad +
                                           "\" and the settings start from their defaults."})
            << c.what;
        EXPECT_FALSE(fs::exists(path_)) << c.what;
        EXPECT_EQ(readFile(bad), c.text) << c.what;
        // The settings start from their defaults and are saved again.
        CalculatorSettings fresh;
        // The damaged file has been moved away, so this is a first start again: the load succeeds,
        // and the AngleMode of 2 in the first text is not picked up.
        ASSERT_TRUE(loadSettings(fresh, true, path_));
        EXPECT_EQ(fresh.angleMode, 0);
        EXPECT_TRUE(fresh.showTutorial);
        ASSERT_TRUE(saveSettings(settings, true, path_)) << c.what;
        CalculatorSettings again;
        ASSERT_TRUE(loadSettings(again, true, path_));
        EXPECT_EQ(again.angleMode, 1);
    }
}

TEST_F(SettingsFolder, DamagedFileThatCannotBeKeptAsideStaysAndIsNotSaved) {
    const std::string text = "not a settings file";
    writeFile(text);
    // The folder is not empty, so a plain remove could not clear it out of the way either.
    fs::create_directories(path_ + ".bad/full");  // a folder in the way
    EXPECT_EQ(
        prepareSettingsFile(path_),
        std::vector<std::string>{"The settings file \"" + path_ +
                                 "\" is not a settings file and cannot be kept as \"" + path_ +
                                 ".bad\": it is left as it is, and the settings "
                                 "are not saved."});
    EXPECT_FALSE(saveSettings(CalculatorSettings{}, false, path_));
    EXPECT_EQ(readFile(), text);
}

TEST_F(SettingsFolder, FileWithUnreadableLinesIsCopiedAside) {
    const std::string text =
        "[Software\\Brantwick\\Vellmark]\n"
        "; a comment and a blank line are not damage\n"
        "\n"
        "\"AngleMode\"=dword:00000002\n"
        "\"Input\"=\"unterminated\n"
        "\"Memory1\"=hex:01\n";
    writeFile(text);
    // Two lines count as unreadable: the unterminated Input and Memory1 with its hex type. The
    // comment and the blank line do not. Here the file is copied, not moved, because its good
    // lines are still to be loaded.
    EXPECT_EQ(prepareSettingsFile(path_),
              std::vector<std::string>{"2 lines of the settings file \"" + path_ +
                                       "\" cannot be read and will be dropped at the next save; "
                                       "the file as it was is kept as \"" +
                                       path_ + ".bad\"."});
    EXPECT_EQ(readFile(path_ + ".bad"), text);
    // What could be read is still read.
    CalculatorSettings settings;
    ASSERT_TRUE(loadSettings(settings, false, path_));
    EXPECT_EQ(settings.angleMode, 2);
    // A good file, or none, needs no care.
    ASSERT_TRUE(saveSettings(settings, false, path_));
    // The save has rewritten the file without the two bad lines, so nothing is left to warn about,
    // although the ".bad" copy still exists.
    EXPECT_TRUE(prepareSettingsFile(path_).empty());
    fs::remove(path_);
    EXPECT_TRUE(prepareSettingsFile(path_).empty());
}

TEST_F(SettingsFolder, UnreadableFileIsLeftAloneWithAWarning) {
    fs::create_directories(path_);  // a folder where the file should be
    // Something that cannot be read is not moved aside as a damaged file would be. Saving is
    // refused too, so the folder stays in place.
    EXPECT_EQ(prepareSettingsFile(path_),
              std::vector<std::string>{"The settings file \"" + path_ +
                                       "\" cannot be read; the settings start from their "
                                       "defaults and are not saved."});
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_FALSE(saveSettings(CalculatorSettings{}, false, path_));
}

TEST_F(SettingsFolder, StaleSaveFilesOfOursAreRemoved) {
    const fs::path folder = fs::path(path_).parent_path();
    fs::create_directories(folder / "sub");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Writes a file cut off in the middle of a value. The stream is closed before the time is set;
    // a later flush would make the file look new again.
    auto make = [&](const fs::path& p, bool stale) {
        std::ofstream(p) << "[Software\\Brantwick\\Vellmark]\n\"Input\"=\"1+";
        if (stale) fs::last_write_time(p, old);
    };
    make(folder / "Vellmark.ini.aZ09xy", true);  // ours, left by a killed save
    make(folder / "Vellmark.ini.Q1w2E3", true);
    // Not ours, or not stale: all stay.
    const std::vector<fs::path> kept = {
        folder / "Vellmark.ini.fresh1",         folder / "Vellmark.ini.bad",
        folder / "Vellmark.ini.abc12",          folder / "Vellmark.ini.abc1234",
        folder / "Vellmark.ini.ab-123",         folder / "Other.ini.aZ09xy",
        folder / "sub" / "Vellmark.ini.aZ09xy", folder.parent_path() / "Vellmark.ini.aZ09xy",
    };
    // Each of these misses one condition: fresh1 is too recent; the endings bad, abc12 and abc1234
    // are not six characters long; ab-123 contains a dash; Other.ini is another file's name; the
    // last two lie in other folders.
    for (const fs::path& p : kept) make(p, p.filename() != "Vellmark.ini.fresh1");
    // Both names fit the pattern, but one is a folder and the other a link. The link's target is
    // an hour old, so a check that followed links would take it for a stale file.
    fs::create_directory(folder / "Vellmark.ini.dir123");
    fs::create_symlink(folder / "Vellmark.ini.bad", folder / "Vellmark.ini.lnk123");

    std::vector<std::string> removed = removeStaleSaveFiles(path_);
    // Folders are listed in no fixed order, so the names are sorted before comparing; capitals
    // come before small letters.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{"Vellmark.ini.Q1w2E3", "Vellmark.ini.aZ09xy"}));
    EXPECT_FALSE(fs::exists(folder / "Vellmark.ini.aZ09xy"));
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::is_directory(folder / "Vellmark.ini.dir123"));
    EXPECT_TRUE(fs::is_symlink(folder / "Vellmark.ini.lnk123"));
    // The start-up does the same.
    make(folder / "Vellmark.ini.aZ09xy", true);
    // There is no settings file in this folder, so the clean-up does not depend on finding one.
    prepareSettingsFile(path_);
    EXPECT_FALSE(fs::exists(folder / "Vellmark.ini.aZ09xy"));
}

TEST_F(SettingsFolder, ManyKeysAreAllReadInTheirOrder) {
    // The text comes to about 229,000 bytes, under the limit of 256 KiB (262,144). Some 1,400 keys
    // more would make the file too large and the open would report Damaged.
    constexpr int kKeys = 10000;
    std::string text = "[Software\\Brantwick\\Vellmark]\n";
    for (int i = 0; i < kKeys; ++i) text += "\"k" + std::to_string(i) + "\"=dword:00000001\n";
    // A name given twice keeps its first place and its last value.
    text += "\"k0\"=\"last\"\n";
    writeFile(text);
    SettingsKey key;
    ASSERT_EQ(key.open(path_), SettingsKey::OpenResult::Read);
    EXPECT_EQ(key.size(), static_cast<std::size_t>(kKeys));
    // The later line replaces the type along with the value: k0 began as a number and is now a
    // text, and the size has not grown.
    EXPECT_EQ(key.text(u"k0"), u"last");
    EXPECT_EQ(key.number(u"k9999"), 1u);
    const std::string written = key.serialize();
    // The closing quote and the equals sign belong to the search text, as "k1 alone would also
    // match k10.
    EXPECT_LT(written.find("\"k0\"=\"last\""), written.find("\"k1\"="));
    EXPECT_LT(written.find("\"k9998\"="), written.find("\"k9999\"="));
}

TEST_F(SettingsFolder, EveryValueSurvivesARestart) {
    CalculatorSettings settings;
    settings.showFractions = true;
    settings.lockAnswers = true;
    settings.showTutorial = false;
    settings.angleMode = 2;
    settings.input = u"sin(30)+\xed";
    settings.slots[0] = {true, 16, 0};
    settings.slots[1] = {false, 2.5, -1};  // a freed slot keeps its value
    // With ten decimals this value would be written as zero; it needs the exponent form.
    settings.slots[3] = {true, -1e-11, 0.125};
    settings.slots[4] = {true, 1e20, 1.0 / 3};
    // Saved and loaded as landscape, since the fifth slot is left out in portrait.
    ASSERT_TRUE(saveSettings(settings, true, path_));

    CalculatorSettings again;
    ASSERT_TRUE(loadSettings(again, true, path_));
    EXPECT_TRUE(again.showFractions);
    EXPECT_TRUE(again.lockAnswers);
    EXPECT_FALSE(again.showTutorial);
    EXPECT_EQ(again.angleMode, 2);
    EXPECT_EQ(again.input, settings.input);
    // The slot values come back bit for bit, tiny ones and thirds included.
    for (int i = 0; i < kMaxMemorySlots; ++i) {
        EXPECT_EQ(again.slots[i].occupied, settings.slots[i].occupied) << i;
        EXPECT_EQ(again.slots[i].re, settings.slots[i].re) << i;
        EXPECT_EQ(again.slots[i].im, settings.slots[i].im) << i;
    }
    // Slots are numbered from 1 in the file, and the letter a marks the real part, so slots[3].re
    // is stored as Memory4a.
    EXPECT_NE(readFile().find("\"Memory1a\"=\"16\""), std::string::npos);
    EXPECT_NE(readFile().find("\"Memory4a\"=\"-1e-11\""), std::string::npos);
}

// Files written with ten decimals still read.
TEST_F(SettingsFolder, TenDecimalSlotValuesOfOlderFilesRead) {
    writeFile(
        "[Software\\Brantwick\\Vellmark]\n"
        "\"Memory1\"=dword:00000001\n"
        "\"Memory1a\"=\"0.3333333333\"\n"
        "\"Memory1b\"=\"-2.5000000000\"\n");
    CalculatorSettings settings;
    ASSERT_TRUE(loadSettings(settings, false, path_));
    EXPECT_TRUE(settings.slots[0].occupied);
    // Compared with the ten-digit number, not with 1.0 / 3: the digits the file lacks are not
    // restored.
    EXPECT_EQ(settings.slots[0].re, 0.3333333333);
    EXPECT_EQ(settings.slots[0].im, -2.5);
}

TEST_F(SettingsFolder, InputOf201CharactersIsStoredEmpty) {
    CalculatorSettings settings;
    settings.input = std::u16string(200, u'1');
    ASSERT_TRUE(saveSettings(settings, false, path_));
    CalculatorSettings again;
    loadSettings(again, false, path_);
    EXPECT_EQ(again.input.size(), 200u);

    settings.input.push_back(u'1');
    // One character over the limit of 200 does not fail the save; the input is stored empty
    // instead of being cut short.
    ASSERT_TRUE(saveSettings(settings, false, path_));
    // Filled first, so that an empty result proves the load cleared it rather than left it alone.
    again.input = u"x";
    loadSettings(again, false, path_);
    EXPECT_EQ(again.input, u"");

    // A longer text put there by hand is not taken either.
    writeFile("[Software\\Brantwick\\Vellmark]\n\"Input\"=\"" + std::string(5000, '7') + "\"\n");
    again.input = u"x";
    loadSettings(again, false, path_);
    EXPECT_EQ(again.input, u"");
}

TEST_F(SettingsFolder, PortraitLeavesTheFifthSlotUntouched) {
    CalculatorSettings landscape;
    landscape.slots[4] = {true, 42, 0};
    ASSERT_TRUE(saveSettings(landscape, true, path_));

    // A portrait run neither reads nor writes slot 5...
    CalculatorSettings portrait;
    ASSERT_TRUE(loadSettings(portrait, false, path_));
    EXPECT_FALSE(portrait.slots[4].occupied);
    // Changed in memory only. The save must carry over the slot 5 values already in the file while
    // it updates the rest, which is why AngleMode comes back as 1 below and the slot still as 42.
    portrait.slots[4] = {true, 7, 7};
    portrait.angleMode = 1;
    ASSERT_TRUE(saveSettings(portrait, false, path_));

    // ...so a later landscape run finds what the first one left.
    CalculatorSettings again;
    ASSERT_TRUE(loadSettings(again, true, path_));
    EXPECT_TRUE(again.slots[4].occupied);
    EXPECT_EQ(again.slots[4].re, 42);
    EXPECT_EQ(again.angleMode, 1);
}

TEST_F(SettingsFolder, ValuesOutOfRangeLeaveTheirFields) {
    writeFile(
        "[Software\\Brantwick\\Vellmark]\n"
        "\"AngleMode\"=dword:00000007\n"
        "\"ShowFractions\"=dword:00000002\n"  // only 1 means set
        "\"LockAnswers\"=\"1\"\n"             // a text where a number belongs
        "\"Memory1a\"=\"12.5abc\"\n"
        "\"Memory1b\"=\"\"\n"
        "\"Memory2a\"=\"inf\"\n");
    // The fields start with values that differ from what a wrong reading would give, so keeping a
    // field and resetting it can be told apart.
    CalculatorSettings settings;
    settings.angleMode = 1;
    settings.showFractions = true;
    settings.lockAnswers = true;
    settings.slots[0].im = 5;
    settings.slots[1].re = 5;
    ASSERT_TRUE(loadSettings(settings, false, path_));
    // The rules differ by kind. An angle mode of 7 is ignored and the field stays 1, but a flag of
    // 2 is read as not set. A value of the wrong type counts as absent, so lockAnswers stays true.
    EXPECT_EQ(settings.angleMode, 1);
    EXPECT_FALSE(settings.showFractions);
    EXPECT_TRUE(settings.lockAnswers);
    // Slot texts are read as far as they form a number, so "12.5abc" gives 12.5. An empty text and
    // "inf" give 0 and do overwrite the 5 set above.
    EXPECT_EQ(settings.slots[0].re, 12.5);
    EXPECT_EQ(settings.slots[0].im, 0);
    EXPECT_EQ(settings.slots[1].re, 0);
}

// The shortest text that reads back to the same double, for every double.
TEST(SlotValueText, ShortestTextThatReadsBack) {
    EXPECT_EQ(slotValueText(0.5), u"0.5");
    EXPECT_EQ(slotValueText(-3), u"-3");
    EXPECT_EQ(slotValueText(1.0 / 3), u"0.3333333333333333");
    EXPECT_EQ(slotValueText(1e300), u"1e+300");
    // A fixed seed repeats the same values on each run. Taking random bit patterns rather than
    // random numbers spreads them over the whole range of exponents and both signs.
    std::mt19937_64 random(5);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 2000; ++i) {
        double value = std::bit_cast<double>(bits(random));
        // Infinities and NaN are left out: a NaN is not equal even to itself, and slot values are
        // finite.
        if (!std::isfinite(value)) continue;
        EXPECT_EQ(readSlotValue(slotValueText(value)), value) << slotValueText(value).size();
    }
    // The edges that random patterns would hardly hit: the largest double, the smallest normal one
    // with a minus sign, and the smallest subnormal.
    for (double value : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::denorm_min()})
        EXPECT_EQ(readSlotValue(slotValueText(value)), value);
}

}  // namespace
}  // namespace vellmark
