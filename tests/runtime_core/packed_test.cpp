/*
 * Checks the packed date and time forms against day numbers and against counts of hundredths of a
 * second. Two tests sweep long ranges, comparing packed fields with separate arithmetic and then
 * unpacking them; the other two pin limits and odd input. Zero means no date or no time on both
 * sides, so the sweeps treat the values that pack as empty apart.
 */
#include "runtime/packed.h"

#include <gtest/gtest.h>

#include "runtime/civil_date.h"

namespace {

TEST(Packed, DateRoundTripsOverTheAcceptedRangeAndBeyond) {
    for (std::int32_t day = -700'000; day <= 3'000'000; ++day) {  // years 4 BC .. 9014
        const rt::PackedDate p = rt::packDate(day);
        const rt::CivilDate c = rt::civilFromDays(day);
        // Day 0 packs as the empty date, so the field comparisons below would fail on it.
        if (day == 0) continue;
        if (c.year < 1) {
            // ASSERT stops at the first bad day; EXPECT could report millions.
            ASSERT_EQ(p, rt::PackedDate{}) << day;
            continue;
        }
        // Years 1..99 too: a packed year is no two-digit year.
        ASSERT_EQ(p.day, c.day);
        ASSERT_EQ(p.month, c.month);
        ASSERT_EQ(p.year, c.year);
        ASSERT_EQ(rt::unpackDate(p), day);
    }
}

TEST(Packed, DateEdges) {
    EXPECT_EQ(rt::packDate(0), rt::PackedDate{});
    EXPECT_EQ(rt::unpackDate(rt::PackedDate{}), 0);
    // Argument orders differ: PackedDate takes day, month, year; daysFromCivil month, day, year;
    // CivilDate year, month, day.
    EXPECT_EQ(rt::packDate(71268), (rt::PackedDate{12, 2, 1996}));
    // Years outside 1..65535 have no packed form.
    EXPECT_EQ(rt::packDate(rt::daysFromCivil(12, 31, 0 - 1)), rt::PackedDate{});
    EXPECT_EQ(rt::packDate(rt::daysFromCivil(1, 1, 65536)), rt::PackedDate{});
    EXPECT_EQ(rt::packDate(rt::daysFromCivil(12, 31, 65535)), (rt::PackedDate{31, 12, 65535}));
    // Unpacking composes, so out-of-range fields carry.
    EXPECT_EQ(rt::unpackDate(rt::PackedDate{31, 4, 1996}), rt::daysFromCivil(5, 1, 1996));
    EXPECT_EQ(rt::unpackDate(rt::PackedDate{1, 13, 1995}), rt::daysFromCivil(1, 1, 1996));
    // Day 0 steps back to the last day of the month before, here in a leap year.
    EXPECT_EQ(rt::unpackDate(rt::PackedDate{0, 3, 1996}), rt::daysFromCivil(2, 29, 1996));
    EXPECT_EQ(rt::unpackDate(rt::PackedDate{15, 6, 50}), rt::daysFromFullYear(6, 15, 50));
    EXPECT_EQ(rt::civilFromDays(rt::unpackDate(rt::PackedDate{15, 6, 50})),
              (rt::CivilDate{50, 6, 15}));
}

TEST(Packed, TimeRoundTripsOverTheWholeDay) {
    for (std::int32_t t = 1; t <= 8'640'000; ++t) {
        const rt::PackedTime p = rt::packTime(t);
        // Times count from 1 at midnight, hence the + 1; 8'640'000 is 23:59:59.99.
        ASSERT_EQ(((p.hours * 60 + p.minutes) * 60 + p.seconds) * 100 + p.hundredths + 1, t);
        ASSERT_LT(p.hours, 24);
        ASSERT_LT(p.minutes, 60);
        ASSERT_LT(p.seconds, 60);
        ASSERT_LT(p.hundredths, 100);
        if (t > 1) {  // midnight packs as all zero: see TimeEdges
            ASSERT_EQ(rt::unpackTime(p), t);
        }
    }
}

TEST(Packed, TimeEdges) {
    EXPECT_EQ(rt::packTime(0), rt::PackedTime{});
    EXPECT_EQ(rt::packTime(-5), rt::PackedTime{});
    EXPECT_EQ(rt::packTime(8'640'001), rt::PackedTime{});
    EXPECT_EQ(rt::packTime(1), (rt::PackedTime{0, 0, 0, 0}));  // midnight packs as all zero
    EXPECT_EQ(rt::unpackTime(rt::PackedTime{}), 0);            // ...which reads back as no time
    EXPECT_EQ(rt::packTime(8'640'000), (rt::PackedTime{99, 59, 59, 23}));
    // No range test: 0:00:75 is 0:01:15, hours 25 go beyond the day.
    EXPECT_EQ(rt::unpackTime(rt::PackedTime{0, 75, 0, 0}),
              rt::unpackTime(rt::PackedTime{0, 15, 1, 0}));
    EXPECT_EQ(rt::unpackTime(rt::PackedTime{0, 0, 0, 25}), 9'000'001);
    // ((10 * 60 + 12) * 60 + 43) * 100 + 25 + 1 = 3'676'326.
    EXPECT_EQ(rt::unpackTime(rt::PackedTime{25, 43, 12, 10}), 3'676'326);  // 10:12:43.25
    // The sum, 93'355'756, still fits in 32 bits.
    EXPECT_EQ(rt::unpackTime(rt::PackedTime{255, 255, 255, 255}),
              255 * 360000 + 255 * 6000 + 255 * 100 + 255 + 1);
}

}  // namespace
