#pragma once
#include "vok16w/export.h"  // first: it stops a compiler that is not in C++20 mode
/// @file
/// Business calendars: which days are working days, and counting and stepping over them.
///
/// A `BusinessCalendar` is a week mask (the weekdays that can be business days, in periods
/// where the weekend changed on a date), holidays and make-up working days, given as a list
/// of dates, as rules (a fixed day with an observance, the n-th weekday of a month, a day
/// counted from Easter, and in a definition file days of the Chinese, Islamic and Hebrew
/// calendars and more), or both. A day is a business day when its weekday is in the mask
/// and it is no holiday, or when it is a working day. The routines follow numpy's
/// business-day functions (`busday_count`, `busday_offset`, `is_busday`, `busdaycalendar`) to
/// the day, and add the spreadsheet's `networkDays` and `workday` (with its INTL weekend
/// arguments too), the rolls and `advance` of payment schedules, and joint calendars.
///
/// Calendars as data. The library carries calendars written as definition files (the format
/// of vok16w/calendars/README.md): `calendars::names()` lists their codes, `calendars::find`
/// gives one ("GB", "XNYS", "US", "TARGET"), `loadCalendar` reads a user's own file, and
/// `definition()` gives the text back. A calendar is a value: immutable, compared with `==`,
/// and `withHolidays`/`withoutHolidays` make new ones.
///
/// Model. Dates are `StandardDate` day numbers (day 4 is 1 January 1801, the weekday is the
/// number modulo 7 with 0 for Sunday), but the calendar routines accept the whole proleptic
/// Gregorian range from 1 January 1 (`kFirstCalendarDate`) to 31 December 9999
/// (`kLastCalendarDate`), wider than what `VOK_DateValid` accepts. Every answer inside the
/// range follows the rules exactly; a date outside it is an error, never a guess. A
/// definition may say which years it knows (`since()`, `reach()`): outside them the answer
/// is the rules' (marked: `isEstimated`, `reliesOnEstimate`), an error or the week mask
/// alone, as `withReachPolicy` chooses.
///
/// Costs. A calendar expands its rules by spans of years as it is asked about them (its
/// first question costs the span around the date, some microseconds), holding the days that
/// differ from one week mask, sorted, with an index over them. After that
/// `isBusinessDay`, `businessDayCount` and `businessDayOffset` each take constant time plus
/// a binary search among the days near the date, whatever the span or the offset: whole
/// weeks are counted arithmetically and nothing walks day by day. `holidays()` expands the
/// whole range.
///
/// Errors. No routine throws (apart from std::bad_alloc where a routine allocates). Every
/// result is a `CalendarResult`, which holds either the value or a `CalendarError` that
/// `calendarErrorMessage` turns into a sentence; the batch forms return a `CalendarStatus`.
/// numpy's two special rolls come back as follows: under `BusinessDayRoll::Raise` a date that
/// is no business day gives the error `CalendarError::NotBusinessDay`; under
/// `BusinessDayRoll::NaT` it gives the value `kNotADate`, numpy's NaT. `kNotADate` is also
/// accepted as an input where numpy accepts NaT.
///
/// Threads. A calendar's answers never change once built; copies share its expansions, which
/// grow under a lock and are read without one, and any number of threads may use one
/// calendar, or copies of it, at once.
///
/// Worked example, the US federal calendar around Independence Day 2024 (Thursday 4 July,
/// day 81638):
///
///     const vok::BusinessCalendar& us = vok::calendars::usFederal();
///     vok::isBusinessDay(81638, us).value()                          == false
///     vok::businessDayCount(81635, 81642, us).value()                == 4   // Mon 1 .. Sun 7 July
///     vok::businessDayOffset(81637, 1, vok::BusinessDayRoll::Raise, us).value() == 81639
///     vok::businessDayOffset(81640, 0, vok::BusinessDayRoll::Raise, us).error()
///         == vok::CalendarError::NotBusinessDay                         // a Saturday

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vok16w/dates.h"
#include "vok16w/types.h"

namespace vok {

/// 1 January of the year 1: the first day the calendar routines accept.
inline constexpr StandardDate kFirstCalendarDate = -657432;
/// 31 December 9999: the last day the calendar routines accept.
inline constexpr StandardDate kLastCalendarDate = 2994626;
/// numpy's NaT ("not a time"): the result of the `NaT` roll on a day that is no business day.
/// It lies outside the accepted range, so it is never mistaken for a date.
inline constexpr StandardDate kNotADate = std::numeric_limits<std::int32_t>::min();

/// What went wrong. `None` in a result that holds a value.
enum class CalendarError : std::uint8_t {
    None,              ///< no error
    EmptyWeekMask,     ///< the weekend mask leaves no weekday to work on
    WeekMaskLength,    ///< a mask of digits that are not exactly seven
    WeekMaskText,      ///< a mask that is neither 0s and 1s nor the names Mon ... Sun
    BadMonth,          ///< a rule's month outside 1 to 12
    BadDay,            ///< a rule's day the month never has (31 April, 30 February)
    BadWeekday,        ///< a rule's weekday outside Sunday (0) to Saturday (6)
    BadNth,            ///< a rule's n outside 1 to 5 and -1
    BadEasterOffset,   ///< a rule's offset from Easter beyond 366 days either way
    BadYears,          ///< a rule's first year after its last, or a year outside 1 to 9999
    BadObservance,     ///< an observance or rule kind that is none of the enumerators
    DateOutOfRange,    ///< a date (argument or listed holiday) outside the accepted range
    ResultOutOfRange,  ///< the date a routine would return lies outside the accepted range
    NotADate,          ///< kNotADate where a real date is needed
    NotBusinessDay,    ///< the Raise roll met a day that is no business day
    UnknownRoll,       ///< a roll name numpy does not have, or a roll outside the enumerators
    SizeMismatch,      ///< the spans of a batch routine differ in length
    BeyondReach,       ///< a date past what the calendar knows, under ReachPolicy::Raise
    NoCalendars,       ///< a joint calendar of no calendars
    BadWeekendCode,    ///< a spreadsheet weekend code that is not 1 to 7 or 11 to 17
    BadWeekendText,    ///< a spreadsheet weekend text that is not seven 0s and 1s
    NoBusinessDay,     ///< a spreadsheet weekend of all seven days ("1111111")
    BadUnit,           ///< an advance unit that is none of the enumerators
};

/// A sentence for an error, such as "the weekend mask has no business day".
VOK16W_API std::string_view calendarErrorMessage(CalendarError error) noexcept;

/// The outcome of a routine: a value, or an error with the position of the input that caused
/// it (the offending holiday or rule when a calendar is built, else 0). Reading the value of
/// an error is a precondition violation; `value_or` is the safe read.
template <class T>
class [[nodiscard]] CalendarResult {
  public:
    /// A result holding `value`.
    constexpr CalendarResult(T value) : value_(std::move(value)) {}
    /// A result holding `error` (not `None`), caused by input number `index`.
    constexpr CalendarResult(CalendarError error, std::size_t index = 0) noexcept
        : error_(error), index_(index) {}

    /// True when the result holds a value.
    constexpr bool has_value() const noexcept { return error_ == CalendarError::None; }
    /// True when the result holds a value.
    constexpr explicit operator bool() const noexcept { return has_value(); }
    /// The value; the result must hold one.
    constexpr const T& value() const& noexcept { return value_; }
    /// The value, moved out of a temporary result (by value, so `for (auto h :
    /// holidaysBetween(...).value())` holds no dangling reference); the result must hold one.
    constexpr T value() && { return std::move(value_); }
    /// The value; the result must hold one.
    constexpr const T& operator*() const& noexcept { return value_; }
    /// The value's members; the result must hold one.
    constexpr const T* operator->() const noexcept { return &value_; }
    /// The value, or `fallback` for an error.
    constexpr T value_or(T fallback) const& { return has_value() ? value_ : std::move(fallback); }
    /// The error, `None` when the result holds a value.
    constexpr CalendarError error() const noexcept { return error_; }
    /// The position of the input that caused the error.
    constexpr std::size_t index() const noexcept { return index_; }

  private:
    T value_{};
    CalendarError error_ = CalendarError::None;
    std::size_t index_ = 0;
};

/// The outcome of a batch routine: `None`, or the first error and the position of the
/// element that caused it. Every element is written all the same; an element that fails
/// holds 0 (counts), `kNotADate` (dates) or false.
struct CalendarStatus {
    CalendarError error = CalendarError::None;  ///< the first error, `None` when all went well
    std::size_t index = 0;                      ///< the position of the first failing element
    /// True when every element succeeded.
    constexpr explicit operator bool() const noexcept { return error == CalendarError::None; }
    /// Two statuses are equal when error and index are.
    friend constexpr bool operator==(const CalendarStatus&, const CalendarStatus&) = default;
};

/// Weekday numbers as the toolbox counts them: the day number modulo 7.
enum class Weekday : std::uint8_t {
    Sunday = 0,     ///< A day number that is a multiple of 7.
    Monday = 1,     ///< 1
    Tuesday = 2,    ///< 2
    Wednesday = 3,  ///< 3
    Thursday = 4,   ///< 4
    Friday = 5,     ///< 5
    Saturday = 6,   ///< 6
};

/// The weekdays that can be business days. Given Monday first, as numpy and spreadsheets
/// give it; held as a `WeekdaySet` (bit w for weekday w, Sunday 0) like `Vok_WorkDays`'
/// switches. Never empty.
class VOK16W_API WeekMask {
  public:
    /// Monday to Friday.
    constexpr WeekMask() noexcept = default;

    /// numpy's text forms: seven 0s and 1s, Monday first ("1111100"), or the names "Mon",
    /// "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" (case as written), each once or more, with or
    /// without white space between them ("Mon Tue Wed Thu Fri", "SatSun").
    ///
    ///     parse("0000011").value().weekdays() == 0b1000001
    static CalendarResult<WeekMask> parse(std::string_view text) noexcept;
    /// Seven switches, Monday first. fromDays({1, 1, 1, 1, 1, 0, 0}) is Monday to Friday.
    static CalendarResult<WeekMask> fromDays(const std::array<bool, 7>& mondayFirst) noexcept;
    /// A set of weekdays, bit w for weekday w (Sunday 0); only the low seven bits count.
    static CalendarResult<WeekMask> fromWeekdays(WeekdaySet weekdays) noexcept;

    /// True when `day` can be a business day.
    constexpr bool contains(Weekday day) const noexcept {
        return (bits_ >> static_cast<unsigned>(day)) & 1U;
    }
    /// The set, bit w for weekday w (Sunday 0).
    constexpr WeekdaySet weekdays() const noexcept { return bits_; }
    /// How many weekdays the mask holds, 1 to 7.
    constexpr int daysPerWeek() const noexcept {
        int n = 0;
        for (unsigned w = 0; w < 7; ++w) n += (bits_ >> w) & 1U;
        return n;
    }
    /// The seven-digit form, Monday first: "1111100".
    std::string text() const;
    /// Masks are equal when they hold the same weekdays.
    friend constexpr bool operator==(WeekMask, WeekMask) = default;

  private:
    constexpr explicit WeekMask(WeekdaySet bits) noexcept : bits_(bits) {}
    WeekdaySet bits_ = kMondayToFriday;
};

/// How a fixed-date holiday that falls on a weekend is observed.
enum class Observance : std::uint8_t {
    None,             ///< on its date, whatever the weekday
    NearestWorkday,   ///< Saturday moves to Friday, Sunday to Monday
    SundayToMonday,   ///< Sunday moves to Monday; Saturday stays
    NextWorkday,      ///< a day outside the calendar's mask moves to the next day inside it
    PreviousWorkday,  ///< a day outside the calendar's mask moves to the previous day inside it
};

/// One holiday rule. Build it with `fixed`, `nthWeekday` or `easter`; the calendar checks it
/// when it is built. The rule gives one date in each year from `firstYear` to `lastYear`
/// (the year of the date before its observance moves it; a 29 February rule gives a date in
/// leap years only, an n = 5 rule only in years whose month has a fifth such weekday).
struct VOK16W_API HolidayRule {
    /// Which of the three forms the rule takes.
    enum class Kind : std::uint8_t {
        Fixed,       ///< month and day, with an observance
        NthWeekday,  ///< the n-th (or last) weekday of a month
        Easter,      ///< a number of days from Western (Gregorian) Easter Sunday
    };

    std::string name;                          ///< shown by holidaysBetween
    Kind kind = Kind::Fixed;                   ///< the form
    std::int32_t month = 1;                    ///< Fixed, NthWeekday: 1 to 12
    std::int32_t day = 1;                      ///< Fixed: 1 to the month's longest length
    Observance observance = Observance::None;  ///< Fixed: the weekend move
    Weekday weekday = Weekday::Monday;         ///< NthWeekday: which weekday
    std::int32_t nth = 1;                      ///< NthWeekday: 1 to 5, or -1 for the last
    std::int32_t easterOffset = 0;  ///< Easter: days after Easter Sunday (-2 Good Friday)
    std::int32_t firstYear = 1;     ///< the first year the rule holds, from 1
    std::int32_t lastYear = 9999;   ///< the last year the rule holds, up to 9999

    /// A month and day, observed as `observance` says. fixed("Christmas Day", 12, 25)
    static HolidayRule fixed(std::string name, std::int32_t month, std::int32_t day,
                             Observance observance = Observance::None, std::int32_t firstYear = 1,
                             std::int32_t lastYear = 9999);
    /// The n-th `weekday` of `month`, n = 1 to 5 or -1 for the last. Thanksgiving:
    /// nthWeekday("Thanksgiving Day", 11, Weekday::Thursday, 4)
    static HolidayRule nthWeekday(std::string name, std::int32_t month, Weekday weekday,
                                  std::int32_t nth, std::int32_t firstYear = 1,
                                  std::int32_t lastYear = 9999);
    /// `offset` days after Easter Sunday: Good Friday -2, Easter Monday 1, Ascension 39, Whit
    /// Monday 50. easter("Easter Monday", 1)
    static HolidayRule easter(std::string name, std::int32_t offset, std::int32_t firstYear = 1,
                              std::int32_t lastYear = 9999);
};

/// Western (Gregorian) Easter Sunday of `year` (1 to 9999), or kNotADate outside.
///
///     easterSunday(2024) == 81543 (31 March 2024)
VOK16W_API StandardDate easterSunday(std::int32_t year) noexcept;

/// A holiday and its name (the rule's name; a listed holiday's name is empty).
struct NamedHoliday {
    StandardDate date = 0;  ///< the day it is observed
    std::string_view name;  ///< valid while a calendar holding it lives
    /// Equal when date and name are.
    friend constexpr bool operator==(const NamedHoliday&, const NamedHoliday&) = default;
};

namespace detail {
/// What a built calendar holds (in the library only).
struct CalendarData;
}  // namespace detail

/// What a calendar answers for a day outside the years its definition knows (before its
/// `since`, after its `reach`; a calendar of complete rules knows every year).
enum class ReachPolicy : std::uint8_t {
    Estimate,  ///< the rules alone, and the answer is marked estimated (the default)
    Raise,     ///< CalendarError::BeyondReach
    Weekends,  ///< no holidays there: the week mask alone, marked estimated
};

/// A weekend mask and a set of holidays, immutable once built. Cheap to copy: copies share
/// the holidays.
class VOK16W_API BusinessCalendar {
  public:
    /// Monday to Friday, no holidays.
    BusinessCalendar();

    /// A calendar from a mask, listed holidays and holiday rules. A listed date equal to
    /// kNotADate is ignored (as numpy ignores NaT); any other date outside the accepted range
    /// is an error, with the index of that date; a bad rule is an error with the index of the
    /// rule. create(mask, {}, rules) for rules alone, create(mask, dates) for dates alone.
    static CalendarResult<BusinessCalendar> create(WeekMask weekMask,
                                                   std::span<const StandardDate> holidays = {},
                                                   std::span<const HolidayRule> rules = {});
    /// The same with the mask in one of numpy's text forms (see WeekMask::parse).
    static CalendarResult<BusinessCalendar> create(std::string_view weekMask,
                                                   std::span<const StandardDate> holidays = {},
                                                   std::span<const HolidayRule> rules = {});

    /// The weekend mask.
    WeekMask weekMask() const noexcept;
    /// The holidays as numpy's busdaycalendar holds them: sorted, each once, only on days the
    /// mask holds, from rules and list together. The first call expands the whole range and
    /// may throw std::bad_alloc.
    std::span<const StandardDate> holidays() const;
    /// The name of holiday number `i` of holidays(): its first rule's name, or empty.
    std::string_view holidayName(std::size_t i) const;

    /// The code of a calendar read from a definition ("GB"); empty for one built by create.
    std::string_view code() const noexcept;
    /// Its title ("England and Wales"); empty for one built by create.
    std::string_view title() const noexcept;
    /// The first and the last year its definition knows, 0 for none (a calendar of
    /// complete rules knows every year).
    std::int32_t since() const noexcept;
    /// See since().
    std::int32_t reach() const noexcept;
    /// What it answers outside since() to reach().
    ReachPolicy reachPolicy() const noexcept;
    /// The definition, in the format of the calendar files: the file's text as read, or,
    /// for a calendar built by create or changed by withHolidays, a text made from it.
    /// Reading it back gives an equal calendar.
    std::string definition() const;

    /// The same calendar answering `policy` outside its years.
    BusinessCalendar withReachPolicy(ReachPolicy policy) const;
    /// A new calendar with these days as holidays besides its own (NaT is ignored; a date
    /// outside the range is an error with its index). The original is unchanged.
    CalendarResult<BusinessCalendar> withHolidays(std::span<const StandardDate> days) const;
    /// A new calendar without these holidays (days that are none are ignored).
    CalendarResult<BusinessCalendar> withoutHolidays(std::span<const StandardDate> days) const;

    /// Equal when their definitions say the same (week masks, rules, listed days, code,
    /// title, years) and their reach policies are the same; comments and order of the
    /// one-off entries do not count.
    friend VOK16W_API bool operator==(const BusinessCalendar& a, const BusinessCalendar& b);

  private:
    explicit BusinessCalendar(std::shared_ptr<const detail::CalendarData> data) noexcept;
    friend struct detail::CalendarData;
    std::shared_ptr<const detail::CalendarData> data_;
};

/// A calendar read from a definition, or why there is none: "GB.toml:12:5: unknown key ...".
struct [[nodiscard]] DefinitionResult {
    std::optional<BusinessCalendar> calendar;  ///< the calendar, when the definition is good
    std::string error;                         ///< else the file, line, column and the fault
    /// True when the result holds a calendar.
    bool has_value() const noexcept { return calendar.has_value(); }
    /// True when the result holds a calendar.
    explicit operator bool() const noexcept { return has_value(); }
    /// The calendar; the result must hold one.
    const BusinessCalendar& value() const& noexcept { return *calendar; }
    /// The calendar of a temporary result, by value (a copy shares its days), so that
    /// `const auto& gb = calendars::find("GB").value();` holds no dangling reference.
    BusinessCalendar value() && noexcept { return *calendar; }
    /// The calendar; the result must hold one.
    const BusinessCalendar& operator*() const& noexcept { return *calendar; }
    /// The calendar's members; the result must hold one.
    const BusinessCalendar* operator->() const noexcept { return &*calendar; }
};

/// How businessDayOffset treats a start date that is no business day (numpy's `roll`).
enum class BusinessDayRoll : std::uint8_t {
    Raise,                 ///< error CalendarError::NotBusinessDay
    NaT,                   ///< the result is kNotADate
    Forward,               ///< the next business day
    Following = Forward,   ///< the next business day
    Backward,              ///< the previous business day
    Preceding = Backward,  ///< the previous business day
    ModifiedFollowing,     ///< the next one, or the previous one when the next is in another month
    ModifiedPreceding,  ///< the previous one, or the next one when the previous is in another month
    /// The nearer of the previous and the next business day; the next one when they are
    /// equally far.
    Nearest,
    /// The next business day, or the previous one when the next is in another month or
    /// crosses from the first half of the month (day 15 or before) into the second.
    HalfMonthModifiedFollowing,
    /// The day as it is. An offset then counts as workday does: n business days after the
    /// date, the date itself not counted.
    Unadjusted,
};

/// The roll names: numpy's "raise", "nat", "forward", "following", "backward", "preceding",
/// "modifiedfollowing", "modifiedpreceding", and "nearest", "halfmonthmodifiedfollowing",
/// "unadjusted". Anything else is CalendarError::UnknownRoll.
VOK16W_API CalendarResult<BusinessDayRoll> parseRoll(std::string_view name) noexcept;

// Scalar routines. Each checks its dates against the accepted range.

/// True when `date` is a business day of `cal` (numpy's is_busday); kNotADate gives false.
///
///     isBusinessDay(81638, calendars::usFederal()).value() == false
VOK16W_API CalendarResult<bool> isBusinessDay(StandardDate date,
                                              const BusinessCalendar& cal) noexcept;

/// The business days in [begin, end), negative when end is before begin: then the business
/// days of [end, begin), negated (numpy's busday_count).
///
///     businessDayCount(71268, 71275, BusinessCalendar{}).value() == 5
VOK16W_API CalendarResult<std::int32_t> businessDayCount(StandardDate begin, StandardDate end,
                                                         const BusinessCalendar& cal) noexcept;

/// `date` rolled to a business day as `roll` says, then moved `n` business days on (back for
/// negative n), as numpy's busday_offset. kNotADate gives kNotADate, except under Raise,
/// which gives CalendarError::NotADate.
///
///     businessDayOffset(71272, 1, BusinessDayRoll::Raise, BusinessCalendar{}).value() == 71275
VOK16W_API CalendarResult<StandardDate> businessDayOffset(StandardDate date, std::int32_t n,
                                                          BusinessDayRoll roll,
                                                          const BusinessCalendar& cal) noexcept;

/// The spreadsheet's NETWORKDAYS: the business days from start to end, both counted;
/// negative (the days from end to start) when end is before start.
///
///     networkDays(71268, 71272, BusinessCalendar{}).value() == 5
VOK16W_API CalendarResult<std::int32_t> networkDays(StandardDate start, StandardDate end,
                                                    const BusinessCalendar& cal) noexcept;

/// The spreadsheet's WORKDAY: the n-th business day after start (before it for negative n),
/// start itself not counted; start itself when n is 0.
///
///     workday(71272, 1, BusinessCalendar{}).value() == 71275 (Friday to Monday)
VOK16W_API CalendarResult<StandardDate> workday(StandardDate start, std::int32_t n,
                                                const BusinessCalendar& cal) noexcept;

/// The business days of the spreadsheet's weekend argument: a code, 1 Saturday and Sunday, 2
/// Sunday and Monday ... 7 Friday and Saturday, 11 Sunday alone ... 17 Saturday alone (else
/// BadWeekendCode).
///
///     weekendMask(1).value() == WeekMask{}
VOK16W_API CalendarResult<WeekMask> weekendMask(std::int32_t code) noexcept;
/// The same from seven 0s and 1s, Monday first, 1 for a day off: "0000011" is Saturday and
/// Sunday. Anything else is BadWeekendText; "1111111" is NoBusinessDay.
VOK16W_API CalendarResult<WeekMask> weekendMask(std::string_view text) noexcept;

/// The spreadsheet's NETWORKDAYS.INTL: networkDays over the weekend `weekend` (a code, see
/// weekendMask) and the listed holidays (in any order, repeated or on weekends as they come;
/// kNotADate is ignored, another date outside the range is DateOutOfRange).
///
///     networkDays(71268, 71274, 11).value() == 6   // Monday to Sunday, Sunday off
VOK16W_API CalendarResult<std::int32_t> networkDays(
    StandardDate start, StandardDate end, std::int32_t weekend,
    std::span<const StandardDate> holidays = {});
/// The same with the weekend as seven 0s and 1s, Monday first, 1 for a day off.
VOK16W_API CalendarResult<std::int32_t> networkDays(
    StandardDate start, StandardDate end, std::string_view weekend,
    std::span<const StandardDate> holidays = {});
/// The spreadsheet's WORKDAY.INTL: workday over the weekend `weekend` and the holidays.
VOK16W_API CalendarResult<StandardDate> workday(StandardDate start, std::int32_t n,
                                                std::int32_t weekend,
                                                std::span<const StandardDate> holidays = {});
/// The same with the weekend as seven 0s and 1s, Monday first, 1 for a day off.
VOK16W_API CalendarResult<StandardDate> workday(StandardDate start, std::int32_t n,
                                                std::string_view weekend,
                                                std::span<const StandardDate> holidays = {});

/// What advance steps by.
enum class AdvanceUnit : std::uint8_t {
    Days,    ///< business days
    Weeks,   ///< seven calendar days, then the roll
    Months,  ///< calendar months (the day clamped to the month's length), then the roll
    Years,   ///< twelve months
};

/// `date` moved by `n` units, as a bond's schedule moves it. Days: the n-th business day
/// after it (before it for negative n; the date itself not counted), the roll unused.
/// Weeks, months and years: the day so many calendar units on, rolled by `roll`; with
/// `endOfMonth`, a date on which no business day follows in its month (the month's last
/// business day, or a day off after it) goes to the last business day of the target month
/// (under Unadjusted: the last day of a month to the last day). n = 0 rolls the date alone.
/// Friday 28 June 2024 (81632), June's last business day, a month on is Wednesday 31 July:
///
///     advance(81632, 1, AdvanceUnit::Months, BusinessDayRoll::Following, true,
///             calendars::usFederal()).value() == 81665
VOK16W_API CalendarResult<StandardDate> advance(StandardDate date, std::int32_t n,
                                                AdvanceUnit unit, BusinessDayRoll roll,
                                                bool endOfMonth,
                                                const BusinessCalendar& cal) noexcept;

/// @name Typed days
/// The scalar routines above over typed days (rt::Day): a count given in a date's place, or
/// a date taken for a count, does not compile. The plain forms stay for plain callers.
/// @{
/// isBusinessDay over a typed day.
inline CalendarResult<bool> isBusinessDay(rt::Day date, const BusinessCalendar& cal) noexcept {
    return isBusinessDay(date.number, cal);
}
/// businessDayCount over typed days.
inline CalendarResult<std::int32_t> businessDayCount(rt::Day begin, rt::Day end,
                                                     const BusinessCalendar& cal) noexcept {
    return businessDayCount(begin.number, end.number, cal);
}
/// networkDays over typed days.
inline CalendarResult<std::int32_t> networkDays(rt::Day start, rt::Day end,
                                                const BusinessCalendar& cal) noexcept {
    return networkDays(start.number, end.number, cal);
}
/// A plain date result as a typed one; kNotADate stays rt::Day{kNotADate}.
inline CalendarResult<rt::Day> typedDay(const CalendarResult<StandardDate>& r) noexcept {
    if (!r) return {r.error(), r.index()};
    return rt::Day{*r};
}
/// businessDayOffset over a typed day.
inline CalendarResult<rt::Day> businessDayOffset(rt::Day date, std::int32_t n, BusinessDayRoll roll,
                                                 const BusinessCalendar& cal) noexcept {
    return typedDay(businessDayOffset(date.number, n, roll, cal));
}
/// workday over a typed day.
inline CalendarResult<rt::Day> workday(rt::Day start, std::int32_t n,
                                       const BusinessCalendar& cal) noexcept {
    return typedDay(workday(start.number, n, cal));
}
/// @}

/// The holidays of `cal` in [begin, end) with their names, in date order.
VOK16W_API CalendarResult<std::vector<NamedHoliday>> holidaysBetween(StandardDate begin,
                                                                     StandardDate end,
                                                                     const BusinessCalendar& cal);

/// True when what `cal` says of `date` is an estimate: the day lies outside the years its
/// definition knows, or it is a holiday that depends on a sighting or an announcement not
/// yet confirmed.
VOK16W_API CalendarResult<bool> isEstimated(StandardDate date,
                                            const BusinessCalendar& cal) noexcept;
/// True when a result over [begin, end) (either order) relied on an estimate: some day in it
/// is estimated. For an offset, ask it over [date, result].
VOK16W_API CalendarResult<bool> reliesOnEstimate(StandardDate begin, StandardDate end,
                                                 const BusinessCalendar& cal) noexcept;

/// What a calendar says of one day, for a person to read: why it is or is not a business day.
struct DayReason {
    bool business = false;    ///< a business day
    bool weekend = false;     ///< off by the week mask of the day's own period
    bool workingDay = false;  ///< off by the week mask, yet worked (a make-up working day)
    bool estimated = false;   ///< what the calendar says of it is an estimate
    std::string_view holiday;  ///< the holiday dated that day (on a weekend too), or empty
    std::string_view reason;   ///< a make-up working day's reason, or empty
};

/// DayReason of each day in [begin, end), in date order. Names stay valid while a calendar
/// holding them lives.
VOK16W_API CalendarResult<std::vector<DayReason>> explainDays(StandardDate begin,
                                                              StandardDate end,
                                                              const BusinessCalendar& cal);

/// The make-up working days of `cal` in [begin, end) (days off by its week mask that are
/// business days), in date order.
VOK16W_API CalendarResult<std::vector<StandardDate>> workingDaysBetween(StandardDate begin,
                                                                        StandardDate end,
                                                                        const BusinessCalendar& cal);
/// The week mask of `cal` on `date`: its period's, where the weekend changed on a date.
VOK16W_API CalendarResult<WeekMask> weekMaskOn(StandardDate date, const BusinessCalendar& cal) noexcept;

/// A calendar from a definition file (the format of vok16w/calendars/README.md). A
/// definition with `based_on` starts from that registered calendar.
VOK16W_API DefinitionResult loadCalendar(const std::string& path);
/// The same from a definition's text; `fileName` names it in errors, and when it ends in
/// ".toml" its stem must be the code.
VOK16W_API DefinitionResult parseCalendar(std::string_view text, std::string_view fileName);

// Batch forms: the scalar routine on each element, with SIMD where the machine has it. The
// output span must be as long as the inputs (else SizeMismatch and nothing is written).

/// isBusinessDay of each date.
VOK16W_API CalendarStatus isBusinessDay(std::span<const StandardDate> dates,
                                        const BusinessCalendar& cal, std::span<bool> out) noexcept;

/// businessDayCount of each pair begins[i], ends[i].
VOK16W_API CalendarStatus businessDayCount(std::span<const StandardDate> begins,
                                           std::span<const StandardDate> ends,
                                           const BusinessCalendar& cal,
                                           std::span<std::int32_t> out) noexcept;

/// businessDayOffset of each pair dates[i], offsets[i] under one roll.
VOK16W_API CalendarStatus businessDayOffset(std::span<const StandardDate> dates,
                                            std::span<const std::int32_t> offsets,
                                            BusinessDayRoll roll, const BusinessCalendar& cal,
                                            std::span<StandardDate> out) noexcept;

/// networkDays of each pair starts[i], ends[i].
VOK16W_API CalendarStatus networkDays(std::span<const StandardDate> starts,
                                      std::span<const StandardDate> ends,
                                      const BusinessCalendar& cal,
                                      std::span<std::int32_t> out) noexcept;

/// workday of each pair starts[i], offsets[i].
VOK16W_API CalendarStatus workday(std::span<const StandardDate> starts,
                                  std::span<const std::int32_t> offsets,
                                  const BusinessCalendar& cal,
                                  std::span<StandardDate> out) noexcept;

/// Columns for decomposeDates. An empty span skips its column; any other must be as long as
/// the dates. The columns are narrow (7 bytes a date in all) because a batch of dates is
/// bound by memory, not by arithmetic.
struct DateColumns {
    std::span<std::int16_t> year{};       ///< 1 to 9999
    std::span<std::uint8_t> month{};      ///< 1 to 12
    std::span<std::uint8_t> day{};        ///< 1 to 31
    std::span<std::uint8_t> weekday{};    ///< 0 (Sunday) to 6 (Saturday), as VOK_DayOfWkN
    std::span<std::int16_t> dayOfYear{};  ///< 1 to 366, 1 January = 1
};

/// Year, month, day, weekday and day of the year of every date in the accepted range; the
/// same values as decomposeDate gives for the days VOK_DateValid accepts. A date outside the
/// range gives 0 in every column and an error status.
VOK16W_API CalendarStatus decomposeDates(std::span<const StandardDate> dates,
                                         const DateColumns& out) noexcept;

/// Which days a joint calendar counts as business days.
enum class BusinessIn : std::uint8_t {
    All,  ///< a business day in every one of its calendars (a settlement needs all markets)
    Any,  ///< a business day in at least one of them
};

/// A calendar whose business days are those of `calendars` joined as `in` says: a calendar
/// like any other, immutable, with every routine and batch form at one calendar's speed.
/// Exact whatever the calendars' week masks and their periods. Its holidays are named by
/// the first calendar that has one on the day; its years (since, reach) are those every
/// calendar knows, and it answers outside them as the strictest of theirs says (Raise over
/// Weekends over Estimate). Its week mask is the join of the calendars' last masks; a join
/// under All of masks without a common weekday is EmptyWeekMask, of no calendars
/// NoCalendars. Its definition names the calendars (their definitions) and reads back into
/// an equal calendar.
/// jointCalendar({calendars::find("GB").value(), calendars::usFederal()}, BusinessIn::All)
VOK16W_API CalendarResult<BusinessCalendar> jointCalendar(
    std::span<const BusinessCalendar> calendars, BusinessIn in = BusinessIn::All);
/// The same from a braced list.
VOK16W_API CalendarResult<BusinessCalendar> jointCalendar(
    std::initializer_list<BusinessCalendar> calendars, BusinessIn in = BusinessIn::All);

namespace calendars {

/// The codes of the calendars the library carries, sorted: "GB", "TARGET", "US", "XNYS", ...
VOK16W_API std::vector<std::string> names();
/// The registered calendar of a code; an unknown code is an error that names the nearest
/// codes. Each is read once and shared.
VOK16W_API DefinitionResult find(std::string_view code);

/// The US federal holidays as pandas' USFederalHolidayCalendar has them, over Monday to
/// Friday: New Year's Day, Independence Day, Veterans Day and Christmas Day on the nearest
/// workday; Martin Luther King Jr. Day (from 1986), Washington's Birthday, Memorial Day, Labor
/// Day, Columbus Day and Thanksgiving on their weekdays; Juneteenth on the nearest workday
/// from 2021.
VOK16W_API const BusinessCalendar& usFederal();
/// The rules of usFederal(), with pandas' names.
VOK16W_API std::span<const HolidayRule> usFederalRules();

/// The euro area's TARGET closing days, over Monday to Friday: New Year's Day and Christmas
/// Day every year; Good Friday, Easter Monday, Labour Day (1 May) and 26 December from 2000;
/// 31 December in 1998, 1999 and 2001.
VOK16W_API const BusinessCalendar& target();
/// The rules of target().
VOK16W_API std::span<const HolidayRule> targetRules();

}  // namespace calendars

}  // namespace vok
