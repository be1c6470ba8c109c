/*
 * Each function fills one ControlDef and returns it by value, usable in a constexpr table; fields
 * it doesn't set keep the defaults of ControlDef. Texts, prompts, images, buttons and tabs go
 * through label, while the other kinds fill the row themselves. Texts arrive as views, so they
 * should be literals or otherwise outlive any row that keeps them.
 */
#pragma once
// Builders for the rows of a window definition, one per control kind, so each table reads
// as a list of controls. Positions and sizes are dialog units; a size of 0 is the natural
// size; parent 0 is the window itself.

#include <cstdint>
#include <string_view>

#include "runtime/definition.h"

namespace vedivir::defs::build {

using rt::ControlDef;
using rt::ControlKind;
using rt::FontSpec;
using std::string_view;

constexpr ControlDef menu(int parent, string_view text) {
    ControlDef c{.kind = ControlKind::Menu, .parent = parent};
    c.text = text;
    return c;
}
constexpr ControlDef item(int parent, string_view text,
                          rt::StdAction action = rt::StdAction::None) {
    ControlDef c{.kind = ControlKind::Item, .parent = parent};
    c.text = text;
    c.action = action;
    return c;
}
constexpr ControlDef separator(int parent) {
    return {.kind = ControlKind::Separator, .parent = parent};
}

// w and h come last so that a row of natural size can leave them out. To give a size, a caller
// must also write out color and font, as image does.
constexpr ControlDef label(ControlKind kind, int parent, int x, int y, string_view text,
                           std::uint32_t color = rt::kDefaultColor, FontSpec font = {}, int w = 0,
                           int h = 0) {
    ControlDef c{.kind = kind, .parent = parent, .x = x, .y = y, .w = w, .h = h};
    c.text = text;
    c.color = color;
    c.font = font;
    return c;
}
constexpr ControlDef text(int parent, int x, int y, string_view text,
                          std::uint32_t color = rt::kDefaultColor, FontSpec font = {}, int w = 0,
                          int h = 0) {
    return label(ControlKind::Text, parent, x, y, text, color, font, w, h);
}
constexpr ControlDef prompt(int parent, int x, int y, string_view text) {
    return label(ControlKind::Prompt, parent, x, y, text);
}
/// `file` names the bitmap among the program's resources.
constexpr ControlDef image(int parent, int x, int y, string_view file, int w = 0, int h = 0) {
    // The file name travels in the text field, so for an image that field holds a name and not
    // words to show.
    return label(ControlKind::Image, parent, x, y, file, rt::kDefaultColor, {}, w, h);
}

// A row without a range stores 0 for both ends. The size follows the range, so a sized row without
// one has to write the two zeros first, as in {}, 0, 0, 47, 12.
constexpr ControlDef spin(int parent, int x, int y, string_view picture, string_view tip = {},
                          int low = 0, int high = 0, int w = 0, int h = 0) {
    ControlDef c{.kind = ControlKind::Spin, .parent = parent, .x = x, .y = y, .w = w, .h = h};
    c.picture = picture;
    c.tip = tip;
    c.rangeLow = low;
    c.rangeHigh = high;
    return c;
}
/// A result field: shows a routine's value, never typed into.
constexpr ControlDef result(int parent, int x, int y, string_view picture, string_view tip = {},
                            int w = 0, int h = 0) {
    ControlDef c{.kind = ControlKind::Entry, .parent = parent, .x = x, .y = y, .w = w, .h = h};
    c.picture = picture;
    c.tip = tip;
    c.readOnly = true;
    return c;
}

constexpr ControlDef box(int parent, int x, int y, int w, int h) {
    return {.kind = ControlKind::Box, .parent = parent, .x = x, .y = y, .w = w, .h = h};
}
constexpr ControlDef tabSheet(int parent, int x, int y, int w, int h) {
    return {.kind = ControlKind::TabSheet, .parent = parent, .x = x, .y = y, .w = w, .h = h};
}
constexpr ControlDef button(int parent, int x, int y, string_view caption) {
    return label(ControlKind::Button, parent, x, y, caption);
}
// The page takes no position of its own, hence 0, 0. Controls on it name the tab's row as their
// parent, not the sheet's.
constexpr ControlDef tab(int sheet, string_view caption) {
    return label(ControlKind::Tab, sheet, 0, 0, caption);
}

}  // namespace vedivir::defs::build
