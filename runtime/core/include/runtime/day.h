#pragma once
#include "export.h"  // beside this header, here and installed; first: the C++20 check
/// @file
/// A day number and a civil date's fields as types of their own, for the pure interfaces:
/// a day converts from and to a plain number only by name, so it is not taken for a count,
/// and composition takes the year, the month and the day by type, so an argument given in
/// another's place does not compile. The routines with the toolbox's names keep plain
/// integers.

#include <compare>
#include <cstdint>

namespace rt {

/// Days counted from 28 December 1800 (day 0); day 4 is 1 January 1801.
struct Day {
    std::int32_t number = 0;  ///< The plain day number; 0 is no date where a routine says so.
    /// Day 0, no date.
    constexpr Day() noexcept = default;
    /// The day of plain day number `n`.
    constexpr explicit Day(std::int32_t n) noexcept : number(n) {}
    /// Days compare as their numbers do.
    friend constexpr auto operator<=>(Day, Day) noexcept = default;
};

/// A year in full: year 96 is the year 96.
struct Year {
    std::int64_t value;  ///< The year.
    /// Year `v`.
    constexpr explicit Year(std::int64_t v) noexcept : value(v) {}
};
/// A month, 1 to 12; one outside them carries into the years around.
struct Month {
    std::int64_t value;  ///< The month.
    /// Month `v`.
    constexpr explicit Month(std::int64_t v) noexcept : value(v) {}
};
/// A day of the month; one outside it carries into the months around.
struct MonthDay {
    std::int64_t value;  ///< The day of the month.
    /// Day `v` of the month.
    constexpr explicit MonthDay(std::int64_t v) noexcept : value(v) {}
};

}  // namespace rt
