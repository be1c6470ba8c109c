#pragma once
// The main menu's items for the windows of windows/list.h: each window's line gives its
// item, and the menu's table either places it with opens() or lets it follow the table.

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

#include "program_windows.h"
#include "runtime/definition.h"

namespace vedivir::defs {

/// A window of the list, by name, with its item.
struct ListedWindow {
    std::string_view name;
    MenuItem item;
};

/// In the order of windows/list.h, so a window's place here is its place in programWindows().
inline constexpr ListedWindow kListedWindows[] = {
#define VEDIVIR_WINDOW(Name, Item) {#Name, Item},
#include "windows/list.h"
#undef VEDIVIR_WINDOW
};

/// The place in a menu table of the item of the listed window named `window`: a menu item
/// without a text of its own, which withWindowItems() fills from the window's line.
constexpr rt::ControlDef opens(std::string_view window) {
    rt::ControlDef c{.kind = rt::ControlKind::Item};
    c.name = window;
    return c;
}

/// An item that opens a window: its control, the window's place in programWindows() and
/// how the menu opens it.
struct WindowItem {
    int control;
    std::size_t window;
    MenuItem::How how;
};

namespace detail {

constexpr bool isPlace(const rt::ControlDef& c) {
    return c.kind == rt::ControlKind::Item && c.text.empty() && !c.name.empty();
}

constexpr const ListedWindow& listedWithItem(std::string_view name) {
    for (const ListedWindow& w : kListedWindows)
        if (w.name == name) {
            if (w.item.text.empty()) throw std::invalid_argument("this window has no item");
            return w;
        }
    throw std::invalid_argument("no window of the list has this name");
}

constexpr rt::ControlDef itemOf(const ListedWindow& w) {
    rt::ControlDef c{.kind = rt::ControlKind::Item};
    c.name = w.name;
    c.parentName = w.item.menu;
    c.text = w.item.text;
    c.separatorBefore = w.item.separated;
    c.beforeName = w.item.before;
    return c;
}

constexpr bool placed(std::span<const rt::ControlDef> menu, std::string_view name) {
    for (const rt::ControlDef& c : menu)
        if (isPlace(c) && c.name == name) return true;
    return false;
}

constexpr std::size_t unplaced(std::span<const rt::ControlDef> menu) {
    std::size_t n = 0;
    for (const ListedWindow& w : kListedWindows)
        if (!w.item.text.empty() && !placed(menu, w.name)) ++n;
    return n;
}

constexpr std::size_t itemCount() {
    std::size_t n = 0;
    for (const ListedWindow& w : kListedWindows) n += !w.item.text.empty();
    return n;
}

}  // namespace detail

/// `Menu` with its places filled, then `Rest`, then the items of the listed windows that
/// `Menu` does not place, in the list's order: a window added to the list leaves every
/// control before it its number.
template <const auto& Menu, const auto& Rest>
constexpr auto withWindowItems() {
    std::array<rt::ControlDef, Menu.size() + Rest.size() + detail::unplaced(Menu)> out{};
    std::size_t n = 0;
    for (const rt::ControlDef& c : Menu)
        out[n++] = detail::isPlace(c) ? detail::itemOf(detail::listedWithItem(c.name)) : c;
    for (const rt::ControlDef& c : Rest) out[n++] = c;
    for (const ListedWindow& w : kListedWindows)
        if (!w.item.text.empty() && !detail::placed(Menu, w.name)) out[n++] = detail::itemOf(w);
    return out;
}

/// The item of every listed window that has one, in the list's order.
template <std::size_t N>
constexpr std::array<WindowItem, detail::itemCount()> windowItems(
    const std::array<rt::ControlDef, N>& controls) {
    std::array<WindowItem, detail::itemCount()> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::size(kListedWindows); ++i) {
        const ListedWindow& w = kListedWindows[i];
        if (w.item.text.empty()) continue;
        int control = 0;
        for (std::size_t c = 0; c < N; ++c)
            if (controls[c].name == w.name) control = static_cast<int>(c + 1);
        out[n++] = {control, i, w.item.how};
    }
    return out;
}

}  // namespace vedivir::defs
