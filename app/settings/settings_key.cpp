/*
 * Converts a set of named numbers and texts to lines of a text file and back. open() remembers the
 * path, checks the file's kind and size and hands its bytes to parse(), which passes the lines
 * after the header to readLine(); values then go in through set(), which keeps the ordered vector
 * and the name index in step. save() runs the other way, from serialize() to
 * writeFileAtomically(), and writes to the path given to open(), so open() has to come first, even
 * for a file that does not exist yet.
 */
#include "app/settings/settings_key.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/gfx/utf.h"

namespace vellmark {
namespace {

constexpr std::string_view kNumberPrefix = "dword:";

// serialize() writes this line first and parse() demands it before any value. The comparison is
// exact, so a header differing only in letter case is refused.
std::string headerLine() {
    return "[" + toUtf8(kSettingsKeyName) + "]";
}

// A folder from an environment variable, only when absolute.
std::string absoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    // An unset variable is caught before its first character is read; an empty one fails too,
    // since that character is the terminator.
    if (!value || value[0] != '/') return {};
    return value;
}

// Works on UTF-8 bytes: those of a character outside ASCII are all 0x80 or above, so none can be
// mistaken for a quote or backslash. The text a"b comes out as "a\"b".
void appendQuoted(std::string& out, std::u16string_view text) {
    out.push_back('"');
    for (char c : toUtf8(text)) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the cast, bytes from 0x80 up would be negative where char is signed and
                // would be escaped as control characters. Byte 0x01 becomes \x01, with the two
                // digits readQuoted() expects.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
                    out += escape;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted string starting at text[pos] == '"'; pos ends after the
// closing quote. False for a missing quote, an unknown escape or a text
// longer than the read buffer.
bool readQuoted(std::string_view text, std::size_t& pos, std::string& out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    ++pos;
    out.clear();
    while (pos < text.size()) {
        char c = text[pos++];
        if (c == '"') return true;
        if (c == '\\') {
            // A backslash as the last character has nothing to escape.
            if (pos >= text.size()) return false;
            char e = text[pos++];
            switch (e) {
                case '"':
                    c = '"';
                    break;
                case '\\':
                    c = '\\';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'x': {
                    // Both digits must lie within the text before they are looked at. For \x1f, hi
                    // is 1 and lo is 15, which gives byte 31.
                    if (pos + 2 > text.size()) return false;
                    int hi = hexDigit(text[pos]), lo = hexDigit(text[pos + 1]);
                    if (hi < 0 || lo < 0) return false;
                    c = static_cast<char>(hi * 16 + lo);
                    pos += 2;
                    break;
                }
                default:
                    return false;
            }
        }
        out.push_back(c);
        // Checked after each byte, so an overlong text stops here at 16384 bytes; readLine()
        // applies the exact limit once the text is UTF-16.
        if (out.size() > kMaxSettingsText * 4) return false;  // UTF-8 of the longest text
    }
    return false;
}

// Taking '\r' off the end lets files with CRLF line ends read like those with plain newlines. The
// result is a view into the caller's text, not a copy.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// "dword:0000002a" -> 42; exactly one to eight hexadecimal digits.
std::optional<std::uint32_t> readNumber(std::string_view s) {
    if (s.substr(0, kNumberPrefix.size()) != kNumberPrefix) return std::nullopt;
    s.remove_prefix(kNumberPrefix.size());
    // Eight hexadecimal digits fill exactly 32 bits, so the sum below cannot overflow.
    if (s.empty() || s.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Creates each leading part of the path in turn: for "/home/u/.config" that is "/home", "/home/u",
// then the whole. The search starts at 1 so that the leading slash does not yield an empty part.
bool makeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    std::size_t pos = 1;
    while (pos <= folder.size()) {
        std::size_t next = folder.find('/', pos);
        if (next == std::string::npos) next = folder.size();
        std::string part = folder.substr(0, next);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        pos = next + 1;
    }
    // mkdir() also reports EEXIST when a plain file has that name, so the end result is checked to
    // be a folder.
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// write() may take only part of the bytes; the loop goes on with the rest. A call interrupted by a
// signal is repeated rather than counted as a failure.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string settingsFilePath() {
    // A relative XDG_CONFIG_HOME counts as unset and leads on to HOME. Nothing is created here;
    // missing folders are made when the file is written.
    std::string folder = absoluteFolder("XDG_CONFIG_HOME");
    if (folder.empty()) {
        std::string home = absoluteFolder("HOME");
        if (home.empty()) return {};
        folder = home + "/.config";
    }
    // Each component of the key becomes a folder, the last one the file.
    std::string key = toUtf8(kSettingsKeyName);
    for (char& c : key)
        if (c == '\\') c = '/';
    return folder + "/" + key + ".ini";
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    // For a file directly under the root, such as "/a.ini", the part before the slash is empty and
    // has to be put back as "/".
    if (slash == 0) folder = "/";
    if (!makeFolders(folder)) return false;
    std::string temp = path + ".XXXXXX";
    // mkstemp() replaces the six X in place, so from here on temp holds the real name, which
    // rename() and unlink() need. removeStaleSaveFiles() recognises leftovers by this pattern, so
    // the two must change together.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // The bytes must be on disk before the rename; otherwise a power loss could leave the final
    // name on a file with missing content.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after a failed write; its own
    // error also prevents the rename.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself survives a power loss only once the folder is on disk.
    syncFolder(folder);
    return true;
}

SettingsKey::OpenResult SettingsKey::open(const std::string& path) {
    // Stored before any check, so that save() can create a file that was Missing. The old values
    // go at once too, and every result but Read leaves the key empty.
    path_ = path;
    clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? OpenResult::Missing : OpenResult::Unreadable;
    // Folders, pipes and devices are turned away before the stream is opened; opening a pipe could
    // block.
    if (!S_ISREG(st.st_mode)) return OpenResult::Unreadable;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxSettingsFileSize) return OpenResult::Damaged;
    std::ifstream in(path, std::ios::binary);
    if (!in) return OpenResult::Unreadable;
    // One byte more than the limit is asked for, so a file that grew after stat() is still noticed
    // as too large.
    std::string text(kMaxSettingsFileSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end early is normal and sets only the eof and fail bits; gcount() then tells
    // how much was read.
    if (in.bad()) return OpenResult::Unreadable;
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSettingsFileSize) return OpenResult::Damaged;
    if (!parse(text)) {
        clear();
        return OpenResult::Damaged;
    }
    return OpenResult::Read;
}

bool SettingsKey::save() const {
    if (path_.empty()) return false;
    return writeFileAtomically(path_, serialize());
}

// Only held values are written, so comments and skipped lines of the file read earlier are not in
// the result. The number 42 becomes dword:0000002a.
std::string SettingsKey::serialize() const {
    std::string out = headerLine() + "\n";
    for (const Entry& entry : values_) {
        appendQuoted(out, entry.name);
        out.push_back('=');
        if (const auto* number = std::get_if<std::uint32_t>(&entry.value)) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(*number));
            out += kNumberPrefix;
            out += digits;
        } else {
            appendQuoted(out, std::get<std::u16string>(entry.value));
        }
        out.push_back('\n');
    }
    return out;
}

// The index holds positions in values_, so both must be emptied together. path_ stays, as open()
// sets it just before calling this.
void SettingsKey::clear() {
    values_.clear();
    index_.clear();
    skippedLines_ = 0;
}

bool SettingsKey::parse(std::string_view text) {
    clear();
    // A UTF-8 byte order mark, which some editors put first, would otherwise make the header
    // comparison fail.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool sawHeader = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (!sawHeader) {
            // Anything before the key's header means this is not our file.
            if (line != headerLine()) return false;
            sawHeader = true;
            continue;
        }
        // A line that fails does not end the reading. A second bracketed header also lands here
        // and counts as skipped, since it does not start with a quote.
        if (!readLine(line)) ++skippedLines_;
    }
    // An empty file, or one of comments alone, never shows the header, so open() reports it as
    // Damaged.
    return sawHeader;
}

bool SettingsKey::readLine(std::string_view line) {
    std::size_t pos = 0;
    std::string name, textValue;
    // The equals sign must follow the name's closing quote directly; a space between them makes
    // the line unreadable.
    if (!readQuoted(line, pos, name) || pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    std::u16string wideName = fromUtf8(name);
    if (wideName.empty()) return false;
    if (pos < line.size() && line[pos] == '"') {
        // Anything left after the closing quote rejects the whole line, instead of keeping a value
        // that was perhaps cut short.
        if (!readQuoted(line, pos, textValue) || pos != line.size()) return false;
        std::u16string value = fromUtf8(textValue);
        if (value.size() > kMaxSettingsText) return false;
        set(wideName, std::move(value));
        return true;
    }
    auto number = readNumber(line.substr(pos));
    if (!number) return false;
    set(wideName, *number);
    return true;
}

// The pointer leads into values_, so it must not be kept across a set() that may append, or a
// clear().
const SettingsKey::Entry* SettingsKey::find(std::u16string_view name) const {
    auto at = index_.find(std::u16string(name));
    return at == index_.end() ? nullptr : &values_[at->second];
}

void SettingsKey::set(std::u16string_view name, Value value) {
    // The position offered is the one push_back() is about to fill. A name already known keeps its
    // place and takes the new value, even of the other type, so of two lines with the same name
    // the last one counts.
    auto [at, added] = index_.try_emplace(std::u16string(name), values_.size());
    if (added)
        values_.push_back(Entry{std::u16string(name), std::move(value)});
    else
        values_[at->second].value = std::move(value);
}

// A value of the other type is reported like an absent one, so callers keep their default instead
// of getting a conversion.
std::optional<std::uint32_t> SettingsKey::number(std::u16string_view name) const {
    const Entry* entry = find(name);
    if (!entry) return std::nullopt;
    if (const auto* n = std::get_if<std::uint32_t>(&entry->value)) return *n;
    return std::nullopt;
}

std::optional<std::u16string> SettingsKey::text(std::u16string_view name) const {
    const Entry* entry = find(name);
    if (!entry) return std::nullopt;
    if (const auto* t = std::get_if<std::u16string>(&entry->value)) return *t;
    return std::nullopt;
}

void SettingsKey::setNumber(std::u16string_view name, std::uint32_t value) {
    set(name, value);
}

void SettingsKey::setText(std::u16string_view name, std::u16string_view value) {
    set(name, std::u16string(value));
}

}  // namespace vellmark
