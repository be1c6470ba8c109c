// Date decomposition, the date parts and the query routines.

#include <string>
#include <string_view>

#include "runtime/calendar.h"
#include "runtime/clock.h"
#include "runtime/error_state.h"
#include "vok16w/dates.h"

// Five tables back to back, entries blank-padded to their table's width, no separators.
constexpr char VokDateNames[255] =
    "1st2nd3rd4th"
    "Sun  Mon  Tues Wed  ThursFri  Sat  "
    "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday "
    "JanFebMarAprMayJunJulAugSepOctNovDec"
    "January  February March    April    May      June     July     August   September"
    "October  November December ";

namespace {

constexpr std::string_view kNames{VokDateNames, 254};

// Where each table starts inside VokDateNames, and the width of its entries.
constexpr std::size_t kQtrAt = 0, kQtrWidth = 3;
constexpr std::size_t kDayShortAt = kQtrAt + 4 * kQtrWidth, kDayShortWidth = 5;
constexpr std::size_t kDayLongAt = kDayShortAt + 7 * kDayShortWidth, kDayLongWidth = 9;
constexpr std::size_t kMonShortAt = kDayLongAt + 7 * kDayLongWidth, kMonShortWidth = 3;
constexpr std::size_t kMonLongAt = kMonShortAt + 12 * kMonShortWidth, kMonLongWidth = 9;
static_assert(kMonLongAt + 12 * kMonLongWidth == 254, "the name table is 254 characters");
static_assert(std::char_traits<char>::length(VokDateNames) == 254,
              "the name literal must fill the table exactly");
static_assert(kNames.substr(kDayShortAt + 4 * kDayShortWidth, 5) == "Thurs");
static_assert(kNames.substr(kDayLongAt + 3 * kDayLongWidth, 9) == "Wednesday");
static_assert(kNames.substr(kMonLongAt + 8 * kMonLongWidth, 9) == "September");
static_assert(kNames.substr(kMonLongAt + 11 * kMonLongWidth, 9) == "December ");

constexpr std::string_view entry(std::size_t at, std::size_t width, std::int32_t k) noexcept {
    return kNames.substr(at + static_cast<std::size_t>(k) * width, width);
}

constexpr StandardDate kFirstDay = 4;       // 1 January 1801
constexpr StandardDate kLastDay = 109211;   // 31 December 2099

// Days before each month and days in each month, for a common year; a leap year adds one
// from March on and to February. Equal to composing 1 January and the first of the next
// month with the calendar, which the full-range test checks.
constexpr std::int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::int32_t kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr char digit(std::int32_t n) noexcept { return static_cast<char>('0' + n % 10); }

StandardDate dateOrToday(std::optional<StandardDate> date) { return date ? *date : rt::today(); }

// The common frame of every query: store, decompose, and answer 0 while an error is pending.
template <typename Field>
std::int16_t query(std::optional<StandardDate> dateIn, const Field& field) {
    const StandardDate date = dateOrToday(dateIn);
    DateParmDate = date;
    VOK_DateParm(date);
    if (rt::errorCode() != 0) return 0;
    return static_cast<std::int16_t>(field);  // the low 16 bits, as the result type holds them
}

}  // namespace

StandardDate DateParmDate = 0;
std::int32_t DateParmMonth = 0;
std::int32_t DateParmDay = 0;
std::int32_t DateParmYear = 0;
std::int32_t DateParmLeap = 0;
std::int32_t DateParmWeek = 0;
std::int32_t DateParmQtr = 0;
FixedText<3> DateParmQtrText;
std::int32_t DateParmDaysLeft = 0;
std::int32_t DateParmDayOfYr = 0;
std::int32_t DateParmDaysInMn = 0;
std::int32_t DateParmDayOfWk = 0;
DosDate DateParmDos = 0;
FixedText<6> DateParmJulian;
FixedText<5> DateParmDayShort;
FixedText<9> DateParmDayLong;
FixedText<3> DateParmMonShort;
FixedText<9> DateParmMonLong;

namespace vok {

DosDate dosDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
    // 64 bits: the clock may hand over a day millions of years away.
    const std::int64_t packed = std::int64_t{day} + std::int64_t{month} * 32 +
                                (std::int64_t{year} - 1980) * 512;
    return static_cast<DosDate>(static_cast<std::uint64_t>(packed) & 0xFFFFu);
}

DateParts decomposeDate(StandardDate date) noexcept {
    DateParts p;
    p.date = date;
    if (date < kFirstDay || date > kLastDay) return p;

    const rt::CivilDate civil = rt::civilFromDays(date);
    p.month = civil.month;  // [1, 12]
    p.day = civil.day;      // [1, 31]
    p.year = civil.year;    // [1801, 2099]
    // The rule of the original toolbox; in 1801..2099 it is the Gregorian one.
    const bool leap = p.year != 0 && p.year % 4 == 0 && p.year != 1900;
    p.leap = leap ? 1 : 0;
    const std::int32_t m = p.month - 1;  // [0, 11]
    p.dayOfYr = kDaysBefore[m] + p.day + (leap && m >= 2 ? 1 : 0);  // [1, 366]
    // Decimal rounding of doy / 7 + 0.5 and the whole part of month / 3 + 0.67, in
    // integers; a test checks both against the decimal forms.
    p.week = p.dayOfYr / 7 + 1;  // [1, 53]
    p.qtr = (p.month + 2) / 3;   // [1, 4]
    p.qtrText = entry(kQtrAt, kQtrWidth, p.qtr - 1);
    p.daysLeft = 365 + p.leap - p.dayOfYr;                      // [0, 365]
    p.daysInMn = kDaysIn[m] + (leap && m == 1 ? 1 : 0);         // [28, 31]
    p.dayOfWk = date % 7;                                       // date > 0
    p.dos = dosDate(p.year, p.month, p.day);
    p.dayShort = entry(kDayShortAt, kDayShortWidth, p.dayOfWk);
    p.dayLong = entry(kDayLongAt, kDayLongWidth, p.dayOfWk);
    p.monShort = entry(kMonShortAt, kMonShortWidth, m);
    p.monLong = entry(kMonLongAt, kMonLongWidth, m);
    // Last two digits of the four-digit year (N4), ".", day of year with zeros (N03).
    const char julian[6] = {digit(p.year / 10), digit(p.year), '.',
                            digit(p.dayOfYr / 100), digit(p.dayOfYr / 10), digit(p.dayOfYr)};
    p.julian = std::string_view(julian, 6);
    return p;
}

}  // namespace vok

std::uint8_t VOK_DateValid(StandardDate DateIn) {
    return (DateIn >= kFirstDay && DateIn <= kLastDay) ? 0 : 1;
}

void VOK_DateParm(StandardDate Date) {
    const vok::DateParts p = vok::decomposeDate(Date);
    DateParmDate = p.date;
    DateParmMonth = p.month;
    DateParmDay = p.day;
    DateParmYear = p.year;
    DateParmLeap = p.leap;
    DateParmWeek = p.week;
    DateParmQtr = p.qtr;
    DateParmQtrText = p.qtrText;
    DateParmDaysLeft = p.daysLeft;
    DateParmDayOfYr = p.dayOfYr;
    DateParmDaysInMn = p.daysInMn;
    DateParmDayOfWk = p.dayOfWk;
    DateParmDos = p.dos;
    DateParmJulian = p.julian;
    DateParmDayShort = p.dayShort;
    DateParmDayLong = p.dayLong;
    DateParmMonShort = p.monShort;
    DateParmMonLong = p.monLong;
}

std::int16_t VOK_DayOfWkN(std::optional<StandardDate> DateIn) {
    return query(DateIn, DateParmDayOfWk);
}

std::int16_t VOK_IsAWkDay(std::optional<StandardDate> DateIn) {
    const std::int16_t wd = query(DateIn, DateParmDayOfWk);
    return (wd >= 1 && wd <= 5) ? wd : 0;
}

std::int16_t VOK_LeapYear(std::optional<StandardDate> DateIn) {
    return query(DateIn, DateParmLeap);
}

std::int16_t VOK_IsLastDy(std::optional<StandardDate> DateIn) {
    const StandardDate date = dateOrToday(DateIn);
    DateParmDate = date;
    VOK_DateParm(date);
    if (rt::errorCode() != 0) return 0;
    // A rejected date leaves both at 0; that is no last day.
    return (DateParmDaysInMn != 0 && DateParmDay == DateParmDaysInMn) ? 1 : 0;
}

std::int16_t VOK_DaysInMn(std::optional<StandardDate> DateIn) {
    return query(DateIn, DateParmDaysInMn);
}

std::int16_t VOK_DayOfYr(std::optional<StandardDate> DateIn) {
    return query(DateIn, DateParmDayOfYr);
}

std::int16_t VOK_WeekOfYr(std::optional<StandardDate> DateIn) {
    return query(DateIn, DateParmWeek);
}

std::int16_t VOK_QtrOfYr(std::optional<StandardDate> DateIn) {
    return query(DateIn, DateParmQtr);
}

std::int16_t VOK_DaysLfYr(std::optional<StandardDate> DateIn) {
    return query(DateIn, DateParmDaysLeft);
}

DosDate VOK_CDateDos(std::optional<StandardDate> StdDate) {
    StandardDate date = 0;
    if (StdDate) {
        date = *StdDate;
        DateParmDate = date;
        if (VOK_DateValid(date) != 0) return 0;
    } else {
        date = rt::today();  // today is taken as it is, without a validity test
        DateParmDate = date;
    }
    const rt::CivilDate civil = rt::civilFromDays(date);
    DateParmDos = vok::dosDate(civil.year, civil.month, civil.day);
    return DateParmDos;
}
