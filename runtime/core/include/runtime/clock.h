#pragma once
#include "export.h"  // beside this header, here and installed; first: the C++20 check
/// @file
/// The one seam through which the runtime reads the system clock (local time). Tests set a
/// fixed moment; everything else calls today() and timeNow().

#include <cstdint>
#include <optional>

namespace rt {

/// A date and a time of day read together.
struct Moment {
    std::int32_t date;  ///< Day number: day 4 is 1 January 1801.
    std::int32_t time;  ///< Hundredths of a second since midnight, plus one: 1 = 00:00:00.00.
};

/// Date and time of day from one reading of the local clock (or the fixed moment).
RT_API Moment now();
/// Current day number from the local clock (or the fixed moment).
RT_API std::int32_t today();
/// Current time of day, 1 .. 8640000 (or the fixed moment's).
RT_API std::int32_t timeNow();

/// Fixes the clock at `moment` until called with std::nullopt. For tests.
RT_API void setFixedClock(std::optional<Moment> moment);

}  // namespace rt
