#pragma once
// INI files: sections in square brackets, key=value lines. Section and key names match
// without regard to ASCII case.
//
// Reading never fails: a missing, unreadable, malformed or oversized file gives the
// default. Writing replaces only its key's value (or adds the key at the end of its
// section, or the section at the end of the file) and keeps every other line, comment and
// blank line as it was. The new file is written beside the old one and renamed over it
// under an advisory lock on a companion ".lock" file, so a crash leaves the old or the new
// file whole and concurrent writers (threads or processes) never lose each other's keys.

#include <filesystem>
#include <string>
#include <string_view>

namespace rt {

/// Where a file named without a directory is kept: $XDG_CONFIG_HOME/<app>/ or
/// ~/.config/<app>/. A name with a directory part is used as it stands.
std::filesystem::path iniPath(std::string_view fileName);
/// The folder name used by iniPath (the program sets it once at start-up).
void setApplicationFolder(std::string_view folder);

/// Value of `key` in `section`, or `defaultValue`. Leading and trailing blanks of the
/// value are removed.
std::string iniRead(std::string_view fileName, std::string_view section, std::string_view key,
                    std::string_view defaultValue = {});

/// Sets `key` in `section` to `value`, creating the folder, file and section when needed.
/// Returns false (and sets the error state) when the file cannot be written. A value with
/// a line break is cut at the break, so it cannot inject lines.
bool iniWrite(std::string_view fileName, std::string_view section, std::string_view key,
              std::string_view value);

}  // namespace rt
