#pragma once
// Window placement kept in an INI file: position, size and maximised state of a window.

#include <string_view>

namespace rt {
class Window;
}

/// Act on the runtime's current window: the window whose procedure has just opened it.
void VOK_RestoreWindow(std::string_view Section, std::string_view IniFile);
void VOK_SaveWindow(std::string_view Section, std::string_view IniFile);

/// The same on a window named by the caller, whatever window is current meanwhile.
void VOK_RestoreWindow(rt::Window& Window, std::string_view Section, std::string_view IniFile);
void VOK_SaveWindow(rt::Window& Window, std::string_view Section, std::string_view IniFile);
