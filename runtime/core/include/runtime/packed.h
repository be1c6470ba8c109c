#pragma once
#include "export.h"  // beside this header, here and installed; first: the C++20 check
/// @file
/// Four-byte storage forms of a date and a time, as date and time fields of windows hold them.

#include <cstdint>

namespace rt {

/// A date as day, month and year. All zero means no date.
struct PackedDate {
    std::uint8_t day = 0;    ///< Day of the month, 1 to 31.
    std::uint8_t month = 0;  ///< Month, 1 to 12.
    std::uint16_t year = 0;  ///< Year in full.
    /// Equal when every part is.
    friend constexpr bool operator==(const PackedDate&, const PackedDate&) = default;
};
static_assert(sizeof(PackedDate) == 4);

/// A time as hundredths, seconds, minutes and hours. All zero means no time.
struct PackedTime {
    std::uint8_t hundredths = 0;  ///< Hundredths of a second, 0 to 99.
    std::uint8_t seconds = 0;     ///< Seconds, 0 to 59.
    std::uint8_t minutes = 0;     ///< Minutes, 0 to 59.
    std::uint8_t hours = 0;       ///< Hours, 0 to 23.
    /// Equal when every part is.
    friend constexpr bool operator==(const PackedTime&, const PackedTime&) = default;
};
static_assert(sizeof(PackedTime) == 4);

/// Day number to packed form. Day 0, and any day whose year lies outside 1..65535, gives
/// the all-zero form.
RT_API PackedDate packDate(std::int32_t day) noexcept;
/// Packed form to day number through the calendar's composition (fields outside their
/// range carry), the year taken in full as packDate writes it; all zero gives 0.
RT_API std::int32_t unpackDate(PackedDate date) noexcept;

/// Time (hundredths since midnight plus one) to packed form; values outside 1..8640000
/// give the all-zero form.
RT_API PackedTime packTime(std::int32_t time) noexcept;
/// Packed form to time; all zero gives 0 (so midnight, which packs as all zero, reads back
/// as no time). Fields are not range-checked: they carry like a clock's, and hours above
/// 23 give values beyond 8640000 (25:00 gives 9000001).
RT_API std::int32_t unpackTime(PackedTime time) noexcept;

}  // namespace rt
