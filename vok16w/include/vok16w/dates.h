#pragma once
#include "vok16w/export.h"  // first: it stops a compiler that is not in C++20 mode
/// @file
/// The toolbox's date routines.
///
/// A `StandardDate` is a plain day count: day 0 is 28 December 1800, day 4 is Thursday
/// 1 January 1801 and day 109211 is Thursday 31 December 2099. Those two days bound what the
/// toolbox accepts (`VOK_DateValid`); 0 means "no date". The weekday needs no calendar at all:
/// it is the day number modulo 7, 0 for Sunday through 6 for Saturday.
///
/// Everything else is derived by one decomposition. `vok::decomposeDate` takes a date apart
/// and returns the date parts as a value; `VOK_DateParm` stores that value into the
/// toolbox-wide fields `DateParmDate` ... `DateParmMonLong`, and every query and text
/// routine runs it before answering. A rejected date decomposes into cleared parts (numbers
/// 0, texts blank) apart from `DateParmDate`, so a query on it returns 0 and a name routine
/// an empty text. While the runtime's error code is nonzero (an earlier file operation
/// failed, see runtime/error_state.h) the queries return 0 and the text routines an empty
/// text, although the parts are filled as usual; the caller that reports the failure
/// clears the code (see vok16w/error_log.h).
///
/// Worked example: 12 February 1996 is day 71268, a Monday (71268 = 7 * 10181 + 1). It
/// decomposes into month 2, day 12, year 1996, leap 1, day of year 43, week 7 (43 div 7 + 1:
/// weeks are blocks of seven days counted from 1 January, not tied to weekdays), quarter 1
/// ("1st"), 29 days in the month, 323 days left in the year, DosDate 8268 (hexadecimal 204C:
/// day 12, month 2, 16 years after 1980), Julian text "96.043", and the names "Mon  ",
/// "Monday   ", "Feb" and "February " exactly as the name table holds them. So
/// `VOK_FmatDate(1, 71268)` is "Monday February 12, 1996" and `VOK_FmatDate(0, 71268)` is
/// "Mon Feb 12, 1996".
///
/// The arithmetic routines (`VOK_FindAge`, `Vok_BusDays`, ...) take any day number without a
/// validity test. Every routine is defined for every value of its argument types: sums that
/// could leave the 32-bit range are done in 64 bits, and a count that does not fit 32 bits
/// is held at the nearest 32-bit limit.
///
/// Two ways in:
/// - The pure forms in namespace `vok` take every argument explicitly, return their result
///   as a value and touch no shared field; they read neither the clock nor the error code.
///   They are the thread-safe way in: any number of threads may call them at once.
///   `vok::formattedDate(vok::Form::Long, 71268)` is "Monday February 12, 1996".
/// - The routines with the toolbox's names (`VOK_...`, `Vok_...`) are thin adapters over the
///   pure forms for the program's windows: they fill in omitted arguments, store the shared
///   date parts where the routine does, and apply the error code rule above. They belong to
///   the one GUI thread.
///
/// An argument that may be omitted is an overload without it (`VOK_DayOfYr()` is today's day
/// of the year), or a default argument where the omitted value is a constant (`Form` 1,
/// `NumDays` 1, the switches of `Vok_WorkDays` 1). A caller holding an argument that may be
/// absent passes a std::optional, and std::nullopt omits an argument ahead of a given one:
/// `VOK_DayOfWk(std::nullopt, 71268)` is "Monday".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "vok16w/types.h"

namespace vok {

/// Everything one decomposition derives from a date: the value form of the date parts.
struct DateParts {
    StandardDate date = 0;      ///< The date taken apart, kept when it is rejected.
    std::int32_t month = 0;     ///< Month, 1 to 12.
    std::int32_t day = 0;       ///< Day of the month, 1 to 31.
    std::int32_t year = 0;      ///< Year in full, 1801 to 2099.
    std::int32_t leap = 0;      ///< 1 in a leap year, else 0.
    std::int32_t week = 0;      ///< Day of the year div 7 + 1, 1 to 53.
    std::int32_t qtr = 0;       ///< Calendar quarter, 1 to 4.
    FixedText<3> qtrText;       ///< The quarter as an ordinal: "1st" to "4th".
    std::int32_t daysLeft = 0;  ///< Days of the year after the date, 0 on 31 December.
    std::int32_t dayOfYr = 0;   ///< Day of the year, 1 January = 1.
    std::int32_t daysInMn = 0;  ///< Days in the month, 28 to 31.
    std::int32_t dayOfWk = 0;   ///< Weekday, 0 = Sunday ... 6 = Saturday.
    DosDate dos = 0;            ///< The date as a DosDate.
    FixedText<6> julian;        ///< Two-digit year, ".", three-digit day of the year: "96.043".
    FixedText<5> dayShort;      ///< Short day name as the name table holds it: "Mon  ".
    FixedText<9> dayLong;       ///< Long day name: "Monday   ".
    FixedText<3> monShort;      ///< Short month name: "Feb".
    FixedText<9> monLong;       ///< Long month name: "February ".

    /// The weekday when it is Monday (1) to Friday (5), else 0: what VOK_IsAWkDay answers.
    constexpr std::int32_t businessDay() const noexcept {
        return (dayOfWk >= 1 && dayOfWk <= 5) ? dayOfWk : 0;
    }
    /// 1 on the last day of the month, else 0 (a rejected date has no last day): what
    /// VOK_IsLastDy answers.
    constexpr std::int32_t lastDay() const noexcept {
        return (daysInMn != 0 && day == daysInMn) ? 1 : 0;
    }
};

/// The decomposition. A rejected date gives cleared parts with only `date` set.
///
///     decomposeDate(71268).week == 7
VOK16W_API DateParts decomposeDate(StandardDate date) noexcept;

/// The DosDate of a civil date, low 16 bits of day + month * 32 + (year - 1980) * 512 (any
/// year: a year outside 1980..2107 gives a value that names another day).
///
///     dosDate(1996, 2, 12) == 8268
VOK16W_API DosDate dosDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept;
/// The DosDate of a date, 0 for a rejected date (VOK_CDateDos).
///
///     dosDateOf(71268) == 8268
VOK16W_API DosDate dosDateOf(StandardDate date) noexcept;

/// Which name a text routine writes.
enum class Form : std::uint8_t {
    Short,  ///< "Mon", "Feb"
    Long,   ///< "Monday", "February"
};
/// The routines' one-byte `Form`: 1 asks for the long form, any other value for the short.
constexpr Form formOf(std::uint8_t form) noexcept {
    return form == 1 ? Form::Long : Form::Short;
}

/// Day name without trailing blanks, empty for a rejected date.
///
///     dayName(Form::Short, 71268) == "Mon"
VOK16W_API std::string_view dayName(Form form, StandardDate date) noexcept;
/// Month name without trailing blanks, empty for a rejected date.
///
///     monthName(Form::Long, 71268) == "February"
VOK16W_API std::string_view monthName(Form form, StandardDate date) noexcept;
/// Weekday, month, day and year in words (VOK_FmatDate).
///
///     formattedDate(Form::Short, 71268) == "Mon Feb 12, 1996"
VOK16W_API std::string formattedDate(Form form, StandardDate date);
/// Two-digit year, ".", three-digit day of the year; six blanks for a rejected date.
///
///     julianText(71268) == "96.043"
VOK16W_API std::string julianText(StandardDate date);

/// Years, months and days from low to high as text (VOK_FindAge).
///
///     ageText(d, d + 1) == "1 Day"
VOK16W_API std::string ageText(StandardDate low, StandardDate high);
/// Mondays to Fridays from low to high, both included, in constant time; 0 when high is not
/// later than low.
///
///     businessDays(71268, 71272) == 5
VOK16W_API std::int32_t businessDays(StandardDate low, StandardDate high) noexcept;

/// A set of weekdays: bit w stands for weekday w (bit 0 Sunday ... bit 6 Saturday).
using WeekdaySet = std::uint8_t;
inline constexpr WeekdaySet kEveryDay = 0b1111111;        ///< Sunday to Saturday.
inline constexpr WeekdaySet kMondayToFriday = 0b0111110;  ///< Monday to Friday.
/// Days from low to high, both included, whose weekday is in `counted`, in constant time; 0
/// when low is later.
///
///     workingDays(lo, hi, kMondayToFriday) == businessDays(lo, hi) for lo < hi
VOK16W_API std::int32_t workingDays(StandardDate low, StandardDate high,
                                    WeekdaySet counted) noexcept;
/// First Monday-to-Friday on or after date + numDays; 0 when that day lies beyond the 32-bit
/// range.
///
///     nextBusinessDay(71272, 1) == 71275
VOK16W_API StandardDate nextBusinessDay(StandardDate date, std::int32_t numDays) noexcept;
/// Fiscal quarter 1 to 4 of date for a year starting at fiscalStart; 0 outside that fiscal
/// year.
///
///     fiscalQuarter(dayOf(1996, 6, 30), dayOf(1995, 7, 1)) == 4
VOK16W_API std::int32_t fiscalQuarter(StandardDate date, StandardDate fiscalStart) noexcept;
/// The same for a year starting on 1 January of date's year: the calendar quarter.
VOK16W_API std::int32_t fiscalQuarter(StandardDate date) noexcept;
/// high - low + 1, held within the 32-bit range.
///
///     dayCount(d, d) == 1
VOK16W_API std::int32_t dayCount(StandardDate low, StandardDate high) noexcept;
/// The date composed from month, day and year by the runtime's calendar, a two-digit year
/// included, whether accepted or not (VOK_Date).
///
///     composeDate(6, 15, 1996) == 71392
VOK16W_API StandardDate composeDate(std::uint8_t month, std::uint8_t day,
                                    std::int16_t year) noexcept;
/// The date a DosDate names, its fields composed without a range test (VOK_DosDateC).
/// dateOfDos(8272): 16 February 1996
VOK16W_API StandardDate dateOfDos(DosDate dos) noexcept;

/// @name Typed days
/// The pure forms above over typed days (rt::Day) and a civil date's typed fields, where a
/// date cannot be taken for a count nor a month for a day: the way in for new callers. The
/// plain forms above stay as they are for the routines and the callers that hold plain
/// numbers.
/// @{
using Day = rt::Day;
/// decomposeDate(StandardDate) over a typed day.
inline DateParts decomposeDate(Day date) noexcept {
    return decomposeDate(date.number);
}
/// The DosDate of a civil date given by its typed fields.
///
///     dosDate(rt::Year{1996}, rt::Month{2}, rt::MonthDay{12}) == 8268
inline DosDate dosDate(rt::Year year, rt::Month month, rt::MonthDay day) noexcept {
    return dosDate(static_cast<std::int32_t>(year.value), static_cast<std::int32_t>(month.value),
                   static_cast<std::int32_t>(day.value));
}
/// dosDateOf(StandardDate) over a typed day.
inline DosDate dosDateOf(Day date) noexcept {
    return dosDateOf(date.number);
}
/// dayName(Form, StandardDate) over a typed day.
inline std::string_view dayName(Form form, Day date) noexcept {
    return dayName(form, date.number);
}
/// monthName(Form, StandardDate) over a typed day.
inline std::string_view monthName(Form form, Day date) noexcept {
    return monthName(form, date.number);
}
/// formattedDate(Form, StandardDate) over a typed day.
inline std::string formattedDate(Form form, Day date) {
    return formattedDate(form, date.number);
}
/// julianText(StandardDate) over a typed day.
inline std::string julianText(Day date) {
    return julianText(date.number);
}
/// ageText(StandardDate, StandardDate) over typed days.
inline std::string ageText(Day low, Day high) {
    return ageText(low.number, high.number);
}
/// businessDays(StandardDate, StandardDate) over typed days.
inline std::int32_t businessDays(Day low, Day high) noexcept {
    return businessDays(low.number, high.number);
}
/// workingDays(StandardDate, StandardDate, WeekdaySet) over typed days.
inline std::int32_t workingDays(Day low, Day high, WeekdaySet counted) noexcept {
    return workingDays(low.number, high.number, counted);
}
/// nextBusinessDay(StandardDate, std::int32_t) over a typed day: the count stays a number.
inline Day nextBusinessDay(Day date, std::int32_t numDays) noexcept {
    return Day{nextBusinessDay(date.number, numDays)};
}
/// fiscalQuarter(StandardDate, StandardDate) over typed days.
inline std::int32_t fiscalQuarter(Day date, Day fiscalStart) noexcept {
    return fiscalQuarter(date.number, fiscalStart.number);
}
/// fiscalQuarter(StandardDate) over a typed day.
inline std::int32_t fiscalQuarter(Day date) noexcept {
    return fiscalQuarter(date.number);
}
/// dayCount(StandardDate, StandardDate) over typed days.
inline std::int32_t dayCount(Day low, Day high) noexcept {
    return dayCount(low.number, high.number);
}
/// The date a DosDate names, as a typed day (dateOfDos).
inline Day dayOfDos(DosDate dos) noexcept {
    return Day{dateOfDos(dos)};
}
/// @}

namespace detail {
/// The one store of the shared date parts; the names DateParmDate ... below are its fields.
extern VOK16W_API DateParts sharedDateParts;
}  // namespace detail

}  // namespace vok

/// The date name table: quarter ordinals, short and long day names, short and long month
/// names, each entry blank-padded to its table's width, 254 characters in all (plus a
/// terminating NUL that is no part of the table).
extern VOK16W_API const char VokDateNames[255];

/// The date parts: the toolbox-wide result fields of VOK_DateParm, each the member of
/// vok::DateParts of its name. They exist once for the whole program and carry no lock: every
/// window runs on the one GUI thread, and a routine fills and reads them within one call.
/// Callers on other threads use the pure forms above.
/** @{ */
inline StandardDate& DateParmDate = vok::detail::sharedDateParts.date;
inline std::int32_t& DateParmMonth = vok::detail::sharedDateParts.month;
inline std::int32_t& DateParmDay = vok::detail::sharedDateParts.day;
inline std::int32_t& DateParmYear = vok::detail::sharedDateParts.year;
inline std::int32_t& DateParmLeap = vok::detail::sharedDateParts.leap;
inline std::int32_t& DateParmWeek = vok::detail::sharedDateParts.week;
inline std::int32_t& DateParmQtr = vok::detail::sharedDateParts.qtr;
inline FixedText<3>& DateParmQtrText = vok::detail::sharedDateParts.qtrText;
inline std::int32_t& DateParmDaysLeft = vok::detail::sharedDateParts.daysLeft;
inline std::int32_t& DateParmDayOfYr = vok::detail::sharedDateParts.dayOfYr;
inline std::int32_t& DateParmDaysInMn = vok::detail::sharedDateParts.daysInMn;
inline std::int32_t& DateParmDayOfWk = vok::detail::sharedDateParts.dayOfWk;
inline DosDate& DateParmDos = vok::detail::sharedDateParts.dos;
inline FixedText<6>& DateParmJulian = vok::detail::sharedDateParts.julian;
inline FixedText<5>& DateParmDayShort = vok::detail::sharedDateParts.dayShort;
inline FixedText<9>& DateParmDayLong = vok::detail::sharedDateParts.dayLong;
inline FixedText<3>& DateParmMonShort = vok::detail::sharedDateParts.monShort;
inline FixedText<9>& DateParmMonLong = vok::detail::sharedDateParts.monLong;
///@}

/// 0 when 4 <= DateIn <= 109211, else 1; reads and writes nothing else.
///
///     VOK_DateValid(3) == 1
VOK16W_API std::uint8_t VOK_DateValid(StandardDate DateIn);
/// Fills the date parts from `Date` (cleared first; only DateParmDate when Date is rejected).
VOK16W_API void VOK_DateParm(StandardDate Date);

// Queries: an omitted DateIn is the clock's today. Each fills the date parts; the result is 0
// for a rejected date and while the runtime's error code is nonzero.

/** @{ */
/// Weekday, 0 = Sunday ... 6 = Saturday.
///
///     VOK_DayOfWkN(71268) == 1
VOK16W_API std::int16_t VOK_DayOfWkN(StandardDate DateIn);
VOK16W_API std::int16_t VOK_DayOfWkN();
///@}
/** @{ */
/// Weekday 1 (Monday) ... 5 (Friday); 0 for Saturday and Sunday.
///
///     VOK_IsAWkDay(71268) == 1
VOK16W_API std::int16_t VOK_IsAWkDay(StandardDate DateIn);
VOK16W_API std::int16_t VOK_IsAWkDay();
///@}
/** @{ */
/// 1 in a leap year, else 0.
///
///     VOK_LeapYear(71268) == 1
VOK16W_API std::int16_t VOK_LeapYear(StandardDate DateIn);
VOK16W_API std::int16_t VOK_LeapYear();
///@}
/** @{ */
/// 1 on the last day of the month, else 0.
///
///     VOK_IsLastDy(71285) == 1 (29 February 1996)
VOK16W_API std::int16_t VOK_IsLastDy(StandardDate DateIn);
VOK16W_API std::int16_t VOK_IsLastDy();
///@}
/** @{ */
/// Days in the date's month, 28 to 31.
///
///     VOK_DaysInMn(71268) == 29
VOK16W_API std::int16_t VOK_DaysInMn(StandardDate DateIn);
VOK16W_API std::int16_t VOK_DaysInMn();
///@}
/** @{ */
/// Day of the year, 1 January = 1.
///
///     VOK_DayOfYr(71268) == 43
VOK16W_API std::int16_t VOK_DayOfYr(StandardDate DateIn);
VOK16W_API std::int16_t VOK_DayOfYr();
///@}
/** @{ */
/// Week of the year: day of year div 7 + 1, 1 to 53.
///
///     VOK_WeekOfYr(71268) == 7
VOK16W_API std::int16_t VOK_WeekOfYr(StandardDate DateIn);
VOK16W_API std::int16_t VOK_WeekOfYr();
///@}
/** @{ */
/// Calendar quarter, 1 to 4.
///
///     VOK_QtrOfYr(71268) == 1
VOK16W_API std::int16_t VOK_QtrOfYr(StandardDate DateIn);
VOK16W_API std::int16_t VOK_QtrOfYr();
///@}
/** @{ */
/// Days of the year after the date, 0 on 31 December.
///
///     VOK_DaysLfYr(71268) == 323
VOK16W_API std::int16_t VOK_DaysLfYr(StandardDate DateIn);
VOK16W_API std::int16_t VOK_DaysLfYr();
///@}
/// The date as a DosDate, stored into DateParmDos; 0 for a rejected date (DateParmDos kept).
/// No decomposition: of the other parts only DateParmDate is set.
///
///     VOK_CDateDos(71268) == 8268
VOK16W_API DosDate VOK_CDateDos(StandardDate StdDate);
/// The same for today, which is not tested.
VOK16W_API DosDate VOK_CDateDos();

// Texts: Form 1 (or omitted) asks for the long form, any other value for the short form; an
// omitted DateIn is today. Each fills the date parts.

/** @{ */
/// Day name without trailing blanks.
///
///     VOK_DayOfWk(0, 71268) == "Mon"
VOK16W_API std::string VOK_DayOfWk(std::uint8_t Form, StandardDate DateIn);
VOK16W_API std::string VOK_DayOfWk(std::uint8_t Form = 1);
///@}
/** @{ */
/// Month name without trailing blanks.
///
///     VOK_MonOfYr(1, 71268) == "February"
VOK16W_API std::string VOK_MonOfYr(std::uint8_t Form, StandardDate DateIn);
VOK16W_API std::string VOK_MonOfYr(std::uint8_t Form = 1);
///@}
/** @{ */
/// Weekday, month, day and year in words.
///
///     VOK_FmatDate(0, 71268) == "Mon Feb 12, 1996"
VOK16W_API std::string VOK_FmatDate(std::uint8_t Form, StandardDate DateIn);
VOK16W_API std::string VOK_FmatDate(std::uint8_t Form = 1);
///@}
/** @{ */
/// The six characters of DateParmJulian (six blanks for a rejected date).
///
///     VOK_JulDate(71268) == "96.043"
VOK16W_API std::string VOK_JulDate(StandardDate DateIn);
VOK16W_API std::string VOK_JulDate();
///@}

// Arithmetic: no validity test, no decomposition (except VOK_Date).

/// Years, months and days from LowDate to HighDate as text.
///
///     VOK_FindAge(L, L + 1) == "1 Day"
VOK16W_API std::string VOK_FindAge(StandardDate LowDate, StandardDate HighDate);
/// The date a DosDate names, composed without a range test; sets DateParmDate. VOK_DosDateC(8272):
/// 16 February 1996
VOK16W_API PackedDate VOK_DosDateC(DosDate DosShort);
/** @{ */
/// The date composed from month, day and year (omitted: this year), decomposed into the parts
/// and returned even when rejected.
///
///     VOK_Date(6, 15, 1996) == 71392
VOK16W_API StandardDate VOK_Date(std::uint8_t MonthIn, std::uint8_t DayIn, std::int16_t YearIn);
VOK16W_API StandardDate VOK_Date(std::uint8_t MonthIn, std::uint8_t DayIn);
///@}
/** @{ */
/// Mondays to Fridays from LowDate to HighDate (omitted: today), both included, in constant
/// time; 0 when HighDate is not later than LowDate.
///
///     Vok_BusDays(71268, 71272) == 5
VOK16W_API std::int32_t Vok_BusDays(StandardDate LowDate, StandardDate HighDate);
VOK16W_API std::int32_t Vok_BusDays(StandardDate LowDate);
///@}
/** @{ */
/// First Monday-to-Friday on or after DateIn (omitted: today) + NumDays calendar days; 0 when
/// that day lies beyond the 32-bit range.
///
///     Vok_NextBDay(71272, 1) == 71275
VOK16W_API StandardDate Vok_NextBDay(StandardDate DateIn, std::int32_t NumDays = 1);
VOK16W_API StandardDate Vok_NextBDay();
///@}
/// Days from LowDate to HighDate, both included, whose weekday's switch is nonzero, in
/// constant time; 0 when LowDate is later.
///
///     Vok_WorkDays(lo, hi, 0, 0) == Vok_BusDays(lo, hi)
VOK16W_API std::int32_t Vok_WorkDays(StandardDate LowDate, StandardDate HighDate,
                                     std::uint8_t CountSat = 1, std::uint8_t CountSun = 1,
                                     std::uint8_t CountMon = 1, std::uint8_t CountTue = 1,
                                     std::uint8_t CountWed = 1, std::uint8_t CountThu = 1,
                                     std::uint8_t CountFri = 1);
/** @{ */
/// Fiscal quarter 1 to 4 of DateIn for a year starting at FiscalStart (omitted: 1 January of
/// DateIn's year); 0 outside that fiscal year.
///
///     Vok_FiscalQt(71268) == 1
VOK16W_API std::int32_t Vok_FiscalQt(StandardDate DateIn, StandardDate FiscalStart);
VOK16W_API std::int32_t Vok_FiscalQt(StandardDate DateIn);
///@}
/** @{ */
/// HighDate (omitted: today) - LowDate + 1, held within the 32-bit range.
///
///     Vok_NumDays(d, d) == 1
VOK16W_API std::int32_t Vok_NumDays(StandardDate LowDate, StandardDate HighDate);
VOK16W_API std::int32_t Vok_NumDays(StandardDate LowDate);
///@}

/** @{ */
/// The routine of this name above, for a caller whose arguments may be absent: an empty
/// std::optional is an omitted argument.
inline std::int16_t VOK_DayOfWkN(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_DayOfWkN(*DateIn) : VOK_DayOfWkN();
}
inline std::int16_t VOK_IsAWkDay(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_IsAWkDay(*DateIn) : VOK_IsAWkDay();
}
inline std::int16_t VOK_LeapYear(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_LeapYear(*DateIn) : VOK_LeapYear();
}
inline std::int16_t VOK_IsLastDy(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_IsLastDy(*DateIn) : VOK_IsLastDy();
}
inline std::int16_t VOK_DaysInMn(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_DaysInMn(*DateIn) : VOK_DaysInMn();
}
inline std::int16_t VOK_DayOfYr(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_DayOfYr(*DateIn) : VOK_DayOfYr();
}
inline std::int16_t VOK_WeekOfYr(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_WeekOfYr(*DateIn) : VOK_WeekOfYr();
}
inline std::int16_t VOK_QtrOfYr(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_QtrOfYr(*DateIn) : VOK_QtrOfYr();
}
inline std::int16_t VOK_DaysLfYr(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_DaysLfYr(*DateIn) : VOK_DaysLfYr();
}
inline DosDate VOK_CDateDos(std::optional<StandardDate> StdDate) {
    return StdDate ? VOK_CDateDos(*StdDate) : VOK_CDateDos();
}
inline std::string VOK_DayOfWk(std::optional<std::uint8_t> Form,
                               std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_DayOfWk(Form.value_or(1), *DateIn) : VOK_DayOfWk(Form.value_or(1));
}
inline std::string VOK_MonOfYr(std::optional<std::uint8_t> Form,
                               std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_MonOfYr(Form.value_or(1), *DateIn) : VOK_MonOfYr(Form.value_or(1));
}
inline std::string VOK_FmatDate(std::optional<std::uint8_t> Form,
                                std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_FmatDate(Form.value_or(1), *DateIn) : VOK_FmatDate(Form.value_or(1));
}
inline std::string VOK_JulDate(std::optional<StandardDate> DateIn) {
    return DateIn ? VOK_JulDate(*DateIn) : VOK_JulDate();
}
inline StandardDate VOK_Date(std::uint8_t MonthIn, std::uint8_t DayIn,
                             std::optional<std::int16_t> YearIn) {
    return YearIn ? VOK_Date(MonthIn, DayIn, *YearIn) : VOK_Date(MonthIn, DayIn);
}
inline std::int32_t Vok_BusDays(StandardDate LowDate, std::optional<StandardDate> HighDate) {
    return HighDate ? Vok_BusDays(LowDate, *HighDate) : Vok_BusDays(LowDate);
}
inline StandardDate Vok_NextBDay(std::optional<StandardDate> DateIn,
                                 std::optional<std::int32_t> NumDays) {
    return Vok_NextBDay(DateIn ? *DateIn : rt::today(), NumDays.value_or(1));
}
inline std::int32_t Vok_WorkDays(
    StandardDate LowDate, StandardDate HighDate, std::optional<std::uint8_t> CountSat,
    std::optional<std::uint8_t> CountSun, std::optional<std::uint8_t> CountMon,
    std::optional<std::uint8_t> CountTue, std::optional<std::uint8_t> CountWed,
    std::optional<std::uint8_t> CountThu, std::optional<std::uint8_t> CountFri) {
    return Vok_WorkDays(LowDate, HighDate, CountSat.value_or(1), CountSun.value_or(1),
                        CountMon.value_or(1), CountTue.value_or(1), CountWed.value_or(1),
                        CountThu.value_or(1), CountFri.value_or(1));
}
inline std::int32_t Vok_FiscalQt(StandardDate DateIn, std::optional<StandardDate> FiscalStart) {
    return FiscalStart ? Vok_FiscalQt(DateIn, *FiscalStart) : Vok_FiscalQt(DateIn);
}
inline std::int32_t Vok_NumDays(StandardDate LowDate, std::optional<StandardDate> HighDate) {
    return HighDate ? Vok_NumDays(LowDate, *HighDate) : Vok_NumDays(LowDate);
}
///@}
