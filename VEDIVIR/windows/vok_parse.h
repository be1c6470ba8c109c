#pragma once
// VOKPARSE$WINDOW: a salutation typed in, its first and last name as VOK_Parse returns them.
// Control numbers are the row numbers below; the rows the window procedure
// (vok_parse.cpp beside this file) refers to carry a name.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace vok_parse {

using namespace build;

inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    named("Purpose", text({}, 45, 4, "Parses almost any salutation into First and Last names.")),
    image({}, 3, 6, "VOK_NEW.BMP"),
    prompt({}, 48, 20, "(Salute)"),
    text({}, 184, 43, "Returns First Name "),
    named("Salute", entry({}, 75, 18, "s40")),
    prompt({}, 13, 43, "VOK_Parse(Salute,0)"),
    named("FirstName", entry({}, 89, 42, "s20")),
    prompt({}, 13, 62, "VOK_Parse(Salute,1)"),
    text({}, 184, 62, "Return Last Name"),
    image({}, 217, 74, "VOK_CONS.BMP"),
    named("LastName", entry({}, 89, 61, "s20")),
    named("Close", defaultButton(button({}, 113, 86, "Close", 35, 14))),
}));
static_assert(kControls.size() == 12);

}  // namespace vok_parse

inline constexpr rt::WindowDef kVokParse{
    .module = "vokde004",
    .name = "VOKPARSE$WINDOW",
    .title = "VOK_Parse DEMO",
    .w = 260,
    .h = 109,
    .font = {"MS Sans Serif", 8},
    .controls = vok_parse::kControls,
};

}  // namespace vedivir::defs
