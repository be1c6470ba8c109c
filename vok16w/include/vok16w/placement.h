#pragma once
// Window placement kept in an INI file: position, size and maximised state of the
// runtime's current window.

#include <string_view>

void VOK_RestoreWindow(std::string_view Section, std::string_view IniFile);
void VOK_SaveWindow(std::string_view Section, std::string_view IniFile);
