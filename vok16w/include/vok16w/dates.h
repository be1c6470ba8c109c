#pragma once
// The toolbox's date routines.
//
// A `StandardDate` is a plain day count: day 0 is 28 December 1800, day 4 is Thursday
// 1 January 1801 and day 109211 is Thursday 31 December 2099. Those two days bound what the
// toolbox accepts (`VOK_DateValid`); 0 means "no date". The weekday needs no calendar at all:
// it is the day number modulo 7, 0 for Sunday through 6 for Saturday.
//
// Everything else is derived by one decomposition. `vok::decomposeDate` takes a date apart
// and returns the date parts as a value; `VOK_DateParm` stores that value into the
// toolbox-wide fields `DateParmDate` ... `DateParmMonLong`, and every query and text
// routine runs it before reading the one field it returns. A rejected date decomposes into
// cleared parts (numbers 0, texts blank) apart from `DateParmDate`, so a query on it
// returns 0 and a name routine an empty text. While the runtime's error code is nonzero
// (an earlier file operation failed, see runtime/error_state.h) the queries return 0 and
// the text routines an empty text, although the parts are filled as usual.
//
// Worked example: 12 February 1996 is day 71268, a Monday (71268 = 7 * 10181 + 1). It
// decomposes into month 2, day 12, year 1996, leap 1, day of year 43, week 7 (43 div 7 + 1:
// weeks are blocks of seven days counted from 1 January, not tied to weekdays), quarter 1
// ("1st"), 29 days in the month, 323 days left in the year, DosDate 8268 (hexadecimal 204C:
// day 12, month 2, 16 years after 1980), Julian text "96.043", and the names "Mon  ",
// "Monday   ", "Feb" and "February " exactly as the name table holds them. So
// `VOK_FmatDate(1, 71268)` is "Monday February 12, 1996" and `VOK_FmatDate(0, 71268)` is
// "Mon Feb 12, 1996".
//
// The arithmetic routines (`VOK_FindAge`, `Vok_BusDays`, ...) take any day number without a
// validity test. Every routine is defined for every value of its argument types: sums that
// could leave the 32-bit range are done in 64 bits, and a count that does not fit 32 bits
// is held at the nearest 32-bit limit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vok16w/types.h"

namespace vok {

/// Everything one decomposition derives from a date: the value form of the date parts.
struct DateParts {
    StandardDate date = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t year = 0;
    std::int32_t leap = 0;
    std::int32_t week = 0;
    std::int32_t qtr = 0;
    FixedText<3> qtrText;
    std::int32_t daysLeft = 0;
    std::int32_t dayOfYr = 0;
    std::int32_t daysInMn = 0;
    std::int32_t dayOfWk = 0;
    DosDate dos = 0;
    FixedText<6> julian;
    FixedText<5> dayShort;
    FixedText<9> dayLong;
    FixedText<3> monShort;
    FixedText<9> monLong;
};

/// Pure decomposition: no shared state is read or written. A rejected date gives cleared
/// parts with only `date` set. decomposeDate(71268).week == 7
DateParts decomposeDate(StandardDate date) noexcept;

/// The DosDate of a civil date, low 16 bits of day + month * 32 + (year - 1980) * 512 (any
/// year: a year outside 1980..2107 gives a value that names another day). dosDate(1996, 2, 12) ==
/// 8268
DosDate dosDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;

}  // namespace vok

/// The date name table: quarter ordinals, short and long day names, short and long month
/// names, each entry blank-padded to its table's width, 254 characters in all (plus a
/// terminating NUL that is no part of the table).
extern const char VokDateNames[255];

// The date parts: the toolbox-wide result fields of VOK_DateParm. They exist once for the
// whole program and carry no lock: every window runs on the one GUI thread, and a routine
// fills and reads them within one call. Callers from other threads use vok::decomposeDate.
extern StandardDate DateParmDate;
extern std::int32_t DateParmMonth;
extern std::int32_t DateParmDay;
extern std::int32_t DateParmYear;
extern std::int32_t DateParmLeap;
extern std::int32_t DateParmWeek;
extern std::int32_t DateParmQtr;
extern FixedText<3> DateParmQtrText;
extern std::int32_t DateParmDaysLeft;
extern std::int32_t DateParmDayOfYr;
extern std::int32_t DateParmDaysInMn;
extern std::int32_t DateParmDayOfWk;
extern DosDate DateParmDos;
extern FixedText<6> DateParmJulian;
extern FixedText<5> DateParmDayShort;
extern FixedText<9> DateParmDayLong;
extern FixedText<3> DateParmMonShort;
extern FixedText<9> DateParmMonLong;

/// 0 when 4 <= DateIn <= 109211, else 1. VOK_DateValid(3) == 1
std::uint8_t VOK_DateValid(StandardDate DateIn);
/// Fills the date parts from `Date` (cleared first; only DateParmDate when Date is rejected).
void VOK_DateParm(StandardDate Date);

// Queries: an omitted DateIn is the clock's today; the result is 0 for a rejected date and
// while the runtime's error code is nonzero.

/// Weekday, 0 = Sunday ... 6 = Saturday. VOK_DayOfWkN(71268) == 1
std::int16_t VOK_DayOfWkN(std::optional<StandardDate> DateIn = std::nullopt);
/// Weekday 1 (Monday) ... 5 (Friday); 0 for Saturday and Sunday. VOK_IsAWkDay(71268) == 1
std::int16_t VOK_IsAWkDay(std::optional<StandardDate> DateIn = std::nullopt);
/// 1 in a leap year, else 0. VOK_LeapYear(71268) == 1
std::int16_t VOK_LeapYear(std::optional<StandardDate> DateIn = std::nullopt);
/// 1 on the last day of the month, else 0. VOK_IsLastDy(71285) == 1 (29 February 1996)
std::int16_t VOK_IsLastDy(std::optional<StandardDate> DateIn = std::nullopt);
/// Days in the date's month, 28 to 31. VOK_DaysInMn(71268) == 29
std::int16_t VOK_DaysInMn(std::optional<StandardDate> DateIn = std::nullopt);
/// Day of the year, 1 January = 1. VOK_DayOfYr(71268) == 43
std::int16_t VOK_DayOfYr(std::optional<StandardDate> DateIn = std::nullopt);
/// Week of the year: day of year div 7 + 1, 1 to 53. VOK_WeekOfYr(71268) == 7
std::int16_t VOK_WeekOfYr(std::optional<StandardDate> DateIn = std::nullopt);
/// Calendar quarter, 1 to 4. VOK_QtrOfYr(71268) == 1
std::int16_t VOK_QtrOfYr(std::optional<StandardDate> DateIn = std::nullopt);
/// Days of the year after the date, 0 on 31 December. VOK_DaysLfYr(71268) == 323
std::int16_t VOK_DaysLfYr(std::optional<StandardDate> DateIn = std::nullopt);
/// The date as a DosDate, stored into DateParmDos; 0 for a rejected date (DateParmDos kept).
/// An omitted date (today) is not tested. No decomposition: of the other parts only
/// DateParmDate is set. VOK_CDateDos(71268) == 8268
DosDate VOK_CDateDos(std::optional<StandardDate> StdDate = std::nullopt);

// Texts: Form omitted or 1 asks for the long form, any other value for the short form.

/// Day name without trailing blanks. VOK_DayOfWk(0, 71268) == "Mon"
std::string VOK_DayOfWk(std::optional<std::uint8_t> Form = std::nullopt,
                        std::optional<StandardDate> DateIn = std::nullopt);
/// Month name without trailing blanks. VOK_MonOfYr(1, 71268) == "February"
std::string VOK_MonOfYr(std::optional<std::uint8_t> Form = std::nullopt,
                        std::optional<StandardDate> DateIn = std::nullopt);
/// Weekday, month, day and year in words. VOK_FmatDate(0, 71268) == "Mon Feb 12, 1996"
std::string VOK_FmatDate(std::optional<std::uint8_t> Form = std::nullopt,
                         std::optional<StandardDate> DateIn = std::nullopt);
/// The six characters of DateParmJulian (six blanks for a rejected date). VOK_JulDate(71268) ==
/// "96.043"
std::string VOK_JulDate(std::optional<StandardDate> DateIn = std::nullopt);

// Arithmetic: no validity test, no decomposition (except VOK_Date).

/// Years, months and days from LowDate to HighDate as text. VOK_FindAge(L, L + 1) == "1 Day"
std::string VOK_FindAge(StandardDate LowDate, StandardDate HighDate);
/// The date a DosDate names, composed without a range test; sets DateParmDate. VOK_DosDateC(8272):
/// 16 February 1996
PackedDate VOK_DosDateC(DosDate DosShort);
/// The date composed from month, day and year (omitted: this year), decomposed into the parts
/// and returned even when rejected. VOK_Date(6, 15, 1996) == 71392
StandardDate VOK_Date(std::uint8_t MonthIn, std::uint8_t DayIn,
                      std::optional<std::int16_t> YearIn = std::nullopt);
/// Mondays to Fridays from LowDate to HighDate (omitted: today), both included, in constant
/// time; 0 when HighDate is not later than LowDate. Vok_BusDays(71268, 71272) == 5
std::int32_t Vok_BusDays(StandardDate LowDate, std::optional<StandardDate> HighDate = std::nullopt);
/// First Monday-to-Friday on or after DateIn (omitted: today) + NumDays (omitted: 1) calendar
/// days; 0 when that day lies beyond the 32-bit range. Vok_NextBDay(71272, 1) == 71275
StandardDate Vok_NextBDay(std::optional<StandardDate> DateIn = std::nullopt,
                          std::optional<std::int32_t> NumDays = std::nullopt);
/// Days from LowDate to HighDate, both included, whose weekday's switch is nonzero (omitted
/// switches count), in constant time; 0 when LowDate is later. Vok_WorkDays(lo, hi, 0, 0) ==
/// Vok_BusDays(lo, hi)
std::int32_t Vok_WorkDays(StandardDate LowDate, StandardDate HighDate,
                          std::optional<std::uint8_t> CountSat = std::nullopt,
                          std::optional<std::uint8_t> CountSun = std::nullopt,
                          std::optional<std::uint8_t> CountMon = std::nullopt,
                          std::optional<std::uint8_t> CountTue = std::nullopt,
                          std::optional<std::uint8_t> CountWed = std::nullopt,
                          std::optional<std::uint8_t> CountThu = std::nullopt,
                          std::optional<std::uint8_t> CountFri = std::nullopt);
/// Fiscal quarter 1 to 4 of DateIn for a year starting at FiscalStart (omitted: 1 January of
/// DateIn's year); 0 outside that fiscal year. Vok_FiscalQt(71268) == 1
std::int32_t Vok_FiscalQt(StandardDate DateIn,
                          std::optional<StandardDate> FiscalStart = std::nullopt);
/// HighDate (omitted: today) - LowDate + 1, held within the 32-bit range. Vok_NumDays(d, d) == 1
std::int32_t Vok_NumDays(StandardDate LowDate, std::optional<StandardDate> HighDate = std::nullopt);
