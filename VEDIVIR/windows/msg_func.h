#pragma once
// VOKMSGFUNC$WINDOW: every argument of the message box and the warning box, the buttons
// that open them and the message box's last result. Control numbers are the row numbers
// below; the window procedure (msg_func.cpp beside this file) refers to the named ones. Positions
// are dialog units from the top left corner of the client area; a size of 0 is the natural
// size.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace msg_func {

using namespace build;

inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    // 1-8: the texts.
    named("Title2Prompt", prompt({}, 90, 8, "(Title2)")),
    named("Title2", entry({}, 117, 8, "s50")),
    named("Message1", entry({}, 117, 30, "s50")),
    prompt({}, 74, 31, "(Message1)"),
    named("Message2", entry({}, 117, 47, "s50")),
    prompt({}, 74, 48, "(Message2)"),
    named("Message3", entry({}, 117, 64, "s50")),
    prompt({}, 74, 65, "(Message3)"),
    // 9-13: the two bytes.
    named("YesNo", dropList({}, 132, 91, 32, 14, "0|1|2",
                            "Select the buttons you want. (Your choices are 0, 1 or 2.)")),
    prompt({}, 136, 79, "(YesNo)"),
    named("BeepIt",
          dropList({}, 202, 91, 33, 14, "0|1", "Your choices are 0 = No Bell, 1 = Sound Bell.")),
    text({}, 6, 114, "Displays a message box with the parameters passed."),
    prompt({}, 206, 79, "(BeepIt)", 25, 12),
    // 14-20: the two calls.
    text({}, 70, 126, "CallFunc = VOK_MsgFunc(Title2,Message1,Message2,Message3,YesNo,Beepit)"),
    named("CallFunc", shown({}, 140, 136, "n3")),
    text({}, 6, 155, "Displays a warning box with the paramters passed."),
    prompt({}, 70, 136, "Returns (CallFunc) ="),
    named("ShowMsgFunc", button({}, 6, 126, "VOK_MsgFunc")),
    named("ShowWarning", button({}, 6, 167, "VOK_Warning")),
    text({}, 70, 167, "VOK_Warning(Message1,Message2,Message3,BeepIt)"),
    // 21-22
    named("Close", defaultButton(button({}, 182, 189, "Close", 35, 14))),
    named("Help", button({}, 112, 189, "Help", 0, 0, "Press for help with (YesNo) and (BeepIt).")),
}));
static_assert(kControls.size() == 22);

}  // namespace msg_func

inline constexpr rt::WindowDef kVokMsgFunc{
    .module = "vokde007",
    .name = "VOKMSGFUNC$WINDOW",
    .title = "Post Message Box Information",
    .w = 329,
    .h = 204,
    .font = {"MS Sans Serif", 8},
    .controls = msg_func::kControls,
};

}  // namespace vedivir::defs
