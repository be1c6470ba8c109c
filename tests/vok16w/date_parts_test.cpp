// Date decomposition, the date parts and the query routines.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "date_test_support.h"
#include "runtime/civil_date.h"
#include "runtime/decimal.h"
#include "runtime/ini_file.h"
#include "runtime/picture.h"
#include "vok16w/vok16w.h"

namespace {

using namespace std::chrono;
using vok_test::civilOf;
using vok_test::dayOf;

// Checks how a day number is split into calendar parts and how the query routines answer from
// those parts. Expected values are rebuilt with std::chrono through civilOf and dayOf, then
// compared with decomposeDate, with the returned query values and with the shared DateParm fields
// the calls leave behind. Two walks cover the whole range from day 4 to day 109211; other tests
// pin edge dates, rejected dates, a pending error and an omitted date. The fixture resets the
// error state and the clock but not the DateParm fields, so a test reading them must first make
// the call that fills them.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The fixture shares its name with the struct vok::DateParts, so the tests must write the vok::
// prefix to get the struct.
class DateParts : public vok_test::DateFixture {};

// What every accepted day must decompose into, derived from std::chrono alone.
struct Expected {
    int year;
    int month;
    int day;
    // Counts from 0 for Sunday to 6 for Saturday, so it indexes the day name tables directly.
    int dayOfWk;
    // Counts from 1: 1 January is 1, and 31 December is 365 or 366.
    int dayOfYr;
    int daysInMn;
    // Days still to come after this one, so 31 December has 0.
    int daysLeft;
    int leap;
};

// Subtracting sys_days values counts real days, so leap years need no special handling here. For
// day 71268, 12 February 1996, it gives dayOfYr 42 + 1 = 43 and daysLeft 366 - 43 = 323.
Expected expectedFor(std::int32_t date) {
    const year_month_day ymd = civilOf(date);
    const sys_days sd{ymd};
    Expected e{};
    e.year = int(ymd.year());
    e.month = int(unsigned(ymd.month()));
    e.day = int(unsigned(ymd.day()));
    e.dayOfWk = int(weekday{sd}.c_encoding());
    e.dayOfYr = int((sd - sys_days{ymd.year() / January / 1}).count()) + 1;
    // The last-day literal makes chrono pick the month's final day, which yields 29 for February
    // 1996 and 28 for February 1900.
    e.daysInMn = int(unsigned((ymd.year() / ymd.month() / last).day()));
    e.daysLeft = int((sys_days{ymd.year() / December / 31} - sd).count());
    e.leap = ymd.year().is_leap() ? 1 : 0;
    return e;
}

constexpr std::string_view kQtrTexts[] = {"1st", "2nd", "3rd", "4th"};
// Padded to five characters, the width of "Thurs", because the tests compare the fixed-width
// fields with their trailing blanks included.
constexpr std::string_view kDayShort[] = {"Sun  ", "Mon  ", "Tues ", "Wed  ",
                                          "Thurs", "Fri  ", "Sat  "};
constexpr std::string_view kDayLong[] = {"Sunday   ", "Monday   ", "Tuesday  ", "Wednesday",
                                         "Thursday ", "Friday   ", "Saturday "};
constexpr std::string_view kMonShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Padded to nine characters, the width of "September". Indexed by month - 1.
constexpr std::string_view kMonLong[] = {"January  ", "February ", "March    ", "April    ",
                                         "May      ", "June     ", "July     ", "August   ",
                                         "September", "October  ", "November ", "December "};

::testing::AssertionResult decomposesLikeChrono(std::int32_t date) {
    const Expected e = expectedFor(date);
    const vok::DateParts p = vok::decomposeDate(date);
    char julian[8];
    // The text takes six characters and a terminator, which fits the eight bytes: day 43 of 1996
    // becomes "96.043", and 1 January 2000 becomes "00.001".
    std::snprintf(julian, sizeof julian, "%02d.%03d", e.year % 100, e.dayOfYr);
    const int quarter = (e.month - 1) / 3 + 1;

    // Puts the day number and its civil date into the message, since the loop that calls this
    // helper reports nothing else about the day. The first mismatch returns, so later parts go
    // unchecked for that day.
    auto fail = [&](const char* what) {
        return ::testing::AssertionFailure() << "day " << date << " (" << e.year << "-" << e.month
                                             << "-" << e.day << "): " << what;
    };
    if (p.date != date) return fail("date");
    if (p.month != e.month || p.day != e.day || p.year != e.year) return fail("month, day, year");
    // Ties the runtime's own calendar to the same day, so the two calendars cannot drift apart
    // unnoticed.
    if (rt::civilFromDays(date) != rt::CivilDate{p.year, p.month, p.day})
        return fail("runtime's calendar");
    if (p.leap != e.leap) return fail("leap");
    if (p.dayOfWk != e.dayOfWk) return fail("weekday");
    if (p.dayOfYr != e.dayOfYr) return fail("day of year");
    if (p.daysInMn != e.daysInMn) return fail("days in month");
    if (p.daysLeft != e.daysLeft) return fail("days left");
    // Weeks are plain blocks counted from the day of year, not ISO weeks: days 1 to 6 are week 1,
    // day 7 starts week 2, and days 364 to 366 are week 53.
    if (p.week != e.dayOfYr / 7 + 1) return fail("week");
    if (p.qtr != quarter || p.qtrText.view() != kQtrTexts[quarter - 1]) return fail("quarter");
    if (p.julian.view() != julian) return fail("julian");
    if (p.dayShort.view() != kDayShort[e.dayOfWk] || p.dayLong.view() != kDayLong[e.dayOfWk]) {
        return fail("day names");
    }
    if (p.monShort.view() != kMonShort[e.month - 1] || p.monLong.view() != kMonLong[e.month - 1]) {
        return fail("month names");
    }
    // Bits 9-15 hold the years since 1980, modulo 128 before 1980.
    const int yearBits = ((e.year - 1980) % 128 + 128) % 128;
    // The C++ remainder keeps the sign of a negative year offset, hence the added 128 above. For
    // 1979, -1 becomes 127; for 1801, -179 % 128 is -51, which becomes 77.
    if ((p.dos & 0x1F) != e.day || ((p.dos >> 5) & 0x0F) != e.month || (p.dos >> 9) != yearBits) {
        return fail("DosDate");
    }
    return ::testing::AssertionSuccess();
}

TEST_F(DateParts, EveryAcceptedDayDecomposesAsStdChronoSays) {
    for (std::int32_t date = 4; date <= 109211; ++date) {
        // A fatal assertion ends the walk at the first wrong day; otherwise one systematic error
        // could print over a hundred thousand failures.
        ASSERT_TRUE(decomposesLikeChrono(date));
    }
}

TEST_F(DateParts, EveryAcceptedDayGivesTheSameAnswersThroughTheQueries) {
    for (std::int32_t date = 4; date <= 109211; ++date) {
        const Expected e = expectedFor(date);
        ASSERT_EQ(VOK_DateValid(date), 0) << date;
        ASSERT_EQ(VOK_DayOfWkN(date), e.dayOfWk) << date;
        // Monday to Friday answer with their own weekday number, 1 to 5, while Saturday and Sunday
        // both answer 0.
        ASSERT_EQ(VOK_IsAWkDay(date), (e.dayOfWk >= 1 && e.dayOfWk <= 5) ? e.dayOfWk : 0) << date;
        ASSERT_EQ(VOK_LeapYear(date), e.leap) << date;
        ASSERT_EQ(VOK_IsLastDy(date), e.day == e.daysInMn ? 1 : 0) << date;
        ASSERT_EQ(VOK_DaysInMn(date), e.daysInMn) << date;
        ASSERT_EQ(VOK_DayOfYr(date), e.dayOfYr) << date;
        ASSERT_EQ(VOK_WeekOfYr(date), e.dayOfYr / 7 + 1) << date;
        ASSERT_EQ(VOK_QtrOfYr(date), (e.month - 1) / 3 + 1) << date;
        ASSERT_EQ(VOK_DaysLfYr(date), e.daysLeft) << date;
        // The last query left the shared fields describing the date.
        ASSERT_EQ(DateParmDate, date);
        ASSERT_EQ(DateParmYear, e.year);
        ASSERT_EQ(DateParmMonth, e.month);
        ASSERT_EQ(DateParmDay, e.day);
    }
}

TEST_F(DateParts, JulianTextIsWhatTheDisplayPicturesGive) {
    // Characters 3-4 of the year in N4, ".", the day of year in N03.
    const auto n4 = rt::Picture::parse("N4").value();
    const auto n03 = rt::Picture::parse("N03").value();
    // Samples every 37th day. The full walk already compares each Julian text with snprintf
    // output; this one ties it to the picture formatter, where 1996 gives "1996", cut to "96", and
    // 43 gives "043".
    for (std::int32_t date = 4; date <= 109211; date += 37) {
        const vok::DateParts p = vok::decomposeDate(date);
        const std::string expected =
            n4.formatNumber(p.year).substr(2, 2) + "." + n03.formatNumber(p.dayOfYr);
        ASSERT_EQ(p.julian.view(), expected) << date;
    }
}

// Shows that the integer formulas and the decimal ones agree at their boundaries. Day 6 gives
// 0.857 + 0.5 = 1.357, rounded to 1, and day 7 gives 1.5, rounded to 2. March gives 1 + 0.67, cut
// to 1, and April gives 1.333 + 0.67 = 2.003, cut to 2.
TEST_F(DateParts, WeekAndQuarterEqualTheirDecimalForms) {
    // Week: doy / 7 + 0.5 rounded half up; quarter: whole part of month / 3 + 0.67.
    const rt::Decimal seven = rt::Decimal::fromInt(7);
    const rt::Decimal three = rt::Decimal::fromInt(3);
    const rt::Decimal half = rt::Decimal::fromCents(50);
    const rt::Decimal twoThirds = rt::Decimal::fromCents(67);
    // Covers a leap year, a common year, a century year without a leap day and a century year with
    // one.
    for (const int year : {1996, 1997, 1900, 2000}) {
        const std::int32_t jan1 = dayOf(year, 1, 1);
        const int length = std::chrono::year{year}.is_leap() ? 366 : 365;
        for (int doy = 1; doy <= length; ++doy) {
            const vok::DateParts p = vok::decomposeDate(jan1 + doy - 1);
            const auto week = (rt::Decimal::fromInt(doy) / seven + half).roundToWhole();
            const auto qtr = (rt::Decimal::fromInt(p.month) / three + twoThirds).wholePart();
            ASSERT_EQ(p.week, week) << year << " day " << doy;
            ASSERT_EQ(p.qtr, qtr) << year << " day " << doy;
        }
    }
}

TEST_F(DateParts, TwelfthFebruary1996DecomposesIntoEveryPart) {
    VOK_DateParm(71268);
    EXPECT_EQ(DateParmDate, 71268);
    EXPECT_EQ(DateParmMonth, 2);
    EXPECT_EQ(DateParmDay, 12);
    EXPECT_EQ(DateParmYear, 1996);
    // 43 / 7 is 6 in whole numbers, plus 1.
    EXPECT_EQ(DateParmWeek, 7);
    EXPECT_EQ(DateParmQtr, 1);
    EXPECT_EQ(DateParmQtrText.view(), "1st");
    EXPECT_EQ(DateParmDaysLeft, 323);
    EXPECT_EQ(DateParmDayOfYr, 43);
    EXPECT_EQ(DateParmDaysInMn, 29);
    EXPECT_EQ(DateParmDayOfWk, 1);
    EXPECT_EQ(DateParmLeap, 1);
    // 16 years since 1980 times 512, plus month 2 times 32, plus day 12: 8192 + 64 + 12.
    EXPECT_EQ(DateParmDos, 8268);
    EXPECT_EQ(DateParmJulian.view(), "96.043");
    EXPECT_EQ(DateParmDayShort.view(), "Mon  ");
    EXPECT_EQ(DateParmDayLong.view(), "Monday   ");
    EXPECT_EQ(DateParmMonShort.view(), "Feb");
    EXPECT_EQ(DateParmMonLong.view(), "February ");
}

TEST_F(DateParts, RejectedDateClearsEveryPartButTheDate) {
    VOK_DateParm(71268);  // leave something to clear
    // Day 3 lies just below the first accepted day. It is still recorded in DateParmDate, so
    // callers can see which date was refused.
    VOK_DateParm(3);
    EXPECT_EQ(DateParmDate, 3);
    for (const std::int32_t n :
         {DateParmMonth, DateParmDay, DateParmYear, DateParmLeap, DateParmWeek, DateParmQtr,
          DateParmDaysLeft, DateParmDayOfYr, DateParmDaysInMn, DateParmDayOfWk}) {
        EXPECT_EQ(n, 0);
    }
    EXPECT_EQ(DateParmDos, 0);
    // Cleared text fields hold blanks at their full width; they do not become empty strings.
    EXPECT_EQ(DateParmQtrText.view(), "   ");
    EXPECT_EQ(DateParmJulian.view(), "      ");
    EXPECT_EQ(DateParmDayShort.view(), "     ");
    EXPECT_EQ(DateParmDayLong.view(), "         ");
    EXPECT_EQ(DateParmMonShort.view(), "   ");
    EXPECT_EQ(DateParmMonLong.view(), "         ");
}

TEST_F(DateParts, NameTableIsTheFiveTablesBackToBack) {
    const std::string_view names(VokDateNames);
    // 4 quarter texts of 3, 7 day names of 5 and 7 of 9, 12 month names of 3 and 12 of 9: 12 + 35
    // + 63 + 36 + 108 = 254.
    ASSERT_EQ(names.size(), 254u);
    std::string expected = "1st2nd3rd4th";
    for (auto n : kDayShort) expected += n;
    for (auto n : kDayLong) expected += n;
    for (auto n : kMonShort) expected += n;
    for (auto n : kMonLong) expected += n;
    EXPECT_EQ(names, expected);
}

struct ValidCase {
    std::int32_t date;
    // 0 means accepted and 1 means rejected, the reverse of a boolean.
    int expected;
};

TEST_F(DateParts, DateValidAcceptsExactlyDays4To109211) {
    const ValidCase cases[] = {{4, 0}, {109211, 0}, {71268, 0},   {3, 1},         {109212, 1},
                               {0, 1}, {-1, 1},     {-109211, 1}, {kInt32Min, 1}, {kInt32Max, 1}};
    for (const auto& c : cases) EXPECT_EQ(VOK_DateValid(c.date), c.expected) << c.date;
}

using Query = std::int16_t (*)(std::optional<StandardDate>);

struct QueryCase {
    const char* what;
    Query query;
    std::int32_t date;
    int expected;
};

// Picks the days where an off-by-one would show: both ends of the accepted range, week and quarter
// changes, month ends, and the century years 1900 and 2000.
TEST_F(DateParts, QueriesAtTheEdges) {
    const QueryCase cases[] = {
        {"1 Jan 1801 weekday", VOK_DayOfWkN, 4, 4},
        {"1 Jan 1801 day of year", VOK_DayOfYr, 4, 1},
        {"1 Jan 1801 week", VOK_WeekOfYr, 4, 1},
        {"1 Jan 1801 quarter", VOK_QtrOfYr, 4, 1},
        {"1 Jan 1801 days left", VOK_DaysLfYr, 4, 364},
        {"1 Jan 1801 days in month", VOK_DaysInMn, 4, 31},
        {"31 Dec 2099 day of year", VOK_DayOfYr, 109211, 365},
        {"31 Dec 2099 days left", VOK_DaysLfYr, 109211, 0},
        {"31 Dec 2099 week", VOK_WeekOfYr, 109211, 53},
        {"31 Dec 2099 last day", VOK_IsLastDy, 109211, 1},
        {"day of year 6 is week 1", VOK_WeekOfYr, dayOf(1997, 1, 6), 1},
        {"day of year 7 is week 2", VOK_WeekOfYr, dayOf(1997, 1, 7), 2},
        {"day of year 13 is week 2", VOK_WeekOfYr, dayOf(1997, 1, 13), 2},
        {"day 366 of a leap year is week 53", VOK_WeekOfYr, dayOf(1996, 12, 31), 53},
        {"31 March is quarter 1", VOK_QtrOfYr, dayOf(1996, 3, 31), 1},
        {"1 April is quarter 2", VOK_QtrOfYr, dayOf(1996, 4, 1), 2},
        {"February 1900 has 28 days", VOK_DaysInMn, dayOf(1900, 2, 10), 28},
        {"1900 is no leap year", VOK_LeapYear, dayOf(1900, 6, 1), 0},
        {"February 2000 has 29 days", VOK_DaysInMn, dayOf(2000, 2, 10), 29},
        {"2000 is a leap year", VOK_LeapYear, dayOf(2000, 6, 1), 1},
        {"29 Feb 1996 is a last day", VOK_IsLastDy, dayOf(1996, 2, 29), 1},
        {"28 Feb 1996 is no last day", VOK_IsLastDy, dayOf(1996, 2, 28), 0},
        {"December has 31 days", VOK_DaysInMn, dayOf(2099, 12, 1), 31},
        {"Saturday is no business day", VOK_IsAWkDay, dayOf(1996, 2, 17), 0},
        {"Sunday is no business day", VOK_IsAWkDay, dayOf(1996, 2, 18), 0},
        {"Friday is business day 5", VOK_IsAWkDay, dayOf(1996, 2, 16), 5},
        {"Monday is business day 1", VOK_IsAWkDay, dayOf(1996, 2, 12), 1},
        {"Saturday is weekday 6", VOK_DayOfWkN, dayOf(1996, 2, 17), 6},
    };
    for (const auto& c : cases) EXPECT_EQ(c.query(c.date), c.expected) << c.what;
}

TEST_F(DateParts, EveryQueryReturns0ForARejectedDate) {
    const Query queries[] = {VOK_DayOfWkN, VOK_IsAWkDay, VOK_LeapYear, VOK_IsLastDy, VOK_DaysInMn,
                             VOK_DayOfYr,  VOK_WeekOfYr, VOK_QtrOfYr,  VOK_DaysLfYr};
    // Zero is a rejected date here, not a request for today; only an omitted argument means that.
    for (const std::int32_t date : {3, 0, 109212, -1, -71268, kInt32Min, kInt32Max}) {
        for (const Query q : queries) EXPECT_EQ(q(date), 0) << date;
        EXPECT_EQ(DateParmDate, date);
    }
}

TEST_F(DateParts, WhileAnErrorIsPendingQueriesReturn0ButThePartsAreFilled) {
    const Query queries[] = {VOK_DayOfWkN, VOK_IsAWkDay, VOK_LeapYear, VOK_IsLastDy, VOK_DaysInMn,
                             VOK_DayOfYr,  VOK_WeekOfYr, VOK_QtrOfYr,  VOK_DaysLfYr};
    // 29 February 1996 is a Thursday, a month end and day 60 of a leap year, so a 0 below can only
    // come from the pending error.
    const std::int32_t lastOfFebruary = dayOf(1996, 2, 29);  // every query nonzero here
    rt::setError(2, "file not found");
    for (const Query q : queries) {
        EXPECT_EQ(q(lastOfFebruary), 0);
        EXPECT_EQ(DateParmDate, lastOfFebruary);
        EXPECT_EQ(DateParmDayOfYr, 60);
        EXPECT_EQ(DateParmDayLong.view(), "Thursday ");
    }
    rt::clearError();
    // The same date answers again once the error is cleared, with no other reset needed.
    for (const Query q : queries) EXPECT_NE(q(lastOfFebruary), 0);
}

// A window's placement is saved through the INI service; a save that failed (a folder
// stands where the file should be) must not leave the queries answering 0.
TEST_F(DateParts, AFailedIniWriteLeavesTheQueriesAnswering) {
    std::string folder = (std::filesystem::temp_directory_path() / "vok16w_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so folder holds the real directory
    // name afterwards.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::filesystem::path ini = std::filesystem::path(folder) / "VEDIVIR.INI";
    std::filesystem::create_directory(ini);
    // The write must really fail, or the checks below would prove nothing.
    EXPECT_FALSE(rt::iniWrite(ini.string(), "DateRoutines", "XPosit", "120"));
    const std::int32_t lastOfFebruary = dayOf(1996, 2, 29);
    // No clearError call comes in between: an error left pending by the failed write would turn
    // these answers into 0 or empty text.
    EXPECT_EQ(VOK_DayOfWkN(lastOfFebruary), 4);
    EXPECT_EQ(VOK_DaysInMn(lastOfFebruary), 29);
    EXPECT_EQ(VOK_DayOfYr(lastOfFebruary), 60);
    EXPECT_EQ(VOK_DayOfWk(1, lastOfFebruary), "Thursday");
    std::filesystem::remove_all(folder);
}

TEST_F(DateParts, OmittedDateIsTheClocksToday) {
    fixToday(71268);
    const QueryCase cases[] = {
        {"weekday", VOK_DayOfWkN, 0, 1},        {"business day", VOK_IsAWkDay, 0, 1},
        {"leap year", VOK_LeapYear, 0, 1},      {"last day", VOK_IsLastDy, 0, 0},
        {"days in month", VOK_DaysInMn, 0, 29}, {"day of year", VOK_DayOfYr, 0, 43},
        {"week", VOK_WeekOfYr, 0, 7},           {"quarter", VOK_QtrOfYr, 0, 1},
        {"days left", VOK_DaysLfYr, 0, 323},
    };
    for (const auto& c : cases) {
        // The date column is only a filler in this table, as the call passes nullopt. Passing its
        // 0 would make the queries return 0.
        EXPECT_EQ(c.query(std::nullopt), c.expected) << c.what;
        EXPECT_EQ(DateParmDate, 71268) << c.what;
    }
}

struct DosCase {
    const char* what;
    std::int32_t date;
    int expected;
};

// The result is both returned and stored in DateParmDos. 1 January 1980 is year 0, so only 1 * 32
// + 1 = 33 remains, while 1979 wraps to 127 * 512 + 33 = 65057.
TEST_F(DateParts, CDateDosPacksDayMonthAndYearsSince1980) {
    const DosCase cases[] = {
        {"12 Feb 1996", 71268, 8268},
        {"1 Jan 1980", dayOf(1980, 1, 1), 33},
        {"1 Jan 1979 wraps the year bits", dayOf(1979, 1, 1), 65057},
        {"31 Dec 2099", 109211, (119 << 9) | (12 << 5) | 31},
        {"1 Jan 1801", 4, ((1801 - 1980 + 128 * 2) % 128 << 9) | (1 << 5) | 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VOK_CDateDos(c.date), c.expected) << c.what;
        EXPECT_EQ(DateParmDos, c.expected) << c.what;
        EXPECT_EQ(DateParmDate, c.date) << c.what;
    }
}

// DateParmDate moves to 1980 while the year and day name still describe 12 February 1996, so after
// this call the shared fields can describe two different dates.
TEST_F(DateParts, CDateDosTouchesOnlyTheDateAndTheDosField) {
    VOK_DateParm(71268);
    EXPECT_EQ(VOK_CDateDos(dayOf(1980, 1, 1)), 33);
    EXPECT_EQ(DateParmDate, dayOf(1980, 1, 1));
    EXPECT_EQ(DateParmDos, 33);
    EXPECT_EQ(DateParmYear, 1996);  // no new decomposition
    EXPECT_EQ(DateParmDayLong.view(), "Monday   ");

    // A rejected date gives 0 and leaves DateParmDos alone.
    EXPECT_EQ(VOK_CDateDos(3), 0);
    EXPECT_EQ(DateParmDate, 3);
    EXPECT_EQ(DateParmDos, 33);
}

TEST_F(DateParts, CDateDosTakesAnOmittedTodayUntested) {
    fixToday(71268);
    EXPECT_EQ(VOK_CDateDos(), 8268);
    // Day 2 (30 December 1800) is rejected when given, but today is not tested.
    fixToday(2);
    // 30 + 384 - 92160 is -91746, and keeping the low 16 bits gives 39326, the same as 76 * 512 +
    // 384 + 30.
    const int expected = (30 + 12 * 32 + (1800 - 1980) * 512) & 0xFFFF;
    EXPECT_EQ(VOK_CDateDos(), expected);
    EXPECT_EQ(DateParmDate, 2);
    EXPECT_EQ(DateParmDos, expected);
    // The very day just accepted as the clock's today is refused once it is passed as an argument.
    EXPECT_EQ(VOK_CDateDos(2), 0);
    // Far from 1980 the year bits still come out of 64-bit arithmetic, without overflow.
    fixToday(kInt32Max);
    // The year is in the millions here, and multiplying it by 512 exceeds 32 bits, so the expected
    // value is widened before the arithmetic.
    const rt::CivilDate far = rt::civilFromDays(kInt32Max);  // beyond std::chrono's years
    const std::int64_t packed = std::int64_t{far.day} + std::int64_t{far.month} * 32 +
                                (std::int64_t{far.year} - 1980) * 512;
    EXPECT_EQ(VOK_CDateDos(), static_cast<std::uint16_t>(packed & 0xFFFF));
}

}  // namespace
