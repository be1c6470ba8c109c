// MAIN$MENUWINDOW: the menu bar that opens every demonstration window, above a fixed
// presentation of the toolbox and its maker. Control numbers are the row numbers below;
// the menu's procedure (VEDIVIR/main_menu.cpp) dispatches on them. Positions are dialog
// units from the top left corner of the client area; a size of 0 is the natural size.
//
// The maker and its associate are invented for this demonstration: the addresses use the
// reserved .example domain and the telephone numbers the 555-01xx fiction range.

#include <array>
#include <string_view>

#include "windows/controls.h"
#include "windows/definitions.h"

namespace vedivir::defs {
namespace {

using namespace build;

constexpr int kDemo = 1;
constexpr int kStrings = 4;

constexpr FontSpec kTitle{.points = 12, .bold = true};
constexpr FontSpec kSubtitle{.points = 10, .bold = true};
constexpr FontSpec kItalic{.italic = true};
constexpr FontSpec kSmallItalic{.points = 8, .italic = true};

constexpr auto kControls = std::to_array<ControlDef>({
    // Menu bar: 1-15
    menu(0, "&Demo"),
    item(kDemo, "Date Routines"),
    item(kDemo, "Time Routines"),
    menu(kDemo, "String Routines"),
    item(kStrings, "VOK_Parse"),
    item(kStrings, "VOK_Salute"),
    item(kStrings, "VOK_Capsstr"),
    item(kDemo, "Vok_MsgFunc"),
    item(kDemo, "Vok_ErrorSave"),
    item(kDemo, "&Vok_SplashTime"),
    item(kDemo, "&VOK_SplashMouse"),
    separator(kDemo),
    item(kDemo, "E&xit", rt::StdAction::Close),
    item(0, "&Order"),
    item(0, "&About"),
    // Heading: 16-22
    text(0, 172, 4, "Korvane For Windows", rt::kNavy, kTitle),
    text(0, 117, 20, "A Korvane For Windows Tool Box", rt::kRed, kSubtitle),
    image(0, 77, 1, "VOK_NEW.BMP"),
    text(0, 185, 33, "by", rt::kDefaultColor, kItalic, 13, 10),
    text(0, 158, 7, "for", rt::kNavy, kSmallItalic),
    text(0, 101, 4, "VOKTools", rt::kNavy, kTitle),
    image(0, 128, 44, "HOLVEN.BMP", 127, 77),
    // The maker: 23-30
    text(0, 145, 124, "Holven Software Company"),
    text(0, 165, 134, "P.O. Box 4417"),
    text(0, 151, 144, "Tarnby, KS  66204-0417"),
    text(0, 167, 154, "(913) 555-0147"),
    text(0, 119, 167, "Internet:", rt::kNavy),
    text(0, 148, 167, "http://www.holven.example", rt::kNavy),
    text(0, 145, 176, "email:", rt::kNavy),
    text(0, 167, 176, "info@holven.example", rt::kNavy),
    // The associate: 31-34
    text(0, 160, 202, "In Association with...", rt::kPurple),
    text(0, 124, 212, "Quendal Data Systems of Kansas", rt::kPurple),
    text(0, 151, 222, "email:", rt::kPurple, kItalic),
    text(0, 176, 222, "sales@quendal.example", rt::kPurple),
    // Foot: 35-38
    image(0, 342, 255, "VOK_CONS.BMP"),
    text(0, 86, 238, "Copyright (c) 1996 Holven Software Company. All rights reserved."),
    text(0, 160, 254, "Book No. VT-150"),
    text(0, 172, 273, "Version 1.50", rt::kNavy),
});
static_assert(kControls.size() == 38);

}  // namespace

const rt::WindowDef kMainMenu{
    .module = "vokde001",
    .name = "MAIN$MENUWINDOW",
    .title = "VOK Tools For Windows Demo",
    .w = 383,
    .h = 289,
    .font = {"MS Sans Serif", 8},
    .statusBar = true,
    .menuWindow = true,
    .controls = kControls,
};

}  // namespace vedivir::defs
