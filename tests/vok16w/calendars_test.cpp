// Business calendars: the errors of bad input, the rules and observances, the ready
// calendars on published dates, the spreadsheet's examples, the batch forms against the
// scalar ones on every SIMD target, and the decomposition against std::chrono. The cases
// against numpy and pandas themselves are in calendars_numpy.py.

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <array>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "date_test_support.h"
#include "vok16w/calendars.h"
#include "vok16w/dates.h"

namespace {

using vok::BusinessCalendar;
using vok::BusinessDayRoll;
using vok::CalendarError;
using vok::HolidayRule;
using vok::Observance;
using vok::Weekday;
using vok::WeekMask;
using vok_test::dayOf;

// Builds a calendar in one expression for the tests below. A failed create is recorded with its
// message but does not end the test: EXPECT_TRUE is not fatal, and value_or then hands back a
// default calendar, Monday to Friday without holidays, so later assertions run against that one.
// Tests of bad input call BusinessCalendar::create directly for this reason.
BusinessCalendar calendarOf(std::string_view mask, std::vector<StandardDate> holidays = {},
                            std::vector<HolidayRule> rules = {}) {
    auto built = BusinessCalendar::create(mask, holidays, rules);
    EXPECT_TRUE(built) << vok::calendarErrorMessage(built.error());
    return built.value_or(BusinessCalendar{});
}

TEST(Calendars, HeaderExample) {
    const BusinessCalendar& us = vok::calendars::usFederal();
    // Fatal on purpose: the bare day numbers below only make sense if 81638 is 4 July 2024, a
    // Thursday.
    ASSERT_EQ(dayOf(2024, 7, 4), 81638);
    EXPECT_FALSE(vok::isBusinessDay(81638, us).value());
    // The end is not counted. 81635 is Monday 1 July and 81642 Monday 8 July, so the count is 1,
    // 2, 3 and 5 July, which makes 4; the 4th is a holiday, the 6th and 7th a weekend.
    EXPECT_EQ(vok::businessDayCount(81635, 81642, us).value(), 4);
    // From Wednesday 3 July one business day on skips the holiday and lands on Friday 5 July,
    // 81639.
    EXPECT_EQ(vok::businessDayOffset(81637, 1, BusinessDayRoll::Raise, us).value(), 81639);
    // 81640 is a Saturday. Raise refuses such a start even for an offset of zero, because the roll
    // is applied before any counting.
    EXPECT_EQ(vok::businessDayOffset(81640, 0, BusinessDayRoll::Raise, us).error(),
              CalendarError::NotBusinessDay);
    EXPECT_EQ(vok::easterSunday(2024), dayOf(2024, 3, 31));
}

// Other tests take kFirstCalendarDate - 1 and kLastCalendarDate + 1 as the nearest dates that must
// be refused, so their meaning hangs on these two values.
TEST(Calendars, RangeConstantsAreTheFirstAndLastDay) {
    EXPECT_EQ(vok::kFirstCalendarDate, dayOf(1, 1, 1));
    EXPECT_EQ(vok::kLastCalendarDate, dayOf(9999, 12, 31));
}

// ---- Bad input --------------------------------------------------------------------------

TEST(Calendars, BadWeekMasksAreRefused) {
    // The error depends on what the text resembles: six or eight digits give WeekMaskLength, seven
    // characters with a 2 among them give WeekMaskText, and well-formed text that selects no day
    // gives EmptyWeekMask. Names are case-sensitive and a comma is no separator. White space may
    // surround names but not the digit form, hence the refusal of " 1111100".
    const struct {
        std::string_view text;
        CalendarError error;
    } cases[] = {
        {"0000000", CalendarError::EmptyWeekMask},   {"", CalendarError::EmptyWeekMask},
        {"   ", CalendarError::EmptyWeekMask},       {"111110", CalendarError::WeekMaskLength},
        {"11111000", CalendarError::WeekMaskLength}, {"1111102", CalendarError::WeekMaskText},
        {"Mon Tuw", CalendarError::WeekMaskText},    {"mon tue", CalendarError::WeekMaskText},
        {"Mon,Tue", CalendarError::WeekMaskText},    {" 1111100", CalendarError::WeekMaskText},
        {"Mo", CalendarError::WeekMaskText},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WeekMask::parse(c.text).error(), c.error) << '"' << c.text << '"';
        // create takes the same text and must pass on the parser's error unchanged.
        EXPECT_EQ(BusinessCalendar::create(c.text).error(), c.error) << '"' << c.text << '"';
    }
    EXPECT_EQ(WeekMask::fromDays({}).error(), CalendarError::EmptyWeekMask);
    // Only the low seven bits stand for weekdays. Bit 7 is dropped, which leaves no day at all, so
    // the result is the empty-mask error.
    EXPECT_EQ(WeekMask::fromWeekdays(0b10000000).error(), CalendarError::EmptyWeekMask);
}

TEST(Calendars, WeekMaskForms) {
    // Names may come in any order, run together or repeat, and text() gives the one normal form
    // back: seven digits starting with Monday. "SunSat" therefore becomes 0000011.
    const struct {
        std::string_view text;
        std::string_view digits;
    } cases[] = {
        {"1111100", "1111100"}, {"Mon Tue Wed Thu Fri", "1111100"},
        {"SunSat", "0000011"},  {"\tFri\nSat ", "0000110"},
        {"MonMon", "1000000"},
    };
    for (const auto& c : cases) {
        const auto mask = WeekMask::parse(c.text);
        ASSERT_TRUE(mask) << c.text;
        EXPECT_EQ(mask->text(), c.digits) << c.text;
    }
    // The array starts with Monday, like the text form, so the two false entries are Friday and
    // Saturday.
    const auto friSat = WeekMask::fromDays({true, true, true, true, false, false, true});
    ASSERT_TRUE(friSat);
    // The bit form starts with Sunday at bit 0, unlike the text and the array, which start with
    // Monday. This mask has bits 0 to 4 set, while its text would be 1111001. Mixing up the two
    // orders shifts the working week by a day.
    EXPECT_EQ(friSat->weekdays(), 0b0011111);  // Sunday to Thursday
    EXPECT_EQ(friSat->daysPerWeek(), 5);
    EXPECT_FALSE(friSat->contains(Weekday::Friday));
    EXPECT_EQ(WeekMask{}.text(), "1111100");
}

TEST(Calendars, BadRulesAreRefusedWithTheirIndex) {
    const HolidayRule good = HolidayRule::fixed("Good", 1, 1);
    // The factories set the kind themselves, so an invalid one can only be made by overwriting the
    // field afterwards.
    const auto withKind = [](HolidayRule r, HolidayRule::Kind kind) {
        r.kind = kind;
        return r;
    };
    // Casts a plain number so that a value outside the enumeration reaches the check in create.
    const auto withObservance = [](HolidayRule r, int observance) {
        r.observance = static_cast<Observance>(observance);
        return r;
    };
    // Each rule breaks one limit. The factories accept the bad values silently; it is create that
    // checks them. Days are checked against the month's longest length, so 30 February is refused
    // while 29 February passes below. The nth weekday may be 1 to 5, or -1 for the last one. An
    // unknown kind is reported as BadObservance too, having no error of its own.
    const struct {
        const char* what;
        HolidayRule rule;
        CalendarError error;
    } cases[] = {
        {"month 13", HolidayRule::fixed("x", 13, 1), CalendarError::BadMonth},
        {"month 0", HolidayRule::nthWeekday("x", 0, Weekday::Monday, 1), CalendarError::BadMonth},
        {"31 April", HolidayRule::fixed("x", 4, 31), CalendarError::BadDay},
        {"30 February", HolidayRule::fixed("x", 2, 30), CalendarError::BadDay},
        {"day 0", HolidayRule::fixed("x", 5, 0), CalendarError::BadDay},
        {"n = 0", HolidayRule::nthWeekday("x", 5, Weekday::Monday, 0), CalendarError::BadNth},
        {"n = 6", HolidayRule::nthWeekday("x", 5, Weekday::Monday, 6), CalendarError::BadNth},
        {"n = -2", HolidayRule::nthWeekday("x", 5, Weekday::Monday, -2), CalendarError::BadNth},
        {"weekday 7", HolidayRule::nthWeekday("x", 5, static_cast<Weekday>(7), 1),
         CalendarError::BadWeekday},
        {"Easter + 367", HolidayRule::easter("x", 367), CalendarError::BadEasterOffset},
        {"years reversed", HolidayRule::fixed("x", 1, 2, Observance::None, 2001, 2000),
         CalendarError::BadYears},
        {"year 0", HolidayRule::easter("x", 1, 0), CalendarError::BadYears},
        {"year 10000", HolidayRule::easter("x", 1, 2000, 10000), CalendarError::BadYears},
        {"observance 9", withObservance(good, 9), CalendarError::BadObservance},
        {"kind 3", withKind(good, static_cast<HolidayRule::Kind>(3)), CalendarError::BadObservance},
    };
    for (const auto& c : cases) {
        // The bad rule stands third, so the expected index 2 cannot be confused with a default of
        // 0 or with the first rule looked at.
        const std::vector<HolidayRule> rules = {good, good, c.rule};
        const auto built = BusinessCalendar::create(WeekMask{}, {}, rules);
        EXPECT_EQ(built.error(), c.error) << c.what;
        EXPECT_EQ(built.index(), 2u) << c.what;
    }
    // The limits themselves are fine.
    const std::vector<HolidayRule> edges = {HolidayRule::fixed("leap day", 2, 29),
                                            HolidayRule::fixed("x", 12, 31),
                                            HolidayRule::nthWeekday("x", 12, Weekday::Saturday, 5),
                                            HolidayRule::nthWeekday("x", 1, Weekday::Sunday, -1),
                                            HolidayRule::easter("x", -366, 1, 9999),
                                            HolidayRule::easter("x", 366)};
    // Rules that fail to occur in some years are still valid: 29 February exists only in leap
    // years, and a fifth Saturday is missing from some Decembers. Such a year simply gets no
    // holiday from the rule, as WeekdayRulesAndEaster shows.
    EXPECT_TRUE(BusinessCalendar::create(WeekMask{}, {}, edges));
}

TEST(Calendars, ListedHolidaysOutsideTheRangeAreRefused) {
    const std::vector<StandardDate> holidays = {dayOf(2024, 1, 1), vok::kNotADate,
                                                vok::kLastCalendarDate + 1};
    const auto built = BusinessCalendar::create(WeekMask{}, holidays);
    EXPECT_EQ(built.error(), CalendarError::DateOutOfRange);
    // The index is the position in the caller's list. The NaT at position 1 is passed over without
    // an error but still counts, so the bad date is at 2, not 1.
    EXPECT_EQ(built.index(), 2u);
    // NaT alone is ignored, as numpy ignores it.
    const std::vector<StandardDate> withNaT = {vok::kNotADate, dayOf(2024, 1, 1)};
    EXPECT_EQ(BusinessCalendar::create(WeekMask{}, withNaT)->holidays().size(), 1u);
}

TEST(Calendars, RoutinesRefuseBadDates) {
    const BusinessCalendar cal;
    // 6 May 2024 is a Monday, an ordinary business day, so an error in a case that uses it comes
    // from the other argument.
    const StandardDate ok = dayOf(2024, 5, 6);
    const StandardDate before = vok::kFirstCalendarDate - 1;
    const StandardDate after = vok::kLastCalendarDate + 1;
    const StandardDate nat = vok::kNotADate;
    using R = BusinessDayRoll;
    // The calls run while the table is being filled, and the loop only compares. A bad input gives
    // DateOutOfRange or NotADate, whereas a good input whose answer leaves the calendar gives
    // ResultOutOfRange. The huge offset also guards the arithmetic: 2,000,000,000 business days at
    // five a week are 2,800,000,000 calendar days, more than a signed 32-bit number holds.
    const struct {
        const char* what;
        CalendarError got;
        CalendarError error;
    } cases[] = {
        {"count before", vok::businessDayCount(before, ok, cal).error(),
         CalendarError::DateOutOfRange},
        {"count after", vok::businessDayCount(ok, after, cal).error(),
         CalendarError::DateOutOfRange},
        {"count NaT", vok::businessDayCount(ok, nat, cal).error(), CalendarError::NotADate},
        {"busday after", vok::isBusinessDay(after, cal).error(), CalendarError::DateOutOfRange},
        {"offset before", vok::businessDayOffset(before, 1, R::Forward, cal).error(),
         CalendarError::DateOutOfRange},
        {"offset NaT raise", vok::businessDayOffset(nat, 1, R::Raise, cal).error(),
         CalendarError::NotADate},
        {"offset Saturday raise",
         vok::businessDayOffset(dayOf(2024, 5, 4), 0, R::Raise, cal).error(),
         CalendarError::NotBusinessDay},
        {"offset past the end",
         vok::businessDayOffset(vok::kLastCalendarDate, 1, R::Forward, cal).error(),
         CalendarError::ResultOutOfRange},
        {"offset before the start",
         vok::businessDayOffset(vok::kFirstCalendarDate, -1, R::Forward, cal).error(),
         CalendarError::ResultOutOfRange},
        {"offset huge", vok::businessDayOffset(ok, 2'000'000'000, R::Forward, cal).error(),
         CalendarError::ResultOutOfRange},
        {"roll 9", vok::businessDayOffset(ok, 1, static_cast<R>(9), cal).error(),
         CalendarError::UnknownRoll},
        {"networkDays NaT", vok::networkDays(nat, ok, cal).error(), CalendarError::NotADate},
        {"workday after", vok::workday(after, 1, cal).error(), CalendarError::DateOutOfRange},
        {"workday past the start", vok::workday(vok::kFirstCalendarDate, -1, cal).error(),
         CalendarError::ResultOutOfRange},
        {"holidays after", vok::holidaysBetween(ok, after, cal).error(),
         CalendarError::DateOutOfRange},
        {"roll name", vok::parseRoll("modified").error(), CalendarError::UnknownRoll},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.error) << c.what;
}

// The typed forms answer as the plain ones, errors and kNotADate included.
TEST(Calendars, TypedDaysAnswerAsThePlainForms) {
    const vok::BusinessCalendar& us = vok::calendars::usFederal();
    // Chosen to reach each kind of answer: 71268 and 71272 are the Monday and Friday of one week
    // in February 1996, 81638 is a federal holiday on which Raise fails and Following moves on,
    // and then come NaT, a date just below the range and the last date in it, from which an offset
    // of 3 runs out of the calendar.
    const StandardDate dates[] = {
        71268, 71272, 81638, vok::kNotADate, vok::kFirstCalendarDate - 1, vok::kLastCalendarDate};
    for (const StandardDate a : dates) {
        const rt::Day day{a};
        // The fallback is true because NaT has a real answer of false; a fallback of false would
        // make an error look the same as that answer.
        EXPECT_EQ(vok::isBusinessDay(day, us).value_or(true),
                  vok::isBusinessDay(a, us).value_or(true));
        for (const auto roll : {vok::BusinessDayRoll::Raise, vok::BusinessDayRoll::Following}) {
            const auto typed = vok::businessDayOffset(day, 3, roll, us);
            const auto plain = vok::businessDayOffset(a, 3, roll, us);
            // error() is read on successes as well, so it must have a defined value there, and the
            // two forms must agree on it.
            EXPECT_EQ(typed.error(), plain.error()) << a;
            // Comparing whole Day values, with 0 standing in for a failure on both sides, also
            // covers the case where the answer is itself kNotADate.
            EXPECT_EQ(typed.value_or(rt::Day{0}), rt::Day{plain.value_or(0)}) << a;
        }
        const auto typed = vok::workday(day, -2, us);
        EXPECT_EQ(typed.error(), vok::workday(a, -2, us).error()) << a;
        EXPECT_EQ(typed.value_or(rt::Day{0}).number, vok::workday(a, -2, us).value_or(0)) << a;
        for (const StandardDate b : dates) {
            EXPECT_EQ(vok::businessDayCount(day, rt::Day{b}, us).value_or(-1),
                      vok::businessDayCount(a, b, us).value_or(-1));
            EXPECT_EQ(vok::networkDays(day, rt::Day{b}, us).value_or(-1),
                      vok::networkDays(a, b, us).value_or(-1));
        }
    }
}

TEST(Calendars, NaTIsNotABusinessDayAndRollsToNaT) {
    const BusinessCalendar cal;
    // For this question NaT is an ordinary input with the answer false, not an error, although
    // businessDayCount and networkDays refuse it.
    EXPECT_FALSE(vok::isBusinessDay(vok::kNotADate, cal).value());
    // With a roll other than Raise a NaT start passes straight through and the offset of 3 is
    // ignored. RoutinesRefuseBadDates has the counterpart, where Raise turns it into NotADate.
    EXPECT_EQ(vok::businessDayOffset(vok::kNotADate, 3, BusinessDayRoll::Forward, cal).value(),
              vok::kNotADate);
    // 4 May 2024 is a Saturday. The NaT roll answers a day off with kNotADate, as a value and not
    // as an error.
    EXPECT_EQ(vok::businessDayOffset(dayOf(2024, 5, 4), 3, BusinessDayRoll::NaT, cal).value(),
              vok::kNotADate);
    // On a business day the NaT roll is no roll at all.
    EXPECT_EQ(vok::businessDayOffset(dayOf(2024, 5, 3), 1, BusinessDayRoll::NaT, cal).value(),
              dayOf(2024, 5, 6));
}

TEST(Calendars, EveryErrorHasItsOwnMessage) {
    std::set<std::string_view> messages;
    // Walks the enumeration by number, so it relies on the values running from 0 without gaps and
    // on SizeMismatch being the last. An error added after SizeMismatch would escape this test
    // unless the bound is moved.
    for (int e = 0; e <= static_cast<int>(CalendarError::SizeMismatch); ++e)
        messages.insert(vok::calendarErrorMessage(static_cast<CalendarError>(e)));
    // The set merges equal texts, so two errors that share a message make it smaller than the
    // number of errors.
    EXPECT_EQ(messages.size(), static_cast<std::size_t>(CalendarError::SizeMismatch) + 1);
}

TEST(Calendars, BatchSpansOfOtherLengthsAreRefused) {
    const BusinessCalendar cal;
    const std::vector<StandardDate> two = {dayOf(2024, 1, 1), dayOf(2024, 1, 2)};
    // One slot for two dates makes the lengths differ, and -7 is a marker that no count of these
    // dates could produce.
    std::vector<std::int32_t> counts(1, -7);
    std::vector<std::int16_t> years(1);
    // A size mismatch belongs to no single element, so its index is 0.
    const vok::CalendarStatus mismatch{CalendarError::SizeMismatch, 0};
    EXPECT_EQ(vok::businessDayCount(two, two, cal, counts), mismatch);
    EXPECT_EQ(counts[0], -7);  // nothing written
    EXPECT_EQ(vok::decomposeDates(two, {.year = years}), mismatch);
}

// ---- Rules, observances, ready calendars --------------------------------------------------

std::vector<StandardDate> holidaysOf(const BusinessCalendar& cal, int year) {
    // Asks for the half-open span from 1 January to the next 1 January. The year can be at most
    // 9998, since for 9999 the end would be kLastCalendarDate + 1, which holidaysBetween refuses.
    // Observed dates are what counts: a New Year's Day moved back to 31 December shows up under
    // the earlier year.
    std::vector<StandardDate> out;
    for (const auto& h :
         vok::holidaysBetween(dayOf(year, 1, 1), dayOf(year + 1, 1, 1), cal).value())
        out.push_back(h.date);
    return out;
}

TEST(Calendars, ObservancesMoveWeekendDays) {
    // 1 January 2022 is a Saturday, 1 January 2023 a Sunday, 1 January 2024 a Monday.
    const struct {
        Observance observance;
        std::string_view mask;
        std::array<StandardDate, 3> observed;  // of 2022, 2023, 2024
    } cases[] = {
        {Observance::None, "1111111", {dayOf(2022, 1, 1), dayOf(2023, 1, 1), dayOf(2024, 1, 1)}},
        {Observance::NearestWorkday,
         "1111100",
         {dayOf(2021, 12, 31), dayOf(2023, 1, 2), dayOf(2024, 1, 1)}},
        {Observance::SundayToMonday,
         "1111111",
         {dayOf(2022, 1, 1), dayOf(2023, 1, 2), dayOf(2024, 1, 1)}},
        {Observance::NextWorkday,
         "1111100",
         {dayOf(2022, 1, 3), dayOf(2023, 1, 2), dayOf(2024, 1, 1)}},
        {Observance::PreviousWorkday,
         "1111100",
         {dayOf(2021, 12, 31), dayOf(2022, 12, 30), dayOf(2024, 1, 1)}},
        // Next and previous follow the calendar's own mask: here Friday and Saturday are off.
        {Observance::NextWorkday,
         "Sun Mon Tue Wed Thu",
         {dayOf(2022, 1, 2), dayOf(2023, 1, 1), dayOf(2024, 1, 1)}},
        {Observance::PreviousWorkday,
         "Sun Mon Tue Wed Thu",
         {dayOf(2021, 12, 30), dayOf(2023, 1, 1), dayOf(2024, 1, 1)}},
    };
    for (const auto& c : cases) {
        // The years 2022 to 2024 limit the date the rule names, not the day it is observed on.
        // That is why 31 December 2021 is expected from a rule that starts in 2022.
        const BusinessCalendar cal = calendarOf(
            c.mask, {}, {HolidayRule::fixed("New Year", 1, 1, c.observance, 2022, 2024)});
        const std::vector<StandardDate> want(c.observed.begin(), c.observed.end());
        // Compares the entire list, so an extra holiday, a missing one or a list out of date order
        // fails.
        EXPECT_EQ(std::vector<StandardDate>(cal.holidays().begin(), cal.holidays().end()), want)
            << "observance " << static_cast<int>(c.observance) << ", mask " << c.mask;
    }
}

TEST(Calendars, WeekdayRulesAndEaster) {
    // May 2024 has Fridays on the 3rd, 10th, 17th, 24th and 31st, so the fifth and the last are
    // the same day, while June 2024 has only four Mondays and yields nothing for n = 5. The year
    // 1900 divides by 100 but not by 400 and has no 29 February. Easter 2025 is 20 April: -2 gives
    // 18 April, +39 gives 29 May and +50 gives 9 June.
    const struct {
        const char* what;
        HolidayRule rule;
        int year;
        std::vector<StandardDate> want;
    } cases[] = {
        {"4th Thursday",
         HolidayRule::nthWeekday("x", 11, Weekday::Thursday, 4),
         2024,
         {dayOf(2024, 11, 28)}},
        {"last Monday of May",
         HolidayRule::nthWeekday("x", 5, Weekday::Monday, -1),
         2024,
         {dayOf(2024, 5, 27)}},
        {"last Friday of May, on the 31st",
         HolidayRule::nthWeekday("x", 5, Weekday::Friday, -1),
         2024,
         {dayOf(2024, 5, 31)}},
        {"5th Friday of May",
         HolidayRule::nthWeekday("x", 5, Weekday::Friday, 5),
         2024,
         {dayOf(2024, 5, 31)}},
        {"no 5th Monday in June 2024",
         HolidayRule::nthWeekday("x", 6, Weekday::Monday, 5),
         2024,
         {}},
        {"29 February, leap year", HolidayRule::fixed("x", 2, 29), 2024, {dayOf(2024, 2, 29)}},
        {"29 February, 1900", HolidayRule::fixed("x", 2, 29), 1900, {}},
        {"Good Friday", HolidayRule::easter("x", -2), 2025, {dayOf(2025, 4, 18)}},
        {"Ascension", HolidayRule::easter("x", 39), 2025, {dayOf(2025, 5, 29)}},
        {"Whit Monday", HolidayRule::easter("x", 50), 2025, {dayOf(2025, 6, 9)}},
        {"outside its years", HolidayRule::easter("x", 1, 2026), 2025, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(holidaysOf(calendarOf("1111100", {}, {c.rule}), c.year), c.want) << c.what;
    // Easter's earliest and latest dates, and the first Gregorian one.
    EXPECT_EQ(vok::easterSunday(1818), dayOf(1818, 3, 22));
    EXPECT_EQ(vok::easterSunday(2038), dayOf(2038, 4, 25));
    EXPECT_EQ(vok::easterSunday(1583), dayOf(1583, 4, 10));
    // easterSunday returns a plain date with no room for an error, so a year outside the calendar
    // is answered with kNotADate.
    EXPECT_EQ(vok::easterSunday(0), vok::kNotADate);
}

TEST(Calendars, TargetOnPublishedClosingDays) {
    // The list leaves out closing days that fall on a weekend, so the expected dates are those on
    // weekdays. Easter 2024 is 31 March, which puts Good Friday on 29 March and Easter Monday on 1
    // April.
    const BusinessCalendar& t = vok::calendars::target();
    EXPECT_EQ(
        holidaysOf(t, 2024),
        (std::vector<StandardDate>{dayOf(2024, 1, 1), dayOf(2024, 3, 29), dayOf(2024, 4, 1),
                                   dayOf(2024, 5, 1), dayOf(2024, 12, 25), dayOf(2024, 12, 26)}));
    // 2001 closed on 31 December as well; before 2000 only 1 January and 25 December.
    EXPECT_EQ(holidaysOf(t, 2001).back(), dayOf(2001, 12, 31));
    EXPECT_EQ(holidaysOf(t, 1997),
              (std::vector<StandardDate>{dayOf(1997, 1, 1), dayOf(1997, 12, 25)}));
}

TEST(Calendars, UsFederalYearWithNames) {
    const auto list =
        vok::holidaysBetween(dayOf(2021, 1, 1), dayOf(2022, 1, 1), vok::calendars::usFederal());
    ASSERT_TRUE(list);
    // Names go with the observed dates. In 2021 Juneteenth and Christmas fall on a Saturday and
    // move to the Friday before, and 4 July is a Sunday and moves to Monday. New Year's Day
    // appears twice because the next year's is observed on 31 December, giving twelve entries. The
    // typographic apostrophe in Washington's Birthday is part of the name and must match exactly.
    const std::vector<vok::NamedHoliday> want = {
        {dayOf(2021, 1, 1), "New Year's Day"},
        {dayOf(2021, 1, 18), "Birthday of Martin Luther King, Jr."},
        {dayOf(2021, 2, 15), "Washington\u2019s Birthday"},
        {dayOf(2021, 5, 31), "Memorial Day"},
        {dayOf(2021, 6, 18), "Juneteenth National Independence Day"},
        {dayOf(2021, 7, 5), "Independence Day"},
        {dayOf(2021, 9, 6), "Labor Day"},
        {dayOf(2021, 10, 11), "Columbus Day"},
        {dayOf(2021, 11, 11), "Veterans Day"},
        {dayOf(2021, 11, 25), "Thanksgiving Day"},
        {dayOf(2021, 12, 24), "Christmas Day"},
        {dayOf(2021, 12, 31), "New Year's Day"},  // 1 January 2022 is a Saturday
    };
    EXPECT_EQ(*list, want);
}

TEST(Calendars, SpreadsheetExamples) {
    // The spreadsheet's own help pages: NETWORKDAYS of 1 October 2012 to 1 March 2013, and
    // WORKDAY of 151 days from 1 October 2008, without and with their holidays.
    const std::vector<StandardDate> h2012 = {dayOf(2012, 11, 22), dayOf(2012, 12, 4),
                                             dayOf(2013, 1, 21)};
    const std::vector<StandardDate> h2008 = {dayOf(2008, 11, 26), dayOf(2008, 12, 4),
                                             dayOf(2009, 1, 21)};
    const StandardDate a = dayOf(2012, 10, 1), b = dayOf(2013, 3, 1);
    // networkDays counts both ends, unlike businessDayCount. Monday 1 October to Friday 1 March is
    // 152 days, or 21 weeks and 5 weekdays: 21 * 5 + 5 = 110.
    EXPECT_EQ(vok::networkDays(a, b, BusinessCalendar{}).value(), 110);
    EXPECT_EQ(vok::networkDays(a, b, calendarOf("1111100", {h2012[0]})).value(), 109);
    EXPECT_EQ(vok::networkDays(a, b, calendarOf("1111100", h2012)).value(), 107);
    // Swapping the ends changes the sign and nothing else.
    EXPECT_EQ(vok::networkDays(b, a, calendarOf("1111100", h2012)).value(), -107);
    const StandardDate s = dayOf(2008, 10, 1);
    // The start is not counted. 150 workdays are 30 weeks, which lead from Wednesday 1 October
    // 2008 to Wednesday 29 April 2009, and the 151st is 30 April.
    EXPECT_EQ(vok::workday(s, 151, BusinessCalendar{}).value(), dayOf(2009, 4, 30));
    // The three holidays all fall on workdays in between, so the answer moves three workdays on: 1
    // May, 4 May, 5 May.
    EXPECT_EQ(vok::workday(s, 151, calendarOf("1111100", h2008)).value(), dayOf(2009, 5, 5));
    // Going back returns to the start only because the start is itself a workday; a Saturday start
    // would not come back, as the last two checks show.
    EXPECT_EQ(vok::workday(dayOf(2009, 5, 5), -151, calendarOf("1111100", h2008)).value(), s);
    // Zero days is the start itself, even on a Sunday; a Saturday's first workday is Monday.
    EXPECT_EQ(vok::workday(dayOf(2024, 5, 5), 0, BusinessCalendar{}).value(), dayOf(2024, 5, 5));
    EXPECT_EQ(vok::workday(dayOf(2024, 5, 4), 1, BusinessCalendar{}).value(), dayOf(2024, 5, 6));
    EXPECT_EQ(vok::workday(dayOf(2024, 5, 4), -1, BusinessCalendar{}).value(), dayOf(2024, 5, 3));
}

TEST(Calendars, HolidaysBetweenIsHalfOpenAndDropsWeekendDays) {
    // 25 December 2022 is a Sunday: a calendar without observance does not list it.
    const BusinessCalendar cal = calendarOf("1111100", {dayOf(2022, 12, 25), dayOf(2022, 12, 26)});
    // Sunday the 25th is dropped when the calendar is built, and Monday the 26th stays.
    ASSERT_EQ(cal.holidays().size(), 1u);
    EXPECT_EQ(cal.holidayName(0), "");
    // The three calls show that the first date is included, that the end is excluded, and that
    // reversed ends give an empty list and not an error.
    EXPECT_EQ(vok::holidaysBetween(dayOf(2022, 12, 26), dayOf(2022, 12, 27), cal)->size(), 1u);
    EXPECT_EQ(vok::holidaysBetween(dayOf(2022, 12, 1), dayOf(2022, 12, 26), cal)->size(), 0u);
    EXPECT_EQ(vok::holidaysBetween(dayOf(2022, 12, 27), dayOf(2022, 12, 1), cal)->size(), 0u);
}

// ---- Batch forms against the scalar forms ----------------------------------------------------

// Dates mostly in the range, some just outside it and some NaT.
std::vector<StandardDate> randomDates(std::mt19937& rng, std::size_t n, StandardDate lo,
                                      StandardDate hi) {
    std::uniform_int_distribution<StandardDate> in(lo, hi);
    // Both ends are included, so there are 100 outcomes and about one date in a hundred goes to
    // each of the three bad kinds: NaT, after the range and before it. The caller must pass lo and
    // hi inside the calendar's range for the rest to be good dates.
    std::uniform_int_distribution<int> pick(0, 99);
    std::vector<StandardDate> out(n);
    for (auto& d : out) {
        const int p = pick(rng);
        d = p == 0   ? vok::kNotADate
            : p == 1 ? vok::kLastCalendarDate + 1 + p
            : p == 2 ? vok::kFirstCalendarDate - 5
                     : in(rng);
    }
    return out;
}

template <class T>
void expectStatus(vok::CalendarStatus got, const std::vector<vok::CalendarResult<T>>& scalar) {
    // A default status means success. A batch call reports the first failing element by position,
    // so the scan over the scalar results stops at the first one without a value. An
    // implementation that works on several elements at once still has to find the lowest index.
    vok::CalendarStatus want;
    for (std::size_t i = 0; i < scalar.size(); ++i)
        if (!scalar[i]) {
            want = {scalar[i].error(), i};
            break;
        }
    EXPECT_EQ(got, want);
}

class EveryTarget : public ::testing::Test {
  protected:
    // Passing 0 ends the override and gives Highway its own choice back. forEachTarget does so as
    // well, but an exception out of the body would skip that line, and the setting is global to
    // the process and would leak into later tests.
    void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
    template <class Body>
    void forEachTarget(Body&& body) {
        // The list is fetched once, before the first override narrows what counts as supported. An
        // ASSERT that fails inside the body returns from the body alone, so the remaining targets
        // still run; the trace tells which target a failure belongs to.
        for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
            SCOPED_TRACE(hwy::TargetName(target));
            hwy::SetSupportedTargetsForTest(target);
            body();
        }
        hwy::SetSupportedTargetsForTest(0);
    }
};

TEST_F(EveryTarget, BatchFormsEqualTheScalarForms) {
    // A fixed seed gives the same dates and offsets on every run with the same standard library,
    // so a failure can be repeated.
    std::mt19937 rng(19);
    struct Setting {
        BusinessCalendar cal;
        StandardDate lo, hi;
    };
    std::vector<StandardDate> run;  // a run of holidays longer than a block of the index
    // The run covers 1 March to 16 September 2000. With only Sundays working, one business day
    // after Sunday 27 February is then 17 September, so a search has to cross a long stretch
    // without a business day.
    for (int i = 0; i < 200; ++i) run.push_back(dayOf(2000, 3, 1) + i);
    const Setting settings[] = {
        {vok::calendars::usFederal(), dayOf(1960, 1, 1), dayOf(2110, 1, 1)},
        {vok::calendars::target(), vok::kFirstCalendarDate, vok::kLastCalendarDate},
        {calendarOf("0000001", run), dayOf(1999, 1, 1), dayOf(2001, 1, 1)},
        {calendarOf("1011011", run), dayOf(1999, 6, 1), dayOf(2000, 12, 1)},
        // Without holidays offsets take week arithmetic of their own; near both ends some
        // land past the range.
        {calendarOf("1111100", {}), vok::kFirstCalendarDate, vok::kFirstCalendarDate + 5000},
        {calendarOf("1111111", {}), vok::kLastCalendarDate - 5000, vok::kLastCalendarDate},
        {calendarOf("0100110", {}), vok::kFirstCalendarDate, vok::kLastCalendarDate},
        {calendarOf("0000001", {}), vok::kLastCalendarDate - 30000, vok::kLastCalendarDate},
    };
    const std::size_t n = 3001;  // not a whole number of vectors
    for (const Setting& s : settings) {
        // The two lists are drawn independently, so in many pairs the second date is the earlier
        // one and the counts are negative.
        const auto a = randomDates(rng, n, s.lo, s.hi);
        const auto b = randomDates(rng, n, s.lo, s.hi);
        std::vector<std::int32_t> offsets(n);
        // With one working day a week 3000 steps are 21,000 calendar days, so in the last setting,
        // whose dates lie within 30,000 days of the end, part of the results run past the range
        // and must be refused.
        std::uniform_int_distribution<std::int32_t> step(-3000, 3000);
        for (auto& k : offsets) k = step(rng);

        std::vector<vok::CalendarResult<std::int32_t>> counts, nets;
        std::vector<vok::CalendarResult<bool>> busdays;
        std::vector<vok::CalendarResult<StandardDate>> workdays;
        // The scalar answers are computed once, before a target is forced, and serve as the
        // reference for each target in turn.
        for (std::size_t i = 0; i < n; ++i) {
            counts.push_back(vok::businessDayCount(a[i], b[i], s.cal));
            nets.push_back(vok::networkDays(a[i], b[i], s.cal));
            busdays.push_back(vok::isBusinessDay(a[i], s.cal));
            workdays.push_back(vok::workday(a[i], offsets[i], s.cal));
        }
        forEachTarget([&] {
            std::vector<std::int32_t> out(n);
            expectStatus(vok::businessDayCount(a, b, s.cal, out), counts);
            // A failed element gets 0 and does not stop the batch, so the elements after it must
            // still be right. The date-valued batches below write kNotADate in such places.
            for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(out[i], counts[i].value_or(0)) << i;
            expectStatus(vok::networkDays(a, b, s.cal, out), nets);
            for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(out[i], nets[i].value_or(0)) << i;
            // A plain array, because std::vector<bool> packs its elements and cannot be viewed as
            // a span of bool.
            std::unique_ptr<bool[]> flags(new bool[n]);
            expectStatus(vok::isBusinessDay(a, s.cal, std::span<bool>(flags.get(), n)), busdays);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(flags[i], busdays[i].value_or(false)) << i;
            std::vector<StandardDate> dates(n);
            expectStatus(vok::workday(a, offsets, s.cal, dates), workdays);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(dates[i], workdays[i].value_or(vok::kNotADate)) << i;
        });
        // Relies on the rolls being numbered from 0 without gaps and on ModifiedPreceding being
        // the last. This loop stands outside forEachTarget, so it runs on the target Highway picks
        // by itself.
        for (int r = 0; r <= static_cast<int>(BusinessDayRoll::ModifiedPreceding); ++r) {
            const auto roll = static_cast<BusinessDayRoll>(r);
            std::vector<vok::CalendarResult<StandardDate>> want;
            for (std::size_t i = 0; i < n; ++i)
                want.push_back(vok::businessDayOffset(a[i], offsets[i], roll, s.cal));
            std::vector<StandardDate> out(n);
            expectStatus(vok::businessDayOffset(a, offsets, roll, s.cal, out), want);
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_EQ(out[i], want[i].value_or(vok::kNotADate)) << "roll " << r << " #" << i;
        }
    }
}

TEST_F(EveryTarget, DecomposeDatesAgreesWithChronoOnEveryDay) {
    const auto days =
        static_cast<std::size_t>(vok::kLastCalendarDate - vok::kFirstCalendarDate + 1);
    // Three extra places after the full range: two bad dates, then a good one that shows the work
    // goes on after an error.
    std::vector<StandardDate> dates(days + 3);
    for (std::size_t i = 0; i < days; ++i)
        dates[i] = vok::kFirstCalendarDate + static_cast<StandardDate>(i);
    dates[days] = vok::kNotADate;
    dates[days + 1] = vok::kLastCalendarDate + 1;
    dates[days + 2] = dayOf(2024, 2, 29);
    std::vector<std::int16_t> year(dates.size()), dayOfYear(dates.size());
    std::vector<std::uint8_t> month(dates.size()), day(dates.size()), weekday(dates.size());
    forEachTarget([&] {
        const auto status = vok::decomposeDates(
            dates,
            {.year = year, .month = month, .day = day, .weekday = weekday, .dayOfYear = dayOfYear});
        // Two elements fail, and the status names the earlier: NaT at index days, not the
        // out-of-range date behind it.
        EXPECT_EQ(status, (vok::CalendarStatus{CalendarError::NotADate, days}));
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const bool valid = i < days || i == days + 2;
            if (!valid) {
                // The columns are joined with OR, which is 0 only if each of them is 0, the value
                // written for a refused date.
                ASSERT_EQ(year[i] | month[i] | day[i] | weekday[i] | dayOfYear[i], 0) << i;
                continue;
            }
            using namespace std::chrono;
            const auto civil = vok_test::civilOf(dates[i]);
            const sys_days sd{civil};
            const auto jan1 = sys_days{civil.year() / January / 1};
            ASSERT_EQ(year[i], static_cast<int>(civil.year())) << dates[i];
            ASSERT_EQ(month[i], static_cast<unsigned>(civil.month())) << dates[i];
            ASSERT_EQ(day[i], static_cast<unsigned>(civil.day())) << dates[i];
            // Written out in full because the local vector named weekday hides the chrono type in
            // spite of the using directive. Both sides number the days from Sunday as 0.
            ASSERT_EQ(weekday[i], std::chrono::weekday{sd}.c_encoding()) << dates[i];
            // The difference from 1 January is 0 on that day, while the column counts from 1.
            ASSERT_EQ(dayOfYear[i], (sd - jan1).count() + 1) << dates[i];
        }
    });
}

TEST(Calendars, DecomposeDatesAgreesWithDecomposeDate) {
    std::vector<StandardDate> dates;
    // With 4 July 2024 at 81638, day 4 is 1 January 1801 and day 109211 is 31 December 2099, so
    // the two routines are compared on whole years.
    for (StandardDate d = 4; d <= 109211; ++d) dates.push_back(d);
    std::vector<std::int16_t> year(dates.size()), dayOfYear(dates.size());
    std::vector<std::uint8_t> month(dates.size()), weekday(dates.size());
    // A column left out is not written.
    ASSERT_TRUE(vok::decomposeDates(
        dates, {.year = year, .month = month, .weekday = weekday, .dayOfYear = dayOfYear}));
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const vok::DateParts p = vok::decomposeDate(dates[i]);
        ASSERT_EQ(year[i], p.year);
        ASSERT_EQ(month[i], p.month);
        ASSERT_EQ(weekday[i], p.dayOfWk);
        ASSERT_EQ(dayOfYear[i], p.dayOfYr);
    }
}

// ---- Threads ----------------------------------------------------------------------------------

TEST(Calendars, OneCalendarFromManyThreads) {
    // The ready calendars are built by whichever thread asks first; every thread must see the
    // same, whole calendar and get the answers one thread gets.
    std::vector<std::int32_t> answers(8);
    std::vector<std::thread> threads;
    // The index is captured by value, since the loop variable changes while threads run. Each
    // thread writes only its own element of answers and the vector is never resized, so no lock is
    // needed.
    for (std::size_t t = 0; t < answers.size(); ++t)
        threads.emplace_back([&answers, t] {
            const BusinessCalendar& us = vok::calendars::usFederal();
            // Counting through a copy checks that copies made at the same time in several threads
            // work as well as the shared calendar.
            const BusinessCalendar copy = us;
            std::int32_t sum = 0;
            // A step of 97 days is 13 weeks and 6 days, so the starting dates pass through every
            // weekday. Some 151 counts of fewer than 4000 each stay far below the limit of a
            // 32-bit sum.
            for (StandardDate d = dayOf(1990, 1, 1); d < dayOf(2030, 1, 1); d += 97)
                sum += vok::businessDayCount(d, d + 4000, copy).value();
            answers[t] = sum;
        });
    // The joins must come before answers is read; they make the writes of the threads visible
    // here.
    for (auto& th : threads) th.join();
    std::int32_t one = 0;
    for (StandardDate d = dayOf(1990, 1, 1); d < dayOf(2030, 1, 1); d += 97)
        one += vok::businessDayCount(d, d + 4000, vok::calendars::usFederal()).value();
    for (const std::int32_t a : answers) EXPECT_EQ(a, one);
}

}  // namespace
