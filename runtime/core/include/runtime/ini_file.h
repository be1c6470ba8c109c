#pragma once
// INI files: sections in square brackets, key=value lines, in UTF-8. Section and key names
// match without regard to case (Unicode's full case folding). A file that is not
// well-formed UTF-8 is an older one in Latin-1: it is read as Latin-1, and a write that
// changes it writes the whole file in UTF-8, every character kept.
//
// Reading never fails: a missing, unreadable, malformed, binary (holding a NUL byte),
// UTF-16 or oversized (above 1 MiB) file gives the default, and reading leaves the error
// state alone. Writing replaces only its keys' values (or adds a key after the last key of
// its section, or the section at the end of the file) and keeps every other line, comment,
// blank line and line ending byte for byte. A file that reading refuses is never
// rewritten. The new file is written beside the old one, fsynced and renamed over it under
// an advisory lock (flock) on a companion "<file>.lock", so a crash leaves the old or the
// new file whole and concurrent writers (threads or processes) never lose each other's
// keys; the keys of one write are replaced together. Symbolic links (chains of them too)
// are written through, and an existing file keeps its permissions and, where the writer
// may give it (as root), its owner and group. A write makes the file's own folder when it
// is missing, never one a link leads into, and the lock file is taken only as a regular
// file of that name: a link or anything else planted in its place refuses the write.
//
// Writing reports its failure in what it returns and leaves the runtime's error state
// alone: the toolbox's date queries answer 0 while that state holds an error, and a window
// placement that could not be saved must not change their answers.
//
// Lines: "[name]" heads a section (text after the "]" is ignored); "key=value" is a key
// line; lines starting with ';' or '#' are comments; anything else is kept and ignored.
// Keys before the first section header belong to the section named "". A section that
// appears twice counts as one: of a key that appears twice in it, the first is read and
// written, and a new key goes to the section's first appearance.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// Where a file named without a directory is kept: $XDG_CONFIG_HOME/<app>/ or
/// ~/.config/<app>/. A name with a directory part is used as it stands.
std::filesystem::path iniPath(std::string_view fileName);
/// The folder name used by iniPath (the program sets it once at start-up).
void setApplicationFolder(std::string_view folder);

/// Value of `key` in `section`, or `defaultValue`. Leading and trailing blanks of the
/// value are removed. Names that iniWrite refuses (an empty key among them) give the default.
std::string iniRead(std::string_view fileName, std::string_view section, std::string_view key,
                    std::string_view defaultValue = {});
/// The values of several keys of one section from one reading of the file, each as iniRead
/// gives it with an empty default: a record written by one iniWrite reads back whole.
std::vector<std::string> iniRead(std::string_view fileName, std::string_view section,
                                 std::span<const std::string_view> keys);

/// What became of a write.
struct IniStatus {
    int error = 0;               // 0: the file holds the values; otherwise an errno value
    std::string message;         // for a failure: what failed, the file and why
    std::filesystem::path file;  // the file, as iniPath names it
    explicit operator bool() const noexcept { return error == 0; }
};

/// A key and its value, for a write of several keys at once.
struct IniEntry {
    std::string_view key;
    std::string_view value;
};

/// Sets `key` in `section` to `value`, creating the folder, file and section when needed.
/// Fails when the file cannot be written or was refused by reading, or when the section
/// holds a ']' or the key is empty, holds a '=' or begins with a byte-order mark (names
/// that could not be read back). A value is cut at its first line break (or NUL), so it
/// cannot inject lines; its leading and trailing blanks are dropped, as reading would drop
/// them.
IniStatus iniWrite(std::string_view fileName, std::string_view section, std::string_view key,
                   std::string_view value);

/// Sets every key of `entries` in `section`, in their order, in one replacement of the file
/// under one lock: readers and other writers see all of them changed or none. A new
/// section gets its keys in that order. Nothing is written when any name is refused;
/// otherwise as iniWrite above.
IniStatus iniWrite(std::string_view fileName, std::string_view section,
                   std::span<const IniEntry> entries);

}  // namespace rt
