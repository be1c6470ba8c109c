#pragma once
// Window definitions as data. A definition lists its controls in order; the control
// number is the position in that list plus one, menus and menu items included. Positions
// and sizes are dialog units (see dialog_units.h); a size of 0 means the control's
// natural size.

#include <cstdint>
#include <span>
#include <string_view>

namespace rt {

enum class ControlKind : std::uint8_t {
    Menu,       // drop-down on the menu bar, or a submenu when its parent is a Menu
    Item,       // menu item; on the menu bar itself when its parent is 0
    Separator,  // menu separator
    Text,       // fixed text
    Prompt,     // fixed text that labels a field
    Image,      // bitmap from the resources, scaled into its size when one is given
    Spin,       // spin box editing its bound field through its picture
    Entry,      // one-line field showing its bound field through its picture
    Box,        // frame drawn around other controls
    Region,     // invisible rectangle reporting mouse movement over it
    TabSheet,   // tab sheet: its pages are the Tab controls whose parent it is
    Tab,        // one page; the controls whose parent it is lie on it
    Button,
};

/// The runtime's standard actions a menu item or button may carry.
enum class StdAction : std::uint8_t { None, Close, PrintSetup };

/// 0x00RRGGBB; kDefaultColor keeps the style's colour.
inline constexpr std::uint32_t kDefaultColor = 0xFF000000u;
inline constexpr std::uint32_t kNavy = 0x000080u;
inline constexpr std::uint32_t kRed = 0xFF0000u;
inline constexpr std::uint32_t kPurple = 0x800080u;
inline constexpr std::uint32_t kGreen = 0x008000u;

struct FontSpec {
    std::string_view family{};  // empty: the window's font
    int points = 0;             // 0: the window's size
    bool bold = false;
    bool italic = false;
};

struct ControlDef {
    ControlKind kind;
    int parent = 0;  // control number of the menu, tab sheet or tab holding it; 0: the window
    int x = 0, y = 0, w = 0, h = 0;
    std::string_view text{};     // caption, label, or for Image the resource file name
    std::string_view picture{};  // Spin and Entry
    std::string_view tip{};
    FontSpec font{};
    std::uint32_t color = kDefaultColor;
    std::int32_t rangeLow = 0, rangeHigh = 0;  // Spin; both 0: the picture's whole range
    std::int32_t step = 1;                     // Spin
    StdAction action = StdAction::None;
    bool readOnly = false;  // Entry fields that show results
};

struct WindowDef {
    std::string_view module;  // "VEDIVIR", "vokde002", "vok16w"
    std::string_view name;    // "DATEROUTINES$WINDOW"
    std::string_view title;
    int w = 0, h = 0;  // client size in dialog units; the window opens centred
    FontSpec font{"MS Sans Serif", 8};
    bool resizable = true;
    bool maximized = false;   // opens maximised
    bool statusBar = false;   // one section as wide as the window
    bool menuWindow = false;  // a $MENUWINDOW: has a menu bar
    std::span<const ControlDef> controls;
};

}  // namespace rt
