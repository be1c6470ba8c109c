// Compiled, never run: case 0 must compile; every other case must not, as the toolbox's
// typed forms take a day, a count, a time and a civil date's fields each by its own type.
#include "vok16w/vok16w.h"

#ifndef CASE
#define CASE 0
#endif

void typed() {
    const rt::Day monday{71268};
#if CASE == 0
    (void)vok::nextBusinessDay(monday, 1);
    (void)vok::findTime(monday, 1, monday, 2);
    (void)vok::dosDate(rt::Year{1996}, rt::Month{2}, rt::MonthDay{12});
    (void)vok::workday(monday, 1, vok::BusinessCalendar{});
#elif CASE == 1  // the count before the day
    (void)vok::nextBusinessDay(1, monday);
#elif CASE == 2  // a day in a time's place
    (void)vok::findTime(monday, monday, monday, 2);
#elif CASE == 3  // the month before the year
    (void)vok::dosDate(rt::Month{2}, rt::Year{1996}, rt::MonthDay{12});
#elif CASE == 4  // the next business day taken for a plain number
    const StandardDate next = vok::nextBusinessDay(monday, 1);
    (void)next;
#elif CASE == 5  // the count before the start
    (void)vok::workday(1, monday, vok::BusinessCalendar{});
#endif
}
