#pragma once
// MESG_HELP$WINDOW: what the message box's two byte arguments select, as a table of fixed
// texts, and a Close button. Control numbers are the row numbers below; positions are
// dialog units from the top left corner of the client area.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace mesg_help {

using namespace build;

inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    // 1-5: the headings.
    named("Parameter", text({}, 5, 17, "Parameter")),
    text({}, 57, 17, "Value"),
    text({}, 88, 17, "Left Button"),
    text({}, 157, 17, "Right Button"),
    text({}, 101, 7, "Text for Message Buttons"),
    // 6-15: (YesNo)
    text({}, 8, 28, "(YesNo)"),
    text({}, 64, 28, "0"),
    text({}, 99, 28, "Yes"),
    text({}, 172, 28, "No"),
    text({}, 64, 39, "1"),
    text({}, 91, 39, "Continue"),
    text({}, 170, 39, "Halt"),
    text({}, 64, 49, "2"),
    text({}, 101, 49, "Go"),
    text({}, 169, 49, "Stop"),
    // 16-20: (BeepIt), each value beside its meaning by position.
    text({}, 8, 66, "(BeepIt)"),
    text({}, 64, 66, "0"),
    text({}, 88, 76, "Sound Beep after opening window."),
    text({}, 64, 76, "1"),
    text({}, 88, 66, "Do not sound beep after window open."),
    // 21
    named("Close", button({}, 97, 98, "Close")),
}));
static_assert(kControls.size() == 21);

}  // namespace mesg_help

inline constexpr rt::WindowDef kMesgHelp{
    .module = "vokde008",
    .name = "MESG_HELP$WINDOW",
    .title = "VOK_MsgFunc Help",
    .w = 227,
    .h = 114,
    .font = {"MS Sans Serif", 8},
    .controls = mesg_help::kControls,
};

}  // namespace vedivir::defs
