#pragma once
// The program's window definitions, one header each in this folder. They are constexpr so
// that the code refers to controls by name, checked when it compiles.

#include "runtime/definition.h"
#include "windows/date_routines.h"  // kDateRoutines: DATEROUTINES$WINDOW
#include "windows/main_menu.h"      // kMainMenu: MAIN$MENUWINDOW
#include "windows/mesg_help.h"      // kMesgHelp: MESG_HELP$WINDOW
#include "windows/msg_func.h"       // kVokMsgFunc: VOKMSGFUNC$WINDOW
#include "windows/order_form.h"     // kOrderForm: ORDER_FORM$WINDOW
#include "windows/order_report.h"   // kOrderReport: RP_ORDER$REPORT
#include "windows/splash.h"         // kSplashTime, kSplashMouse: SPLASH...$MENUWINDOW
#include "windows/time_routines.h"  // kTimeRoutines: TIMEROUTINES$WINDOW
#include "windows/vok_capsstr.h"    // kVokCapsStr: VOKCAPSSTR$WINDOW
#include "windows/vok_errorsave.h"  // kVokErrorSave: VOKERRORSAVE$WINDOW
#include "windows/vok_parse.h"      // kVokParse: VOKPARSE$WINDOW
#include "windows/vok_salute.h"     // kVokSalute: VOKSALUTE$WINDOW
