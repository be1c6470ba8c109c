// The date routines over their full argument types: any 32-bit dates and counts, any byte
// for months, days, forms and switches, any 16-bit year and DosDate. Civil dates come from
// std::chrono, counts from the weekday of each day read off directly, texts from the name
// table as the routines' description lists it.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_check.h"
#include "runtime/error_state.h"
#include "runtime/packed.h"
#include "vok16w/dates.h"

namespace {

using namespace std::chrono;
using i64 = std::int64_t;

// Day numbers count from this date, so day 4 is 1 January 1801. Day 0 was a Sunday, which is why
// the remainder of a day number by 7 is its weekday with Sunday as 0.
constexpr sys_days kDayZero = sys_days(1800y / December / 28);
// The accepted days, both ends included: 1 January 1801 to 31 December 2099.
constexpr std::int32_t kFirst = 4, kLast = 109211;

// Indexed by weekday from Sunday as 0. The lengths differ, up to five letters, so checkParts pads
// a name before comparing it with its field, while checkQueries expects it without padding.
constexpr std::array<std::string_view, 7> kDayShort = {"Sun",   "Mon", "Tues", "Wed",
                                                       "Thurs", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kDayLong = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> kMonLong = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 4> kQuarter = {"1st", "2nd", "3rd", "4th"};

bool valid(i64 day) {
    return day >= kFirst && day <= kLast;
}

// The second remainder brings negative days into 0 to 6: day -1 gives -1, then 6, the Saturday
// before day 0.
int weekdayOf(i64 day) {
    return static_cast<int>(((day % 7) + 7) % 7);
}

// C++ division drops the fraction toward zero. This rounds down instead, so -1 by 7 is -1 and not
// 0, which weekdaysIn needs for ranges that touch or cross day 0.
i64 floorDiv(i64 n, i64 d) {
    return n / d - (n % d != 0 && (n < 0) != (d < 0) ? 1 : 0);
}

/// Days in [low, high] falling on weekday w.
i64 weekdaysIn(i64 low, i64 high, int w) {
    // Counts the matching weekdays up to high and takes away those before low, without walking a
    // range that may span billions of days. For 4 to 11 and w = 4 it is floor(7/7) - floor(-1/7) =
    // 1 + 1 = 2, the days 4 and 11. A reversed range can give a negative count, so callers handle
    // that case themselves.
    return floorDiv(high - w, 7) - floorDiv(low - 1 - w, 7);
}

// Results too large for 32 bits are expected at the nearest limit, not wrapped around.
std::int32_t held(i64 n) {
    return static_cast<std::int32_t>(std::clamp<i64>(n, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

year_month_day civil(i64 day) {
    return year_month_day(kDayZero + days(day));
}

/// Month and day carried into neighbouring months and years, as the calendar composes them;
/// std::nullopt where std::chrono's years end.
std::optional<i64> composed(i64 month, i64 day, i64 year) {
    // The margin below the 32767 years of std::chrono leaves room for the carry: a month of 255
    // adds up to 21 years.
    if (year < -32000 || year > 32000) return std::nullopt;
    // Only the month is carried here, with the day still 1, so no impossible date arises on the
    // way. Month 0 is December of the year before, month 13 January of the next.
    const year_month ym =
        year_month(std::chrono::year(static_cast<int>(year)), January) + months(month - 1);
    // The day is added as a plain count of days. 30 February 2023 becomes 2 March, and day 0 is
    // the last day of the month before.
    return (sys_days(ym / 1) + days(day - 1) - kDayZero).count();
}

std::string padded(std::string_view s, std::size_t n) {
    std::string out(s);
    out.resize(n, ' ');
    return out;
}

std::string twoDigits(int n, int width) {
    // The width is a minimum: 7 at width 3 gives "007", and a longer number stays whole. The
    // std::min keeps the unsigned subtraction from wrapping below zero in that case.
    std::string s = std::to_string(n);
    return std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(s.size(), width),
                       '0') +
           s;
}

void checkParts(std::int32_t date) {
    // VOK_DateParm answers through the DateParm variables, so every check below reads what this
    // one call left there. DateParmDate must hold the date passed in even when it is rejected.
    VOK_DateParm(date);
    FUZZ_CHECK(DateParmDate == date, std::to_string(date));
    if (!valid(date)) {
        // A rejected date must clear every other part, or values from the date before would remain
        // readable.
        const bool cleared = DateParmMonth == 0 && DateParmDay == 0 && DateParmYear == 0 &&
                             DateParmLeap == 0 && DateParmWeek == 0 && DateParmQtr == 0 &&
                             DateParmQtrText == "" && DateParmDaysLeft == 0 &&
                             DateParmDayOfYr == 0 && DateParmDaysInMn == 0 &&
                             DateParmDayOfWk == 0 && DateParmDos == 0 && DateParmJulian == "" &&
                             DateParmDayShort == "" && DateParmDayLong == "" &&
                             DateParmMonShort == "" && DateParmMonLong == "";
        FUZZ_CHECK(cleared, std::to_string(date));
        return;
    }
    const year_month_day c = civil(date);
    const int y = int(c.year()), m = int(unsigned(c.month())), d = int(unsigned(c.day()));
    // 1 January is day 1, hence the + 1.
    const int dayOfYr = (sys_days(c) - sys_days(c.year() / January / 1)).count() + 1;
    const int yearLength = c.year().is_leap() ? 366 : 365;
    const int monthLength = int(unsigned((c.year() / c.month() / last).day()));
    const int wd = weekdayOf(date);
    const std::string what = std::to_string(date) + " " + std::to_string(y) + "-" +
                             std::to_string(m) + "-" + std::to_string(d);
    FUZZ_CHECK(DateParmMonth == m && DateParmDay == d && DateParmYear == y, what);
    FUZZ_CHECK(DateParmLeap == (c.year().is_leap() ? 1 : 0), what);
    // The week is a plain division, not a calendar week: days 1 to 6 are week 1, day 7 starts week
    // 2, and day 365 falls in week 53.
    FUZZ_CHECK(DateParmDayOfYr == dayOfYr && DateParmWeek == dayOfYr / 7 + 1, what);
    FUZZ_CHECK(DateParmQtr == (m - 1) / 3 + 1 && DateParmQtrText == kQuarter[(m - 1) / 3], what);
    FUZZ_CHECK(DateParmDaysLeft == yearLength - dayOfYr && DateParmDaysInMn == monthLength, what);
    FUZZ_CHECK(DateParmDayOfWk == wd, what);
    // The day takes the low five bits, the month the next four and the years since 1980 the upper
    // seven. 15 March 2024 is 15 + 96 + 44 * 512 = 22639. The cast wraps years outside 1980 to
    // 2107, and the routine must wrap the same way.
    FUZZ_CHECK(DateParmDos == static_cast<DosDate>(d + m * 32 + (y - 1980) * 512), what);
    // Two digits of the year, a point and three of the day in the year: 15 March 2024 is "24.075".
    FUZZ_CHECK(DateParmJulian == twoDigits(y % 100, 2) + "." + twoDigits(dayOfYr, 3), what);
    // view() is compared with its trailing blanks, five characters for short day names and nine
    // for the long names. Short month names all have three letters and need no padding.
    FUZZ_CHECK(DateParmDayShort.view() == padded(kDayShort[wd], 5), what);
    FUZZ_CHECK(DateParmDayLong.view() == padded(kDayLong[wd], 9), what);
    FUZZ_CHECK(DateParmMonShort.view() == kMonShort[m - 1], what);
    FUZZ_CHECK(DateParmMonLong.view() == padded(kMonLong[m - 1], 9), what);
}

void checkQueries(std::int32_t date, std::uint8_t form, bool failedBefore) {
    // An error set earlier makes the queries answer 0 or an empty text even for a good date.
    // VOK_DateValid is the exception: it is checked against the date alone.
    const bool ok = valid(date) && !failedBefore;
    const std::string what = std::to_string(date) + (failedBefore ? " after an error" : "");
    int m = 0, d = 0, y = 0, wd = 0, dayOfYr = 0, monthLength = 0, yearLength = 0;
    if (valid(date)) {
        const year_month_day c = civil(date);
        y = int(c.year());
        m = int(unsigned(c.month()));
        d = int(unsigned(c.day()));
        wd = weekdayOf(date);
        dayOfYr = (sys_days(c) - sys_days(c.year() / January / 1)).count() + 1;
        monthLength = int(unsigned((c.year() / c.month() / last).day()));
        yearLength = c.year().is_leap() ? 366 : 365;
    }
    // A zero is ambiguous for some queries: VOK_DayOfWkN gives 0 for a Sunday as well as for a
    // rejected date.
    const auto expect = [ok](int value) { return ok ? value : 0; };
    // The sense is reversed from a usual truth value: 0 means the date is accepted, 1 that it is
    // not.
    FUZZ_CHECK(VOK_DateValid(date) == (valid(date) ? 0 : 1), what);
    FUZZ_CHECK(VOK_DayOfWkN(date) == expect(wd), what);
    // A working day answers with its own number, 1 for Monday to 5 for Friday, and not simply with
    // 1.
    FUZZ_CHECK(VOK_IsAWkDay(date) == expect(wd >= 1 && wd <= 5 ? wd : 0), what);
    FUZZ_CHECK(VOK_LeapYear(date) == expect(yearLength == 366), what);
    FUZZ_CHECK(VOK_IsLastDy(date) == expect(d == monthLength), what);
    FUZZ_CHECK(VOK_DaysInMn(date) == expect(monthLength), what);
    FUZZ_CHECK(VOK_DayOfYr(date) == expect(dayOfYr), what);
    FUZZ_CHECK(VOK_WeekOfYr(date) == expect(dayOfYr / 7 + 1), what);
    FUZZ_CHECK(VOK_QtrOfYr(date) == expect((m + 2) / 3), what);
    FUZZ_CHECK(VOK_DaysLfYr(date) == expect(yearLength - dayOfYr), what);

    // Only 1 asks for the long names; every other byte, 0 included, gives the short ones.
    const bool longForm = form == 1;
    const std::string dayName(ok ? (longForm ? kDayLong : kDayShort)[wd] : "");
    const std::string monName(ok ? (longForm ? kMonLong : kMonShort)[m - 1] : "");
    FUZZ_CHECK(VOK_DayOfWk(form, date) == dayName, what);
    FUZZ_CHECK(VOK_MonOfYr(form, date) == monName, what);
    // A rejected date formats its cleared parts: no names, day 0, year 0.
    std::string formatted;
    if (!failedBefore)
        formatted = valid(date) ? dayName + " " + monName + " " + std::to_string(d) + ", " +
                                      std::to_string(y)
                                : " 0, 0";
    FUZZ_CHECK(VOK_FmatDate(form, date) == formatted, what + " " + VOK_FmatDate(form, date));
    // A rejected date gives six blanks, as wide as "24.075", but an earlier error gives an empty
    // text.
    const std::string julian = ok ? twoDigits(y % 100, 2) + "." + twoDigits(dayOfYr, 3)
                                  : std::string(failedBefore ? "" : "      ");
    FUZZ_CHECK(VOK_JulDate(date) == julian, what);
}

void checkDos(std::int32_t date, DosDate dos) {
    const DosDate expected = valid(date)
                                 ? static_cast<DosDate>(int(unsigned(civil(date).day())) +
                                                        int(unsigned(civil(date).month())) * 32 +
                                                        (int(civil(date).year()) - 1980) * 512)
                                 : 0;
    FUZZ_CHECK(VOK_CDateDos(date) == expected, std::to_string(date));
    // Rejected dates get year 0 and so skip the round trip, which holds only while the year fits
    // its seven bits, 1980 + 127 = 2107 at most.
    const int year = valid(date) ? int(civil(date).year()) : 0;
    if (year >= 1980 && year <= 2107)
        FUZZ_CHECK(rt::unpackDate(VOK_DosDateC(expected)) == date, std::to_string(date));

    // An arbitrary DosDate can hold months 0 to 15 and days 0 to 31, so it may name no real date.
    // It is expected to carry over: 0 reads as month 0, day 0 of 1980, which is 30 November 1979.
    // The year is always within the range of composed, so value() has a result.
    const i64 day = composed((dos >> 5) & 0x0F, dos & 0x1F, 1980 + (dos >> 9)).value();
    FUZZ_CHECK(rt::unpackDate(VOK_DosDateC(dos)) == day && DateParmDate == day,
               std::to_string(dos));
}

void checkComposition(std::uint8_t month, std::uint8_t day, std::int16_t year) {
    // Years 0 to 49 mean 2000 to 2049 and 50 to 99 mean 1950 to 1999. Negative years and those
    // from 100 up are taken as they are.
    const i64 fullYear = year >= 0 && year <= 99 ? (year < 50 ? 2000 + year : 1900 + year) : year;
    const std::int32_t date = VOK_Date(month, day, year);
    FUZZ_CHECK(DateParmDate == date, std::to_string(date));
    // Outside the years composed covers, only the agreement of the result with DateParmDate is
    // checked.
    if (const auto expected = composed(month, day, fullYear))
        FUZZ_CHECK(date == *expected, std::to_string(month) + "/" + std::to_string(day) + "/" +
                                          std::to_string(year) + " gives " + std::to_string(date));
}

/// "<n> Years, <n> Months, <n> Days" with the parts that are above 0, singular for 1.
std::string ageText(i64 years, i64 months, i64 days) {
    std::string out;
    const auto part = [&out](i64 n, const char* unit) {
        // Zero and negative parts are left out, so two equal dates give an empty text.
        if (n <= 0) return;
        if (!out.empty()) out += ", ";
        out += std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
    };
    part(years, "Year");
    part(months, "Month");
    part(days, "Day");
    return out;
}

// Within the accepted days: the years to the last anniversary, the months after it (a
// month's day taken from the anniversary, rolled as the calendar composes it) and the days
// left, each step as the routine's description takes it, with std::chrono's calendar.
void checkAge(std::int32_t low, std::int32_t high) {
    // Called before the range test so that rejected and reversed dates run through the routine
    // too, though their text is not compared.
    const std::string age = VOK_FindAge(low, high);
    if (!valid(low) || !valid(high) || low > high) return;
    const year_month_day l = civil(low), h = civil(high);
    const auto md = [](const year_month_day& c) {
        return std::pair(unsigned(c.month()), unsigned(c.day()));
    };
    i64 years = 0;
    year_month_day a = l;
    if (high - low >= 365) {
        years = int(h.year()) - int(l.year()) - (md(h) < md(l) ? 1 : 0);
        // The anniversary of 29 February in a common year rolls to 1 March, and the months are
        // then counted from that day.
        a = civil(*composed(unsigned(l.month()), unsigned(l.day()), int(l.year()) + years));
    }
    i64 months = (i64{unsigned(h.month())} - unsigned(a.month()) + 12) % 12;
    // The last month is not complete until its day is reached. From 20 November 2023 to 10
    // February 2024 the difference of 3 becomes 2. Within the same month 0 becomes 11, since
    // almost a year has passed.
    if (h.day() < a.day()) months = months == 0 ? 11 : months - 1;
    // The days run from the start date moved on by the whole months: in the example above from 20
    // January, giving 21. Rolling can pass the end date: 31 January to 1 March 2023 goes through
    // "31 February", which is 3 March, so the -2 days are dropped and the age is "1 Month".
    const i64 days =
        high - *composed(unsigned(a.month()) + months, unsigned(a.day()), int(a.year()));
    FUZZ_CHECK(age == ageText(years, months, days),
               std::to_string(low) + ".." + std::to_string(high) + " gives " + age);
}

void checkCounts(std::int32_t low, std::int32_t high, std::int32_t count,
                 const std::array<std::uint8_t, 7>& switches) {
    const std::string what = std::to_string(low) + ".." + std::to_string(high);
    // Both ends count, so equal dates give 1 and reversed ones 0 or less. The subtraction is
    // widened first because two 32-bit dates can lie further apart than 32 bits hold.
    FUZZ_CHECK(Vok_NumDays(low, high) == held(i64{high} - low + 1), what);

    i64 business = 0;
    for (int w = 1; w <= 5; ++w) business += weekdaysIn(low, high, w);
    // Equal dates give 0 here even on a weekday, whereas Vok_WorkDays below counts that single day
    // if its switch is on.
    FUZZ_CHECK(Vok_BusDays(low, high) == (high <= low ? 0 : held(business)), what);

    // Switches in call order: Saturday, Sunday, Monday ... Friday.
    const auto [sat, sun, mon, tue, wed, thu, fri] = switches;
    // Reordered to start at Sunday, so that the index matches weekdayOf.
    const std::uint8_t byWeekday[7] = {sun, mon, tue, wed, thu, fri, sat};
    i64 worked = 0;
    for (int w = 0; w < 7; ++w)
        if (byWeekday[w] != 0) worked += weekdaysIn(low, high, w);
    FUZZ_CHECK(Vok_WorkDays(low, high, sat, sun, mon, tue, wed, thu, fri) ==
                   (low > high ? 0 : held(worked)),
               what);

    // The count is in calendar days and may be negative; only the landing day is moved, and always
    // forward. Day 4, a Thursday, plus 2 is Saturday 6 and becomes Monday 8.
    i64 next = i64{low} + count;
    while (weekdayOf(next) == 0 || weekdayOf(next) == 6) ++next;
    // A day that does not fit 32 bits gives 0 here, not the nearest limit as the counts do.
    FUZZ_CHECK(Vok_NextBDay(low, count) == (next == held(next) ? next : 0),
               what + " + " + std::to_string(count));

    // For two arbitrary dates only the range of the answer is checked. Exact values follow for an
    // accepted date: its calendar quarter when passed alone, and quarter 1 when it is also its own
    // second argument.
    const std::int32_t quarter = Vok_FiscalQt(low, high);
    FUZZ_CHECK(quarter >= 0 && quarter <= 4, what);
    if (valid(low)) {
        const int m = int(unsigned(civil(low).month()));
        FUZZ_CHECK(Vok_FiscalQt(low) == (m + 2) / 3, what);
        FUZZ_CHECK(Vok_FiscalQt(low, low) == 1, what);
    }
}

}  // namespace

// Each input is decoded into one set of arguments and passed through all the checks. The routines
// share the DateParm variables and the error state, so the order of the steps matters.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The order of these reads decides which bytes feed which argument; changing it changes what
    // saved inputs mean.
    const auto low = in.ConsumeIntegral<std::int32_t>();
    const auto high = in.ConsumeIntegral<std::int32_t>();
    const auto count = in.ConsumeIntegral<std::int32_t>();
    const auto form = in.ConsumeIntegral<std::uint8_t>();
    const auto month = in.ConsumeIntegral<std::uint8_t>();
    const auto day = in.ConsumeIntegral<std::uint8_t>();
    const auto year = in.ConsumeIntegral<std::int16_t>();
    const auto dos = in.ConsumeIntegral<DosDate>();
    std::array<std::uint8_t, 7> switches{};
    for (std::uint8_t& s : switches) s = in.ConsumeIntegral<std::uint8_t>();
    const bool failedBefore = in.ConsumeBool();
    // Dates near the accepted range are where the rules are: fold most inputs into it.
    const std::int32_t date = in.ConsumeBool() ? low : kFirst - 3 + (low & 0x7FFFFFFF) % 109215;
    // Half the choices place the second date 0 to 32767 days after the first, so that ordered
    // ranges, which the age check needs, come up often.
    const std::int32_t later = in.ConsumeBool() ? high : held(i64{date} + (high & 0x7FFF));

    // The error state outlives a call, so one left by the input before must go first.
    rt::clearError();
    checkParts(date);
    // Set only after checkParts, whose expectations assume no earlier error, and cleared again
    // before checkDos for the same reason.
    if (failedBefore) rt::setError(2, "an earlier file operation failed");
    checkQueries(date, form, failedBefore);
    rt::clearError();
    checkDos(date, dos);
    checkComposition(month, day, year);
    checkAge(date, later);
    checkCounts(date, later, count, switches);
    // The raw pair is run as well, to reach the 32-bit limits that folded dates stay away from.
    checkCounts(low, high, count, switches);
    return 0;
}
