// The about box: no placement, no frame; its only button closes it.

#include "vok16w/about.h"

#include "runtime/window.h"
#include "screens.h"

void VOK_About() {
    rt::Window box(vok16w::screens::kAbout, {});
    box.openModal();
    vok16w::screens::runUntilPressed(box);
}
