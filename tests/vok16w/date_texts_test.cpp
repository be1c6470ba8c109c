// Date texts: names, formatted dates, Julian texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "date_test_support.h"
#include "vok16w/vok16w.h"

namespace {

using vok_test::civilOf;
using vok_test::dayOf;

// Checks the texts built from a day number: day and month names, whole formatted dates and Julian
// texts. Each call also fills the shared DateParm fields, whose names stay padded while the
// returned names are trimmed. Fixed cases and a walk over the accepted range cover normal dates,
// and further tests cover rejected dates, a pending error and an omitted date taken from the
// clock. The fixture clears the error state and the clock around each test, which matters because
// a pending error empties the returned texts.
class DateTexts : public vok_test::DateFixture {};

struct TextCase {
    const char* what;
    // An omitted form and 1 select the long names; the other values tried, 0, 2 and 255, select
    // the short ones.
    std::optional<std::uint8_t> form;
    std::int32_t date;
    const char* dayName;
    const char* monthName;
    const char* formatted;
};

TEST_F(DateTexts, NamesAndFormattedDatesInBothForms) {
    const std::int32_t feb12 = 71268;
    const TextCase cases[] = {
        {"long form", 1, feb12, "Monday", "February", "Monday February 12, 1996"},
        {"short form", 0, feb12, "Mon", "Feb", "Mon Feb 12, 1996"},
        {"form omitted is long", std::nullopt, feb12, "Monday", "February",
         "Monday February 12, 1996"},
        {"form 2 is short", 2, feb12, "Mon", "Feb", "Mon Feb 12, 1996"},
        {"form 255 is short", 255, feb12, "Mon", "Feb", "Mon Feb 12, 1996"},
        {"Thursday short", 0, dayOf(1998, 2, 12), "Thurs", "Feb", "Thurs Feb 12, 1998"},
        {"Tuesday short", 0, dayOf(1996, 2, 13), "Tues", "Feb", "Tues Feb 13, 1996"},
        {"one-digit day long", 1, dayOf(1996, 2, 5), "Monday", "February",
         "Monday February 5, 1996"},
        {"one-digit day short", 0, dayOf(1996, 2, 5), "Mon", "Feb", "Mon Feb 5, 1996"},
        {"longest long form", 1, dayOf(1998, 9, 30), "Wednesday", "September",
         "Wednesday September 30, 1998"},
        {"first accepted day", 1, 4, "Thursday", "January", "Thursday January 1, 1801"},
        {"last accepted day", 0, 109211, "Thurs", "Dec", "Thurs Dec 31, 2099"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VOK_DayOfWk(c.form, c.date), c.dayName) << c.what;
        EXPECT_EQ(VOK_MonOfYr(c.form, c.date), c.monthName) << c.what;
        EXPECT_EQ(VOK_FmatDate(c.form, c.date), c.formatted) << c.what;
    }
    // "Wednesday September 30, 1998" pairs the longest day and month names with a two-digit day: 9
    // + 1 + 9 + 1 + 2 + 2 + 4 = 28.
    EXPECT_EQ(VOK_FmatDate(1, dayOf(1998, 9, 30)).size(), 28u);
    EXPECT_EQ(VOK_FmatDate(0, dayOf(1998, 2, 12)).size(), 18u);
}

TEST_F(DateTexts, EveryAcceptedDayIsFormattedFromItsCivilDate) {
    static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
    // Tracks the longest text of each form over the whole walk, which proves that the maximum
    // lengths of 28 and 18 hold for the entire accepted range.
    std::size_t longest = 0, longestShort = 0;
    for (std::int32_t date = 4; date <= 109211; ++date) {
        const auto ymd = civilOf(date);
        const auto wd = std::chrono::weekday{std::chrono::sys_days{ymd}}.c_encoding();
        const std::string dayName = kDays[wd];
        const std::string monthName = kMonths[unsigned(ymd.month()) - 1];
        const std::string tail =
            " " + std::to_string(unsigned(ymd.day())) + ", " + std::to_string(int(ymd.year()));
        const std::string longForm = VOK_FmatDate(1, date);
        ASSERT_EQ(longForm, dayName + " " + monthName + tail) << date;
        // Short day names are the first three letters, or four for Tuesday, five for Thursday.
        const std::size_t shortLength = wd == 2 ? 4 : wd == 4 ? 5 : 3;
        // The expected short form is cut from the long names, so "Tuesday" gives "Tues",
        // "Thursday" gives "Thurs" and "February" gives "Feb".
        const std::string shortForm = VOK_FmatDate(0, date);
        ASSERT_EQ(shortForm, dayName.substr(0, shortLength) + " " + monthName.substr(0, 3) + tail)
            << date;
        longest = std::max(longest, longForm.size());
        longestShort = std::max(longestShort, shortForm.size());
    }
    EXPECT_EQ(longest, 28u);
    EXPECT_EQ(longestShort, 18u);
}

struct JulianCase {
    std::int32_t date;
    const char* expected;
};

// The year keeps only its last two digits, so 1801 and 2001 would both start with "01"; the text
// alone does not identify the century.
TEST_F(DateTexts, JulianTextIsTwoDigitYearPointThreeDigitDay) {
    const JulianCase cases[] = {
        {71268, "96.043"},
        {dayOf(1996, 12, 31), "96.366"},
        {dayOf(2000, 1, 1), "00.001"},
        {109211, "99.365"},
        {4, "01.001"},
        {3, "      "},  // a rejected date keeps the blank field, all six characters
    };
    for (const auto& c : cases) EXPECT_EQ(VOK_JulDate(c.date), c.expected) << c.date;
}

TEST_F(DateTexts, RejectedDateGivesEmptyNames) {
    for (const std::int32_t date : {3, 109212, -5}) {
        // Runs both the omitted form and the short form, since the result must not depend on the
        // form when there are no names to show.
        for (const std::optional<std::uint8_t> form :
             {std::optional<std::uint8_t>{}, std::optional<std::uint8_t>{0}}) {
            EXPECT_EQ(VOK_DayOfWk(form, date), "") << date;
            EXPECT_EQ(VOK_MonOfYr(form, date), "") << date;
            // Built from the cleared parts: no names, day 0 (N2 " 0") and year 0 (N4 "   0");
            // the capitalisation folds the runs of blanks.
            EXPECT_EQ(VOK_FmatDate(form, date), " 0, 0") << date;
        }
    }
}

// An error and a rejected date differ for the Julian text: the error gives an empty string, the
// rejected date six blanks.
TEST_F(DateTexts, WhileAnErrorIsPendingEveryTextIsEmpty) {
    rt::setError(2, "file not found");
    EXPECT_EQ(VOK_DayOfWk(1, 71268), "");
    EXPECT_EQ(VOK_DayOfWk(0, 71268), "");
    EXPECT_EQ(VOK_MonOfYr(1, 71268), "");
    EXPECT_EQ(VOK_FmatDate(1, 71268), "");
    EXPECT_EQ(VOK_FmatDate(0, 71268), "");
    EXPECT_EQ(VOK_JulDate(71268), "");
    // The parts are filled all the same.
    EXPECT_EQ(DateParmDate, 71268);
    // The decomposition still runs under the error and only the returned text is withheld, so
    // callers can read the shared fields.
    EXPECT_EQ(DateParmJulian.view(), "96.043");
    EXPECT_EQ(DateParmMonLong.view(), "February ");
    rt::clearError();
    EXPECT_EQ(VOK_JulDate(71268), "96.043");
}

TEST_F(DateTexts, OmittedDateIsTheClocksToday) {
    fixToday(71268);
    // With both arguments left out, the form falls back to long and the date to the clock's day;
    // giving the form alone still takes the date from the clock.
    EXPECT_EQ(VOK_DayOfWk(), "Monday");
    EXPECT_EQ(VOK_DayOfWk(0), "Mon");
    EXPECT_EQ(VOK_MonOfYr(), "February");
    EXPECT_EQ(VOK_FmatDate(), "Monday February 12, 1996");
    EXPECT_EQ(VOK_FmatDate(0), "Mon Feb 12, 1996");
    EXPECT_EQ(VOK_JulDate(), "96.043");
    EXPECT_EQ(DateParmDate, 71268);
}

}  // namespace
