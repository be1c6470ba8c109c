#pragma once
// The runtime's calendar over day numbers.
//
// A day number counts days from 28 December 1800 (day 0); day 4 is 1 January 1801. Every
// function here is total over its argument types: any 32-bit day number has a civil date
// (the proleptic Gregorian calendar, years far beyond 9999 and before 1 included), and
// composition normalises any month and day.

#include <cstdint>

namespace rt {

struct CivilDate {
    std::int32_t year;   // any year; day numbers of int32 span roughly +-5.8 million years
    std::int32_t month;  // [1, 12]
    std::int32_t day;    // [1, 31]
    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

/// Civil date of day number `day` (any int32).
CivilDate civilFromDays(std::int32_t day) noexcept;

/// Composes a day number from month, day and year.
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

constexpr bool isGregorianLeap(std::int64_t year) noexcept {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

/// Weekday of a day number: 0 = Sunday ... 6 = Saturday (day 4 is a Thursday).
constexpr std::int32_t weekday(std::int32_t day) noexcept {
    const std::int32_t r = day % 7;
    return r < 0 ? r + 7 : r;
}

}  // namespace rt
