// Business calendars: building them, and the scalar routines.

#include <algorithm>
#include <bit>
#include <numeric>
#include <tuple>

#include "calendar_core.h"
#include "vok16w/calendars.h"

namespace vok {

using detail::CalendarData;
using detail::kOrigin;

std::string_view calendarErrorMessage(CalendarError error) noexcept {
    switch (error) {
        case CalendarError::None:
            return "no error";
        case CalendarError::EmptyWeekMask:
            return "the weekend mask has no business day";
        case CalendarError::WeekMaskLength:
            return "a weekend mask of digits has exactly seven of them, Monday first";
        case CalendarError::WeekMaskText:
            return "a weekend mask is seven 0s and 1s or the names Mon Tue Wed Thu Fri Sat Sun";
        case CalendarError::BadMonth:
            return "a holiday rule's month is not 1 to 12";
        case CalendarError::BadDay:
            return "a holiday rule's day does not exist in its month";
        case CalendarError::BadWeekday:
            return "a holiday rule's weekday is not 0 (Sunday) to 6 (Saturday)";
        case CalendarError::BadNth:
            return "a holiday rule's n is not 1 to 5 or -1 (the last)";
        case CalendarError::BadEasterOffset:
            return "a holiday rule's offset from Easter is beyond 366 days";
        case CalendarError::BadYears:
            return "a holiday rule's years are not in order within 1 to 9999";
        case CalendarError::BadObservance:
            return "a holiday rule's kind or observance is not one of those defined";
        case CalendarError::DateOutOfRange:
            return "a date lies outside 1 January 1 to 31 December 9999";
        case CalendarError::ResultOutOfRange:
            return "the resulting date lies outside 1 January 1 to 31 December 9999";
        case CalendarError::NotADate:
            return "a date is NaT (not a time)";
        case CalendarError::NotBusinessDay:
            return "the date is not a business day";
        case CalendarError::UnknownRoll:
            return "the roll is none of raise, nat, forward, following, backward, preceding, "
                   "modifiedfollowing, modifiedpreceding";
        case CalendarError::SizeMismatch:
            return "the arrays differ in length";
    }
    return "unknown error";
}

// ---- Week masks -------------------------------------------------------------------------

namespace {

constexpr bool isSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Monday first, as the text forms are written; bit (i + 1) % 7 of a WeekdaySet.
constexpr std::array<std::string_view, 7> kDayNames = {"Mon", "Tue", "Wed", "Thu",
                                                       "Fri", "Sat", "Sun"};
constexpr WeekdaySet bitOfMondayFirst(std::size_t i) noexcept {
    return static_cast<WeekdaySet>(1U << ((i + 1) % 7));
}

}  // namespace

CalendarResult<WeekMask> WeekMask::fromWeekdays(WeekdaySet weekdays) noexcept {
    const auto bits = static_cast<WeekdaySet>(weekdays & kEveryDay);
    if (bits == 0) return CalendarError::EmptyWeekMask;
    return WeekMask(bits);
}

CalendarResult<WeekMask> WeekMask::fromDays(const std::array<bool, 7>& mondayFirst) noexcept {
    WeekdaySet bits = 0;
    for (std::size_t i = 0; i < 7; ++i)
        if (mondayFirst[i]) bits |= bitOfMondayFirst(i);
    return fromWeekdays(bits);
}

CalendarResult<WeekMask> WeekMask::parse(std::string_view text) noexcept {
    WeekdaySet bits = 0;
    if (!text.empty() && text.find_first_not_of("01") == std::string_view::npos) {
        if (text.size() != 7) return CalendarError::WeekMaskLength;
        for (std::size_t i = 0; i < 7; ++i)
            if (text[i] == '1') bits |= bitOfMondayFirst(i);
        return fromWeekdays(bits);
    }
    std::size_t at = 0;
    while (at < text.size()) {
        if (isSpace(text[at])) {
            ++at;
            continue;
        }
        const std::string_view word = text.substr(at, 3);
        const auto* found = std::find(kDayNames.begin(), kDayNames.end(), word);
        if (found == kDayNames.end()) return CalendarError::WeekMaskText;
        bits |= bitOfMondayFirst(static_cast<std::size_t>(found - kDayNames.begin()));
        at += 3;
    }
    return fromWeekdays(bits);
}

std::string WeekMask::text() const {
    std::string out(7, '0');
    for (std::size_t i = 0; i < 7; ++i)
        if (bits_ & bitOfMondayFirst(i)) out[i] = '1';
    return out;
}

// ---- Holiday rules ----------------------------------------------------------------------

HolidayRule HolidayRule::fixed(std::string name, std::int32_t month, std::int32_t day,
                               Observance observance, std::int32_t firstYear,
                               std::int32_t lastYear) {
    return {.name = std::move(name),
            .kind = Kind::Fixed,
            .month = month,
            .day = day,
            .observance = observance,
            .firstYear = firstYear,
            .lastYear = lastYear};
}

HolidayRule HolidayRule::nthWeekday(std::string name, std::int32_t month, Weekday weekday,
                                    std::int32_t nth, std::int32_t firstYear,
                                    std::int32_t lastYear) {
    return {.name = std::move(name),
            .kind = Kind::NthWeekday,
            .month = month,
            .weekday = weekday,
            .nth = nth,
            .firstYear = firstYear,
            .lastYear = lastYear};
}

HolidayRule HolidayRule::easter(std::string name, std::int32_t offset, std::int32_t firstYear,
                                std::int32_t lastYear) {
    return {.name = std::move(name),
            .kind = Kind::Easter,
            .easterOffset = offset,
            .firstYear = firstYear,
            .lastYear = lastYear};
}

StandardDate easterSunday(std::int32_t year) noexcept {
    if (year < 1 || year > 9999) return kNotADate;
    // The anonymous Gregorian computus (Meeus, "Astronomical Algorithms", chapter 8).
    const std::int32_t a = year % 19;
    const std::int32_t b = year / 100;
    const std::int32_t c = year % 100;
    const std::int32_t d = b / 4;
    const std::int32_t e = b % 4;
    const std::int32_t f = (b + 8) / 25;
    const std::int32_t g = (b - f + 1) / 3;
    const std::int32_t h = (19 * a + b - d - g + 15) % 30;  // [0, 29]
    const std::int32_t i = c / 4;
    const std::int32_t k = c % 4;
    const std::int32_t l = (32 + 2 * e + 2 * i - h - k) % 7;  // [0, 6]
    const std::int32_t m = (a + 11 * h + 22 * l) / 451;
    const std::int32_t n = h + l - 7 * m + 114;
    return rt::daysFromFullYear(n / 31, n % 31 + 1, year);
}

namespace {

CalendarError checkRule(const HolidayRule& r) noexcept {
    if (r.firstYear < 1 || r.lastYear > 9999 || r.firstYear > r.lastYear)
        return CalendarError::BadYears;
    switch (r.kind) {
        case HolidayRule::Kind::Fixed:
            if (r.month < 1 || r.month > 12) return CalendarError::BadMonth;
            if (r.day < 1 || r.day > rt::daysInMonth(r.month, true)) return CalendarError::BadDay;
            if (static_cast<unsigned>(r.observance) >
                static_cast<unsigned>(Observance::PreviousWorkday))
                return CalendarError::BadObservance;
            return CalendarError::None;
        case HolidayRule::Kind::NthWeekday:
            if (r.month < 1 || r.month > 12) return CalendarError::BadMonth;
            if (static_cast<unsigned>(r.weekday) > 6) return CalendarError::BadWeekday;
            if (r.nth != -1 && (r.nth < 1 || r.nth > 5)) return CalendarError::BadNth;
            return CalendarError::None;
        case HolidayRule::Kind::Easter:
            if (r.easterOffset < -366 || r.easterOffset > 366)
                return CalendarError::BadEasterOffset;
            return CalendarError::None;
    }
    return CalendarError::BadObservance;
}

// The day a mask holds on or after (step 1) or on or before (step -1) `date`.
StandardDate toMaskDay(StandardDate date, std::int32_t step, WeekMask mask) noexcept {
    while (!mask.contains(static_cast<Weekday>(rt::weekday(date)))) date += step;
    return date;
}

StandardDate observe(StandardDate date, Observance observance, WeekMask mask) noexcept {
    const std::int32_t wd = rt::weekday(date);
    switch (observance) {
        case Observance::None:
            return date;
        case Observance::NearestWorkday:
            return wd == 6 ? date - 1 : wd == 0 ? date + 1 : date;
        case Observance::SundayToMonday:
            return wd == 0 ? date + 1 : date;
        case Observance::NextWorkday:
            return toMaskDay(date, 1, mask);
        case Observance::PreviousWorkday:
            return toMaskDay(date, -1, mask);
    }
    return date;
}

// The rule's date in `year`, or kNotADate when the year has none.
StandardDate ruleDate(const HolidayRule& r, std::int32_t year, WeekMask mask) noexcept {
    switch (r.kind) {
        case HolidayRule::Kind::Fixed: {
            if (r.day > rt::daysInMonth(r.month, rt::isGregorianLeap(year))) return kNotADate;
            return observe(rt::daysFromFullYear(r.month, r.day, year), r.observance, mask);
        }
        case HolidayRule::Kind::NthWeekday: {
            const auto want = static_cast<std::int32_t>(r.weekday);
            if (r.nth < 0) {
                const StandardDate last = rt::daysFromFullYear(r.month + 1, 1, year) - 1;
                return last - (rt::weekday(last) - want + 7) % 7;
            }
            const StandardDate first = rt::daysFromFullYear(r.month, 1, year);
            const StandardDate date = first + (want - rt::weekday(first) + 7) % 7 + 7 * (r.nth - 1);
            const bool sameMonth =
                date - first < rt::daysInMonth(r.month, rt::isGregorianLeap(year));
            return sameMonth ? date : kNotADate;
        }
        case HolidayRule::Kind::Easter:
            return easterSunday(year) + r.easterOffset;
    }
    return kNotADate;
}

// Masks of the week from Monday: how many mask days precede weekday offset r, and where the
// j-th mask day lies.
void fillWeekTables(CalendarData& c) {
    std::int32_t seen = 0;
    for (std::uint32_t r = 0; r < 7; ++r) {
        c.before[r] = static_cast<std::uint8_t>(seen);
        if (c.mask.contains(static_cast<Weekday>((r + 1) % 7))) {
            c.nth[static_cast<std::size_t>(seen)] = static_cast<std::uint8_t>(r);
            ++seen;
        }
    }
    c.before[7] = static_cast<std::uint8_t>(seen);
    c.perWeek = seen;
    for (std::uint32_t r = 0; r < 8; ++r) c.beforePacked |= std::uint32_t{c.before[r]} << (3 * r);
    for (std::uint32_t j = 0; j < 7; ++j) c.nthPacked |= std::uint32_t{c.nth[j]} << (3 * j);
}

}  // namespace

namespace detail {

void RankIndex::build(std::vector<std::int32_t> sorted) {
    values = std::move(sorted);
    block.clear();
    base = values.empty() ? 0 : values.front();
    if (!values.empty()) {
        const auto blocks = static_cast<std::size_t>(
            ((static_cast<std::int64_t>(values.back()) - base) >> kBlockShift) + 1);
        block.resize(blocks + 1);
        std::size_t i = 0;
        for (std::size_t b = 0; b <= blocks; ++b) {
            const std::int64_t start = base + (static_cast<std::int64_t>(b) << kBlockShift);
            while (i < values.size() && values[i] < start) ++i;
            block[b] = static_cast<std::uint32_t>(i);
        }
    }
    maxBlockLen = 0;
    for (std::size_t b = 0; b + 1 < block.size(); ++b)
        maxBlockLen = std::max(maxBlockLen, block[b + 1] - block[b]);
    steps = static_cast<std::uint32_t>(std::bit_width(maxBlockLen));
    values.push_back(std::numeric_limits<std::int32_t>::max());
}

}  // namespace detail

// ---- Calendars --------------------------------------------------------------------------

BusinessCalendar::BusinessCalendar() {
    // Shared by every default calendar: an error result holds one, so it must not allocate.
    static const BusinessCalendar mondayToFriday = create(WeekMask{}).value();
    data_ = mondayToFriday.data_;
}

BusinessCalendar::BusinessCalendar(std::shared_ptr<const detail::CalendarData> data) noexcept
    : data_(std::move(data)) {}

WeekMask BusinessCalendar::weekMask() const noexcept {
    return data_->mask;
}
std::span<const StandardDate> BusinessCalendar::holidays() const noexcept {
    return {data_->holidays.values.data(), data_->holidays.size()};
}
std::string_view BusinessCalendar::holidayName(std::size_t i) const noexcept {
    return i < data_->nameOf.size() ? std::string_view(data_->names[data_->nameOf[i]])
                                    : std::string_view();
}

CalendarResult<BusinessCalendar> BusinessCalendar::create(WeekMask weekMask,
                                                          std::span<const StandardDate> holidays,
                                                          std::span<const HolidayRule> rules) {
    auto c = std::make_shared<CalendarData>();
    c->mask = weekMask;
    fillWeekTables(*c);

    // (date, source): rules come first in their order, listed days after, so a day's first
    // rule names it.
    std::vector<std::pair<StandardDate, std::uint32_t>> days;
    c->names.emplace_back();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (const CalendarError e = checkRule(rules[i]); e != CalendarError::None) return {e, i};
        c->names.push_back(rules[i].name);
        const auto source = static_cast<std::uint32_t>(i + 1);
        for (std::int32_t y = rules[i].firstYear; y <= rules[i].lastYear; ++y) {
            const StandardDate d = ruleDate(rules[i], y, weekMask);
            if (d != kNotADate) days.emplace_back(d, source);
        }
    }
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        if (holidays[i] == kNotADate) continue;
        if (!detail::inRange(holidays[i])) return {CalendarError::DateOutOfRange, i};
        days.emplace_back(holidays[i], static_cast<std::uint32_t>(rules.size() + 1));
    }
    // Observance may carry a rule's date a day past either end of the range; such days lie
    // beyond every date a routine accepts.
    std::erase_if(days, [&](const auto& p) {
        return !detail::inRange(p.first) ||
               !weekMask.contains(static_cast<Weekday>(rt::weekday(p.first)));
    });
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               days.end());

    std::vector<StandardDate> dates;
    std::vector<std::int32_t> gaps;
    dates.reserve(days.size() + 1);
    gaps.reserve(days.size() + 1);
    c->nameOf.reserve(days.size());
    for (const auto& [date, source] : days) {
        c->nameOf.push_back(source <= rules.size() ? source : 0);
        gaps.push_back(c->maskDays(date - kOrigin) - static_cast<std::int32_t>(dates.size()));
        dates.push_back(date);
    }
    c->holidays.build(std::move(dates));
    c->gaps.build(std::move(gaps));
    c->businessTotal = c->businessBefore(detail::kLastX + 1);
    return CalendarData::wrap(std::move(c));
}

CalendarResult<BusinessCalendar> BusinessCalendar::create(std::string_view weekMask,
                                                          std::span<const StandardDate> holidays,
                                                          std::span<const HolidayRule> rules) {
    const CalendarResult<WeekMask> mask = WeekMask::parse(weekMask);
    if (!mask) return mask.error();
    return create(*mask, holidays, rules);
}

CalendarResult<BusinessDayRoll> parseRoll(std::string_view name) noexcept {
    using R = BusinessDayRoll;
    static constexpr std::pair<std::string_view, R> kRolls[] = {
        {"raise", R::Raise},
        {"nat", R::NaT},
        {"forward", R::Forward},
        {"following", R::Following},
        {"backward", R::Backward},
        {"preceding", R::Preceding},
        {"modifiedfollowing", R::ModifiedFollowing},
        {"modifiedpreceding", R::ModifiedPreceding},
    };
    for (const auto& [text, roll] : kRolls)
        if (text == name) return roll;
    return CalendarError::UnknownRoll;
}

// ---- Scalar routines --------------------------------------------------------------------

namespace detail {

CalendarResult<bool> isBusinessDayOf(StandardDate date, const CalendarData& c) noexcept {
    if (date == kNotADate) return false;
    if (!inRange(date)) return CalendarError::DateOutOfRange;
    return c.isBusiness(date - kOrigin);
}

CalendarResult<std::int32_t> countOf(StandardDate begin, StandardDate end,
                                     const CalendarData& c) noexcept {
    if (begin == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!inRange(begin) || !inRange(end)) return CalendarError::DateOutOfRange;
    // Antisymmetric, as numpy counts: a reversed span is [end, begin) negated.
    return c.businessBefore(end - kOrigin) - c.businessBefore(begin - kOrigin);
}

namespace {

// Business day number k as a date, or an error past either end of the range.
CalendarResult<StandardDate> dayNumber(std::int64_t k, const CalendarData& c) noexcept {
    if (k < 0 || k >= c.businessTotal) return CalendarError::ResultOutOfRange;
    return c.businessDay(static_cast<std::int32_t>(k)) + kOrigin;
}

bool sameMonth(StandardDate a, StandardDate b) noexcept {
    const rt::CivilDate ca = rt::civilDayOfModern(a).date;
    const rt::CivilDate cb = rt::civilDayOfModern(b).date;
    return ca.month == cb.month && ca.year == cb.year;
}

}  // namespace

CalendarResult<StandardDate> offsetOf(StandardDate date, std::int32_t n, BusinessDayRoll roll,
                                      const CalendarData& c) noexcept {
    if (static_cast<unsigned>(roll) > static_cast<unsigned>(BusinessDayRoll::ModifiedPreceding))
        return CalendarError::UnknownRoll;
    if (date == kNotADate)
        return roll == BusinessDayRoll::Raise
                   ? CalendarResult<StandardDate>(CalendarError::NotADate)
                   : kNotADate;
    if (!inRange(date)) return CalendarError::DateOutOfRange;
    const std::int32_t x = date - kOrigin;
    const std::uint32_t holidaysBefore = c.holidays.rank(date);
    const bool holiday = c.holidays.values[holidaysBefore] == date;
    // Business days before the date: the index of the next business day on or after it.
    std::int64_t k = c.maskDays(x) - static_cast<std::int32_t>(holidaysBefore);
    if (!c.isMaskDay(x) || holiday) {
        const std::int64_t next = k;
        const std::int64_t previous = k - 1;
        switch (roll) {
            case BusinessDayRoll::Raise:
                return CalendarError::NotBusinessDay;
            case BusinessDayRoll::NaT:
                return kNotADate;
            case BusinessDayRoll::Forward:
                k = next;
                break;
            case BusinessDayRoll::Backward:
                k = previous;
                break;
            case BusinessDayRoll::ModifiedFollowing:
            case BusinessDayRoll::ModifiedPreceding: {
                const bool following = roll == BusinessDayRoll::ModifiedFollowing;
                const std::int64_t first = following ? next : previous;
                const CalendarResult<StandardDate> rolled = dayNumber(first, c);
                // Out of range counts as another month: there is no such day in this one.
                const bool keep = rolled && sameMonth(*rolled, date);
                k = keep ? first : following ? previous : next;
                break;
            }
        }
    }
    // A roll past either end of the range is still exact: no holiday lies beyond it, so
    // business days there are mask days and an offset may bring the date back.
    return dayNumber(k + n, c);
}

CalendarResult<std::int32_t> networkDaysOf(StandardDate start, StandardDate end,
                                           const CalendarData& c) noexcept {
    if (start == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!inRange(start) || !inRange(end)) return CalendarError::DateOutOfRange;
    const StandardDate lo = std::min(start, end);
    const StandardDate hi = std::max(start, end);
    const std::int32_t days = c.businessBefore(hi - kOrigin + 1) - c.businessBefore(lo - kOrigin);
    return start <= end ? days : -days;
}

CalendarResult<StandardDate> workdayOf(StandardDate start, std::int32_t n,
                                       const CalendarData& c) noexcept {
    if (start == kNotADate) return CalendarError::NotADate;
    if (!inRange(start)) return CalendarError::DateOutOfRange;
    if (n == 0) return start;
    const std::int32_t x = start - kOrigin;
    // The n-th business day after start is number (those up to start) + n - 1; the |n|-th
    // before it is number (those before start) + n.
    const std::int64_t k = n > 0 ? std::int64_t{c.businessBefore(x + 1)} + n - 1
                                 : std::int64_t{c.businessBefore(x)} + n;
    return dayNumber(k, c);
}

}  // namespace detail

CalendarResult<bool> isBusinessDay(StandardDate date, const BusinessCalendar& cal) noexcept {
    return detail::isBusinessDayOf(date, CalendarData::of(cal));
}

CalendarResult<std::int32_t> businessDayCount(StandardDate begin, StandardDate end,
                                              const BusinessCalendar& cal) noexcept {
    return detail::countOf(begin, end, CalendarData::of(cal));
}

CalendarResult<StandardDate> businessDayOffset(StandardDate date, std::int32_t n,
                                               BusinessDayRoll roll,
                                               const BusinessCalendar& cal) noexcept {
    return detail::offsetOf(date, n, roll, CalendarData::of(cal));
}

CalendarResult<std::int32_t> networkDays(StandardDate start, StandardDate end,
                                         const BusinessCalendar& cal) noexcept {
    return detail::networkDaysOf(start, end, CalendarData::of(cal));
}

CalendarResult<StandardDate> workday(StandardDate start, std::int32_t n,
                                     const BusinessCalendar& cal) noexcept {
    return detail::workdayOf(start, n, CalendarData::of(cal));
}

CalendarResult<std::vector<NamedHoliday>> holidaysBetween(StandardDate begin, StandardDate end,
                                                          const BusinessCalendar& cal) {
    if (begin == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!detail::inRange(begin) || !detail::inRange(end)) return CalendarError::DateOutOfRange;
    const CalendarData& c = CalendarData::of(cal);
    const std::uint32_t from = c.holidays.rank(begin);
    const std::uint32_t to = std::max(from, c.holidays.rank(end));
    std::vector<NamedHoliday> out;
    out.reserve(to - from);
    for (std::uint32_t i = from; i < to; ++i)
        out.push_back({c.holidays.values[i], c.names[c.nameOf[i]]});
    return out;
}

// ---- Ready calendars --------------------------------------------------------------------

namespace calendars {

std::span<const HolidayRule> usFederalRules() {
    using O = Observance;
    using W = Weekday;
    static const std::vector<HolidayRule> rules = {
        HolidayRule::fixed("New Year's Day", 1, 1, O::NearestWorkday),
        HolidayRule::nthWeekday("Birthday of Martin Luther King, Jr.", 1, W::Monday, 3, 1986),
        HolidayRule::nthWeekday("Washington\u2019s Birthday", 2, W::Monday, 3),
        HolidayRule::nthWeekday("Memorial Day", 5, W::Monday, -1),
        HolidayRule::fixed("Juneteenth National Independence Day", 6, 19, O::NearestWorkday, 2021),
        HolidayRule::fixed("Independence Day", 7, 4, O::NearestWorkday),
        HolidayRule::nthWeekday("Labor Day", 9, W::Monday, 1),
        HolidayRule::nthWeekday("Columbus Day", 10, W::Monday, 2),
        HolidayRule::fixed("Veterans Day", 11, 11, O::NearestWorkday),
        HolidayRule::nthWeekday("Thanksgiving Day", 11, W::Thursday, 4),
        HolidayRule::fixed("Christmas Day", 12, 25, O::NearestWorkday),
    };
    return rules;
}

const BusinessCalendar& usFederal() {
    static const BusinessCalendar cal =
        BusinessCalendar::create(WeekMask{}, {}, usFederalRules()).value();
    return cal;
}

std::span<const HolidayRule> targetRules() {
    using O = Observance;
    static const std::vector<HolidayRule> rules = {
        HolidayRule::fixed("New Year's Day", 1, 1),
        HolidayRule::easter("Good Friday", -2, 2000),
        HolidayRule::easter("Easter Monday", 1, 2000),
        HolidayRule::fixed("Labour Day", 5, 1, O::None, 2000),
        HolidayRule::fixed("Christmas Day", 12, 25),
        HolidayRule::fixed("Christmas Holiday", 12, 26, O::None, 2000),
        HolidayRule::fixed("New Year's Eve", 12, 31, O::None, 1998, 1999),
        HolidayRule::fixed("New Year's Eve", 12, 31, O::None, 2001, 2001),
    };
    return rules;
}

const BusinessCalendar& target() {
    static const BusinessCalendar cal =
        BusinessCalendar::create(WeekMask{}, {}, targetRules()).value();
    return cal;
}

}  // namespace calendars

}  // namespace vok
