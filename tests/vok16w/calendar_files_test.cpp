// Calendar definitions: each rule kind against known days, the observances and substitutes,
// week-mask periods and make-up working days against a day-by-day walk, entries, refusals with
// their place in the text, the registry, calendars as values, and the reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "date_test_support.h"
#include "runtime/civil_date.h"
#include "vok16w/calendars.h"

namespace {

using vok::BusinessCalendar;
using vok::BusinessDayRoll;
using vok::CalendarError;
using vok::ReachPolicy;
using vok_test::dayOf;

const std::string kHead = "code = \"T\"\ntitle = \"Test\"\nkind = \"country\"\n";

// Parses head and body as one text under the name T.toml. The name matters: the parser refuses a
// file whose name disagrees with its code, so a caller that passes another head must keep the code
// "T".
BusinessCalendar parsed(const std::string& body, const std::string& head = kHead) {
    const vok::DefinitionResult r = vok::parseCalendar(head + body, "T.toml");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one. The failure is recorded with the parser's message, and the empty
    // calendar below keeps the test from dereferencing a missing one.
    EXPECT_TRUE(r) << r.error;
    return r ? *r.calendar : BusinessCalendar{};
}

// Lists the holidays of one calendar year in the order holidaysBetween gives them, over a range
// that excludes its end, so 1 January of the next year stays out. A holiday on a day the week mask
// leaves out is not in the list, which is why some expected lists below are empty.
std::vector<StandardDate> holidaysIn(const BusinessCalendar& cal, int year) {
    std::vector<StandardDate> out;
    for (const auto& h : vok::holidaysBetween(dayOf(year, 1, 1), dayOf(year + 1, 1, 1), cal).value())
        out.push_back(h.date);
    return out;
}

// The days are the complete list for that year, compared for equality: an empty list asserts that
// the rule yields nothing, and a second day asserts that it falls twice.
struct RuleCase {
    const char* rule;  // the keys of one [[holiday]] besides its name
    int year;
    std::vector<StandardDate> days;
};

// Every day of the week can be a business day here, so each rule's day shows as it falls.
TEST(CalendarFiles, RuleKindsOnKnownDays) {
    // Some cases sit on an edge. February 2024 has Thursdays on 1, 8, 15, 22 and 29 but Fridays
    // only on 2, 9, 16 and 23, so nth = 5 finds a day for one and none for the other. A negative
    // nth counts from the month's end. The on_or_after and on_or_before bounds include the date
    // itself, as with Friday 19 June 2026. A run of three days from 30 December reaches 1 January,
    // so each year also shows the tail of the run begun the year before.
    const RuleCase cases[] = {
        {"date = \"12-25\"", 2021, {dayOf(2021, 12, 25)}},
        {"date = \"02-29\"", 2023, {}},
        {"date = \"02-29\"", 2024, {dayOf(2024, 2, 29)}},
        {"month = 11\nweekday = \"Thu\"\nnth = 4", 2024, {dayOf(2024, 11, 28)}},
        {"month = 5\nweekday = \"Mon\"\nnth = -1", 2024, {dayOf(2024, 5, 27)}},
        {"month = 2\nweekday = \"Thu\"\nnth = 5", 2024, {dayOf(2024, 2, 29)}},
        {"month = 2\nweekday = \"Fri\"\nnth = 5", 2024, {}},
        // Midsummer Eve (SE) and Victoria Day (CA).
        {"weekday = \"Fri\"\non_or_after = \"06-19\"", 2024, {dayOf(2024, 6, 21)}},
        {"weekday = \"Fri\"\non_or_after = \"06-19\"", 2026, {dayOf(2026, 6, 19)}},
        {"weekday = \"Mon\"\non_or_before = \"05-24\"", 2024, {dayOf(2024, 5, 20)}},
        {"weekday = \"Mon\"\non_or_before = \"05-24\"", 2021, {dayOf(2021, 5, 24)}},
        {"easter = -2", 2024, {dayOf(2024, 3, 29)}},
        {"easter = 50", 2025, {dayOf(2025, 6, 9)}},
        // Orthodox Easter Sunday: 5 May 2024, 16 April 2023, 20 April 2025, 8 April 2029.
        {"orthodox_easter = 0", 2024, {dayOf(2024, 5, 5)}},
        {"orthodox_easter = -2", 2023, {dayOf(2023, 4, 14)}},
        {"orthodox_easter = 1", 2025, {dayOf(2025, 4, 21)}},
        {"orthodox_easter = 0", 2029, {dayOf(2029, 4, 8)}},
        // Spring Festival, Dragon Boat and Mid-Autumn as China announced them.
        {"chinese = \"01-01\"", 2024, {dayOf(2024, 2, 10)}},
        {"chinese = \"01-01\"", 2025, {dayOf(2025, 1, 29)}},
        {"chinese = \"05-05\"", 2024, {dayOf(2024, 6, 10)}},
        {"chinese = \"08-15\"", 2024, {dayOf(2024, 9, 17)}},
        {"chinese = \"08-15\"", 2023, {dayOf(2023, 9, 29)}},
        // Rosh Hashanah, Yom Kippur, Passover; Purim in Adar II of a leap year and in Adar.
        {"hebrew = \"Tishri 1\"", 2024, {dayOf(2024, 10, 3)}},
        {"hebrew = \"Tishri 10\"", 2023, {dayOf(2023, 9, 25)}},
        {"hebrew = \"Nisan 15\"", 2024, {dayOf(2024, 4, 23)}},
        {"hebrew = \"Adar 14\"", 2024, {dayOf(2024, 3, 24)}},
        {"hebrew = \"Adar 14\"", 2023, {dayOf(2023, 3, 7)}},
        {"hebrew = \"Adar I 14\"", 2023, {}},
        // Umm al-Qura: 1 Shawwal 1445 and 1446; the arithmetic calendar's 1 Ramadan 1445.
        {"islamic = \"10-01\"", 2024, {dayOf(2024, 4, 10)}},
        {"islamic = \"10-01\"", 2025, {dayOf(2025, 3, 30)}},
        {"islamic = \"09-01\"\nislamic_variant = \"civil\"", 2024, {dayOf(2024, 3, 11)}},
        // An Islamic day twice in one Gregorian year: 1 Muharram 1422 and 1423 in 2001? No:
        // 10 Dhu al-Hijjah in 2006 (10 January and 31 December).
        {"islamic = \"12-10\"", 2006, {dayOf(2006, 1, 10), dayOf(2006, 12, 31)}},
        // Japan's equinox days as announced.
        {"equinox = \"march\"", 2024, {dayOf(2024, 3, 20)}},
        {"equinox = \"march\"", 2025, {dayOf(2025, 3, 20)}},
        {"equinox = \"september\"", 2024, {dayOf(2024, 9, 22)}},
        {"equinox = \"september\"", 2025, {dayOf(2025, 9, 23)}},
        {"equinox = \"september\"", 2012, {dayOf(2012, 9, 22)}},
        {"equinox = \"march\"", 1979, {dayOf(1979, 3, 21)}},
        {"date = \"07-04\"\nfirst_year = 2025", 2024, {}},
        {"date = \"07-04\"\nlast_year = 2024", 2024, {dayOf(2024, 7, 4)}},
        {"date = \"07-04\"\nlast_year = 2024", 2025, {}},
        {"date = \"12-30\"\nlength = 3", 2024, {dayOf(2024, 1, 1), dayOf(2024, 12, 30),
                                                 dayOf(2024, 12, 31)}},
        {"date = \"12-30\"\nlength = 3", 2025, {dayOf(2025, 1, 1), dayOf(2025, 12, 30),
                                                 dayOf(2025, 12, 31)}},
    };
    for (const RuleCase& c : cases) {
        // A new calendar per case keeps the rules from affecting one another. The week mask has to
        // come before the [[holiday]] header, since in TOML a key after a table header belongs to
        // that table.
        const BusinessCalendar cal =
            parsed("weekmask = \"1111111\"\n[[holiday]]\nname = \"h\"\n" + std::string(c.rule) +
                   "\n");
        EXPECT_EQ(holidaysIn(cal, c.year), c.days) << c.rule << " in " << c.year;
    }
}

// One fixed date, 4 July, under one observance: the year decides which weekday it falls on, and
// the days are again the whole list for the year.
struct ObserveCase {
    const char* observe;
    int year;
    std::vector<StandardDate> days;
};

// The Saturday and Sunday years tell the observances apart. From Saturday 4 July 2026
// nearest_workday goes back to Friday 3, while next_workday and next_monday go on to Monday 6, and
// sunday_to_monday leaves it where the mask hides it. From Sunday 4 July 2027 nearest_workday goes
// forward to Monday 5 and previous_workday back to Friday 2.
TEST(CalendarFiles, ObservancesOverMondayToFriday) {
    // 4 July 2026 is a Saturday, 2027 a Sunday, 2024 a Thursday.
    const ObserveCase cases[] = {
        {"none", 2026, {}},
        {"none", 2024, {dayOf(2024, 7, 4)}},
        {"nearest_workday", 2026, {dayOf(2026, 7, 3)}},
        {"nearest_workday", 2027, {dayOf(2027, 7, 5)}},
        {"next_workday", 2026, {dayOf(2026, 7, 6)}},
        {"previous_workday", 2027, {dayOf(2027, 7, 2)}},
        {"sunday_to_monday", 2026, {}},
        {"sunday_to_monday", 2027, {dayOf(2027, 7, 5)}},
        {"next_monday", 2026, {dayOf(2026, 7, 6)}},
        {"next_monday", 2027, {dayOf(2027, 7, 5)}},
        {"substitute", 2026, {dayOf(2026, 7, 6)}},
        {"substitute", 2024, {dayOf(2024, 7, 4)}},
    };
    for (const ObserveCase& c : cases) {
        const BusinessCalendar cal = parsed("[[holiday]]\nname = \"h\"\ndate = \"07-04\"\nobserve = \"" +
                                            std::string(c.observe) + "\"\n");
        EXPECT_EQ(holidaysIn(cal, c.year), c.days) << c.observe << " in " << c.year;
    }
}

// England's Christmas and Boxing Day: the substitute is the first weekday that is no holiday
// yet, the days taken in date order; two next_workday rules would both land on the Monday.
TEST(CalendarFiles, SubstitutesTakeTheNextFreeDay) {
    // In 2021 Christmas Day is a Saturday and takes Monday 27 December. Boxing Day, the Sunday,
    // finds that Monday taken and goes on to Tuesday 28. In 2020 Christmas Day stays on its Friday
    // and only Saturday's Boxing Day moves, to Monday 28.
    const BusinessCalendar cal = parsed(R"t(
[[holiday]]
name = "Christmas Day"
date = "12-25"
observe = "substitute"

[[holiday]]
name = "Boxing Day"
date = "12-26"
observe = "substitute"
)t");
    const std::pair<int, std::vector<StandardDate>> cases[] = {
        {2021, {dayOf(2021, 12, 27), dayOf(2021, 12, 28)}},  // Saturday, Sunday
        {2022, {dayOf(2022, 12, 26), dayOf(2022, 12, 27)}},  // Sunday, Monday
        {2016, {dayOf(2016, 12, 26), dayOf(2016, 12, 27)}},  // Sunday, Monday
        {2020, {dayOf(2020, 12, 25), dayOf(2020, 12, 28)}},  // Friday, Saturday
        {2024, {dayOf(2024, 12, 25), dayOf(2024, 12, 26)}},
    };
    for (const auto& [year, days] : cases) EXPECT_EQ(holidaysIn(cal, year), days) << year;
    // The dates alone would not show which holiday took which day, so the names are checked too.
    // The range ends on 29 December, which is excluded, and so covers just the two substitutes.
    const auto names = vok::holidaysBetween(dayOf(2021, 12, 27), dayOf(2021, 12, 29), cal).value();
    // ASSERT, because the lines below index into the list and a shorter one would be read past its
    // end.
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names[0].name, "Christmas Day");
    EXPECT_EQ(names[1].name, "Boxing Day");
}

// The weekdays in substitute_when are those a holiday moves away from, and the entry "holiday"
// adds the case of falling on another holiday. A holiday that meets none of the conditions stays
// on its date, and if that date is outside the week mask it drops out of the list, as Saturday 3
// May 2025 does.
TEST(CalendarFiles, SubstituteWhenNarrowsWhatMoves) {
    // Japan: only a Sunday holiday gets a substitute, over a Monday-to-Friday week; Korea: a
    // holiday on another holiday moves as well.
    const BusinessCalendar japan = parsed(R"t(
[[holiday]]
name = "Constitution Day"
date = "05-03"
observe = "substitute"
substitute_when = ["Sun"]

[[holiday]]
name = "Greenery Day"
date = "05-04"
observe = "substitute"
substitute_when = ["Sun"]

[[holiday]]
name = "Children's Day"
date = "05-05"
observe = "substitute"
substitute_when = ["Sun"]
)t");
    // 2020: 3 May a Sunday, 4 and 5 May holidays: the substitute is Wednesday 6 May.
    EXPECT_EQ(holidaysIn(japan, 2020),
              (std::vector<StandardDate>{dayOf(2020, 5, 4), dayOf(2020, 5, 5), dayOf(2020, 5, 6)}));
    // 2025: 3 May a Saturday (no substitute), 4 May a Sunday: Tuesday 6 May.
    EXPECT_EQ(holidaysIn(japan, 2025), (std::vector<StandardDate>{dayOf(2025, 5, 5), dayOf(2025, 5, 6)}));
    // One of the two holidays keeps the shared Monday and the other moves. Were both to move,
    // Monday 5 May would be missing from the list; were neither to move, Tuesday 6 May would be.
    const BusinessCalendar korea = parsed(R"t(
[[holiday]]
name = "Children's Day"
date = "05-05"
observe = "substitute"
substitute_when = ["Sat", "Sun", "holiday"]

[[holiday]]
name = "Buddha's Birthday"
chinese = "04-08"
observe = "substitute"
substitute_when = ["Sat", "Sun", "holiday"]
)t");
    // 2025: both on Monday 5 May; one substitute on Tuesday 6 May.
    EXPECT_EQ(holidaysIn(korea, 2025), (std::vector<StandardDate>{dayOf(2025, 5, 5), dayOf(2025, 5, 6)}));
}

// A relative rule refers to another by its id, not its name, and may itself be referred to. The
// chain here runs from Thursday 28 November 2024 to Friday 29 and on to Saturday 30, so a rule has
// to be worked out after the one it leans on.
TEST(CalendarFiles, RelativeAndBetweenRules) {
    // Saturday is in the mask because the last link of the chain is a Saturday, which a
    // Monday-to-Friday calendar would not list.
    const BusinessCalendar cal = parsed(R"t(
weekmask = "1111110"
[[holiday]]
name = "Thanksgiving"
id = "thanksgiving"
month = 11
weekday = "Thu"
nth = 4

[[holiday]]
name = "Day after Thanksgiving"
id = "after"
relative_to = "thanksgiving"
offset = 1

[[holiday]]
name = "Two after"
relative_to = "after"
offset = 1

[[holiday]]
name = "Respect for the Aged Day"
month = 9
weekday = "Mon"
nth = 3

[[holiday]]
name = "Autumnal Equinox Day"
equinox = "september"

[[holiday]]
name = "Citizens' Holiday"
between_holidays = true
)t");
    // The equinox of 2024 is Sunday 22 September, outside the mask and so not listed. It is also
    // six days after Monday 16, so the between_holidays rule finds no single day enclosed by two
    // holidays and adds nothing.
    EXPECT_EQ(holidaysIn(cal, 2024), (std::vector<StandardDate>{dayOf(2024, 9, 16), 
                                                                dayOf(2024, 11, 28), dayOf(2024, 11, 29),
                                                                dayOf(2024, 11, 30)}));
    // 2009 and 2015: Monday 21 and Wednesday 23 September hold Tuesday 22 between them.
    const auto sep2015 = vok::holidaysBetween(dayOf(2015, 9, 21), dayOf(2015, 9, 24), cal).value();
    // The middle entry is read by index below, so the count must hold first.
    ASSERT_EQ(sep2015.size(), 3U);
    EXPECT_EQ(sep2015[1].date, dayOf(2015, 9, 22));
    // The name shows that the between_holidays rule made this day, not one of its neighbours
    // stretched over it.
    EXPECT_EQ(sep2015[1].name, "Citizens' Holiday");
    EXPECT_EQ(vok::isBusinessDay(dayOf(2009, 9, 22), cal).value(), false);
    // The day after a lone holiday stays a business day: a day needs a holiday on both sides, and
    // Wednesday 18 September 2024 is none.
    EXPECT_EQ(vok::isBusinessDay(dayOf(2024, 9, 17), cal).value(), true);
}

// A rule with only_if keeps its day when the condition holds and otherwise gives none; it does not
// move to another date.
TEST(CalendarFiles, OnlyIf) {
    const BusinessCalendar cal = parsed(R"t(
[[holiday]]
name = "Christmas Day"
date = "12-25"

[[holiday]]
name = "Christmas Eve"
date = "12-24"
only_if = "business_day"

[[holiday]]
name = "Boxing Day"
date = "12-26"
only_if = "weekday"
)t");
    // 2024: Tuesday 24, Thursday 26; 2021: Friday 24, Sunday 26 (no day: weekday only).
    EXPECT_EQ(holidaysIn(cal, 2024),
              (std::vector<StandardDate>{dayOf(2024, 12, 24), dayOf(2024, 12, 25), dayOf(2024, 12, 26)}));
    // Christmas Day 2021 is a Saturday, which the default mask leaves out, so only Friday 24
    // December remains in the list.
    EXPECT_EQ(holidaysIn(cal, 2021), (std::vector<StandardDate>{dayOf(2021, 12, 24)}));
}

// Dated entries edit what the rules give for one year and leave the rules in force for the others.
// A move and a removal need a holiday on their date, which is why they name days the two bank
// holiday rules produce: 30 May 2022 is the last Monday of May, and 4 May 2020 the first.
TEST(CalendarFiles, OneOffsMovesRemovalsAndWorkingDays) {
    const BusinessCalendar cal = parsed(R"t(
[[holiday]]
name = "Spring bank holiday"
month = 5
weekday = "Mon"
nth = -1

[[holiday]]
name = "Early May bank holiday"
month = 5
weekday = "Mon"
nth = 1

[[one_off]]
date = 2022-06-03
name = "Platinum Jubilee bank holiday"

[[one_off]]
date = 2024-01-02
name = "Two days"
length = 2

[[moved]]
from = 2022-05-30
to = 2022-06-02
reason = "moved for the Platinum Jubilee"

[[removed]]
date = 2020-05-04
reason = "moved to 8 May"

[[one_off]]
date = 2020-05-08
name = "Early May bank holiday (VE day)"

[[working_day]]
date = 2024-02-04
reason = "make-up day"
)t");
    // The move takes Monday 30 May away and puts Thursday 2 June in its place, next to the one-off
    // on Friday 3 June. The first Monday, 2 May, is untouched.
    EXPECT_EQ(holidaysIn(cal, 2022), (std::vector<StandardDate>{dayOf(2022, 5, 2), dayOf(2022, 6, 2),
                                                                dayOf(2022, 6, 3)}));
    // The removal takes out 4 May, the one-off adds Friday 8 May, and the last Monday of the
    // month, 25 May, still comes from its rule.
    EXPECT_EQ(holidaysIn(cal, 2020), (std::vector<StandardDate>{dayOf(2020, 5, 8), dayOf(2020, 5, 25)}));
    const auto moved = vok::holidaysBetween(dayOf(2022, 6, 2), dayOf(2022, 6, 3), cal).value();
    ASSERT_EQ(moved.size(), 1U);
    // A moved day carries the name of the holiday it came from; the reason given with the move
    // does not replace it.
    EXPECT_EQ(moved[0].name, "Spring bank holiday");
    // This is the second day of the one-off with length = 2, which begins on 2 January.
    EXPECT_EQ(vok::isBusinessDay(dayOf(2024, 1, 3), cal).value(), false);
    EXPECT_EQ(vok::isBusinessDay(dayOf(2024, 2, 4), cal).value(), true);  // a Sunday worked
    // The end is excluded. Thursday 1, Friday 2, Sunday 4, Monday 5, Tuesday 6 and Wednesday 7
    // February make six; without the make-up Sunday it would be five.
    EXPECT_EQ(vok::businessDayCount(dayOf(2024, 2, 1), dayOf(2024, 2, 8), cal).value(), 6);
    // One step from Friday lands on the worked Sunday, so offsets count make-up days just as the
    // counts do. The start is a business day itself, so the roll has nothing to settle.
    EXPECT_EQ(vok::businessDayOffset(dayOf(2024, 2, 2), 1, BusinessDayRoll::Raise, cal).value(),
              dayOf(2024, 2, 4));
}

// A calendar with every complication, against a walk over its days with isBusinessDay: the
// counts, offsets under every roll, and the batch forms.
TEST(CalendarFiles, PeriodsAndWorkingDaysAgreeWithAWalk) {
    // A mask reads from Monday to Sunday, so "1111001" rests on Friday and Saturday. The first
    // period has no beginning and the last no end, which lets the walk start in 2018 and run
    // through 2026. Both make-up days fall on days that their period's mask leaves out, as the
    // parser requires.
    const BusinessCalendar cal = parsed(R"t(
weekmask = [
  { days = "1111001", until = 2021-12-31 },
  { days = "1111100", from = 2022-01-01, until = 2023-06-30 },
  { days = "1111110", from = 2023-07-01 },
]
[[holiday]]
name = "New Year"
date = "01-01"
observe = "next_workday"

[[holiday]]
name = "Eid al-Fitr"
islamic = "10-01"
length = 3

[[working_day]]
date = 2021-12-31
reason = "a Friday worked"

[[working_day]]
date = 2023-01-08
reason = "a Sunday worked"
)t");
    EXPECT_EQ(vok::workingDaysBetween(dayOf(2021, 1, 1), dayOf(2024, 1, 1), cal).value(),
              (std::vector<StandardDate>{dayOf(2021, 12, 31), dayOf(2023, 1, 8)}));
    // The until date belongs to its period, so the mask changes between 31 December and 1 January,
    // not a day earlier.
    EXPECT_EQ(vok::weekMaskOn(dayOf(2021, 12, 31), cal)->text(), "1111001");
    EXPECT_EQ(vok::weekMaskOn(dayOf(2022, 1, 1), cal)->text(), "1111100");
    // Asked without a date, the calendar gives the mask of its last period.
    EXPECT_EQ(cal.weekMask().text(), "1111110");
    const StandardDate first = dayOf(2018, 1, 1), last = dayOf(2027, 1, 1);
    // The Friday-Saturday weekend until 2021, Saturday-Sunday after.
    EXPECT_EQ(vok::isBusinessDay(dayOf(2021, 12, 24), cal).value(), false);  // Friday
    EXPECT_EQ(vok::isBusinessDay(dayOf(2021, 12, 26), cal).value(), true);   // Sunday
    EXPECT_EQ(vok::isBusinessDay(dayOf(2021, 12, 31), cal).value(), true);   // worked
    EXPECT_EQ(vok::isBusinessDay(dayOf(2022, 1, 7), cal).value(), true);     // Friday
    EXPECT_EQ(vok::isBusinessDay(dayOf(2022, 1, 9), cal).value(), false);    // Sunday
    EXPECT_EQ(vok::isBusinessDay(dayOf(2023, 7, 8), cal).value(), true);     // Saturday
    std::vector<StandardDate> business;  // business days in [first, last)
    // Entry i holds the number of business days in [first, first + i). The extra slot is for last
    // itself, so that a range ending there can be looked up too.
    std::vector<int> before(static_cast<std::size_t>(last - first + 1));
    // This walk is the reference for the rest of the test and asks only isBusinessDay, one day at
    // a time. That routine is pinned by the known days above, so an error there should not pass
    // unseen into both sides of the comparison.
    for (StandardDate d = first; d < last; ++d) {
        before[static_cast<std::size_t>(d - first)] = static_cast<int>(business.size());
        if (vok::isBusinessDay(d, cal).value()) business.push_back(d);
    }
    // The loop stops before last, so its slot, the total, is filled here.
    before.back() = static_cast<int>(business.size());
    // The fixed seed makes a failing pair come up again on the next run with the same standard
    // library.
    std::mt19937 rng(7);
    // The margin keeps the indices below inside the business list. The earliest start, 10 February
    // 2018, has 28 business days before it, so even a backward roll and 25 steps back reach index
    // 28 - 1 - 25 = 2. A wider step range needs a wider margin.
    std::uniform_int_distribution<StandardDate> day(first + 40, last - 41);
    std::uniform_int_distribution<int> step(-25, 25);
    std::vector<StandardDate> as, bs, starts;
    std::vector<std::int32_t> offsets;
    for (int i = 0; i < 3000; ++i) {
        const StandardDate a = day(rng), b = day(rng);
        as.push_back(a);
        bs.push_back(b);
        // With running totals the count over [a, b) is one subtraction. It turns negative when b
        // comes before a, and since the pairs are drawn in either order, that sign is tested as
        // well.
        const int expected = before[static_cast<std::size_t>(b - first)] -
                             before[static_cast<std::size_t>(a - first)];
        ASSERT_EQ(vok::businessDayCount(a, b, cal).value(), expected) << a << " " << b;
        const int n = step(rng);
        starts.push_back(a);
        offsets.push_back(n);
        const int k = before[static_cast<std::size_t>(a - first)];  // the next business day's index
        // before[] counts the days strictly earlier than a, so business[k] is a itself when a is a
        // business day and a later day when it is not.
        const bool isBusiness = business[static_cast<std::size_t>(k)] == a;
        const StandardDate forward = business[static_cast<std::size_t>(k + n)];
        // On a business day both rolls start at index k. Otherwise Forward starts at k and
        // Backward at k - 1: for a day off with k = 28 and n = 1, Forward ends at index 29 and
        // Backward at 28.
        const StandardDate backward = business[static_cast<std::size_t>(k - (isBusiness ? 0 : 1) + n)];
        EXPECT_EQ(vok::businessDayOffset(a, n, BusinessDayRoll::Forward, cal).value(), forward);
        EXPECT_EQ(vok::businessDayOffset(a, n, BusinessDayRoll::Backward, cal).value(), backward);
    }
    // The batch forms write into storage the caller provides, so the outputs are sized to the
    // inputs before the calls.
    std::vector<std::int32_t> counts(as.size());
    ASSERT_TRUE(vok::businessDayCount(as, bs, cal, counts));
    std::vector<bool> flags(as.size());
    // A plain array, because std::vector<bool> packs its elements into bits and has no bool
    // storage a span could refer to.
    std::unique_ptr<bool[]> out(new bool[as.size()]);
    ASSERT_TRUE(vok::isBusinessDay(as, cal, std::span<bool>(out.get(), as.size())));
    std::vector<StandardDate> moved(as.size());
    ASSERT_TRUE(vok::businessDayOffset(starts, offsets, BusinessDayRoll::Forward, cal, moved));
    // The batch results are held against the single calls, whose counts and offsets were checked
    // against the walk above.
    for (std::size_t i = 0; i < as.size(); ++i) {
        EXPECT_EQ(counts[i], vok::businessDayCount(as[i], bs[i], cal).value());
        EXPECT_EQ(out[i], vok::isBusinessDay(as[i], cal).value());
        EXPECT_EQ(moved[i], vok::businessDayOffset(starts[i], offsets[i], BusinessDayRoll::Forward, cal).value());
    }
}

// The body is put after kHead, so its lines count from 4. The message is looked for anywhere in
// the error, so it may be a fragment when the exact place is not at issue.
struct BadCase {
    const char* body;
    const char* message;  // what the error must hold, after "T.toml:"
};

// What explainDays says of each day agrees with the routines that answer one question each,
// across week-mask periods, make-up days and estimated lunar days; the reasons are the file's.
TEST(CalendarFiles, ExplainDaysAgreesDayByDay) {
    const BusinessCalendar cal = parsed(R"t(
weekmask = [
  { days = "1111001", until = 2021-12-31 },
  { days = "1111100", from = 2022-01-01 },
]
[[holiday]]
name = "New Year"
date = "01-01"
observe = "next_workday"

[[holiday]]
name = "Eid al-Fitr"
islamic = "10-01"
length = 2
estimated = true

[[working_day]]
date = 2021-12-31
reason = "a Friday worked"
)t");
    const StandardDate first = dayOf(2019, 1, 1), last = dayOf(2025, 1, 1);
    const auto days = vok::explainDays(first, last, cal);
    ASSERT_TRUE(days);
    // There is one entry per day, holidays or not, so a day's entry is found by its distance from
    // first. The loop and the lambda below both index that way.
    ASSERT_EQ(days->size(), static_cast<std::size_t>(last - first));
    const auto working = vok::workingDaysBetween(first, last, cal).value();
    const auto holidays = vok::holidaysBetween(first, last, cal).value();
    // Counts the holidays the loop really compared. Without it, an empty holiday list would let
    // the name checks pass without comparing anything.
    int named = 0;
    for (StandardDate d = first; d < last; ++d) {
        const vok::DayReason& r = (*days)[static_cast<std::size_t>(d - first)];
        SCOPED_TRACE(d);
        EXPECT_EQ(r.business, vok::isBusinessDay(d, cal).value());
        // The weekend flag speaks of the week mask alone. Friday 31 December 2021 is therefore
        // weekend, workingDay and business all at once, and code that takes weekend to mean closed
        // would be wrong on such a day.
        EXPECT_EQ(r.weekend, !vok::weekMaskOn(d, cal)->contains(
                                 static_cast<vok::Weekday>(rt::weekday(d))));
        EXPECT_EQ(r.workingDay, std::find(working.begin(), working.end(), d) != working.end());
        EXPECT_EQ(r.estimated, vok::isEstimated(d, cal).value());
        const auto h = std::find_if(holidays.begin(), holidays.end(),
                                    [d](const vok::NamedHoliday& n) { return n.date == d; });
        if (h != holidays.end()) {
            EXPECT_EQ(r.holiday, h->name);
            ++named;
        }
        // An ordinary business day must name no holiday. Make-up days are left out of this check.
        if (r.business && !r.workingDay) EXPECT_TRUE(r.holiday.empty());
    }
    EXPECT_GT(named, 12);  // six New Years and the Eid days the mask works
    // Returns a reference into the list above, valid while that list lives. The date must lie in
    // [first, last), as the index is not checked.
    const auto at = [&](int y, int m, int d) -> const vok::DayReason& {
        return (*days)[static_cast<std::size_t>(dayOf(y, m, d) - first)];
    };
    EXPECT_EQ(at(2021, 12, 31).reason, "a Friday worked");
    EXPECT_TRUE(at(2021, 12, 24).weekend);   // a Friday of the first period
    EXPECT_FALSE(at(2021, 12, 26).weekend);  // a Sunday of the first period
    EXPECT_EQ(at(2022, 1, 3).holiday, "New Year");  // Saturday's New Year, observed Monday
    // The estimated flag belongs to the rule that sets it: New Year, in the same calendar as the
    // estimated lunar days, stays firm.
    EXPECT_FALSE(at(2022, 1, 3).estimated);
    // Refused as the other routines refuse.
    EXPECT_EQ(vok::explainDays(vok::kNotADate, first, cal).error(), CalendarError::NotADate);
    // An empty range is a valid question with an empty answer, unlike a value that is not a date.
    EXPECT_EQ(vok::explainDays(first, first, cal)->size(), 0U);
}

TEST(CalendarFiles, RefusedWithTheirPlace) {
    const BadCase cases[] = {
        {"colour = \"red\"\n", "4:1: unknown key 'colour' in the definition"},
        {"[[holiday]]\nname = \"x\"\ndate = \"02-30\"\n", "6:8: 'date' = \"02-30\" is no day"},
        {"[[one_off]]\ndate = 2023-02-29\nname = \"x\"\n", "5:"},
        {"[[holiday]]\nname = \"x\"\nrelative_to = \"nothing\"\n", "4:1: 'relative_to' names no rule"},
        {"[[holiday]]\nname = \"a\"\nid = \"a\"\nrelative_to = \"b\"\n[[holiday]]\nname = \"b\"\n"
         "id = \"b\"\nrelative_to = \"a\"\n",
         "form a cycle"},
        {"[[holiday]]\nname = \"x\"\ndate = \"01-01\"\nfirst_year = 2000\nlast_year = 1999\n",
         "8:13: 'last_year' 1999 is before 'first_year' 2000"},
        {"[[one_off]]\ndate = 2022-06-03\nname = \"a\"\n[[one_off]]\ndate = 2022-06-03\nname = "
         "\"b\"\n",
         "7:1: a one-off day contradicts a one-off day on the same day"},
        {"[[moved]]\nfrom = 2022-05-30\nto = 2022-06-02\n", "4:1: 'from' of a move is no holiday"},
        {"[[removed]]\ndate = 2020-05-04\n", "4:1: a removed day is no holiday"},
        {"[[holiday]]\nname = \"x\"\ndate = \"01-07\"\n[[working_day]]\ndate = 2024-01-07\n",
         "a working day falls on a holiday"},
        {"[[working_day]]\ndate = 2024-01-08\n", "a working day is a day the week mask already holds"},
        {"weekmask = [ { days = \"1111100\", until = 2021-12-30 }, { days = \"1111001\", from = "
         "2022-01-01 } ]\n",
         "a period begins the day after the one before it ends"},
        {"weekmask = \"0000000\"\n", "a week mask holds at least one day"},
        {"[[holiday]]\nname = \"x\"\ndate = \"01-01\"\neaster = 1\n", "picks its day one way only"},
        {"[[holiday]]\nname = \"x\"\ndate = \"01-01\"\nobserve = \"sometimes\"\n",
         "'observe' = \"sometimes\" is none of"},
        {"[[holiday]]\nname = \"x\"\nhebrew = \"Nisan\"\n", "'hebrew' is a month's name and a day"},
        {"since = 2000\nreach = 1999\n", "'reach' 1999 is before 'since' 2000"},
        {"[[holiday]]\nname = \"x\"\nmonth = 13\nweekday = \"Mon\"\nnth = 1\n", "'month' is 13"},
        {"time_zone = \"Asia/Tokyo\"\n", "unknown key 'time_zone'"},
        {"[[holiday\n", "4:"},
        {"x = 1 \u00a1\n", "4:7: a character beyond ASCII outside a text or a comment"},
    };
    for (const BadCase& c : cases) {
        const vok::DefinitionResult r = vok::parseCalendar(kHead + c.body, "T.toml");
        ASSERT_FALSE(r) << c.body;
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the error begins with the file's name.
        EXPECT_EQ(r.error.rfind("T.toml:", 0), 0U) << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error << "\nwanted: " << c.message;
    }
    // The same head is accepted elsewhere as T.toml, so the name is what gets it refused here.
    const vok::DefinitionResult wrongName = vok::parseCalendar(kHead, "GB.toml");
    EXPECT_NE(wrongName.error.find("'code' is \"T\" in the file GB.toml"), std::string::npos)
        << wrongName.error;
    // A market's file takes its sessions' keys.
    EXPECT_TRUE(vok::parseCalendar("code = \"M\"\ntitle = \"M\"\nkind = \"market\"\n"
                                   "time_zone = \"Asia/Tokyo\"\n[[hours]]\nopen = \"09:00\"\n",
                                   "M.toml"));
}

TEST(CalendarFiles, Registry) {
    const std::vector<std::string> names = vok::calendars::names();
    for (const char* code : {"US", "TARGET"})
        EXPECT_NE(std::find(names.begin(), names.end(), code), names.end()) << code;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // An unknown code comes back as an error that repeats the code and offers near ones, so a
    // caller can show it as it is.
    const vok::DefinitionResult unknown = vok::calendars::find("UX");
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.error.find("\"UX\""), std::string::npos);
    EXPECT_NE(unknown.error.find("nearest: "), std::string::npos) << unknown.error;
    // The space before the code keeps a longer code that merely ends in US from satisfying the
    // search.
    EXPECT_NE(unknown.error.find(" US"), std::string::npos) << unknown.error;
    EXPECT_EQ(vok::calendars::find("US")->code(), "US");
    // The files keep every answer of the rules they replaced, over every year.
    const auto us = BusinessCalendar::create(vok::WeekMask{}, {}, vok::calendars::usFederalRules());
    const auto target = BusinessCalendar::create(vok::WeekMask{}, {}, vok::calendars::targetRules());
    // Compares the holidays of two calendars one by one, with holidayName(i) naming the i-th entry
    // of holidays(). The sizes are compared first so that the index stays valid in both. ASSERT
    // leaves only the lambda, so the second comparison runs even if the first fails.
    const auto same = [](const BusinessCalendar& a, const BusinessCalendar& b) {
        const auto x = a.holidays(), y = b.holidays();
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            ASSERT_EQ(x[i], y[i]);
            ASSERT_EQ(a.holidayName(i), b.holidayName(i));
        }
    };
    same(vok::calendars::usFederal(), us.value());
    same(vok::calendars::target(), target.value());
}

TEST(CalendarFiles, CalendarsAreValues) {
    const BusinessCalendar& us = vok::calendars::usFederal();
    const StandardDate friday = dayOf(2024, 7, 5);
    // An edit returns a new calendar. The checks that follow hold it against the original, which
    // still works on Friday 5 July 2024 and no longer equals it.
    const auto more = us.withHolidays(std::vector<StandardDate>{friday});
    ASSERT_TRUE(more);
    EXPECT_TRUE(vok::isBusinessDay(friday, us).value());
    EXPECT_FALSE(vok::isBusinessDay(friday, *more).value());
    EXPECT_FALSE(*more == us);
    const auto back = more->withoutHolidays(std::vector<StandardDate>{friday});
    // Adding a day and taking it away again gives an equal calendar: equality does not remember
    // the edits that led there.
    EXPECT_TRUE(*back == us);
    // Removing a day removes that one date and not the rule behind it, so 4 July is worked in 2024
    // and still a holiday in 2025.
    const auto fewer = us.withoutHolidays(std::vector<StandardDate>{dayOf(2024, 7, 4)});
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2024, 7, 4), *fewer).value());
    EXPECT_FALSE(vok::isBusinessDay(dayOf(2025, 7, 4), *fewer).value());
    // A day past the last calendar date makes the whole edit fail; it is not dropped silently.
    EXPECT_FALSE(us.withHolidays(std::vector<StandardDate>{vok::kLastCalendarDate + 1}));
    // Each definition read back gives an equal calendar, and only an equal one.
    for (const BusinessCalendar& cal : {us, *more, *fewer, vok::calendars::target(),
                                        BusinessCalendar::create("1111011", std::vector<StandardDate>{friday}).value()}) {
        // The calendars in this loop have different codes and share this one name, so the check of
        // code against file name does not stop them here.
        const vok::DefinitionResult again = vok::parseCalendar(cal.definition(), "<definition>");
        ASSERT_TRUE(again) << again.error << "\n" << cal.definition();
        EXPECT_TRUE(*again.calendar == cal) << cal.definition();
    }
    // A market's made text keeps its sessions.
    const BusinessCalendar xnys = vok::calendars::find("XNYS")->withHolidays({}).value();
    const std::string text = xnys.definition();
    EXPECT_NE(text.find("time_zone = \"America/New_York\""), std::string::npos) << text;
    EXPECT_NE(text.find("[[hours]]"), std::string::npos) << text;
    // The text is read under the file's real name, so this also shows that the edited calendar
    // kept its code.
    EXPECT_TRUE(vok::parseCalendar(text, "XNYS.toml").value() == xnys);
    EXPECT_FALSE(us == vok::calendars::target());
    // The reach policy is part of a calendar's value: the same holidays under another policy do
    // not compare equal.
    EXPECT_FALSE(us == us.withReachPolicy(ReachPolicy::Raise));
}

// Two things make a day estimated: lying outside the years from since to reach, whatever the rule,
// or coming from a rule past its confirmed_until year. The dates are chosen to meet one of these
// or neither.
TEST(CalendarFiles, ReachAndEstimates) {
    const BusinessCalendar cal = parsed(R"t(
since = 2000
reach = 2025
[[holiday]]
name = "Day"
date = "03-04"

[[holiday]]
name = "Sighted"
islamic = "10-01"
confirmed_until = 2023
)t");
    const StandardDate inside = dayOf(2024, 3, 4), past = dayOf(2027, 3, 4);
    EXPECT_FALSE(vok::isEstimated(inside, cal).value());
    EXPECT_TRUE(vok::isEstimated(past, cal).value());
    // The years before since count as estimated just as those after reach do.
    EXPECT_TRUE(vok::isEstimated(dayOf(1999, 3, 4), cal).value());
    EXPECT_TRUE(vok::isEstimated(dayOf(2024, 4, 10), cal).value());  // Eid al-Fitr 1445
    // The mark is on the holiday, not on its year: the day after an estimated one is firm as long
    // as it lies within the reach.
    EXPECT_FALSE(vok::isEstimated(dayOf(2024, 4, 11), cal).value());
    EXPECT_FALSE(vok::isEstimated(dayOf(2023, 4, 21), cal).value());  // confirmed
    // For a range, one estimated day is enough. The range over 2024 holds the unconfirmed 10
    // April, while that of 2023 holds only a confirmed one.
    EXPECT_TRUE(vok::reliesOnEstimate(dayOf(2024, 1, 1), dayOf(2024, 12, 31), cal).value());
    EXPECT_FALSE(vok::reliesOnEstimate(dayOf(2023, 1, 1), dayOf(2023, 12, 31), cal).value());
    // Past the reach: the rules (the default), an error, or the week mask alone.
    EXPECT_EQ(cal.reachPolicy(), ReachPolicy::Estimate);
    // 4 March 2027 is a Thursday, so only the holiday rule can close it. That makes it a day on
    // which the policies give different answers.
    EXPECT_FALSE(vok::isBusinessDay(past, cal).value());
    const BusinessCalendar raising = cal.withReachPolicy(ReachPolicy::Raise);
    EXPECT_EQ(vok::isBusinessDay(past, raising).error(), CalendarError::BeyondReach);
    EXPECT_EQ(vok::businessDayCount(inside, past, raising).error(), CalendarError::BeyondReach);
    // The start, 31 December 2025, is within the reach and only the day it leads to is not, so the
    // error depends on the days an offset walks into and not just on the one asked about.
    EXPECT_EQ(vok::businessDayOffset(dayOf(2025, 12, 31), 1, BusinessDayRoll::Raise, raising).error(),
              CalendarError::BeyondReach);
    // Within the reach the policy changes nothing. The excluded end keeps this range inside.
    EXPECT_EQ(vok::businessDayCount(inside, dayOf(2025, 1, 1), raising).value(),
              vok::businessDayCount(inside, dayOf(2025, 1, 1), cal).value());
    std::vector<StandardDate> days{inside, past, inside};
    std::vector<std::int32_t> counts(3);
    const vok::CalendarStatus status = vok::businessDayCount(days, days, raising, counts);
    EXPECT_EQ(status.error, CalendarError::BeyondReach);
    // The batch form reports the position of the first element it cannot answer, counted from 0:
    // the first day is fine, the second lies past the reach.
    EXPECT_EQ(status.index, 1U);
    const BusinessCalendar weekends = cal.withReachPolicy(ReachPolicy::Weekends);
    EXPECT_TRUE(vok::isBusinessDay(past, weekends).value());
    // Within the reach the Weekends policy still applies the holiday rules.
    EXPECT_FALSE(vok::isBusinessDay(inside, weekends).value());
}

// Expansions grow as far-apart years are asked, from several threads at once; every answer
// is the one the whole range gives.
TEST(CalendarFiles, LazyExpansionFromThreads) {
    const std::string text = vok::calendars::usFederal().definition();
    const BusinessCalendar whole = vok::parseCalendar(text, "US.toml").value();
    (void)whole.holidays();  // the whole range at once
    const BusinessCalendar lazy = vok::parseCalendar(text, "US.toml").value();
    std::vector<std::thread> threads;
    // Each thread adds to its own element only, so no lock is needed. The totals are judged after
    // the join, in the test's own thread.
    std::vector<int> wrong(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // A seed per thread sends the threads to different years, so the lazy calendar is
            // asked to grow in different places at the same time.
            std::mt19937 rng(static_cast<unsigned>(t));
            std::uniform_int_distribution<StandardDate> day(vok::kFirstCalendarDate + 10,
                                                            vok::kLastCalendarDate - 10);
            for (int i = 0; i < 4000; ++i) {
                const StandardDate a = day(rng), b = a + static_cast<StandardDate>(rng() % 4000);
                // The range may be up to 3999 days long, and a start close to the end of the
                // calendar would run past it, so the end is held to the last valid date.
                const StandardDate c = std::min(b, vok::kLastCalendarDate);
                wrong[static_cast<std::size_t>(t)] +=
                    vok::businessDayCount(a, c, lazy).value() != vok::businessDayCount(a, c, whole).value();
                // Near the end of the calendar 300 business days do not fit and the offset has no
                // value. Both sides then become 0 and agree, while a failure on one side only
                // still counts as wrong.
                wrong[static_cast<std::size_t>(t)] +=
                    vok::businessDayOffset(a, 300, BusinessDayRoll::Forward, lazy).value_or(0) !=
                    vok::businessDayOffset(a, 300, BusinessDayRoll::Forward, whole).value_or(0);
            }
        });
    // All threads must have finished before the totals are read below, and before the calendars
    // and totals they refer to go out of scope.
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << t;
}

}  // namespace

namespace {

// A based-on definition starts from its base: drop leaves rules out, working_days = false the
// base's working days, and its own rules may follow the base's.
TEST(CalendarFiles, BasedOnAnotherCalendar) {
    // Neither "summer", "early_may" nor "boxing_day" is defined in this text: they are ids of
    // rules in GB, and drop and relative_to find them there. Renaming an id in the base would
    // break the definitions built on it.
    const std::string market = R"t(code = "XT"
title = "A market on GB"
kind = "market"
based_on = "GB"
drop = ["summer", "early_may"]
working_days = false

[[holiday]]
name = "Day after Boxing Day"
relative_to = "boxing_day"
offset = 1
)t";
    const vok::DefinitionResult r = vok::parseCalendar(market, "XT.toml");
    ASSERT_TRUE(r) << r.error;
    const BusinessCalendar& gb = vok::calendars::find("GB").value();
    // A definition that sets no since of its own takes the base's.
    EXPECT_EQ(r->since(), gb.since());
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2024, 8, 26), *r).value());   // summer, dropped
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2024, 5, 6), *r).value());    // early May, dropped
    EXPECT_FALSE(vok::isBusinessDay(dayOf(2022, 9, 19), *r).value());  // the base's one-off
    // 27 December 2024 is a Friday closed only by the market's own rule, one day after the base's
    // Boxing Day.
    EXPECT_FALSE(vok::isBusinessDay(dayOf(2024, 12, 27), *r).value());
    const vok::DefinitionResult again = vok::parseCalendar(r->definition(), "XT.toml");
    ASSERT_TRUE(again) << again.error;
    EXPECT_TRUE(*again.calendar == *r);
    EXPECT_TRUE(r->withHolidays({}).value() == *r);  // the made text reads back the same
    // The places show how fine they are: the unknown base is marked at its value, column 12, and
    // the unknown rule at its element inside the list, column 9, not at the key.
    const BadCase bad[] = {
        {"based_on = \"ZZ\"\n", "4:12: no calendar has the code \"ZZ\""},
        {"based_on = \"GB\"\ndrop = [\"nothing\"]\n", "5:9: 'drop' names no rule of the base"},
        {"drop = [\"x\"]\n", "'drop' goes with 'based_on'"},
    };
    for (const BadCase& c : bad) {
        const vok::DefinitionResult b = vok::parseCalendar(kHead + c.body, "T.toml");
        ASSERT_FALSE(b) << c.body;
        EXPECT_NE(b.error.find(c.message), std::string::npos) << b.error;
    }
}

// The faults the first calendars written in the format found, each in a small definition.

std::vector<std::pair<StandardDate, std::string>> namedIn(const BusinessCalendar& cal, int year) {
    // Like holidaysIn, with the names kept beside the dates for the tests in which two holidays
    // compete for a day. The names are copied into strings, so the result may outlive the
    // calendar, which is often a temporary in the calls below.
    std::vector<std::pair<StandardDate, std::string>> out;
    for (const auto& h : vok::holidaysBetween(dayOf(year, 1, 1), dayOf(year + 1, 1, 1), cal).value())
        out.emplace_back(h.date, std::string(h.name));
    return out;
}

TEST(CalendarFiles, SubstitutesDoNotDependOnTheOrderOfRules) {
    // Korea: a holiday on another holiday moves to the next free day, whichever comes first.
    const std::string moving = R"t(
[[holiday]]
name = "A"
date = "10-03"
observe = "substitute"
substitute_when = ["Sun", "holiday"]
)t";
    const std::string staying = R"t(
[[holiday]]
name = "B"
date = "10-03"
)t";
    const std::string alsoMoving = R"t(
[[holiday]]
name = "C"
date = "10-03"
observe = "substitute"
substitute_when = ["Sun", "holiday"]
)t";
    const std::string mask = "weekmask = \"1111100\"\n";
    // 2024: 3 October a Thursday; the day keeps the name of the holiday that stays.
    const std::vector<std::pair<StandardDate, std::string>> moved{{dayOf(2024, 10, 3), "B"},
                                                                 {dayOf(2024, 10, 4), "A"}};
    // A meets B on 3 October and moves to Friday 4, while B has no observance and stays. Both
    // orders of the text are parsed, since an expansion that simply took the rules in turn could
    // place A before it knew of B.
    EXPECT_EQ(namedIn(parsed(mask + moving + staying), 2024), moved);
    EXPECT_EQ(namedIn(parsed(mask + staying + moving), 2024), moved);
    // Both move off the other: the one whose name sorts first stays, and one moves.
    const std::vector<std::pair<StandardDate, std::string>> tie{{dayOf(2024, 10, 3), "A"},
                                                               {dayOf(2024, 10, 4), "C"}};
    // If both moved, 3 October would be left without a holiday; the name decides, because it does
    // not change with the order of the text.
    EXPECT_EQ(namedIn(parsed(mask + moving + alsoMoving), 2024), tie);
    EXPECT_EQ(namedIn(parsed(mask + alsoMoving + moving), 2024), tie);
}

TEST(CalendarFiles, BetweenHolidaysSeesOneOffDays) {
    // Japan 2019: the enthronement on 1 May between Showa Day and Constitution Day.
    const BusinessCalendar cal = parsed(R"t(
weekmask = "1111100"
[[holiday]]
name = "Showa Day"
date = "04-29"

[[holiday]]
name = "Constitution Day"
date = "05-03"

[[holiday]]
name = "Citizens' Holiday"
between_holidays = true

[[one_off]]
date = 2019-05-01
name = "Enthronement"
)t");
    // Tuesday 30 April and Thursday 2 May are enclosed only thanks to the one-off on Wednesday 1
    // May, so dated one-offs must be in place before the days between are looked for. With the two
    // rules alone, 29 April and 3 May are four days apart.
    EXPECT_EQ(namedIn(cal, 2019), (std::vector<std::pair<StandardDate, std::string>>{
                                      {dayOf(2019, 4, 29), "Showa Day"},
                                      {dayOf(2019, 4, 30), "Citizens' Holiday"},
                                      {dayOf(2019, 5, 1), "Enthronement"},
                                      {dayOf(2019, 5, 2), "Citizens' Holiday"},
                                      {dayOf(2019, 5, 3), "Constitution Day"}}));
    // A year without the one-off has no day between.
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2020, 4, 30), cal).value());
}

TEST(CalendarFiles, AMovedDayIsObservedWhereItLands) {
    // Japan 2021: Mountain Day moved to Sunday 8 August for the Olympics; its substitute is
    // Monday 9 August.
    const std::string body = R"t(
weekmask = "1111100"
[[holiday]]
name = "Mountain Day"
date = "08-11"
observe = "substitute"
substitute_when = ["Sun"]

[[moved]]
from = 2021-08-11
to = 2021-08-08
reason = "the Olympic Games"
)t";
    const BusinessCalendar cal = parsed(body);
    // The move comes first and the observance is applied to the day it lands on. Sunday 8 August
    // itself is outside the mask and not listed, so Monday 9 is all that remains. Observing first
    // would have left the holiday on Sunday without a substitute, since 11 August 2021 is a
    // Wednesday.
    EXPECT_EQ(namedIn(cal, 2021), (std::vector<std::pair<StandardDate, std::string>>{
                                      {dayOf(2021, 8, 9), "Mountain Day"}}));
    // The day the holiday left is an ordinary Wednesday again.
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2021, 8, 11), cal).value());
    // Other years keep the rule's own substitute: Sunday 11 August 2024, Monday the 12th.
    EXPECT_EQ(holidaysIn(cal, 2024), std::vector<StandardDate>{dayOf(2024, 8, 12)});
}

TEST(CalendarFiles, ABaseKeepsItsSubstitutesWithinItself) {
    // The Tokyo exchange: JP's New Year's Day on Sunday 1 January 2012 is made up on Monday
    // 2 January, a closure day of the market's own; the exchange opens on 4 January.
    const std::string market = R"t(code = "XT"
title = "Test market"
kind = "country"
based_on = "JP"

[[holiday]]
name = "New Year closure"
date = "01-02"
length = 2
)t";
    const vok::DefinitionResult r = vok::parseCalendar(market, "XT.toml");
    ASSERT_TRUE(r) << r.error;
    // The closure has length 2, so it covers 2 and 3 January.
    EXPECT_FALSE(vok::isBusinessDay(dayOf(2012, 1, 3), *r).value());
    // Had the base's substitute stepped over the market's closure days, it would have passed 2 and
    // 3 January and closed the 4th.
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2012, 1, 4), *r).value());
    const auto jan2 = vok::holidaysBetween(dayOf(2012, 1, 2), dayOf(2012, 1, 3), *r).value();
    // The base's substitute and the market's closure share 2 January, and the list holds that day
    // once.
    ASSERT_EQ(jan2.size(), 1U);
    // The definition made from it keeps which rules are the base's.
    const BusinessCalendar made = r->withHolidays({}).value();
    const vok::DefinitionResult again = vok::parseCalendar(made.definition(), "XT.toml");
    ASSERT_TRUE(again) << again.error;
    EXPECT_TRUE(*again.calendar == *r);
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2012, 1, 4), *again.calendar).value());
    // The calendar's own substitutes step over every holiday.
    const BusinessCalendar own = parsed(R"t(
weekmask = "1111100"
[[holiday]]
name = "New Year's Day"
date = "01-01"
observe = "substitute"
substitute_when = ["Sun"]

[[holiday]]
name = "New Year closure"
date = "01-02"
length = 2
)t");
    // The same holidays written in one calendar give the other answer: from Sunday 1 January the
    // substitute finds 2 and 3 January taken and closes Wednesday the 4th.
    EXPECT_FALSE(vok::isBusinessDay(dayOf(2012, 1, 4), own).value());
}

TEST(CalendarFiles, EditsAroundAMoveReadBack) {
    const BusinessCalendar cal = parsed(R"t(
[[holiday]]
name = "Spring bank holiday"
month = 5
weekday = "Mon"
nth = -1

[[moved]]
from = 2022-05-30
to = 2022-06-02
)t");
    // Writes the edited calendar out as a definition and reads it in again. An edit that clashes
    // with the move must still give a text the parser accepts, and one that means the same days.
    const auto check = [](const BusinessCalendar& edited) {
        const vok::DefinitionResult again = vok::parseCalendar(edited.definition(), "T.toml");
        ASSERT_TRUE(again) << again.error << "\n" << edited.definition();
        EXPECT_TRUE(*again.calendar == edited);
    };
    const std::vector<StandardDate> to{dayOf(2022, 6, 2)}, from{dayOf(2022, 5, 30)};
    // Taking away the day the holiday was moved to does not bring it back to 30 May: the year ends
    // up with no holiday at all.
    const BusinessCalendar without = cal.withoutHolidays(to).value();
    EXPECT_EQ(holidaysIn(without, 2022), std::vector<StandardDate>{});
    check(without);
    // Adding the day the holiday was moved from leaves the move in force, so 2022 has both days.
    const BusinessCalendar with = cal.withHolidays(from).value();
    EXPECT_EQ(holidaysIn(with, 2022), (std::vector<StandardDate>{dayOf(2022, 5, 30), dayOf(2022, 6, 2)}));
    check(with);
    // Both edits worked on copies, and the calendar they started from still has only the moved
    // day.
    EXPECT_EQ(holidaysIn(cal, 2022), std::vector<StandardDate>{dayOf(2022, 6, 2)});
}

}  // namespace
