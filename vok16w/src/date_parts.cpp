// Date decomposition, the date parts and the query routines.

#include <cstring>
#include <string>
#include <string_view>

#include "date_common.h"
#include "runtime/calendar.h"
#include "runtime/clock.h"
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

constexpr StandardDate kFirstDay = 4;      // 1 January 1801
constexpr StandardDate kLastDay = 109211;  // 31 December 2099

// Copies entry k of a table whole into a field of the table's width: a fixed-size copy.
template <std::size_t Width>
void putEntry(FixedText<Width>& field, std::size_t tableAt, std::uint32_t k) noexcept {
    std::memcpy(field.chars().data(), VokDateNames + tableAt + k * Width, Width);
}

struct Civil {
    std::uint32_t year;     // [1801, 2099]
    std::uint32_t month;    // [1, 12]
    std::uint32_t day;      // [1, 31]
    std::uint32_t dayOfYr;  // [1, 366]
    std::uint32_t leap;     // 0 or 1
};

// The calendar for accepted days only, in 32-bit unsigned arithmetic. Between 1801 and
// 2099 the one century year, 1900, is the only one that breaks the four-year rule, so the
// days are counted in four-year cycles from 1 March 1800 before 1 March 1900 and from
// 1 March 1900 after it; a cycle then ends with its leap day. This leaves the runtime's
// calendar (64-bit, for every int32 day) out of the hot path; the full-range test holds the
// two equal over every accepted day.
constexpr Civil civilOfAccepted(StandardDate date) noexcept {
    constexpr StandardDate kMarch1800 = -302;   // 1 March 1800
    constexpr StandardDate kMarch1900 = 36222;  // 1 March 1900: 36524 days on
    const bool late = date >= kMarch1900;
    const std::uint32_t n =
        static_cast<std::uint32_t>(date - (late ? kMarch1900 : kMarch1800));  // [0, 72989]
    const std::uint32_t cycle = n / 1461;                                     // [0, 49]
    const std::uint32_t r = n - cycle * 1461;                // [0, 1460], 1460 = 29 February
    const std::uint32_t yic = (r - r / 1460) / 365;          // [0, 3]
    const std::uint32_t doy = r - 365 * yic;                 // [0, 365], 0 = 1 March
    const std::uint32_t mp = (5 * doy + 2) / 153;            // [0, 11], 0 = March
    const std::uint32_t day = doy - (153 * mp + 2) / 5 + 1;  // [1, 31]
    const std::uint32_t month = mp < 10 ? mp + 3 : mp - 9;   // [1, 12]
    const std::uint32_t year = (late ? 1900u : 1800u) + 4 * cycle + yic + (month <= 2 ? 1 : 0);
    // The toolbox's leap rule (divisible by 4, not 1900): in 1801..2099 the Gregorian one.
    const std::uint32_t leap = (year % 4 == 0 && year != 1900) ? 1 : 0;
    // 1 March is day 60 of a common year; January and February close the March-based year.
    const std::uint32_t dayOfYr = month >= 3 ? doy + 60 + leap : doy - 305;
    return {year, month, day, dayOfYr, leap};
}

static_assert(civilOfAccepted(4).year == 1801 && civilOfAccepted(4).dayOfYr == 1);
static_assert(civilOfAccepted(71268).month == 2 && civilOfAccepted(71268).day == 12 &&
              civilOfAccepted(71268).dayOfYr == 43);
static_assert(civilOfAccepted(109211).year == 2099 && civilOfAccepted(109211).dayOfYr == 365);
static_assert(civilOfAccepted(36221).month == 2 && civilOfAccepted(36221).day == 28 &&
              civilOfAccepted(36222).month == 3 && civilOfAccepted(36222).day == 1);

// Days in each month of a common year; February of a leap year has one more. Equal to the
// day before the first of the next month, which the full-range test checks.
constexpr std::uint32_t kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// "00" to "99", two characters each.
constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr char digit(std::uint32_t n) noexcept {
    return static_cast<char>('0' + n % 10);
}

// The common frame of every query: the low 16 bits of one date part, or 0 while an error
// is pending.
template <typename Field>
std::int16_t query(std::optional<StandardDate> dateIn, const Field& field) {
    if (!vok::detail::storeAndDecompose(dateIn)) return 0;
    return static_cast<std::int16_t>(field);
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
    const std::int64_t packed =
        std::int64_t{day} + std::int64_t{month} * 32 + (std::int64_t{year} - 1980) * 512;
    return static_cast<DosDate>(static_cast<std::uint64_t>(packed) & 0xFFFFu);
}

namespace {

// The decomposition itself, written once for both destinations: a DateParts value and the
// shared fields (through SharedParts), so VOK_DateParm stores each value straight into its
// field instead of copying a returned struct.
template <typename Parts>
[[gnu::always_inline]] inline void decomposeInto(StandardDate date, Parts& p) noexcept {
    p.date = date;
    if (date < kFirstDay || date > kLastDay) {
        p.month = p.day = p.year = p.leap = p.week = p.qtr = 0;
        p.daysLeft = p.dayOfYr = p.daysInMn = p.dayOfWk = 0;
        p.dos = 0;
        p.qtrText.clear();
        p.julian.clear();
        p.dayShort.clear();
        p.dayLong.clear();
        p.monShort.clear();
        p.monLong.clear();
        return;
    }
    const Civil c = civilOfAccepted(date);
    const std::uint32_t m = c.month - 1;                            // [0, 11]
    const std::uint32_t wd = static_cast<std::uint32_t>(date) % 7;  // date > 0
    p.month = static_cast<std::int32_t>(c.month);
    p.day = static_cast<std::int32_t>(c.day);
    p.year = static_cast<std::int32_t>(c.year);
    p.leap = static_cast<std::int32_t>(c.leap);
    p.dayOfYr = static_cast<std::int32_t>(c.dayOfYr);
    // Decimal rounding of doy / 7 + 0.5 and the whole part of month / 3 + 0.67, in
    // integers; a test checks both against the decimal forms.
    const std::uint32_t qtr = (c.month + 2) / 3;            // [1, 4]
    p.week = static_cast<std::int32_t>(c.dayOfYr / 7 + 1);  // [1, 53]
    p.qtr = static_cast<std::int32_t>(qtr);
    p.daysLeft = static_cast<std::int32_t>(365 + c.leap - c.dayOfYr);  // [0, 365]
    p.daysInMn = static_cast<std::int32_t>(
        kDaysIn[m] + (c.leap & static_cast<std::uint32_t>(m == 1)));  // [28, 31]
    p.dayOfWk = static_cast<std::int32_t>(wd);
    p.dos = dosDate(p.year, p.month, p.day);
    putEntry(p.qtrText, kQtrAt, qtr - 1);
    putEntry(p.dayShort, kDayShortAt, wd);
    putEntry(p.dayLong, kDayLongAt, wd);
    putEntry(p.monShort, kMonShortAt, m);
    putEntry(p.monLong, kMonLongAt, m);
    // Last two digits of the four-digit year (N4), ".", day of year with zeros (N03).
    char* julian = p.julian.chars().data();
    std::memcpy(julian, kDigitPairs + 2 * (c.year % 100), 2);
    julian[2] = '.';
    julian[3] = digit(c.dayOfYr / 100);
    std::memcpy(julian + 4, kDigitPairs + 2 * (c.dayOfYr % 100), 2);
}

// The shared fields, seen as one set of parts.
struct SharedParts {
    StandardDate& date;
    std::int32_t& month;
    std::int32_t& day;
    std::int32_t& year;
    std::int32_t& leap;
    std::int32_t& week;
    std::int32_t& qtr;
    FixedText<3>& qtrText;
    std::int32_t& daysLeft;
    std::int32_t& dayOfYr;
    std::int32_t& daysInMn;
    std::int32_t& dayOfWk;
    DosDate& dos;
    FixedText<6>& julian;
    FixedText<5>& dayShort;
    FixedText<9>& dayLong;
    FixedText<3>& monShort;
    FixedText<9>& monLong;
};

}  // namespace

DateParts decomposeDate(StandardDate date) noexcept {
    DateParts p;
    decomposeInto(date, p);
    return p;
}

}  // namespace vok

std::uint8_t VOK_DateValid(StandardDate DateIn) {
    return (DateIn >= kFirstDay && DateIn <= kLastDay) ? 0 : 1;
}

void VOK_DateParm(StandardDate Date) {
    vok::SharedParts shared{DateParmDate,     DateParmMonth,   DateParmDay,      DateParmYear,
                            DateParmLeap,     DateParmWeek,    DateParmQtr,      DateParmQtrText,
                            DateParmDaysLeft, DateParmDayOfYr, DateParmDaysInMn, DateParmDayOfWk,
                            DateParmDos,      DateParmJulian,  DateParmDayShort, DateParmDayLong,
                            DateParmMonShort, DateParmMonLong};
    vok::decomposeInto(Date, shared);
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
    const std::int16_t daysInMn = query(DateIn, DateParmDaysInMn);
    // A rejected date leaves day and month length both at 0; that is no last day.
    return (daysInMn != 0 && DateParmDay == daysInMn) ? 1 : 0;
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
