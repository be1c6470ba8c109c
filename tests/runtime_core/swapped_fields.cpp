// Compiled, never run: case 0 must compile; every other case must not, as the typed
// composition takes a civil date's fields by type and a day converts only by name.
#include "runtime/civil_date.h"

#ifndef CASE
#define CASE 0
#endif

rt::Day composed() {
#if CASE == 0
    return rt::dayOf(rt::Year{1996}, rt::Month{2}, rt::MonthDay{12});
#elif CASE == 1  // the month and the day swapped
    return rt::dayOf(rt::Year{1996}, rt::MonthDay{12}, rt::Month{2});
#elif CASE == 2  // the year last, as the plain form takes it
    return rt::dayOf(rt::Month{2}, rt::MonthDay{12}, rt::Year{1996});
#elif CASE == 3  // plain numbers
    return rt::dayOf(1996, 2, 12);
#elif CASE == 4  // a count taken for a day
    const std::int32_t count = 5;
    return count;
#endif
}
