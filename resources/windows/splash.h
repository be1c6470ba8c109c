#pragma once
// SPLASHTIME$MENUWINDOW and SPLASHMOUSE$MENUWINDOW: the main menu's heading and the maker
// above what each window demonstrates, a timed close or a close by the mouse. Control
// numbers are the row numbers below; the window procedures (VEDIVIR/splash_time.cpp,
// VEDIVIR/splash_mouse.cpp) refer to the named ones. Positions are dialog units from the
// top left corner of the client area; a size of 0 is the natural size. Neither window has
// a menu, so neither shows a menu bar.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"
#include "windows/main_menu.h"

namespace vedivir::defs {
namespace splash {

using namespace build;
using main_menu::kItalic;
using main_menu::kSmallItalic;
using main_menu::kSubtitle;
using main_menu::kTitle;

inline constexpr FontSpec kDemonstrated{.points = 14, .bold = true};

// The rows both windows share: the main menu's heading, at its places there...
inline constexpr ControlDef kKorvane =
    named("Heading", text({}, 172, 4, "Korvane For Windows", rt::kNavy, kTitle));
inline constexpr ControlDef kToolBox =
    text({}, 117, 20, "A Korvane For Windows Tool Box", rt::kRed, kSubtitle);
inline constexpr ControlDef kBadge = image({}, 77, 1, "VOK_NEW.BMP");
inline constexpr ControlDef kBy = text({}, 185, 33, "by", rt::kDefaultColor, kItalic, 13, 10);
inline constexpr ControlDef kFor = text({}, 158, 7, "for", rt::kNavy, kSmallItalic);
inline constexpr ControlDef kVokTools = text({}, 101, 4, "VOKTools", rt::kNavy, kTitle);
// ...and the maker.
inline constexpr ControlDef kMaker = text({}, 149, 47, "Holven Software Company");
inline constexpr ControlDef kPostBox = text({}, 168, 59, "P.O. Box 4417");
inline constexpr ControlDef kTown = text({}, 149, 72, "Tarnby, KS  66204-0417");
inline constexpr ControlDef kPhone = text({}, 167, 86, "(913) 555-0147");

inline constexpr auto kTimeControls = rt::resolveNames(std::to_array<ControlDef>({
    kKorvane,  // 1-6: the heading
    kToolBox,
    kBadge,
    kBy,
    kFor,
    kVokTools,
    kMaker,                     // 7
    box({}, 75, 104, 233, 62),  // 8: around 10, 13, 12 and 15
    kPostBox,
    text({}, 160, 107, "This Timed Window"),
    kTown,  // 11
    text({}, 137, 130, "VOK_SplashTime", rt::kNavy, kDemonstrated),
    text({}, 168, 118, "Demonstrates", rt::kDefaultColor, kItalic),
    kPhone,  // 14
    text({}, 135, 149, "This window will close in 5 seconds."),
}));
static_assert(kTimeControls.size() == 15);

inline constexpr auto kMouseControls = rt::resolveNames(std::to_array<ControlDef>({
    kKorvane,  // 1-4: the heading's start
    kToolBox,
    kBadge,
    kBy,
    named("Region", region({}, 98, 105, 187, 75)),  // 5: around 6, 7 and 14 to 16
    text({}, 169, 110, "Splash Region"),
    text({}, 169, 121, "Demonstrates", rt::kDefaultColor, kItalic),
    kFor,  // 8, 9: the heading's end
    kVokTools,
    kMaker,  // 10-13
    kPostBox,
    kTown,
    kPhone,
    text({}, 141, 151, "Any mouse movement inside this"),  // 14
    text({}, 132, 132, "VOK_SplashMouse", rt::kNavy, kDemonstrated),
    text({}, 151, 161, "box will close the window."),
}));
static_assert(kMouseControls.size() == 16);

}  // namespace splash

inline constexpr rt::WindowDef kSplashTime{
    .module = "vokde010",
    .name = "SPLASHTIME$MENUWINDOW",
    .title = "VOK Tools For Windows Demo",
    .w = 383,
    .h = 207,
    .font = {"MS Sans Serif", 8},
    .controls = splash::kTimeControls,
};

inline constexpr rt::WindowDef kSplashMouse{
    .module = "vokde011",
    .name = "SPLASHMOUSE$MENUWINDOW",
    .title = "VOK Tools For Windows Demo",
    .w = 383,
    .h = 207,
    .font = {"MS Sans Serif", 8},
    .controls = splash::kMouseControls,
};

}  // namespace vedivir::defs
