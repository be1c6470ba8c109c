// The spreadsheet's weekend arguments and its INTL counting forms, and advancing a date by
// days, weeks, months and years as schedules do.

#include "calendar_core.h"
#include "calendar_scalar.h"

namespace vok {

namespace {

// Working days are the complement of the days off within the seven weekday bits. The mask also
// clears the higher bits that ~ sets once the operand is promoted to int.
constexpr WeekdaySet offDays(WeekdaySet off) noexcept {
    return static_cast<WeekdaySet>(kEveryDay & ~off);
}

// Takes the mask still wrapped in its result, so a bad weekend argument is reported before any
// holiday is looked at.
CalendarResult<BusinessCalendar> weekendCalendar(CalendarResult<WeekMask> mask,
                                                 std::span<const StandardDate> holidays) {
    if (!mask) return mask.error();
    return BusinessCalendar::create(*mask, holidays);
}

// Serves both the numeric and the text weekend: the type of the argument picks the weekendMask
// overload. A calendar is built on each call, so many counts over one weekend are cheaper with a
// BusinessCalendar kept by the caller.
template <class Weekend>
CalendarResult<std::int32_t> networkDaysIntl(StandardDate start, StandardDate end, Weekend weekend,
                                             std::span<const StandardDate> holidays) {
    const auto cal = weekendCalendar(weekendMask(weekend), holidays);
    // The index travels with the error; returning the error alone would lose it.
    if (!cal) return {cal.error(), cal.index()};
    return networkDays(start, end, *cal);
}

template <class Weekend>
CalendarResult<StandardDate> workdayIntl(StandardDate start, std::int32_t n, Weekend weekend,
                                         std::span<const StandardDate> holidays) {
    const auto cal = weekendCalendar(weekendMask(weekend), holidays);
    if (!cal) return {cal.error(), cal.index()};
    return workday(start, n, *cal);
}

}  // namespace

// Bit 0 is Sunday and bit 6 Saturday. Code 1 sets bits 6 and 0, code 2 bits 0 and 1 (Sunday and
// Monday), code 7 bits 5 and 6 (Friday and Saturday).
CalendarResult<WeekMask> weekendMask(std::int32_t code) noexcept {
    // 1 to 7: two days, Saturday and Sunday first, each code a day later; 11 to 17: Sunday
    // alone to Saturday alone.
    if (code >= 1 && code <= 7)
        return WeekMask::fromWeekdays(offDays(static_cast<WeekdaySet>(
            (1U << ((code + 5) % 7)) | (1U << ((code + 6) % 7)))));
    if (code >= 11 && code <= 17)
        return WeekMask::fromWeekdays(offDays(static_cast<WeekdaySet>(1U << (code - 11))));
    return CalendarError::BadWeekendCode;
}

// The text starts on Monday while the bits start on Sunday, hence the shift by one: "0000011" sets
// bits 6 and 0, Saturday and Sunday.
CalendarResult<WeekMask> weekendMask(std::string_view text) noexcept {
    if (text.size() != 7 || text.find_first_not_of("01") != std::string_view::npos)
        return CalendarError::BadWeekendText;
    WeekdaySet off = 0;
    for (std::size_t i = 0; i < 7; ++i)
        if (text[i] == '1') off |= static_cast<WeekdaySet>(1U << ((i + 1) % 7));
    // "1111111" is well formed but leaves no day to count, so it gets an error of its own.
    if (off == kEveryDay) return CalendarError::NoBusinessDay;
    return WeekMask::fromWeekdays(offDays(off));
}

CalendarResult<std::int32_t> networkDays(StandardDate start, StandardDate end,
                                         std::int32_t weekend,
                                         std::span<const StandardDate> holidays) {
    return networkDaysIntl(start, end, weekend, holidays);
}

CalendarResult<std::int32_t> networkDays(StandardDate start, StandardDate end,
                                         std::string_view weekend,
                                         std::span<const StandardDate> holidays) {
    return networkDaysIntl(start, end, weekend, holidays);
}

CalendarResult<StandardDate> workday(StandardDate start, std::int32_t n, std::int32_t weekend,
                                     std::span<const StandardDate> holidays) {
    return workdayIntl(start, n, weekend, holidays);
}

CalendarResult<StandardDate> workday(StandardDate start, std::int32_t n, std::string_view weekend,
                                     std::span<const StandardDate> holidays) {
    return workdayIntl(start, n, weekend, holidays);
}

// Arguments are tested in a fixed order: unit, roll, then date. The end-of-month rule acts on
// months and years only.
CalendarResult<StandardDate> advance(StandardDate date, std::int32_t n, AdvanceUnit unit,
                                     BusinessDayRoll roll, bool endOfMonth,
                                     const BusinessCalendar& cal) noexcept {
    if (static_cast<unsigned>(unit) > static_cast<unsigned>(AdvanceUnit::Years))
        return CalendarError::BadUnit;
    if (static_cast<unsigned>(roll) > static_cast<unsigned>(BusinessDayRoll::Unadjusted))
        return CalendarError::UnknownRoll;
    if (date == kNotADate) return CalendarError::NotADate;
    if (!detail::inRange(date)) return CalendarError::DateOutOfRange;
    const auto adjust = [&](StandardDate d) { return businessDayOffset(d, 0, roll, cal); };
    // A zero step only rolls the date, whatever the unit, and never reaches the end-of-month rule.
    if (n == 0) return adjust(date);
    // Days are business days, counted by workday; the roll is not passed on.
    if (unit == AdvanceUnit::Days) return workday(date, n, cal);
    if (unit == AdvanceUnit::Weeks) {
        // Widened first, since seven times a large n overflows 32 bits.
        const std::int64_t to = std::int64_t{date} + std::int64_t{7} * n;
        if (!detail::inRange(to)) return CalendarError::ResultOutOfRange;
        return adjust(static_cast<StandardDate>(to));
    }
    const rt::CivilDate from = rt::civilFromDays(date);
    // Months are counted from zero so that division splits them: January 2023 plus one is 24277,
    // giving year 2023 and remainder 1, February.
    const std::int64_t months =
        std::int64_t{from.year} * 12 + (from.month - 1) + (unit == AdvanceUnit::Years ? 12LL : 1LL) * n;
    const std::int64_t year = months / 12, month = months % 12 + 1;
    // Must precede any use of month, which can be zero or less when the total is negative.
    if (year < 1 || year > 9999) return CalendarError::ResultOutOfRange;
    const std::int32_t length =
        rt::daysInMonth(static_cast<std::int32_t>(month), rt::isGregorianLeap(year));
    const StandardDate lastDay = rt::daysFromFullYear(month, length, year);
    if (endOfMonth) {
        // Without rolling, the month's end is its last calendar day: 28 February 2023 plus one
        // month gives 31 March.
        if (roll == BusinessDayRoll::Unadjusted) {
            if (from.day == rt::daysInMonth(from.month, rt::isGregorianLeap(from.year)))
                return lastDay;
        } else {
            // No business day follows the date in its month: it is at the month's end.
            bool atEnd = date == kLastCalendarDate;
            // The last calendar date has no following day to ask about.
            if (!atEnd) {
                const auto next = businessDayOffset(date + 1, 0, BusinessDayRoll::Forward, cal);
                // Running out of calendar means no later business day, which counts as the month's
                // end; other errors are passed on.
                if (!next && next.error() != CalendarError::ResultOutOfRange) return next.error();
                atEnd = !next || rt::civilFromDays(*next).month != from.month;
            }
            // Rolls backward whatever roll was asked for. With Saturday and Sunday off, Friday 29
            // March 2024 plus one month gives 30 April, not 29 April.
            if (atEnd) return businessDayOffset(lastDay, 0, BusinessDayRoll::Backward, cal);
        }
    }
    // The day is cut to the target month's length: 31 January 2023 plus one month starts from 28
    // February.
    return adjust(rt::daysFromFullYear(month, std::min(from.day, length), year));
}

}  // namespace vok
