#pragma once
// The program's window procedures. Each make* builds a window's procedure; the caller
// either call()s it (modal, on its own thread) or StandardWindow::start()s it.

#include <memory>

#include "standard_window.h"

namespace vedivir {

void Main();  // the main menu, called by the main procedure; returns when it closes

std::unique_ptr<StandardWindow> makeMainMenu();
std::unique_ptr<StandardWindow> makeDateRoutines();

}  // namespace vedivir
