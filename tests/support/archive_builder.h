/*
 * Assembles an archive in memory as a 12-byte header, a directory and then the file data. Nodes
 * are appended in call order, with data collected separately because its final position depends on
 * the directory's full size. build() joins the parts and patches each file's offset.
 */
#pragma once
// Skin archives made in memory for tests: nodes written in directory order,
// file data after the directory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vellmark::test {

using Bytes = std::vector<std::uint8_t>;

// Low byte first; bits above the sixteenth are dropped.
inline void putU16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

inline void putU32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}

// Overwrites four bytes already present, so pos + 3 must lie inside the buffer.
inline void setU32(Bytes& b, std::size_t pos, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = (v >> (8 * i)) & 0xff;
}

inline Bytes toBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

inline Bytes deflateBytes(const Bytes& in) {
    uLongf size = compressBound(in.size());
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, in.data(), in.size()), Z_OK);
    // compress() has replaced the worst-case bound in size with the real length, so the unused
    // tail is cut.
    out.resize(size);
    return out;
}

// Writes an archive node by node in directory order; file data goes after the
// directory and the offsets are filled in by build().
class ArchiveBuilder {
  public:
    ArchiveBuilder& dir(const std::string& name, std::uint16_t count) {
        nodeHead(name, count);
        return *this;
    }
    ArchiveBuilder& stored(const std::string& name, const Bytes& content) {
        // A packed size of 0 marks content kept uncompressed.
        return file(name, content, content.size(), 0);
    }
    ArchiveBuilder& packed(const std::string& name, const Bytes& content) {
        const Bytes z = deflateBytes(content);
        return file(name, z, content.size(), z.size());
    }
    // A file with every field as given.
    ArchiveBuilder& file(const std::string& name, const Bytes& data, std::uint32_t size,
                         std::uint32_t packedSize) {
        // 65535 in the count field marks a file, so a directory cannot use that count.
        nodeHead(name, 65535);
        putU32(dir_, size);
        putU32(dir_, packedSize);
        // Must run before the placeholder and data are appended, while both sizes still give their
        // start positions.
        fixups_.push_back({dir_.size(), data_.size()});
        putU32(dir_, 0);
        data_.insert(data_.end(), data.begin(), data.end());
        return *this;
    }
    Bytes build() const {
        Bytes out = toBytes("GDvf");
        putU32(out, 1);
        putU32(out, static_cast<std::uint32_t>(12 + dir_.size()));
        const std::size_t dirStart = out.size();
        out.insert(out.end(), dir_.begin(), dir_.end());
        const std::size_t dataStart = out.size();
        out.insert(out.end(), data_.begin(), data_.end());
        for (const auto& [field, offset] : fixups_) {
            // Offsets count from the archive's start. A lone file "a" has a 16-byte directory with
            // its offset field at 12, so byte 24 receives 28.
            setU32(out, dirStart + field, static_cast<std::uint32_t>(dataStart + offset));
        }
        return out;
    }

  private:
    void nodeHead(const std::string& name, std::uint16_t count) {
        putU16(dir_, count);
        dir_.push_back(static_cast<std::uint8_t>(name.size()));
        dir_.insert(dir_.end(), name.begin(), name.end());
        // Pads the length byte plus name to an even size: "ab" takes 3 bytes and gains a zero, "a"
        // takes 2 and gains none.
        if ((1 + name.size()) % 2 != 0) dir_.push_back(0);
    }

    Bytes dir_;
    Bytes data_;
    std::vector<std::pair<std::size_t, std::size_t>> fixups_;
};

}  // namespace vellmark::test
