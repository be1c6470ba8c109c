#pragma once
// SPLASHTIME$MENUWINDOW: the splash window that closes itself after five seconds. Control numbers
// are the row numbers below; the window procedure beside this file refers to the named ones.

#include <array>

#include "windows/splash.h"

namespace vedivir::defs {
namespace splash {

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

}  // namespace vedivir::defs
