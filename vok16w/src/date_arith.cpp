// Date arithmetic: age text, day and business-day counts, next business day, fiscal
// quarter, composition from parts and from a DosDate.
//
// None of these test their dates, so any pair of int32 day numbers reaches them. Sums and
// differences are taken in 64 bits (HighDate + 7 near INT32_MAX, HighDate - LowDate across
// the whole range); a count beyond the int32 range is held at its limit.

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "date_common.h"
#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "runtime/text.h"
#include "vok16w/dates.h"

namespace vok {

using namespace detail;

namespace {

using i64 = std::int64_t;

// The composition by typed fields, as a plain day number.
StandardDate dayNumber(rt::Year year, rt::Month month, rt::MonthDay day) noexcept {
    return rt::dayOf(year, month, day).number;
}

// kBusinessDaysIn[w][k]: Mondays to Fridays among k days in a row from weekday w.
constexpr auto kBusinessDaysIn = [] {
    std::array<std::array<std::int8_t, 8>, 7> table{};
    for (int w = 0; w < 7; ++w) {
        for (int k = 1; k < 8; ++k) {
            table[w][k] = static_cast<std::int8_t>(table[w][k - 1] +
                                                   ((kMondayToFriday >> ((w + k - 1) % 7)) & 1));
        }
    }
    return table;
}();
static_assert(kBusinessDaysIn[6][7] == 5 && kBusinessDaysIn[1][5] == 5 &&
              kBusinessDaysIn[6][2] == 0 && kBusinessDaysIn[5][3] == 1);

constexpr bool isBusinessDay(i64 day) noexcept {
    return (kMondayToFriday >> rt::weekday(day)) & 1;
}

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

std::string ageText(StandardDate low, StandardDate high) {
    i64 lowDay = low;
    const rt::CivilDate h = rt::civilFromDays(high);
    rt::CivilDate l = rt::civilFromDays(low);

    i64 years = 0;
    if (i64{high} - lowDay >= 365) {
        years = i64{h.year} - l.year;
        if (h.month < l.month || (h.month == l.month && h.day < l.day)) --years;
        // The anniversary may roll (29 February into a common year), so read it back.
        lowDay = dayNumber(rt::expandedYear(i64{l.year} + years), rt::Month{l.month},
                           rt::MonthDay{l.day});
        l = rt::civilFromDays(static_cast<std::int32_t>(lowDay));
    }
    i64 months = i64{h.month} - l.month;
    if (months < 0) months += 12;
    if (h.day < l.day) months = (months == 0) ? 11 : months - 1;
    const i64 days = high - i64{dayNumber(rt::expandedYear(l.year), rt::Month{l.month + months},
                                          rt::MonthDay{l.day})};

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

std::int32_t businessDays(StandardDate low, StandardDate high) noexcept {
    if (high <= low) return 0;                 // nothing to count
    const i64 span = i64{high} - low;          // [1, 2^32 - 1]
    const i64 end = i64{high} + 7 - span % 7;  // end - low: whole weeks, same weekday as low
    i64 count = 5 * (end - low) / 7;
    // Take out the one to seven days past HighDate (end has low's weekday), counted once for
    // every starting weekday in a table, so any span costs the same.
    count -= kBusinessDaysIn[rt::weekday(i64{high} + 1)][end - high];
    count += isBusinessDay(low) ? 1 : 0;
    return rt::clampToDays(count);
}

std::int32_t workingDays(StandardDate low, StandardDate high, WeekdaySet counted) noexcept {
    if (low > high) return 0;
    const int perWeek = std::popcount(static_cast<unsigned>(counted & kEveryDay));
    // Every run of seven days holds each weekday once, so only the last partial week is
    // walked day by day: the same count as stepping through every day, in constant time.
    const i64 total = i64{high} - low + 1;  // [1, 2^32]
    i64 count = (total / 7) * perWeek;
    const i64 rest = total % 7;
    for (i64 i = 0; i < rest; ++i) count += (counted >> rt::weekday(i64{low} + i)) & 1;
    return rt::clampToDays(count);
}

StandardDate nextBusinessDay(StandardDate date, std::int32_t numDays) noexcept {
    i64 day = i64{date} + numDays;
    while (!isBusinessDay(day)) ++day;  // at most two steps
    return (day < rt::kMinDay || day > rt::kMaxDay) ? 0 : static_cast<StandardDate>(day);
}

std::int32_t fiscalQuarter(StandardDate date, StandardDate fiscalStart) noexcept {
    const rt::CivilDate start = rt::civilFromDays(fiscalStart);
    // Quarter starts S1..S4 and the next year's start S5; the day of month is always S1's,
    // so a start on the 31st lets the composition roll some of them into the next month.
    i64 starts[5] = {fiscalStart, 0, 0, 0, 0};
    i64 month = start.month;
    i64 year = start.year;
    for (int k = 1; k < 5; ++k) {
        month += 3;
        if (month > 12) {
            month -= 12;
            ++year;
        }
        starts[k] = dayNumber(rt::expandedYear(year), rt::Month{month}, rt::MonthDay{start.day});
    }
    for (int k = 0; k < 4; ++k) {
        if (starts[k] <= date && date < starts[k + 1]) return k + 1;
    }
    return 0;
}

std::int32_t fiscalQuarter(StandardDate date) noexcept {
    return fiscalQuarter(date, dayNumber(rt::expandedYear(rt::civilFromDays(date).year),
                                         rt::Month{1}, rt::MonthDay{1}));
}

std::int32_t dayCount(StandardDate low, StandardDate high) noexcept {
    return rt::clampToDays(i64{high} - low + 1);
}

StandardDate composeDate(std::uint8_t month, std::uint8_t day, std::int16_t year) noexcept {
    return dayNumber(rt::expandedYear(year), rt::Month{month}, rt::MonthDay{day});
}

StandardDate dateOfDos(DosDate dos) noexcept {
    // Fields as they are: day 0, month 0 or 13..15 are left to the composition to carry.
    const i64 day = dos & 0x1Fu;
    const i64 month = (dos >> 5) & 0x0Fu;
    const i64 year = 1980 + (dos >> 9);
    return dayNumber(rt::expandedYear(year), rt::Month{month}, rt::MonthDay{day});
}

}  // namespace vok

// The routines: omitted arguments filled in; only VOK_DosDateC and VOK_Date store parts.

std::string VOK_FindAge(StandardDate LowDate, StandardDate HighDate) {
    return vok::ageText(LowDate, HighDate);
}

PackedDate VOK_DosDateC(DosDate DosShort) {
    const StandardDate date = vok::dateOfDos(DosShort);
    DateParmDate = date;
    return rt::packDate(date);
}

StandardDate VOK_Date(std::uint8_t MonthIn, std::uint8_t DayIn, std::int16_t YearIn) {
    const StandardDate date = vok::composeDate(MonthIn, DayIn, YearIn);
    VOK_DateParm(date);  // stores DateParmDate with the other parts
    return date;
}

StandardDate VOK_Date(std::uint8_t MonthIn, std::uint8_t DayIn) {
    const StandardDate date = rt::dayOf(rt::expandedYear(rt::civilFromDays(rt::today()).year),
                                        rt::Month{MonthIn}, rt::MonthDay{DayIn})
                                  .number;
    VOK_DateParm(date);
    return date;
}

std::int32_t Vok_BusDays(StandardDate LowDate, StandardDate HighDate) {
    return vok::businessDays(LowDate, HighDate);
}
std::int32_t Vok_BusDays(StandardDate LowDate) {
    return vok::businessDays(LowDate, rt::today());
}

StandardDate Vok_NextBDay(StandardDate DateIn, std::int32_t NumDays) {
    return vok::nextBusinessDay(DateIn, NumDays);
}
StandardDate Vok_NextBDay() {
    return vok::nextBusinessDay(rt::today(), 1);
}

std::int32_t Vok_WorkDays(StandardDate LowDate, StandardDate HighDate, std::uint8_t CountSat,
                          std::uint8_t CountSun, std::uint8_t CountMon, std::uint8_t CountTue,
                          std::uint8_t CountWed, std::uint8_t CountThu, std::uint8_t CountFri) {
    // The switches in weekday order, Sunday first.
    const std::uint8_t switches[7] = {CountSun, CountMon, CountTue, CountWed,
                                      CountThu, CountFri, CountSat};
    vok::WeekdaySet counted = 0;
    for (int w = 0; w < 7; ++w) {
        if (switches[w] != 0) counted |= static_cast<vok::WeekdaySet>(1u << w);
    }
    return vok::workingDays(LowDate, HighDate, counted);
}

std::int32_t Vok_FiscalQt(StandardDate DateIn, StandardDate FiscalStart) {
    return vok::fiscalQuarter(DateIn, FiscalStart);
}
std::int32_t Vok_FiscalQt(StandardDate DateIn) {
    return vok::fiscalQuarter(DateIn);
}

std::int32_t Vok_NumDays(StandardDate LowDate, StandardDate HighDate) {
    return vok::dayCount(LowDate, HighDate);
}
std::int32_t Vok_NumDays(StandardDate LowDate) {
    return vok::dayCount(LowDate, rt::today());
}
