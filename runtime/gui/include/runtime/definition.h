#pragma once
// Window definitions as data. A definition lists its controls in order; the control
// number is the position in that list plus one, menus and menu items included. Positions
// and sizes are dialog units (see dialog_units.h); a size of 0 means the control's
// natural size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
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
    CheckBox,  // ticked or cleared; its bound number field holds 1 or 0
    DropList,  // drop-down list: a pick stores its item's text into the bound field
    // A kind of the program's own: the row's `custom` names its class (see control.h).
    // It stays last: the kinds before it are those the runtime's table holds.
    Custom,
};

struct ControlType;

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
    // Caption or label; for Image the resource file name; for DropList its items, each
    // ended by '|' or the end ("0|1|2").
    std::string_view text{};
    std::string_view picture{};  // Spin and Entry
    std::string_view tip{};
    FontSpec font{};
    std::uint32_t color = kDefaultColor;
    std::int32_t rangeLow = 0, rangeHigh = 0;  // Spin, Custom; both 0: the picture's whole range
    std::int32_t step = 1;                     // Spin
    StdAction action = StdAction::None;
    bool readOnly = false;  // Entry fields that show results
    // Button: the window's default button, drawn as such. Enter pressed anywhere in the
    // window presses it, except in a spin box or entry, where Enter commits the field.
    bool isDefault = false;
    // Item: a separator stands above it in its menu, one that is no control of its own.
    bool separatorBefore = false;
    // Item: stands in its menu just above this earlier control of the same menu instead of
    // last, so a row added at the end of a table keeps every other control's number.
    int before = 0;
    // Names, for tables written by name (see resolveNames below). A name is a C++
    // identifier; the code that refers to a control uses it in place of its number.
    std::string_view name{};
    std::string_view parentName{};        // resolved into `parent`
    std::string_view beforeName{};        // resolved into `before`
    const ControlType* custom = nullptr;  // Custom: the class of the control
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

namespace detail {

constexpr bool isIdentifier(std::string_view s) noexcept {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (const char c : s)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (c >= '0' && c <= '9')))
            return false;
    return true;
}

// 1-based position of the row named `name` among `rows`, 0 when none is.
constexpr int findName(std::span<const ControlDef> rows, std::string_view name) noexcept {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i + 1);
    return 0;
}

}  // namespace detail

/// Turns every row's parent name into the parent's control number and checks the names:
/// each is an identifier, none is used twice, and a parent is named before the rows it
/// holds. Evaluated for a constexpr table, a fault stops the compilation; at run time it
/// throws std::invalid_argument.
template <std::size_t N>
constexpr std::array<ControlDef, N> resolveNames(std::array<ControlDef, N> rows) {
    for (std::size_t i = 0; i < N; ++i) {
        ControlDef& row = rows[i];
        const std::span<const ControlDef> before(rows.data(), i);
        if (!row.name.empty()) {
            if (!detail::isIdentifier(row.name))
                throw std::invalid_argument("a control name must be an identifier");
            if (detail::findName(before, row.name) != 0)
                throw std::invalid_argument("two controls have the same name");
        }
        if (!row.parentName.empty()) {
            row.parent = detail::findName(before, row.parentName);
            if (row.parent == 0)
                throw std::invalid_argument("a parent must be named before the controls it holds");
        }
        if (!row.beforeName.empty()) {
            row.before = detail::findName(before, row.beforeName);
            if (row.before == 0 ||
                rows[static_cast<std::size_t>(row.before - 1)].parent != row.parent)
                throw std::invalid_argument("an item stands before an earlier one of its menu");
        }
    }
    return rows;
}

/// The control number of the control named `name` in `def`. Used in a constant
/// expression, an unknown name stops the compilation.
constexpr int controlNumber(const WindowDef& def, std::string_view name) {
    const int n = detail::findName(def.controls, name);
    if (n == 0) throw std::invalid_argument("no control has this name");
    return n;
}

}  // namespace rt
