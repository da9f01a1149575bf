/*
 * Builds skin archives in memory, some of them damaged on purpose, and checks what opening and
 * reading make of them. Opening checks the header and the directory tree and sets a status that
 * tells why an archive was refused. The place and size of a file's data are judged only when that
 * file is read, so an archive can open and still have files that fail. A failed read leaves the
 * output empty. The last tests use the disk to check how a file name is turned into a path.
 */
#include "platform/core/skin/archive.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/archive_builder.h"

namespace vellmark {
namespace {

using test::ArchiveBuilder;
using test::Bytes;
using test::deflateBytes;
using test::putU16;
using test::putU32;
using test::setU32;
using test::toBytes;

const Bytes kFontData = toBytes("font image bytes, font image bytes, font image bytes");
const Bytes kHeaderData = toBytes("header");

// "/" holding "header.bmp" (stored), "vga/" holding "font.png" (packed) and
// "help.png", and "empty/".
Bytes sampleArchive() {
    // Nodes are given in directory order: a directory states the number of its direct children,
    // and these follow it, each with its own subtree. The root's 3 are header.bmp, vga and empty;
    // font.png and help.png count only towards vga's 2.
    return ArchiveBuilder()
        .dir("/", 3)
        .stored("header.bmp", kHeaderData)
        .dir("vga", 2)
        .packed("font.png", kFontData)
        .stored("help.png", toBytes("?"))
        .dir("empty", 0)
        .build();
}

SkinArchive openSample() {
    SkinArchive archive;
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which does not
    // compile in a function that returns an archive.
    EXPECT_TRUE(archive.openBytes(sampleArchive()));
    return archive;
}

TEST(SkinArchive, ReadsStoredAndPackedFiles) {
    const SkinArchive archive = openSample();
    Bytes out;
    ASSERT_TRUE(archive.read(u"/header.bmp", out));
    EXPECT_EQ(out, kHeaderData);
    ASSERT_TRUE(archive.read(u"/vga/font.png", out));
    EXPECT_EQ(out, kFontData);
    ASSERT_TRUE(archive.read(u"/vga/help.png", out));
    EXPECT_EQ(out, toBytes("?"));
}

TEST(SkinArchive, PathLookupRules) {
    const SkinArchive archive = openSample();
    struct Case {
        std::u16string path;
        bool found;
    };
    const Case cases[] = {
        {u"/vga/font.png", true},
        {u"/VGA/font.png", false},  // names are case-sensitive
        {u"/vga/Font.png", false},
        {u"/vga", false},   // a directory at the end
        {u"/vga/", false},  // an empty last component
        {u"/empty", false},
        {u"/header.bmp/x", false},  // continuing below a file
        {u"vga/font.png", false},   // no leading slash
        {u"", false},
        {u"/", false},
        {u"/vga/font.pn", false},  // same prefix, other length
        {u"/vga/font.png2", false},
        {u"//vga/font.png", false},  // empty component in the middle
        {u"/vga/help.png", true},
        {u"/vga/font\u0170png", false},  // no 8-bit form
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that a failed read is seen to clear old content and not merely to
        // add none.
        Bytes out{1, 2, 3};
        EXPECT_EQ(archive.read(c.path, out), c.found) << std::string(c.path.begin(), c.path.end());
        EXPECT_EQ(archive.contains(c.path), c.found);
        if (!c.found) {
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(SkinArchive, RootNameMustPrefixThePath) {
    // An empty root name accepts every path, like "/".
    SkinArchive unnamed;
    ASSERT_TRUE(unnamed.openBytes(ArchiveBuilder().dir("", 1).stored("a.bmp", {7}).build()));
    EXPECT_TRUE(unnamed.contains(u"/a.bmp"));

    // A root named otherwise only accepts paths that begin with its name.
    SkinArchive named;
    ASSERT_TRUE(named.openBytes(ArchiveBuilder().dir("/s", 1).stored("a.bmp", {7}).build()));
    EXPECT_FALSE(named.contains(u"/a.bmp"));
    EXPECT_FALSE(named.contains(u"/t/a.bmp"));
}

// Equal names do not make an archive corrupt: the child stored first hides the later one.
TEST(SkinArchive, FirstOfTwoEqualNamesWins) {
    SkinArchive archive;
    ASSERT_TRUE(
        archive.openBytes(ArchiveBuilder().dir("/", 2).stored("a", {1}).stored("a", {2}).build()));
    Bytes out;
    ASSERT_TRUE(archive.read(u"/a", out));
    EXPECT_EQ(out, Bytes{1});
}

TEST(SkinArchive, NodesKeepTwoByteAlignmentWithThePadByte) {
    // Written by hand: root "" (4 bytes with its pad), directory "ab" (2 + 1 +
    // 2 + 1 pad = 6 bytes), directory "abc" (2 + 1 + 3 = 6 bytes, no pad),
    // file "x" (2 + 1 + 1 = 4 bytes, no pad, then 12 bytes).
    Bytes b = toBytes("GDvf");
    // The header is the magic at 0, the version at 4 and the directory's end at 8, so the root
    // node starts at 12.
    putU32(b, 1);
    putU32(b, 0);  // directory end, set below
    EXPECT_EQ(b.size(), 12u);
    // A directory node is a child count, a name length and the name, padded to an even size.
    // Missing one pad byte would make the reader take the next count from the wrong place.
    putU16(b, 1), b.push_back(0), b.push_back(0);  // root, name "", pad
    EXPECT_EQ(b.size(), 16u);
    putU16(b, 1), b.push_back(2), b.push_back('a'), b.push_back('b'), b.push_back(0);
    EXPECT_EQ(b.size(), 22u);
    putU16(b, 1), b.push_back(3), b.push_back('a'), b.push_back('b'), b.push_back('c');
    EXPECT_EQ(b.size(), 28u);
    // 65535 in place of a child count marks a file. Its three numbers are the size, the packed
    // size, which is 0 for stored data, and the offset from the start of the archive.
    putU16(b, 65535), b.push_back(1), b.push_back('x');
    putU32(b, 3), putU32(b, 0), putU32(b, 48);
    EXPECT_EQ(b.size(), 44u);
    // The directory ends at 44 but the data starts at 48: a file is found by its own offset, so a
    // gap is allowed.
    setU32(b, 8, 44);
    b.insert(b.end(), {0, 0, 0, 0, 'x', 'y', 'z'});  // data at 48

    SkinArchive archive;
    ASSERT_TRUE(archive.openBytes(b));
    Bytes out;
    ASSERT_TRUE(archive.read(u"/ab/abc/x", out));
    EXPECT_EQ(out, toBytes("xyz"));
}

TEST(SkinArchive, RefusesBadHeaders) {
    Bytes badMagic = sampleArchive();
    badMagic[3] = 'F';
    Bytes badVersion = sampleArchive();
    setU32(badVersion, 4, 2);
    Bytes versionZero = sampleArchive();
    setU32(versionZero, 4, 0);
    Bytes endPastFile = sampleArchive();
    setU32(endPastFile, 8, static_cast<std::uint32_t>(endPastFile.size() + 1));
    Bytes endTooEarly = sampleArchive();  // the directory runs past its end
    // 30 falls inside the first file's node: the root takes bytes 12 to 15, the mark, name and pad
    // of header.bmp 16 to 29, and its three numbers would need 30 to 41.
    setU32(endTooEarly, 8, 30);
    Bytes endBeforeRoot = sampleArchive();
    setU32(endBeforeRoot, 8, 4);

    struct Case {
        const char* what;
        Bytes bytes;
        ArchiveStatus status;
    };
    // The status names the first check that fails, in the order magic, version, directory. The
    // bare magic passes the first and fails for want of a version.
    const Case cases[] = {
        {"empty", {}, ArchiveStatus::BadMagic},
        {"three bytes", toBytes("GDv"), ArchiveStatus::BadMagic},
        {"bad magic", badMagic, ArchiveStatus::BadMagic},
        {"magic only", toBytes("GDvf"), ArchiveStatus::BadVersion},
        {"bad version", badVersion, ArchiveStatus::BadVersion},
        {"version zero", versionZero, ArchiveStatus::BadVersion},
        {"no directory end", Bytes{'G', 'D', 'v', 'f', 1, 0, 0, 0}, ArchiveStatus::Corrupt},
        {"end past file", endPastFile, ArchiveStatus::Corrupt},
        {"end too early", endTooEarly, ArchiveStatus::Corrupt},
        {"end before root", endBeforeRoot, ArchiveStatus::Corrupt},
    };
    for (const Case& c : cases) {
        SkinArchive archive;
        EXPECT_FALSE(archive.openBytes(c.bytes)) << c.what;
        EXPECT_EQ(archive.status(), c.status) << c.what;
        EXPECT_FALSE(archive.isOpen()) << c.what;
        Bytes out;
        EXPECT_FALSE(archive.read(u"/header.bmp", out)) << c.what;
    }
}

TEST(SkinArchive, RefusesADirectoryWhoseCountRunsPastItsEnd) {
    // The root claims 40000 children but holds one.
    Bytes b = ArchiveBuilder().dir("/", 40000).stored("a", {1}).build();
    SkinArchive archive;
    EXPECT_FALSE(archive.openBytes(b));
    EXPECT_EQ(archive.status(), ArchiveStatus::Corrupt);
}

TEST(SkinArchive, RefusesNestingBeyondAnyRealSkin) {
    ArchiveBuilder deep;
    // The counts are right here, so depth alone is the reason for refusal. Each level costs only
    // four bytes, so without a limit a small file could exhaust the stack of a recursive reader.
    for (int i = 0; i < 5000; ++i) deep.dir("d", 1);
    deep.stored("f", {1});
    SkinArchive archive;
    EXPECT_FALSE(archive.openBytes(deep.build()));
    EXPECT_EQ(archive.status(), ArchiveStatus::Corrupt);
}

TEST(SkinArchive, FileDataOutsideTheArchiveIsNotRead) {
    const Bytes content = toBytes("content");
    // The text is 14 bytes long, so the sizes 13 and 15 below are each wrong by one. Packed data
    // must unpack to exactly the stated size.
    const Bytes packedContent = deflateBytes(toBytes("packed content"));
    // Added to the data's offset in 32 bits, this wraps round to a small number that would pass a
    // comparison with the archive's size.
    const std::uint32_t huge = 0xfffffff0u;
    SkinArchive archive;
    ASSERT_TRUE(
        archive.openBytes(ArchiveBuilder()
                              .dir("/", 6)
                              .file("long", content, 1000, 0)  // size past the end
                              .file("huge", content, huge, 0)  // offset + size wraps
                              .file("packlong", packedContent, 14, 5000)
                              .file("short", packedContent, 13, packedContent.size())
                              .file("over", packedContent, 15, packedContent.size())
                              .file("forged", packedContent, 60'000'000, packedContent.size())
                              .build()));
    for (const char16_t* path :
         {u"/long", u"/huge", u"/packlong", u"/short", u"/over", u"/forged"}) {
        Bytes out;
        EXPECT_FALSE(archive.read(path, out)) << std::u16string(path).size();
        EXPECT_TRUE(out.empty());
    }
}

TEST(SkinArchive, DamagedPackedDataIsAFailedRead) {
    Bytes packedContent = deflateBytes(kFontData);
    packedContent[packedContent.size() / 2] ^= 0x55;
    packedContent[packedContent.size() - 1] ^= 0x55;  // the checksum
    SkinArchive archive;
    // The directory is intact, so opening succeeds and the damage shows only on reading. "plain
    // text" is no zlib stream from its first byte: the low four bits must be 8, and those of 'p'
    // are 0.
    ASSERT_TRUE(
        archive.openBytes(ArchiveBuilder()
                              .dir("/", 2)
                              .file("bad", packedContent, kFontData.size(), packedContent.size())
                              .file("notzlib", toBytes("plain text"), 10, 10)
                              .build()));
    Bytes out;
    EXPECT_FALSE(archive.read(u"/bad", out));
    EXPECT_FALSE(archive.read(u"/notzlib", out));
}

TEST(SkinArchive, SurvivesEveryDamagedByte) {
    const Bytes good = sampleArchive();
    // Success or failure is left open, since some copies are not damaged at all: setting byte 4 to
    // 0x01 writes the version it already had. What counts is that reading ends normally and the
    // output stays within bounds.
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (std::uint8_t value : {0x00, 0x01, 0x7f, 0xff}) {
            Bytes bad = good;
            bad[i] = value;
            SkinArchive archive;
            if (!archive.openBytes(bad)) continue;
            Bytes out;
            for (const char16_t* path : {u"/header.bmp", u"/vga/font.png", u"/vga/help.png"}) {
                if (archive.read(path, out)) {
                    // Deflate expands data by at most about 1032 to 1, so a larger result could
                    // not come from the archive's own bytes.
                    EXPECT_LE(out.size(), bad.size() * 1100);
                }
            }
        }
    }
    // Every truncation as well.
    for (std::size_t n = 0; n < good.size(); ++n) {
        SkinArchive archive;
        Bytes cut(good.begin(), good.begin() + n);
        if (!archive.openBytes(cut)) continue;
        Bytes out;
        // A cut archive may fail to open or to read, but a read that reports success has to
        // deliver the right content.
        EXPECT_FALSE(archive.read(u"/vga/help.png", out) && out != toBytes("?"));
    }
}

class TempArchiveFile {
  public:
    explicit TempArchiveFile(std::string path) : path_(std::move(path)) {
        const Bytes b = sampleArchive();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test opens it.
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    ~TempArchiveFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

TEST(SkinArchive, OpensFilesByAbsolutePathAndBesideTheProgram) {
    // The process id keeps test runs side by side from overwriting or removing each other's file.
    const std::string name = "skin-test-" + std::to_string(::getpid()) + ".vfs";
    const std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    TempArchiveFile file(folder + name);

    SkinArchive besideProgram;
    EXPECT_TRUE(besideProgram.open(name));
    EXPECT_TRUE(besideProgram.contains(u"/vga/font.png"));

    SkinArchive absolute;
    EXPECT_TRUE(absolute.open(file.path()));
    absolute.close();
    EXPECT_FALSE(absolute.isOpen());
    EXPECT_FALSE(absolute.contains(u"/vga/font.png"));
}

TEST(SkinArchive, AMissingFileIsNotFound) {
    SkinArchive archive;
    EXPECT_FALSE(archive.open("no-such-archive.vfs"));
    EXPECT_EQ(archive.status(), ArchiveStatus::NotFound);
    EXPECT_FALSE(archive.open("/no/such/folder/windows.vfs"));
    EXPECT_EQ(archive.status(), ArchiveStatus::NotFound);
    EXPECT_FALSE(archive.open(programFolder()));  // a folder is no archive
    EXPECT_EQ(archive.status(), ArchiveStatus::NotFound);
}

// A leading slash, a leading backslash or a drive letter with its colon marks a full path, which
// comes back unchanged, separators included. Other names are appended to the program's folder,
// which already ends in a slash.
TEST(SkinArchive, NamesBesideTheProgram) {
    EXPECT_EQ(besideProgram("/abs/a.vfs"), "/abs/a.vfs");
    EXPECT_EQ(besideProgram("\\windows\\a.vfs"), "\\windows\\a.vfs");
    EXPECT_EQ(besideProgram("c:\\a.vfs"), "c:\\a.vfs");
    EXPECT_EQ(besideProgram("a.vfs"), programFolder() + "a.vfs");
}

}  // namespace
}  // namespace vellmark
