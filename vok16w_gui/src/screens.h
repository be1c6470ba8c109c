#pragma once
// The toolbox's own screens (module vok16w): the message box, the warning box and the
// about box. Positions and sizes are dialog units; a size of 0 is the natural size. None
// has a position of its own: each opens centred. The maker and its associate are invented,
// like those of the program's windows.

#include <array>

#include "runtime/definition.h"

namespace rt {
class Window;
}

namespace vok16w::screens {

/// Opens `box` and runs its own event loop on the caller until one of its buttons is
/// pressed, which closes it, or it is closed otherwise. Returns the pressed button's
/// control number, 0 when none was pressed. Application-modal when another window is
/// current, so boxes and called windows stay stacked.
int runUntilPressed(rt::Window& box);

using rt::ControlDef;
using rt::ControlKind;

inline constexpr rt::FontSpec kButtonFont{.family = "MS Sans Serif", .points = 10};

/// A line of a box: a text showing its 50-character field.
constexpr ControlDef line(int x, int y, int w) {
    return {.kind = ControlKind::Text, .x = x, .y = y, .w = w, .h = 10, .picture = "s50"};
}

inline constexpr auto kMsgFuncControls = rt::resolveNames(std::to_array<ControlDef>({
    line(13, 6, 203),
    line(13, 18, 204),
    line(13, 30, 203),
    {.kind = ControlKind::Button,
     .x = 62,
     .y = 49,
     .w = 44,
     .h = 14,
     .font = kButtonFont,
     .isDefault = true,
     .name = "Left"},
    {.kind = ControlKind::Button,
     .x = 123,
     .y = 49,
     .w = 44,
     .h = 14,
     .font = kButtonFont,
     .name = "Right"},
}));

/// VOK_MSGFUNC$SCREEN: titled three blanks until the caller gives a title.
inline constexpr rt::WindowDef kMsgFunc{
    .module = "vok16w",
    .name = "VOK_MSGFUNC$SCREEN",
    .title = "   ",
    .w = 229,
    .h = 66,
    .resizable = false,
    .controls = kMsgFuncControls,
};

inline constexpr auto kWarningControls = rt::resolveNames(std::to_array<ControlDef>({
    line(9, 6, 205),
    line(10, 17, 204),
    line(10, 29, 204),
    {.kind = ControlKind::Button,
     .x = 96,
     .y = 43,
     .w = 32,
     .h = 14,
     .text = "Close",
     .isDefault = true,
     .name = "Close"},
}));

/// VOK_WARNING$SCREEN.
inline constexpr rt::WindowDef kWarning{
    .module = "vok16w",
    .name = "VOK_WARNING$SCREEN",
    .title = "WARNING !",
    .w = 224,
    .h = 60,
    .resizable = false,
    .controls = kWarningControls,
};

constexpr ControlDef text(int x, int y, std::string_view text,
                          std::uint32_t color = rt::kDefaultColor) {
    return {.kind = ControlKind::Text, .x = x, .y = y, .text = text, .color = color};
}

inline constexpr auto kAboutControls = rt::resolveNames(std::to_array<ControlDef>({
    {.kind = ControlKind::Image, .x = 40, .y = 23, .w = 106, .h = 61, .text = "HOLVEN.BMP"},
    text(40, 3, "A Korvane For Windows Tool Box"),
    {.kind = ControlKind::Text, .x = 88, .y = 12, .w = 10, .h = 10, .text = "By"},
    text(46, 87, "Holven Software Company"),
    text(66, 97, "P.O. Box 4417"),
    text(48, 108, "Tarnby, KS  66204-0417"),
    text(69, 118, "(913) 555-0147"),
    text(58, 132, "In Association With...", rt::kGreen),
    text(24, 141, "Quendal Data Systems of Kansas", rt::kGreen),
    text(18, 155, "Copyright (c) 1996 Holven Software Co."),
    text(60, 169, "Book No. VT-150"),
    {.kind = ControlKind::Button, .x = 75, .y = 194, .w = 35, .h = 14, .text = "OK", .name = "OK"},
}));

/// VOK_ABOUT$SCREEN, in the runtime's default font.
inline constexpr rt::WindowDef kAbout{
    .module = "vok16w",
    .name = "VOK_ABOUT$SCREEN",
    .title = "RODODODE Ziv Oveveda",
    .w = 185,
    .h = 211,
    .font = {},
    .resizable = false,
    .controls = kAboutControls,
};

}  // namespace vok16w::screens
