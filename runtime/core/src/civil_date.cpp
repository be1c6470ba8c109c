// Civil dates -> day numbers, loop-free, after the same era algorithms as the engine in
// calendar.h. Every intermediate is 64-bit, so every int64 argument is defined without
// overflow.

#include "runtime/civil_date.h"

#include <cstdint>

#include "runtime/packed.h"

namespace rt {
namespace {

using i64 = std::int64_t;

constexpr i64 kDaysPerEra = detail::kDaysPerEra;
constexpr i64 kShift = detail::kYear0Shift;

// The eras of int32 day numbers lie inside +-20000.
static_assert((kMaxDay + kShift) / kDaysPerEra < 20000 &&
              (kMinDay + kShift) / kDaysPerEra > -20000);
static_assert(-20000 * kDaysPerEra - kShift < kMinDay && 20000 * kDaysPerEra > kMaxDay);

/// Floor division and its non-negative remainder, for any a and a positive b.
struct FloorDiv {
    i64 quot;
    i64 rem;  // [0, b - 1]
};
constexpr FloorDiv floorDiv(i64 a, i64 b) noexcept {
    i64 q = a / b;  // truncates toward zero; no overflow for b > 0
    i64 r = a % b;  // (-b, b)
    if (r < 0) {
        q -= 1;  // q >= INT64_MIN / b - 1, no overflow for b >= 2
        r += b;
    }
    return {q, r};
}

/// Any year: the two-digit expansion is the caller's.
constexpr std::int32_t composeDays(i64 month, i64 day, i64 year) noexcept {
    // Month 1..12 becomes index 0..11 plus a carry in years; month - 1 is never formed, so
    // INT64_MIN is fine.
    FloorDiv mq = floorDiv(month, 12);  // month = 12 * quot + rem
    i64 carry = mq.quot;                // [INT64_MIN / 12 - 1, INT64_MAX / 12]
    i64 mi = mq.rem - 1;                // [-1, 10], 0 = January
    if (mi < 0) {
        mi += 12;  // [0, 11]
        carry -= 1;
    }
    // A year beyond int64 lies some 10^21 days away, which no int64 day can bring back.
    i64 y = 0;
    if (__builtin_add_overflow(year, carry, &y)) return 0;

    // Years counted from 1 March, so the leap day ends the year; y - 1 is never formed.
    const FloorDiv ye = floorDiv(y, 400);
    i64 era = ye.quot;  // [INT64_MIN / 400 - 1, INT64_MAX / 400]
    i64 yoe = ye.rem;   // [0, 399]
    if (mi < 2) {       // January and February belong to the year before
        if (--yoe < 0) {
            yoe += 400;  // [0, 399]
            era -= 1;
        }
    }
    const i64 mp = mi < 2 ? mi + 10 : mi - 2;               // [0, 11], 0 = March
    const i64 doy = (153 * mp + 2) / 5;                     // [0, 337], first day of month
    const i64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // [0, 146068]

    // Day 1 of the month is offset 0; split the day into eras too, so that a huge year and
    // a huge day of opposite signs still meet without overflow. day - 1 is never formed.
    FloorDiv de = floorDiv(day, kDaysPerEra);
    i64 dq = de.quot;     // [INT64_MIN / 146097 - 1, INT64_MAX / 146097]
    i64 dr = de.rem - 1;  // [-1, 146095]
    if (dr < 0) {
        dr += kDaysPerEra;  // [0, 146096]
        dq -= 1;
    }
    const i64 eras = era + dq;  // |era| < 2.4e16, |dq| < 6.4e13: no overflow
    if (eras < -20000 || eras > 20000) return 0;
    const i64 result =
        eras * kDaysPerEra + (doe + dr - kShift);  // doe + dr in [0, 292164]; |result| < 3e9
    if (result < kMinDay || result > kMaxDay) return 0;
    return static_cast<std::int32_t>(result);
}

static_assert(composeDays(1, 1, 1801) == 4);
static_assert(composeDays(2, 12, 1996) == 71268);
static_assert(composeDays(13, 1, 1995) == composeDays(1, 1, 1996));
static_assert(composeDays(4, 31, 1996) == composeDays(5, 1, 1996));
static_assert(composeDays(12, 31, 2099) == 109211);

}  // namespace

std::int32_t daysFromCivil(std::int64_t month, std::int64_t day, std::int64_t year) noexcept {
    return composeDays(month, day, expandTwoDigitYear(year));
}

std::int32_t daysFromFullYear(std::int64_t month, std::int64_t day, std::int64_t year) noexcept {
    return composeDays(month, day, year);
}

Day dayOf(Year year, Month month, MonthDay day) noexcept {
    return Day{composeDays(month.value, day.value, year.value)};
}

PackedDate packDate(std::int32_t day) noexcept {
    if (day == 0) return {};
    const CivilDate c = civilFromDays(day);
    if (c.year < 1 || c.year > 65535) return {};
    return {static_cast<std::uint8_t>(c.day), static_cast<std::uint8_t>(c.month),
            static_cast<std::uint16_t>(c.year)};
}

std::int32_t unpackDate(PackedDate date) noexcept {
    if (date == PackedDate{}) return 0;
    // The packed year is a full year, as packDate wrote it: 50 is no two-digit year.
    return composeDays(date.month, date.day, date.year);
}

namespace {
constexpr std::int32_t kHundredthsPerDay = 8640000;
}

PackedTime packTime(std::int32_t time) noexcept {
    if (time < 1 || time > kHundredthsPerDay) return {};
    const std::int32_t t = time - 1;  // [0, 8639999]
    return {static_cast<std::uint8_t>(t % 100), static_cast<std::uint8_t>(t / 100 % 60),
            static_cast<std::uint8_t>(t / 6000 % 60), static_cast<std::uint8_t>(t / 360000)};
}

std::int32_t unpackTime(PackedTime time) noexcept {
    if (time == PackedTime{}) return 0;
    // No range test: 25:00 gives 9000001, beyond the day. At most about 9.3e7: fits int32.
    return time.hours * 360000 + time.minutes * 6000 + time.seconds * 100 + time.hundredths + 1;
}

}  // namespace rt
