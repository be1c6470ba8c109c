/*
 * Checks how picture strings such as "N-6" or "D2" are parsed, and how the resulting Picture turns
 * integers into text and typed text back into integers. The tables mostly go through pic(), which
 * parses the picture, and then through one format or parse call; the loops over ranges check that
 * the two directions undo each other. Two results recur: a value the picture cannot show comes out
 * as a row of '#', and text it cannot read gives an empty optional. Dates are day numbers and
 * times are hundredths of a second counted from 1 at midnight; in both, 0 stands for blank.
 */
#include "runtime/picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "runtime/civil_date.h"

namespace {

using rt::Picture;

// A bad picture is reported with its text and the test goes on with a default Picture. EXPECT is
// needed here, as a fatal ASSERT cannot be used in a function that returns a value.
Picture pic(const char* text) {
    const auto p = Picture::parse(text);
    EXPECT_TRUE(p.has_value()) << text;
    return p.value_or(Picture{});
}

TEST(PictureNames, ParseAttributes) {
    struct Case {
        const char* text;
        Picture::Kind kind;
        int width, decimals, style;
        bool isSigned, zeros, dollar;
    };
    using K = Picture::Kind;
    // A zero right after the flags asks for leading zeros and is no part of the width, so "N03" is
    // 3 wide with zeros while "N10" is plainly 10 wide. Date and time pictures name a style, and
    // the width follows from it: D4 is 18 wide, the length of "September 30, 1998". Letters count
    // in either case, and a leading '@' is optional.
    const Case cases[] = {
        {"S5", K::Text, 5, 0, 0, false, false, false},
        {"s30", K::Text, 30, 0, 0, false, false, false},
        {"@S9", K::Text, 9, 0, 0, false, false, false},
        {"N6", K::Number, 6, 0, 0, false, false, false},
        {"N03", K::Number, 3, 0, 0, false, true, false},
        {"N10", K::Number, 10, 0, 0, false, false, false},
        {"N-6", K::Number, 6, 0, 0, true, false, false},
        {"N_4", K::Number, 4, 0, 0, false, false, false},
        {"n$9.2", K::Number, 9, 2, 0, false, false, true},
        {"N7.2", K::Number, 7, 2, 0, false, false, false},
        {"@n-$10.2", K::Number, 10, 2, 0, true, false, true},
        {"N-03", K::Number, 3, 0, 0, true, true, false},
        {"D1", K::Date, 8, 0, 1, false, false, false},
        {"d2", K::Date, 10, 0, 2, false, false, false},
        {"D3", K::Date, 12, 0, 3, false, false, false},
        {"@D4", K::Date, 18, 0, 4, false, false, false},
        {"T2", K::Time, 5, 0, 2, false, false, false},
        {"t3", K::Time, 7, 0, 3, false, false, false},
        {"@T6", K::Time, 10, 0, 6, false, false, false},
    };
    for (const Case& c : cases) {
        const auto p = Picture::parse(c.text);
        // Fatal, because the lines below dereference p.
        ASSERT_TRUE(p) << c.text;
        EXPECT_EQ(p->kind(), c.kind) << c.text;
        EXPECT_EQ(p->width(), c.width) << c.text;
        EXPECT_EQ(p->decimals(), c.decimals) << c.text;
        EXPECT_EQ(p->style(), c.style) << c.text;
        EXPECT_EQ(p->isSigned(), c.isSigned) << c.text;
        EXPECT_EQ(p->leadingZeros(), c.zeros) << c.text;
        EXPECT_EQ(p->dollar(), c.dollar) << c.text;
    }
}

TEST(PictureNames, RejectsWhatNamesNoPicture) {
    // The limits on each kind: a width must be there and not be zero, a number is at most 30 wide
    // ("N31" fails, "N30.2" is used below), decimals are exactly ".2", and flags may not repeat.
    // Nothing may follow a complete picture, as in "S5x".
    for (const char* text :
         {"",     "@",   "S",     "S0",   "S65536", "N",   "N0",  "N-",   "N$",
          "N6.1", "N6.", "N6.22", "N--6", "N00",    "N31", "D0",  "D5",   "D12",
          "T1",   "T4",  "T5",    "T7",   "X5",     "5",   "S5x", "@@S5", "N 6"}) {
        EXPECT_FALSE(Picture::parse(text)) << '"' << text << '"';
    }
}

// With a ".2" picture the value is in hundredths: 12345 is shown as 123.45.
struct NumberCase {
    const char* picture;
    std::int64_t value;
    const char* shown;
};

TEST(PictureNumbers, Format) {
    // The sign, the dollar, the point and the decimals all count towards the width. 12345 under
    // "N$6.2" needs the seven characters of "$123.45" and so becomes six '#', while "N$7.2" just
    // holds it. Leading zeros go after the sign and the dollar, as in "-003" and "$0005.05";
    // blanks go before them.
    const NumberCase cases[] = {
        {"N6", 43, "    43"},
        {"N6", 0, "     0"},
        {"N6", 999999, "999999"},
        {"N6", 1000000, "######"},
        {"N6", -3, "######"},  // no minus in the picture
        {"N03", 43, "043"},
        {"N03", 7, "007"},
        {"N03", 1000, "###"},
        {"N2", 5, " 5"},
        {"N2", 12, "12"},
        {"N4", 1996, "1996"},
        {"N-6", -3, "    -3"},
        {"N-6", 3, "     3"},
        {"N-2", -10, "##"},
        {"N-04", -3, "-003"},
        {"N_4", 1996, "1996"},
        {"N_4", 12345, "####"},
        {"N$9.2", 12345, "  $123.45"},
        {"N$9.2", 5, "    $0.05"},
        {"N$9.2", -5, "#########"},
        {"N-$9.2", -12345, " -$123.45"},
        {"N$6.2", 12345, "######"},
        {"N$7.2", 12345, "$123.45"},
        {"N7.2", 12345, " 123.45"},
        {"N7.2", 0, "   0.00"},
        {"N-7.2", -50, "  -0.50"},
        {"N07.2", 505, "0005.05"},
        {"N$08.2", 505, "$0005.05"},
        {"N-20", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"N19", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        // Date and time pictures: a value beyond int32 is no day or time, whatever its low bits.
        {"D2", (std::int64_t{1} << 32) + 71268, "##########"},
        {"T2", (std::int64_t{1} << 32) + 1, "#####"},
        {"D2", 71268, "02/12/1996"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(pic(c.picture).formatNumber(c.value), c.shown) << c.picture;
}

TEST(PictureNumbers, ParseInvertsFormat) {
    // Every value that shows without '#' reads back from its text, with blanks around too.
    for (const char* name : {"N6", "N03", "N-6", "N$9.2", "N-$9.2", "N7.2", "N-07.2"}) {
        const Picture p = pic(name);
        for (std::int64_t v = -1200; v <= 1200; v += 7) {
            const std::string shown = p.formatNumber(v);
            // A row of '#' means v does not fit, so the same number typed by hand must be refused
            // too. For the ".2" pictures only negative values get here: to_string writes no point,
            // and a positive "5" would read as 5.00, that is 500, and not as 5.
            if (shown.front() == '#') {
                EXPECT_FALSE(p.parseNumber(std::to_string(v))) << name << ' ' << v;
                continue;
            }
            EXPECT_EQ(p.parseNumber(shown), v) << name << " '" << shown << "'";
            EXPECT_EQ(p.parseNumber("  " + shown + "  "), v) << name;
        }
    }
}

TEST(PictureNumbers, ParseTypedText) {
    struct Case {
        const char* picture;
        const char* text;
        // An empty optional is a refusal, which is different from the 0 that blank text gives.
        std::optional<std::int64_t> value;
    };
    // Text without a point is in whole units, so under "N7.2" both "12" and "12." give 1200, and
    // "12.5" is filled up to 1250. The number read must also fit the picture when shown again:
    // "1234567" is refused by "N6", and blank text is 0 under "N4.2", which has room for "0.00",
    // but refused under "N3.2".
    const Case cases[] = {
        {"N6", "43", 43},
        {"N6", "0043", 43},
        {"N6", "", 0},
        {"N6", "   ", 0},
        {"N6", "-3", std::nullopt},
        {"N-6", "-3", -3},
        {"N6", "4 3", std::nullopt},
        {"N6", "abc", std::nullopt},
        {"N6", "12a", std::nullopt},
        {"N6", "1234567", std::nullopt},  // does not fit
        {"N6", "12.5", std::nullopt},
        {"N6", "$12", std::nullopt},
        {"N6", "99999999999999999999999", std::nullopt},  // no overflow
        {"N7.2", "12.5", 1250},
        {"N7.2", "12.", 1200},
        {"N7.2", "12", 1200},
        {"N7.2", ".5", 50},
        {"N7.2", "12.345", std::nullopt},
        {"N7.2", ".", std::nullopt},
        // Blank is 0, which these pictures can only show as '#'.
        {"N4.2", "", 0},
        {"N2.2", "", std::nullopt},
        {"N3.2", "  ", std::nullopt},
        {"N0$1", "", std::nullopt},
        {"N$2", " ", 0},
        {"N$9.2", "$123.45", 12345},
        {"N$9.2", "123.45", 12345},
        {"N$9.2", "$$1", std::nullopt},
        {"N-$9.2", "-$1.50", -150},
        {"N-$9.2", "$-1.50", -150},
        {"N-6", "--3", std::nullopt},
        {"N-6", "-", std::nullopt},
        {"N-2", "-10", std::nullopt},
        // The whole int64 range reads back, leading zeros included; beyond it nothing does.
        {"N-20", "-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"N20", "9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"N20", "9223372036854775808", std::nullopt},
        {"N030", "000000000000000000000000000042", 42},
        {"N-$30.2", "-$92233720368547758.08", std::numeric_limits<std::int64_t>::min()},
        {"N30.2", "92233720368547758.08", std::nullopt},
        {"N30.2", "999999999999999999.99", std::nullopt},
        {"N30.2", "184467440737095516.16", std::nullopt},  // 2^64 hundredths
        // Too narrow for "$.00": blank text stands for a 0 it cannot show.
        {"N$2.2", "", std::nullopt},
        {"N$2.2", "  ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pic(c.picture).parseNumber(c.text), c.value)
            << c.picture << " '" << c.text << "'";
}

struct DateCase {
    const char* picture;
    int y, m, d;
    const char* shown;
};

TEST(PictureDates, FormatAndParseBack) {
    // D3 writes the day with two digits and D4 without a leading zero, "Feb 05" against "February
    // 5". A D4 date is not padded to the width of 18. Year 50 is written "0050", and those four
    // digits keep it from being read back as 1950.
    const DateCase cases[] = {
        {"D1", 1996, 2, 12, "02/12/96"},           {"D2", 1996, 2, 12, "02/12/1996"},
        {"D3", 1996, 2, 12, "Feb 12, 1996"},       {"D4", 1996, 2, 12, "February 12, 1996"},
        {"D4", 1996, 2, 5, "February 5, 1996"},    {"D3", 1996, 2, 5, "Feb 05, 1996"},
        {"D4", 1998, 9, 30, "September 30, 1998"}, {"D2", 1801, 1, 1, "01/01/1801"},
        {"D2", 2099, 12, 31, "12/31/2099"},        {"D1", 2000, 1, 1, "01/01/00"},
        {"D2", 9999, 12, 31, "12/31/9999"},        {"D2", 1, 1, 1, "01/01/0001"},
        {"D3", 50, 6, 15, "Jun 15, 0050"},
    };
    for (const DateCase& c : cases) {
        const Picture p = pic(c.picture);
        // Years below 100 are computed 400 years later and moved back by 146097 days, the exact
        // length of a 400-year Gregorian cycle. Year 50 is thus taken as 450, which has the same
        // calendar.
        const std::int32_t day = c.y >= 100 ? rt::daysFromCivil(c.m, c.d, c.y)
                                            : rt::daysFromCivil(c.m, c.d, c.y + 400) - 146097;
        // Checks the day number computed above first, so that a failure further down points to the
        // picture and not to the calendar arithmetic.
        ASSERT_EQ(rt::civilFromDays(day), (rt::CivilDate{c.y, c.m, c.d}));
        EXPECT_EQ(p.formatDate(day), c.shown) << c.picture;
        // D1 shows two digits of the year, which read back within 1950..2049.
        if (std::string(c.picture) != "D1" || (c.y >= 1950 && c.y <= 2049)) {
            EXPECT_EQ(p.parseDate(c.shown), day) << c.picture << ' ' << c.shown;
        }
    }
}

TEST(PictureDates, BlankAndOverflow) {
    for (const char* name : {"D1", "D2", "D3", "D4"}) {
        const Picture p = pic(name);
        // Day 0 means no date, so it shows as blanks over the full width, and blank text reads
        // back as 0 below.
        EXPECT_EQ(p.formatDate(0), std::string(std::size_t(p.width()), ' ')) << name;
        // The first day of year 10000 is one past the last date that four digits can show.
        EXPECT_EQ(p.formatDate(rt::daysFromCivil(1, 1, 10000)),
                  std::string(std::size_t(p.width()), '#'))
            << name;
        // The lowest int32 lies far before year 1, so the arithmetic inside must cope with it
        // without overflowing.
        EXPECT_EQ(p.formatDate(std::numeric_limits<std::int32_t>::min()),
                  std::string(std::size_t(p.width()), '#'));
        EXPECT_EQ(p.parseDate(""), 0) << name;
        EXPECT_EQ(p.parseDate("   "), 0) << name;
    }
}

TEST(PictureDates, EveryAcceptedDayRoundTrips) {
    // D1 is left out because its two-digit years cannot tell 1896 from 1996.
    for (const char* name : {"D2", "D3", "D4"}) {
        const Picture p = pic(name);
        // Day 4 is January 1, 1801 and day 109211 is December 31, 2099. The fatal ASSERT in the
        // loop ends the test at the first bad day instead of reporting thousands.
        for (std::int32_t day = 4; day <= 109211; ++day)
            ASSERT_EQ(p.parseDate(p.formatDate(day)), day) << name;
    }
}

TEST(PictureDates, ParseTypedText) {
    struct Case {
        const char* picture;
        const char* text;
        std::optional<std::int32_t> day;
    };
    const std::int32_t feb12 = 71268;
    // D1 and D2 take the same slashed forms, with a year of two or four digits; two digits mean
    // 1950 to 2049, so "49" is 2049 and "50" is 1950. D3 and D4 want the month by name, either its
    // first three letters or the whole word in any case, which is why "Febr" fails; the comma may
    // be left out. A day the month does not have is refused, not carried into the next month.
    const Case cases[] = {
        {"D1", "2/12/96", feb12},
        {"D1", "02/12/1996", feb12},
        {"D2", "2/12/96", feb12},
        {"D2", " 02/12/1996 ", feb12},
        {"D2", "2/29/1996", rt::daysFromCivil(2, 29, 1996)},
        {"D2", "2/29/1900", std::nullopt},
        {"D2", "4/31/1996", std::nullopt},
        {"D2", "13/1/1996", std::nullopt},
        {"D2", "0/1/1996", std::nullopt},
        {"D2", "1/0/1996", std::nullopt},
        {"D2", "2/12/996", std::nullopt},
        {"D2", "2/12/19960", std::nullopt},
        {"D2", "2/12/0000", std::nullopt},
        {"D2", "2-12-1996", std::nullopt},
        {"D2", "2/12", std::nullopt},
        {"D2", "/12/1996", std::nullopt},
        {"D2", "2/12/1996x", std::nullopt},
        // ISO 8601 under every date picture: four-digit year, then month and day.
        {"D2", "1996-02-12", feb12},
        {"D1", "1996-2-12", feb12},
        {"D3", "1996-02-12", feb12},
        {"D4", " 1996-02-12 ", feb12},
        {"D2", "0001-01-01", rt::daysFromFullYear(1, 1, 1)},
        {"D2", "9999-12-31", rt::daysFromFullYear(12, 31, 9999)},
        {"D2", "0000-01-01", std::nullopt},
        {"D2", "1996-02-30", std::nullopt},
        {"D2", "1996-13-01", std::nullopt},
        {"D2", "1996-02", std::nullopt},
        {"D2", "1996-02-12x", std::nullopt},
        {"D2", "1996-02-123", std::nullopt},
        {"D2", "96-02-12", std::nullopt},
        {"D1", "1/1/49", rt::daysFromCivil(1, 1, 2049)},
        {"D1", "1/1/50", rt::daysFromCivil(1, 1, 1950)},
        {"D3", "feb 12, 1996", feb12},
        {"D3", "FEB 12 1996", feb12},
        {"D3", "Feb 12, 96", feb12},
        {"D3", "February 12, 1996", feb12},
        {"D4", "february 12, 1996", feb12},
        {"D4", "Feb 12, 96", feb12},
        {"D4", "Febr 12, 1996", std::nullopt},
        {"D4", "12 February 1996", std::nullopt},
        {"D4", "February 30, 1996", std::nullopt},
        {"D3", "Feb, 1996", std::nullopt},
        {"D3", "02/12/1996", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pic(c.picture).parseDate(c.text), c.day) << c.picture << " '" << c.text << "'";
}

// The time is 1 plus the hundredths of a second since midnight. 14:05 is 50700 seconds, so its
// value is 5070001, which leaves 0 free for a blank time.
struct TimeCase {
    const char* picture;
    std::int32_t time;
    const char* shown;
};

TEST(PictureTimes, Format) {
    // Parts that are not shown are cut, not rounded: 4320000 is 11:59:59.99 in the morning and
    // shows as "11:59AM", and one more is noon. T3 and T6 end with the day at 8640000, whereas T2
    // goes on to 36000000, the last hundredth of 99:59.
    const TimeCase cases[] = {
        {"T2", 1, "00:00"},
        {"T3", 1, "12:00AM"},
        {"T6", 1, "12:00:00AM"},
        {"T2", 5070001, "14:05"},
        {"T3", 5070001, "02:05PM"},
        {"T6", 5070901, "02:05:09PM"},
        {"T3", 4320000, "11:59AM"},
        {"T3", 4320001, "12:00PM"},
        {"T6", 8640000, "11:59:59PM"},
        {"T2", 8640000, "23:59"},
        {"T2", 0, "     "},
        {"T6", 0, "          "},
        {"T3", -1, "#######"},
        {"T3", 8640001, "#######"},
        {"T6", 8640001, "##########"},
        // The 24-hour picture counts hours past the day, as far as two digits go.
        {"T2", 8640001, "24:00"},
        {"T2", 11544201, "32:04"},
        {"T2", 36000000, "99:59"},
        {"T2", 36000001, "#####"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(pic(c.picture).formatTime(c.time), c.shown) << c.picture << ' ' << c.time;
}

TEST(PictureTimes, EveryShownMinuteReadsBack) {
    for (const char* name : {"T2", "T3", "T6"}) {
        const Picture p = pic(name);
        // The step is one minute, 6000 hundredths, starting at 1, so each value is the start of a
        // minute. T2 and T3 drop the seconds, and any other value would read back as the start of
        // its minute: 5070901 shows as "14:05" and returns 5070001.
        for (std::int32_t t = 1; t <= 8640000; t += 6000)
            ASSERT_EQ(p.parseTime(p.formatTime(t)), t) << name;
    }
    const Picture t6 = pic("T6");
    // T6 shows seconds, so here the step is one second, 100 hundredths.
    for (std::int32_t t = 1; t <= 8640000; t += 100) ASSERT_EQ(t6.parseTime(t6.formatTime(t)), t);
}

TEST(PictureTimes, ParseTypedText) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> time;
    };
    // With AM or PM the hour runs from 1 to 12, without it from 0 to 23. "24:00" is refused even
    // for T2, which can show it, so times past the day do not read back. A single decimal is
    // tenths: "10:46:29.5" is 3878950 hundredths, plus 1.
    const Case cases[] = {
        {"14:05", 5070001},
        {"2:05PM", 5070001},
        {"2:05 pm", 5070001},
        {"02:05:09PM", 5070901},
        {"12:00AM", 1},
        {"12:00PM", 4320001},
        {"0:00", 1},
        {"23:59:59.99", 8640000},
        {"10:46:29.5", 3878951},
        {"", 0},
        {"  ", 0},
        {"24:00", std::nullopt},
        {"13:00PM", std::nullopt},
        {"0:30AM", std::nullopt},
        {"12:60", std::nullopt},
        {"12:30:60", std::nullopt},
        {"1230", std::nullopt},
        {"12:", std::nullopt},
        {"12:30XM", std::nullopt},
        {"12:30:", std::nullopt},
        {"123:00", std::nullopt},
    };
    // The same table serves all three styles, as the style governs what is shown and not what may
    // be typed.
    for (const char* name : {"T2", "T3", "T6"})
        for (const Case& c : cases)
            EXPECT_EQ(pic(name).parseTime(c.text), c.time) << name << " '" << c.text << "'";
}

TEST(PictureText, CutsOrPads) {
    EXPECT_EQ(pic("S5").formatText("Mon"), "Mon  ");
    EXPECT_EQ(pic("S5").formatText("Thursday"), "Thurs");
    EXPECT_EQ(pic("S5").formatText(""), "     ");
    EXPECT_EQ(pic("S1").formatText("xyz"), "x");
}

// Widths count characters: a cut keeps whole ones, and the blanks make up the characters
// the text lacks, even after one that joins whatever follows it (U+0600), which takes the
// first blank into it.
TEST(PictureText, CountsCharactersNotBytes) {
    // Four characters in seven bytes: the cut after the third keeps five bytes and splits no
    // letter.
    EXPECT_EQ(pic("S3").formatText("Łódź"), "Łód");
    // The letter and its combining accent count as one character, so with the "t" one blank is
    // still lacking.
    EXPECT_EQ(pic("S3").formatText("e\u0301t"), "e\u0301t ");
    EXPECT_EQ(pic("S3").formatText("a\u0600"), "a\u0600  ");
    // An ill-formed byte is replaced by U+FFFD, which counts as one character.
    EXPECT_EQ(pic("S2").formatText("\xff"), "\uFFFD ");
}

TEST(PictureKinds, ParseOfAnotherKindIsRejected) {
    // Each text is valid for its own kind, so the refusal can come only from the kind of the
    // picture.
    EXPECT_FALSE(pic("N6").parseDate("02/12/1996"));
    EXPECT_FALSE(pic("D2").parseTime("12:00"));
    EXPECT_FALSE(pic("T2").parseDate("02/12/1996"));
}

}  // namespace
