#pragma once
// The one place where the module's three day counts meet: StandardDate numbers (day 0 is
// 28 December 1800), numpy's datetime64[D] (day 0 is 1 January 1970) and Python's date
// ordinals (day 1 is 1 January of year 1).

#include <algorithm>
#include <cstdint>
#include <limits>

#include "vok16w/calendars.h"
#include "vok16w/types.h"

namespace vokpy::epoch {

/// datetime64[D] 0, 1 January 1970, is StandardDate 61730.
inline constexpr std::int64_t kUnixDay0 = 61730;
/// date(1800, 12, 28).toordinal(): the ordinal of StandardDate 0.
inline constexpr std::int64_t kOrdinalOfDay0 = 657433;

constexpr std::int64_t fromUnixDays(std::int64_t days) { return days + kUnixDay0; }
constexpr std::int64_t fromOrdinal(std::int64_t ordinal) { return ordinal - kOrdinalOfDay0; }
constexpr std::int64_t toOrdinal(std::int64_t date) { return date + kOrdinalOfDay0; }

/// numpy's not-a-time: the smallest int64.
inline constexpr std::int64_t kNaT = std::numeric_limits<std::int64_t>::min();

/// The StandardDate of a day since 1970 (or, with `day0` 0, of a StandardDate number held in
/// 64 bits): NaT as kNotADate; a day beyond 32 bits is held just inside them, still outside
/// the calendars' range, so the routine reports it where it stands.
constexpr StandardDate toStandardDate(std::int64_t days, std::int64_t day0 = kUnixDay0) {
    const std::int64_t lo = std::numeric_limits<StandardDate>::min() + 1 - day0;
    const std::int64_t hi = std::numeric_limits<StandardDate>::max() - day0;
    return days == kNaT ? vok::kNotADate
                        : static_cast<StandardDate>(std::clamp(days, lo, hi) + day0);
}
/// Days since 1970 of a StandardDate, kNotADate as NaT.
constexpr std::int64_t toUnixDays(StandardDate date) {
    return date == vok::kNotADate ? kNaT : std::int64_t{date} - kUnixDay0;
}

/// Days since 1970 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t unixDaysOfCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);                   // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;    // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;              // [0, 146096]
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

static_assert(unixDaysOfCivil(1970, 1, 1) == 0);
static_assert(fromUnixDays(unixDaysOfCivil(1996, 2, 12)) == 71268);
static_assert(toOrdinal(fromUnixDays(unixDaysOfCivil(1, 1, 1))) == 1);

}  // namespace vokpy::epoch
