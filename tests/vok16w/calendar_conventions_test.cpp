// Joint calendars against a day-by-day join of their calendars (random week-mask periods,
// holidays and working days), the rolls of schedules, the spreadsheet's INTL forms against a
// brute-force count, and advancing by units. QuantLib's answers are checked from Python.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "date_test_support.h"
#include "vok16w/calendars.h"

namespace {

using vok::BusinessCalendar;
using vok::BusinessDayRoll;
using vok::BusinessIn;
using vok::CalendarError;
using vok_test::dayOf;

// The range is half-open and holds 8036 days, ending with 31 December 2033. The random dates fall
// between 2015 and November 2030, so years before and after them are tested too.
const StandardDate kFrom = dayOf(2012, 1, 1), kTo = dayOf(2034, 1, 1);

// The fixed layout matters: randomCalendar writes these dates into definitions and reads the month
// back from characters 5 and 6.
std::string isoOf(StandardDate d) {
    const auto c = vok_test::civilOf(d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(c.year()),
                  static_cast<unsigned>(c.month()), static_cast<unsigned>(c.day()));
    return buf;
}

// Sunday 0, as the toolbox counts weekdays.
int weekdayOf(StandardDate d) {
    // The % operator keeps the sign of d, so days before day 0 need the added 7: -1 gives -1, then
    // 6, a Saturday. Day 81665, 31 July 2024, gives 3, a Wednesday.
    return ((d % 7) + 7) % 7;
}

// Writes seven digits, Monday first, each a day off with one chance in four. An all-off week is
// drawn again, because a week mask needs a working day.
std::string maskText(std::mt19937& rng) {
    std::string mask;
    do {
        mask.clear();
        for (int i = 0; i < 7; ++i) mask += rng() % 4 == 0 ? '0' : '1';
    } while (mask == "0000000");
    return mask;
}

// A calendar of one to three week-mask periods over 2015-2030, a substitute rule, one-off
// days, and working days on some of its weekends.
BusinessCalendar randomCalendar(std::mt19937& rng, int index) {
    const int periods = 1 + static_cast<int>(rng() % 3);
    // The 0 opens the first period before all drawn starts, which are in 2015 or later; it sorts
    // first and is written without a "from".
    std::vector<StandardDate> starts{0};
    for (int i = 1; i < periods; ++i) starts.push_back(dayOf(2015, 1, 1) + static_cast<int>(rng() % 5800));
    std::sort(starts.begin(), starts.end());
    // Two equal starts would leave a period with no days, so duplicates go and the calendar may
    // have fewer periods than drawn.
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    std::vector<std::string> masks;
    for (std::size_t i = 0; i < starts.size(); ++i) masks.push_back(maskText(rng));
    const auto maskAt = [&](StandardDate d) {
        std::size_t i = starts.size() - 1;
        while (i > 0 && starts[i] > d) --i;
        return masks[i];
    };
    const auto off = [&](StandardDate d) {
        // The mask text begins with Monday while weekdayOf begins with Sunday: Monday 1 becomes 0
        // and Sunday 0 becomes 6.
        const int mondayFirst = (weekdayOf(d) + 6) % 7;
        return maskAt(d)[static_cast<std::size_t>(mondayFirst)] == '0';
    };
    std::string text = "code = \"R" + std::to_string(index) +
                       "\"\ntitle = \"Random\"\nkind = \"company\"\n";
    if (starts.size() == 1) {
        text += "weekmask = \"" + masks[0] + "\"\n";
    } else {
        text += "weekmask = [\n";
        for (std::size_t i = 0; i < starts.size(); ++i) {
            text += "  { days = \"" + masks[i] + "\"";
            if (i > 0) text += ", from = " + isoOf(starts[i]);
            // "until" is inclusive, so each period ends the day before the next starts: a next
            // start of 10 March 2020 writes 2020-03-09. Periods then neither overlap nor leave a
            // gap.
            if (i + 1 < starts.size()) text += ", until = " + isoOf(starts[i + 1] - 1);
            text += " },\n";
        }
        text += "]\n";
    }
    // Odd and even indices get different feast days, and the tests give joined calendars
    // consecutive indices, so a join mixes days that one calendar closes and another may not.
    text += "\n[[holiday]]\nname = \"Feast " + std::to_string(index) +
            "\"\ndate = \"" + std::string(index % 2 ? "12-25" : "07-04") +
            "\"\nobserve = \"substitute\"\n";
    std::vector<StandardDate> used;
    for (int i = 0; i < 25; ++i) {
        const StandardDate d = dayOf(2015, 1, 1) + static_cast<int>(rng() % 5800);
        if (std::find(used.begin(), used.end(), d) != used.end()) continue;
        used.push_back(d);
        text += "\n[[one_off]]\ndate = " + isoOf(d) + "\nname = \"Day " + std::to_string(index) +
                "." + std::to_string(i) + "\"\n";
    }
    for (int i = 0; i < 25; ++i) {
        const StandardDate d = dayOf(2015, 1, 1) + static_cast<int>(rng() % 5800);
        if (!off(d) || std::find(used.begin(), used.end(), d) != used.end()) continue;
        // A working day must not fall on the rule's day or where its substitute goes.
        const std::string iso = isoOf(d);
        // Skipping whole months avoids working out the substitute here. January is included for a
        // December substitute pushed past the year's end.
        if (iso.substr(5, 2) == "12" || iso.substr(5, 2) == "07" || iso.substr(5, 2) == "01")
            continue;
        used.push_back(d);
        text += "\n[[working_day]]\ndate = " + iso + "\nreason = \"make-up\"\n";
    }
    // The text goes through the real parser, so a mistake in building it fails here with the full
    // definition shown; the default calendar returned then only lets the test go on.
    const vok::DefinitionResult r = vok::parseCalendar(text, "<random>");
    EXPECT_TRUE(r) << r.error << "\n" << text;
    return r ? *r.calendar : BusinessCalendar{};
}

// The joined answer for every day of [kFrom, kTo), from the calendars' own answers.
std::vector<bool> joinedByDay(const std::vector<BusinessCalendar>& cals, BusinessIn in) {
    std::vector<bool> out;
    for (StandardDate d = kFrom; d < kTo; ++d) {
        // The starting values are neutral for "and" and "or", so a list of one calendar gives its
        // own answers in both modes, as the nested test uses for TARGET.
        bool all = true, any = false;
        for (const BusinessCalendar& c : cals) {
            const bool b = vok::isBusinessDay(d, c).value();
            all = all && b;
            any = any || b;
        }
        out.push_back(in == BusinessIn::All ? all : any);
    }
    return out;
}

// Compares the joint with truth, whose entry i answers for day kFrom + i, in three stages: each
// day, counts over random spans, then offsets. An ASSERT failure leaves only this helper, so the
// calling test goes on to its next join.
void expectMatchesDays(const BusinessCalendar& joint, const std::vector<bool>& truth,
                       std::mt19937& rng, const std::string& what) {
    const std::size_t n = truth.size();
    std::vector<StandardDate> days(n);
    for (std::size_t i = 0; i < n; ++i) days[i] = kFrom + static_cast<StandardDate>(i);
    // A plain array, as the batch form writes contiguous bools and vector<bool> has none to offer.
    // Its 16384 places are checked against the number of days before use.
    bool flags[8192 * 2];
    ASSERT_LE(n, std::size(flags));
    ASSERT_TRUE(vok::isBusinessDay(days, joint, {flags, n}));
    // before[i] is the number of business days among the first i days. For truth 1, 1, 0, 1 it is
    // 0, 1, 2, 2, 3, with one entry more than there are days so a span can include the last day.
    std::vector<int> before(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(vok::isBusinessDay(days[i], joint).value(), truth[i]) << what << " " << isoOf(days[i]);
        ASSERT_EQ(flags[i], truth[i]) << what << " batch " << isoOf(days[i]);
        before[i + 1] = before[i] + (truth[i] ? 1 : 0);
    }
    // Counts over random spans, in both the scalar and the batch form.
    std::vector<StandardDate> a(512), b(512);
    std::vector<std::int32_t> counts(512), network(512);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = kFrom + static_cast<StandardDate>(rng() % n);
        b[i] = kFrom + static_cast<StandardDate>(rng() % n);
    }
    ASSERT_TRUE(vok::businessDayCount(a, b, joint, counts));
    ASSERT_TRUE(vok::networkDays(a, b, joint, network));
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ia = static_cast<std::size_t>(a[i] - kFrom), ib = static_cast<std::size_t>(b[i] - kFrom);
        // The end day is left out: with truth 1, 1, 0, 1, going from 0 to 3 gives 2 - 0 = 2, and
        // from 3 to 0 gives -2.
        const int want = before[ib] - before[ia];
        EXPECT_EQ(counts[i], want) << what;
        EXPECT_EQ(vok::businessDayCount(a[i], b[i], joint).value(), want) << what;
        const std::size_t lo = std::min(ia, ib), hi = std::max(ia, ib);
        // Both ends count here, in either direction, hence hi + 1: the same pair gives 3 - 0 = 3,
        // or -3 reversed.
        const int both = before[hi + 1] - before[lo];
        EXPECT_EQ(network[i], a[i] <= b[i] ? both : -both) << what;
    }
    // Offsets: the roll and the steps walked day by day, away from the span's ends.
    for (int t = 0; t < 300; ++t) {
        // Starts lie between 400 and n - 401, leaving 400 days on either side for the roll and up
        // to 20 steps.
        const std::size_t i = 400 + rng() % (n - 800);
        const int k = static_cast<int>(rng() % 41) - 20;
        // The roll goes forward whatever the sign of k, and only then do the steps count. From a
        // closed day with k = -1 the walk first moves to the next business day, then back to the
        // one before it.
        std::size_t j = i;
        while (!truth[j]) ++j;
        for (int s = 0; s < std::abs(k); ++s) {
            do j = k > 0 ? j + 1 : j - 1;
            while (!truth[j]);
        }
        EXPECT_EQ(vok::businessDayOffset(days[i], k, BusinessDayRoll::Forward, joint).value(),
                  days[j])
            << what << " " << isoOf(days[i]) << " " << k;
    }
}

TEST(JointCalendars, MatchDayByDayJoinOfRandomCalendars) {
    // The fixed seed and plain % arithmetic, without library distributions, give the same draws on
    // each run, so a failing trial can be repeated.
    std::mt19937 rng(2024);
    for (int trial = 0; trial < 24; ++trial) {
        std::vector<BusinessCalendar> cals;
        const int count = 2 + trial % 2;
        for (int i = 0; i < count; ++i) cals.push_back(randomCalendar(rng, trial * 3 + i));
        for (const BusinessIn in : {BusinessIn::All, BusinessIn::Any}) {
            const auto joint = vok::jointCalendar(cals, in);
            if (!joint) {
                // Only a join of last masks without a common weekday is refused.
                ASSERT_EQ(joint.error(), CalendarError::EmptyWeekMask);
                // With Any the joint works on each weekday that one calendar works, and no random
                // mask is empty, so only All can be refused.
                ASSERT_EQ(in, BusinessIn::All);
                continue;
            }
            const std::string what =
                "trial " + std::to_string(trial) + (in == BusinessIn::All ? " all" : " any");
            expectMatchesDays(*joint, joinedByDay(cals, in), rng, what);
        }
    }
}

TEST(JointCalendars, NestedJointsAndTheRegisteredOnes) {
    std::mt19937 rng(5);
    const BusinessCalendar gb = vok::calendars::find("GB").value();
    const BusinessCalendar us = vok::calendars::usFederal();
    const BusinessCalendar target = vok::calendars::target();
    const BusinessCalendar both = vok::jointCalendar({gb, us}, BusinessIn::All).value();
    expectMatchesDays(both, joinedByDay({gb, us}, BusinessIn::All), rng, "GB&US");
    // (GB and US) or TARGET, as a join of a join.
    const BusinessCalendar nested = vok::jointCalendar({both, target}, BusinessIn::Any).value();
    std::vector<bool> truth = joinedByDay({gb, us}, BusinessIn::All);
    const std::vector<bool> t = joinedByDay({target}, BusinessIn::All);
    for (std::size_t i = 0; i < truth.size(); ++i) truth[i] = truth[i] || t[i];
    expectMatchesDays(nested, truth, rng, "(GB&US)|TARGET");
}

TEST(JointCalendars, NamesHolidaysAndTheirFirstCalendar) {
    const BusinessCalendar gb = vok::calendars::find("GB").value();
    const BusinessCalendar us = vok::calendars::usFederal();
    const BusinessCalendar joint = vok::jointCalendar({gb, us}).value();
    const auto found = vok::holidaysBetween(dayOf(2024, 12, 20), dayOf(2025, 1, 3), joint).value();
    // GB and the US both close on 25 December and 1 January, yet each date is listed once; 26
    // December is GB's alone.
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[0].date, dayOf(2024, 12, 25));
    EXPECT_EQ(found[0].name, "Christmas Day");
    EXPECT_EQ(found[1].date, dayOf(2024, 12, 26));
    EXPECT_EQ(found[2].date, dayOf(2025, 1, 1));
    // 4 July is the US's alone; the holiday list holds it by its name.
    const auto july = vok::holidaysBetween(dayOf(2024, 7, 1), dayOf(2024, 7, 8), joint).value();
    ASSERT_EQ(july.size(), 1U);
    EXPECT_EQ(july[0].name, "Independence Day");
    const auto listed = joint.holidays();
    EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), dayOf(2024, 7, 4)));
    EXPECT_EQ(joint.weekMask(), vok::WeekMask{});
    EXPECT_EQ(joint.code(), "GB&US");
    const BusinessCalendar either = vok::jointCalendar({gb, us}, BusinessIn::Any).value();
    EXPECT_EQ(either.code(), "GB|US");
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2024, 7, 4), either).value());
    EXPECT_FALSE(vok::isBusinessDay(dayOf(2024, 12, 25), either).value());
}

TEST(JointCalendars, AreValuesWithDefinitionsThatReadBack) {
    const BusinessCalendar gb = vok::calendars::find("GB").value();
    const BusinessCalendar own =
        BusinessCalendar::create("1111110", std::vector<StandardDate>{dayOf(2024, 3, 5)}).value();
    const BusinessCalendar joint = vok::jointCalendar({gb, own}, BusinessIn::Any).value();
    const vok::DefinitionResult back = vok::parseCalendar(joint.definition(), "<joint>");
    ASSERT_TRUE(back) << back.error << "\n" << joint.definition();
    EXPECT_TRUE(*back == joint);
    // Mode and order of the calendars are both part of a joint's identity, even where the business
    // days are the same.
    EXPECT_FALSE(*back == vok::jointCalendar({gb, own}, BusinessIn::All).value());
    EXPECT_FALSE(*back == vok::jointCalendar({own, gb}, BusinessIn::Any).value());

    // Edits make new calendars and leave the joint as it was.
    const StandardDate tuesday = dayOf(2024, 3, 12), christmas = dayOf(2024, 12, 25);
    // Both calendars work on this Tuesday, so only the edit on the joint can close it; "opened"
    // below is the reverse, a day GB closes and the edit reopens.
    const BusinessCalendar closed = joint.withHolidays(std::vector{tuesday}).value();
    EXPECT_FALSE(vok::isBusinessDay(tuesday, closed).value());
    EXPECT_TRUE(vok::isBusinessDay(tuesday, joint).value());
    const BusinessCalendar opened =
        vok::jointCalendar({gb, own}).value().withoutHolidays(std::vector{christmas}).value();
    EXPECT_TRUE(vok::isBusinessDay(christmas, opened).value());
    for (const BusinessCalendar& edited : {closed, opened}) {
        const vok::DefinitionResult again = vok::parseCalendar(edited.definition(), "<edited>");
        ASSERT_TRUE(again) << again.error;
        EXPECT_TRUE(*again == edited);
        EXPECT_EQ(vok::isBusinessDay(tuesday, *again).value(),
                  vok::isBusinessDay(tuesday, edited).value());
        EXPECT_EQ(vok::isBusinessDay(christmas, *again).value(),
                  vok::isBusinessDay(christmas, edited).value());
    }
    // A definition may name registered calendars by code.
    const vok::DefinitionResult written = vok::parseCalendar(
        "code = \"GB-US\"\ntitle = \"London and New York\"\nkind = \"settlement\"\n"
        "[joint]\nbusiness_in = \"all\"\ncalendars = [{ code = \"GB\" }, { code = \"US\" }]\n",
        "GB-US.toml");
    ASSERT_TRUE(written) << written.error;
    // 4 July is closed by the US and 26 August by GB, so the two checks show that both codes were
    // looked up and joined.
    EXPECT_FALSE(vok::isBusinessDay(dayOf(2024, 7, 4), *written).value());
    EXPECT_FALSE(vok::isBusinessDay(dayOf(2024, 8, 26), *written).value());  // summer bank holiday
}

TEST(JointCalendars, RefusesWhatHasNoMeaning) {
    EXPECT_EQ(vok::jointCalendar(std::span<const BusinessCalendar>{}).error(),
              CalendarError::NoCalendars);
    const BusinessCalendar weekdays{};
    const BusinessCalendar weekends = BusinessCalendar::create("0000011").value();
    // Monday to Friday and Saturday to Sunday share no weekday: 1111100 and 0000011 give 0000000
    // under All, which is refused, and 1111111 under Any.
    EXPECT_EQ(vok::jointCalendar({weekdays, weekends}).error(), CalendarError::EmptyWeekMask);
    EXPECT_EQ(vok::jointCalendar({weekdays, weekends}, BusinessIn::Any)->weekMask().text(),
              "1111111");
    // Each body follows the same three heading lines, and its fault is a piece of the expected
    // message. The weekmask row puts its key before [joint], because a TOML key after a table
    // header belongs to that table.
    const struct {
        const char* body;
        const char* fault;
    } cases[] = {
        {"[joint]\ncalendars = [{ code = \"XX\" }]\n", "no calendar has the code \"XX\""},
        {"[joint]\nbusiness_in = \"most\"\ncalendars = [{ code = \"GB\" }]\n", "'business_in'"},
        {"[joint]\ncalendars = []\n", "at least one calendar"},
        {"[joint]\ncalendars = [{ code = \"GB\", definition = \"x\" }]\n", "a 'code' or a"},
        {"[joint]\ncalendars = [{ code = \"GB\", past_reach = \"never\" }]\n", "'past_reach'"},
        {"weekmask = \"1111100\"\n[joint]\ncalendars = [{ code = \"GB\" }]\n", "unknown key 'weekmask'"},
        {"[joint]\ncalendars = [{ definition = \"code = 1\" }]\n", "calendar 1"},
    };
    for (const auto& c : cases) {
        const vok::DefinitionResult r = vok::parseCalendar(
            std::string("code = \"J\"\ntitle = \"J\"\nkind = \"settlement\"\n") + c.body, "J.toml");
        ASSERT_FALSE(r) << c.body;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << r.error;
        // rfind from position 0 is a starts-with test: the message must begin with the source name
        // passed to parseCalendar.
        EXPECT_EQ(r.error.rfind("J.toml:", 0), 0U) << r.error;
    }
}

TEST(JointCalendars, ReachIsWhatEveryCalendarKnows) {
    const BusinessCalendar gb = vok::calendars::find("GB").value();
    const BusinessCalendar us = vok::calendars::usFederal();
    const BusinessCalendar joint = vok::jointCalendar({gb, us}).value();
    // The reach is a year, and a joint knows no more than the calendar whose knowledge ends first;
    // here GB's limit is the one that counts.
    EXPECT_EQ(joint.reach(), gb.reach());
    EXPECT_EQ(joint.reachPolicy(), vok::ReachPolicy::Estimate);
    const StandardDate past = dayOf(gb.reach() + 1, 3, 3);
    EXPECT_TRUE(vok::isEstimated(past, joint).value());
    const BusinessCalendar raising = joint.withReachPolicy(vok::ReachPolicy::Raise);
    EXPECT_EQ(vok::isBusinessDay(past, raising).error(), CalendarError::BeyondReach);
    EXPECT_TRUE(vok::isBusinessDay(dayOf(2024, 3, 4), raising).value());
    // One raising calendar makes the joint raise.
    const BusinessCalendar mixed =
        vok::jointCalendar({gb.withReachPolicy(vok::ReachPolicy::Raise), us}).value();
    EXPECT_EQ(mixed.reachPolicy(), vok::ReachPolicy::Raise);
}

TEST(JointCalendars, GrowSafelyWhenThreadsFirstAskAtOnce) {
    // Fresh calendars, so the joint and its calendars all expand under the threads' questions.
    std::mt19937 rng(17);
    std::vector<BusinessCalendar> cals{randomCalendar(rng, 90), randomCalendar(rng, 91)};
    std::vector<StandardDate> dates;
    for (int i = 0; i < 4000; ++i) dates.push_back(dayOf(1800, 1, 1) + static_cast<int>(rng() % 150000));
    std::vector<bool> want;
    {
        // Expected answers are taken on one thread, and this joint ends with the block; the
        // calendars are then read anew from their definitions, so the threads do not start from
        // what was expanded here.
        const BusinessCalendar alone = vok::jointCalendar(cals, BusinessIn::Any).value();
        for (const StandardDate d : dates) want.push_back(vok::isBusinessDay(d, alone).value());
    }
    for (BusinessCalendar& c : cals) c = vok::parseCalendar(c.definition(), "<again>").value();
    const BusinessCalendar joint = vok::jointCalendar(cals, BusinessIn::Any).value();
    std::vector<std::thread> threads;
    // One int for each thread, so no two threads write the same object; want is only read, and
    // join() comes before the sums are read.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // With eight threads and a step of 3, threads 0, 3 and 6 ask for dates 0, 3, 6 and so
            // on, sharing most questions, while the three remainders together cover the whole
            // list.
            for (std::size_t i = static_cast<std::size_t>(t); i < dates.size(); i += 3)
                wrong[static_cast<std::size_t>(t)] +=
                    vok::isBusinessDay(dates[i], joint).value() != want[i];
        });
    for (std::thread& th : threads) th.join();
    for (const int w : wrong) EXPECT_EQ(w, 0);
}

// ---- Rolls ------------------------------------------------------------------------------

TEST(ScheduleRolls, NearestHalfMonthAndUnadjusted) {
    const BusinessCalendar cal = vok::calendars::find("GB").value();
    using R = BusinessDayRoll;
    // The roll is applied first, then n business days. Christmas with Nearest and n = 1 goes to 24
    // December, then to 27 December, as the 25th and 26th are closed. The half-month roll turns
    // back when the next business day lies past the 15th or the month's end.
    const struct {
        StandardDate date;
        R roll;
        int n;
        StandardDate want;
    } cases[] = {
        // Saturday 15 June 2024: Friday 14 is nearer than Monday 17.
        {dayOf(2024, 6, 15), R::Nearest, 0, dayOf(2024, 6, 14)},
        {dayOf(2024, 6, 15), R::HalfMonthModifiedFollowing, 0, dayOf(2024, 6, 14)},
        {dayOf(2024, 6, 16), R::Nearest, 0, dayOf(2024, 6, 17)},
        // Saturday 16 November 2024: the second half already, so the next day.
        {dayOf(2024, 11, 16), R::HalfMonthModifiedFollowing, 0, dayOf(2024, 11, 18)},
        // Saturday 31 August 2024: September is another month.
        {dayOf(2024, 8, 31), R::HalfMonthModifiedFollowing, 0, dayOf(2024, 8, 30)},
        // Christmas 2024 (Wednesday), Boxing Day: the nearest is Tuesday 24.
        {dayOf(2024, 12, 25), R::Nearest, 0, dayOf(2024, 12, 24)},
        {dayOf(2024, 12, 26), R::Nearest, 0, dayOf(2024, 12, 27)},
        {dayOf(2024, 12, 25), R::Nearest, 1, dayOf(2024, 12, 27)},
        // Unadjusted counts from the day itself.
        {dayOf(2024, 12, 25), R::Unadjusted, 0, dayOf(2024, 12, 25)},
        {dayOf(2024, 12, 25), R::Unadjusted, 1, dayOf(2024, 12, 27)},
        {dayOf(2024, 12, 25), R::Unadjusted, -1, dayOf(2024, 12, 24)},
        {dayOf(2024, 12, 24), R::Unadjusted, 1, dayOf(2024, 12, 27)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vok::businessDayOffset(c.date, c.n, c.roll, cal).value(), c.want)
            << isoOf(c.date) << " roll " << static_cast<int>(c.roll);
        // The batch form agrees, with and without holidays.
        const StandardDate d[1] = {c.date};
        const std::int32_t k[1] = {c.n};
        StandardDate out[1];
        ASSERT_TRUE(vok::businessDayOffset(d, k, c.roll, cal, out));
        EXPECT_EQ(out[0], c.want);
    }
    // Independence Day 2024, a Thursday: Wednesday and Friday are as near; the next one wins.
    EXPECT_EQ(vok::businessDayOffset(dayOf(2024, 7, 4), 0, R::Nearest, vok::calendars::usFederal())
                  .value(),
              dayOf(2024, 7, 5));
    EXPECT_EQ(vok::parseRoll("nearest").value(), R::Nearest);
    EXPECT_EQ(vok::parseRoll("halfmonthmodifiedfollowing").value(), R::HalfMonthModifiedFollowing);
    EXPECT_EQ(vok::parseRoll("unadjusted").value(), R::Unadjusted);
    EXPECT_EQ(vok::parseRoll("Nearest").error(), CalendarError::UnknownRoll);
}

TEST(ScheduleRolls, AgreeWithTheWeekKernelOnAMaskAlone) {
    // A calendar without holidays takes the week kernel for whole vectors.
    const BusinessCalendar cal = BusinessCalendar::create("1011100").value();
    std::vector<StandardDate> dates;
    std::vector<std::int32_t> offsets;
    std::mt19937 rng(3);
    // An odd count leaves a remainder after whole vectors: 999 is 124 vectors of 8 and 7 dates
    // more.
    for (int i = 0; i < 999; ++i) {
        dates.push_back(dayOf(2024, 1, 1) + static_cast<int>(rng() % 700));
        offsets.push_back(static_cast<int>(rng() % 21) - 10);
    }
    for (const BusinessDayRoll roll : {BusinessDayRoll::Nearest,
                                       BusinessDayRoll::HalfMonthModifiedFollowing,
                                       BusinessDayRoll::Unadjusted}) {
        std::vector<StandardDate> out(dates.size());
        ASSERT_TRUE(vok::businessDayOffset(dates, offsets, roll, cal, out));
        for (std::size_t i = 0; i < dates.size(); ++i)
            ASSERT_EQ(out[i], vok::businessDayOffset(dates[i], offsets[i], roll, cal).value());
    }
}

// ---- The spreadsheet's INTL forms -------------------------------------------------------

// Monday-first switches of days off for each code, as the spreadsheet documents them.
std::string offOfCode(int code) {
    static const char* const pairs[] = {"0000011", "1000001", "1100000", "0110000",
                                        "0011000", "0001100", "0000110"};
    // A '1' here is a day off, the opposite of a WeekMask, where it is a working day. Codes 1 to 7
    // index the pairs; callers must keep the rest to 11 to 17, as nothing here checks it.
    if (code <= 7) return pairs[code - 1];
    std::string one = "0000000";
    // Shifts the Sunday-first codes to a Monday-first index: 11 gives 6, 12 gives 0 and 17 gives
    // 5.
    one[static_cast<std::size_t>((code - 11 + 6) % 7)] = '1';  // 11 Sunday ... 17 Saturday
    return one;
}

TEST(SpreadsheetIntl, CountAndStepAgainstBruteForce) {
    std::mt19937 rng(11);
    std::vector<int> codes{1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17};
    for (int trial = 0; trial < 400; ++trial) {
        const int code = codes[rng() % codes.size()];
        std::string off = offOfCode(code);
        const bool asText = trial % 3 == 0;
        // Every third trial replaces the code's week by random text. A week with all seven days
        // off is drawn again, since the day-by-day step below would never end on it.
        if (asText) do {
                off.clear();
                for (int i = 0; i < 7; ++i) off += rng() % 3 == 0 ? '1' : '0';
            } while (off == "1111111");
        std::vector<StandardDate> holidays;
        // Holidays are left unsorted, may repeat and may fall on days off, and each must still
        // count at most once.
        for (int i = 0; i < 12; ++i) holidays.push_back(dayOf(2024, 1, 1) + static_cast<int>(rng() % 120));
        const auto isWork = [&](StandardDate d) {
            const int mondayFirst = (weekdayOf(d) + 6) % 7;
            return off[static_cast<std::size_t>(mondayFirst)] == '0' &&
                   std::find(holidays.begin(), holidays.end(), d) == holidays.end();
        };
        const StandardDate a = dayOf(2024, 1, 1) + static_cast<int>(rng() % 120);
        const StandardDate b = dayOf(2024, 1, 1) + static_cast<int>(rng() % 120);
        int want = 0;
        for (StandardDate d = std::min(a, b); d <= std::max(a, b); ++d) want += isWork(d);
        if (a > b) want = -want;
        const auto got = asText ? vok::networkDays(a, b, off, holidays)
                                : vok::networkDays(a, b, code, holidays);
        ASSERT_EQ(got.value(), want) << off << " " << isoOf(a) << " " << isoOf(b);
        const int n = static_cast<int>(rng() % 41) - 20;
        // With n = 0 the start is returned as it is, even on a day off; otherwise the move comes
        // before the test, so the start day is never counted.
        StandardDate step = a;
        for (int s = 0; s < std::abs(n); ++s) {
            do step += n > 0 ? 1 : -1;
            while (!isWork(step));
        }
        const auto moved = asText ? vok::workday(a, n, off, holidays) : vok::workday(a, n, code, holidays);
        ASSERT_EQ(moved.value(), step) << off << " " << isoOf(a) << " " << n;
    }
}

TEST(SpreadsheetIntl, RefusesBadWeekends) {
    const StandardDate d = dayOf(2024, 1, 1);
    EXPECT_EQ(vok::networkDays(d, d + 9, 8).error(), CalendarError::BadWeekendCode);
    EXPECT_EQ(vok::networkDays(d, d + 9, 0).error(), CalendarError::BadWeekendCode);
    EXPECT_EQ(vok::networkDays(d, d + 9, 18).error(), CalendarError::BadWeekendCode);
    // Well-formed text, but no day to step to, so it has an error of its own. The three after it
    // fail on length or on characters; "Sat Sun" has exactly seven.
    EXPECT_EQ(vok::workday(d, 3, "1111111").error(), CalendarError::NoBusinessDay);
    EXPECT_EQ(vok::workday(d, 3, "000011").error(), CalendarError::BadWeekendText);
    EXPECT_EQ(vok::workday(d, 3, "00001x1").error(), CalendarError::BadWeekendText);
    EXPECT_EQ(vok::workday(d, 3, "Sat Sun").error(), CalendarError::BadWeekendText);
    // The bad date is the second holiday, so the zero-based index is 1.
    const std::vector<StandardDate> far{d, vok::kLastCalendarDate + 1};
    const auto r = vok::networkDays(d, d + 9, 1, far);
    EXPECT_EQ(r.error(), CalendarError::DateOutOfRange);
    EXPECT_EQ(r.index(), 1U);
    // Monday 1 to Sunday 7 January 2024 with only Sunday off.
    EXPECT_EQ(vok::networkDays(d, d + 6, 11).value(), 6);
    EXPECT_EQ(vok::weekendMask(1).value(), vok::WeekMask{});
    EXPECT_EQ(vok::weekendMask("0000011").value(), vok::WeekMask{});
    // Code 7 takes Friday and Saturday off, 0000110, and the mask holds the opposite, 1111001.
    EXPECT_EQ(vok::weekendMask(7).value().text(), "1111001");
}

// ---- Advancing --------------------------------------------------------------------------

TEST(Advance, UnitsAndTheEndOfMonth) {
    const BusinessCalendar us = vok::calendars::usFederal();
    using U = vok::AdvanceUnit;
    using R = BusinessDayRoll;
    // Months and years move on the calendar first, a day missing in the target month becomes its
    // last, and then the roll applies: 31 January plus a month is 29 February 2024. Weeks move the
    // same way, 27 June to 4 July, a holiday, so 5 July. Days count business days instead, 3 July
    // to 5 July.
    const struct {
        StandardDate date;
        int n;
        U unit;
        R roll;
        // When set, a start on or after the month's last business day goes to the end of the
        // target month: Friday 28 June 2024 goes to 31 July. Without it, 28 July is a Sunday and
        // rolls to 29 July.
        bool eom;
        StandardDate want;
    } cases[] = {
        {dayOf(2024, 7, 3), 1, U::Days, R::Following, false, dayOf(2024, 7, 5)},
        {dayOf(2024, 7, 6), 0, U::Days, R::Following, false, dayOf(2024, 7, 8)},
        {dayOf(2024, 7, 6), -1, U::Days, R::Following, false, dayOf(2024, 7, 5)},
        {dayOf(2024, 6, 27), 1, U::Weeks, R::Following, false, dayOf(2024, 7, 5)},
        {dayOf(2024, 1, 31), 1, U::Months, R::Following, false, dayOf(2024, 2, 29)},
        {dayOf(2024, 1, 31), 1, U::Months, R::Unadjusted, false, dayOf(2024, 2, 29)},
        {dayOf(2024, 6, 28), 1, U::Months, R::Following, true, dayOf(2024, 7, 31)},
        {dayOf(2024, 6, 28), 1, U::Months, R::Following, false, dayOf(2024, 7, 29)},
        {dayOf(2024, 6, 30), 1, U::Months, R::Following, true, dayOf(2024, 7, 31)},
        // 30 April 2024 is no month's end a month later without the rule: 30 May.
        {dayOf(2024, 4, 30), 1, U::Months, R::Following, false, dayOf(2024, 5, 30)},
        {dayOf(2024, 4, 30), 1, U::Months, R::Unadjusted, true, dayOf(2024, 5, 31)},
        {dayOf(2024, 8, 31), 1, U::Months, R::ModifiedFollowing, true, dayOf(2024, 9, 30)},
        {dayOf(2024, 2, 29), 1, U::Years, R::Following, false, dayOf(2025, 2, 28)},
        {dayOf(2024, 2, 29), -12, U::Months, R::Preceding, true, dayOf(2023, 2, 28)},
        {dayOf(2024, 3, 15), -2, U::Years, R::ModifiedFollowing, false, dayOf(2022, 3, 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vok::advance(c.date, c.n, c.unit, c.roll, c.eom, us).value(), c.want)
            << isoOf(c.date) << " " << c.n << " unit " << static_cast<int>(c.unit);
    // Ties the result to a raw day number, so an error shared by dayOf and advance would not
    // cancel out.
    EXPECT_EQ(vok::advance(dayOf(2024, 6, 28), 1, U::Months, R::Following, true, us).value(),
              81665);
    EXPECT_EQ(vok::advance(dayOf(2024, 7, 6), 0, U::Days, R::Raise, false, us).error(),
              CalendarError::NotBusinessDay);
    EXPECT_EQ(vok::advance(dayOf(9999, 6, 1), 1, U::Years, R::Following, false, us).error(),
              CalendarError::ResultOutOfRange);
    // The cast makes a unit outside the enumerators, which must come back as an error.
    EXPECT_EQ(vok::advance(dayOf(2024, 6, 1), 1, static_cast<U>(9), R::Following, false, us).error(),
              CalendarError::BadUnit);
}

}  // namespace
