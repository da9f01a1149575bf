#pragma once
// Start-up care of the settings file, before it is read: leftovers of a save
// that was killed are removed, and a file that cannot be read as it is is kept
// beside it ("Vellmark.ini.bad") with a warning, so that the save at exit
// never replaces what the user had without a trace.
#include <chrono>
#include <string>
#include <vector>

namespace vellmark {

// A save's temporary file older than this is a leftover: no save takes so long.
inline constexpr std::chrono::seconds kStaleSaveAge{60};

// Removes the temporary files of saves of `path` ("Vellmark.ini.XXXXXX": the
// file's name, a dot and six letters or digits, in the file's own folder)
// that are regular files last written more than `minAge` ago. Returns the
// names removed.
std::vector<std::string> removeStaleSaveFiles(const std::string& path,
                                              std::chrono::seconds minAge = kStaleSaveAge);

// Where a damaged settings file is kept: `path` + ".bad".
std::string damagedSettingsPath(const std::string& path);

// Removes stale save files, then looks at the settings file: a damaged or
// oversized one is moved to damagedSettingsPath() (the settings then start
// from their defaults), one with lines that cannot be read is copied there
// (the lines are dropped at the next save). Returns the warnings to show, each
// naming the files.
std::vector<std::string> prepareSettingsFile(const std::string& path);

}  // namespace vellmark
