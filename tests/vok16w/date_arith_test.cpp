// Date arithmetic: age text, day counts, business days, fiscal quarters, compositions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "date_test_support.h"
#include "runtime/packed.h"
#include "vok16w/vok16w.h"

namespace {

using vok_test::dayOf;

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

class DateArith : public vok_test::DateFixture {};

// Weekdays are the day number modulo 7, 0 = Sunday; these anchor the tables below.
const std::int32_t kMonday = dayOf(1996, 2, 12);
// These build on kMonday. Objects in one source file are initialised in the order of their
// definition, so the anchor must stay above them.
const std::int32_t kWednesday = kMonday + 2;
const std::int32_t kFriday = kMonday + 4;
const std::int32_t kSaturday = kMonday + 5;

// Reference counts: one day at a time, in 64 bits.
std::int64_t countDays(std::int64_t low, std::int64_t high, const std::array<bool, 7>& counted) {
    std::int64_t n = 0;
    // d has 64 bits so that it can step past INT32_MAX and end the loop. Adding 7 brings the
    // remainder of a negative day into 0 to 6: -1 % 7 is -1, which becomes 6, a Saturday. The cost
    // grows with the span, so use it for short ones.
    for (std::int64_t d = low; d <= high; ++d)
        n += counted[static_cast<std::size_t>(((d % 7) + 7) % 7)] ? 1 : 0;
    return n;
}
// Indexed by weekday with Sunday at 0, so the two false entries are Sunday and Saturday.
constexpr std::array<bool, 7> kMondayToFriday = {false, true, true, true, true, true, false};

struct AgeCase {
    std::int32_t low;
    std::int32_t high;
    const char* expected;
};

// The texts read as whole years, then whole months, then the days left: from 10 July 1960, 35
// years reach 10 July 1995, 7 months reach 10 February 1996 and 2 days remain. A part that is zero
// drops out with its comma, and a count of 1 takes the singular.
TEST_F(DateArith, FindAgeWritesYearsMonthsAndDays) {
    const AgeCase cases[] = {
        {dayOf(1960, 7, 10), dayOf(1996, 2, 12), "35 Years, 7 Months, 2 Days"},
        {dayOf(1995, 3, 15), dayOf(1996, 3, 10), "11 Months, 24 Days"},
        {dayOf(1990, 1, 1), dayOf(1996, 2, 1), "6 Years, 1 Month"},
        {dayOf(1994, 1, 1), dayOf(1996, 1, 4), "2 Years, 3 Days"},
        {dayOf(1990, 1, 1), dayOf(1992, 2, 2), "2 Years, 1 Month, 1 Day"},
        {dayOf(1996, 1, 1), dayOf(1996, 1, 2), "1 Day"},
        {dayOf(1996, 1, 1), dayOf(1996, 1, 20), "19 Days"},
        {dayOf(1995, 1, 1), dayOf(1996, 1, 1), "1 Year"},
        {dayOf(1995, 1, 1), dayOf(1996, 3, 3), "1 Year, 2 Months, 2 Days"},
        {dayOf(1995, 1, 1), dayOf(1996, 1, 6), "1 Year, 5 Days"},
        {dayOf(1996, 1, 1), dayOf(1996, 2, 2), "1 Month, 1 Day"},
        // 364 days: no years are counted, the months wrap.
        {dayOf(1995, 1, 2), dayOf(1996, 1, 1), "11 Months, 30 Days"},
        {dayOf(1996, 5, 1), dayOf(1996, 8, 1), "3 Months"},
        {dayOf(1801, 1, 1), dayOf(2099, 12, 31), "298 Years, 11 Months, 30 Days"},
        {71268, 71268, ""},
        // The anniversary, 31 February, rolls to 2 March; the negative day count is left out.
        {dayOf(1996, 1, 31), dayOf(1996, 3, 1), "1 Month"},
        // 29 February has no anniversary in a common year: it rolls to 1 March.
        {dayOf(1996, 2, 29), dayOf(1997, 3, 1), "1 Year"},
        {dayOf(1996, 2, 29), dayOf(1997, 2, 28), "11 Months, 30 Days"},
        // An earlier HighDate runs the same steps; the negative days are left out.
        {dayOf(1996, 3, 1), dayOf(1996, 2, 1), "11 Months"},
        {dayOf(1996, 3, 1), dayOf(1996, 2, 29), "11 Months"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VOK_FindAge(c.low, c.high), c.expected) << c.low << ".." << c.high;
}

struct DosCase {
    int dos;
    std::int32_t expected;
};

// The high seven bits hold the years since 1980, the next four the month, the low five the day:
// 8272 is 16 * 512 + 2 * 32 + 16, so 16 February 1996. Months 0 and 13 to 15 and day 0 fit in the
// bits too, and they roll into a neighbouring month or year instead of being refused.
TEST_F(DateArith, DosDateCComposesTheFieldsAsTheyAre) {
    const DosCase cases[] = {
        {8272, dayOf(1996, 2, 16)},
        {33, dayOf(1980, 1, 1)},
        {(20 << 9) | (1 << 5) | 1, dayOf(2000, 1, 1)},
        {(16 << 9) | (3 << 5) | 0, dayOf(1996, 2, 29)},  // day 0: the last day of February
        {(16 << 9) | (0 << 5) | 1, dayOf(1995, 12, 1)},  // month 0: December before
        {(16 << 9) | (13 << 5) | 1, dayOf(1997, 1, 1)},  // month 13: January after
        {(16 << 9) | (2 << 5) | 31, dayOf(1996, 3, 2)},  // day 31 of February
        {0, dayOf(1979, 11, 30)},                        // month 0, day 0 of 1980
        {0xFFFF, dayOf(2108, 3, 31)},                    // month 15 of 2107, day 31
    };
    for (const auto& c : cases) {
        const PackedDate packed = VOK_DosDateC(static_cast<DosDate>(c.dos));
        EXPECT_EQ(rt::unpackDate(packed), c.expected) << c.dos;
        // DateParmDate is shared and rewritten by each conversion, so it has to be read before the
        // next one.
        EXPECT_EQ(DateParmDate, c.expected) << c.dos;
    }
}

TEST_F(DateArith, DosDateCUndoesCDateDosForEveryDayOf1980To2099) {
    for (std::int32_t date = dayOf(1980, 1, 1); date <= dayOf(2099, 12, 31); ++date) {
        ASSERT_EQ(rt::unpackDate(VOK_DosDateC(VOK_CDateDos(date))), date);
    }
}

TEST_F(DateArith, DateComposesAndDecomposes) {
    EXPECT_EQ(VOK_Date(6, 15, 1996), dayOf(1996, 6, 15));
    EXPECT_EQ(DateParmDate, dayOf(1996, 6, 15));
    EXPECT_EQ(DateParmDayOfWk, 6);  // a Saturday
    // view() gives the full nine characters of the field, so the expected text needs its padding
    // blanks.
    EXPECT_EQ(DateParmMonLong.view(), "June     ");

    EXPECT_EQ(VOK_Date(2, 30, 1996), dayOf(1996, 3, 1));  // the day rolls over
    EXPECT_EQ(VOK_Date(13, 1, 1995), dayOf(1996, 1, 1));
    EXPECT_EQ(VOK_Date(1, 1, 1900), dayOf(1900, 1, 1));

    // A two-digit year goes to the composition as it is, which reads it as 1950..2049.
    EXPECT_EQ(VOK_Date(6, 15, 96), dayOf(1996, 6, 15));
    // Year 0 is a two-digit year and gives 2000; it does not stand for an omitted year, which is
    // nullopt. 2000 is a leap year, so 29 February must not roll into March.
    EXPECT_EQ(VOK_Date(2, 29, 0), dayOf(2000, 2, 29));
    EXPECT_EQ(DateParmYear, 2000);
    EXPECT_EQ(VOK_Date(12, 31, 49), dayOf(2049, 12, 31));
    EXPECT_EQ(VOK_Date(1, 1, 50), dayOf(1950, 1, 1));

    // Rejected: returned all the same, the parts cleared.
    EXPECT_EQ(VOK_Date(12, 1, 1800), dayOf(1800, 12, 1));
    EXPECT_EQ(DateParmDate, dayOf(1800, 12, 1));
    // The calls above left a real year here, so the 0 shows that a rejected date wipes the old
    // parts, although DateParmDate takes the new value.
    EXPECT_EQ(DateParmYear, 0);
    EXPECT_EQ(DateParmDayLong.view(), "         ");

    // Day 71268 is 12 February 1996. The clock has to be fixed before the calls that leave the
    // year out.
    fixToday(71268);
    EXPECT_EQ(VOK_Date(6, 15), dayOf(1996, 6, 15));  // the clock's year
    EXPECT_EQ(VOK_Date(6, 15, std::nullopt), dayOf(1996, 6, 15));
}

// The DateParm values are shared, so a routine that changed them on the way to its result would
// alter what its caller reads next. They are first filled from a known date to have something to
// compare with.
TEST_F(DateArith, OnlyDateAndDosDateCTouchTheDateParts) {
    VOK_DateParm(71268);
    const auto untouched = [] {
        return DateParmDate == 71268 && DateParmYear == 1996 && DateParmDayOfYr == 43 &&
               DateParmDayLong.view() == "Monday   ";
    };
    // The dates passed from here on differ from 71268, so a stray write would show in untouched().
    const std::int32_t low = dayOf(1960, 7, 10);
    EXPECT_EQ(VOK_FindAge(low, 71300), "35 Years, 8 Months, 5 Days");
    EXPECT_TRUE(untouched()) << "FindAge";
    EXPECT_EQ(Vok_BusDays(low, 71300), Vok_WorkDays(low, 71300, 0, 0));
    EXPECT_TRUE(untouched()) << "BusDays, WorkDays";
    EXPECT_EQ(Vok_NextBDay(kFriday, 1), kFriday + 3);
    EXPECT_TRUE(untouched()) << "NextBDay";
    EXPECT_EQ(Vok_FiscalQt(dayOf(1801, 5, 1)), 2);
    EXPECT_TRUE(untouched()) << "FiscalQt";
    EXPECT_EQ(Vok_NumDays(low, 71300), 71300 - low + 1);
    EXPECT_TRUE(untouched()) << "NumDays";

    // DosDateC stores the date it composed and decomposes nothing.
    EXPECT_EQ(rt::unpackDate(VOK_DosDateC(33)), dayOf(1980, 1, 1));
    EXPECT_EQ(DateParmDate, dayOf(1980, 1, 1));
    // The parts now disagree: DateParmDate is in 1980, while year and weekday still describe 12
    // February 1996. A caller that needs matching parts has to refresh them.
    EXPECT_EQ(DateParmYear, 1996);
    EXPECT_EQ(DateParmDayLong.view(), "Monday   ");

    // Date refreshes every part.
    EXPECT_EQ(VOK_Date(1, 1, 1980), dayOf(1980, 1, 1));
    EXPECT_EQ(DateParmYear, 1980);
    EXPECT_EQ(DateParmDayLong.view(), "Tuesday  ");
}

struct SpanCase {
    const char* what;
    std::int32_t low;
    std::int32_t high;
    std::int32_t expected;
};

// Equal dates give 0 even on a Monday, unlike in WorkDays, which counts that one day. The whole
// range has 2^32 days, about 3.07 billion of them weekdays; that is more than an int32 holds, so
// the result stops at INT32_MAX.
TEST_F(DateArith, BusDaysCountsMondaysToFridaysBothEndsIncluded) {
    const SpanCase cases[] = {
        {"Monday to Friday", kMonday, kFriday, 5},
        {"Friday to next Monday", kFriday, kFriday + 3, 2},
        {"Saturday to next Sunday", kSaturday, kSaturday + 8, 5},
        {"Saturday to Sunday", kSaturday, kSaturday + 1, 0},
        {"Friday to Saturday", kFriday, kFriday + 1, 1},
        {"Monday to Monday a week on", kMonday, kMonday + 7, 6},
        {"10000 weeks", kMonday, kMonday + 70000 - 1, 50000},
        {"equal dates count nothing", kMonday, kMonday, 0},
        {"HighDate before LowDate", kFriday, kMonday, 0},
        {"whole int32 range holds at INT32_MAX", kInt32Min, kInt32Max, kInt32Max},
        {"reversed whole range", kInt32Max, kInt32Min, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Vok_BusDays(c.low, c.high), c.expected) << c.what;
}

TEST_F(DateArith, BusDaysAtTheEndsOfTheInt32Range) {
    // HighDate + 7 lies beyond INT32_MAX here.
    for (std::int32_t span = 1; span <= 30; ++span) {
        EXPECT_EQ(Vok_BusDays(kInt32Max - span, kInt32Max),
                  countDays(kInt32Max - span, kInt32Max, kMondayToFriday));
        EXPECT_EQ(Vok_BusDays(kInt32Min, kInt32Min + span),
                  countDays(kInt32Min, kInt32Min + span, kMondayToFriday));
    }
}

TEST_F(DateArith, BusDaysEqualsWorkDaysWithoutWeekendsOverARandomSample) {
    std::mt19937 rng(19960212);
    std::uniform_int_distribution<std::int32_t> anyDay(kInt32Min, kInt32Max);
    std::uniform_int_distribution<std::int32_t> shortSpan(1, 60);
    for (int i = 0; i < 100000; ++i) {
        std::int32_t low = anyDay(rng), high = anyDay(rng);
        // Half of the rounds use spans of 1 to 60 days, because countDays visits each day and two
        // random int32 days lie more than a billion days apart on average.
        if (i % 2 == 0) {
            // Short spans, checked against one-day-at-a-time counting as well.
            const std::int32_t span = shortSpan(rng);
            // Lowering low first keeps low + span within int32; a signed overflow would be
            // undefined behaviour.
            low = std::min(low, kInt32Max - span);
            high = low + span;
            ASSERT_EQ(Vok_BusDays(low, high), countDays(low, high, kMondayToFriday))
                << low << ".." << high;
        }
        // On equal dates the two routines differ by design of their counts: BusDays gives 0,
        // WorkDays gives 1 on a weekday.
        if (low == high) continue;
        if (low > high) std::swap(low, high);
        ASSERT_EQ(Vok_BusDays(low, high), Vok_WorkDays(low, high, 0, 0)) << low << ".." << high;
    }
}

// An omitted switch counts its weekday just as a nonzero one does; only an explicit 0 leaves it
// out.
TEST_F(DateArith, WorkDaysCountsTheSwitchedWeekdays) {
    std::mt19937 rng(1801);
    std::uniform_int_distribution<std::int32_t> anyDay(kInt32Min, kInt32Max);
    std::uniform_int_distribution<int> span(-3, 40);
    std::uniform_int_distribution<int> choice(0, 2);  // omitted, 0, nonzero
    for (int i = 0; i < 20000; ++i) {
        // Leaves room for the longest span, 40 days, below INT32_MAX.
        const std::int32_t low = std::min(anyDay(rng), kInt32Max - 40);
        const std::int32_t high = low + span(rng);
        std::optional<std::uint8_t> sw[7];  // Saturday, Sunday, Monday ... Friday, as passed
        std::array<bool, 7> counted{};      // indexed by weekday, Sunday first
        for (int k = 0; k < 7; ++k) {
            const int c = choice(rng);
            if (c == 1) sw[k] = 0;
            // The value runs from 1 to 255, so it fits a uint8_t without becoming 0, and code that
            // compared a switch with 1 instead of testing for nonzero would fail.
            if (c == 2) sw[k] = static_cast<std::uint8_t>(1 + i % 255);
            // Turns the order of the arguments into weekday numbers: k 0, Saturday, gives 6; k 1,
            // Sunday, gives 0; k 2, Monday, gives 1.
            counted[static_cast<std::size_t>((k + 6) % 7)] = c != 1;
        }
        const std::int64_t expected = low > high ? 0 : countDays(low, high, counted);
        ASSERT_EQ(Vok_WorkDays(low, high, sw[0], sw[1], sw[2], sw[3], sw[4], sw[5], sw[6]),
                  expected)
            << low << ".." << high << " case " << i;
    }
}

TEST_F(DateArith, WorkDaysWithAllSwitchesOmittedEqualsNumDays) {
    std::mt19937 rng(2099);
    std::uniform_int_distribution<std::int32_t> anyDay(kInt32Min, kInt32Max);
    for (int i = 0; i < 10000; ++i) {
        std::int32_t low = anyDay(rng), high = anyDay(rng);
        // For reversed dates NumDays goes below zero while WorkDays stays at 0, so the pair is put
        // in order before the two are compared.
        if (low > high) std::swap(low, high);
        ASSERT_EQ(Vok_WorkDays(low, high), Vok_NumDays(low, high)) << low << ".." << high;
    }
    EXPECT_EQ(Vok_WorkDays(kMonday, kMonday), 1);
    EXPECT_EQ(Vok_WorkDays(kMonday + 1, kMonday), 0);
    EXPECT_EQ(Vok_WorkDays(kInt32Min, kInt32Max), kInt32Max);  // 2^32 days held at the limit
    // With the seven switches off the count is 0 even here, so the limit must apply to the days
    // counted, not to the length of the span.
    EXPECT_EQ(Vok_WorkDays(kInt32Min, kInt32Max, 0, 0, 0, 0, 0, 0, 0), 0);
}

// The result is high - low + 1, so the day before gives 0 and ten days earlier gives -9. The
// reversed whole range would come to -2^32 + 2 and is held at INT32_MIN.
TEST_F(DateArith, NumDaysCountsBothEnds) {
    const SpanCase cases[] = {
        {"equal dates", kMonday, kMonday, 1},
        {"one week", kMonday, kMonday + 6, 7},
        {"day before", kMonday, kMonday - 1, 0},
        {"earlier", kMonday, kMonday - 10, -9},
        {"whole range held at INT32_MAX", kInt32Min, kInt32Max, kInt32Max},
        {"reversed whole range held at INT32_MIN", kInt32Max, kInt32Min, kInt32Min},
        {"the window's 13000 days back", 71268 - 13000, 71268, 13001},
    };
    for (const auto& c : cases) EXPECT_EQ(Vok_NumDays(c.low, c.high), c.expected) << c.what;
}

struct NextCase {
    const char* what;
    std::optional<std::int32_t> date;
    std::optional<std::int32_t> numDays;
    std::int32_t expected;
};

// NumDays counts calendar days, and only a target on a weekend is moved, forward even when NumDays
// is negative: Wednesday + 4 is a Sunday and becomes Wednesday + 5. As INT32_MAX is a Monday, a
// weekend target within int32 has its Monday within it too. A target outside gives 0.
TEST_F(DateArith, NextBDayIsTheFirstBusinessDayOnOrAfterTheTarget) {
    const NextCase cases[] = {
        {"Friday + 1 is Monday", kFriday, 1, kFriday + 3},
        {"Wednesday + 0 is itself", kWednesday, 0, kWednesday},
        {"Saturday + 0 is Monday", kSaturday, 0, kSaturday + 2},
        {"Monday - 1 is Monday", kMonday, -1, kMonday},
        {"Wednesday + 4 is Monday", kWednesday, 4, kWednesday + 5},
        {"NumDays omitted is 1", kWednesday, std::nullopt, kWednesday + 1},
        {"Friday, NumDays omitted", kFriday, std::nullopt, kFriday + 3},
        {"INT32_MAX is a Monday", kInt32Max, 0, kInt32Max},
        {"beyond INT32_MAX is no date", kInt32Max, 1, 0},
        {"far beyond INT32_MAX", kInt32Max, kInt32Max, 0},
        {"INT32_MIN is a Friday", kInt32Min, 0, kInt32Min},
        {"Saturday after INT32_MIN", kInt32Min, 1, kInt32Min + 3},
        {"below INT32_MIN is no date", kInt32Min, -1, 0},
        {"far below INT32_MIN", kInt32Min, kInt32Min, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Vok_NextBDay(c.date, c.numDays), c.expected) << c.what;
}

struct FiscalCase {
    const char* what;
    std::int32_t date;
    std::optional<std::int32_t> start;
    std::int32_t expected;
};

// The quarters begin at the start date and 3, 6 and 9 months after it. A date before the start, or
// a full year or more after it, lies in no quarter and gives 0. Without a start the year begins on
// 1 January of the date's own year.
TEST_F(DateArith, FiscalQtAgainstTheFiscalYearStart) {
    const std::int32_t july1995 = dayOf(1995, 7, 1);
    const std::int32_t jan31 = dayOf(1996, 1, 31);
    const FiscalCase cases[] = {
        {"1 January", dayOf(1996, 1, 1), std::nullopt, 1},
        {"31 March", dayOf(1996, 3, 31), std::nullopt, 1},
        {"1 April", dayOf(1996, 4, 1), std::nullopt, 2},
        {"1 July", dayOf(1996, 7, 1), std::nullopt, 3},
        {"1 October", dayOf(1996, 10, 1), std::nullopt, 4},
        {"31 December", dayOf(1996, 12, 31), std::nullopt, 4},
        {"July start: first day", july1995, july1995, 1},
        {"July start: 30 September", dayOf(1995, 9, 30), july1995, 1},
        {"July start: 1 October", dayOf(1995, 10, 1), july1995, 2},
        {"July start: 1 January", dayOf(1996, 1, 1), july1995, 3},
        {"July start: 1 April", dayOf(1996, 4, 1), july1995, 4},
        {"July start: last day", dayOf(1996, 6, 30), july1995, 4},
        {"July start: next year", dayOf(1996, 7, 1), july1995, 0},
        {"July start: day before", dayOf(1995, 6, 30), july1995, 0},
        // A start on the 31st: 31 April rolls to 1 May, 31 July and 31 October stand.
        {"31st start: 30 April", dayOf(1996, 4, 30), jan31, 1},
        {"31st start: 1 May", dayOf(1996, 5, 1), jan31, 2},
        {"31st start: 30 July", dayOf(1996, 7, 30), jan31, 2},
        {"31st start: 31 July", dayOf(1996, 7, 31), jan31, 3},
        {"31st start: 31 October", dayOf(1996, 10, 31), jan31, 4},
        {"31st start: 30 January", dayOf(1997, 1, 30), jan31, 4},
        {"31st start: 31 January", dayOf(1997, 1, 31), jan31, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Vok_FiscalQt(c.date, c.start), c.expected) << c.what;
}

TEST_F(DateArith, FiscalQtWithTheDefaultStartIsTheCalendarQuarter) {
    // Walking through 109208 days in a row meets both sides of each quarter's edge, in leap years
    // and common years alike.
    for (std::int32_t date = 4; date <= 109211; ++date) {
        ASSERT_EQ(Vok_FiscalQt(date), VOK_QtrOfYr(date)) << date;
    }
}

TEST_F(DateArith, OmittedHighDateOrDateIsTheClocksToday) {
    // The clock must be fixed before the first call that omits a date, or the results would depend
    // on the day of the run.
    fixToday(71268);  // a Monday
    EXPECT_EQ(Vok_BusDays(71268 - 7), 6);
    EXPECT_EQ(Vok_NumDays(71268 - 9), 10);
    EXPECT_EQ(Vok_NextBDay(), 71269);
    EXPECT_EQ(Vok_NextBDay(std::nullopt, 4), 71272);
    // 71268 + 5 is a Saturday and moves on to Monday, 71275, while + 4 above stays on its Friday.
    EXPECT_EQ(Vok_NextBDay(std::nullopt, 5), 71275);
    // These are 13001 days from a Sunday to a Monday: 1857 full weeks give 9285 weekdays, and of
    // the Sunday and Monday left over one counts.
    EXPECT_EQ(Vok_WorkDays(71268 - 13000, 71268, 0, 0), 9286);
    EXPECT_EQ(Vok_BusDays(71268 - 13000), 9286);
    // The fiscal year defaults to DateIn's year, not the clock's.
    EXPECT_EQ(Vok_FiscalQt(dayOf(2001, 5, 1)), 2);
}

TEST_F(DateArith, ExtremeDaysGiveDefinedResults) {
    // Run under -fsanitize=undefined to see that no sum overflows; the values pin what the
    // header promises.
    for (const std::int32_t low :
         {kInt32Min, kInt32Min + 1, -1, 0, 71268, kInt32Max - 1, kInt32Max}) {
        for (const std::int32_t high :
             {kInt32Min, kInt32Min + 1, -1, 0, 71268, kInt32Max - 1, kInt32Max}) {
            // Widening high before the subtraction makes the whole sum run in 64 bits, where it
            // cannot overflow.
            const std::int64_t span = std::int64_t{high} - low + 1;
            const std::int64_t held = std::clamp<std::int64_t>(span, kInt32Min, kInt32Max);
            EXPECT_EQ(Vok_NumDays(low, high), held);
            EXPECT_EQ(Vok_WorkDays(low, high), low > high ? 0 : held);
            const std::int32_t bus = Vok_BusDays(low, high);
            // The factor is 0 for equal dates, which WorkDays may count as one day and BusDays
            // does not. For reversed dates both sides are 0 anyway.
            EXPECT_EQ(bus, Vok_WorkDays(low, high, 0, 0) * (high > low ? 1 : 0));
            EXPECT_GE(bus, 0);
            // With dates this far out no particular quarter is expected, only a value from 0 to 4.
            const std::int32_t quarter = Vok_FiscalQt(low, high);
            EXPECT_TRUE(quarter >= 0 && quarter <= 4) << quarter;
            EXPECT_LE(VOK_FindAge(low, high).size(), 255u);
        }
        const std::int32_t quarter = Vok_FiscalQt(low);
        EXPECT_TRUE(quarter >= 0 && quarter <= 4) << quarter;
    }
}

}  // namespace
