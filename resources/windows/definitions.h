#pragma once
// The program's window definitions (one source file each in this folder).

#include "runtime/definition.h"

namespace vedivir::defs {

extern const rt::WindowDef kMainMenu;     // MAIN$MENUWINDOW
extern const rt::WindowDef kDateRoutines; // DATEROUTINES$WINDOW

}  // namespace vedivir::defs
