#pragma once
// VOKERRORSAVE$WINDOW: the four arguments of VOK_ErrorSave and the button that calls it on
// the "Function" page, how a program would call it on the "Help" page. Control numbers are
// the row numbers below; the rows the window procedure (vok_errorsave.cpp beside this file) refers
// to carry a name. Positions are dialog units from the window's top left corner, pages included;
// the four argument rows stand 13 units apart.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace vok_errorsave {

using namespace build;

inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    named("Badge", image({}, 260, 2, "VOK_NEW.BMP")),
    named("Sheet", tabSheet({}, 4, 4, 277, 134)),
    // 3-15: the call.
    named("Function", tab("Sheet", "Function")),
    prompt("Function", 35, 35, "(ErrFile)"),
    named("ErrFile", entry("Function", 66, 35, "S40", {}, 137, 10)),
    named("ErrName", entry("Function", 66, 48, "S40", {}, 137, 10)),
    prompt("Function", 27, 48, "(ErrName)"),
    named("ErrNum", entry("Function", 66, 61, "N-6", {}, 28, 10)),
    named("Memo1", entry("Function", 66, 74, "S40", {}, 137, 10)),
    prompt("Function", 31, 74, "(Memo1)"),
    prompt("Function", 31, 61, "(ErrNum)"),
    text("Function", 100, 89, "Vok_ErrorSave(ErrFile,ErrName,ErrNum,Memo1)", rt::kDefaultColor, {},
         160, 10),
    text("Function", 28, 113,
         "This Function Creates a file named 'ERROR.LOG' in the program directory"),
    text("Function", 43, 123, "and APPENDS programmer defined errors or information to itself."),
    named("Save", button("Function", 28, 86, "VOK_ErrorSave", 60, 12)),
    // 16-22: the help page.
    named("Help", tab("Sheet", "Help")),
    text("Help", 11, 31, "In Real Life you would probably call the Function as follows:"),
    text("Help", 11, 52, "Vok_ErrorSave(ProcedureFile,ERROR(),ERRCODE(),Message)",
         rt::kDefaultColor, {}, 260, 12),
    text("Help", 67, 73, "ProcedureFile :   Any Legal String"),
    text("Help", 79, 84, "ERROR() :  Runtime ERROR() Function"),
    text("Help", 69, 95, "ERRCODE() :  Runtime ERRORCODE() Function"),
    text("Help", 79, 105, "Message :   Any Legal String"),
    // 23
    named("OK", defaultButton(button({}, 124, 141, "OK", 35, 12))),
    // 24: what went wrong when a block could not be written; empty otherwise.
    named("Failure", text("Function", 28, 101, {}, rt::kRed, {}, 250, 10)),
}));
static_assert(kControls.size() == 24);

}  // namespace vok_errorsave

inline constexpr rt::WindowDef kVokErrorSave{
    .module = "vokde009",
    .name = "VOKERRORSAVE$WINDOW",
    .title = "VOK_ErrorSave",
    .w = 286,
    .h = 160,
    .font = {"MS Sans Serif", 8},
    .controls = vok_errorsave::kControls,
};

}  // namespace vedivir::defs
