/*
 * Reads a folder into a tree of ArchiveEntry nodes and turns such a tree into the bytes of a skin
 * archive. The archive is a 12-byte header, a directory of nodes, then the file contents. Writer
 * fills the directory and the contents side by side in one walk, and writeArchive joins them and
 * patches in the file offsets, which are known only once the directory is complete.
 */
#include "tools/skin/archive_writer.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vellmark::tools {

namespace fs = std::filesystem;

namespace {

// Stands in the field that holds a folder's child count, so a folder must have fewer entries than
// this.
constexpr std::uint16_t kFileMarker = 65535;

void putU16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void putU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

// Overwrites four bytes already in the buffer, low byte first like putU32; pos + 4 must not pass
// its end.
void setU32(std::vector<std::uint8_t>& b, std::size_t pos, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = (v >> (8 * i)) & 0xff;
}

bool readBytes(const fs::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Fills an entry whose name the caller has already set, calling itself for each child. On failure
// the entry may be half filled.
bool readEntry(const fs::path& path, ArchiveEntry& entry, std::string& error) {
    // The directory stores the name's length in a single byte.
    if (entry.name.size() > 255) {
        error = "name longer than 255 bytes: " + path.string();
        return false;
    }
    if (fs::is_directory(path)) {
        std::vector<fs::path> items;
        for (const auto& item : fs::directory_iterator(path)) items.push_back(item.path());
        // Directory iteration has no fixed order; sorting makes the same folder give the same
        // archive.
        std::sort(items.begin(), items.end());
        if (items.size() >= kFileMarker) {
            error = "too many entries in " + path.string();
            return false;
        }
        for (const fs::path& item : items) {
            ArchiveEntry child;
            child.name = item.filename().string();
            if (!readEntry(item, child, error)) return false;
            entry.children.push_back(std::move(child));
        }
        return true;
    }
    entry.isFile = true;
    if (!readBytes(path, entry.data)) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

// Returns an empty vector on failure, which Writer::node takes as a reason to store the file raw.
std::vector<std::uint8_t> deflateBytes(const std::vector<std::uint8_t>& in) {
    uLongf size = compressBound(in.size());
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, in.data(), in.size(), Z_BEST_COMPRESSION) != Z_OK) return {};
    out.resize(size);
    return out;
}

struct Writer {
    Packing packing;
    std::vector<std::uint8_t> directory;
    std::vector<std::uint8_t> data;
    // Directory positions of data-offset fields and the data-relative offsets.
    std::vector<std::pair<std::size_t, std::size_t>> fixups;

    // Writes a folder's node directly before those of its children, so the child count alone is
    // enough to rebuild the tree.
    void node(const ArchiveEntry& e) {
        putU16(directory, e.isFile ? kFileMarker : static_cast<std::uint32_t>(e.children.size()));
        directory.push_back(static_cast<std::uint8_t>(e.name.size()));
        directory.insert(directory.end(), e.name.begin(), e.name.end());
        // Pads the length byte plus name to an even size: "ab" takes 3 bytes and gets a zero, "a"
        // takes 2 and gets none.
        if ((1 + e.name.size()) % 2 != 0) directory.push_back(0);
        if (!e.isFile) {
            for (const ArchiveEntry& child : e.children) node(child);
            return;
        }
        std::vector<std::uint8_t> packed;
        if (packing != Packing::Stored && !e.data.empty()) packed = deflateBytes(e.data);
        // Under Auto a tie stays raw; empty files are raw in every mode.
        const bool pack =
            !packed.empty() && (packing == Packing::Packed || packed.size() < e.data.size());
        putU32(directory, static_cast<std::uint32_t>(e.data.size()));
        putU32(directory, pack ? static_cast<std::uint32_t>(packed.size()) : 0);
        // Must run before the contents are appended, while data.size() is still this file's start.
        fixups.push_back({directory.size(), data.size()});
        putU32(directory, 0);
        const std::vector<std::uint8_t>& bytes = pack ? packed : e.data;
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
};

}  // namespace

bool readFolder(const std::string& folder, ArchiveEntry& root, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "not a folder: " + folder;
        return false;
    }
    // Built aside so that root stays untouched when reading fails.
    ArchiveEntry top;
    top.name.push_back('/');
    if (!readEntry(folder, top, error)) return false;
    root = std::move(top);
    return true;
}

bool writeArchive(const ArchiveEntry& root, Packing packing, std::vector<std::uint8_t>& out,
                  std::string& error) {
    Writer w{packing, {}, {}, {}};
    w.node(root);
    // Offsets are 32 bits wide, so the total is checked before out is changed.
    const std::uint64_t total = 12 + w.directory.size() + w.data.size();
    if (total > 0xffffffffull) {
        error = "archive larger than 4 GiB";
        return false;
    }
    out.assign({'G', 'D', 'v', 'f'});
    putU32(out, 1);
    putU32(out, static_cast<std::uint32_t>(12 + w.directory.size()));
    const std::size_t dirStart = out.size();
    out.insert(out.end(), w.directory.begin(), w.directory.end());
    const std::size_t dataStart = out.size();
    out.insert(out.end(), w.data.begin(), w.data.end());
    // With a root holding one raw file "ab", the directory is 4 + 18 = 22 bytes and the contents
    // start at 34; the offset field at directory position 18 lies at byte 30 and receives 34.
    for (const auto& [field, offset] : w.fixups) {
        setU32(out, dirStart + field, static_cast<std::uint32_t>(dataStart + offset));
    }
    return true;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
    if (!outFile) return false;
    outFile.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(outFile);
}

}  // namespace vellmark::tools
