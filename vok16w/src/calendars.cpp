// Business calendars: building them, and the scalar routines.

#include <algorithm>
#include <bit>
#include <numeric>
#include <tuple>

#include "calendar_core.h"
#include "calendar_scalar.h"
#include "vok16w/calendars.h"

namespace vok {

using detail::CalendarData;
using detail::kOrigin;

// Builds business calendars from a week mask, listed dates and holiday rules, and answers
// questions about them: is a day open, how many open days lie between two dates, which day is n
// open days away. Creation checks its input and stores a Source; the first question makes
// CalendarData::grow expand that definition over a span of years into sorted exceptions to one
// base mask. The scalar routines turn a date into x, its distance from kOrigin, count the business
// days before x, and turn such a number back into a date. Expansions are shared by every copy of a
// calendar and grown under a lock; business day numbers hold within one expansion, so a routine
// that grows it must count again.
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
                   "modifiedfollowing, modifiedpreceding, nearest, halfmonthmodifiedfollowing, "
                   "unadjusted";
        case CalendarError::SizeMismatch:
            return "the arrays differ in length";
        case CalendarError::BeyondReach:
            return "the date lies outside the years the calendar's definition knows";
        case CalendarError::NoCalendars:
            return "a joint calendar needs at least one calendar";
        case CalendarError::BadWeekendCode:
            return "a weekend code is 1 to 7 or 11 to 17";
        case CalendarError::BadWeekendText:
            return "a weekend text is seven 0s and 1s, Monday first, 1 for a day off";
        case CalendarError::NoBusinessDay:
            return "the weekend takes all seven days: no business day is left";
        case CalendarError::BadUnit:
            return "the unit is none of days, weeks, months, years";
    }
    return "unknown error";
}

// ---- Week masks -------------------------------------------------------------------------

namespace {

constexpr bool isSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Day i of a week written Monday first, as the text forms are, is weekday (i + 1) % 7.
constexpr std::size_t weekdayOfMondayFirst(std::size_t i) noexcept {
    // Monday, i = 0, becomes 1 and Sunday, i = 6, wraps to 0, which is the Weekday numbering with
    // Sunday first.
    return (i + 1) % 7;
}
constexpr WeekdaySet bitOfMondayFirst(std::size_t i) noexcept {
    return static_cast<WeekdaySet>(1U << weekdayOfMondayFirst(i));
}

}  // namespace

// Bits above the seven weekdays are dropped before the test, so a set with nothing but such bits
// counts as empty. The other factories end here, which keeps the rule that a mask from any of them
// has at least one business day.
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

// Takes two forms. Text made of 0s and 1s alone is the digit form and must have seven of them;
// anything else is read as day names, which may be separated by white space or run together, as in
// MonTue. Naming a day twice changes nothing. Empty text reaches the last line with no bits and
// gives EmptyWeekMask, as do seven zeros.
CalendarResult<WeekMask> WeekMask::parse(std::string_view text) noexcept {
    WeekdaySet bits = 0;
    // One character outside 0 and 1, even a space, sends the text to the name form: "11111 00" is
    // reported as WeekMaskText, while "11111" alone is WeekMaskLength.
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
        // Near the end of the text substr returns fewer than three characters; such a rest matches
        // no name and ends as WeekMaskText.
        const std::string_view word = text.substr(at, 3);
        std::size_t i = 0;
        while (i < 7 && word != rt::abbreviated(rt::kWeekdayNames[weekdayOfMondayFirst(i)])) ++i;
        if (i == 7) return CalendarError::WeekMaskText;
        bits |= bitOfMondayFirst(i);
        at += 3;
    }
    return fromWeekdays(bits);
}

// Writes the digit form that parse reads, Monday first: Monday to Friday gives 1111100.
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
    // The factories check nothing and set just the fields their kind uses.
    // BusinessCalendar::create runs checkRule over the rules it receives, so a bad month or day
    // shows up there, together with the rule's index.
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

// Works on the Gregorian calendar for the whole range, so years before its adoption get the date
// it would have given. A year outside 1 to 9999 gives kNotADate and not an error.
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
    // The 32 keeps the sum from going negative, where % would give a negative remainder: h is at
    // most 29 and k at most 3, so the smallest sum is 32 - 29 - 3 = 0.
    const std::int32_t l = (32 + 2 * e + 2 * i - h - k) % 7;  // [0, 6]
    const std::int32_t m = (a + 11 * h + 22 * l) / 451;
    // n holds month and day together in base 31. For 2024, a = 10, h = 4, l = 5 and m = 0, so n =
    // 123; 123 / 31 = 3 and 123 % 31 + 1 = 31, which is 31 March.
    const std::int32_t n = h + l - 7 * m + 114;
    return rt::daysFromFullYear(n / 31, n % 31 + 1, year);
}

namespace {

// Years are tested before the kind, so a rule with two faults reports its years. Each kind checks
// the fields it uses: an observance set on an nth weekday or Easter rule is not looked at, and
// create does not carry it over. A kind outside the enum falls through the switch to
// BadObservance.
CalendarError checkRule(const HolidayRule& r) noexcept {
    if (r.firstYear < 1 || r.lastYear > 9999 || r.firstYear > r.lastYear)
        return CalendarError::BadYears;
    switch (r.kind) {
        case HolidayRule::Kind::Fixed:
            if (r.month < 1 || r.month > 12) return CalendarError::BadMonth;
            // The month's length is taken in a leap year, so 29 February is an acceptable fixed
            // day though most years lack it. The month has to be checked first, as it selects the
            // length.
            if (r.day < 1 || r.day > rt::daysInMonth(r.month, true)) return CalendarError::BadDay;
            // The cast to unsigned turns a negative value into a very large one, so this single
            // comparison rejects values on both sides.
            if (static_cast<unsigned>(r.observance) >
                static_cast<unsigned>(Observance::PreviousWorkday))
                return CalendarError::BadObservance;
            return CalendarError::None;
        case HolidayRule::Kind::NthWeekday:
            if (r.month < 1 || r.month > 12) return CalendarError::BadMonth;
            if (static_cast<unsigned>(r.weekday) > 6) return CalendarError::BadWeekday;
            // -1 stands for the last such weekday of the month; 0 and the other negative values
            // are refused.
            if (r.nth != -1 && (r.nth < 1 || r.nth > 5)) return CalendarError::BadNth;
            return CalendarError::None;
        case HolidayRule::Kind::Easter:
            if (r.easterOffset < -366 || r.easterOffset > 366)
                return CalendarError::BadEasterOffset;
            return CalendarError::None;
    }
    return CalendarError::BadObservance;
}

std::int32_t yearOfDate(StandardDate d) noexcept {
    return rt::civilDayOf(d).date.year;
}

// The calendar over the years [y0, y1] as exceptions to one week mask.
std::unique_ptr<detail::Expansion> buildExpansion(const detail::Source& s, ReachPolicy policy,
                                                  std::int32_t y0, std::int32_t y1) {
    using detail::DatedHoliday;
    auto e = std::make_unique<detail::Expansion>();
    const StandardDate lo = rt::daysFromFullYear(1, 1, y0);
    // hi is the first day after the span. The year after 9999 lies outside the calendar's range,
    // so there the end comes from the last date instead.
    const StandardDate hi = y1 == 9999 ? kLastCalendarDate + 1 : rt::daysFromFullYear(1, 1, y1 + 1);
    e->yearLo = y0;
    e->yearHi = y1;
    e->xLo = lo - kOrigin;
    e->xHi = hi - kOrigin;
    // The base: the period that covers most of the span.
    std::size_t base = 0;
    // Starting from -1 lets the first period that touches the span win even with no days in it,
    // and the strict comparison below keeps the earlier of two equal periods. A period wholly
    // outside the span has a negative or zero length here.
    std::int64_t most = -1;
    for (std::size_t i = 0; i < s.masks.size(); ++i) {
        const StandardDate from = std::max(lo, s.masks[i].from);
        const StandardDate to = std::min(hi, i + 1 < s.masks.size() ? s.masks[i + 1].from : hi);
        if (to - from > most) {
            most = to - from;
            base = i;
        }
    }
    // The week tables are derived from the mask, and the mask day counts further down rest on
    // them, so the mask has to be settled first.
    e->mask = s.masks[base].mask;
    detail::fillWeekTables(*e);

    std::vector<DatedHoliday> holidays;
    std::vector<StandardDate> working;
    s.expand(y0, y1, policy, holidays, working);
    const auto baseHolds = [&](StandardDate d) {
        return e->mask.contains(static_cast<Weekday>(rt::weekday(d)));
    };
    const auto periodHolds = [&](StandardDate d) {
        return s.maskAt(d).contains(static_cast<Weekday>(rt::weekday(d)));
    };
    // Every day whose standing may differ from the base mask's, with its name.
    std::vector<DatedHoliday> off;   // days the base holds that are no business days
    std::vector<StandardDate> on;    // days it does not hold that are
    std::vector<StandardDate> estimated;
    const auto isWorking = [&](StandardDate d) {
        return std::binary_search(working.begin(), working.end(), d);
    };
    // A holiday on a day the base mask already leaves out changes no count, so it is not stored as
    // an exception. The estimated list is wider: it also takes a day that the mask in force on
    // that date works, even if the base does not.
    for (const DatedHoliday& d : holidays) {
        if (baseHolds(d.date)) off.push_back(d);
        if (d.estimated && (baseHolds(d.date) || periodHolds(d.date))) estimated.push_back(d.date);
    }
    for (const StandardDate d : working)
        if (!baseHolds(d)) on.push_back(d);
    // With one mask the base and the period agree on every day, so the lists built above are
    // complete. Several masks need the comparison day by day.
    if (s.masks.size() > 1) {
        for (std::size_t i = 0; i < s.masks.size(); ++i) {
            // A period with the same mask as the base, whether or not it is the chosen one, has no
            // day that differs.
            if (s.masks[i].mask == e->mask) continue;
            const StandardDate from = std::max(lo, s.masks[i].from);
            const StandardDate to = std::min(hi, i + 1 < s.masks.size() ? s.masks[i + 1].from : hi);
            // Suppose the base is Monday to Friday. In a Monday to Saturday period each Saturday
            // goes to on; in a Monday to Thursday period each Friday goes to off as an unnamed
            // weekend day, unless it is a make-up working day, which stays open.
            for (StandardDate d = from; d < to; ++d) {
                const bool b = baseHolds(d), p = periodHolds(d);
                if (b && !p && !isWorking(d)) off.push_back({d, detail::kWeekendName, false});
                if (!b && p) on.push_back(d);
            }
        }
        std::sort(off.begin(), off.end(),
                  [](const DatedHoliday& a, const DatedHoliday& b) { return a.date < b.date; });
        // A holiday on a day the base holds and its period does not is listed once, by name.
        off.erase(std::unique(off.begin(), off.end(),
                              [](const DatedHoliday& a, const DatedHoliday& b) {
                                  return a.date == b.date;
                              }),
                  off.end());
        std::sort(on.begin(), on.end());
        // A make-up day that its period also works was added twice, once from working and once
        // from the period.
        on.erase(std::unique(on.begin(), on.end()), on.end());
        // A holiday on a period's business day that the base does not hold.
        std::vector<StandardDate> holidayDates;
        for (const DatedHoliday& d : holidays) holidayDates.push_back(d.date);
        std::erase_if(on, [&](StandardDate d) {
            return std::binary_search(holidayDates.begin(), holidayDates.end(), d);
        });
        // The exception list now mixes holidays with plain weekend days. This flag makes
        // holidays() and holidayName() read the two listed vectors instead, which hold just the
        // holidays on days their own period works, index for index.
        e->weekendExceptions = true;
        for (const DatedHoliday& d : holidays)
            if (periodHolds(d.date)) {
                e->listedHolidays.push_back(d.date);
                e->listedNames.push_back(d.name);
            }
    }
    std::vector<StandardDate> dates;
    std::vector<std::int32_t> gaps;
    dates.reserve(off.size());
    e->nameOf.reserve(off.size());
    for (const DatedHoliday& d : off) {
        e->nameOf.push_back(d.name);
        // Each day in off is a mask day, so the mask days before it less the exceptions already
        // listed is the count of business days before it. With 100 mask days and 3 earlier
        // exceptions the gap is 97, the number of the first business day after it if no exception
        // follows directly.
        gaps.push_back(e->maskDays(d.date - kOrigin) - static_cast<std::int32_t>(dates.size()));
        dates.push_back(d.date);
    }
    e->holidays.build(std::move(dates));
    e->extra.build(std::move(on));
    // The gaps count mask days and holidays alone. Once extra days exist these numbers would be
    // too low, so the table is left empty and businessDayWithExtra searches instead.
    if (e->extra.size() == 0) e->gaps.build(std::move(gaps));
    e->estimated.build(std::move(estimated));
    // Reads the rank indexes of holidays and extra days, so it must follow their build calls.
    detail::fillDayBits(*e);
    // Both ends are inclusive here, unlike hi. Under Raise they shrink to the years from since to
    // reach, where 0 means no limit on that side.
    e->fastLo = lo;
    e->fastHi = hi - 1;
    if (policy == ReachPolicy::Raise) {
        if (s.since != 0) e->fastLo = std::max(e->fastLo, rt::daysFromFullYear(1, 1, s.since));
        if (s.reach != 0) e->fastHi = std::min(e->fastHi, rt::daysFromFullYear(12, 31, s.reach));
    }
    return e;
}

// A calendar without rules or listed days has nothing to expand: it covers the whole range
// at once.
bool trivial(const detail::Source& s) noexcept {
    return !s.joint() && s.rules.empty() && s.oneOffs.empty() && s.moves.empty() && s.workingDays.empty() &&
           s.masks.size() == 1;
}

constexpr std::int32_t kSpanYears = 16;

}  // namespace

namespace detail {

// Masks of the week from Monday: how many mask days precede weekday offset r, and where the
// j-th mask day lies.
void fillWeekTables(Expansion& c) {
    // For Monday to Friday, before becomes 0 1 2 3 4 5 5 5 and nth starts 0 1 2 3 4: five mask
    // days precede Saturday (r = 5), and mask day 4 is Friday (r = 4). The eighth entry of before
    // equals perWeek.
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
    // Three bits hold each value, as none exceeds 7, and the eight entries take 24 bits; entry r
    // is read by shifting right by 3 * r and masking with 7. Values are added with |=, so this
    // must run once, on an expansion whose packed fields are still zero.
    for (std::uint32_t r = 0; r < 8; ++r) c.beforePacked |= std::uint32_t{c.before[r]} << (3 * r);
    for (std::uint32_t j = 0; j < 7; ++j) c.nthPacked |= std::uint32_t{c.nth[j]} << (3 * j);
}

// Finds the day by bisection over the whole expansion, since with extra days the steps between
// business days follow no weekly pattern. k must lie in [kLo, kHi); outside it the loop would just
// stop at an end. The midpoint rounds up because lo moves to mid: with lo 4 and hi 5, rounding
// down would pick 4 again without end.
std::int32_t Expansion::businessDayWithExtra(std::int32_t k) const noexcept {
    // The last x with businessBefore(x) <= k is the day itself.
    std::int32_t lo = xLo, hi = xHi - 1;
    while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo + 1) / 2;
        if (businessBefore(mid) <= k)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// The business day counts at the ends, and the days a bit each, from the ranks: the base
// mask week by week, then the exceptions.
void fillDayBits(Expansion& e) {
    // The counts at both ends come from the ranks because the bit tables that give the quicker
    // count are being made here.
    e.kLo = e.businessBeforeByRanks(e.xLo);
    e.kHi = e.businessBeforeByRanks(e.xHi);
    const auto days = static_cast<std::size_t>(e.xHi - e.xLo);
    // Rounding down and adding one gives a spare word when the days fill their words exactly, so
    // the position just past the last day still has a word. Unused bits stay 0 and count nothing.
    e.dayBits.assign(days / 32 + 1, 0);
    // x = 0 is a Monday, weekday 1, hence the + 1 to find the weekday of the first day. After that
    // w steps along and wraps from Saturday, 6, to Sunday, 0.
    for (std::size_t i = 0, w = static_cast<std::size_t>(e.xLo + 1) % 7; i < days; ++i) {
        if (e.mask.contains(static_cast<Weekday>(w))) e.dayBits[i >> 5] |= 1U << (i & 31);
        w = w == 6 ? 0 : w + 1;
    }
    for (std::uint32_t i = 0; i < e.holidays.size(); ++i) {
        const auto o = static_cast<std::size_t>(e.holidays.values[i] - kOrigin - e.xLo);
        e.dayBits[o >> 5] &= ~(1U << (o & 31));
    }
    for (std::uint32_t i = 0; i < e.extra.size(); ++i) {
        const auto o = static_cast<std::size_t>(e.extra.values[i] - kOrigin - e.xLo);
        e.dayBits[o >> 5] |= 1U << (o & 31);
    }
    e.bitsBefore.resize(e.dayBits.size());
    // Each word stores the business days before its first day, counted from the same origin as
    // kLo. With Monday to Friday, no exceptions and a Monday start, 32 days hold 24 business days,
    // so the second word gets kLo + 24.
    std::int32_t seen = e.kLo;
    for (std::size_t w = 0; w < e.dayBits.size(); ++w) {
        e.bitsBefore[w] = seen;
        seen += std::popcount(e.dayBits[w]);
    }
}

// Returns an expansion that holds days xa up to but not including xb, building a larger one if
// needed. Requests are cut to the calendar's range and widened to at least one day, so the year
// lookups below have a valid first and last day.
const Expansion& CalendarData::grow(std::int32_t xa, std::int32_t xb) const {
    xa = std::clamp(xa, 0, kLastX);
    xb = std::clamp(xb, xa + 1, kLastX + 1);
    const std::lock_guard lock(growing);
    const Expansion* e = current.load(std::memory_order_relaxed);
    // Another thread may have grown the calendar while this one waited for the lock. The relaxed
    // load is enough because the store below happens under the same lock.
    if (e && e->covers(xa, xb)) return *e;
    const std::int32_t ya = yearOfDate(xa + kOrigin), yb = yearOfDate(xb - 1 + kOrigin);
    std::int32_t y0 = 0, y1 = 0;
    if (trivial(*source)) {
        y0 = 1;
        y1 = 9999;
    } else {
        // Whole spans of years, and at least twice the last expansion, so a calendar is
        // expanded a few times at most whatever it is asked.
        y0 = (ya - 1) / kSpanYears * kSpanYears + 1;
        // With spans of 16 years, a first question about 2024 gives 2017 to 2032: 2023 / 16 = 126,
        // and 126 * 16 = 2016 is the last year before the span.
        y1 = (yb - 1) / kSpanYears * kSpanYears + kSpanYears;
        // The new range takes in the old one and extends by the old length on the side that fell
        // short. If 2017 to 2048 exists and 2050 is asked for, whole spans would end at 2064, but
        // the old 32 years added to 2048 give 2080, so 2080 is used.
        if (e) {
            const std::int32_t size = e->yearHi - e->yearLo + 1;
            y0 = std::min(y0, ya < e->yearLo ? e->yearLo - size : e->yearLo);
            y1 = std::max(y1, yb > e->yearHi ? e->yearHi + size : e->yearHi);
        }
        y0 = std::max(y0, 1);
        y1 = std::min(y1, 9999);
    }
    // Older expansions stay in built. Callers hold references and spans into them without the
    // lock, and dropping one on growth would leave those dangling.
    built.push_back(source->joint() ? buildJointExpansion(*source, policy, y0, y1)
                                    : buildExpansion(*source, policy, y0, y1));
    e = built.back().get();
    // The release store pairs with the acquire load in any(): a thread that sees the pointer there
    // also sees the finished tables behind it. It must therefore come after the build.
    current.store(e, std::memory_order_release);
    return *e;
}

const Expansion& CalendarData::any() const {
    if (const Expansion* e = current.load(std::memory_order_acquire)) return *e;
    // 1 January 2024: any span will do.
    return cover(81453 - kOrigin, 81454 - kOrigin);
}


// Prepares sorted values for fast ranks: block b gives the index of the first value at or after
// base + b * 2^kBlockShift, so a search needs to look at one block. If blocks were 16 wide, the
// values 10, 12, 40 would give base 10 and block entries 0, 2, 3. The input must be ascending; an
// empty list gets no blocks and zero steps.
void RankIndex::build(std::vector<std::int32_t> sorted) {
    values = std::move(sorted);
    block.clear();
    base = values.empty() ? 0 : values.front();
    if (!values.empty()) {
        // The subtraction is done in 64 bits so that values far apart cannot overflow, and one
        // entry past the last block is kept so that every block has an end.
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
    // A block of n values has n + 1 possible ranks, and halving settles that in bit_width(n)
    // steps: 3 steps for 5 values, none for an empty block.
    steps = static_cast<std::uint32_t>(std::bit_width(maxBlockLen));
    // This sentinel lets a lookup read values[rank] and compare it with a date even if all listed
    // days come earlier. It is added last, since the block count above is taken from the largest
    // real value.
    values.push_back(std::numeric_limits<std::int32_t>::max());
}

}  // namespace detail


// ---- Calendars --------------------------------------------------------------------------

BusinessCalendar::BusinessCalendar() {
    // Shared by every default calendar: an error result holds one, so it must not allocate.
    static const BusinessCalendar mondayToFriday = create(WeekMask{}).value();
    // Default calendars share one data block, so they also share the expansions that any of them
    // causes to be built.
    data_ = mondayToFriday.data_;
}

BusinessCalendar::BusinessCalendar(std::shared_ptr<const detail::CalendarData> data) noexcept
    : data_(std::move(data)) {}

// For a calendar whose weekend changed over time this is the latest week; weekMaskOn gives the
// mask in force on a date.
WeekMask BusinessCalendar::weekMask() const noexcept {
    return data_->source->lastMask();
}
// The span points into an expansion owned by the calendar's data, so it is usable while a calendar
// sharing that data exists.
std::span<const StandardDate> BusinessCalendar::holidays() const {
    const detail::Expansion& e = data_->whole();
    if (e.weekendExceptions) return e.listedHolidays;
    return {e.holidays.values.data(), e.holidays.size()};
}
// i is the position in what holidays() returns, which is why both choose their list by the same
// flag. A position past the end gives an empty name.
std::string_view BusinessCalendar::holidayName(std::size_t i) const {
    const detail::Expansion& e = data_->whole();
    const std::vector<std::uint32_t>& names = e.weekendExceptions ? e.listedNames : e.nameOf;
    return i < names.size() ? std::string_view(data_->source->names[names[i]])
                            : std::string_view();
}

namespace detail {

// Nothing is expanded here: creating a calendar costs little, and the years are worked out when
// the first question asks for them.
BusinessCalendar makeCalendar(std::shared_ptr<const Source> source, ReachPolicy policy) {
    auto c = std::make_shared<CalendarData>();
    c->source = std::move(source);
    c->policy = policy;
    return CalendarData::wrap(std::move(c));
}

}  // namespace detail

// Turns the public rules and dates into a Source. A failure stops at the first bad element and
// returns its index with the error, counted in rules or in holidays according to the kind of
// error. Rules are checked before the dates, so a bad rule is reported first when both are wrong.
CalendarResult<BusinessCalendar> BusinessCalendar::create(WeekMask weekMask,
                                                          std::span<const StandardDate> holidays,
                                                          std::span<const HolidayRule> rules) {
    auto s = std::make_shared<detail::Source>();
    s->kind = "company";
    s->masks.push_back({kFirstCalendarDate, weekMask});
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const HolidayRule& r = rules[i];
        if (const CalendarError e = checkRule(r); e != CalendarError::None) return {e, i};
        detail::Rule rule;
        rule.name = s->addName(r.name);
        // Month and day are copied for every kind; for Easter rules they have no meaning and the
        // kind keeps them from being read as a date.
        rule.month = r.month;
        rule.day = r.day;
        rule.firstYear = r.firstYear;
        rule.lastYear = r.lastYear;
        switch (r.kind) {
            case HolidayRule::Kind::Fixed:
                rule.kind = detail::RuleKind::Fixed;
                rule.observe = detail::observeOf(r.observance);
                break;
            case HolidayRule::Kind::NthWeekday:
                rule.kind = detail::RuleKind::Nth;
                rule.weekday = static_cast<std::int32_t>(r.weekday);
                rule.nth = r.nth;
                break;
            case HolidayRule::Kind::Easter:
                rule.kind = detail::RuleKind::Easter;
                rule.offset = r.easterOffset;
                break;
        }
        s->rules.push_back(std::move(rule));
    }
    std::vector<StandardDate> listed;
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        // NaT counts as a missing entry and is skipped. It has to be tested before the range
        // check, which would otherwise turn it into an error.
        if (holidays[i] == kNotADate) continue;
        if (!detail::inRange(holidays[i])) return {CalendarError::DateOutOfRange, i};
        listed.push_back(holidays[i]);
    }
    // Callers may list dates in any order and more than once; sorting brings equal dates together
    // so that each becomes a single one-off.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    // Each is one day long and uses name 0, the empty name, as plain dates come without one.
    for (const StandardDate d : listed) s->oneOffs.push_back({d, 1, 0});
    return detail::makeCalendar(std::move(s), ReachPolicy::Estimate);
}

// A mask that cannot be read is reported before any date or rule is looked at, and without an
// index.
CalendarResult<BusinessCalendar> BusinessCalendar::create(std::string_view weekMask,
                                                          std::span<const StandardDate> holidays,
                                                          std::span<const HolidayRule> rules) {
    const CalendarResult<WeekMask> mask = WeekMask::parse(weekMask);
    if (!mask) return mask.error();
    return create(*mask, holidays, rules);
}

// The name must match exactly, in lower case and without spaces: "Following" gives UnknownRoll.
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
        {"nearest", R::Nearest},
        {"halfmonthmodifiedfollowing", R::HalfMonthModifiedFollowing},
        {"unadjusted", R::Unadjusted},
    };
    for (const auto& [text, roll] : kRolls)
        if (text == name) return roll;
    return CalendarError::UnknownRoll;
}


// ---- Scalar routines --------------------------------------------------------------------

namespace detail {

namespace {

constexpr std::int32_t xOf(StandardDate d) noexcept {
    return d - kOrigin;
}

// The year is compared as well, otherwise a day in January 2024 and one in January 2025 would pass
// as the same month.
bool sameMonth(StandardDate a, StandardDate b) noexcept {
    const rt::CivilDate ca = rt::civilDayOfModern(a).date;
    const rt::CivilDate cb = rt::civilDayOfModern(b).date;
    return ca.month == cb.month && ca.year == cb.year;
}

std::int32_t dayOfMonth(StandardDate d) noexcept {
    return rt::civilDayOfModern(d).date.day;
}

// Where business day k may lie: the expansion to grow to so that it holds k.
std::pair<std::int32_t, std::int32_t> guessSpan(const Expansion& e, std::int64_t k) noexcept {
    // A mask without days would divide by zero below, so at least one day a week is assumed.
    const std::int64_t per = std::max(e.perWeek, 1);
    if (k < e.kLo) {
        // Converts the missing business days into calendar days at the mask's weekly rate and adds
        // 400 days for holidays: with 5 days a week, 10 missing days ask for 14 + 400 more. It is
        // an estimate; callers test the number again after growing and repeat if it was too short.
        const std::int64_t x = e.xLo - (e.kLo - k) * 7 / per - 400;
        return {static_cast<std::int32_t>(std::max<std::int64_t>(x, 0)), e.xHi};
    }
    const std::int64_t x = e.xHi + (k - e.kHi) * 7 / per + 400;
    return {e.xLo, static_cast<std::int32_t>(std::min<std::int64_t>(x, kLastX + 1))};
}

// True when no expansion could hold business day k: the range ends on its side.
bool beyondRange(const Expansion& e, std::int64_t k) noexcept {
    // Meant for a k outside [kLo, kHi). For one inside, the answer would say just whether the
    // expansion reaches the last date.
    return k < e.kLo ? e.xLo == 0 : e.xHi == kLastX + 1;
}

}  // namespace

// NaT is plainly not a business day and gives false, whereas the counting routines return NotADate
// for it.
CalendarResult<bool> isBusinessDayOf(StandardDate date, const CalendarData& c) noexcept {
    if (date == kNotADate) return false;
    if (!inRange(date)) return CalendarError::DateOutOfRange;
    if (c.refuses(date)) return CalendarError::BeyondReach;
    return c.cover(xOf(date), xOf(date) + 1).isBusiness(xOf(date));
}

// Counts the business days of [begin, end). With a Monday to Friday week and no holidays, Monday
// to Friday of the same week gives 4, and the reverse gives -4.
CalendarResult<std::int32_t> countOf(StandardDate begin, StandardDate end,
                                     const CalendarData& c) noexcept {
    if (begin == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!inRange(begin) || !inRange(end)) return CalendarError::DateOutOfRange;
    const StandardDate lo = std::min(begin, end), hi = std::max(begin, end);
    // The later date itself is not counted, so the reach is tested on the day before it. With
    // equal dates there is no such day, but the date itself must still be within reach.
    if (c.refuses(lo) || (hi > lo && c.refuses(hi - 1))) return CalendarError::BeyondReach;
    const Expansion& e = c.cover(xOf(lo), xOf(hi) + 1);
    // Antisymmetric, as numpy counts: a reversed span is [end, begin) negated.
    return e.businessBefore(xOf(end)) - e.businessBefore(xOf(begin));
}

// Rolls a date that is no business day to a neighbouring one, then moves n business days from
// there. The roll is checked before the date, so an unknown roll is an error even for NaT. With a
// Monday to Friday week, a Saturday and n = 1, Forward starts from Monday and gives Tuesday, while
// Backward starts from Friday and gives Monday.
CalendarResult<StandardDate> offsetOf(StandardDate date, std::int32_t n, BusinessDayRoll roll,
                                      const CalendarData& c) noexcept {
    if (static_cast<unsigned>(roll) > static_cast<unsigned>(BusinessDayRoll::Unadjusted))
        return CalendarError::UnknownRoll;
    if (date == kNotADate)
        return roll == BusinessDayRoll::Raise
                   ? CalendarResult<StandardDate>(CalendarError::NotADate)
                   : kNotADate;
    if (!inRange(date)) return CalendarError::DateOutOfRange;
    if (c.refuses(date)) return CalendarError::BeyondReach;
    // The date stays; n business days on from it, itself not counted, is the same count
    // from a business day as numpy's and the natural one from a day off.
    if (roll == BusinessDayRoll::Unadjusted) return workdayOf(date, n, c);
    const std::int32_t x = xOf(date);
    // Business day numbers hold only within one expansion: a step past its ends grows it
    // and starts again.
    const Expansion* e = &c.cover(x, x + 1);
    // After any growth the loop starts over, because k and both neighbours must be counted again
    // in the new expansion. The grown range still includes x, so the date can be looked up there.
    for (;;) {
        const auto within = [&](std::int64_t k) { return k >= e->kLo && k < e->kHi; };
        const auto grow = [&](std::int64_t k) {
            const auto [xa, xb] = guessSpan(*e, k);
            e = &c.cover(std::min(xa, x), std::max(xb, x + 1));
        };
        // Business days before the date: the number of the next business day on or after it.
        const std::uint32_t holidaysBefore = e->holidays.rank(date);
        const bool holiday = e->holidays.values[holidaysBefore] == date;
        // Mask days before the date less the exceptions before it. On a business day this is its
        // own number; on a day off it is the number of the next business day, and k - 1 is the
        // previous one.
        std::int64_t k = e->maskDays(x) - static_cast<std::int32_t>(holidaysBefore);
        bool business = e->isMaskDay(x) && !holiday;
        // Extra days are open days outside the mask, so those before the date are added to the
        // number, and a date that is itself one needs no roll.
        if (e->extra.size() != 0) [[unlikely]] {
            const std::uint32_t extraBefore = e->extra.rank(date);
            k += extraBefore;
            business = business || e->extra.values[extraBefore] == date;
        }
        if (!business) {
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
                    // The month of the preferred neighbour can be read once that day lies in the
                    // expansion. If the calendar's range ends first, there is nothing to grow to
                    // and the other direction is taken.
                    if (!within(first) && !beyondRange(*e, first)) {
                        grow(first);
                        continue;
                    }
                    // Out of range counts as another month: there is no such day in this one.
                    const bool keep =
                        within(first) && sameMonth(e->businessDay(static_cast<std::int32_t>(first)) +
                                                       kOrigin,
                                                   date);
                    // Saturday 31 August 2024 under ModifiedFollowing would go to Monday 2
                    // September, another month, so it goes back to Friday 30 August.
                    // ModifiedPreceding mirrors this: Sunday 1 September 2024 goes to Monday 2
                    // September.
                    k = keep ? first : following ? previous : next;
                    break;
                }
                case BusinessDayRoll::Nearest:
                case BusinessDayRoll::HalfMonthModifiedFollowing: {
                    // Both neighbours are needed unless one lies past the range's end.
                    const bool atEnd = (!within(next) && beyondRange(*e, next)) ||
                                       (!within(previous) && beyondRange(*e, previous));
                    if (!atEnd && (!within(next) || !within(previous))) {
                        // One side is grown at a time; if the other is still missing, the next
                        // pass through the loop grows that.
                        grow(within(next) ? previous : next);
                        continue;
                    }
                    if (!within(next)) {
                        k = previous;
                        break;
                    }
                    if (!within(previous)) {
                        k = next;
                        break;
                    }
                    const StandardDate after = e->businessDay(static_cast<std::int32_t>(next)) + kOrigin;
                    const StandardDate before =
                        e->businessDay(static_cast<std::int32_t>(previous)) + kOrigin;
                    if (roll == BusinessDayRoll::Nearest) {
                        // A tie goes to the later day: a holiday on a Wednesday with both
                        // neighbours open moves to Thursday.
                        k = after - date <= date - before ? next : previous;
                    } else {
                        // The middle of the month acts as a second border. Saturday 15 June 2024
                        // would move to Monday the 17th, past the 15th, so it goes back to Friday
                        // the 14th. A date already after the 15th is stopped by the month's end
                        // alone.
                        const bool crosses = !sameMonth(after, date) ||
                                             (dayOfMonth(date) <= 15 && dayOfMonth(after) > 15);
                        k = crosses ? previous : next;
                    }
                    break;
                }
                // Returned through workdayOf before the loop; the case completes the switch.
                case BusinessDayRoll::Unadjusted:
                    break;
            }
        }
        // A roll past either end of the range is still exact: no holiday lies beyond it, so
        // business days there are mask days and an offset may bring the date back.
        const std::int64_t t = k + n;
        // The sum is kept in 64 bits, so even an extreme n cannot overflow and ends as
        // ResultOutOfRange once the expansion reaches the end of the range.
        if (!within(t)) {
            if (beyondRange(*e, t)) return CalendarError::ResultOutOfRange;
            grow(t);
            continue;
        }
        const StandardDate result = e->businessDay(static_cast<std::int32_t>(t)) + kOrigin;
        // The starting date was within reach, but the result can lie beyond it, so it needs its
        // own test.
        if (c.refuses(result)) return CalendarError::BeyondReach;
        return result;
    }
}

// Counts both end dates, unlike countOf: Monday to Friday of one plain week gives 5, and the same
// business day twice gives 1. That is why the later date itself must be within reach and the upper
// count is taken one day after it.
CalendarResult<std::int32_t> networkDaysOf(StandardDate start, StandardDate end,
                                           const CalendarData& c) noexcept {
    if (start == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!inRange(start) || !inRange(end)) return CalendarError::DateOutOfRange;
    const StandardDate lo = std::min(start, end);
    const StandardDate hi = std::max(start, end);
    if (c.refuses(lo) || c.refuses(hi)) return CalendarError::BeyondReach;
    const Expansion& e = c.cover(xOf(lo), xOf(hi) + 1);
    const std::int32_t days = e.businessBefore(xOf(hi) + 1) - e.businessBefore(xOf(lo));
    return start <= end ? days : -days;
}

// Moves n business days without rolling the start first. In a Monday to Friday week, n = 1 gives
// Monday from a Friday and also from the Saturday after it; n = -1 from that Saturday gives
// Friday.
CalendarResult<StandardDate> workdayOf(StandardDate start, std::int32_t n,
                                       const CalendarData& c) noexcept {
    if (start == kNotADate) return CalendarError::NotADate;
    if (!inRange(start)) return CalendarError::DateOutOfRange;
    // Zero returns the start unchanged, even on a day off, and before the reach is tested.
    if (n == 0) return start;
    if (c.refuses(start)) return CalendarError::BeyondReach;
    const std::int32_t x = xOf(start);
    const Expansion* e = &c.cover(x, x + 1);
    for (;;) {
        // The n-th business day after start is number (those up to start) + n - 1; the |n|-th
        // before it is number (those before start) + n.
        const std::int64_t k = n > 0 ? std::int64_t{e->businessBefore(x + 1)} + n - 1
                                     : std::int64_t{e->businessBefore(x)} + n;
        if (k < e->kLo || k >= e->kHi) {
            if (beyondRange(*e, k)) return CalendarError::ResultOutOfRange;
            const auto [xa, xb] = guessSpan(*e, k);
            // The request keeps x inside, as both counts above are taken at the start date and
            // must be repeated in the larger expansion.
            e = &c.cover(std::min(xa, x), std::max(xb, x + 1));
            continue;
        }
        const StandardDate result = e->businessDay(static_cast<std::int32_t>(k)) + kOrigin;
        if (c.refuses(result)) return CalendarError::BeyondReach;
        return result;
    }
}

}  // namespace detail

// The public forms look up the calendar's data and leave the checks and the work to the routines
// in detail.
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

// Covers [begin, end), so the reach is tested on the day before end. A reversed or empty span is
// no error and gives an empty list.
CalendarResult<std::vector<NamedHoliday>> holidaysBetween(StandardDate begin, StandardDate end,
                                                          const BusinessCalendar& cal) {
    if (begin == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!detail::inRange(begin) || !detail::inRange(end)) return CalendarError::DateOutOfRange;
    const CalendarData& c = CalendarData::of(cal);
    if (c.refuses(begin) || (end > begin && c.refuses(end - 1))) return CalendarError::BeyondReach;
    std::vector<NamedHoliday> out;
    if (end <= begin) return out;
    const detail::Expansion& e = c.cover(begin - kOrigin, end - kOrigin);
    // The rank of a date is the number of exceptions before it, so the two ranks bound the entries
    // in the span. The same index fits nameOf, which was filled in the same order; unnamed weekend
    // days from a change of week mask are passed over below.
    const std::uint32_t from = e.holidays.rank(begin);
    const std::uint32_t to = std::max(from, e.holidays.rank(end));
    out.reserve(to - from);
    for (std::uint32_t i = from; i < to; ++i)
        if (e.nameOf[i] != detail::kWeekendName)
            out.push_back({e.holidays.values[i], c.source->names[e.nameOf[i]]});
    return out;
}

// Reads the make-up days straight from the definition, without an expansion or a test of the
// reach. Nothing here relies on the order they were defined in; the result is sorted at the end.
CalendarResult<std::vector<StandardDate>> workingDaysBetween(StandardDate begin, StandardDate end,
                                                             const BusinessCalendar& cal) {
    if (begin == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!detail::inRange(begin) || !detail::inRange(end)) return CalendarError::DateOutOfRange;
    std::vector<StandardDate> out;
    for (const detail::DatedEntry& e : CalendarData::of(cal).source->workingDays)
        if (e.date >= begin && e.date < end) out.push_back(e.date);
    std::sort(out.begin(), out.end());
    return out;
}

CalendarResult<WeekMask> weekMaskOn(StandardDate date, const BusinessCalendar& cal) noexcept {
    if (date == kNotADate) return CalendarError::NotADate;
    if (!detail::inRange(date)) return CalendarError::DateOutOfRange;
    return CalendarData::of(cal).source->maskAt(date);
}

CalendarResult<bool> isEstimated(StandardDate date, const BusinessCalendar& cal) noexcept {
    return reliesOnEstimate(date, date + 1, cal);
}

// Tells whether any day of the span rests on an estimate. The order of the two dates does not
// matter, and an empty span rests on nothing. Being beyond the reach is an answer of true here and
// not an error.
CalendarResult<bool> reliesOnEstimate(StandardDate begin, StandardDate end,
                                      const BusinessCalendar& cal) noexcept {
    if (begin == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!detail::inRange(begin) || !detail::inRange(end)) return CalendarError::DateOutOfRange;
    const StandardDate lo = std::min(begin, end), hi = std::max(begin, end);
    if (hi == lo) return false;
    const CalendarData& c = CalendarData::of(cal);
    const detail::Source& s = *c.source;
    // Testing the first and last day is enough, as the years a definition knows form one unbroken
    // range.
    if (s.outsideReach(lo) || s.outsideReach(hi - 1)) return true;
    const detail::Expansion& e = c.cover(lo - kOrigin, hi - kOrigin);
    // The ranks count estimated days before each date, so a difference means at least one lies in
    // [lo, hi).
    return e.estimated.rank(hi) > e.estimated.rank(lo);
}

// Combines two views of the same days: the expansion says whether a day is open, and a fresh run
// of the rules supplies the holiday names. An empty or reversed span gives an empty list.
CalendarResult<std::vector<DayReason>> explainDays(StandardDate begin, StandardDate end,
                                                   const BusinessCalendar& cal) {
    if (begin == kNotADate || end == kNotADate) return CalendarError::NotADate;
    if (!detail::inRange(begin) || !detail::inRange(end)) return CalendarError::DateOutOfRange;
    const CalendarData& c = CalendarData::of(cal);
    if (c.refuses(begin) || (end > begin && c.refuses(end - 1))) return CalendarError::BeyondReach;
    std::vector<DayReason> out;
    if (end <= begin) return out;
    const detail::Source& s = *c.source;
    // The expansion lists only holidays on days its mask works; the rules' own days name a
    // holiday on a weekend as well.
    std::vector<detail::DatedHoliday> dated;
    std::vector<StandardDate> working;
    // The last day asked about is end - 1; using end itself would expand a further year when it
    // falls on 1 January.
    s.expand(rt::civilFromDays(begin).year, rt::civilFromDays(end - 1).year, c.policy, dated,
             working);
    std::sort(dated.begin(), dated.end(),
              [](const auto& a, const auto& b) { return a.date < b.date; });
    const detail::Expansion& e = c.cover(begin - kOrigin, end - kOrigin);
    out.reserve(static_cast<std::size_t>(end - begin));
    for (StandardDate d = begin; d < end; ++d) {
        DayReason r;
        const std::int32_t x = d - kOrigin;
        r.business = e.isBusiness(x);
        // The mask of the period in force on that day decides, not the base mask of the expansion.
        // A day that is off by this mask and yet open is then a make-up working day.
        r.weekend = !s.maskAt(d).contains(static_cast<Weekday>(rt::weekday(d)));
        r.workingDay = r.weekend && r.business;
        r.estimated = s.outsideReach(d) || e.estimated.contains(d);
        const auto h = std::lower_bound(dated.begin(), dated.end(), d,
                                        [](const auto& a, StandardDate v) { return a.date < v; });
        if (h != dated.end() && h->date == d) r.holiday = s.names[h->name];
        // An entry covers length days from its date: one of length 2 starting on the 10th covers
        // the 10th and 11th. If several entries cover the day, the last one gives the reason.
        if (r.workingDay)
            for (const detail::DatedEntry& w : s.workingDays)
                if (d >= w.date && d < w.date + w.length) r.reason = s.names[w.name];
        out.push_back(r);
    }
    return out;
}

// ---- Ready calendars --------------------------------------------------------------------

namespace calendars {

std::span<const HolidayRule> usFederalRules() {
    using O = Observance;
    using W = Weekday;
    // Built on the first call and kept for the program's life, so the returned span stays valid.
    // An nth of -1 picks the last Monday of May, and a single year after the other arguments is
    // the first year in which the rule applies.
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
    // Looked up once, on the first call. This calendar comes from the definition found under its
    // code and is not built from the rules above.
    static const BusinessCalendar cal = find("US").value();
    return cal;
}

std::span<const HolidayRule> targetRules() {
    using O = Observance;
    // A rule holds one range of years, so New Year's Eve needs two: 1998 to 1999, and 2001 alone.
    // The Easter offsets count days from Easter Sunday: with 31 March in 2024, -2 is Friday 29
    // March and 1 is Monday 1 April.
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
    static const BusinessCalendar cal = find("TARGET").value();
    return cal;
}

}  // namespace calendars

}  // namespace vok
