#pragma once
// Builders for the rows of a window definition, one per control kind, so each table reads
// as a list of controls. Positions and sizes are dialog units; a size of 0 is the natural
// size. A parent is given by its name ({} is the window itself); a control that code or
// another row refers to gets its name with named(). rt::resolveNames turns the names into
// control numbers when the table is compiled.

#include <cstdint>
#include <string_view>

#include "runtime/definition.h"

namespace vedivir::defs::build {

using rt::ControlDef;
using rt::ControlKind;
using rt::FontSpec;
using std::string_view;

constexpr ControlDef row(ControlKind kind, string_view parent, int x = 0, int y = 0, int w = 0,
                         int h = 0) {
    ControlDef c{.kind = kind, .x = x, .y = y, .w = w, .h = h};
    c.parentName = parent;
    return c;
}

constexpr ControlDef named(string_view name, ControlDef c) {
    c.name = name;
    return c;
}

/// A spin box that moves by `step` per arrow press instead of 1.
constexpr ControlDef stepped(std::int32_t step, ControlDef c) {
    c.step = step;
    return c;
}

constexpr ControlDef menu(string_view parent, string_view text) {
    ControlDef c = row(ControlKind::Menu, parent);
    c.text = text;
    return c;
}
constexpr ControlDef item(string_view parent, string_view text,
                          rt::StdAction action = rt::StdAction::None) {
    ControlDef c = row(ControlKind::Item, parent);
    c.text = text;
    c.action = action;
    return c;
}
constexpr ControlDef separator(string_view parent) {
    return row(ControlKind::Separator, parent);
}
/// An item with a separator above it that is no control of its own.
constexpr ControlDef separated(ControlDef item) {
    item.separatorBefore = true;
    return item;
}

constexpr ControlDef label(ControlKind kind, string_view parent, int x, int y, string_view text,
                           std::uint32_t color = rt::kDefaultColor, FontSpec font = {}, int w = 0,
                           int h = 0) {
    ControlDef c = row(kind, parent, x, y, w, h);
    c.text = text;
    c.color = color;
    c.font = font;
    return c;
}
constexpr ControlDef text(string_view parent, int x, int y, string_view text,
                          std::uint32_t color = rt::kDefaultColor, FontSpec font = {}, int w = 0,
                          int h = 0) {
    return label(ControlKind::Text, parent, x, y, text, color, font, w, h);
}
constexpr ControlDef prompt(string_view parent, int x, int y, string_view text, int w = 0,
                            int h = 0) {
    return label(ControlKind::Prompt, parent, x, y, text, rt::kDefaultColor, {}, w, h);
}
/// A text that shows its bound field through `picture`.
constexpr ControlDef shown(string_view parent, int x, int y, string_view picture, int w = 0,
                           int h = 0) {
    ControlDef c = row(ControlKind::Text, parent, x, y, w, h);
    c.picture = picture;
    return c;
}
/// `file` names the bitmap among the program's resources.
constexpr ControlDef image(string_view parent, int x, int y, string_view file, int w = 0,
                           int h = 0) {
    return label(ControlKind::Image, parent, x, y, file, rt::kDefaultColor, {}, w, h);
}

constexpr ControlDef spin(string_view parent, int x, int y, string_view picture,
                          string_view tip = {}, int low = 0, int high = 0, int w = 0, int h = 0) {
    ControlDef c = row(ControlKind::Spin, parent, x, y, w, h);
    c.picture = picture;
    c.tip = tip;
    c.rangeLow = low;
    c.rangeHigh = high;
    return c;
}
/// A field the user types into, shown through its picture.
constexpr ControlDef entry(string_view parent, int x, int y, string_view picture,
                           string_view tip = {}, int w = 0, int h = 0) {
    ControlDef c = row(ControlKind::Entry, parent, x, y, w, h);
    c.picture = picture;
    c.tip = tip;
    return c;
}
/// A result field: shows a routine's value, never typed into.
constexpr ControlDef result(string_view parent, int x, int y, string_view picture,
                            string_view tip = {}, int w = 0, int h = 0) {
    ControlDef c = entry(parent, x, y, picture, tip, w, h);
    c.readOnly = true;
    return c;
}
/// `items` are the texts picked into the field, each ended by '|' or the end: "0|1|2".
constexpr ControlDef dropList(string_view parent, int x, int y, int w, int h, string_view items,
                              string_view tip = {}) {
    ControlDef c = row(ControlKind::DropList, parent, x, y, w, h);
    c.text = items;
    c.tip = tip;
    return c;
}

constexpr ControlDef box(string_view parent, int x, int y, int w, int h) {
    return row(ControlKind::Box, parent, x, y, w, h);
}
/// An invisible rectangle that reports the mouse moving into or over it.
constexpr ControlDef region(string_view parent, int x, int y, int w, int h) {
    return row(ControlKind::Region, parent, x, y, w, h);
}
constexpr ControlDef tabSheet(string_view parent, int x, int y, int w, int h) {
    return row(ControlKind::TabSheet, parent, x, y, w, h);
}
constexpr ControlDef button(string_view parent, int x, int y, string_view caption, int w = 0,
                            int h = 0, string_view tip = {}) {
    ControlDef c = label(ControlKind::Button, parent, x, y, caption, rt::kDefaultColor, {}, w, h);
    c.tip = tip;
    return c;
}
/// The window's default button: Enter presses it (see rt::ControlDef::isDefault).
constexpr ControlDef defaultButton(ControlDef c) {
    c.isDefault = true;
    return c;
}
constexpr ControlDef checkBox(string_view parent, int x, int y, string_view text) {
    return label(ControlKind::CheckBox, parent, x, y, text);
}
constexpr ControlDef tab(string_view sheet, string_view caption) {
    return label(ControlKind::Tab, sheet, 0, 0, caption);
}

}  // namespace vedivir::defs::build
