// A market's own keys, read from its definition's TOML table with the place of every fault.

#include "markets_file.h"

#include <algorithm>
#include <initializer_list>

#include "markets_core.h"
#include "runtime/civil_date.h"

namespace vok::detail {

namespace {

// Reading ends at the first fault. Because this does not return, callers may use a pointer or
// optional right after the check that calls it, with no else branch.
[[noreturn]] void fault(const toml::node& at, std::string what) {
    throw MarketFault{at.source().begin, std::move(what)};
}

// Refuses the first key not in the list, so a misspelt optional key such as 'untill' is an error
// and not silently ignored. The place reported is that of the key's value.
void onlyKeys(const toml::table& t, std::string_view what,
              std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : t)
        if (std::find(keys.begin(), keys.end(), key.str()) == keys.end())
            fault(value, "unknown key '" + std::string(key.str()) + "' in " + std::string(what));
}

// A missing key has no place of its own, so its fault points at the table; a bad value's fault
// points at the value.
std::int32_t clockOf(const toml::table& t, std::string_view key, std::string_view what) {
    const toml::node* n = t.get(key);
    if (!n) fault(t, std::string(what) + " needs '" + std::string(key) + "'");
    // Only a quoted string gives text here. An unquoted TOML time, 09:30:00, is a node of another
    // type and ends in the same fault as a malformed string.
    const auto text = n->value<std::string>();
    const auto seconds = text ? parseClockTime(*text) : std::nullopt;
    if (!seconds) fault(*n, "'" + std::string(key) + "' is a time \"HH:MM\", 00:00 to 24:00");
    return *seconds;
}

StandardDate dateOf(const toml::node& n, std::string_view key) {
    // Only a bare TOML date passes; a quoted "2024-11-05" is a string and is refused.
    const auto d = n.value<toml::date>();
    if (!d) fault(n, "'" + std::string(key) + "' is a date (2024-11-05)");
    // toml++ has refused a day the month does not have.
    return rt::daysFromFullYear(d->month, d->day, d->year);
}

/// The hours of a table: open, an optional break, close.
DayHours hoursOf(const toml::table& t, std::string_view what) {
    DayHours h;
    h.open = clockOf(t, "open", what);
    h.close = clockOf(t, "close", what);
    if (const toml::node* b = t.get("break")) {
        const toml::array* a = b->as_array();
        // Yields nothing when 'break' is not an array, does not have exactly two items, or item i
        // is not a readable time, so one check below covers all these cases.
        const auto part = [&](std::size_t i) -> std::optional<std::int32_t> {
            const auto text = a && a->size() == 2 ? (*a)[i].value<std::string>() : std::nullopt;
            return text ? parseClockTime(*text) : std::nullopt;
        };
        const auto from = part(0), to = part(1);
        if (!from || !to) fault(*b, "'break' is two times, [\"11:30\", \"12:30\"]");
        h.breakStart = *from;
        h.breakEnd = *to;
    }
    if (std::string e = checkHours(h); !e.empty()) {
        // The fault at the key that makes it: the close, else the break.
        const toml::node* at = h.close <= h.open || !h.hasBreak() ? t.get("close") : t.get("break");
        fault(at ? *at : static_cast<const toml::node&>(t), std::move(e));
    }
    return h;
}

// Calls each on the tables in file order, which the checks between neighbouring [[hours]] rely on.
// A missing key means no calls; a value that is not an array, or an item that is not a table, is a
// fault.
template <class Each>
void eachTable(const toml::table& root, std::string_view key, Each&& each) {
    const toml::node* n = root.get(key);
    if (!n) return;
    const toml::array* a = n->as_array();
    if (!a) fault(*n, "'" + std::string(key) + "' is a list of tables: [[" + std::string(key) + "]]");
    for (const toml::node& item : *a) {
        const toml::table* t = item.as_table();
        if (!t) fault(item, "each '" + std::string(key) + "' is a table");
        each(*t);
    }
}

}  // namespace

std::string faultText(std::string_view file, const MarketFault& f) {
    return std::string(file) + ":" + std::to_string(f.at.line) + ":" + std::to_string(f.at.column) +
           ": " + f.what;
}

// Fills spec from the base first, then from the market's own keys. A fault thrown midway leaves
// spec partly filled, so the caller must not use it then.
void readMarketKeys(const toml::table& root, MarketSpec& spec, const RuleDays& ruleDays,
                    const MarketSpec* base) {
    // Each list is inherited whole or not at all, never merged: a market with its own
    // 'early_close' gets none of the base's. An empty list, early_close = [], therefore drops the
    // inherited rules, while an empty 'hours' is a fault further down.
    if (base) {
        spec.timeZone = base->timeZone;
        if (!root.get("hours")) spec.hours = base->hours;
        if (!root.get("early_close")) spec.earlyCloses = base->earlyCloses;
        if (!root.get("late_open")) spec.lateOpens = base->lateOpens;
        if (!root.get("special_hours")) spec.specialHours = base->specialHours;
    }
    if (const toml::node* zone = root.get("time_zone")) {
        const auto zoneName = zone->value<std::string>();
        if (!zoneName) fault(*zone, "'time_zone' is an IANA name (\"America/New_York\")");
        // The zone is looked up only to report an unknown name at its place in the file; spec
        // keeps the name.
        if (const auto found = TimeZone::find(*zoneName); !found) fault(*zone, found.error());
        spec.timeZone = *zoneName;
    } else if (!base) {
        fault(root, "a market needs its 'time_zone'");
    }

    if (!root.get("hours") && !base) fault(root, "a market needs its [[hours]]");
    // Must be empty before the loop, which takes an empty list to mean that it is at the first
    // period.
    if (root.get("hours")) spec.hours.clear();
    eachTable(root, "hours", [&](const toml::table& t) {
        onlyKeys(t, "[[hours]]", {"open", "break", "close", "from", "until"});
        HoursPeriod p;
        p.hours = hoursOf(t, "[[hours]]");
        const toml::node* from = t.get("from");
        const toml::node* until = t.get("until");
        if (from) p.from = dateOf(*from, "from");
        if (until) p.until = dateOf(*until, "until");
        if (p.until < p.from) fault(*until, "the period ends before it starts");
        if (spec.hours.empty() && from)
            fault(*from, "the first [[hours]] has no 'from': it holds from the start");
        if (!spec.hours.empty()) {
            const HoursPeriod& before = spec.hours.back();
            // A period without 'until' runs to kLastCalendarDate, so nothing could follow it.
            if (before.until == kLastCalendarDate)
                fault(t, "only the last [[hours]] is without 'until'");
            if (!from) fault(t, "every [[hours]] after the first starts with 'from'");
            // Both ends belong to a period. After an 'until' of 2024-11-04, a 'from' of 2024-11-05
            // passes and 2024-11-04 is a fault; a later 'from' passes too and leaves a gap.
            // Comparing with the previous period alone is enough, since the list is kept in order.
            if (p.from <= before.until)
                fault(*from, "'from' is not after the 'until' before it");
        }
        spec.hours.push_back(p);
    });
    if (root.get("hours") && spec.hours.empty()) fault(*root.get("hours"), "[[hours]] is empty");
    if (root.get("hours") && spec.hours.back().until != kLastCalendarDate) {
        // The casts cannot give null here: eachTable has already refused anything but an array of
        // tables, and the list is not empty.
        const toml::table& last = *root.get("hours")->as_array()->back().as_table();
        fault(*last.get("until"), "the last [[hours]] has no 'until': it holds to the end");
    }

    // Reads both kinds of rule; timeKey names the key holding the time and also picks which way it
    // is compared with the regular hours.
    const auto hourRules = [&](std::string_view key, std::string_view timeKey,
                               std::vector<HourRule>& into) {
        if (root.get(key)) into.clear();
        eachTable(root, key, [&](const toml::table& t) {
            HourRule r;
            r.time = clockOf(t, timeKey, "[[" + std::string(key) + "]]");
            r.name = t["name"].value_or(std::string());
            // An early close at or before an open, or a late open at or after a close.
            for (const auto& p : spec.hours) {
                // The time is held against every period, whatever days the rule falls on. With
                // periods opening at 09:30 and 10:00, an early close at 09:45 is refused because
                // of the second.
                const bool close = timeKey == "close";
                if (close ? r.time <= p.hours.open : r.time >= p.hours.close)
                    fault(*t.get(timeKey), std::string(close ? "the close " : "the open ") +
                                               clockTimeText(r.time) + " is " +
                                               (close ? "not after the open " : "not before the close ") +
                                               clockTimeText(close ? p.hours.open : p.hours.close));
            }
            // The caller's ruleDays decides which days the table means.
            std::vector<StandardDate> days = ruleDays(t, timeKey);
            auto cal = BusinessCalendar::create("1111111", days);
            if (!cal) fault(t, "the rule's days lie outside years 1 to 9999");
            r.days = *cal;
            into.push_back(std::move(r));
        });
    };
    // These come after the hours are final, own or inherited, because each rule's time is checked
    // against them.
    hourRules("early_close", "close", spec.earlyCloses);
    hourRules("late_open", "open", spec.lateOpens);

    // Inherited days are gone by now, so the duplicate check below sees only this market's own
    // entries, and a date the base also lists is no fault.
    if (root.get("special_hours")) spec.specialHours.clear();
    eachTable(root, "special_hours", [&](const toml::table& t) {
        onlyKeys(t, "[[special_hours]]", {"date", "open", "break", "close", "reason"});
        const toml::node* date = t.get("date");
        if (!date) fault(t, "[[special_hours]] needs its 'date'");
        SpecialHours s;
        s.date = dateOf(*date, "date");
        s.hours = hoursOf(t, "[[special_hours]]");
        s.reason = t["reason"].value_or(std::string());
        for (const auto& other : spec.specialHours)
            if (other.date == s.date) fault(*date, "a second [[special_hours]] on this day");
        spec.specialHours.push_back(std::move(s));
    });
}

}  // namespace vok::detail
