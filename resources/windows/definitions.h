#pragma once
// The program's window definitions (one source file each in this folder).

#include "runtime/definition.h"

namespace vedivir::defs {

extern const rt::WindowDef kMainMenu;      // MAIN$MENUWINDOW
extern const rt::WindowDef kDateRoutines;  // DATEROUTINES$WINDOW

// Windows still to come, under the names their procedures will use.
extern const rt::WindowDef kTimeRoutines;  // TIMEROUTINES$WINDOW
extern const rt::WindowDef kVokParse;      // VOKPARSE$WINDOW
extern const rt::WindowDef kVokSalute;     // VOKSALUTE$WINDOW
extern const rt::WindowDef kVokCapsStr;    // VOKCAPSSTR$WINDOW
extern const rt::WindowDef kVokMsgFunc;    // VOKMSGFUNC$WINDOW
extern const rt::WindowDef kMesgHelp;      // MESG_HELP$WINDOW
extern const rt::WindowDef kVokErrorSave;  // VOKERRORSAVE$WINDOW
extern const rt::WindowDef kSplashTime;    // SPLASHTIME$MENUWINDOW
extern const rt::WindowDef kSplashMouse;   // SPLASHMOUSE$MENUWINDOW
extern const rt::WindowDef kOrderForm;     // ORDER_FORM$WINDOW

}  // namespace vedivir::defs
