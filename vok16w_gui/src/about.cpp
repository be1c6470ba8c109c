// The about box: no placement, no frame; its only button closes it.

#include "vok16w_gui/about.h"

#include "runtime/window.h"
#include "screens.h"

void VOK_About() {
    rt::Window box(vok16w::screens::kAbout, {});
    box.openCalled();  // modal to the window that asked for it alone
    vok16w::screens::runUntilPressed(box);
}
