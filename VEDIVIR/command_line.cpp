/*
 * Answers --help, --version and bad options before Qt starts, and checks that an X display can be
 * opened. checkCommandLine walks the arguments left to right and looks each one up in the Qt
 * option table. Platform and display start from the environment, and a value given as a separate
 * argument replaces them. Both then go to checkDisplay, whose result is returned: -1 to go on, 1
 * for no display. Usage errors return 2.
 */
#include "command_line.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vedivir {
namespace {

constexpr char kUsage[] =
    "Usage: vedivir [--help | --version]\n"
    "\n"
    "The demonstration program of the VOK toolbox: its main menu opens a window for each\n"
    "family of routines. Besides Qt's own (such as -platform offscreen) it takes no other\n"
    "options.\n"
    "\n"
    "Window placements are kept in $XDG_CONFIG_HOME/vedivir/VEDIVIR.INI (by default\n"
    "~/.config/vedivir/); the error log demonstration appends to ERROR.LOG in the current\n"
    "folder.\n";

struct QtOption {
    std::string_view name;
    bool takesValue;
};

// The options QGuiApplication and QApplication read (with one dash or two), as Qt 6
// documents them; Qt's debugging options are left out.
constexpr std::array<QtOption, 16> kQtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
}};

const QtOption* qtOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return nullptr;
    // Both --platform=xcb and -platform reduce to platform. Without an equals sign find gives
    // npos, and substr then keeps the whole rest. A bare -- leaves an empty name, which matches no
    // row.
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    const std::string_view name = arg.substr(0, arg.find('='));
    for (const QtOption& o : kQtOptions)
        if (o.name == name) return &o;
    return nullptr;
}

std::string_view envOr(const char* name, std::string_view fallback = {}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset. The view points into the environment, so
    // it holds only while that variable is left unchanged.
    return value && *value ? std::string_view(value) : fallback;
}

// The X server the program would open its windows on can be reached: without one, Qt ends
// the program with an abort and a message meant for developers.
int checkDisplay(std::string_view platform, std::string_view display) {
    // A list of platforms is tried in order: only a first one of xcb is checked here.
    platform = platform.substr(0, platform.find(';'));
    // With no platform named, wayland is assumed only if WAYLAND_DISPLAY is set and
    // XDG_SESSION_TYPE is exactly wayland; otherwise the X display gets checked.
    if (platform.empty())
        platform = envOr("WAYLAND_DISPLAY").empty() || envOr("XDG_SESSION_TYPE") != "wayland"
                       ? "xcb"
                       : "wayland";
    if (platform != "xcb") return -1;
    if (display.empty()) {
        std::fputs(
            "vedivir: no display: DISPLAY is not set, so there is no X server to open the\n"
            "windows on. Start it from a desktop session, or give a display with DISPLAY=...\n"
            "or -platform offscreen.\n",
            stderr);
        return 1;
    }
    // xcb_connect needs a terminated C string, which a string_view does not promise.
    const std::string name(display);
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const bool reached = connection && xcb_connection_has_error(connection) == 0;
    // A failed connection is still an object to release: xcb reports failure through
    // xcb_connection_has_error.
    if (connection) xcb_disconnect(connection);
    if (reached) return -1;
    std::fprintf(stderr, "vedivir: no display: cannot open the X display %s.\n", name.c_str());
    return 1;
}

}  // namespace

int checkCommandLine(int argc, char** argv, const char* version) {
    std::string_view platform = envOr("QT_QPA_PLATFORM");
    std::string_view display = envOr("DISPLAY");
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("vedivir %s\n", version);
            return 0;
        }
        const QtOption* option = qtOption(arg);
        if (!option) {
            std::fprintf(stderr, "vedivir: unknown option: %s\n\n%s", argv[i], kUsage);
            return 2;
        }
        if (!option->takesValue || arg.find('=') != std::string_view::npos) continue;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "vedivir: %s needs a value\n\n%s", argv[i], kUsage);
            return 2;
        }
        // Consuming the value here keeps it from being read as an option: -title --help sets a
        // title and prints no usage. When an option is repeated, the last value wins.
        const std::string_view value = argv[++i];
        if (option->name == "platform") platform = value;
        if (option->name == "display") display = value;
    }
    return checkDisplay(platform, display);
}

}  // namespace vedivir
