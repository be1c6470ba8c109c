#pragma once
// The scalar calendar routines over a built calendar, shared by the value forms and the
// portable batch loops.

#include "calendar_core.h"

namespace vok::detail {

CalendarResult<bool> isBusinessDayOf(StandardDate date, const CalendarData& c) noexcept;
CalendarResult<std::int32_t> countOf(StandardDate begin, StandardDate end,
                                     const CalendarData& c) noexcept;
CalendarResult<StandardDate> offsetOf(StandardDate date, std::int32_t n, BusinessDayRoll roll,
                                      const CalendarData& c) noexcept;
CalendarResult<std::int32_t> networkDaysOf(StandardDate start, StandardDate end,
                                           const CalendarData& c) noexcept;
CalendarResult<StandardDate> workdayOf(StandardDate start, std::int32_t n,
                                       const CalendarData& c) noexcept;

/// One date into element i of the columns, zeros outside the range.
CalendarError decomposeOne(StandardDate date, const DateColumns& out, std::size_t i) noexcept;

}  // namespace vok::detail
