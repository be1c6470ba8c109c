#pragma once
// The program's window procedures. Each make* builds a window's procedure; the caller
// either call()s it (modal, on its own thread) or StandardWindow::start()s it.

#include <memory>

#include "standard_window.h"

namespace vedivir {

void Main();  // the main menu, called by the main procedure; returns when it closes

std::unique_ptr<StandardWindow> makeMainMenu();

// Started on their own thread by the main menu...
std::unique_ptr<StandardWindow> makeDateRoutines();
std::unique_ptr<StandardWindow> makeTimeRoutines();
std::unique_ptr<StandardWindow> makeVokParse();
std::unique_ptr<StandardWindow> makeVokCapsStr();
std::unique_ptr<StandardWindow> makeVokMsgFunc();
std::unique_ptr<StandardWindow> makeVokErrorSave();
std::unique_ptr<StandardWindow> makeOrderForm();
std::unique_ptr<StandardWindow> makeMesgHelp();  // ...and by the message function window
// Called by the main menu.
std::unique_ptr<StandardWindow> makeVokSalute();
std::unique_ptr<StandardWindow> makeSplashTime();
std::unique_ptr<StandardWindow> makeSplashMouse();

}  // namespace vedivir
