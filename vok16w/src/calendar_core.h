#pragma once
// What a built calendar holds, and the few primitives every calendar routine is made of.
//
// Days are counted from the origin kFirstCalendarDate, a Monday, so x = date - origin is
// never negative inside the range. Two counts carry everything:
// - maskDays(x): the days in [origin, date) whose weekday the mask holds, by whole weeks;
// - businessBefore(x) = maskDays(x) - (holidays before date): the business days before it.
// The k-th business day (0-based) is found the other way round: holiday i has
// g_i = maskDays(holiday i) - i business days before it, g is sorted, and the k-th business
// day is mask day k + #{i : g_i <= k}. Both holiday counts are a rank in a sorted array,
// found through a block index (one entry per 64 values) and a binary search inside one
// block, so nothing depends on the span.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/calendar.h"
#include "vok16w/calendars.h"

namespace vok::detail {

inline constexpr std::int32_t kOrigin = kFirstCalendarDate;
static_assert(rt::weekday(kOrigin) == 1, "the origin must be a Monday");
/// x of the last accepted day, and one past it (an exclusive end).
inline constexpr std::int32_t kLastX = kLastCalendarDate - kOrigin;
inline constexpr std::int32_t kBlockShift = 6;

constexpr bool inRange(std::int64_t date) noexcept {
    return date >= kFirstCalendarDate && date <= kLastCalendarDate;
}

/// A sorted array with a block index: rank(v) = #{values < v}.
struct RankIndex {
    std::vector<std::int32_t> values;  // sorted, then one INT32_MAX so a probe never runs off
    std::vector<std::uint32_t> block;  // block[b] = #{values < base + b * 64}
    std::int32_t base = 0;             // the first block's start
    std::uint32_t maxBlockLen = 0;     // the most values any block holds
    std::uint32_t steps = 0;           // binary search steps that always suffice in a block

    void build(std::vector<std::int32_t> sorted);
    std::uint32_t size() const noexcept { return static_cast<std::uint32_t>(values.size() - 1); }

    std::uint32_t rank(std::int32_t v) const noexcept {
        const std::int64_t rel = std::int64_t{v} - base;
        if (rel < 0) return 0;
        const auto b = static_cast<std::uint64_t>(rel) >> kBlockShift;
        if (b + 1 >= block.size()) return size();
        std::uint32_t lo = block[b];
        std::uint32_t n = block[b + 1] - lo;
        const std::int32_t* p = values.data();
        // A lower bound in the same number of steps for every block, so that neither the
        // data nor the block's length is branched on.
        // Written as arithmetic on 0 or 1 (an empty range compares with the end's
        // sentinel and takes no step), which compilers keep free of branches.
        for (std::uint32_t s = 0; s < steps; ++s) {
            const std::uint32_t half = n / 2;
            const std::uint32_t less =
                static_cast<std::uint32_t>(n != 0) & static_cast<std::uint32_t>(p[lo + half] < v);
            lo += less * (half + 1);
            n = half - (less & ~n & 1U);  // n - half - 1 after a step past the probe
        }
        return lo;
    }
};

struct CalendarData {
    WeekMask mask;
    std::int32_t perWeek = 5;
    // Mask days among the first r days of a week from Monday, r = 0..7, 3 bits each.
    std::uint32_t beforePacked = 0;
    // The weekday offset from Monday (0..6) of the j-th mask day of a week, 3 bits each.
    std::uint32_t nthPacked = 0;
    std::array<std::uint8_t, 8> before{};
    std::array<std::uint8_t, 7> nth{};

    std::vector<std::uint32_t> nameOf;  // per holiday, an index into names
    std::vector<std::string> names;     // names[0] is the empty name of listed days
    RankIndex holidays;                 // sorted, unique, on mask days, as dates
    RankIndex gaps;                     // g_i
    std::int32_t businessTotal = 0;     // business days in the whole range

    static BusinessCalendar wrap(std::shared_ptr<const CalendarData> data) {
        return BusinessCalendar(std::move(data));
    }
    static const CalendarData& of(const BusinessCalendar& cal) noexcept { return *cal.data_; }

    std::int32_t maskDays(std::int32_t x) const noexcept {
        const std::int32_t weeks = x / 7;
        const std::int32_t r = x - weeks * 7;
        return weeks * perWeek + before[static_cast<std::size_t>(r)];
    }
    std::int32_t businessBefore(std::int32_t x) const noexcept {
        return maskDays(x) - static_cast<std::int32_t>(holidays.rank(x + kOrigin));
    }
    bool isMaskDay(std::int32_t x) const noexcept {
        return mask.contains(static_cast<Weekday>((x + 1) % 7));
    }
    bool isHoliday(std::int32_t x) const noexcept {
        const std::uint32_t r = holidays.rank(x + kOrigin);
        return holidays.values[r] == x + kOrigin;
    }
    bool isBusiness(std::int32_t x) const noexcept { return isMaskDay(x) && !isHoliday(x); }
    /// The x of business day k (0 <= k < businessTotal).
    std::int32_t businessDay(std::int32_t k) const noexcept {
        const std::int32_t j = k + static_cast<std::int32_t>(gaps.rank(k + 1));
        const std::int32_t weeks = j / perWeek;
        return weeks * 7 + nth[static_cast<std::size_t>(j - weeks * perWeek)];
    }
};

}  // namespace vok::detail
