// Elapsed time: the span as hundredths (VOK_FindTime) and as words (VOK_Elapsed).

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "runtime/clock.h"
#include "vok16w/vok16w.h"

namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

constexpr StandardDate kDay = 71268;
constexpr std::int32_t kSecond = 100, kMinute = 6000, kHour = 360000, kDayLength = 8640000;

struct Span {
    const char* name;
    StandardDate lowDate;
    StandardTime lowTime;
    StandardDate highDate;
    StandardTime highTime;
    std::int32_t hundredths;
    const char* text;
};

// A span on one day from 00:00:00.00.
Span sameDay(const char* name, std::int32_t length, const char* text) {
    return {name, kDay, 1, kDay, 1 + length, length, text};
}

const Span kSpans[] = {
    {"the hundredth is dropped", kDay, 40000, kDay, 400001, 360001, "1 Hour"},
    {"end equal to the start", kDay, 40000, kDay, 40000, 0, ""},
    {"end before the start on the same day", kDay, 8640000, kDay, 1, 0, ""},
    {"end on an earlier day", kDay, 1, kDay - 1, 8640000, 0, ""},
    {"across midnight", kDay, 8640000, kDay + 1, 1, 1, ""},
    {"one day", kDay, 500000, kDay + 1, 500000, kDayLength, "24 Hours"},
    sameDay("under a second", 99, ""),
    sameDay("one second", kSecond, "1 Second"),
    sameDay("59 seconds", 59 * kSecond, "59 Seconds"),
    sameDay("61 seconds", 61 * kSecond, "1 Minute, 1 Second"),
    sameDay("an hour and a second", kHour + kSecond, "1 Hour, 1 Second"),
    sameDay("an hour", kHour, "1 Hour"),
    sameDay("2 h 5 min 3 s", 2 * kHour + 5 * kMinute + 3 * kSecond,
            "2 Hours, 5 Minutes, 3 Seconds"),
    sameDay("2 h 30 s", 2 * kHour + 30 * kSecond, "2 Hours, 30 Seconds"),
    sameDay("5 minutes", 5 * kMinute, "5 Minutes"),
    sameDay("12 minutes 59.99 s", 12 * kMinute + 59 * kSecond + 99, "12 Minutes, 59 Seconds"),
    sameDay("1 minute 1 second", kMinute + kSecond, "1 Minute, 1 Second"),
    sameDay("1 hour 1 minute", kHour + kMinute, "1 Hour, 1 Minute"),
    {"the longest span that fits", kDay, 1, kDay + 248, 1 + 13 * kHour + 13 * kMinute + 5647,
     kInt32Max, "5965 Hours, 13 Minutes, 56 Seconds"},
    // Beyond 2147483647 hundredths the number is held at the limit; the text goes on.
    {"one hundredth longer", kDay, 1, kDay + 248, 2 + 13 * kHour + 13 * kMinute + 5647, kInt32Max,
     "5965 Hours, 13 Minutes, 56 Seconds"},
    {"1300 days", kDay - 1300, 40000, kDay, 1, kInt32Max, "31199 Hours, 53 Minutes, 20 Seconds"},
    {"the calendar's whole range", 4, 1, 109211, 8640000, kInt32Max,
     "2620991 Hours, 59 Minutes, 59 Seconds"},
    // The picture N8 shows up to 99999999 hours; more shows as its overflow.
    {"99999999 hours", 0, 1, 4166666, 15 * kHour + 1, kInt32Max, "99999999 Hours"},
    {"100000000 hours", 0, 1, 4166666, 16 * kHour + 1 + kMinute, kInt32Max,
     "######## Hours, 1 Minute"},
    // Neither routine tests its arguments; times outside the day count as they are.
    {"time numbers beyond the day", kDay, -kHour, kDay, kDayLength + kHour, kDayLength + 2 * kHour,
     "26 Hours"},
    {"a later day whose end time lies far before", kDay, kDayLength, kDay + 1, -kDayLength,
     -kDayLength, ""},
    {"same day across the whole int32 range", kDay, kInt32Min, kDay, kInt32Max, kInt32Max,
     "11930 Hours, 27 Minutes, 52 Seconds"},
    {"a later day, the times as far apart as they go", kDay, kInt32Max, kDay + 1, kInt32Min,
     kInt32Min, ""},
    {"the dates as far apart as they go", kInt32Min, kInt32Max, kInt32Max, kInt32Max, kInt32Max,
     nullptr},
    {"dates far apart, the wrong way", kInt32Max, 1, kInt32Min, 1, 0, ""},
};

TEST(ElapsedTime, FindTimeAndElapsedOverTheTable) {
    for (const Span& s : kSpans) {
        EXPECT_EQ(VOK_FindTime(s.lowDate, s.lowTime, s.highDate, s.highTime), s.hundredths)
            << s.name;
        EXPECT_EQ(vok::findTime(s.lowDate, s.lowTime, s.highDate, s.highTime), s.hundredths)
            << s.name;
        const std::string text = VOK_Elapsed(s.lowDate, s.lowTime, s.highDate, s.highTime);
        EXPECT_EQ(text, vok::elapsed(s.lowDate, s.lowTime, s.highDate, s.highTime)) << s.name;
        if (s.text != nullptr) {
            EXPECT_EQ(text, s.text) << s.name;
        }
        EXPECT_LE(text.size(), 100u) << s.name;
    }
}

TEST(ElapsedTime, DatesAsFarApartAsTheyGoStillReadAsHours) {
    // About 1.03e11 hours: beyond N8, beyond exact doubles in hundredths; the text keeps
    // its form and the minutes and seconds stay within a clock's.
    const std::string text = VOK_Elapsed(kInt32Min, kInt32Max, kInt32Max, kInt32Max);
    ASSERT_EQ(text.rfind("######## Hours", 0), 0u) << text;
    EXPECT_LE(text.size(), 38u) << text;
}

// Every span of whole seconds up to three hours spells out its own hours, minutes and
// seconds, and FindTime gives it back exactly.
TEST(ElapsedTime, EverySpanOfSecondsUpToThreeHours) {
    auto part = [](std::int32_t n, const char* one, const char* many) {
        return n == 1 ? std::string("1 ") + one : std::to_string(n) + " " + many;
    };
    for (std::int32_t secs = 0; secs <= 3 * 3600; ++secs) {
        const std::int32_t h = secs / 3600, m = secs / 60 % 60, s = secs % 60;
        std::string expected;
        for (const std::string& p : {h > 0 ? part(h, "Hour", "Hours") : std::string(),
                                     m > 0 ? part(m, "Minute", "Minutes") : std::string(),
                                     s > 0 ? part(s, "Second", "Seconds") : std::string()}) {
            if (p.empty()) continue;
            if (!expected.empty()) expected += ", ";
            expected += p;
        }
        // Started at 22:00 so the longer spans run into the next day.
        const StandardTime low = 22 * kHour + 1 + 37;
        const std::int64_t end = low + std::int64_t{secs} * kSecond + 50;
        const StandardDate highDate = kDay + static_cast<std::int32_t>((end - 1) / kDayLength);
        const auto highTime = static_cast<StandardTime>((end - 1) % kDayLength + 1);
        ASSERT_EQ(VOK_Elapsed(kDay, low, highDate, highTime), expected) << secs;
        ASSERT_EQ(VOK_FindTime(kDay, low, highDate, highTime), secs * kSecond + 50) << secs;
    }
}

class ElapsedClock : public ::testing::Test {
  protected:
    void TearDown() override { rt::setFixedClock(std::nullopt); }
};

TEST_F(ElapsedClock, OmittedEndIsTheClocksDateAndTime) {
    rt::setFixedClock(rt::Moment{kDay, 10 * kHour + 1});
    EXPECT_EQ(VOK_FindTime(kDay, 9 * kHour + 1), kHour);
    EXPECT_EQ(VOK_FindTime(kDay - 1, 10 * kHour + 1), kDayLength);
    // HighDate given, HighTime from the clock.
    EXPECT_EQ(VOK_FindTime(kDay - 2, 10 * kHour + 1, kDay - 1), kDayLength);
    EXPECT_EQ(VOK_FindTime(kDay, 11 * kHour + 1), 0);  // the start lies after the clock
}

}  // namespace
