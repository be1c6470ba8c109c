#pragma once
// SPLASHMOUSE$MENUWINDOW: the splash window that the mouse closes in its region. Control numbers
// are the row numbers below; the window procedure beside this file refers to the named ones.

#include <array>

#include "windows/splash.h"

namespace vedivir::defs {
namespace splash {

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
