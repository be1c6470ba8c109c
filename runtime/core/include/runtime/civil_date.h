#pragma once
// Civil dates over the runtime's day numbers.
//
// A day number counts days from 28 December 1800 (day 0); day 4 is 1 January 1801. Every
// function here is total over its argument types: any 32-bit day number has a civil date
// (the proleptic Gregorian calendar, years far beyond 9999 and before 1 included), and
// composition normalises any month and day.
//
// Day -> civil date is one loop-free engine: days are counted from 1 March of year 0, so a
// year ends with its leap day, and split into centuries, years, months and days by
// multiplications in unsigned arithmetic. It is defined here, in the header, so that callers
// inline it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "runtime/day.h"

namespace rt {

/// The range of day numbers: every int32.
inline constexpr std::int64_t kMinDay = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kMaxDay = std::numeric_limits<std::int32_t>::max();

/// A day count held within the range of day numbers.
constexpr std::int32_t clampToDays(std::int64_t n) noexcept {
    return static_cast<std::int32_t>(n < kMinDay ? kMinDay : n > kMaxDay ? kMaxDay : n);
}

/// Weekday of any day, also beyond int32: 0 = Sunday ... 6 = Saturday (day 4 is a Thursday).
constexpr std::int32_t weekday(std::int64_t day) noexcept {
    const std::int64_t r = day % 7;
    return static_cast<std::int32_t>(r < 0 ? r + 7 : r);
}

constexpr bool isGregorianLeap(std::int64_t year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

/// Days in a month (1..12) of a leap or common year: 28 to 31.
constexpr std::int32_t daysInMonth(std::int32_t month, bool leap) noexcept {
    // Outside February the months alternate 31, 30 with the turn after July.
    // February's 28 or 29 taken off 30 without a branch: a month is no pattern to predict.
    return 30 + ((month + (month >> 3)) & 1) - (month == 2) * (2 - leap);
}

struct CivilDate {
    std::int32_t year;   // any year; day numbers of int32 span roughly +-5.8 million years
    std::int32_t month;  // [1, 12]
    std::int32_t day;    // [1, 31]
    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

/// A civil date with the two values the engine finds on the way.
struct CivilDay {
    CivilDate date;
    std::int32_t dayOfYear;  // [1, 366], 1 January = 1
    bool leap;               // the year is a Gregorian leap year
    friend constexpr bool operator==(const CivilDay&, const CivilDay&) = default;
};

namespace detail {

inline constexpr std::uint32_t kDaysPerEra = 146097;  // 400 Gregorian years
inline constexpr std::int32_t kYear0Shift = 657738;   // day 0 counted from 1 March of year 0
static_assert(kDaysPerEra == 400 * 365 + 97 && kDaysPerEra % 7 == 0);

/// The engine: day `dayOfCentury` (0 = 1 March) of century `century` counted from year 0,
/// the years counted `yearShift` too high. Each step is one multiplication and shift (after
/// Neri and Schneider, "Euclidean affine functions and their application to calendar
/// algorithms", 2022).
constexpr CivilDay civilOfCenturyDay(std::uint32_t century, std::uint32_t dayOfCentury,
                                     std::int32_t yearShift) noexcept {
    // 4 years are 1461 days, and 2939745 / 2^32 is 1 / 1461 to within the precision needed
    // over a century: the high word is the year, the low word the day within it.
    const std::uint64_t p = std::uint64_t{2939745} * (4 * dayOfCentury + 3);
    const auto yearOfCentury = static_cast<std::uint32_t>(p >> 32);  // [0, 99]
    const auto doy = static_cast<std::uint32_t>(p) / 2939745 / 4;    // [0, 365], 0 = 1 March
    // Months of 30.6 days: 2141 / 2^16 is 1 / 30.6 closely enough for one year.
    const std::uint32_t md = 2141 * doy + 197913;
    const std::uint32_t marchMonth = md >> 16;                          // [3, 14], 3 = March
    const std::uint32_t day = (md & 0xFFFF) / 2141 + 1;                 // [1, 31]
    // Arithmetic on 0 or 1 in place of choices: over dates in no order a branch on the
    // month or the century year is mispredicted often enough to cost more than the rest.
    const std::uint32_t janFeb = doy >= 306;                            // the next civil year's
    const std::uint32_t month = marchMonth - 12 * janFeb;               // [1, 12]
    const std::uint32_t year = 100 * century + yearOfCentury + janFeb;  // >= 0
    // Divisible by 4, and by 16 too in a century year (i.e. by 400, as 100 = 4 * 25).
    const std::uint32_t centuryYear = year % 100 == 0;
    const std::uint32_t leap = (year & (3 + 12 * centuryYear)) == 0;
    // 1 March is day 60 of a common year; January and February close the March-based year.
    const std::uint32_t dayOfYear = doy + 60 + leap - janFeb * (365 + leap);  // [1, 366]
    return {{static_cast<std::int32_t>(year) - yearShift, static_cast<std::int32_t>(month),
             static_cast<std::int32_t>(day)},
            static_cast<std::int32_t>(dayOfYear),
            leap != 0};
}

}  // namespace detail

/// Civil date, day of the year and leap of any day number.
constexpr CivilDay civilDayOf(std::int32_t day) noexcept {
    // Moved on by whole eras until every int32 day counts from 0, then split into centuries
    // without a sign (4 centuries are one era); the moved-on years are taken back off.
    constexpr std::int64_t kErasBefore = 14695;  // at least -(INT32_MIN + shift) / era
    static_assert(kMinDay + detail::kYear0Shift + kErasBefore * detail::kDaysPerEra >= 0);
    const auto n = static_cast<std::uint64_t>(std::int64_t{day} + detail::kYear0Shift +
                                              kErasBefore * detail::kDaysPerEra);
    const std::uint64_t n4 = 4 * n + 3;
    return detail::civilOfCenturyDay(static_cast<std::uint32_t>(n4 / detail::kDaysPerEra),
                                     static_cast<std::uint32_t>(n4 % detail::kDaysPerEra / 4),
                                     static_cast<std::int32_t>(400 * kErasBefore));
}

/// The same in 32-bit arithmetic only, for a day from 1 March of year 0 (day -657738) to
/// day 1073084085 (some 2.9 million years on): the fast way for the days of our time.
/// Equal to civilDayOf on all those days.
constexpr CivilDay civilDayOfModern(std::int32_t day) noexcept {
    const std::uint32_t n4 = 4 * (static_cast<std::uint32_t>(day) + detail::kYear0Shift) + 3;
    return detail::civilOfCenturyDay(n4 / detail::kDaysPerEra, n4 % detail::kDaysPerEra / 4, 0);
}
inline constexpr std::int32_t kLastModernDay = 1073084085;

/// Civil date of day number `day` (any int32).
constexpr CivilDate civilFromDays(std::int32_t day) noexcept {
    return civilDayOf(day).date;
}

static_assert(civilFromDays(0) == CivilDate{1800, 12, 28});
static_assert(civilFromDays(4) == CivilDate{1801, 1, 1});
static_assert(civilFromDays(71268) == CivilDate{1996, 2, 12});
static_assert(civilFromDays(109211) == CivilDate{2099, 12, 31});
static_assert(civilDayOf(71268).dayOfYear == 43 && civilDayOf(71268).leap);
static_assert(civilDayOfModern(-detail::kYear0Shift).date == CivilDate{0, 3, 1});
static_assert(civilDayOfModern(kLastModernDay).date == civilDayOf(kLastModernDay).date);
static_assert(civilDayOf(static_cast<std::int32_t>(kMinDay)).date.year < -5'000'000);
static_assert(civilDayOf(static_cast<std::int32_t>(kMaxDay)).date.year > 5'000'000);
static_assert(weekday(4) == 4 && weekday(71268) == 1 && weekday(-1) == 6);

/// The names of the weekdays, Sunday first as weekday() counts them, and of the months,
/// January first: the one table that every text of days and months is taken from.
inline constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

/// A name's abbreviation of `letters` letters: "Mon", "Feb".
constexpr std::string_view abbreviated(std::string_view name, std::size_t letters = 3) noexcept {
    return name.substr(0, letters);
}

/// Composes a day number from month, day and year: the plain form, for the routines'
/// integers; other callers compose with dayOf below, whose fields cannot be swapped.
///
/// - A month outside 1..12 carries into neighbouring years: month 13 of 1995 is January
///   1996, month 0 is December of the year before.
/// - A day outside the month carries into neighbouring months: day 31 of April is 1 May,
///   day 0 is the last day of the month before.
/// - A year 0..99 is a two-digit year: 0..49 mean 2000..2049, 50..99 mean 1950..1999.
/// - A result outside the int32 range of day numbers gives 0 (no date).
std::int32_t daysFromCivil(std::int64_t month, std::int64_t day, std::int64_t year) noexcept;

/// The same composition with every year taken as it stands: year 50 is the year 50.
std::int32_t daysFromFullYear(std::int64_t month, std::int64_t day, std::int64_t year) noexcept;

/// The year a two-digit year stands for (see daysFromCivil); other years are unchanged.
constexpr std::int64_t expandTwoDigitYear(std::int64_t year) noexcept {
    if (year < 0 || year > 99) return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

/// A year as the routines read one: 0 to 99 is a two-digit year (see daysFromCivil).
constexpr Year expandedYear(std::int64_t year) noexcept {
    return Year{expandTwoDigitYear(year)};
}

/// The composition over typed fields, the year taken in full: a month or a day outside its
/// range carries as in daysFromFullYear, and a result outside the range of day numbers is
/// Day{0}. dayOf(Year{1996}, Month{2}, MonthDay{12}) == Day{71268}
Day dayOf(Year year, Month month, MonthDay day) noexcept;

/// The civil date of a day.
constexpr CivilDate civilOf(Day day) noexcept {
    return civilFromDays(day.number);
}
/// 0 = Sunday ... 6 = Saturday.
constexpr std::int32_t weekdayOf(Day day) noexcept {
    return weekday(day.number);
}

}  // namespace rt
