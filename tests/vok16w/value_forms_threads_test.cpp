// The pure forms from several threads at once, each thread on its own dates: every answer
// must be the one the same call gives on a single thread. The tsan preset runs this under
// ThreadSanitizer, which also reports any shared field a pure form touches.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "runtime/error_state.h"
#include "runtime/packed.h"
#include "vok16w/vok16w.h"

namespace {

// The time, name, word and error-log forms, their arguments derived from the same number.
struct OtherAnswers {
    vok::TimeParts time;
    std::int16_t am = 0, pm = 0;
    std::int32_t span = 0;
    std::string elapsed, first, last, salute, caps;
    vok::ErrorLogBlock block;
    bool operator==(const OtherAnswers&) const = default;
};

// Every pure form, its arguments derived from one date so that no two dates share them.
struct Answers {
    OtherAnswers other;
    vok::DateParts parts;
    DosDate dos = 0;
    std::string dayShort, dayLong, monShort, monLong, fmatShort, fmatLong, julian, age;
    std::int32_t busDays = 0, workDays = 0, fiscalQt = 0, fiscalQtFrom = 0, dayCount = 0;
    StandardDate nextBDay = 0, composed = 0, fromDos = 0;

    bool operator==(const Answers& o) const {
        if (!(other == o.other)) return false;
        const vok::DateParts& p = parts;
        const vok::DateParts& q = o.parts;
        return p.date == q.date && p.month == q.month && p.day == q.day && p.year == q.year &&
               p.leap == q.leap && p.week == q.week && p.qtr == q.qtr &&
               p.qtrText.view() == q.qtrText.view() && p.daysLeft == q.daysLeft &&
               p.dayOfYr == q.dayOfYr && p.daysInMn == q.daysInMn && p.dayOfWk == q.dayOfWk &&
               p.dos == q.dos && p.julian.view() == q.julian.view() &&
               p.dayShort.view() == q.dayShort.view() && p.dayLong.view() == q.dayLong.view() &&
               p.monShort.view() == q.monShort.view() && p.monLong.view() == q.monLong.view() &&
               dos == o.dos && dayShort == o.dayShort && dayLong == o.dayLong &&
               monShort == o.monShort && monLong == o.monLong && fmatShort == o.fmatShort &&
               fmatLong == o.fmatLong && julian == o.julian && age == o.age &&
               busDays == o.busDays && workDays == o.workDays && fiscalQt == o.fiscalQt &&
               fiscalQtFrom == o.fiscalQtFrom && dayCount == o.dayCount && nextBDay == o.nextBDay &&
               composed == o.composed && fromDos == o.fromDos;
    }
};

Answers answersFor(StandardDate date) {
    using vok::Form;
    const auto n = static_cast<std::uint32_t>(date);
    // In 64 bits, wrapped back into a day number: dates at the int32 limits are asked too.
    const auto other = static_cast<StandardDate>(std::int64_t{date} - 13000 + n % 4001);
    Answers a;
    a.parts = vok::decomposeDate(date);
    a.dos = vok::dosDateOf(date);
    a.dayShort = vok::dayName(Form::Short, date);
    a.dayLong = vok::dayName(Form::Long, date);
    a.monShort = vok::monthName(Form::Short, date);
    a.monLong = vok::monthName(Form::Long, date);
    a.fmatShort = vok::formattedDate(Form::Short, date);
    a.fmatLong = vok::formattedDate(Form::Long, date);
    a.julian = vok::julianText(date);
    a.age = vok::ageText(other, date);
    a.busDays = vok::businessDays(other, date);
    a.workDays = vok::workingDays(other, date, static_cast<vok::WeekdaySet>(n % 128));
    a.nextBDay = vok::nextBusinessDay(date, static_cast<std::int32_t>(n % 5) - 1);
    a.fiscalQt = vok::fiscalQuarter(date);
    a.fiscalQtFrom = vok::fiscalQuarter(date, other);
    a.dayCount = vok::dayCount(other, date);
    a.composed =
        vok::composeDate(static_cast<std::uint8_t>(n % 15), static_cast<std::uint8_t>(n % 33),
                         static_cast<std::int16_t>(1900 + n % 200));
    a.fromDos = vok::dateOfDos(static_cast<DosDate>(n * 7));

    // Times over the day and just past both its ends.
    const auto time = static_cast<StandardTime>(n % 8640003) - 1;
    OtherAnswers& o = a.other;
    o.time = vok::decomposeTime(time);
    o.am = vok::isTimeAM(time);
    o.pm = vok::isTimePM(time);
    o.span = vok::findTime(other, time, date, static_cast<StandardTime>(n % 8640000));
    o.elapsed = vok::elapsed(other, time, date, static_cast<StandardTime>(n % 8640000));
    const std::string name = std::string(n % 3, ' ') + "Mr. John " + std::string(n % 5, 'Q') +
                             " Smith" + std::string(n % 2, ' ') + "Jr";
    const vok::ParsedName parsed = vok::parseName(name);
    o.first = parsed.first.str();
    o.last = parsed.last.str();
    o.salute = vok::salute("John", n % 2 ? "Q" : " ", name);
    o.caps = VOK_CapsStr(name + " of THE " + std::to_string(n), "of the");
    o.block = vok::errorLogBlock(name, o.elapsed, static_cast<std::int16_t>(n), o.caps, {},
                                 rt::Moment{date, time});
    return a;
}

// The pure forms are what the routines answer while no error is pending.
TEST(ValueForms, TimesAndTextsAnswerAsTheRoutinesDo) {
    rt::clearError();
    for (StandardDate d = -400; d <= 109600; d += 97) {
        const OtherAnswers a = answersFor(d).other;
        const auto n = static_cast<std::uint32_t>(d);
        const StandardDate other = d - 13000 + static_cast<StandardDate>(n % 4001);
        const auto time = static_cast<StandardTime>(n % 8640003) - 1;
        VOK_TimeParm(time);
        ASSERT_TRUE(TimeParmTime == a.time.time && TimeParmHours == a.time.hours &&
                    TimeParmHundreds == a.time.hundreds && TimeParmDos == a.time.dos &&
                    TimeParmAmPm == a.time.amPm)
            << d;
        ASSERT_EQ(a.am, VOK_IsTimeAM(time)) << d;
        ASSERT_EQ(a.pm, VOK_IsTimePM(time)) << d;
        const auto end = static_cast<StandardTime>(n % 8640000);
        ASSERT_EQ(a.span, VOK_FindTime(other, time, d, end)) << d;
        ASSERT_EQ(a.elapsed, VOK_Elapsed(other, time, d, end)) << d;
        const std::string name = std::string(n % 3, ' ') + "Mr. John " + std::string(n % 5, 'Q') +
                                 " Smith" + std::string(n % 2, ' ') + "Jr";
        ASSERT_EQ(a.first, VOK_Parse(name, 0)) << d;
        ASSERT_EQ(a.last, VOK_Parse(name, 1)) << d;
        ASSERT_EQ(a.salute, VOK_Salute("John", n % 2 ? "Q" : " ", name)) << d;
    }
}

TEST(ValueForms, AnswerAsTheRoutinesDo) {
    rt::clearError();
    for (StandardDate d = -400; d <= 109600; d += 97) {
        const Answers a = answersFor(d);
        const auto n = static_cast<std::uint32_t>(d);
        const StandardDate other = d - 13000 + static_cast<StandardDate>(n % 4001);
        ASSERT_EQ(a.dos, VOK_CDateDos(d)) << d;
        ASSERT_EQ(a.dayShort, VOK_DayOfWk(0, d)) << d;
        ASSERT_EQ(a.dayLong, VOK_DayOfWk(1, d)) << d;
        ASSERT_EQ(a.monShort, VOK_MonOfYr(2, d)) << d;
        ASSERT_EQ(a.monLong, VOK_MonOfYr(1, d)) << d;
        ASSERT_EQ(a.fmatShort, VOK_FmatDate(0, d)) << d;
        ASSERT_EQ(a.fmatLong, VOK_FmatDate(1, d)) << d;
        ASSERT_EQ(a.julian, VOK_JulDate(d)) << d;
        ASSERT_EQ(a.age, VOK_FindAge(other, d)) << d;
        ASSERT_EQ(a.busDays, Vok_BusDays(other, d)) << d;
        // The switches from Saturday on; bit w of the set is weekday w, Sunday first.
        const auto on = [&](int w) { return static_cast<std::uint8_t>((n % 128 >> w) & 1); };
        ASSERT_EQ(a.workDays,
                  Vok_WorkDays(other, d, on(6), on(0), on(1), on(2), on(3), on(4), on(5)))
            << d;
        ASSERT_EQ(a.nextBDay, Vok_NextBDay(d, static_cast<std::int32_t>(n % 5) - 1)) << d;
        ASSERT_EQ(a.fiscalQt, Vok_FiscalQt(d)) << d;
        ASSERT_EQ(a.fiscalQtFrom, Vok_FiscalQt(d, other)) << d;
        ASSERT_EQ(a.dayCount, Vok_NumDays(other, d)) << d;
        ASSERT_EQ(a.composed,
                  VOK_Date(static_cast<std::uint8_t>(n % 15), static_cast<std::uint8_t>(n % 33),
                           static_cast<std::int16_t>(1900 + n % 200)))
            << d;
        ASSERT_EQ(a.fromDos, rt::unpackDate(VOK_DosDateC(static_cast<DosDate>(n * 7)))) << d;
        // The parts as the routines store them, and the queries' answers.
        VOK_DateParm(d);
        ASSERT_TRUE(DateParmDate == a.parts.date && DateParmYear == a.parts.year &&
                    DateParmDayOfYr == a.parts.dayOfYr && DateParmJulian == a.parts.julian &&
                    DateParmMonLong == a.parts.monLong)
            << d;
        ASSERT_EQ(VOK_IsAWkDay(d), a.parts.businessDay()) << d;
        ASSERT_EQ(VOK_IsLastDy(d), a.parts.lastDay()) << d;
    }
}

TEST(ValueForms, EveryThreadGetsTheSingleThreadedAnswer) {
    // Accepted days, rejected ones on either side, and the ends of the int32 range.
    std::vector<StandardDate> dates;
    for (StandardDate d = -400; d <= 109600; d += 7) dates.push_back(d);
    for (const StandardDate d :
         {std::numeric_limits<StandardDate>::min(), std::numeric_limits<StandardDate>::max()}) {
        dates.push_back(d);
    }
    std::vector<Answers> expected;
    expected.reserve(dates.size());
    for (const StandardDate d : dates) expected.push_back(answersFor(d));

    constexpr int kThreads = 8;
    constexpr int kRounds = 2;
    std::atomic<int> wrong{0};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // The pure forms ignore the error code: one thread answers with an error pending.
            if (t == 0) rt::setError(2, "file not found");
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                // Each thread walks its own share of the dates, the threads in step.
                for (std::size_t i = static_cast<std::size_t>(t); i < dates.size(); i += kThreads) {
                    if (!(answersFor(dates[i]) == expected[i])) wrong.fetch_add(1);
                }
            }
            rt::clearError();
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
