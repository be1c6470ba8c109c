// Every window of the program, one line each, in the order the tests and the screenshots
// walk them: VEDIVIR_WINDOW(Name) for the window whose procedure windows/<window>.cpp
// defines, with its make function makeName() and its row kNameWindow (see
// standard_window.h). No include guard: windows.h and program_windows.cpp read it with
// their own VEDIVIR_WINDOW.
VEDIVIR_WINDOW(MainMenu)
VEDIVIR_WINDOW(DateRoutines)
VEDIVIR_WINDOW(TimeRoutines)
VEDIVIR_WINDOW(VokParse)
VEDIVIR_WINDOW(VokSalute)
VEDIVIR_WINDOW(VokCapsStr)
VEDIVIR_WINDOW(VokMsgFunc)
VEDIVIR_WINDOW(MesgHelp)
VEDIVIR_WINDOW(VokErrorSave)
VEDIVIR_WINDOW(SplashTime)
VEDIVIR_WINDOW(SplashMouse)
VEDIVIR_WINDOW(OrderForm)
VEDIVIR_WINDOW(BusinessCalendar)
