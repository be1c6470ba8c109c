#pragma once
// Every window of the program with its definition and its main-menu item, for the menu
// and for the tests and benchmarks that walk them all (bad input in every field, the
// soak). A new window adds its line to windows/list.h, item included, and is on the menu
// and covered without new test code.

#include <memory>
#include <span>
#include <string_view>

#include "runtime/definition.h"
#include "standard_window.h"

namespace vedivir {

/// Where the main menu opens a window. A started window runs beside the menu, which stays
/// usable and may open another of the same kind; a called one holds the menu's loop until
/// it closes.
struct MenuItem {
    enum class How : bool { Start, Call };
    std::string_view menu{};  // the menu holding the item, by its name; {}: the menu bar
    std::string_view text{};  // empty: the window has no item
    How how = How::Start;
    bool separated = false;  // a separator stands above the item
    std::string_view before{};  // the named control of its menu it is shown above; {}: last
};

/// Items for windows/list.h.
inline constexpr MenuItem kNoItem{};
constexpr MenuItem starts(std::string_view menu, std::string_view text) {
    return {menu, text, MenuItem::How::Start};
}
constexpr MenuItem calls(std::string_view menu, std::string_view text) {
    return {menu, text, MenuItem::How::Call};
}
constexpr MenuItem separated(MenuItem item) {
    item.separated = true;
    return item;
}
/// An item shown above the named control of its menu, while its number follows the table.
constexpr MenuItem shownBefore(std::string_view sibling, MenuItem item) {
    item.before = sibling;
    return item;
}

struct ProgramWindow {
    std::string_view section;  // its placement section in VEDIVIR.INI
    std::unique_ptr<StandardWindow> (*make)();
    const rt::WindowDef* definition;
};

template <class W>
std::unique_ptr<StandardWindow> makeWindow() {
    return std::make_unique<W>();
}

/// The row of window `W` (a TableWindow).
template <class W>
constexpr ProgramWindow programWindow() {
    return {W::kSection, &makeWindow<W>, &W::kDefinition};
}

/// The rows in the order of windows/list.h.
std::span<const ProgramWindow> programWindows();

}  // namespace vedivir
