#include "runtime/calendar.h"
#include "runtime/clock.h"

#include <gtest/gtest.h>

#include <ctime>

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
    const std::time_t before = std::time(nullptr);
    const rt::Moment m = rt::now();
    const std::time_t after = std::time(nullptr);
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

}  // namespace
