#include "runtime/clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "runtime/civil_date.h"

namespace {

class Clock : public ::testing::Test {
  protected:
    void TearDown() override { rt::setFixedClock(std::nullopt); }
};

TEST_F(Clock, FixedMomentIsReturnedUntilCleared) {
    rt::setFixedClock(rt::Moment{71268, 4320001});
    EXPECT_EQ(rt::today(), 71268);
    EXPECT_EQ(rt::timeNow(), 4320001);
    EXPECT_EQ(rt::now().date, 71268);
    rt::setFixedClock(std::nullopt);
    EXPECT_NE(rt::today(), 71268);
}

TEST_F(Clock, LocalClockAgreesWithLocaltime) {
    // Read the C library's local date around our reading, so a midnight in between shows.
    // The fine clock, as the runtime reads it: time() may lag a second behind it by a tick.
    const auto wallSeconds = [] {
        std::timespec ts{};
        std::timespec_get(&ts, TIME_UTC);
        return ts.tv_sec;
    };
    const std::time_t before = wallSeconds();
    const rt::Moment m = rt::now();
    const std::time_t after = wallSeconds();
    std::tm b{}, a{};
    localtime_r(&before, &b);
    localtime_r(&after, &a);
    const std::int32_t dayBefore = rt::daysFromCivil(b.tm_mon + 1, b.tm_mday, b.tm_year + 1900);
    const std::int32_t dayAfter = rt::daysFromCivil(a.tm_mon + 1, a.tm_mday, a.tm_year + 1900);
    EXPECT_TRUE(m.date == dayBefore || m.date == dayAfter);
    EXPECT_GE(m.time, 1);
    EXPECT_LE(m.time, 8640000);
    if (dayBefore == dayAfter) {
        const std::int32_t secBefore = (b.tm_hour * 60 + b.tm_min) * 60 + b.tm_sec;
        const std::int32_t secAfter = (a.tm_hour * 60 + a.tm_min) * 60 + a.tm_sec;
        EXPECT_GE((m.time - 1) / 100, secBefore);
        EXPECT_LE((m.time - 1) / 100, secAfter);
    }
}

// The local clock is what faketime fakes: the program can be moved to another day whole.
TEST(ClockFaketime, TodayAndTimeFollowTheFakedClock) {
    if (std::string(FAKETIME_PROGRAM).empty()) GTEST_SKIP() << "faketime is not installed";
    struct Case {
        const char* moment;
        const char* tz;
        int date, time;
    };
    const Case cases[] = {
        {"1996-02-12 10:46:29", "UTC", 71268, 3878901},
        {"1801-01-01 00:00:00", "UTC", 4, 1},
        {"2099-12-31 23:59:00", "UTC", 109211, 8634001},
        {"1996-02-29 12:00:00", "UTC", 71285, 4320001},
    };
    for (const Case& c : cases) {
        // A run under a faked date already (a reproducibility check) would add its offset to
        // the moment given here: the probe gets this faketime alone.
        const std::string command = std::string("env -u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED TZ=") +
                                    c.tz + " " + FAKETIME_PROGRAM + " '" + c.moment + "' " + CLOCK_PROBE;
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        int date = 0, time = 0, today = 0;
        const int fields = std::fscanf(pipe, "%d %d %d", &date, &time, &today);
        ::pclose(pipe);
        ASSERT_EQ(fields, 3) << command;
        EXPECT_EQ(date, c.date) << c.moment;
        EXPECT_EQ(today, c.date) << c.moment;
        // faketime starts its clock at the moment given and lets it run.
        EXPECT_GE(time, c.time) << c.moment;
        EXPECT_LT(time, c.time + 3000) << c.moment;
    }
}

}  // namespace
