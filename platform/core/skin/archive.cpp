#include "platform/core/skin/archive.h"

#include <unistd.h>

#include "platform/core/codecs.h"
#if VELLMARK_ZLIB_PNG
#include <zlib.h>
#endif

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace vellmark {

namespace {

constexpr std::uint16_t kFileMarker = 65535;
constexpr std::uint32_t kHeaderSize = 12;
// Deeper directory trees than this are refused as corrupt; it keeps the
// recursive reader's stack small whatever the file says.
constexpr int kMaxDirectoryDepth = 64;
// Archive files larger than this are not read at all.
constexpr std::uint64_t kMaxArchiveFileSize = 512ull * 1024ull * 1024ull;

std::uint16_t readU16(const std::vector<std::uint8_t>& b, std::uint32_t pos) {
    return static_cast<std::uint16_t>(b[pos] | (b[pos + 1] << 8));
}

std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::uint32_t pos) {
    return static_cast<std::uint32_t>(b[pos]) | (static_cast<std::uint32_t>(b[pos + 1]) << 8) |
           (static_cast<std::uint32_t>(b[pos + 2]) << 16) |
           (static_cast<std::uint32_t>(b[pos + 3]) << 24);
}

// True when `count` bytes starting at `pos` lie before `end` (no overflow).
bool fits(std::uint64_t pos, std::uint64_t count, std::uint64_t end) {
    return pos <= end && count <= end - pos;
}

// Narrows a UTF-16 path to the archive's 8-bit names. Code units above 255 have
// no 8-bit form; such a path cannot name anything.
std::optional<std::string> narrowPath(std::u16string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char16_t c : path) {
        if (c > 255) return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

bool readWholeFile(const std::string& name, std::vector<std::uint8_t>& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(name, ec)) return false;
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxArchiveFileSize) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) return false;
    return true;
}

#if VELLMARK_ZLIB_PNG
// Inflates a zlib stream into exactly `size` bytes. The output never grows past
// `size`; a stream that ends early, runs long or is damaged is refused.
bool inflateExactly(const std::uint8_t* packed, std::uint32_t packedSize, std::uint32_t size,
                    std::vector<std::uint8_t>& out) {
    // zlib cannot expand data by more than about 1032 to 1: a larger stated
    // size is forged, and is refused before anything is allocated for it.
    if (static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(packedSize) * 1032u + 64u) {
        return false;
    }
    out.assign(size, 0);
    Bytef spare = 0;  // zlib wants a valid output pointer even for no output
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(packed);
    zs.avail_in = packedSize;
    zs.next_out = size > 0 ? out.data() : &spare;
    zs.avail_out = size;
    // With the output exactly `size` long, a stream holding more data stops
    // short of its end and is refused like a damaged one.
    const int rc = inflate(&zs, Z_FINISH);
    const bool ok = rc == Z_STREAM_END && zs.total_out == size;
    inflateEnd(&zs);
    if (!ok) out.clear();
    return ok;
}
#else
// Without zlib a packed file cannot be read.
bool inflateExactly(const std::uint8_t*, std::uint32_t, std::uint32_t,
                    std::vector<std::uint8_t>& out) {
    out.clear();
    return false;
}
#endif

}  // namespace

std::string programFolder() {
    std::string buf(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
    buf.resize(static_cast<std::size_t>(n));
    const std::size_t slash = buf.rfind('/');
    if (slash == std::string::npos) return {};
    return buf.substr(0, slash + 1);
}

std::string besideProgram(const std::string& fileName) {
    // Absolute names: a leading separator (either kind) or a drive letter.
    const bool absolute =
        !fileName.empty() && (fileName[0] == '/' || fileName[0] == '\\' ||
                              (fileName.size() >= 3 && fileName[1] == ':' && fileName[2] == '\\'));
    if (absolute) return fileName;
    return programFolder() + fileName;
}

std::string findProgramData(const std::string& fileName) {
    const std::string beside = besideProgram(fileName);
    std::error_code ec;
    if (beside == fileName || std::filesystem::exists(beside, ec)) return beside;
    const std::filesystem::path installed =
        (std::filesystem::path(programFolder()) / kInstalledDataFolder / fileName)
            .lexically_normal();
    return std::filesystem::exists(installed, ec) ? installed.string() : beside;
}

bool SkinArchive::open(const std::string& fileName) {
    close();
    const std::string found = besideProgram(fileName);
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(found, bytes)) {
        fileName_ = found;
        status_ = ArchiveStatus::NotFound;
        return false;
    }
    openBytes(std::move(bytes));
    fileName_ = found;
    return isOpen();
}

bool SkinArchive::openBytes(std::vector<std::uint8_t> bytes) {
    close();
    bytes_ = std::move(bytes);
    if (!parse()) {
        bytes_.clear();
        bytes_.shrink_to_fit();
        root_ = Node{};
        return false;
    }
    status_ = ArchiveStatus::Ok;
    return true;
}

void SkinArchive::close() {
    fileName_.clear();
    bytes_.clear();
    bytes_.shrink_to_fit();
    root_ = Node{};
    status_ = ArchiveStatus::Closed;
}

bool SkinArchive::parse() {
    if (bytes_.size() < 4 || std::memcmp(bytes_.data(), "GDvf", 4) != 0) {
        status_ = ArchiveStatus::BadMagic;
        return false;
    }
    if (bytes_.size() < 8 || readU32(bytes_, 4) != 1) {
        status_ = ArchiveStatus::BadVersion;
        return false;
    }
    status_ = ArchiveStatus::Corrupt;
    if (bytes_.size() < kHeaderSize) return false;
    const std::uint32_t end = readU32(bytes_, 8);
    // The directory must lie inside the file as well as before its stated end.
    if (end > bytes_.size()) return false;
    std::uint32_t pos = kHeaderSize;
    return parseNode(pos, end, 0, root_);
}

bool SkinArchive::parseNode(std::uint32_t& pos, std::uint32_t end, int depth, Node& node) const {
    if (depth > kMaxDirectoryDepth) return false;
    if (!fits(pos, 3, end)) return false;
    const std::uint16_t count = readU16(bytes_, pos);
    const std::uint8_t nameLength = bytes_[pos + 2];
    pos += 3;
    if (!fits(pos, nameLength, end)) return false;
    node.name.assign(reinterpret_cast<const char*>(&bytes_[pos]), nameLength);
    pos += nameLength;
    if ((1 + nameLength) % 2 != 0) {
        if (!fits(pos, 1, end)) return false;
        pos += 1;
    }
    if (count == kFileMarker) {
        if (!fits(pos, 12, end)) return false;
        node.isFile = true;
        node.size = readU32(bytes_, pos);
        node.packedSize = readU32(bytes_, pos + 4);
        node.dataOffset = readU32(bytes_, pos + 8);
        pos += 12;
        return true;
    }
    // Each child takes at least 4 bytes, so the loop is bounded by the
    // directory's size whatever the count says.
    node.children.reserve(std::min<std::uint32_t>(count, (end - pos) / 4));
    for (std::uint16_t i = 0; i < count; ++i) {
        Node child;
        if (!parseNode(pos, end, depth + 1, child)) return false;
        node.children.push_back(std::move(child));
    }
    return true;
}

const SkinArchive::Node* SkinArchive::find(std::u16string_view path16) const {
    if (!isOpen()) return nullptr;
    const std::optional<std::string> narrowed = narrowPath(path16);
    if (!narrowed || narrowed->empty() || (*narrowed)[0] != '/') return nullptr;
    const std::string& path = *narrowed;
    // The root's own name must be a prefix of the path ("/" and "" accept all).
    if (path.compare(0, root_.name.size(), root_.name) != 0) return nullptr;

    const Node* current = &root_;
    std::size_t start = 1;  // components follow the leading '/'
    while (true) {
        const std::size_t slash = path.find('/', start);
        const bool last = slash == std::string::npos;
        const std::string_view component(path.data() + start, (last ? path.size() : slash) - start);
        if (current->isFile) return nullptr;
        const Node* next = nullptr;
        for (const Node& child : current->children) {
            if (child.name == component) {
                next = &child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        if (last) return next->isFile && !component.empty() ? next : nullptr;
        if (next->isFile) return nullptr;
        current = next;
        start = slash + 1;
    }
}

bool SkinArchive::contains(std::u16string_view path) const {
    return find(path) != nullptr;
}

std::optional<SkinArchive::FileInfo> SkinArchive::fileInfo(std::u16string_view path) const {
    const Node* node = find(path);
    if (node == nullptr) return std::nullopt;
    return FileInfo{node->size, node->packedSize, node->dataOffset};
}

bool SkinArchive::read(std::u16string_view path, std::vector<std::uint8_t>& out) const {
    out.clear();
    const Node* node = find(path);
    if (node == nullptr) return false;
    if (node->size > kMaxArchiveMemberSize) return false;
    if (node->packedSize == 0) {
        if (!fits(node->dataOffset, node->size, bytes_.size())) return false;
        out.assign(bytes_.begin() + node->dataOffset,
                   bytes_.begin() + node->dataOffset + node->size);
        return true;
    }
    if (!fits(node->dataOffset, node->packedSize, bytes_.size())) return false;
    return inflateExactly(bytes_.data() + node->dataOffset, node->packedSize, node->size, out);
}

}  // namespace vellmark
