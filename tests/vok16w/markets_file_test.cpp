// A market's own keys in its definition file: what they build, and every fault refused at
// its line and column. The rules of early closes and late opens are dated by the calendar
// code; here a stand-in reads only `date = "MM-DD"`, enough to see the keys travel.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "date_test_support.h"
#include "markets_file.h"

namespace {

using vok::detail::MarketFault;
using vok_test::dayOf;

// Yields the rule's day once for each year from 2020 to 2030, in ascending order: "12-30" gives
// eleven dates, 30 December 2020 to 30 December 2030. A test that relies on an early close or a
// late open must therefore ask about a day in those years. The unnamed second parameter is there
// only to fit the signature that readMarketKeys calls.
std::vector<StandardDate> fixedDays(const toml::table& rule, std::string_view) {
    const auto date = rule["date"].value<std::string>();
    // The optional is empty both when the key is missing and when its value is not a string, such
    // as a bare TOML date. The fault then points at the start of the rule's table, since there may
    // be no value to point at.
    if (!date) throw MarketFault{rule.source().begin, "the stand-in knows only 'date'"};
    std::vector<StandardDate> days;
    // The text is cut by position, month from characters 0-1 and day from 3-4, so it needs two
    // digits for each; the separator is not checked.
    for (int y = 2020; y <= 2030; ++y)
        days.push_back(dayOf(y, std::stoi(date->substr(0, 2)), std::stoi(date->substr(3, 2))));
    return days;
}

/// The market of a text (based on `base` when given), or the fault's "line:column: what".
std::variant<vok::Market, std::string> read(const std::string& text,
                                            const vok::Market* base = nullptr) {
    // Parsing and key reading share one try block, so a syntax error and a refused key both come
    // back as text in the same form and a test can compare either by prefix.
    try {
        const toml::table root = toml::parse(std::string_view(text), std::string_view("TEST.toml"));
        vok::MarketSpec spec;
        spec.code = "TEST";
        // With a null base the text has to supply everything a market needs; otherwise the base's
        // spec fills in what the text leaves out.
        vok::detail::readMarketKeys(root, spec, fixedDays, base ? &base->spec() : nullptr);
        auto m = vok::Market::create(spec);
        // This error is passed on as it is, with no file name or place added here, unlike the two
        // caught below.
        if (!m) return m.error();
        return std::move(m).value();
    } catch (const MarketFault& f) {
        return vok::detail::faultText("TEST.toml", f);
    } catch (const toml::parse_error& e) {
        return vok::detail::faultText("TEST.toml", {e.source().begin, std::string(e.description())});
    }
}

// Takes UTC, not the market's clock: Tokyo's 09:00 is written as hour 0. The day number is widened
// to 64 bits before the arithmetic, because a present-day instant in nanoseconds is far too large
// for 32 bits.
constexpr vok::Instant utc(int y, unsigned m, unsigned d, int h, int mi) {
    return ((std::int64_t{dayOf(y, m, d)} - 61730) * 86'400 + h * 3600 + mi * 60) *
           vok::kNanosPerSecond;
}

// Tokyo is nine hours ahead of UTC all year, so 15:00 is 06:00 UTC. The five days take one path
// each: the old hours, the first day of the new ones, an early close, a late open and special
// hours. The 11:30 close falls where the break would start, so that day has no break, while the
// 10:00 open leaves the break in place.
TEST(MarketFiles, KeysBuildTheSessions) {
    const auto m = read(R"(time_zone = "Asia/Tokyo"
[[hours]]
open = "09:00"
break = ["11:30", "12:30"]
close = "15:00"
until = 2024-11-04
[[hours]]
open = "09:00"
break = ["11:30", "12:30"]
close = "15:30"
from = 2024-11-05
[[early_close]]
name = "a half day"
date = "12-30"
close = "11:30"
[[late_open]]
name = "a late day"
date = "12-27"
open = "10:00"
[[special_hours]]
date = 2024-12-31
open = "09:00"
close = "10:00"
reason = "a test"
)");
    // The streamed std::get runs only when the assertion fails, which is when the variant holds
    // the text; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<vok::Market>(m)) << std::get<std::string>(m);
    const vok::Market& tk = std::get<vok::Market>(m);
    EXPECT_EQ(tk.timeZone().name(), "Asia/Tokyo");
    const struct {
        StandardDate day;
        vok::Instant open, close;
        bool hasBreak;
    } cases[] = {
        {dayOf(2024, 11, 1), utc(2024, 11, 1, 0, 0), utc(2024, 11, 1, 6, 0), true},
        {dayOf(2024, 11, 5), utc(2024, 11, 5, 0, 0), utc(2024, 11, 5, 6, 30), true},
        {dayOf(2024, 12, 30), utc(2024, 12, 30, 0, 0), utc(2024, 12, 30, 2, 30), false},
        {dayOf(2024, 12, 27), utc(2024, 12, 27, 1, 0), utc(2024, 12, 27, 6, 30), true},
        {dayOf(2024, 12, 31), utc(2024, 12, 31, 0, 0), utc(2024, 12, 31, 1, 0), false},
    };
    for (const auto& c : cases) {
        // Both ends of the range are included, so passing the same day twice asks for that one
        // day.
        const auto s = tk.sessions(c.day, c.day).value();
        ASSERT_EQ(s.size(), 1U) << c.day;
        EXPECT_EQ(s.open[0], c.open) << c.day;
        EXPECT_EQ(s.close[0], c.close) << c.day;
        // A session without a break carries kNoInstant as its break start.
        EXPECT_EQ(s.breakStart[0] != vok::kNoInstant, c.hasBreak) << c.day;
    }
}

TEST(MarketFiles, PeriodsMayLeaveAWeekendBetweenThem) {
    // Seoul's close moved from 15:00 to 15:30 between Friday 29 July and Monday 1 August 2016.
    const auto m = read(R"(time_zone = "Asia/Seoul"
[[hours]]
open = "09:00"
close = "15:00"
until = 2016-07-29
[[hours]]
open = "09:00"
close = "15:30"
from = 2016-08-01
)");
    ASSERT_TRUE(std::holds_alternative<vok::Market>(m)) << std::get<std::string>(m);
    const auto s = std::get<vok::Market>(m).sessions(dayOf(2016, 7, 29), dayOf(2016, 8, 1)).value();
    // The range spans four days but gives two rows, as the Saturday and Sunday have no session.
    // Both 'until' and 'from' include their own day: 29 July still closes at 06:00 UTC and 1
    // August already at 06:30.
    ASSERT_EQ(s.size(), 2U);
    EXPECT_EQ(s.close[0], utc(2016, 7, 29, 6, 0));
    EXPECT_EQ(s.close[1], utc(2016, 8, 1, 6, 30));
}

TEST(MarketFiles, ABasedOnMarketStartsFromItsBase) {
    // Paris's hours and early closes, in Amsterdam's zone (the same clock time); then a market
    // that replaces the hours and keeps the zone.
    const auto paris = read(R"(time_zone = "Europe/Paris"
[[hours]]
open = "09:00"
close = "17:30"
[[early_close]]
date = "12-24"
close = "14:05"
)");
    ASSERT_TRUE(std::holds_alternative<vok::Market>(paris)) << std::get<std::string>(paris);
    // A reference into `paris`, which has to outlive both reads that start from it.
    const vok::Market& base = std::get<vok::Market>(paris);
    // Without a base this text would be refused for lacking [[hours]].
    const auto amsterdam = read("time_zone = \"Europe/Amsterdam\"\n", &base);
    ASSERT_TRUE(std::holds_alternative<vok::Market>(amsterdam)) << std::get<std::string>(amsterdam);
    const auto& ams = std::get<vok::Market>(amsterdam);
    EXPECT_EQ(ams.timeZone().name(), "Europe/Amsterdam");
    const auto s = ams.sessions(dayOf(2024, 12, 23), dayOf(2024, 12, 24)).value();
    ASSERT_EQ(s.size(), 2U);
    // Amsterdam is one hour ahead of UTC in December, so 17:30 is 16:30 UTC and the inherited
    // 14:05 early close is 13:05.
    EXPECT_EQ(s.close[0], utc(2024, 12, 23, 16, 30));
    EXPECT_EQ(s.close[1], utc(2024, 12, 24, 13, 5));
    const auto longer = read("[[hours]]\nopen = \"08:00\"\nclose = \"17:30\"\n", &base);
    ASSERT_TRUE(std::holds_alternative<vok::Market>(longer)) << std::get<std::string>(longer);
    const auto l = std::get<vok::Market>(longer).sessions(dayOf(2024, 12, 24), dayOf(2024, 12, 24)).value();
    EXPECT_EQ(l.open[0], utc(2024, 12, 24, 7, 0));
    // New [[hours]] do not drop the base's early closes: the open moves to 08:00, yet 24 December
    // still closes at 14:05.
    EXPECT_EQ(l.close[0], utc(2024, 12, 24, 13, 5));
}

TEST(MarketFiles, BadKeysAreRefusedAtTheirPlace) {
    const std::string hours = "[[hours]]\nopen = \"09:30\"\nclose = \"16:00\"\n";
    const struct {
        std::string text;
        std::string fault;  // what the message starts with after the file name
    } cases[] = {
        {"time_zone = \"Mars/Olympus\"\n" + hours,
         "1:13: the tz database has no time zone \"Mars/Olympus\""},
        {hours, "1:1: a market needs its 'time_zone'"},
        {"time_zone = \"UTC\"\n", "1:1: a market needs its [[hours]]"},
        {"time_zone = \"UTC\"\n[[hours]]\nopen = \"09:30\"\nclose = \"09:00\"\n",
         "4:9: the close 09:00 is not after the open 09:30"},
        {"time_zone = \"UTC\"\n[[hours]]\nopen = \"09:30\"\nbreak = [\"08:00\", \"10:00\"]\nclose = "
         "\"16:00\"\n",
         "4:9: the break 08:00-10:00 is not inside the session 09:30-16:00"},
        {"time_zone = \"UTC\"\n[[hours]]\nopen = \"09:30\"\nbreak = [\"13:00\", \"12:00\"]\nclose = "
         "\"16:00\"\n",
         "4:9: the break ends at 12:00"},
        {"time_zone = \"UTC\"\n[[hours]]\nopen = \"9:30\"\nclose = \"16:00\"\n",
         "3:8: 'open' is a time"},
        {"time_zone = \"UTC\"\n" + hours + "lunch = true\n", "5:9: unknown key 'lunch' in [[hours]]"},
        {"time_zone = \"UTC\"\n" + hours + "until = 2020-01-03\n" + hours + "from = 2020-01-03\n",
         "9:8: 'from' is not after the 'until' before it"},
        {"time_zone = \"UTC\"\n" + hours + "until = 2020-01-01\n",
         "5:9: the last [[hours]] has no 'until'"},
        {"time_zone = \"UTC\"\n" + hours + "from = 2020-01-01\n",
         "5:8: the first [[hours]] has no 'from'"},
        {"time_zone = \"UTC\"\n" + hours + "[[early_close]]\ndate = \"12-24\"\nclose = \"09:00\"\n",
         "7:9: the close 09:00 is not after the open 09:30"},
        {"time_zone = \"UTC\"\n" + hours + "[[late_open]]\ndate = \"12-24\"\nopen = \"16:00\"\n",
         "7:8: the open 16:00 is not before the close 16:00"},
        {"time_zone = \"UTC\"\n" + hours + "[[special_hours]]\ndate = 2024-02-30\nopen = \"09:00\"\nclose = \"10:00\"\n",
         "6:"},  // toml++ refuses the day itself
        {"time_zone = \"UTC\"\n" + hours +
             "[[special_hours]]\ndate = 2024-02-01\nopen = \"09:00\"\nclose = \"10:00\"\n"
             "[[special_hours]]\ndate = 2024-02-01\nopen = \"09:00\"\nclose = \"11:00\"\n",
         "10:8: a second [[special_hours]] on this day"},
    };
    for (const auto& c : cases) {
        const auto m = read(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(m)) << c.text;
        const std::string& message = std::get<std::string>(m);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the rest of the message may change freely, and a case such as "6:" checks the line
        // alone.
        EXPECT_EQ(message.rfind("TEST.toml:" + c.fault, 0), 0U) << message << "\n--\n" << c.text;
    }
}

}  // namespace
