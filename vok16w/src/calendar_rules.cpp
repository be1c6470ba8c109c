// Expanding a calendar's rules over a span of years into dated holidays.

#include "calendar_rules.h"

#include "calendar_core.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "runtime/civil_date.h"

namespace vok::detail {

namespace {

constexpr std::int32_t kDay1970 = 61730;  // 1 January 1970 as a day number
static_assert(rt::civilFromDays(kDay1970) == rt::CivilDate{1970, 1, 1});

std::int32_t yearOf(StandardDate d) noexcept {
    return rt::civilDayOf(d).date.year;
}

StandardDate ymd(std::int32_t y, std::int32_t m, std::int32_t d) noexcept {
    return rt::daysFromFullYear(m, d, y);
}

// The first `weekday` on or after `date`.
StandardDate onOrAfter(StandardDate date, std::int32_t weekday) noexcept {
    return date + (weekday - rt::weekday(date) + 7) % 7;
}

// ICU's calendars, one of each per thread (they are costly to make and not thread-safe).
enum class Lunar : std::uint8_t { Chinese, UmmAlQura, Civil, Hebrew };

icu::Calendar* lunarCalendar(Lunar which) {
    thread_local std::unique_ptr<icu::Calendar> made[4];
    auto& cal = made[static_cast<int>(which)];
    if (!cal) {
        static constexpr const char* kLocales[] = {"en@calendar=chinese",
                                                   "en@calendar=islamic-umalqura",
                                                   "en@calendar=islamic-civil",
                                                   "en@calendar=hebrew"};
        UErrorCode status = U_ZERO_ERROR;
        cal.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                icu::Locale(kLocales[static_cast<int>(which)]),
                                                status));
        if (U_FAILURE(status)) cal.reset();
    }
    return cal.get();
}

StandardDate lunarDayFromIcu(Lunar which, std::int32_t extendedYear, std::int32_t month,
                             std::int32_t day) {
    icu::Calendar* cal = lunarCalendar(which);
    if (!cal) return kNotADate;
    UErrorCode status = U_ZERO_ERROR;
    cal->clear();
    cal->set(UCAL_EXTENDED_YEAR, extendedYear);
    cal->set(UCAL_MONTH, month);
    if (which == Lunar::Chinese) cal->set(UCAL_IS_LEAP_MONTH, 0);
    cal->set(UCAL_DATE, day);
    const UDate ms = cal->getTime(status);
    if (U_FAILURE(status)) return kNotADate;
    if (cal->get(UCAL_MONTH, status) != month || cal->get(UCAL_DATE, status) != day ||
        (which == Lunar::Chinese && cal->get(UCAL_IS_LEAP_MONTH, status) != 0) ||
        U_FAILURE(status))
        return kNotADate;
    return kDay1970 + static_cast<std::int32_t>(std::floor(ms / 86400000.0));
}

// The Gregorian day of month/day (ICU's month number) in an extended year of `which`, or
// kNotADate when that year has no such day (ICU would carry it into the next month).
// ICU takes microseconds a day, and every calendar with the same rule asks the same days
// again (each copy, edit or pickle of a calendar expands afresh): the answers are kept for
// the process.
StandardDate lunarDay(Lunar which, std::int32_t extendedYear, std::int32_t month,
                      std::int32_t day) {
    static std::mutex mutex;
    static std::unordered_map<std::uint64_t, StandardDate> known;
    const std::uint64_t key = (std::uint64_t{static_cast<std::uint8_t>(which)} << 56) |
                              (std::uint64_t{static_cast<std::uint32_t>(extendedYear)} << 16) |
                              (std::uint64_t{static_cast<std::uint8_t>(month)} << 8) |
                              static_cast<std::uint8_t>(day);
    {
        const std::lock_guard lock(mutex);
        if (const auto it = known.find(key); it != known.end()) return it->second;
    }
    const StandardDate d = lunarDayFromIcu(which, extendedYear, month, day);
    const std::lock_guard lock(mutex);
    known.emplace(key, d);
    return d;
}

void lunarDays(Lunar which, std::int32_t gregorianYear, std::int32_t month, std::int32_t day,
               std::vector<StandardDate>& out) {
    std::int32_t first = 0, last = 0;
    switch (which) {
        case Lunar::Chinese:  // the lunisolar year begins in January or February
            first = gregorianYear + 2636;
            last = first + 1;
            break;
        case Lunar::Hebrew:  // the year begins in September or October
            first = gregorianYear + 3760;
            last = first + 1;
            break;
        case Lunar::UmmAlQura:
        case Lunar::Civil: {  // 33 Islamic years to 32 Gregorian ones
            const auto ah = static_cast<std::int32_t>((gregorianYear - 622) * 33 / 32);
            first = ah - 1;
            last = ah + 2;
            break;
        }
    }
    for (std::int32_t y = first; y <= last; ++y) {
        const StandardDate d = lunarDay(which, y, month, day);
        if (d != kNotADate && yearOf(d) == gregorianYear) out.push_back(d);
    }
}

}  // namespace

StandardDate equinoxDay(std::int32_t year, bool september) noexcept {
    // The day of the equinox in Japan's time as the national observatory's formula gives it,
    // with its constants for each span of years.
    struct Span {
        std::int32_t first, last;
        double march, september;
    };
    static constexpr Span kSpans[] = {
        {1851, 1899, 19.8277, 22.2747},
        {1900, 1979, 20.8357, 23.2588},
        {1980, 2099, 20.8431, 23.2488},
        {2100, 2150, 21.8510, 24.2488},
    };
    for (const Span& s : kSpans) {
        if (year < s.first || year > s.last) continue;
        const std::int32_t leapShift = year < 1980 ? (year - 1983) / 4 : (year - 1980) / 4;
        const double c = september ? s.september : s.march;
        const auto day = static_cast<std::int32_t>(c + 0.242194 * (year - 1980) - leapShift);
        return ymd(year, september ? 9 : 3, day);
    }
    return kNotADate;
}

void rawDays(const Source& s, const Rule& r, std::int32_t year, std::vector<StandardDate>& out) {
    if (year < 1 || year > 9999) return;
    switch (r.kind) {
        case RuleKind::Fixed:
            if (r.day <= rt::daysInMonth(r.month, rt::isGregorianLeap(year)))
                out.push_back(ymd(year, r.month, r.day));
            return;
        case RuleKind::Nth: {
            if (r.nth < 0) {
                const StandardDate last = ymd(year, r.month + 1, 1) - 1;
                out.push_back(last - (rt::weekday(last) - r.weekday + 7) % 7);
                return;
            }
            const StandardDate first = ymd(year, r.month, 1);
            const StandardDate d = onOrAfter(first, r.weekday) + 7 * (r.nth - 1);
            if (d - first < rt::daysInMonth(r.month, rt::isGregorianLeap(year))) out.push_back(d);
            return;
        }
        case RuleKind::OnOrAfter:
        case RuleKind::OnOrBefore: {
            if (r.day > rt::daysInMonth(r.month, rt::isGregorianLeap(year))) return;
            const StandardDate d = ymd(year, r.month, r.day);
            out.push_back(r.kind == RuleKind::OnOrAfter ? onOrAfter(d, r.weekday)
                                                        : onOrAfter(d - 6, r.weekday));
            return;
        }
        case RuleKind::Easter:
            out.push_back(easterSunday(year) + r.offset);
            return;
        case RuleKind::Orthodox: {
            // The Julian computus (Meeus, chapter 8), then the Julian date as a Gregorian one.
            const std::int32_t a = year % 4, b = year % 7, c = year % 19;
            const std::int32_t d = (19 * c + 15) % 30;
            const std::int32_t e = (2 * a + 4 * b - d + 34) % 7;
            const std::int32_t month = (d + e + 114) / 31;
            const std::int32_t day = (d + e + 114) % 31 + 1;
            // The Julian calendar's lag behind the Gregorian one on that date (March or April).
            const std::int32_t century = year / 100;
            const std::int32_t lag = century - century / 4 - 2;
            out.push_back(ymd(year, month, day) + lag + r.offset);
            return;
        }
        case RuleKind::Relative: {
            const std::size_t from = out.size();
            rawDays(s, s.rules[static_cast<std::size_t>(r.relative)], year, out);
            for (std::size_t i = from; i < out.size(); ++i) out[i] += r.offset;
            return;
        }
        case RuleKind::Chinese:
            lunarDays(Lunar::Chinese, year, r.month - 1, r.day, out);
            return;
        case RuleKind::Islamic:
            lunarDays(r.civil ? Lunar::Civil : Lunar::UmmAlQura, year, r.month - 1, r.day, out);
            return;
        case RuleKind::Hebrew:
            lunarDays(Lunar::Hebrew, year, r.month, r.day, out);
            return;
        case RuleKind::Equinox:
            if (const StandardDate d = equinoxDay(year, r.september); d != kNotADate)
                out.push_back(d);
            return;
        case RuleKind::Between:
            return;
    }
}

std::uint32_t Source::addName(std::string name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<std::uint32_t>(found - names.begin());
    names.push_back(std::move(name));
    return static_cast<std::uint32_t>(names.size() - 1);
}

WeekMask Source::maskAt(StandardDate date) const noexcept {
    std::size_t i = masks.size() - 1;
    while (i > 0 && masks[i].from > date) --i;
    return masks[i].mask;
}

bool Source::outsideReach(StandardDate date) const noexcept {
    if (since == 0 && reach == 0) return false;
    const std::int32_t y = yearOf(date);
    return (since != 0 && y < since) || (reach != 0 && y > reach);
}

namespace {

bool holds(const Source& s, StandardDate d) {
    return s.maskAt(d).contains(static_cast<Weekday>(rt::weekday(d)));
}

StandardDate observed(const Source& s, StandardDate d, Observe o) {
    const std::int32_t wd = rt::weekday(d);
    switch (o) {
        case Observe::None:
        case Observe::Substitute:
            return d;
        case Observe::NearestWorkday:
            return wd == 6 ? d - 1 : wd == 0 ? d + 1 : d;
        case Observe::SundayToMonday:
            return wd == 0 ? d + 1 : d;
        case Observe::NextMonday:
            return wd == 6 ? d + 2 : wd == 0 ? d + 1 : d;
        case Observe::NextWorkday:
            for (int i = 0; i < 7 && !holds(s, d); ++i) ++d;
            return d;
        case Observe::PreviousWorkday:
            for (int i = 0; i < 7 && !holds(s, d); ++i) --d;
            return d;
    }
    return d;
}

}  // namespace

std::vector<StandardDate> Source::ruleDays(const Rule& r, std::int32_t y0,
                                           std::int32_t y1) const {
    std::vector<StandardDate> raw, out;
    for (std::int32_t y = std::max({y0, r.firstYear, 1}); y <= std::min({y1, r.lastYear, 9999});
         ++y) {
        raw.clear();
        rawDays(*this, r, y, raw);
        for (const StandardDate d : raw)
            for (std::int32_t i = 0; i < r.length; ++i) out.push_back(observed(*this, d + i, r.observe));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Source::expand(std::int32_t y0, std::int32_t y1, ReachPolicy policy,
                    std::vector<DatedHoliday>& holidays, std::vector<StandardDate>& working) const {
    // A year either side: observances, substitutes and relative rules cross a year's end.
    const std::int32_t e0 = std::max(1, y0 - 1), e1 = std::min(9999, y1 + 1);
    struct Placed {
        std::uint32_t name;
        bool estimated;
        bool base;  // a day of the base's rules or substitutes
    };
    std::map<StandardDate, Placed> days;
    // Which rule gave each day (-1: no rule): what a substitute's "holiday" looks at.
    std::vector<std::pair<StandardDate, std::int32_t>> givenBy;
    const auto place = [&](StandardDate d, std::uint32_t name, bool estimated, bool base,
                           std::int32_t rule = -1) {
        auto [it, fresh] = days.try_emplace(d, Placed{name, estimated, base});
        if (!fresh) {
            if (!estimated) it->second.estimated = false;
            if (base) it->second.base = true;
        }
        if (rule >= 0) givenBy.emplace_back(d, rule);
    };
    struct Pending {
        StandardDate day;
        std::uint32_t name;
        bool estimated;
        std::int32_t rule;
    };
    std::vector<Pending> substitutes, conditional;
    std::vector<StandardDate> raw;
    // A move takes the day a rule gives before its substitute is judged: the law's substitute
    // follows a holiday moved onto a day off.
    std::vector<bool> moveTaken(moves.size(), false);
    std::vector<std::pair<StandardDate, std::size_t>> moveFrom;
    for (std::size_t i = 0; i < moves.size(); ++i) moveFrom.emplace_back(moves[i].from, i);
    std::sort(moveFrom.begin(), moveFrom.end());
    const auto movedTo = [&](StandardDate d) {
        const auto it = std::lower_bound(moveFrom.begin(), moveFrom.end(), std::pair{d, std::size_t{0}});
        if (it == moveFrom.end() || it->first != d) return d;
        moveTaken[it->second] = true;
        return moves[it->second].to;
    };
    bool anyBetween = false;
    for (std::size_t ri = 0; ri < rules.size(); ++ri) {
        const Rule& r = rules[ri];
        const auto index = static_cast<std::int32_t>(ri);
        if (r.kind == RuleKind::Between) {
            anyBetween = true;
            continue;
        }
        for (std::int32_t y = std::max(e0, r.firstYear); y <= std::min(e1, r.lastYear); ++y) {
            const bool beyond = (since != 0 && y < since) || (reach != 0 && y > reach);
            if (beyond && policy == ReachPolicy::Weekends) continue;
            const bool estimated = r.estimated || y > r.confirmedUntil || beyond;
            raw.clear();
            rawDays(*this, r, y, raw);
            for (const StandardDate first : raw)
                for (std::int32_t i = 0; i < r.length; ++i) {
                    const StandardDate d = movedTo(observed(*this, first + i, r.observe));
                    if (r.onlyIf != OnlyIf::Always)
                        conditional.push_back({d, r.name, estimated, index});
                    else
                        place(d, r.name, estimated, r.fromBase, index);
                    if (r.observe == Observe::Substitute)
                        substitutes.push_back({d, r.name, estimated, index});
                }
        }
    }
    for (const Pending& p : conditional) {
        const Rule& r = rules[static_cast<std::size_t>(p.rule)];
        const std::int32_t wd = rt::weekday(p.day);
        const bool ok = r.onlyIf == OnlyIf::Weekday ? wd >= 1 && wd <= 5
                                                     : holds(*this, p.day) && !days.contains(p.day);
        if (ok) place(p.day, p.name, p.estimated, r.fromBase, p.rule);
    }
    std::sort(givenBy.begin(), givenBy.end());
    // Of two rules on one day that both move off another holiday, the one whose name sorts
    // first stays, so that the order of the rules in the file does not matter.
    const auto yieldsTo = [&](std::int32_t a, std::int32_t b) {
        const Rule& ra = rules[static_cast<std::size_t>(a)];
        const Rule& rb = rules[static_cast<std::size_t>(b)];
        if (rb.observe != Observe::Substitute || !rb.substituteOnHoliday) return true;
        const int c = names[ra.name].compare(names[rb.name]);
        return c != 0 ? c > 0 : a > b;
    };
    // Substitutes in the order of the days they stand for, each on the first day after it
    // that the mask holds and that is no holiday yet; a base's substitutes within the base.
    std::stable_sort(substitutes.begin(), substitutes.end(),
                     [](const Pending& a, const Pending& b) { return a.day < b.day; });
    for (const Pending& p : substitutes) {
        const Rule& r = rules[static_cast<std::size_t>(p.rule)];
        const std::int32_t wd = rt::weekday(p.day);
        const bool offMask = !holds(*this, p.day);
        // A day its only_if left out has nothing to stand for.
        const auto found = days.find(p.day);
        if (found == days.end()) continue;
        if (r.onlyIf != OnlyIf::Always &&
            !std::binary_search(givenBy.begin(), givenBy.end(), std::pair{p.day, p.rule}))
            continue;
        bool onAnother = false;
        std::uint32_t stays = 0;  // the name of a holiday that keeps the day
        if (r.substituteOnHoliday) {
            const auto lo = std::lower_bound(givenBy.begin(), givenBy.end(),
                                             std::pair{p.day, std::numeric_limits<std::int32_t>::min()});
            for (auto it = lo; it != givenBy.end() && it->first == p.day; ++it) {
                const Rule& other = rules[static_cast<std::size_t>(it->second)];
                if (it->second == p.rule || (r.fromBase && !other.fromBase)) continue;
                if (!onAnother && yieldsTo(p.rule, it->second)) {
                    onAnother = true;
                    stays = other.name;
                }
            }
        }
        const bool trigger = r.substituteOn == 0 && !r.substituteOnHoliday
                                 ? offMask
                                 : ((r.substituteOn >> wd) & 1U) || onAnother;
        if (!trigger) continue;
        if (onAnother) found->second.name = stays;
        StandardDate d = p.day + 1;
        const auto taken = [&](StandardDate x) {
            const auto it = days.find(x);
            return it != days.end() && (!r.fromBase || it->second.base);
        };
        while (!holds(*this, d) || taken(d)) ++d;
        place(d, p.name, p.estimated, r.fromBase);
    }
    // One-off days are announced with their substitutes (none is added for them), and a
    // citizens' holiday may lie between one and another holiday.
    for (const DatedEntry& e : oneOffs)
        for (std::int32_t i = 0; i < e.length; ++i) place(e.date + i, e.name, false, true);
    if (anyBetween) {
        std::vector<StandardDate> between;
        for (const auto& [d, p] : days)
            if (days.contains(d + 2) && !days.contains(d + 1)) between.push_back(d + 1);
        for (const Rule& r : rules) {
            if (r.kind != RuleKind::Between) continue;
            for (const StandardDate d : between) {
                const std::int32_t y = yearOf(d);
                if (y >= r.firstYear && y <= r.lastYear) place(d, r.name, r.estimated, r.fromBase);
            }
        }
    }
    const StandardDate lo = ymd(y0, 1, 1), hi = ymd(y1 + 1, 1, 1);
    const auto inside = [&](StandardDate d) { return d >= lo && d < hi; };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moveTaken[i]) continue;
        const MovedEntry& m = moves[i];
        const auto found = days.find(m.from);
        if (found == days.end()) continue;
        const Placed p = found->second;
        days.erase(found);
        days[m.to] = p;
    }
    for (const DatedEntry& e : removed)
        for (std::int32_t i = 0; i < e.length; ++i) days.erase(e.date + i);
    holidays.clear();
    for (const auto& [d, p] : days)
        if (inside(d)) holidays.push_back({d, p.name, p.estimated});
    working.clear();
    for (const DatedEntry& e : workingDays)
        if (inside(e.date)) working.push_back(e.date);
    std::sort(working.begin(), working.end());
}

std::string Source::canonical() const {
    std::string out;
    const auto add = [&](auto... parts) {
        ((out += std::to_string(parts), out += ','), ...);
    };
    out += code + '\n' + title + '\n' + kind + '\n';
    for (const std::string& src : sources) out += src + '\n';
    add(since, reach);
    for (const MaskPeriod& m : masks) add(m.from, m.mask.weekdays());
    out += '\n';
    for (const Rule& r : rules) {
        // Ids only name rules for other rules, which `relative` holds by position.
        out += names[r.name] + '|';
        add(static_cast<int>(r.kind), r.month, r.day, r.weekday, r.nth, r.offset, r.relative,
            r.civil, r.september, r.firstYear, r.lastYear, r.length, static_cast<int>(r.observe),
            r.substituteOn, r.substituteOnHoliday, r.confirmedUntil, r.estimated,
            static_cast<int>(r.onlyIf), r.fromBase);
        out += '\n';
    }
    // Entries as sets: the order they were written in does not change the calendar.
    std::set<std::string> entries;
    const auto entry = [&](char tag, StandardDate d, std::int32_t n, std::uint32_t name) {
        entries.insert(std::string(1, tag) + std::to_string(d) + ',' + std::to_string(n) + ',' +
                       names[name]);
    };
    for (const DatedEntry& e : oneOffs) entry('o', e.date, e.length, e.name);
    for (const DatedEntry& e : removed) entry('r', e.date, e.length, 0);
    for (const DatedEntry& e : workingDays) entry('w', e.date, 1, 0);
    for (const MovedEntry& m : moves) entry('m', m.from, m.to, 0);
    for (const std::string& e : entries) out += e + '\n';
    // A joint calendar's calendars in order, each with what it answers past its years.
    if (joint()) out += joinAny ? "any\n" : "all\n";
    for (const BusinessCalendar& cal : joined) {
        const CalendarData& c = CalendarData::of(cal);
        out += "{" + std::to_string(static_cast<int>(c.policy)) + '\n' + c.source->canonical() +
               "}\n";
    }
    return out;
}

}  // namespace vok::detail
