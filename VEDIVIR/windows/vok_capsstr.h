#pragma once
// VOKCAPSSTR$WINDOW: a text and its words capitalised by VOK_CapsStr. Control numbers are
// the row numbers below; the rows the window procedure (vok_capsstr.cpp beside this file)
// refers to carry a name.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace vok_capsstr {

using namespace build;

inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    named("Purpose", text({}, 45, 4, "Capitalize first letter of each word passed in parameter.")),
    named("StringIn", entry({}, 98, 19, "s80", "The String to Capitalize.")),
    prompt({}, 61, 20, "(StringIn)"),
    named("Capitalised", entry({}, 98, 37, "s80",
                               "Capitalizes the first letter of each word in the string passed.")),
    prompt({}, 18, 38, "VOK_CapsStr(StringIn)"),
    named("Close", button({}, 114, 62, "Close")),
}));
static_assert(kControls.size() == 6);

}  // namespace vok_capsstr

inline constexpr rt::WindowDef kVokCapsStr{
    .module = "vokde006",
    .name = "VOKCAPSSTR$WINDOW",
    .title = "Test VOK_CapsStr",
    .w = 260,
    .h = 82,
    .font = {"MS Sans Serif", 8},
    .controls = vok_capsstr::kControls,
};

}  // namespace vedivir::defs
