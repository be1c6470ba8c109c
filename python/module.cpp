#include "bindings.h"
#include "scalars.h"

// The package vok16w (python/vok16w/__init__.py) holds this module and gives its contents
// its own name.
PYBIND11_MODULE(_vok16w, m) {
    m.doc() = "The extension inside the package vok16w: see vok16w's own help.";
    m.attr("__version__") = VOK16W_VERSION;
    vokpy::initScalars();
    vokpy::bindRoutines(m);
    vokpy::bindBusinessDays(m);
    vokpy::bindPickling(m);
    vokpy::bindMarkets(m);
}
