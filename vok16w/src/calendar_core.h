#pragma once
// What a built calendar holds, and the few primitives every calendar routine is made of.
//
// A calendar is its definition (a `Source`: week masks, rules, one-off days) and expansions
// of it over spans of years, made as they are asked for. An `Expansion` covers the days
// [xLo, xHi) and describes them by one week mask (the base) and two sorted lists of
// exceptions: holidays (days the base holds that are no business days) and extra days (days
// the base does not hold that are business days: make-up working days, another week mask's
// period). Days are counted from the origin kFirstCalendarDate, a Monday, so x = date -
// origin is never negative inside the range. Two counts carry everything:
// - maskDays(x): the days in [origin, date) whose weekday the base holds, by whole weeks;
// - businessBefore(x) = maskDays(x) - holidays before date + extra days before it.
// Differences of businessBefore are exact inside the expansion, whatever its span. The k-th
// business day is found the other way round: without extra days, holiday i has
// g_i = maskDays(holiday i) - i business days before it, g is sorted, and the k-th business
// day is mask day k + #{i : g_i <= k}; with extra days, by bisection on businessBefore.
// Ranks are found through a block index (one entry per 64 values) and a binary search inside
// one block, so nothing depends on the span.
//
// Expansions only grow and are never freed while the calendar lives, so a reader that loaded
// one keeps it valid without a lock; a larger one is built under the calendar's mutex and
// published with release order.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "calendar_rules.h"
#include "runtime/civil_date.h"
#include "vok16w/calendars.h"

namespace vok::detail {

inline constexpr std::int32_t kOrigin = kFirstCalendarDate;
static_assert(rt::weekday(kOrigin) == 1, "the origin must be a Monday");
/// x of the last accepted day, and one past it (an exclusive end).
inline constexpr std::int32_t kLastX = kLastCalendarDate - kOrigin;
inline constexpr std::int32_t kBlockShift = 6;
/// The name index of a day that is off only because its week-mask period says so.
inline constexpr std::uint32_t kWeekendName = 0xFFFFFFFFU;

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

    RankIndex() { values.push_back(std::numeric_limits<std::int32_t>::max()); }
    void build(std::vector<std::int32_t> sorted);
    std::uint32_t size() const noexcept { return static_cast<std::uint32_t>(values.size() - 1); }
    bool contains(std::int32_t v) const noexcept { return values[rank(v)] == v; }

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

/// The calendar over the days [xLo, xHi), as the header comment describes.
struct Expansion {
    WeekMask mask;
    std::int32_t perWeek = 5;
    // Mask days among the first r days of a week from Monday, r = 0..7, 3 bits each.
    std::uint32_t beforePacked = 0;
    // The weekday offset from Monday (0..6) of the j-th mask day of a week, 3 bits each.
    std::uint32_t nthPacked = 0;
    std::array<std::uint8_t, 8> before{};
    std::array<std::uint8_t, 7> nth{};

    std::int32_t xLo = 0;               // the first day covered
    std::int32_t xHi = kLastX + 1;      // one past the last
    std::int32_t yearLo = 1, yearHi = 9999;
    // Where the batch kernels may run without the scalar checks: inside the expansion and,
    // when the calendar raises past its reach, inside the reach. As dates, inclusive.
    std::int32_t fastLo = kFirstCalendarDate, fastHi = kLastCalendarDate;
    std::vector<std::uint32_t> nameOf;  // per holiday, an index into the source's names
    RankIndex holidays;                 // sorted, unique, on base mask days, as dates
    RankIndex gaps;                     // g_i, without extra days only
    RankIndex extra;                    // business days off the base mask, as dates
    RankIndex estimated;                // the holidays that are estimates, as dates
    std::int32_t kLo = 0, kHi = 0;      // businessBefore(xLo), businessBefore(xHi)
    // The same days a bit each, 32 to a word from xLo (bit i of word w: day xLo + 32w + i is
    // a business day), and the business days before each word: a count is two reads and a
    // popcount, which measured faster than the ranks among the holidays.
    std::vector<std::uint32_t> dayBits;
    std::vector<std::int32_t> bitsBefore;
    bool weekendExceptions = false;     // some holidays are a period's weekend days
    // With weekend exceptions: the real holidays on business days of their period, as
    // BusinessCalendar::holidays lists them, and their names.
    std::vector<StandardDate> listedHolidays;
    std::vector<std::uint32_t> listedNames;

    bool full() const noexcept { return xLo == 0 && xHi == kLastX + 1; }
    bool covers(std::int32_t xa, std::int32_t xb) const noexcept {
        return xa >= xLo && xb <= xHi;
    }
    std::int32_t maskDays(std::int32_t x) const noexcept {
        const std::int32_t weeks = x / 7;
        const std::int32_t r = x - weeks * 7;
        return weeks * perWeek + before[static_cast<std::size_t>(r)];
    }
    /// Business days before x (xLo <= x <= xHi), in the numbering of kLo.
    std::int32_t businessBefore(std::int32_t x) const noexcept {
        const auto o = static_cast<std::uint32_t>(x - xLo);
        const std::uint32_t below = (1U << (o & 31U)) - 1U;
        return bitsBefore[o >> 5] + std::popcount(dayBits[o >> 5] & below);
    }
    /// The same from the ranks, which the bits are made from.
    std::int32_t businessBeforeByRanks(std::int32_t x) const noexcept {
        const std::int32_t d = x + kOrigin;
        const std::int32_t days = maskDays(x) - static_cast<std::int32_t>(holidays.rank(d));
        return extra.size() == 0 ? days : days + static_cast<std::int32_t>(extra.rank(d));
    }
    bool isMaskDay(std::int32_t x) const noexcept {
        return mask.contains(static_cast<Weekday>((x + 1) % 7));
    }
    bool isHoliday(std::int32_t x) const noexcept { return holidays.contains(x + kOrigin); }
    bool isBusiness(std::int32_t x) const noexcept {
        const auto o = static_cast<std::uint32_t>(x - xLo);
        return (dayBits[o >> 5] >> (o & 31U)) & 1U;
    }
    /// The x of business day k (kLo <= k < kHi).
    std::int32_t businessDay(std::int32_t k) const noexcept {
        if (extra.size() != 0) [[unlikely]]
            return businessDayWithExtra(k);
        const std::int32_t j = k + static_cast<std::int32_t>(gaps.rank(k + 1));
        const std::int32_t weeks = j / perWeek;
        return weeks * 7 + nth[static_cast<std::size_t>(j - weeks * perWeek)];
    }
    /// The same by bisection on businessBefore, for an expansion with extra days.
    std::int32_t businessDayWithExtra(std::int32_t k) const noexcept;
};

/// Fills the week tables of an expansion from its mask.
void fillWeekTables(Expansion& e);
/// Fills kLo, kHi and the day bits of an expansion from its mask and ranks.
void fillDayBits(Expansion& e);
/// A joint calendar's expansion over the years [y0, y1], from its calendars' own.
std::unique_ptr<Expansion> buildJointExpansion(const Source& s, ReachPolicy policy,
                                               std::int32_t y0, std::int32_t y1);

/// Whether the weekday of `date` is one the calendar's week mask holds in its period there (a
/// joint calendar's: joined as it joins).
bool periodHolds(const Source& s, StandardDate date);
/// The joint calendar's source of `calendars`, or why there is none.
CalendarResult<std::shared_ptr<Source>> jointSource(std::span<const BusinessCalendar> calendars,
                                                    BusinessIn in);
/// What a joint calendar answers past its years: the strictest of its calendars' policies.
ReachPolicy jointPolicy(const Source& s);
BusinessCalendar makeCalendar(std::shared_ptr<const Source> source, ReachPolicy policy);
/// A calendar from a definition's text (calendar_files.cpp).
DefinitionResult parseDefinition(std::string_view text, const std::string& fileName);

struct CalendarData {
    std::shared_ptr<const Source> source;
    ReachPolicy policy = ReachPolicy::Estimate;

    mutable std::atomic<const Expansion*> current{nullptr};
    mutable std::mutex growing;
    mutable std::vector<std::unique_ptr<const Expansion>> built;

    static BusinessCalendar wrap(std::shared_ptr<const CalendarData> data) {
        return BusinessCalendar(std::move(data));
    }
    static const CalendarData& of(const BusinessCalendar& cal) noexcept { return *cal.data_; }

    /// An expansion covering the days [xa, xb) (clamped to the range); grows it when needed.
    const Expansion& cover(std::int32_t xa, std::int32_t xb) const {
        const Expansion* e = current.load(std::memory_order_acquire);
        const bool held = e && e->covers(std::max(xa, 0), std::min(xb, kLastX + 1));
        return held ? *e : grow(xa, xb);
    }
    const Expansion& grow(std::int32_t xa, std::int32_t xb) const;
    /// The expansion as it is (never null once the calendar is built).
    const Expansion& now() const noexcept { return *current.load(std::memory_order_acquire); }
    /// The expansion as it is, or a first one.
    const Expansion& any() const;
    /// The whole range.
    const Expansion& whole() const { return cover(0, kLastX + 1); }
    /// Whether the reach policy refuses the date.
    bool refuses(StandardDate date) const noexcept {
        return policy == ReachPolicy::Raise && source->outsideReach(date);
    }
};

}  // namespace vok::detail
