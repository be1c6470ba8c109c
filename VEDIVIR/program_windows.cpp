/*
 * Builds the window table once, by expanding windows/list.h with a macro that names each row's
 * constant.
 */
#include "program_windows.h"

#include "windows.h"

namespace vedivir {

std::span<const ProgramWindow> programWindows() {
// Item is ignored in this expansion.
#define VEDIVIR_WINDOW(Name, Item) k##Name##Window,
    static const ProgramWindow kWindows[] = {
#include "windows/list.h"
    };
#undef VEDIVIR_WINDOW
    return kWindows;
}

}  // namespace vedivir
