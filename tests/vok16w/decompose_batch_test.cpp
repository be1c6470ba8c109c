// The batch decomposition asked for some of its columns: the kernel takes a path of its own
// for the civil columns, the weekday and both, so each subset must give what all five give
// and leave every column not asked for as it was, on every SIMD target.

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <vector>

#include "vok16w/calendars.h"

namespace {

TEST(DecomposeDates, EachSubsetOfColumnsOnEveryTarget) {
    std::vector<StandardDate> dates;
    for (StandardDate d = vok::kFirstCalendarDate; d <= vok::kLastCalendarDate; d += 37)
        dates.push_back(d);
    dates.push_back(vok::kLastCalendarDate);
    dates.push_back(vok::kLastCalendarDate + 1);  // a vector that the scalar routine redoes
    for (int i = 0; i < 40; ++i) dates.push_back(vok::kLastCalendarDate - i);
    const std::size_t n = dates.size();
    std::vector<std::int16_t> year(n), dayOfYear(n);
    std::vector<std::uint8_t> month(n), day(n), weekday(n);
    const auto all = vok::decomposeDates(
        dates, {.year = year, .month = month, .day = day, .weekday = weekday, .dayOfYear = dayOfYear});
    ASSERT_EQ(all.error, vok::CalendarError::DateOutOfRange);

    enum : unsigned { Y = 1, M = 2, D = 4, W = 8, J = 16 };
    const unsigned subsets[] = {Y, M, D, W, J, Y | W, M | D, D | J | W, Y | M | D | J};
    constexpr std::uint8_t kUntouched = 0xAB;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        SCOPED_TRACE(hwy::TargetName(target));
        hwy::SetSupportedTargetsForTest(target);
        for (const unsigned s : subsets) {
            SCOPED_TRACE(s);
            std::vector<std::int16_t> y(n, kUntouched), j(n, kUntouched);
            std::vector<std::uint8_t> m(n, kUntouched), d(n, kUntouched), w(n, kUntouched);
            vok::DateColumns columns;
            if (s & Y) columns.year = y;
            if (s & M) columns.month = m;
            if (s & D) columns.day = d;
            if (s & W) columns.weekday = w;
            if (s & J) columns.dayOfYear = j;
            EXPECT_EQ(vok::decomposeDates(dates, columns), all);
            for (std::size_t i = 0; i < n; ++i) {
                ASSERT_EQ(y[i], s & Y ? year[i] : kUntouched) << dates[i];
                ASSERT_EQ(m[i], s & M ? month[i] : kUntouched) << dates[i];
                ASSERT_EQ(d[i], s & D ? day[i] : kUntouched) << dates[i];
                ASSERT_EQ(w[i], s & W ? weekday[i] : kUntouched) << dates[i];
                ASSERT_EQ(j[i], s & J ? dayOfYear[i] : kUntouched) << dates[i];
            }
        }
    }
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace
