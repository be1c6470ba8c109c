#include "bindings.h"

PYBIND11_MODULE(vok16w, m) {
    m.doc() =
        "The VOK toolbox from Python.\n\n"
        "The toolbox's routines under their own names (VOK_FmatDate, Vok_BusDays, ...), each "
        "taking a date as a StandardDate number (12 February 1996 is 71268) or a "
        "datetime.date; and numpy's business-day routines (busday_count, busday_offset, "
        "is_busday) with numpy's signatures over the toolbox's calendars (Calendar), which "
        "release the GIL while they work.";
    vokpy::bindRoutines(m);
    vokpy::bindBusinessDays(m);
    vokpy::bindMarkets(m);
}
