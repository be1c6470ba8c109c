#pragma once
// MAIN$MENUWINDOW: the menu bar that opens every demonstration window, above a fixed
// presentation of the toolbox and its maker. Control numbers are the row numbers below,
// the windows' items filled in from windows/list.h; the menu's procedure (main_menu.cpp
// beside this file) opens what kWindowItems says. Positions are dialog units from the top
// left corner of the client area; a size of 0 is the natural size.
//
// The maker and its associate are invented for this demonstration: the addresses use the
// reserved .example domain and the telephone numbers the 555-01xx fiction range.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"
#include "windows/menu_items.h"

namespace vedivir::defs {
namespace main_menu {

using namespace build;

inline constexpr FontSpec kTitle{.points = 12, .bold = true};
inline constexpr FontSpec kSubtitle{.points = 10, .bold = true};
inline constexpr FontSpec kItalic{.italic = true};
inline constexpr FontSpec kSmallItalic{.points = 8, .italic = true};

// The menu bar as the original defines it, controls 1-15. A window's item stands where
// opens() names the window, with the menu, text and separator its line in windows/list.h
// gives it.
inline constexpr auto kMenu = std::to_array<ControlDef>({
    named("Demo", menu({}, "&Demo")),
    opens("DateRoutines"),
    opens("TimeRoutines"),
    named("Strings", menu("Demo", "String Routines")),
    opens("VokParse"),
    opens("VokSalute"),
    opens("VokCapsStr"),
    opens("VokMsgFunc"),
    opens("VokErrorSave"),
    opens("SplashTime"),
    opens("SplashMouse"),
    named("ExitSeparator", separator("Demo")),
    named("Exit", item("Demo", "E&xit", rt::StdAction::Close)),
    opens("OrderForm"),
    named("About", item({}, "&About")),
});

// The client area's presentation, controls 16-38.
inline constexpr auto kPresentation = std::to_array<ControlDef>({
    // Heading: 16-22
    named("Heading", text({}, 172, 4, "Korvane For Windows", rt::kNavy, kTitle)),
    text({}, 117, 20, "A Korvane For Windows Tool Box", rt::kRed, kSubtitle),
    image({}, 77, 1, "VOK_NEW.BMP"),
    text({}, 185, 33, "by", rt::kDefaultColor, kItalic, 13, 10),
    text({}, 158, 7, "for", rt::kNavy, kSmallItalic),
    text({}, 101, 4, "VOKTools", rt::kNavy, kTitle),
    image({}, 128, 44, "HOLVEN.BMP", 127, 77),
    // The maker: 23-30
    text({}, 145, 124, "Holven Software Company"),
    text({}, 165, 134, "P.O. Box 4417"),
    text({}, 151, 144, "Tarnby, KS  66204-0417"),
    text({}, 167, 154, "(913) 555-0147"),
    text({}, 119, 167, "Internet:", rt::kNavy),
    text({}, 148, 167, "http://www.holven.example", rt::kNavy),
    text({}, 145, 176, "email:", rt::kNavy),
    text({}, 167, 176, "info@holven.example", rt::kNavy),
    // The associate: 31-34
    text({}, 160, 202, "In Association with...", rt::kPurple),
    text({}, 124, 212, "Quendal Data Systems of Kansas", rt::kPurple),
    text({}, 151, 222, "email:", rt::kPurple, kItalic),
    text({}, 176, 222, "sales@quendal.example", rt::kPurple),
    // Foot: 35-38
    image({}, 342, 255, "VOK_CONS.BMP"),
    text({}, 86, 238, "Copyright (c) 1996 Holven Software Company. All rights reserved."),
    text({}, 160, 254, "Book No. VT-150"),
    text({}, 172, 273, "Version 1.50", rt::kNavy),
});

// The items of the windows of the list that kMenu leaves out follow the presentation, in
// the list's order, so every control above keeps its number.
inline constexpr auto kControls = rt::resolveNames(withWindowItems<kMenu, kPresentation>());

/// The items that open windows: the control, the window's place in programWindows() and
/// how the menu opens it. The menu's procedure and the tests read them.
inline constexpr auto kWindowItems = windowItems<kControls.size()>(kControls);

}  // namespace main_menu

inline constexpr rt::WindowDef kMainMenu{
    .module = "vokde001",
    .name = "MAIN$MENUWINDOW",
    .title = "VOK Tools For Windows Demo",
    .w = 383,
    .h = 289,
    .font = {"MS Sans Serif", 8},
    .statusBar = true,
    .menuWindow = true,
    .controls = main_menu::kControls,
};

}  // namespace vedivir::defs
