#pragma once
// The program's window procedures, one make function and one row each (windows/list.h).
// The caller of a make function either call()s the window (modal, on its own thread) or
// StandardWindow::start()s it.

#include <memory>

#include "program_windows.h"
#include "standard_window.h"

namespace vedivir {

void Main();  // the main menu, called by the main procedure; returns when it closes

#define VEDIVIR_WINDOW(Name, Item)                        \
    extern const ProgramWindow k##Name##Window;           \
    inline std::unique_ptr<StandardWindow> make##Name() { \
        return k##Name##Window.make();                    \
    }
#include "windows/list.h"
#undef VEDIVIR_WINDOW

}  // namespace vedivir
