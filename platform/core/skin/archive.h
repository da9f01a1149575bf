#pragma once
// The skin archive: one read-only file ("windows.vfs") holding every picture and
// font of the calculator in a small directory tree.
//
// File layout, little-endian, offsets from the start of the file:
//   0  "GDvf"
//   4  version (u32, must be 1)
//   8  end of the directory (u32): first byte after it
//   12 the root node, written depth-first
// Node (at an even offset): count (u16; 65535 marks a file), name length L (u8),
// L name bytes, one pad byte when 1 + L is odd; a file then has size, packed
// size (0 = stored) and data offset (three u32); a directory has its count
// children.
//
// Everything read from the file is checked against its bounds: a damaged or
// hostile archive makes open() or read() return false, never read outside the
// file or allocate without bound.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellmark {

enum class ArchiveStatus {
    Closed,      // nothing opened yet, or closed
    Ok,          // open and usable
    NotFound,    // the file could not be read
    BadMagic,    // the first four bytes are not "GDvf"
    BadVersion,  // the version is not 1
    Corrupt,     // the directory runs past its end (or past the file)
};

// Largest file the reader accepts from an archive, after inflating. Skin images
// are far smaller; the bound keeps a forged size from exhausting memory.
inline constexpr std::uint32_t kMaxArchiveMemberSize = 64u * 1024u * 1024u;

class SkinArchive {
  public:
    // Opens an archive file. A name that is not absolute is taken relative to
    // the folder of the running program.
    bool open(const std::string& fileName);
    // Opens an archive held in memory (the bytes of a whole archive file).
    bool openBytes(std::vector<std::uint8_t> bytes);
    void close();

    bool isOpen() const { return status_ == ArchiveStatus::Ok; }
    ArchiveStatus status() const { return status_; }
    // The file the last open() tried, as found (beside the program when the
    // name was relative); empty after openBytes().
    const std::string& fileName() const { return fileName_; }

    // Finds the file at `path` ("/vga/font.png") and copies or inflates its
    // bytes into `out`. False when the path is not found, the data lies outside
    // the archive or does not inflate to exactly its size.
    bool read(std::u16string_view path, std::vector<std::uint8_t>& out) const;
    // True when `path` names a file of the archive.
    bool contains(std::u16string_view path) const;

    struct FileInfo {
        std::uint32_t size = 0;        // bytes once read
        std::uint32_t packedSize = 0;  // 0 when stored as is
        std::uint32_t dataOffset = 0;
    };
    // The directory entry of the file at `path`.
    std::optional<FileInfo> fileInfo(std::u16string_view path) const;

  private:
    struct Node {
        std::string name;
        bool isFile = false;
        std::uint32_t size = 0;
        std::uint32_t packedSize = 0;
        std::uint32_t dataOffset = 0;
        std::vector<Node> children;
    };

    bool parse();
    bool parseNode(std::uint32_t& pos, std::uint32_t end, int depth, Node& node) const;
    const Node* find(std::u16string_view path) const;

    std::string fileName_;
    std::vector<std::uint8_t> bytes_;
    Node root_;
    ArchiveStatus status_ = ArchiveStatus::Closed;
};

// The folder of the running program, with a trailing '/'; empty if unknown.
std::string programFolder();
// `fileName` as is when absolute, else placed in the program's folder.
std::string besideProgram(const std::string& fileName);

// The folder an install puts the program's data in, relative to the
// program's own folder (bin/ beside share/).
inline constexpr const char* kInstalledDataFolder = "../share/vellmark/";
// Where the program finds a data file of its own: beside the program (as it
// is built), else in the installed data folder; beside the program when the
// file is in neither place. The path is taken from where the program runs
// from, never from where it was built.
std::string findProgramData(const std::string& fileName);

}  // namespace vellmark
