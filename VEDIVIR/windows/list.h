// Every window of the program, one line each, in the order the tests and the screenshots
// walk them: VEDIVIR_WINDOW(Name, Item) for the window whose procedure windows/<window>.cpp
// defines with its row kNameWindow = programWindow<TheClass>() (see standard_window.h),
// and its item on the main menu: starts(menu, text) or calls(menu, text), with separated()
// for a separator above it and shownBefore(control, ...) to show it above a named control of
// its menu, or kNoItem. The menu names its own menus (windows/main_menu.h)
// and places the items of the original menu among them; any other item follows them, in
// this order. No include guard: windows.h, program_windows.cpp and windows/main_menu.h read
// it with their own VEDIVIR_WINDOW.
VEDIVIR_WINDOW(MainMenu, kNoItem)
VEDIVIR_WINDOW(DateRoutines, starts("Demo", "Date Routines"))
VEDIVIR_WINDOW(TimeRoutines, starts("Demo", "Time Routines"))
VEDIVIR_WINDOW(VokParse, starts("Strings", "VOK_Parse"))
VEDIVIR_WINDOW(VokSalute, calls("Strings", "VOK_Salute"))
VEDIVIR_WINDOW(VokCapsStr, starts("Strings", "VOK_Capsstr"))
VEDIVIR_WINDOW(VokMsgFunc, starts("Demo", "Vok_MsgFunc"))
VEDIVIR_WINDOW(MesgHelp, kNoItem)
VEDIVIR_WINDOW(VokErrorSave, starts("Demo", "Vok_ErrorSave"))
VEDIVIR_WINDOW(SplashTime, calls("Demo", "&Vok_SplashTime"))
VEDIVIR_WINDOW(SplashMouse, calls("Demo", "&VOK_SplashMouse"))
VEDIVIR_WINDOW(OrderForm, starts({}, "&Order"))
VEDIVIR_WINDOW(BusinessCalendar, shownBefore("ExitSeparator", starts("Demo", "&Business Calendar")))
