/*
 * Puts the settings file in order before it is loaded. prepareSettingsFile() first clears the
 * temporary files of broken-off saves, then opens the file with a key of its own, just to learn
 * its state, and moves it aside, copies it or leaves it alone accordingly. It has to run before
 * loading and saving, because saveSettings() refuses a damaged file for as long as it stands at
 * its path. What went wrong is handed back as sentences to show.
 */
#include "app/settings/settings_recovery.h"

#include <filesystem>

#include "app/settings/settings_key.h"

namespace vellmark {
namespace {

namespace fs = std::filesystem;

// The letters mkstemp fills the six X of "Vellmark.ini.XXXXXX" with.
bool isTemplateLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// With base "Vellmark.ini" the name must have 12 + 1 + 6 = 19 characters, as "Vellmark.ini.a1B2c3"
// has. The kept "Vellmark.ini.bad" has 16 and so is never taken for a leftover. Checking the
// length first also makes the access to name[base.size()] valid.
bool isSaveFileName(const std::string& name, const std::string& base) {
    constexpr std::size_t kTemplateLength = 6;
    if (name.size() != base.size() + 1 + kTemplateLength) return false;
    if (name.compare(0, base.size(), base) != 0 || name[base.size()] != '.') return false;
    for (std::size_t i = base.size() + 1; i < name.size(); ++i)
        if (!isTemplateLetter(name[i])) return false;
    return true;
}

std::string quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// The warning for a file that is not read at all, after moving it aside.
std::string keepDamagedFile(const std::string& path) {
    std::error_code ec;
    // The size only picks the wording, since Damaged covers both cases. On an error file_size()
    // returns the largest possible value, so ec is tested before the size.
    const std::uintmax_t size = fs::file_size(path, ec);
    const std::string fault = !ec && size > kMaxSettingsFileSize
                                  ? "is larger than any settings file (" +
                                        std::to_string(kMaxSettingsFileSize / 1024) + " KiB)"
                                  : "is not a settings file";
    const std::string bad = damagedSettingsPath(path);
    // Once the move succeeds the path is free, and the next open() finds the file Missing, which
    // lets saveSettings() write a new one. An earlier ".bad" file is replaced.
    fs::rename(path, bad, ec);
    if (ec)
        return "The settings file " + quoted(path) + " " + fault + " and cannot be kept as " +
               quoted(bad) + ": it is left as it is, and the settings are not saved.";
    return "The settings file " + quoted(path) + " " + fault + "; it is kept as " + quoted(bad) +
           " and the settings start from their defaults.";
}

// The warning for a file some of whose lines are not read, after copying it aside.
std::string keepPartlyReadFile(const std::string& path, std::size_t skipped) {
    const std::string bad = damagedSettingsPath(path);
    std::error_code ec;
    // A copy, not a move, because the lines that can be read are still to be loaded from the
    // original. Without overwrite_existing, a ".bad" file from an earlier start would make the
    // copy fail.
    fs::copy_file(path, bad, fs::copy_options::overwrite_existing, ec);
    const std::string lines = std::to_string(skipped) + (skipped == 1 ? " line" : " lines");
    return lines + " of the settings file " + quoted(path) +
           " cannot be read and will be dropped at the next save; " +
           (ec ? "the file cannot be copied to " + quoted(bad) + "."
               : "the file as it was is kept as " + quoted(bad) + ".");
}

}  // namespace

std::vector<std::string> removeStaleSaveFiles(const std::string& path,
                                              std::chrono::seconds minAge) {
    std::vector<std::string> removed;
    const fs::path file(path);
    const std::string base = file.filename().string();
    // A path that ends in a slash has no file name to match against.
    if (base.empty()) return removed;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // With the default age, a file written 30 seconds ago stays, as it may belong to a save still
    // running in another process.
    const auto before = fs::file_time_type::clock::now() - minAge;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not run and nothing is thrown.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isSaveFileName(name, base)) continue;
        // Errors of a single file go here and not into ec, so one that vanishes or denies access
        // is passed over without ending the loop.
        std::error_code fileError;
        // Only plain files: a link or folder of that name is not one of ours.
        if (!fs::is_regular_file(it->symlink_status(fileError)) || fileError) continue;
        const auto written = fs::last_write_time(it->path(), fileError);
        if (fileError || written > before) continue;
        // remove() returns false when the file is already gone, so the list names just those this
        // call deleted.
        if (fs::remove(it->path(), fileError)) removed.push_back(name);
    }
    return removed;
}

std::string damagedSettingsPath(const std::string& path) {
    return path + ".bad";
}

std::vector<std::string> prepareSettingsFile(const std::string& path) {
    std::vector<std::string> warnings;
    if (path.empty()) return warnings;
    removeStaleSaveFiles(path);
    SettingsKey key;
    switch (key.open(path)) {
        case SettingsKey::OpenResult::Missing:
            break;
        case SettingsKey::OpenResult::Read:
            if (key.skippedLines() > 0)
                warnings.push_back(keepPartlyReadFile(path, key.skippedLines()));
            break;
        case SettingsKey::OpenResult::Damaged:
            warnings.push_back(keepDamagedFile(path));
            break;
        // The file is left where it is; saveSettings() gets the same result from open() and does
        // not write over it.
        case SettingsKey::OpenResult::Unreadable:
            warnings.push_back("The settings file " + quoted(path) +
                               " cannot be read; the settings start from their defaults and "
                               "are not saved.");
            break;
    }
    return warnings;
}

}  // namespace vellmark
