#pragma once
// Writes a skin archive ("GDvf", version 1) from a folder tree.
#include <cstdint>
#include <string>
#include <vector>

namespace vellmark::tools {

struct ArchiveEntry {
    std::string name;
    bool isFile = false;
    std::vector<std::uint8_t> data;      // files: the bytes as read
    std::vector<ArchiveEntry> children;  // folders: in name order
};

enum class Packing {
    Auto,    // pack a file when zlib makes it smaller, else store it
    Stored,  // store every file
    Packed,  // pack every file
};

// Reads `folder` and everything below it; the root entry is named "/".
// False (with a message) when the folder cannot be read or a name or folder is
// too large for the format.
bool readFolder(const std::string& folder, ArchiveEntry& root, std::string& error);

// The bytes of an archive holding `root`.
bool writeArchive(const ArchiveEntry& root, Packing packing, std::vector<std::uint8_t>& out,
                  std::string& error);

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace vellmark::tools
