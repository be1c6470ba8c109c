#pragma once
// Day numbers from std::chrono, independent of the runtime's calendar, and a fixture that
// leaves the error state and the clock as it found them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "runtime/clock.h"
#include "runtime/error_state.h"

namespace vok_test {

/// Day 0 of StandardDate.
constexpr std::chrono::sys_days kDayZero{std::chrono::year{1800} / std::chrono::December / 28};

/// The day number of a civil date, via std::chrono.
constexpr std::int32_t dayOf(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    return static_cast<std::int32_t>(
        (sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} -
         kDayZero)
            .count());
}

/// The civil date of a day number, via std::chrono.
inline std::chrono::year_month_day civilOf(std::int32_t day) {
    return std::chrono::year_month_day{kDayZero + std::chrono::days{day}};
}

static_assert(dayOf(1801, 1, 1) == 4);
static_assert(dayOf(2099, 12, 31) == 109211);
static_assert(dayOf(1996, 2, 12) == 71268);

/// Clears the error state and frees the clock before and after each test.
class DateFixture : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        rt::clearError();
        rt::setFixedClock(std::nullopt);
    }
    static void fixToday(std::int32_t day) { rt::setFixedClock(rt::Moment{day, 1}); }
};

}  // namespace vok_test
