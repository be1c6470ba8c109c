// Date arithmetic: age text, day and business-day counts, next business day, fiscal
// quarter, composition from parts and from a DosDate.
//
// None of these test their dates, so any pair of int32 day numbers reaches them. Sums and
// differences are taken in 64 bits (HighDate + 7 near INT32_MAX, HighDate - LowDate across
// the whole range); a count beyond the int32 range is held at its limit.

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "date_common.h"
#include "runtime/calendar.h"
#include "runtime/text.h"
#include "vok16w/dates.h"

namespace {

using i64 = std::int64_t;

constexpr i64 kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr i64 kInt32Max = std::numeric_limits<std::int32_t>::max();

constexpr std::int32_t saturate(i64 n) noexcept {
    return static_cast<std::int32_t>(n < kInt32Min ? kInt32Min : n > kInt32Max ? kInt32Max : n);
}

// Weekday of a day number that may lie outside int32: 0 = Sunday ... 6 = Saturday.
constexpr int weekdayOf(i64 day) noexcept {
    const i64 r = day % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}
// Bit w set for the weekdays Monday (1) to Friday (5).
constexpr unsigned kBusinessDays = 0b0111110;
// kBusinessDaysIn[w][k]: Mondays to Fridays among k days in a row from weekday w.
constexpr auto kBusinessDaysIn = [] {
    std::array<std::array<std::int8_t, 8>, 7> table{};
    for (int w = 0; w < 7; ++w) {
        for (int k = 1; k < 8; ++k) {
            table[w][k] = static_cast<std::int8_t>(table[w][k - 1] +
                                                   ((kBusinessDays >> ((w + k - 1) % 7)) & 1));
        }
    }
    return table;
}();
static_assert(kBusinessDaysIn[6][7] == 5 && kBusinessDaysIn[1][5] == 5 &&
              kBusinessDaysIn[6][2] == 0 && kBusinessDaysIn[5][3] == 1);

constexpr bool isBusinessDay(i64 day) noexcept {
    const int wd = weekdayOf(day);
    return wd >= 1 && wd <= 5;
}

using vok::detail::dateOrToday;
using vok::detail::pictureN2;
using vok::detail::pictureN3;

// A count as the age text writes it: formatted, left-justified, trailing blanks removed.
std::string countText(const rt::Picture& picture, i64 n) {
    return std::string(rt::trimRight(rt::leftJustify(picture.formatNumber(n))));
}

// T = T without trailing blanks & more, then left-justified (its leading blanks move behind).
void appendJustified(std::string& text, std::string_view more) {
    text = std::string(rt::trimRight(text));
    text += more;
    text = rt::leftJustify(text);
}

}  // namespace

std::string VOK_FindAge(StandardDate LowDate, StandardDate HighDate) {
    const i64 high = HighDate;
    i64 low = LowDate;
    const rt::CivilDate h = rt::civilFromDays(HighDate);
    rt::CivilDate l = rt::civilFromDays(LowDate);

    i64 years = 0;
    if (high - low >= 365) {
        years = i64{h.year} - l.year;
        if (h.month < l.month || (h.month == l.month && h.day < l.day)) --years;
        // The anniversary may roll (29 February into a common year), so read it back.
        low = rt::daysFromCivil(l.month, l.day, i64{l.year} + years);
        l = rt::civilFromDays(static_cast<std::int32_t>(low));
    }
    i64 months = i64{h.month} - l.month;
    if (months < 0) months += 12;
    if (h.day < l.day) months = (months == 0) ? 11 : months - 1;
    const i64 days = high - rt::daysFromCivil(i64{l.month} + months, l.day, l.year);

    std::string text;
    if (years == 1) {
        text = "1 Year";
    } else if (years > 1) {
        text = countText(pictureN3(), years) + " Years";
    }
    if (months > 0 && years > 0) text += ',';
    if (months == 1) {
        appendJustified(text, " 1 Month");
    } else if (months > 1) {
        appendJustified(text, " " + countText(pictureN2(), months) + " Months");
    }
    if (!rt::trimRight(text).empty() && days > 0) {
        text = std::string(rt::trimRight(text)) + ",";
    }
    if (days == 1) {
        appendJustified(text, " 1 Day");
    } else if (days > 1) {
        appendJustified(text, " " + countText(pictureN2(), days) + " Days");
    }
    return std::string(rt::trimRight(text));
}

PackedDate VOK_DosDateC(DosDate DosShort) {
    // Fields as they are: day 0, month 0 or 13..15 are left to the composition to carry.
    const i64 day = DosShort & 0x1Fu;
    const i64 month = (DosShort >> 5) & 0x0Fu;
    const i64 year = 1980 + (DosShort >> 9);
    const StandardDate date = rt::daysFromCivil(month, day, year);
    DateParmDate = date;
    return rt::packDate(date);
}

StandardDate VOK_Date(std::uint8_t MonthIn, std::uint8_t DayIn,
                      std::optional<std::int16_t> YearIn) {
    const i64 year = YearIn ? i64{*YearIn} : i64{rt::civilFromDays(rt::today()).year};
    const StandardDate date = rt::daysFromCivil(MonthIn, DayIn, year);
    DateParmDate = date;
    VOK_DateParm(date);
    return DateParmDate;
}

std::int32_t Vok_BusDays(StandardDate LowDate, std::optional<StandardDate> HighDate) {
    const i64 low = LowDate;
    const i64 high = dateOrToday(HighDate);
    if (high <= low) return 0;            // nothing to count
    const i64 span = high - low;          // [1, 2^32 - 1]
    const i64 end = high + 7 - span % 7;  // end - low: whole weeks, same weekday as low
    i64 count = 5 * (end - low) / 7;
    // Take out the one to seven days past HighDate (end has low's weekday), counted once for
    // every starting weekday in a table, so any span costs the same.
    count -= kBusinessDaysIn[weekdayOf(high + 1)][end - high];
    count += (kBusinessDays >> weekdayOf(low)) & 1;
    return saturate(count);
}

StandardDate Vok_NextBDay(std::optional<StandardDate> DateIn, std::optional<std::int32_t> NumDays) {
    i64 day = i64{dateOrToday(DateIn)} + (NumDays ? *NumDays : 1);
    while (!isBusinessDay(day)) ++day;  // at most two steps
    return (day < kInt32Min || day > kInt32Max) ? 0 : static_cast<StandardDate>(day);
}

std::int32_t Vok_WorkDays(
    StandardDate LowDate, StandardDate HighDate, std::optional<std::uint8_t> CountSat,
    std::optional<std::uint8_t> CountSun, std::optional<std::uint8_t> CountMon,
    std::optional<std::uint8_t> CountTue, std::optional<std::uint8_t> CountWed,
    std::optional<std::uint8_t> CountThu, std::optional<std::uint8_t> CountFri) {
    if (LowDate > HighDate) return 0;
    const auto on = [](std::optional<std::uint8_t> sw) { return !sw || *sw != 0; };
    // Indexed by weekday, Sunday first.
    const bool counted[7] = {on(CountSun), on(CountMon), on(CountTue), on(CountWed),
                             on(CountThu), on(CountFri), on(CountSat)};
    int perWeek = 0;
    for (bool c : counted) perWeek += c ? 1 : 0;
    // Every run of seven days holds each weekday once, so only the last partial week is
    // walked day by day: the same count as stepping through every day, in constant time.
    const i64 total = i64{HighDate} - LowDate + 1;  // [1, 2^32]
    i64 count = (total / 7) * perWeek;
    const i64 rest = total % 7;
    for (i64 i = 0; i < rest; ++i) {
        if (counted[weekdayOf(i64{LowDate} + i)]) ++count;
    }
    return saturate(count);
}

std::int32_t Vok_FiscalQt(StandardDate DateIn, std::optional<StandardDate> FiscalStart) {
    const StandardDate s1 =
        FiscalStart ? *FiscalStart : rt::daysFromCivil(1, 1, rt::civilFromDays(DateIn).year);
    const rt::CivilDate start = rt::civilFromDays(s1);
    // Quarter starts S1..S4 and the next year's start S5; the day of month is always S1's,
    // so a start on the 31st lets the composition roll some of them into the next month.
    i64 starts[5] = {s1, 0, 0, 0, 0};
    i64 month = start.month;
    i64 year = start.year;
    for (int k = 1; k < 5; ++k) {
        month += 3;
        if (month > 12) {
            month -= 12;
            ++year;
        }
        starts[k] = rt::daysFromCivil(month, start.day, year);
    }
    for (int k = 0; k < 4; ++k) {
        if (starts[k] <= DateIn && DateIn < starts[k + 1]) return k + 1;
    }
    return 0;
}

std::int32_t Vok_NumDays(StandardDate LowDate, std::optional<StandardDate> HighDate) {
    return saturate(i64{dateOrToday(HighDate)} - LowDate + 1);
}
