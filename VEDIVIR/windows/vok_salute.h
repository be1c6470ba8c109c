#pragma once
// VOKSALUTE$WINDOW: first name, initial and last name, and the salutation VOK_Salute makes
// of them. Control numbers are the row numbers below; the rows the window procedure
// (vok_salute.cpp beside this file) refers to carry a name.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace vok_salute {

using namespace build;

inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    named("Purpose", text({}, 26, 4, "Returns a Salute from the parameters passed.")),
    image({}, 1, 6, "VOK_NEW.BMP"),
    prompt({}, 31, 20, "(First_Name)"),
    named("FirstName", entry({}, 76, 19, "s20")),
    prompt({}, 34, 38, "(Init_Name)"),
    named("InitName", entry({}, 76, 36, "s20")),
    prompt({}, 30, 55, "(Last_Name)"),
    text({}, 22, 75, "VOK_Salute(First_Name,Init_Name,Last_Name)"),
    named("LastName", entry({}, 76, 54, "s20")),
    named("Salutation", entry({}, 28, 87, "s50")),
    image({}, 152, 105, "VOK_CONS.BMP"),
    named("Close", defaultButton(button({}, 80, 118, "Close", 35, 14))),
}));
static_assert(kControls.size() == 12);

}  // namespace vok_salute

inline constexpr rt::WindowDef kVokSalute{
    .module = "vokde005",
    .name = "VOKSALUTE$WINDOW",
    .title = "VOK_Salute Demo",
    .w = 193,
    .h = 139,
    .font = {"MS Sans Serif", 8},
    .controls = vok_salute::kControls,
};

}  // namespace vedivir::defs
