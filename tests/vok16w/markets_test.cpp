// Markets: time zones across their changes, the hours of a day (history, breaks, early closes,
// late opens, special days), the questions over instants against a plain walk of the session
// table, business-hour arithmetic, and bad input. The markets here are built by hand from
// the exchanges' published hours, so these tests hold whatever the definition files say.

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "date_test_support.h"
#include "vok16w/markets.h"

namespace {

using vok::BusinessCalendar;
using vok::DayHours;
using vok::Instant;
using vok::kNanosPerMinute;
using vok::kNoBreak;
using vok::kNoInstant;
using vok::Market;
using vok::MarketSpec;
using vok::TimeZone;
using vok_test::dayOf;

constexpr std::int64_t kMinute = kNanosPerMinute;
constexpr std::int64_t kHour = 60 * kMinute;

/// The instant of a UTC date and time.
constexpr Instant utc(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return ((std::int64_t{dayOf(y, m, d)} - 61730) * 86'400 + h * 3600 + mi * 60 + s) *
           vok::kNanosPerSecond;
}
static_assert(utc(2024, 11, 29, 14, 30) == 1732890600000000000);  // pandas' value

constexpr std::int32_t hm(int h, int m) { return h * 3600 + m * 60; }

BusinessCalendar weekdaysWithout(std::vector<StandardDate> holidays) {
    return BusinessCalendar::create("1111100", holidays).value();
}

/// The days of an hour rule: the holidays of a calendar over every weekday.
BusinessCalendar days(std::vector<StandardDate> list) {
    return BusinessCalendar::create("1111111", list).value();
}

Market build(MarketSpec spec) {
    auto m = Market::create(std::move(spec));
    EXPECT_TRUE(m) << m.error();
    return std::move(m).value();
}

/// The New York Stock Exchange in 2024, from its published holidays and hours: 09:30-16:00,
/// 13:00 on the day before Independence Day, the day after Thanksgiving and Christmas Eve.
Market nyse2024() {
    MarketSpec s;
    s.code = "XNYS";
    s.timeZone = "America/New_York";
    s.calendar = weekdaysWithout({dayOf(2024, 1, 1), dayOf(2024, 1, 15), dayOf(2024, 2, 19),
                                  dayOf(2024, 3, 29), dayOf(2024, 5, 27), dayOf(2024, 6, 19),
                                  dayOf(2024, 7, 4), dayOf(2024, 9, 2), dayOf(2024, 11, 28),
                                  dayOf(2024, 12, 25)});
    s.hours = {{vok::kFirstCalendarDate, vok::kLastCalendarDate, {hm(9, 30), kNoBreak, kNoBreak, hm(16, 0)}}};
    s.earlyCloses = {{"early close",
                      days({dayOf(2024, 7, 3), dayOf(2024, 11, 29), dayOf(2024, 12, 24)}),
                      hm(13, 0)}};
    return build(s);
}

/// Tokyo: 09:00-11:30 and 12:30-15:00, the close 15:30 from 5 November 2024.
Market tokyo() {
    MarketSpec s;
    s.code = "XTKS";
    s.timeZone = "Asia/Tokyo";
    s.calendar = weekdaysWithout({dayOf(2024, 11, 4)});  // Culture Day observed
    s.hours = {{vok::kFirstCalendarDate, dayOf(2024, 11, 4), {hm(9, 0), hm(11, 30), hm(12, 30), hm(15, 0)}},
               {dayOf(2024, 11, 5), vok::kLastCalendarDate, {hm(9, 0), hm(11, 30), hm(12, 30), hm(15, 30)}}};
    return build(s);
}

/// London: 08:00-16:30, 12:30 on 24 and 31 December.
Market london() {
    MarketSpec s;
    s.code = "XLON";
    s.timeZone = "Europe/London";
    s.calendar = weekdaysWithout({dayOf(2024, 12, 25), dayOf(2024, 12, 26), dayOf(2025, 1, 1)});
    s.hours = {{vok::kFirstCalendarDate, vok::kLastCalendarDate, {hm(8, 0), kNoBreak, kNoBreak, hm(16, 30)}}};
    s.earlyCloses = {{"Christmas Eve and New Year's Eve",
                      days({dayOf(2024, 12, 24), dayOf(2024, 12, 31)}), hm(12, 30)}};
    return build(s);
}

/// Hong Kong: 09:30-12:00 and 13:00-16:00, half days closing at 12:00; one late open and
/// one day of special hours on a holiday, to see each replace what it should.
Market hongKong() {
    MarketSpec s;
    s.code = "XHKG";
    s.timeZone = "Asia/Hong_Kong";
    s.calendar = weekdaysWithout({dayOf(2024, 12, 25), dayOf(2024, 12, 26)});
    s.hours = {{vok::kFirstCalendarDate, vok::kLastCalendarDate, {hm(9, 30), hm(12, 0), hm(13, 0), hm(16, 0)}}};
    s.earlyCloses = {{"half day", days({dayOf(2024, 12, 24), dayOf(2024, 12, 31)}), hm(12, 0)},
                     {"inside the break", days({dayOf(2024, 12, 30)}), hm(12, 30)}};
    s.lateOpens = {{"late open", days({dayOf(2024, 12, 23)}), hm(10, 30)},
                   {"afternoon only", days({dayOf(2024, 12, 27)}), hm(14, 0)}};
    s.specialHours = {{dayOf(2024, 12, 26), {hm(10, 0), kNoBreak, kNoBreak, hm(11, 0)}, "test"}};
    return build(s);
}

/// A company's hours: 09:00-17:00 Berlin on weekdays, 24-26 December off.
Market company() {
    MarketSpec s;
    s.code = "ACME";
    s.kind = "company";
    s.timeZone = "Europe/Berlin";
    s.calendar = weekdaysWithout({dayOf(2024, 12, 24), dayOf(2024, 12, 25), dayOf(2024, 12, 26)});
    s.hours = {{vok::kFirstCalendarDate, vok::kLastCalendarDate, {hm(9, 0), kNoBreak, kNoBreak, hm(17, 0)}}};
    return build(s);
}

// ---- time zones ---------------------------------------------------------------------------

TEST(TimeZones, UnknownNameIsRefused) {
    const auto z = TimeZone::find("Europe/Atlantis");
    ASSERT_FALSE(z);
    EXPECT_NE(z.error().find("Europe/Atlantis"), std::string::npos);
    EXPECT_EQ(TimeZone::find("Asia/Tokyo")->name(), "Asia/Tokyo");
    EXPECT_EQ(TimeZone().name(), "UTC");
}

TEST(TimeZones, OffsetsAcrossTheChanges) {
    // The US changes on the second Sunday of March and the first of November at 02:00
    // local; Europe on the last Sundays of March and October at 01:00 UTC.
    const struct {
        const char* zone;
        Instant t;
        std::int32_t offset;
    } cases[] = {
        {"America/New_York", utc(2024, 3, 10, 6, 59, 59), -5 * 3600},
        {"America/New_York", utc(2024, 3, 10, 7, 0), -4 * 3600},
        {"America/New_York", utc(2024, 11, 3, 5, 59, 59), -4 * 3600},
        {"America/New_York", utc(2024, 11, 3, 6, 0), -5 * 3600},
        {"Europe/Berlin", utc(2024, 3, 31, 0, 59, 59), 3600},
        {"Europe/Berlin", utc(2024, 3, 31, 1, 0), 7200},
        {"Europe/London", utc(2024, 10, 27, 0, 59, 59), 3600},
        {"Europe/London", utc(2024, 10, 27, 1, 0), 0},
        {"Asia/Tokyo", utc(2024, 7, 1), 9 * 3600},
        {"Australia/Sydney", utc(2024, 4, 6, 15, 59, 59), 11 * 3600},  // 03:00 AEDT on 7 April
        {"Australia/Sydney", utc(2024, 4, 6, 16, 0), 10 * 3600},
    };
    for (const auto& c : cases) {
        const TimeZone z = TimeZone::find(c.zone).value();
        EXPECT_EQ(z.offsetAt(c.t), c.offset) << c.zone << " " << c.t;
        const auto local = z.toLocal(c.t);
        // Back again: in an overlap's second pass only by asking for the later instant.
        const Instant early = z.toUtc(local.date, local.sinceMidnight);
        const Instant late = z.toUtc(local.date, local.sinceMidnight, TimeZone::Choose::Latest);
        EXPECT_TRUE(early == c.t || late == c.t) << c.zone << " " << c.t;
        EXPECT_LE(early, late);
    }
}

TEST(TimeZones, GapsAndOverlapsFollowTheDocumentedChoice) {
    const TimeZone ny = TimeZone::find("America/New_York").value();
    // 02:30 on 10 March 2024 does not exist: it is the instant the gap ends, 03:00 EDT.
    EXPECT_EQ(ny.toUtc(dayOf(2024, 3, 10), 150 * kMinute), utc(2024, 3, 10, 7, 0));
    EXPECT_EQ(ny.toUtc(dayOf(2024, 3, 10), 150 * kMinute, TimeZone::Choose::Latest),
              utc(2024, 3, 10, 7, 0));
    // 01:30 on 3 November 2024 happens twice: EDT first, EST second.
    EXPECT_EQ(ny.toUtc(dayOf(2024, 11, 3), 90 * kMinute), utc(2024, 11, 3, 5, 30));
    EXPECT_EQ(ny.toUtc(dayOf(2024, 11, 3), 90 * kMinute, TimeZone::Choose::Latest),
              utc(2024, 11, 3, 6, 30));
}

TEST(TimeZones, BatchAgreesWithScalarOverYearsOfChanges) {
    const TimeZone z = TimeZone::find("Europe/London").value();
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<Instant> pick(utc(1950, 1, 1), utc(2060, 1, 1));
    std::vector<Instant> t(5000), local(5000), back(5000);
    for (auto& x : t) x = pick(rng);
    t[17] = kNoInstant;
    ASSERT_TRUE(z.toLocal(t, local));
    ASSERT_TRUE(z.toUtc(local, back, TimeZone::Choose::Earliest));
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == kNoInstant) {
            EXPECT_EQ(local[i], kNoInstant);
            EXPECT_EQ(back[i], kNoInstant);
            continue;
        }
        const auto l = z.toLocal(t[i]);
        ASSERT_EQ(local[i], (std::int64_t{l.date} - 61730) * vok::kNanosPerDay + l.sinceMidnight);
        // Back to the same instant, but for the second pass of an overlap, which becomes
        // the first: the same wall clock an hour earlier.
        if (back[i] != t[i]) {
            EXPECT_EQ(back[i], t[i] - 3600 * vok::kNanosPerSecond) << t[i];
            EXPECT_EQ(z.toLocal(back[i]), l) << t[i];
        }
    }
    std::vector<std::int64_t> shortOut(3);
    EXPECT_EQ(z.toLocal(t, shortOut).error, vok::CalendarError::SizeMismatch);
}

// ---- one day's sessions -------------------------------------------------------------------

struct SessionCase {
    const char* what;
    Market (*market)();
    StandardDate day;
    Instant open, breakStart, breakEnd, close;  // kNoInstant for no session or no break
};

TEST(Markets, PublishedSessions) {
    const SessionCase cases[] = {
        // New York on both sides of the US change, 10 March 2024.
        {"NYSE, Friday before the change (EST)", nyse2024, dayOf(2024, 3, 8), utc(2024, 3, 8, 14, 30),
         kNoInstant, kNoInstant, utc(2024, 3, 8, 21, 0)},
        {"NYSE, Monday after the change (EDT)", nyse2024, dayOf(2024, 3, 11), utc(2024, 3, 11, 13, 30),
         kNoInstant, kNoInstant, utc(2024, 3, 11, 20, 0)},
        {"NYSE, after the autumn change", nyse2024, dayOf(2024, 11, 4), utc(2024, 11, 4, 14, 30),
         kNoInstant, kNoInstant, utc(2024, 11, 4, 21, 0)},
        {"NYSE, Independence Day eve", nyse2024, dayOf(2024, 7, 3), utc(2024, 7, 3, 13, 30),
         kNoInstant, kNoInstant, utc(2024, 7, 3, 17, 0)},
        {"NYSE, day after Thanksgiving", nyse2024, dayOf(2024, 11, 29), utc(2024, 11, 29, 14, 30),
         kNoInstant, kNoInstant, utc(2024, 11, 29, 18, 0)},
        {"NYSE, Christmas Eve", nyse2024, dayOf(2024, 12, 24), utc(2024, 12, 24, 14, 30),
         kNoInstant, kNoInstant, utc(2024, 12, 24, 18, 0)},
        {"NYSE, Good Friday", nyse2024, dayOf(2024, 3, 29), kNoInstant, kNoInstant, kNoInstant, kNoInstant},
        {"NYSE, a Saturday", nyse2024, dayOf(2024, 3, 9), kNoInstant, kNoInstant, kNoInstant, kNoInstant},
        // London in the weeks only the US has changed (GMT until 31 March), then on BST.
        {"London, 11 March (GMT)", london, dayOf(2024, 3, 11), utc(2024, 3, 11, 8, 0), kNoInstant,
         kNoInstant, utc(2024, 3, 11, 16, 30)},
        {"London, 2 April (BST)", london, dayOf(2024, 4, 2), utc(2024, 4, 2, 7, 0), kNoInstant,
         kNoInstant, utc(2024, 4, 2, 15, 30)},
        {"London, Christmas Eve", london, dayOf(2024, 12, 24), utc(2024, 12, 24, 8, 0), kNoInstant,
         kNoInstant, utc(2024, 12, 24, 12, 30)},
        // Tokyo's lunch break, and its close before and after 5 November 2024.
        {"Tokyo, 1 November", tokyo, dayOf(2024, 11, 1), utc(2024, 11, 1, 0, 0), utc(2024, 11, 1, 2, 30),
         utc(2024, 11, 1, 3, 30), utc(2024, 11, 1, 6, 0)},
        {"Tokyo, 5 November", tokyo, dayOf(2024, 11, 5), utc(2024, 11, 5, 0, 0), utc(2024, 11, 5, 2, 30),
         utc(2024, 11, 5, 3, 30), utc(2024, 11, 5, 6, 30)},
        // Hong Kong: half days, a close inside the break, late opens, a special day.
        {"Hong Kong, a full day", hongKong, dayOf(2024, 12, 20), utc(2024, 12, 20, 1, 30),
         utc(2024, 12, 20, 4, 0), utc(2024, 12, 20, 5, 0), utc(2024, 12, 20, 8, 0)},
        {"Hong Kong, half day", hongKong, dayOf(2024, 12, 24), utc(2024, 12, 24, 1, 30), kNoInstant,
         kNoInstant, utc(2024, 12, 24, 4, 0)},
        {"Hong Kong, close inside the break", hongKong, dayOf(2024, 12, 30), utc(2024, 12, 30, 1, 30),
         kNoInstant, kNoInstant, utc(2024, 12, 30, 4, 0)},
        {"Hong Kong, late open", hongKong, dayOf(2024, 12, 23), utc(2024, 12, 23, 2, 30),
         utc(2024, 12, 23, 4, 0), utc(2024, 12, 23, 5, 0), utc(2024, 12, 23, 8, 0)},
        {"Hong Kong, afternoon only", hongKong, dayOf(2024, 12, 27), utc(2024, 12, 27, 6, 0), kNoInstant,
         kNoInstant, utc(2024, 12, 27, 8, 0)},
        {"Hong Kong, special hours on a holiday", hongKong, dayOf(2024, 12, 26), utc(2024, 12, 26, 2, 0),
         kNoInstant, kNoInstant, utc(2024, 12, 26, 3, 0)},
        {"Hong Kong, a holiday", hongKong, dayOf(2024, 12, 25), kNoInstant, kNoInstant, kNoInstant,
         kNoInstant},
    };
    for (const auto& c : cases) {
        const Market m = c.market();
        const auto t = m.sessions(c.day, c.day);
        ASSERT_TRUE(t) << t.error();
        if (c.open == kNoInstant) {
            EXPECT_EQ(t->size(), 0U) << c.what;
            EXPECT_FALSE(m.hoursOn(c.day)) << c.what;
            continue;
        }
        ASSERT_EQ(t->size(), 1U) << c.what;
        EXPECT_EQ(t->date[0], c.day) << c.what;
        EXPECT_EQ(t->open[0], c.open) << c.what;
        EXPECT_EQ(t->breakStart[0], c.breakStart) << c.what;
        EXPECT_EQ(t->breakEnd[0], c.breakEnd) << c.what;
        EXPECT_EQ(t->close[0], c.close) << c.what;
        // Half-open: open at the open, closed at the close and through the break.
        EXPECT_TRUE(m.isOpen(c.open)) << c.what;
        EXPECT_FALSE(m.isOpen(c.open - 1)) << c.what;
        EXPECT_TRUE(m.isOpen(c.close - 1)) << c.what;
        EXPECT_FALSE(m.isOpen(c.close)) << c.what;
        if (c.breakStart != kNoInstant) {
            EXPECT_FALSE(m.isOpen(c.breakStart)) << c.what;
            EXPECT_TRUE(m.isOpen(c.breakEnd)) << c.what;
        }
    }
}

TEST(Markets, SessionsOfARangeSkipDaysOff) {
    const Market m = nyse2024();
    const auto t = m.sessions(dayOf(2024, 1, 1), dayOf(2024, 12, 31));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->size(), 252U);  // the NYSE's trading days of 2024
    EXPECT_TRUE(std::is_sorted(t->open.begin(), t->open.end()));
    for (std::size_t i = 0; i < t->size(); ++i) EXPECT_EQ(t->breakStart[i], kNoInstant);
    EXPECT_EQ(m.sessions(dayOf(2024, 2, 1), dayOf(2024, 1, 1))->size(), 0U);
    EXPECT_FALSE(m.sessions(dayOf(1600, 1, 1), dayOf(1600, 1, 2)));
}

// ---- questions over instants --------------------------------------------------------------

TEST(Markets, NextAndPreviousEvents) {
    const Market ny = nyse2024();
    const Market tk = tokyo();
    const struct {
        const char* what;
        const Market& m;
        Instant t, nextOpen, nextClose, previousOpen, previousClose;
    } cases[] = {
        // Friday evening before the change to Monday after it, over a weekend.
        {"NYSE, Friday after the close", ny, utc(2024, 3, 8, 22, 0), utc(2024, 3, 11, 13, 30),
         utc(2024, 3, 11, 20, 0), utc(2024, 3, 8, 14, 30), utc(2024, 3, 8, 21, 0)},
        {"NYSE, at the open", ny, utc(2024, 3, 11, 13, 30), utc(2024, 3, 12, 13, 30),
         utc(2024, 3, 11, 20, 0), utc(2024, 3, 11, 13, 30), utc(2024, 3, 8, 21, 0)},
        {"NYSE, at the close", ny, utc(2024, 3, 11, 20, 0), utc(2024, 3, 12, 13, 30),
         utc(2024, 3, 12, 20, 0), utc(2024, 3, 11, 13, 30), utc(2024, 3, 11, 20, 0)},
        {"NYSE, over Good Friday", ny, utc(2024, 3, 28, 21, 0), utc(2024, 4, 1, 13, 30),
         utc(2024, 4, 1, 20, 0), utc(2024, 3, 28, 13, 30), utc(2024, 3, 28, 20, 0)},
        {"Tokyo, in the break", tk, utc(2024, 11, 5, 3, 0), utc(2024, 11, 5, 3, 30),
         utc(2024, 11, 5, 6, 30), utc(2024, 11, 5, 0, 0), utc(2024, 11, 5, 2, 30)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.m.nextOpen(c.t), c.nextOpen) << c.what;
        EXPECT_EQ(c.m.nextClose(c.t), c.nextClose) << c.what;
        EXPECT_EQ(c.m.previousOpen(c.t), c.previousOpen) << c.what;
        EXPECT_EQ(c.m.previousClose(c.t), c.previousClose) << c.what;
    }
    EXPECT_EQ(ny.nextOpen(kNoInstant), kNoInstant);
    EXPECT_FALSE(ny.isOpen(kNoInstant));
}

TEST(Markets, TradingTimeOverPublishedDays) {
    const Market ny = nyse2024();
    // The week of Thanksgiving 2024: three full days, a holiday and a half day.
    EXPECT_EQ(ny.tradingTime(utc(2024, 11, 25), utc(2024, 11, 30)), 3 * 390 * kMinute + 210 * kMinute);
    EXPECT_EQ(ny.tradingTime(utc(2024, 11, 30), utc(2024, 11, 25)), -(3 * 390 + 210) * kMinute);
    EXPECT_EQ(ny.tradingTime(utc(2024, 11, 25, 15, 0), utc(2024, 11, 25, 15, 1)), kMinute);
    const Market tk = tokyo();
    EXPECT_EQ(tk.tradingTime(utc(2024, 11, 5), utc(2024, 11, 6)), 330 * kMinute);  // 150 + 180
    EXPECT_EQ(tk.tradingTime(utc(2024, 11, 1), utc(2024, 11, 2)), 300 * kMinute);  // 150 + 150
}

TEST(Markets, BusinessHoursArithmetic) {
    const Market c = company();
    const Instant mon9 = utc(2024, 12, 16, 8, 0);  // 09:00 CET
    const struct {
        Instant from;
        std::int64_t add;
        Instant to;
    } cases[] = {
        {mon9, 8 * kHour, utc(2024, 12, 16, 16, 0)},              // to 17:00 of the same day
        {mon9, 8 * kHour + kMinute, utc(2024, 12, 17, 8, 1)},     // one minute into Tuesday
        {utc(2024, 12, 20, 15, 0), 2 * kHour, utc(2024, 12, 23, 9, 0)},  // Friday 16:00 to Monday 10:00
        {utc(2024, 12, 23, 15, 0), 2 * kHour, utc(2024, 12, 27, 9, 0)},  // over 24-26 December
        {utc(2024, 12, 21, 12, 0), kHour, utc(2024, 12, 23, 9, 0)},      // from a Saturday
        {utc(2024, 12, 17, 9, 0), -kHour, utc(2024, 12, 17, 8, 0)},      // back to the open
        {utc(2024, 12, 17, 8, 30), -kHour, utc(2024, 12, 16, 15, 30)},   // back into Monday
        {utc(2024, 12, 17, 8, 0), -8 * kHour, utc(2024, 12, 16, 8, 0)},  // latest: Monday's open
        {mon9, 0, mon9},
        // Over the change to summer time: 09:00 CET is 08:00 UTC, 09:00 CEST 07:00 UTC.
        {utc(2025, 3, 28, 15, 0), 2 * kHour, utc(2025, 3, 31, 8, 0)},
        // Months at once: 21 weeks of 40 hours from Monday 9:00 end on a Friday's close.
        {utc(2025, 1, 6, 8, 0), 21 * 40 * kHour, utc(2025, 5, 30, 15, 0)},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.addTradingTime(k.from, k.add), k.to) << k.from << " + " << k.add;
        if (k.add > 0 && c.isOpen(k.from)) {
            EXPECT_EQ(c.tradingTime(k.from, k.to), k.add) << k.from;
        }
    }
    EXPECT_EQ(c.tradingTime(utc(2024, 12, 16), utc(2024, 12, 23)), 40 * kHour);
    EXPECT_EQ(c.addTradingTime(kNoInstant, kHour), kNoInstant);
}

// ---- against a plain walk of the session table ---------------------------------------------

/// The questions answered by walking sessions() one by one.
struct Reference {
    std::vector<std::pair<Instant, Instant>> open;  // the open intervals, in order

    explicit Reference(const Market& m, StandardDate first, StandardDate last) {
        const auto t = m.sessions(first, last).value();
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t.breakStart[i] == kNoInstant) {
                open.emplace_back(t.open[i], t.close[i]);
            } else {
                open.emplace_back(t.open[i], t.breakStart[i]);
                open.emplace_back(t.breakEnd[i], t.close[i]);
            }
        }
    }
    bool isOpen(Instant x) const {
        for (auto [a, b] : open)
            if (a <= x && x < b) return true;
        return false;
    }
    Instant nextOpen(Instant x) const {
        for (auto [a, b] : open)
            if (a > x) return a;
        return kNoInstant;
    }
    Instant previousClose(Instant x) const {
        Instant r = kNoInstant;
        for (auto [a, b] : open)
            if (b <= x) r = b;
        return r;
    }
    std::int64_t time(Instant x, Instant y) const {
        std::int64_t s = 0;
        for (auto [a, b] : open) s += std::max<std::int64_t>(0, std::min(b, y) - std::max(a, x));
        return s;
    }
};

/// A market whose sessions cross midnight UTC (Sydney, 10:00-16:00), and one open round the
/// clock with a break, whose close at 24:00 meets the next open (five events a UTC day).
Market sydney() {
    MarketSpec s;
    s.code = "XASX";
    s.timeZone = "Australia/Sydney";
    s.hours = {{vok::kFirstCalendarDate, vok::kLastCalendarDate, {hm(10, 0), kNoBreak, kNoBreak, hm(16, 0)}}};
    return build(s);
}
Market roundTheClock() {
    MarketSpec s;
    s.code = "ROUND";
    s.timeZone = "UTC";
    s.calendar = BusinessCalendar::create("1111111").value();
    s.hours = {{vok::kFirstCalendarDate, vok::kLastCalendarDate, {hm(0, 0), hm(1, 0), hm(2, 0), 86'400}}};
    return build(s);
}

/// Monrovia kept 44 minutes 30 seconds behind UTC until 1972: its sessions start off the
/// minute, which the day words do not hold.
Market monrovia() {
    MarketSpec s;
    s.code = "MONR";
    s.timeZone = "Africa/Monrovia";
    s.hours = {{vok::kFirstCalendarDate, vok::kLastCalendarDate, {hm(9, 0), kNoBreak, kNoBreak, hm(15, 0)}}};
    return build(s);
}

TEST(Markets, QuestionsAgreeWithAWalkOfTheSessions) {
    const struct {
        Market (*make)();
        int firstYear;
    } markets[] = {{nyse2024, 2023}, {tokyo, 2023},  {london, 2023},        {hongKong, 2023},
                   {company, 2023},  {sydney, 2023}, {roundTheClock, 2023}, {monrovia, 1969}};
    for (const auto& [make, y] : markets) {
        const Market m = make();
        // A span of three years so that the blocks' edges (512 days) are crossed.
        const Reference ref(m, dayOf(y, 6, 1), dayOf(y + 3, 6, 30));
        std::mt19937_64 rng(11);
        std::uniform_int_distribution<Instant> pick(utc(y, 7, 1), utc(y + 3, 6, 1));
        std::vector<Instant> t(400);
        for (auto& x : t) {
            x = pick(rng);
            // Every few on a boundary exactly, or a nanosecond off it.
            if (rng() % 3 == 0) {
                // Away from the table's ends, where the walk knows no neighbours.
                const auto& iv = ref.open[10 + rng() % (ref.open.size() - 20)];
                x = (rng() % 2 ? iv.first : iv.second) + static_cast<Instant>(rng() % 3) - 1;
            }
        }
        // The batch form on every SIMD target the machine has.
        std::unique_ptr<bool[]> flags(new bool[t.size()]);
        for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
            hwy::SetSupportedTargetsForTest(target);
            std::unique_ptr<bool[]> each(new bool[t.size()]);
            ASSERT_TRUE(m.isOpen(t, {each.get(), t.size()}));
            for (std::size_t i = 0; i < t.size(); ++i)
                ASSERT_EQ(each[i], ref.isOpen(t[i])) << hwy::TargetName(target) << " " << t[i];
        }
        hwy::SetSupportedTargetsForTest(0);
        ASSERT_TRUE(m.isOpen(t, {flags.get(), t.size()}));
        std::vector<Instant> next(t.size());
        ASSERT_TRUE(m.nextOpen(t, next));
        for (std::size_t i = 0; i < t.size(); ++i) {
            ASSERT_EQ(flags[i], ref.isOpen(t[i])) << m.code() << " " << t[i];
            ASSERT_EQ(m.isOpen(t[i]), ref.isOpen(t[i])) << m.code() << " " << t[i];
            ASSERT_EQ(next[i], ref.nextOpen(t[i])) << m.code() << " " << t[i];
            ASSERT_EQ(m.previousClose(t[i]), ref.previousClose(t[i])) << m.code() << " " << t[i];
            const Instant u = t[(i + 1) % t.size()];
            ASSERT_EQ(m.tradingTime(t[i], u), ref.time(std::min(t[i], u), std::max(t[i], u)) *
                                                  (u < t[i] ? -1 : 1))
                << m.code() << " " << t[i] << " " << u;
            // Adding back what lies between two instants lands on the later one when it is
            // inside a session (at an open it lands on the close before).
            if (u > t[i] && m.isOpen(u) && m.isOpen(u - 1) && ref.time(t[i], u) > 0) {
                ASSERT_EQ(m.addTradingTime(t[i], m.tradingTime(t[i], u)), u) << m.code();
                ASSERT_EQ(m.addTradingTime(u, -m.tradingTime(t[i], u)),
                          m.isOpen(t[i]) ? t[i] : m.nextOpen(t[i]))
                    << m.code();
            }
        }
    }
}

TEST(Markets, FarInstantsAndLongSpans) {
    const Market m = company();
    // Near the ends of int64 instants, and across every block between them.
    EXPECT_FALSE(m.isOpen(std::numeric_limits<Instant>::max()));
    EXPECT_FALSE(m.isOpen(std::numeric_limits<Instant>::min() + 1));
    EXPECT_EQ(m.nextOpen(utc(2262, 4, 10)), kNoInstant);
    EXPECT_EQ(m.previousClose(utc(1677, 9, 23)), kNoInstant);
    const Instant a = utc(1700, 1, 4, 12, 0), b = utc(2250, 1, 4, 12, 0);
    const std::int64_t total = m.tradingTime(a, b);
    EXPECT_EQ(total, -m.tradingTime(b, a));
    EXPECT_EQ(m.addTradingTime(a, total), m.previousClose(b) < m.previousOpen(b) ? b : m.previousClose(b));
    EXPECT_EQ(m.addTradingTime(utc(2262, 1, 1), 1000 * 8 * kHour), kNoInstant);
}

TEST(Markets, ThreadsShareOneMarket) {
    const Market m = nyse2024();
    std::vector<Instant> t(20000);
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = utc(2000, 1, 1) + static_cast<Instant>(i) * 97 * kHour;
    std::vector<std::unique_ptr<bool[]>> results;
    for (int k = 0; k < 8; ++k) results.emplace_back(new bool[t.size()]);
    std::vector<std::thread> threads;
    for (auto& r : results)
        threads.emplace_back([&] { (void)m.isOpen(t, {r.get(), t.size()}); });
    for (auto& th : threads) th.join();
    for (std::size_t i = 0; i < t.size(); ++i)
        for (const auto& r : results) ASSERT_EQ(r[i], m.isOpen(t[i])) << i;
}

// ---- bad input ----------------------------------------------------------------------------

TEST(Markets, BadSpecsAreRefused) {
    const DayHours good{hm(9, 30), kNoBreak, kNoBreak, hm(16, 0)};
    const struct {
        const char* what;
        void (*edit)(MarketSpec&);
        const char* message;
    } cases[] = {
        {"unknown zone", [](MarketSpec& s) { s.timeZone = "America/Gotham"; }, "America/Gotham"},
        {"close before open", [](MarketSpec& s) { s.hours[0].hours.close = hm(9, 0); },
         "the close 09:00 is not after the open 09:30"},
        {"break outside", [](MarketSpec& s) { s.hours[0].hours.breakStart = hm(15, 0), s.hours[0].hours.breakEnd = hm(17, 0); },
         "is not inside the session"},
        {"break backwards", [](MarketSpec& s) { s.hours[0].hours.breakStart = hm(12, 0), s.hours[0].hours.breakEnd = hm(11, 0); },
         "not after its start"},
        {"no hours", [](MarketSpec& s) { s.hours.clear(); }, "needs its hours"},
        {"periods overlapping",
         [](MarketSpec& s) {
             s.hours[0].until = dayOf(2000, 1, 3);
             s.hours.push_back({dayOf(2000, 1, 3), vok::kLastCalendarDate, s.hours[0].hours});
         },
         "does not start after"},
        {"two special days", [](MarketSpec& s) {
             s.specialHours = {{dayOf(2000, 1, 3), {hm(9, 0), kNoBreak, kNoBreak, hm(10, 0)}, ""},
                               {dayOf(2000, 1, 3), {hm(9, 0), kNoBreak, kNoBreak, hm(11, 0)}, ""}};
         }, "two special hours"},
        {"a kind", [](MarketSpec& s) { s.kind = "bank"; }, "\"bank\""},
    };
    for (const auto& c : cases) {
        MarketSpec s;
        s.code = "TEST";
        s.timeZone = "America/New_York";
        s.hours = {{vok::kFirstCalendarDate, vok::kLastCalendarDate, good}};
        c.edit(s);
        const auto m = Market::create(s);
        ASSERT_FALSE(m) << c.what;
        EXPECT_NE(m.error().find(c.message), std::string::npos) << c.what << ": " << m.error();
    }
}

TEST(Markets, ClockTimes) {
    EXPECT_EQ(vok::parseClockTime("09:30"), hm(9, 30));
    EXPECT_EQ(vok::parseClockTime("24:00"), 86'400);
    for (const char* bad : {"9:30", "24:01", "12:60", "ab:cd", "12-30", "", "12:300"})
        EXPECT_FALSE(vok::parseClockTime(bad)) << bad;
    EXPECT_EQ(vok::clockTimeText(hm(15, 30)), "15:30");
    EXPECT_EQ(vok::clockTimeText(hm(9, 5) + 7), "09:05:07");
}

}  // namespace

// ---- markets from their definition files ----------------------------------------------------

namespace {

TEST(MarketRegistry, HeaderExampleAndNames) {
    const auto nyse = vok::markets::find("XNYS");
    ASSERT_TRUE(nyse) << nyse.error();
    EXPECT_EQ(nyse->timeZone().name(), "America/New_York");
    EXPECT_EQ(nyse->kind(), "market");
    const auto s = nyse->sessions(81786, 81786);
    ASSERT_EQ(s->size(), 1U);
    EXPECT_EQ(s->open[0], 1732890600000000000);
    EXPECT_EQ(s->close[0], 1732903200000000000);
    EXPECT_FALSE(nyse->isOpen(1732903200000000000));
    const auto names = vok::markets::names();
    EXPECT_NE(std::find(names.begin(), names.end(), "XNYS"), names.end());
    for (const std::string& code : names) {
        const auto m = vok::markets::find(code);
        EXPECT_TRUE(m) << code << ": " << m.error();
    }
    // A calendar without hours, and a code nobody has.
    EXPECT_NE(vok::markets::find("US").error().find("without hours"), std::string::npos);
    EXPECT_NE(vok::markets::find("XNYZ").error().find("XNYS"), std::string::npos);
}

/// One day of the New York Stock Exchange as it published it: its open and close in New York
/// time (0 for a day it did not trade).
struct NyseDay {
    int y;
    unsigned m, d;
    int openH, openM, closeH, closeM;
};

TEST(MarketRegistry, NewYorkAsPublished) {
    const Market nyse = vok::markets::find("XNYS").value();
    const TimeZone ny = nyse.timeZone();
    const NyseDay days[] = {
        {2024, 3, 8, 9, 30, 16, 0},    // the Friday before the change to summer time
        {2024, 3, 11, 9, 30, 16, 0},   // the Monday after it
        {2024, 11, 1, 9, 30, 16, 0},   // the Friday before the change back
        {2024, 11, 4, 9, 30, 16, 0},
        {2024, 7, 3, 9, 30, 13, 0},    // Independence Day eve, a Wednesday
        {2023, 7, 3, 9, 30, 13, 0},    // a Monday
        {2020, 7, 2, 9, 30, 16, 0},    // 3 July 2020 was the holiday: the day before is full
        {2020, 7, 3, 0, 0, 0, 0},
        {2024, 11, 29, 9, 30, 13, 0},  // the day after Thanksgiving
        {2022, 11, 25, 9, 30, 13, 0},
        {2024, 12, 24, 9, 30, 13, 0},  // Christmas Eve
        {2018, 12, 24, 9, 30, 13, 0},
        {2021, 12, 23, 9, 30, 16, 0},  // 24 December 2021 was the holiday
        {2021, 12, 24, 0, 0, 0, 0},
        {2012, 10, 29, 0, 0, 0, 0},    // Hurricane Sandy
        {2012, 10, 31, 9, 30, 16, 0},
        {2025, 1, 9, 0, 0, 0, 0},      // President Carter
        {2022, 6, 20, 0, 0, 0, 0},     // Juneteenth observed
    };
    for (const auto& c : days) {
        const StandardDate day = dayOf(c.y, c.m, c.d);
        const auto s = nyse.sessions(day, day).value();
        if (c.openH == 0) {
            EXPECT_EQ(s.size(), 0U) << c.y << "-" << c.m << "-" << c.d;
            continue;
        }
        ASSERT_EQ(s.size(), 1U) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(s.open[0], ny.toUtc(day, hm(c.openH, c.openM) * vok::kNanosPerSecond))
            << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(s.close[0], ny.toUtc(day, hm(c.closeH, c.closeM) * vok::kNanosPerSecond))
            << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(s.breakStart[0], kNoInstant);
    }
    // Past the file's reach (2028) the sessions are estimates, as the calendar's days are.
    const auto later = nyse.sessions(dayOf(2030, 1, 2), dayOf(2030, 1, 2)).value();
    ASSERT_EQ(later.size(), 1U);
    EXPECT_TRUE(later.estimated[0]);
    EXPECT_FALSE(nyse.sessions(dayOf(2024, 1, 2), dayOf(2024, 1, 2))->estimated[0]);
    // 2024: 252 trading days, three of them early closes.
    EXPECT_EQ(nyse.sessions(dayOf(2024, 1, 1), dayOf(2024, 12, 31))->size(), 252U);
    EXPECT_EQ(nyse.tradingTime(utc(2024, 1, 1), utc(2025, 1, 1)), (249 * 390 + 3 * 210) * kMinute);
}

TEST(MarketRegistry, ACompanysBusinessHoursFromItsFile) {
    const auto acme = vok::parseMarket(R"(code = "ACME"
title = "Acme GmbH, Berlin"
kind = "company"
weekmask = "1111100"
time_zone = "Europe/Berlin"

[[hours]]
open = "09:00"
close = "17:00"

[[holiday]]
name = "Christmas"
date = "12-24"
length = 3

[[holiday]]
name = "New Year's Day"
date = "01-01"

[[early_close]]
name = "New Year's Eve"
date = "12-31"
close = "12:00"
)",
                                       "ACME.toml");
    ASSERT_TRUE(acme) << acme.error();
    EXPECT_EQ(acme->kind(), "company");
    // Friday 20 December 2024 16:00 CET plus two business hours: Monday 23rd 10:00; plus a
    // day more of eight hours: over 24-26 December to Friday 27th 10:00.
    EXPECT_EQ(acme->addTradingTime(utc(2024, 12, 20, 15, 0), 2 * kHour), utc(2024, 12, 23, 9, 0));
    EXPECT_EQ(acme->addTradingTime(utc(2024, 12, 20, 15, 0), 10 * kHour), utc(2024, 12, 27, 9, 0));
    EXPECT_EQ(acme->tradingTime(utc(2024, 12, 30), utc(2025, 1, 2)), 11 * kHour);  // 8 + 3
    EXPECT_EQ(acme->definition().substr(0, 13), "code = \"ACME\"");
}

TEST(MarketRegistry, BadDefinitionsNameTheirPlace) {
    const std::string head = "code = \"TEST\"\ntitle = \"t\"\nkind = \"market\"\n";
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {head + "time_zone = \"America/Gotham\"\n[[hours]]\nopen = \"09:30\"\nclose = \"16:00\"\n",
         "TEST.toml:4:13: the tz database has no time zone \"America/Gotham\""},
        {head + "time_zone = \"UTC\"\n[[hours]]\nopen = \"09:30\"\nclose = \"09:00\"\n",
         "TEST.toml:7:9: the close 09:00 is not after the open 09:30"},
        {head + "time_zone = \"UTC\"\n[[hours]]\nopen = \"09:30\"\nbreak = [\"09:00\", \"10:00\"]\n"
                "close = \"16:00\"\n",
         "TEST.toml:7:9: the break 09:00-10:00 is not inside the session"},
        {head + "time_zone = \"UTC\"\n[[hours]]\nopen = \"09:30\"\nclose = \"16:00\"\n"
                "[[early_close]]\nname = \"x\"\nrelative_to = \"nothing\"\noffset = 1\nclose = \"13:00\"\n",
         "TEST.toml:8:1: 'relative_to' names no rule: 'nothing'"},
        {head + "time_zone = \"UTC\"\n[[hours]]\nopen = \"09:30\"\nclose = \"16:00\"\n"
                "[[early_close]]\nname = \"x\"\ndate = \"12-24\"\nclose = \"13:00\"\nlunch = 1\n",
         "TEST.toml:12:1: unknown key 'lunch'"},
        {head + "[[hours]]\nopen = \"09:30\"\nclose = \"16:00\"\n", "TEST.toml:1:1: a market needs its 'time_zone'"},
    };
    for (const auto& c : cases) {
        const auto m = vok::parseMarket(c.text, "TEST.toml");
        ASSERT_FALSE(m) << c.text;
        EXPECT_EQ(m.error().rfind(c.fault, 0), 0U) << m.error() << "\n--\n" << c.text;
    }
}

}  // namespace

namespace {

/// One published session of a market, in its local time; a break of 0:00-0:00 is none.
struct PublishedDay {
    const char* code;
    int y;
    unsigned m, d;
    int open, breakStart, breakEnd, close;  // minutes since local midnight
};

constexpr int at(int h, int m) { return h * 60 + m; }

// From the exchanges' notices: Tokyo's morning session to 11:30 from 21 November 2011 and
// its close at 15:30 from 5 November 2024; London's 12:30 closes on 24 and 31 December and
// its hours on both sides of the changes of clocks; Hong Kong's half days before the Lunar
// New Year and Christmas, and its afternoon from 13:00 since 5 March 2012.
const PublishedDay kPublished[] = {
    {"XTKS", 2011, 11, 18, at(9, 0), at(11, 0), at(12, 30), at(15, 0)},
    {"XTKS", 2011, 11, 21, at(9, 0), at(11, 30), at(12, 30), at(15, 0)},
    {"XTKS", 2024, 11, 1, at(9, 0), at(11, 30), at(12, 30), at(15, 0)},
    {"XTKS", 2024, 11, 5, at(9, 0), at(11, 30), at(12, 30), at(15, 30)},
    {"XLON", 2024, 3, 28, at(8, 0), 0, 0, at(16, 30)},
    {"XLON", 2024, 4, 2, at(8, 0), 0, 0, at(16, 30)},
    {"XLON", 2024, 12, 24, at(8, 0), 0, 0, at(12, 30)},
    {"XLON", 2024, 12, 31, at(8, 0), 0, 0, at(12, 30)},
    {"XHKG", 2024, 2, 9, at(9, 30), 0, 0, at(12, 0)},
    {"XHKG", 2024, 2, 8, at(9, 30), at(12, 0), at(13, 0), at(16, 0)},
    {"XHKG", 2024, 12, 24, at(9, 30), 0, 0, at(12, 0)},
};

TEST(MarketRegistry, WorldMarketsAsPublished) {
    std::set<std::string> missing;
    for (const auto& p : kPublished) {
        const auto m = vok::markets::find(p.code);
        if (!m) {
            missing.insert(p.code);
            continue;
        }
        const StandardDate day = dayOf(p.y, p.m, p.d);
        const TimeZone z = m->timeZone();
        const auto local = [&](int minutes) {
            return z.toUtc(day, std::int64_t{minutes} * kMinute);
        };
        const auto s = m->sessions(day, day).value();
        ASSERT_EQ(s.size(), 1U) << p.code << " " << p.y << "-" << p.m << "-" << p.d;
        EXPECT_EQ(s.open[0], local(p.open)) << p.code << " " << p.y << "-" << p.m << "-" << p.d;
        EXPECT_EQ(s.close[0], local(p.close)) << p.code << " " << p.y << "-" << p.m << "-" << p.d;
        EXPECT_EQ(s.breakStart[0], p.breakStart ? local(p.breakStart) : kNoInstant)
            << p.code << " " << p.y << "-" << p.m << "-" << p.d;
        EXPECT_EQ(s.breakEnd[0], p.breakEnd ? local(p.breakEnd) : kNoInstant)
            << p.code << " " << p.y << "-" << p.m << "-" << p.d;
    }
    // The world's markets' files come with their calendars; until then their hours are
    // checked by hand-built markets above.
    if (!missing.empty()) {
        std::string codes;
        for (const auto& c : missing) codes += " " + c;
        GTEST_SKIP() << "not registered yet:" << codes;
    }
}

}  // namespace
