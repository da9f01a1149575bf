#pragma once
// A key of named values kept in a small text file, the desktop's stand-in for
// a registry key: 32-bit numbers and texts under their names.
//
// The file looks like a registry export:
//
//   [Software\Brantwick\Vellmark]
//   "ShowFractions"=dword:00000001
//   "Input"="sin(30)"
//
// Texts are UTF-8 with backslash escapes for the quote, the backslash and
// control characters. The file is replaced atomically on save (a new file in
// the same folder, flushed to disk, renamed over the old one), so a crash in
// the middle of a save leaves the previous file whole.
//
// Reading never fails hard: a missing file is an empty key, a file that does
// not start with the key's header, or is larger than kMaxSettingsFileSize, is
// read as empty, and a line that cannot be read is skipped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vellmark {

// No settings file of ours comes near this; a larger one is not read.
inline constexpr std::size_t kMaxSettingsFileSize = 256 * 1024;
// The longest text a value can hold when read (the read buffer).
inline constexpr std::size_t kMaxSettingsText = 4096;

// "Software\Brantwick\Vellmark".
inline constexpr std::u16string_view kSettingsKeyName = u"Software\\Brantwick\\Vellmark";

// The settings file under the user's configuration folder ($XDG_CONFIG_HOME,
// else ~/.config) whose path mirrors the key: .../Software/Brantwick/Vellmark.ini.
// Empty when neither variable gives an absolute folder.
std::string settingsFilePath();

class SettingsKey {
  public:
    using Value = std::variant<std::uint32_t, std::u16string>;

    enum class OpenResult {
        Read,        // the file was read (some lines may have been skipped)
        Missing,     // no file: an empty key
        Damaged,     // not a settings file, or too large: an empty key
        Unreadable,  // the file exists but cannot be read
    };

    // Reads the file at `path`, replacing what the key held.
    OpenResult open(const std::string& path);
    // Writes every value, in the order they were first set or read, to the
    // file given to open(). False when the file could not be replaced (the old
    // one is then untouched).
    bool save() const;

    // The value when present with that type.
    std::optional<std::uint32_t> number(std::u16string_view name) const;
    std::optional<std::u16string> text(std::u16string_view name) const;
    bool contains(std::u16string_view name) const { return find(name) != nullptr; }

    // Replaces the value in place, or appends a new one.
    void setNumber(std::u16string_view name, std::uint32_t value);
    void setText(std::u16string_view name, std::u16string_view value);

    const std::string& path() const { return path_; }
    std::size_t size() const { return values_.size(); }
    // Lines of the last file read that held something but no value that
    // could be read (comments and blank lines are not counted).
    std::size_t skippedLines() const { return skippedLines_; }

    // The file's text for the values held (what save() writes).
    std::string serialize() const;
    // Reads a file's text; false when it is not a settings file of this key.
    bool parse(std::string_view text);

  private:
    struct Entry {
        std::u16string name;
        Value value;
    };
    // Reads one "name"=value line into the key; false when it holds none.
    bool readLine(std::string_view line);
    const Entry* find(std::u16string_view name) const;
    void set(std::u16string_view name, Value value);
    void clear();

    std::string path_;
    // The values in the order they were first set; the index finds one by
    // name, so that reading n values takes time linear in n.
    std::vector<Entry> values_;
    std::unordered_map<std::u16string, std::size_t> index_;
    std::size_t skippedLines_ = 0;
};

// Writes `bytes` to `path` atomically: a temporary file in the same folder,
// flushed, then renamed over `path`. Creates missing folders.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace vellmark
