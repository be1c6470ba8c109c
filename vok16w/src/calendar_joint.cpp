// Joint calendars: a day is a business day in all of their calendars, or in any.
//
// A joint expansion is made from its calendars' expansions over the same days. Each of them
// is its base week mask but for the days it lists (holidays, extra days, holidays of another
// period), so the join is the join of the base masks but on the days some calendar lists:
// only those are looked at, whatever the span, and the result is an expansion like any
// other, which the scalar routines and the batch kernels read at one calendar's speed.

#include <algorithm>

#include "calendar_core.h"

namespace vok {

namespace detail {

bool periodHolds(const Source& s, StandardDate date) {
    if (!s.joint()) return s.maskAt(date).contains(static_cast<Weekday>(rt::weekday(date)));
    bool all = true, any = false;
    for (const BusinessCalendar& cal : s.joined) {
        const bool holds = periodHolds(*CalendarData::of(cal).source, date);
        all = all && holds;
        any = any || holds;
    }
    return s.joinAny ? any : all;
}

ReachPolicy jointPolicy(const Source& s) {
    ReachPolicy strictest = ReachPolicy::Estimate;
    for (const BusinessCalendar& cal : s.joined) {
        const ReachPolicy p = CalendarData::of(cal).policy;
        if (p == ReachPolicy::Raise) return p;
        if (p == ReachPolicy::Weekends) strictest = p;
    }
    return strictest;
}

namespace {

// The name of the holiday an expansion has on `date`, as an index into its source's names;
// kWeekendName when the day is off for its weekday alone, or is no holiday.
std::uint32_t holidayNameOf(const Expansion& e, StandardDate date) {
    const std::uint32_t i = e.holidays.rank(date);
    if (e.holidays.values[i] == date && e.nameOf[i] != kWeekendName) return e.nameOf[i];
    if (e.weekendExceptions) {
        const auto it = std::lower_bound(e.listedHolidays.begin(), e.listedHolidays.end(), date);
        if (it != e.listedHolidays.end() && *it == date)
            return e.listedNames[static_cast<std::size_t>(it - e.listedHolidays.begin())];
    }
    return kWeekendName;
}

// The values of a rank index in [lo, hi).
void valuesIn(const RankIndex& r, StandardDate lo, StandardDate hi, std::vector<StandardDate>& out) {
    for (std::uint32_t i = r.rank(lo), end = r.rank(hi); i < end; ++i) out.push_back(r.values[i]);
}

bool listed(const std::vector<StandardDate>& sorted, StandardDate d) {
    return std::binary_search(sorted.begin(), sorted.end(), d);
}

}  // namespace

std::unique_ptr<Expansion> buildJointExpansion(const Source& s, ReachPolicy policy,
                                               std::int32_t y0, std::int32_t y1) {
    auto e = std::make_unique<Expansion>();
    const StandardDate lo = rt::daysFromFullYear(1, 1, y0);
    const StandardDate hi = y1 == 9999 ? kLastCalendarDate + 1 : rt::daysFromFullYear(1, 1, y1 + 1);
    e->yearLo = y0;
    e->yearHi = y1;
    e->xLo = lo - kOrigin;
    e->xHi = hi - kOrigin;

    // Each calendar's expansion over the span, and where its names start among the joint's.
    std::vector<const Expansion*> parts;
    std::vector<std::uint32_t> nameStart;
    std::uint32_t names = 1;
    WeekdaySet all = kEveryDay, any = 0;
    for (const BusinessCalendar& cal : s.joined) {
        const CalendarData& c = CalendarData::of(cal);
        const Expansion& part = c.cover(e->xLo, e->xHi);
        parts.push_back(&part);
        nameStart.push_back(names);
        names += static_cast<std::uint32_t>(c.source->names.size());
        all &= part.mask.weekdays();
        any |= part.mask.weekdays();
    }
    // Base masks without a common weekday (an earlier period's) join into none: the base is
    // then Mondays, each of them listed.
    const WeekdaySet joined = s.joinAny ? any : all;
    e->mask = WeekMask::fromWeekdays(joined != 0 ? joined : WeekdaySet{1U << 1}).value();
    fillWeekTables(*e);

    std::vector<StandardDate> days, closed, opened, estimated;
    for (const Expansion* part : parts) {
        valuesIn(part->holidays, lo, hi, days);
        valuesIn(part->extra, lo, hi, days);
        valuesIn(part->estimated, lo, hi, estimated);
        for (const StandardDate d : part->listedHolidays)
            if (d >= lo && d < hi) days.push_back(d);
    }
    for (const DatedEntry& one : s.oneOffs)
        for (std::int32_t i = 0; i < one.length; ++i)
            if (one.date + i >= lo && one.date + i < hi) closed.push_back(one.date + i);
    for (const DatedEntry& r : s.removed)
        if (r.date >= lo && r.date < hi) opened.push_back(r.date);
    if (joined == 0)
        for (StandardDate d = lo + (8 - rt::weekday(lo)) % 7; d < hi; d += 7) days.push_back(d);
    for (auto* v : {&closed, &opened, &estimated}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    days.insert(days.end(), closed.begin(), closed.end());
    days.insert(days.end(), opened.begin(), opened.end());
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());

    std::vector<StandardDate> off, on;
    for (const StandardDate d : days) {
        const std::int32_t x = d - kOrigin;
        bool inAll = true, inAny = false;
        std::uint32_t name = kWeekendName;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const bool business = parts[i]->isBusiness(x);
            inAll = inAll && business;
            inAny = inAny || business;
            if (!business && name == kWeekendName)
                if (const std::uint32_t n = holidayNameOf(*parts[i], d); n != kWeekendName)
                    name = nameStart[i] + n;
        }
        bool business = s.joinAny ? inAny : inAll;
        if (listed(closed, d)) {
            if (business || name == kWeekendName) {
                const auto it = std::find_if(s.oneOffs.begin(), s.oneOffs.end(),
                                             [&](const DatedEntry& one) {
                                                 return d >= one.date && d < one.date + one.length;
                                             });
                name = it->name;
            }
            business = false;
        } else if (listed(opened, d) && !business && periodHolds(s, d)) {
            business = true;
        }
        const bool base = e->mask.contains(static_cast<Weekday>(rt::weekday(d)));
        if (base && !business) {
            off.push_back(d);
            e->nameOf.push_back(name);
        }
        if (!base && business) on.push_back(d);
        if (!business && name != kWeekendName && periodHolds(s, d)) {
            e->listedHolidays.push_back(d);
            e->listedNames.push_back(name);
        }
    }
    e->weekendExceptions = true;
    std::vector<std::int32_t> gaps;
    gaps.reserve(off.size());
    for (std::size_t i = 0; i < off.size(); ++i)
        gaps.push_back(e->maskDays(off[i] - kOrigin) - static_cast<std::int32_t>(i));
    e->holidays.build(std::move(off));
    e->extra.build(std::move(on));
    if (e->extra.size() == 0) e->gaps.build(std::move(gaps));
    e->estimated.build(std::move(estimated));
    fillDayBits(*e);
    e->fastLo = lo;
    e->fastHi = hi - 1;
    if (policy == ReachPolicy::Raise) {
        if (s.since != 0) e->fastLo = std::max(e->fastLo, rt::daysFromFullYear(1, 1, s.since));
        if (s.reach != 0) e->fastHi = std::min(e->fastHi, rt::daysFromFullYear(12, 31, s.reach));
    }
    return e;
}

CalendarResult<std::shared_ptr<Source>> jointSource(std::span<const BusinessCalendar> calendars,
                                                    BusinessIn in) {
    if (calendars.empty()) return CalendarError::NoCalendars;
    auto s = std::make_shared<Source>();
    s->joinAny = in == BusinessIn::Any;
    s->kind = "settlement";
    WeekdaySet all = kEveryDay, any = 0;
    std::string codes, titles;
    for (const BusinessCalendar& cal : calendars) {
        const Source& m = *CalendarData::of(cal).source;
        s->joined.push_back(cal);
        // The joint's names are its calendars' in order, so an expansion maps theirs by an
        // offset; its own entries' names come after them.
        s->names.insert(s->names.end(), m.names.begin(), m.names.end());
        all &= m.lastMask().weekdays();
        any |= m.lastMask().weekdays();
        if (m.since != 0) s->since = std::max(s->since, m.since);
        if (m.reach != 0) s->reach = s->reach == 0 ? m.reach : std::min(s->reach, m.reach);
        codes += (codes.empty() ? "" : s->joinAny ? "|" : "&") +
                 (m.code.empty() ? std::string("custom") : m.code);
        titles += (titles.empty() ? "" : "; ") +
                  (m.title.empty() ? std::string("a calendar of its own") : m.title);
    }
    const CalendarResult<WeekMask> mask = WeekMask::fromWeekdays(s->joinAny ? any : all);
    if (!mask) return mask.error();
    s->masks = {{kFirstCalendarDate, *mask}};
    s->code = codes;
    s->title = (s->joinAny ? "Business days in any of: " : "Business days in all of: ") + titles;
    return s;
}

}  // namespace detail

CalendarResult<BusinessCalendar> jointCalendar(std::span<const BusinessCalendar> calendars,
                                               BusinessIn in) {
    auto s = detail::jointSource(calendars, in);
    if (!s) return s.error();
    const ReachPolicy policy = detail::jointPolicy(**s);
    return detail::makeCalendar(std::move(*s), policy);
}

CalendarResult<BusinessCalendar> jointCalendar(std::initializer_list<BusinessCalendar> calendars,
                                               BusinessIn in) {
    return jointCalendar(std::span<const BusinessCalendar>(calendars.begin(), calendars.size()),
                         in);
}

}  // namespace vok
