/*
 * Checks decimal numbers that are held as whole cents, from making them out of text or integers to
 * combining, rounding and comparing them. The tests run tables of cases through one loop, or a
 * range of days or months, and compare the result as cents, as printed text or as a whole number.
 * The same rules run through them: halves round away from zero, results are held within 9999999.99
 * either side of zero, and unreadable text or a division by zero gives 0.00. No test depends on
 * another, and a failure message names the row or input.
 */
#include "runtime/decimal.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>

namespace {

using rt::Decimal;

// A text that does not parse becomes zero without any failure, so a mistyped operand in a table
// shows up as a calculation with 0.00.
Decimal d(const char* text) {
    return Decimal::parse(text);
}

// Digits past the cents are rounded once, from the whole text: 0.6749 gives 67 cents, where
// rounding digit by digit would pass through 0.675 and give 68. One bad character makes the whole
// text zero, so "1.2.3" does not read as 1.20.
TEST(Decimal, ParseAndPrint) {
    struct Case {
        const char* text;
        std::int64_t cents;
        const char* shown;
    };
    const Case cases[] = {
        {"123", 12300, "123.00"},
        {"-4.5", -450, "-4.50"},
        {"0.675", 68, "0.68"},
        {"0.674", 67, "0.67"},
        {"-0.675", -68, "-0.68"},
        {"  12.34  ", 1234, "12.34"},
        {"+7", 700, "7.00"},
        {".5", 50, "0.50"},
        {"5.", 500, "5.00"},
        {"0.6749", 67, "0.67"},
        {"0.995", 100, "1.00"},
        {"-0.5", -50, "-0.50"},
        {"9999999.99", 999999999, "9999999.99"},
        {"99999999", 999999999, "9999999.99"},  // held at the 7-digit limit
        {"-123456789012345678901234567890", -999999999, "-9999999.99"},
        {"", 0, "0.00"},
        {"abc", 0, "0.00"},
        {"1.2.3", 0, "0.00"},
        {"-", 0, "0.00"},
        {".", 0, "0.00"},
        {"1e5", 0, "0.00"},
        {"1 2", 0, "0.00"},
        {"--1", 0, "0.00"},
    };
    for (const Case& c : cases) {
        // Cents and text are checked apart, so a fault in printing is not mistaken for one in
        // parsing.
        EXPECT_EQ(d(c.text).cents(), c.cents) << '"' << c.text << '"';
        EXPECT_EQ(d(c.text).str(), c.shown) << '"' << c.text << '"';
    }
}

// The exact halves tell this rounding from half-to-even: 1.25 x 0.5 = 0.625 must give 0.63 and 1 /
// 8 = 0.125 must give 0.13, not 0.62 and 0.12.
TEST(Decimal, ArithmeticRoundsHalfAwayFromZero) {
    struct Case {
        char op;
        const char* a;
        const char* b;
        const char* result;
    };
    const Case cases[] = {
        {'+', "1.25", "2.50", "3.75"},
        {'-', "1.25", "2.50", "-1.25"},
        {'*', "1.25", "0.5", "0.63"},  // 0.625
        {'*', "-1.25", "0.5", "-0.63"},
        {'*', "0.01", "0.01", "0.00"},
        {'*', "0.05", "0.1", "0.01"},  // 0.005
        {'/', "1", "3", "0.33"},
        {'/', "2", "3", "0.67"},
        {'/', "-2", "3", "-0.67"},
        {'/', "2", "-3", "-0.67"},
        {'/', "1", "8", "0.13"},  // 0.125
        {'/', "-1", "8", "-0.13"},
        {'/', "5", "0", "0.00"},  // division by zero
        {'/', "0", "0", "0.00"},
        {'/', "9999999.99", "0.01", "9999999.99"},
        {'+', "9999999.99", "0.01", "9999999.99"},
        {'*', "9999999", "9999999", "9999999.99"},
        {'-', "-9999999.99", "1", "-9999999.99"},
    };
    for (const Case& c : cases) {
        const Decimal a = d(c.a), b = d(c.b);
        // Any character other than +, - and * divides, so a new operator in the table needs a
        // branch of its own here.
        const Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(r.str(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

// A factor finer than cents is applied exactly and rounded once: two roundings (to cents
// after x 5.90, then after / 100) would make 1.44 x 0.0590 = 0.08496 into 0.09.
TEST(Decimal, FactorWithMoreDecimalsRoundsOnce) {
    struct Case {
        const char* amount;
        // The factor is units x 10^-places, so {590, 4} is 0.0590, which a value in cents could
        // not hold.
        Decimal::Factor factor;
        const char* result;
    };
    // In the last row units and places are limited separately. Scaled together, 123456789012 x
    // 10^-12 would be about 0.123 and give 0.12; limited to 0.999999999, it gives 1.00.
    const Case cases[] = {
        {"99.99", {590, 4}, "5.90"},        // 5.89941
        {"1.44", {590, 4}, "0.08"},         // 0.08496
        {"8.55", {590, 4}, "0.50"},         // 0.504450
        {"0.25", {2, 1}, "0.05"},           // 0.050
        {"0.05", {1, 1}, "0.01"},           // 0.005, a half goes up
        {"-0.05", {1, 1}, "-0.01"},         // and away from zero below it
        {"0.04", {1, 1}, "0.00"},           // 0.004
        {"1.00", {123456789, 9}, "0.12"},   // 0.123456789
        {"25497.45", {590, 4}, "1504.35"},  // 1504.34955
        {"3", {7, 0}, "21.00"},
        {"9999999.99", {999999999, 0}, "9999999.99"},  // held at the limit
        {"9999999.99", {-999999999, 0}, "-9999999.99"},
        {"1", {5, -3}, "5.00"},             // places below 0 count as 0
        {"1", {123456789012, 12}, "1.00"},  // held to 999999999 x 10^-9
    };
    for (const Case& c : cases)
        EXPECT_EQ((d(c.amount) * c.factor).str(), c.result)
            << c.amount << " x " << c.factor.units << "e-" << c.factor.places;
}

TEST(Decimal, WholePartAndRounding) {
    struct Case {
        const char* text;
        // The whole part is cut toward zero while rounding takes halves away from it, so -2.50
        // gives -2 and -3. The rounded integer is not held at the decimal limit: 9999999.99 gives
        // 10000000.
        std::int64_t whole, rounded;
    };
    const Case cases[] = {{"2.49", 2, 2},    {"2.50", 2, 3},
                          {"2.51", 2, 3},    {"-2.49", -2, -2},
                          {"-2.50", -2, -3}, {"-2.51", -2, -3},
                          {"0", 0, 0},       {"0.5", 0, 1},
                          {"-0.5", 0, -1},   {"9999999.99", 9999999, 10000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(d(c.text).wholePart(), c.whole) << c.text;
        EXPECT_EQ(d(c.text).roundToWhole(), c.rounded) << c.text;
    }
}

// The week of the year and the quarter are defined through decimal arithmetic.
TEST(Decimal, WeekAndQuarterFormulas) {
    for (int day = 1; day <= 366; ++day) {
        // Day 6 gives 0.86 + 0.50 = 1.36, which rounds to week 1; day 7 gives 1.00 + 0.50 = 1.50,
        // which rounds to week 2.
        const Decimal week = Decimal::fromInt(day) / Decimal::fromInt(7) + Decimal::fromCents(50);
        ASSERT_EQ(week.roundToWhole(), day / 7 + 1) << "day " << day;
    }
    for (int month = 1; month <= 12; ++month) {
        // The 67 cents make up for the quotient being rounded down: month 1 gives 0.33 + 0.67 =
        // 1.00, quarter 1. With 0.66 it would be 0.99, whose whole part is 0.
        const Decimal quarter =
            Decimal::fromInt(month) / Decimal::fromInt(3) + Decimal::fromCents(67);
        ASSERT_EQ(quarter.wholePart(), (month + 2) / 3) << "month " << month;
    }
}

TEST(Decimal, MadeValuesAreHeldAtTheLimit) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        Decimal value;
        std::int64_t cents;
    };
    // Limiting happens as each value is made, before the operator runs. That is why the smallest
    // integer divided by itself gives exactly 1.00: both sides are already -9999999.99.
    const Case cases[] = {
        {Decimal::fromInt(kMax), 999'999'999},
        {Decimal::fromInt(kMin), -999'999'999},
        {Decimal::fromInt(kMax / 100 + 1), 999'999'999},  // * 100 would overflow
        {Decimal::fromInt(10'000'000), 999'999'999},
        {Decimal::fromInt(9'999'999), 999'999'900},
        {Decimal::fromInt(-9'999'999), -999'999'900},
        {Decimal::fromCents(kMax), 999'999'999},
        {Decimal::fromCents(kMin), -999'999'999},
        {Decimal::fromCents(-1'000'000'000), -999'999'999},
        {Decimal::fromCents(kMax) + Decimal::fromCents(kMax), 999'999'999},
        {Decimal::fromCents(kMin) - Decimal::fromCents(kMax), -999'999'999},
        {Decimal::fromCents(kMax) * Decimal::fromCents(kMin), -999'999'999},
        {Decimal::fromCents(kMin) / Decimal::fromCents(kMin), 100},
        {Decimal::fromCents(kMax) / Decimal::fromCents(1), 999'999'999},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].value.cents(), cases[i].cents) << i;
    EXPECT_EQ(Decimal::fromCents(kMin).str(), "-9999999.99");
    EXPECT_EQ(Decimal::fromCents(kMax), Decimal::parse("99999999999"));
}

// The order is that of the numbers, not of their text: "-1" sorts before "-1.01" as text but is
// the greater value.
TEST(Decimal, Compares) {
    EXPECT_LT(d("1.99"), d("2"));
    EXPECT_GT(d("-1"), d("-1.01"));
    EXPECT_EQ(d("2.50"), d("2.5"));
}

}  // namespace
