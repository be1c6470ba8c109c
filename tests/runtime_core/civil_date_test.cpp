// The calendar against std::chrono's civil calendar, which is an independent implementation.

#include "runtime/civil_date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "runtime/packed.h"

namespace {

using namespace std::chrono;

// Day 0 is 28 December 1800.
const sys_days kDayZero = sys_days{year{1800} / December / 28};

// The day count is added in 64 bits, and month and day pass through unsigned because chrono
// converts them to nothing else directly. It holds only while the year fits chrono's range, so
// callers stay within about -12 to 11 million days.
rt::CivilDate chronoCivil(std::int64_t day) {
    const year_month_day ymd{kDayZero + days{day}};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

// The inverse of chronoCivil. The year is taken in full, with no two-digit expansion: 96 means the
// year 96. 12 February 1996 gives 71268.
std::int64_t chronoDay(int y, int m, int d) {
    return (sys_days{year{y} / month{unsigned(m)} / day{unsigned(d)}} - kDayZero).count();
}

// Days 4 to 109211 run from 1 January 1801 to 31 December 2099. All these years have four digits,
// so daysFromCivil takes them as they stand and the round trip needs no exception.
TEST(Calendar, EveryAcceptedDayBothWays) {
    for (std::int32_t day = 4; day <= 109211; ++day) {
        const rt::CivilDate c = rt::civilFromDays(day);
        ASSERT_EQ(c, chronoCivil(day)) << "day " << day;
        ASSERT_EQ(rt::daysFromCivil(c.month, c.day, c.year), day) << "day " << day;
    }
}

TEST(Calendar, WideSweepIncludingNegativeDays) {
    // std::chrono's year is limited to +-32767, i.e. about +-12 million days from here.
    for (std::int64_t day = -12'000'000; day <= 11'000'000; day += 997) {
        const rt::CivilDate c = rt::civilFromDays(static_cast<std::int32_t>(day));
        ASSERT_EQ(c, chronoCivil(day)) << "day " << day;
        if (c.year < 0 || c.year > 99) {  // years 0..99 are taken as two-digit years
            ASSERT_EQ(rt::daysFromCivil(c.month, c.day, c.year), day) << "day " << day;
        }
        // daysFromFullYear never expands a year, so it must invert civilFromDays without the
        // exception made above.
        ASSERT_EQ(rt::daysFromFullYear(c.month, c.day, c.year), day) << "day " << day;
    }
    // The stride of 997 days meets the years 0..99 fewer than forty times, so this loop takes each
    // of their 36525 days in turn (100 years, 25 of them leap, year 0 included).
    for (std::int64_t day = chronoDay(0, 1, 1); day <= chronoDay(99, 12, 31); ++day) {
        const rt::CivilDate c = rt::civilFromDays(static_cast<std::int32_t>(day));
        ASSERT_EQ(rt::daysFromFullYear(c.month, c.day, c.year), day) << "day " << day;
    }
}

// Steps the date on by its own table of month lengths, so that the engine's month arithmetic is
// not checked against itself; only the leap rule is shared, and LeapYears checks that one against
// chrono. The month must be 1..12, as it indexes the table. After 28 February 1996 the last day is
// 29, so b must be the 29th; after 28 February 1900 it must be 1 March.
bool isSuccessor(const rt::CivilDate& a, const rt::CivilDate& b) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = kDays[a.month - 1] + (a.month == 2 && rt::isGregorianLeap(a.year) ? 1 : 0);
    if (a.day < last) return b == rt::CivilDate{a.year, a.month, a.day + 1};
    if (a.month < 12) return b == rt::CivilDate{a.year, a.month + 1, 1};
    return b == rt::CivilDate{a.year + 1, 1, 1};
}

// Beyond std::chrono's years: each day must follow the one before and compose back.
TEST(Calendar, WholeInt32RangeIsOneUnbrokenCalendar) {
    // An ASSERT in here leaves only the lambda, so the loops below go on to the next day after a
    // failure.
    auto check = [](std::int64_t day) {
        const rt::CivilDate c = rt::civilFromDays(static_cast<std::int32_t>(day));
        // The last day has no successor in int32; day + 1 would not survive the cast.
        if (day < INT32_MAX) {
            ASSERT_TRUE(isSuccessor(c, rt::civilFromDays(static_cast<std::int32_t>(day + 1))))
                << "day " << day;
        }
        // daysFromCivil would read a year of 0..99 as 2000..2049 or 1950..1999, so those do not
        // compose back.
        if (c.year < 0 || c.year > 99) {
            ASSERT_EQ(rt::daysFromCivil(c.month, c.day, c.year), day) << "day " << day;
        }
    };
    // The counter is 64-bit so that it can pass INT32_MAX and end the loop. The stride gives about
    // a million samples; the two loops after it walk 200,000 consecutive days at either end, more
    // than a full 400-year cycle of 146097 days.
    for (std::int64_t day = INT32_MIN; day <= INT32_MAX; day += 4093) check(day);
    for (std::int64_t day = INT32_MIN; day < std::int64_t{INT32_MIN} + 200'000; ++day) check(day);
    for (std::int64_t day = INT32_MAX; day > std::int64_t{INT32_MAX} - 200'000; --day) check(day);
}

// Day of the year and leap as std::chrono finds them.
::testing::AssertionResult dayOfYearAndLeapAsChrono(std::int64_t day) {
    const rt::CivilDay c = rt::civilDayOf(static_cast<std::int32_t>(day));
    const year_month_day ymd{kDayZero + days{day}};
    // Distance from 1 January of the same year, plus 1 because that day counts as 1: 12 February
    // 1996 gives 42 + 1 = 43.
    const auto dayOfYear = (sys_days{ymd} - sys_days{ymd.year() / January / 1}).count() + 1;
    if (c.dayOfYear != dayOfYear || c.leap != ymd.year().is_leap()) {
        return ::testing::AssertionFailure()
               << "day " << day << ": day of year " << c.dayOfYear << ", leap " << c.leap;
    }
    return ::testing::AssertionSuccess();
}

TEST(Calendar, DayOfYearAndLeapOfEveryAcceptedDayAndAWideSweep) {
    for (std::int64_t day = 4; day <= 109211; ++day) ASSERT_TRUE(dayOfYearAndLeapAsChrono(day));
    for (std::int64_t day = -12'000'000; day <= 11'000'000; day += 991) {
        ASSERT_TRUE(dayOfYearAndLeapAsChrono(day));
    }
}

// The 32-bit entry to the engine must give what the general one gives wherever it is
// defined: every accepted day, a sweep of its whole domain, and both of its ends.
TEST(Calendar, ModernEntryEqualsTheGeneralEntryOnEveryDayItTakes) {
    const auto same = [](std::int64_t day) {
        const auto d = static_cast<std::int32_t>(day);
        return rt::civilDayOfModern(d) == rt::civilDayOf(d);
    };
    for (std::int64_t day = 4; day <= 109211; ++day) ASSERT_TRUE(same(day)) << day;
    constexpr std::int64_t kFirst = -657738;  // 1 March of year 0
    // Taken from the engine, so the sweep and the run at the upper end follow the constant if the
    // domain is changed.
    constexpr std::int64_t kLast = rt::kLastModernDay;
    for (std::int64_t day = kFirst; day <= kLast; day += 1009) ASSERT_TRUE(same(day)) << day;
    for (std::int64_t day = kFirst; day < kFirst + 200'000; ++day) ASSERT_TRUE(same(day)) << day;
    for (std::int64_t day = kLast; day > kLast - 200'000; --day) ASSERT_TRUE(same(day)) << day;
    // Ties the literal kFirst to the date it is meant to be.
    EXPECT_EQ(rt::civilDayOfModern(kFirst).date, (rt::CivilDate{0, 3, 1}));
}

TEST(Calendar, DaysInMonthOfLeapAndCommonYears) {
    // A common and a leap century year, and a common and a leap ordinary one. daysInMonth sees
    // only the leap flag, never the year.
    for (const int y : {1900, 1996, 1997, 2000}) {
        for (unsigned m = 1; m <= 12; ++m) {
            const auto last = unsigned((year{y} / month{m} / std::chrono::last).day());
            EXPECT_EQ(rt::daysInMonth(int(m), year{y}.is_leap()), int(last)) << y << "-" << m;
        }
    }
}

TEST(Calendar, WeekdayAndClampBeyondInt32) {
    constexpr std::int64_t kBelow = std::int64_t{INT32_MIN} - 10;
    // The % operator keeps the sign of a negative day, hence the + 7. Here the remainder is -5, so
    // the weekday is 2; a day first clamped to INT32_MIN would give 5.
    EXPECT_EQ(rt::weekday(kBelow), ((kBelow % 7) + 7) % 7);
    EXPECT_EQ(rt::weekday(std::int64_t{INT32_MAX} + 1), (std::int64_t{INT32_MAX} + 1) % 7);
    EXPECT_EQ(rt::clampToDays(kBelow), INT32_MIN);
    EXPECT_EQ(rt::clampToDays(std::int64_t{INT32_MAX} + 1), INT32_MAX);
    EXPECT_EQ(rt::clampToDays(-5), -5);
}

// Literal pairs that pin the epoch itself, whereas the sweeps take theirs from kDayZero. Weekdays
// count from Sunday as 0, which is simply the day number modulo 7.
TEST(Calendar, KnownDays) {
    EXPECT_EQ(rt::civilFromDays(0), (rt::CivilDate{1800, 12, 28}));
    EXPECT_EQ(rt::civilFromDays(4), (rt::CivilDate{1801, 1, 1}));
    EXPECT_EQ(rt::civilFromDays(71268), (rt::CivilDate{1996, 2, 12}));
    EXPECT_EQ(rt::civilFromDays(109211), (rt::CivilDate{2099, 12, 31}));
    EXPECT_EQ(rt::weekday(4), 4);       // Thursday
    EXPECT_EQ(rt::weekday(71268), 1);   // Monday
    EXPECT_EQ(rt::weekday(109211), 4);  // Thursday
    EXPECT_EQ(rt::weekday(-1), 6);
    EXPECT_EQ(rt::weekday(std::numeric_limits<std::int32_t>::min()),
              static_cast<std::int32_t>(((std::int64_t{INT32_MIN} % 7) + 7) % 7));
}

TEST(Calendar, Int32ExtremesRoundTrip) {
    for (const std::int64_t day :
         {std::int64_t{INT32_MIN}, std::int64_t{INT32_MIN} + 1, std::int64_t{-1}, std::int64_t{1},
          std::int64_t{INT32_MAX} - 1, std::int64_t{INT32_MAX}}) {
        const rt::CivilDate c = rt::civilFromDays(static_cast<std::int32_t>(day));
        EXPECT_GE(c.month, 1);
        EXPECT_LE(c.month, 12);
        EXPECT_GE(c.day, 1);
        EXPECT_LE(c.day, 31);
        EXPECT_EQ(rt::daysFromCivil(c.month, c.day, c.year), day) << day;
    }
    // One past either end leaves int32: no date.
    const rt::CivilDate last = rt::civilFromDays(INT32_MAX);
    // The day is widened before the addition, and the sum is left for daysFromCivil to carry and
    // to find out of range.
    EXPECT_EQ(rt::daysFromCivil(last.month, std::int64_t{last.day} + 1, last.year), 0);
    const rt::CivilDate first = rt::civilFromDays(INT32_MIN);
    EXPECT_EQ(rt::daysFromCivil(first.month, std::int64_t{first.day} - 1, first.year), 0);
}

// The input is in the order of daysFromCivil's arguments and may lie outside the calendar; the
// expected date is in year, month, day order, valid and with its year in full.
struct Composition {
    std::int64_t month, day, year;
    int y, m, d;  // expected civil date
};

// Surplus months carry into the year, and days then count on from the first of that month. Day 400
// of January 1995 is 399 days after 1 January: 365 reach 1 January 1996, and 34 more reach 4
// February.
TEST(Calendar, CompositionNormalises) {
    const Composition cases[] = {
        {13, 1, 1995, 1996, 1, 1},  // month 13 = January of the next year
        {14, 1, 1995, 1996, 2, 1},
        {0, 1, 1996, 1995, 12, 1},  // month 0 = December of the year before
        {-1, 1, 1996, 1995, 11, 1},
        {-11, 1, 1996, 1995, 1, 1},
        {-12, 1, 1996, 1994, 12, 1},
        {25, 1, 1995, 1997, 1, 1},
        {4, 31, 1996, 1996, 5, 1},  // day 31 of April = 1 May
        {3, 0, 1996, 1996, 2, 29},  // day 0 = last day of the month before
        {1, 0, 1996, 1995, 12, 31},
        {1, -1, 1996, 1995, 12, 30},
        {1, 400, 1995, 1996, 2, 4},
        {2, 29, 1900, 1900, 3, 1},  // 1900 is no leap year
        {2, 29, 2000, 2000, 2, 29},
        {12, 32, 2099, 2100, 1, 1},
        {2, 12, 96, 1996, 2, 12},  // two-digit years
        {1, 1, 0, 2000, 1, 1},
        {1, 1, 49, 2049, 1, 1},
        {1, 1, 50, 1950, 1, 1},
        {12, 31, 99, 1999, 12, 31},
        {1, 1, 100, 100, 1, 1},  // three digits stand for themselves
        {1, 1, -1, -1, 1, 1},
    };
    for (const Composition& c : cases) {
        EXPECT_EQ(rt::daysFromCivil(c.month, c.day, c.year), chronoDay(c.y, c.m, c.d))
            << c.month << "/" << c.day << "/" << c.year;
    }
}

// An int32 day count reaches about 5.88 million years either way, so year 6,000,000 is just
// outside. The result 0 is also the number of 28 December 1800, so a caller cannot tell the two
// apart by the value alone.
TEST(Calendar, CompositionOutsideInt32GivesNoDate) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(rt::daysFromCivil(1, 1, 6'000'000), 0);
    EXPECT_EQ(rt::daysFromCivil(1, 1, -6'000'000), 0);
    EXPECT_EQ(rt::daysFromCivil(kMax, kMax, kMax), 0);
    EXPECT_EQ(rt::daysFromCivil(kMin, kMin, kMin), 0);
    EXPECT_EQ(rt::daysFromCivil(kMax, 1, kMax), 0);
    EXPECT_EQ(rt::daysFromCivil(1, kMin, 2000), 0);
    // Huge parts of opposite signs that meet inside the range still compose exactly.
    EXPECT_EQ(rt::daysFromCivil(12'000'000'000 + 2, 12, 1996 - 1'000'000'000), 71268);
    // Here the days taken away cancel the years added, leaving 12 February 1996. The range must be
    // judged on the composed day: refusing a part for its own size would fail this.
    const std::int64_t eras = 1'000'000'000;  // 400 years = 146097 days
    EXPECT_EQ(rt::daysFromCivil(2, 12 - eras * 146097, 1996 + eras * 400), 71268);
}

// The typed composition is the plain one with the year in full, carries and the range
// included; a two-digit year is one only when asked for.
TEST(Calendar, TypedCompositionIsThePlainOne) {
    const struct {
        std::int64_t year, month, day;
    } cases[] = {{1996, 2, 12},  {1995, 13, 1},  {1996, 4, 31},     {1996, 3, 0},
                 {96, 2, 12},    {0, 1, 1},      {-4713, 11, 24},   {2000, 2, 29},
                 {1999, 2, 29},  {9999, 12, 31}, {6000000, 1, 1},   {-6000000, 1, 1},
                 {1800, 12, 28}, {1801, -11, 1}, {1996, 1, 100000}, {2024, 0, 0}};
    for (const auto& c : cases) {
        // The row {96, 2, 12} shows the difference: rt::Year keeps the year 96, while expandedYear
        // below makes it 1996 and so day 71268.
        const rt::Day d = rt::dayOf(rt::Year{c.year}, rt::Month{c.month}, rt::MonthDay{c.day});
        EXPECT_EQ(d.number, rt::daysFromFullYear(c.month, c.day, c.year))
            << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(rt::dayOf(rt::expandedYear(c.year), rt::Month{c.month}, rt::MonthDay{c.day}),
                  rt::Day{rt::daysFromCivil(c.month, c.day, c.year)});
    }
    const rt::Day d = rt::dayOf(rt::Year{1996}, rt::Month{2}, rt::MonthDay{12});
    EXPECT_EQ(d, rt::Day{71268});
    EXPECT_EQ(rt::civilOf(d), (rt::CivilDate{1996, 2, 12}));
    EXPECT_EQ(rt::weekdayOf(d), 1);
    EXPECT_LT(d, rt::Day{71269});
}

// Both edges of each range: 0..49 go to 2000..2049, 50..99 to 1950..1999, and anything else,
// negative years included, stays as it is.
TEST(Calendar, TwoDigitYearExpansion) {
    EXPECT_EQ(rt::expandTwoDigitYear(0), 2000);
    EXPECT_EQ(rt::expandTwoDigitYear(49), 2049);
    EXPECT_EQ(rt::expandTwoDigitYear(50), 1950);
    EXPECT_EQ(rt::expandTwoDigitYear(99), 1999);
    EXPECT_EQ(rt::expandTwoDigitYear(100), 100);
    EXPECT_EQ(rt::expandTwoDigitYear(-1), -1);
    EXPECT_EQ(rt::expandTwoDigitYear(1996), 1996);
}

// Nine full 400-year cycles, negative years included, so each century rule is met on both sides of
// year 0.
TEST(Calendar, LeapYears) {
    for (int y = -800; y <= 2800; ++y) ASSERT_EQ(rt::isGregorianLeap(y), year{y}.is_leap()) << y;
}

}  // namespace
