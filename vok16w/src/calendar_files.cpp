// Calendar definitions: reading them (TOML), writing them back, the registry of the ones the
// library carries, and the calendar operations that make a calendar from another.

#include "calendar_files.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "calendar_core.h"
#include "calendar_scalar.h"
#include "runtime/civil_date.h"

namespace vok {

namespace detail {

std::string DefinitionContext::message(const DefinitionFault& f) const {
    return file + ':' + std::to_string(f.at.line) + ':' + std::to_string(f.at.column) + ": " +
           f.what;
}

namespace {

using Keys = std::initializer_list<std::string_view>;

// The position is the weekday number, Sunday 0 to Saturday 6, the numbering in which the origin, a
// Monday, is 1. Rules store this position, substitute_when uses it as a bit number, and
// definitionText indexes the table to write the name back, so the order must not change.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
// A Hebrew rule's month is the position in this table, counted from 0, while the other kinds of
// rule count months from 1. Parsing and writing share the table. One name holds a space, which is
// why the parser splits month and day at the last space.
constexpr std::array<std::string_view, 13> kHebrewMonths = {
    "Tishri", "Heshvan", "Kislev", "Tevet", "Shevat", "Adar I", "Adar",
    "Nisan",  "Iyar",    "Sivan",  "Tamuz", "Av",     "Elul"};

// The way out for a bad definition: the exception passes through all the parsing helpers up to
// parseDefinition. Being noreturn, it lets the code after a check use the value without an else
// branch.
[[noreturn]] void fault(const toml::node& n, std::string what) {
    throw DefinitionFault{n.source().begin, std::move(what)};
}
// For places that are no node of their own: a key, or a position kept in a list after the table
// was read.
[[noreturn]] void fault(const toml::source_position& at, std::string what) {
    throw DefinitionFault{at, std::move(what)};
}

// Refuses keys that are in neither list, so that a misspelt optional key is an error and does not
// quietly fall back to its default. The place reported is the key's own. A new key must be added
// to the list of its table as well as read.
void checkKeys(const toml::table& t, std::string_view where, Keys allowed, Keys extra = {}) {
    for (const auto& [key, value] : t) {
        const std::string_view k = key.str();
        if (std::find(allowed.begin(), allowed.end(), k) == allowed.end() &&
            std::find(extra.begin(), extra.end(), k) == extra.end())
            fault(key.source().begin, "unknown key '" + std::string(k) + "' in " +
                                          std::string(where));
    }
}

// A missing key is reported at the table, since there is no node to point to, and a value of the
// wrong type at the value itself.
std::string needString(const toml::table& t, std::string_view key, std::string_view where) {
    const toml::node* n = t.get(key);
    if (!n) fault(t, std::string(where) + " needs '" + std::string(key) + "'");
    if (!n->is_string()) fault(*n, "'" + std::string(key) + "' is a text");
    return std::string(*n->value<std::string_view>());
}

// Absent and wrong are kept apart: no key gives nullopt, so the caller can choose a default, while
// a key with another type throws.
std::optional<std::string> optString(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (!n) return std::nullopt;
    if (!n->is_string()) fault(*n, "'" + std::string(key) + "' is a text");
    return std::string(*n->value<std::string_view>());
}

// Both bounds are inclusive and checked in 64 bits. The callers pass bounds that fit 32 bits, so
// their casts of the result lose nothing. Where a caller has already seen that the key exists, it
// dereferences the result directly, because the other outcomes throw.
std::optional<std::int64_t> optInt(const toml::table& t, std::string_view key, std::int64_t lo,
                                   std::int64_t hi) {
    const toml::node* n = t.get(key);
    if (!n) return std::nullopt;
    if (!n->is_integer()) fault(*n, "'" + std::string(key) + "' is a whole number");
    const std::int64_t v = *n->value<std::int64_t>();
    if (v < lo || v > hi)
        fault(*n, "'" + std::string(key) + "' is " + std::to_string(v) + ", not " +
                      std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

std::optional<bool> optBool(const toml::table& t, std::string_view key) {
    const toml::node* n = t.get(key);
    if (!n) return std::nullopt;
    if (!n->is_boolean()) fault(*n, "'" + std::string(key) + "' is true or false");
    return *n->value<bool>();
}

// Takes a TOML date literal, not a text that looks like one. Year 0 can be written as a literal
// but lies before the first calendar date, so it is refused here, before the day number is
// computed. Note the argument order of daysFromFullYear: month, day, year.
StandardDate dateOf(const toml::node& n, std::string_view key) {
    if (!n.is_date()) fault(n, "'" + std::string(key) + "' is a date such as 2022-06-03");
    const toml::date d = *n.value<toml::date>();
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > rt::daysInMonth(d.month, rt::isGregorianLeap(d.year)))
        fault(n, "'" + std::string(key) + "' is no day of the years 1 to 9999");
    return rt::daysFromFullYear(d.month, d.day, d.year);
}

StandardDate needDate(const toml::table& t, std::string_view key, std::string_view where) {
    const toml::node* n = t.get(key);
    if (!n) fault(t, std::string(where) + " needs '" + std::string(key) + "'");
    return dateOf(*n, key);
}

// "MM-DD": month and day of a calendar whose months have at most `longest` days.
std::pair<std::int32_t, std::int32_t> monthDay(const toml::table& t, std::string_view key,
                                               bool gregorian, std::int32_t longest = 31) {
    // The key must be present: the node is dereferenced without a test, and parseRule calls this
    // after has(key).
    const toml::node& n = *t.get(key);
    if (!n.is_string()) fault(n, "'" + std::string(key) + "' is \"MM-DD\"");
    const std::string_view s = *n.value<std::string_view>();
    const auto digit = [&](std::size_t i) { return s[i] >= '0' && s[i] <= '9'; };
    // The length is tested first, so the digit tests never read past the end of a shorter text.
    if (s.size() != 5 || s[2] != '-' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
        fault(n, "'" + std::string(key) + "' is \"MM-DD\", not \"" + std::string(s) + "\"");
    const std::int32_t m = (s[0] - '0') * 10 + (s[1] - '0');
    const std::int32_t d = (s[3] - '0') * 10 + (s[4] - '0');
    // Gregorian months are measured in a leap year, so "02-29" is accepted and "02-30" is not. A
    // month outside 1 to 12 gets 0 days, which keeps daysInMonth from being called with it. For
    // the other calendars `longest` is the one limit for all months: "01-30" passes with 30 and
    // "01-31" does not.
    const std::int32_t most = gregorian ? (m >= 1 && m <= 12 ? rt::daysInMonth(m, true) : 0)
                                        : longest;
    if (m < 1 || m > 12 || d < 1 || d > most)
        fault(n, "'" + std::string(key) + "' = \"" + std::string(s) + "\" is no day of a month");
    return {m, d};
}

// Gives 0 for Sun to 6 for Sat. The key must be present. A value that is no text takes the same
// path as an unknown name, so both get one message.
std::int32_t weekdayOf(const toml::table& t, std::string_view key) {
    const toml::node& n = *t.get(key);
    const auto s = n.value<std::string_view>();
    const auto* found = s ? std::find(kWeekdays.begin(), kWeekdays.end(), *s) : kWeekdays.end();
    if (found == kWeekdays.end()) fault(n, "'" + std::string(key) + "' is one of Mon ... Sun");
    return static_cast<std::int32_t>(found - kWeekdays.begin());
}

// The shape is checked before WeekMask::parse, so that a refusal there can be explained as a week
// without any day, as in "0000000". The text runs from Monday, unlike kWeekdays, which starts at
// Sunday.
WeekMask maskOf(const toml::node& n) {
    const auto s = n.value<std::string_view>();
    if (!s || s->size() != 7 || s->find_first_not_of("01") != std::string_view::npos)
        fault(n, "a week mask is seven 0s and 1s, Monday first");
    const CalendarResult<WeekMask> m = WeekMask::parse(*s);
    if (!m) fault(n, "a week mask holds at least one day");
    return *m;
}

// Turns one text or a list of periods into a sorted list without gaps or overlaps, the first
// period starting at kFirstCalendarDate. An 'until' is checked but not stored: a period ends where
// the next one begins.
std::vector<MaskPeriod> parseWeekmask(const toml::node& n) {
    if (n.is_string()) return {{kFirstCalendarDate, maskOf(n)}};
    const toml::array* a = n.as_array();
    if (!a || a->empty()) fault(n, "'weekmask' is a text or a list of periods");
    std::vector<MaskPeriod> out;
    // Read from the second period on, and by then the pass before has set it, because a period
    // that is not the last must give 'until'.
    StandardDate lastUntil = 0;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const toml::table* p = (*a)[i].as_table();
        if (!p) fault((*a)[i], "a week mask period is { days = ..., from = ..., until = ... }");
        checkKeys(*p, "a week mask period", {"days", "from", "until"});
        const toml::node* days = p->get("days");
        if (!days) fault(*p, "a week mask period needs 'days'");
        MaskPeriod period{kFirstCalendarDate, maskOf(*days)};
        const toml::node* from = p->get("from");
        const toml::node* until = p->get("until");
        if (i == 0 && from) fault(*from, "the first period has no 'from'");
        if (i + 1 == a->size() && until) fault(*until, "the last period has no 'until'");
        if (i > 0) {
            if (!from) fault(*p, "a period after the first needs 'from'");
            period.from = dateOf(*from, "from");
            // If the first period has until = 1999-12-31, the second must have from = 2000-01-01.
            // A later date would leave days without a mask and an earlier one would give some days
            // two.
            if (period.from != lastUntil + 1)
                fault(*from, "a period begins the day after the one before it ends");
        }
        if (i + 1 < a->size()) {
            if (!until) fault(*p, "a period before the last needs 'until'");
            lastUntil = dateOf(*until, "until");
            if (lastUntil < period.from) fault(*until, "the period ends before it begins");
        }
        out.push_back(period);
    }
    return out;
}

// No key means Observe::None. A new way of observing has to be added to this table, to the message
// below it and to kObserve in definitionText, or a written definition would not read back.
Observe observeOf(const toml::table& t) {
    const auto s = optString(t, "observe");
    if (!s) return Observe::None;
    static constexpr std::pair<std::string_view, Observe> kNames[] = {
        {"none", Observe::None},
        {"next_workday", Observe::NextWorkday},
        {"previous_workday", Observe::PreviousWorkday},
        {"nearest_workday", Observe::NearestWorkday},
        {"sunday_to_monday", Observe::SundayToMonday},
        {"next_monday", Observe::NextMonday},
        {"substitute", Observe::Substitute},
    };
    for (const auto& [name, o] : kNames)
        if (name == *s) return o;
    fault(*t.get("observe"), "'observe' = \"" + *s +
                                 "\" is none of none, next_workday, previous_workday, "
                                 "nearest_workday, sunday_to_monday, next_monday, substitute");
}

}  // namespace

// Reads one [[holiday]] table into a Rule. It also changes the source, adding the rule's name to
// its name list. The id a relative rule follows goes out through relativeId instead of into the
// rule, because the rule it names may come later in the text; resolveRelatives turns it into an
// index once all rules are read.
Rule parseRule(const toml::table& t, Source& s, std::string& relativeId, Keys extraKeys) {
    checkKeys(t, "a holiday rule",
              {"name", "id", "first_year", "last_year", "length", "observe", "substitute_when",
               "confirmed_until", "estimated", "only_if", "date", "month", "weekday", "nth",
               "on_or_after", "on_or_before", "easter", "orthodox_easter", "relative_to",
               "offset", "chinese", "islamic", "islamic_variant", "hebrew", "equinox",
               "between_holidays", "from_base"},
              extraKeys);
    Rule r;
    r.name = s.addName(needString(t, "name", "a holiday rule"));
    r.id = optString(t, "id").value_or("");
    // Open ends are stored as 1 and 9999, the limits of the range, so no flag is needed for "not
    // given". definitionText leaves these two values out again.
    r.firstYear = static_cast<std::int32_t>(optInt(t, "first_year", 1, 9999).value_or(1));
    r.lastYear = static_cast<std::int32_t>(optInt(t, "last_year", 1, 9999).value_or(9999));
    // This can be true only when the text has 'last_year', since its default 9999 is the largest
    // first year allowed. The node used for the message therefore exists.
    if (r.lastYear < r.firstYear)
        fault(*t.get("last_year"), "'last_year' " + std::to_string(r.lastYear) +
                                       " is before 'first_year' " + std::to_string(r.firstYear));
    r.length = static_cast<std::int32_t>(optInt(t, "length", 1, 366).value_or(1));
    r.observe = observeOf(t);
    // Weekdays are collected as bits at their kWeekdays positions: ["Sat", "Sun"] gives 1 << 6 | 1
    // << 0 = 65. The word "holiday" is no weekday and sets a flag of its own. A weekday given
    // twice changes nothing.
    if (const toml::node* n = t.get("substitute_when")) {
        const toml::array* a = n->as_array();
        if (!a || a->empty()) fault(*n, "'substitute_when' is a list of weekdays and \"holiday\"");
        for (const toml::node& item : *a) {
            const auto v = item.value<std::string_view>();
            if (v && *v == "holiday") {
                r.substituteOnHoliday = true;
                continue;
            }
            const auto* found = v ? std::find(kWeekdays.begin(), kWeekdays.end(), *v)
                                  : kWeekdays.end();
            if (found == kWeekdays.end())
                fault(item, "'substitute_when' holds weekdays Mon ... Sun and \"holiday\"");
            r.substituteOn |= static_cast<WeekdaySet>(1U << (found - kWeekdays.begin()));
        }
        // Refused with any other way of observing, where the list would otherwise be accepted and
        // mean nothing.
        if (r.observe != Observe::Substitute)
            fault(*n, "'substitute_when' goes with observe = \"substitute\"");
    }
    r.confirmedUntil =
        static_cast<std::int32_t>(optInt(t, "confirmed_until", 1, 9999).value_or(9999));
    r.estimated = optBool(t, "estimated").value_or(false);
    // Not meant for hand-written rules alone: definitionText writes this key for rules taken over
    // from a base, so the mark survives writing and reading, although 'based_on' itself is not
    // written.
    r.fromBase = optBool(t, "from_base").value_or(false);
    if (const auto o = optString(t, "only_if")) {
        if (*o == "business_day")
            r.onlyIf = OnlyIf::BusinessDay;
        else if (*o == "weekday")
            r.onlyIf = OnlyIf::Weekday;
        else
            fault(*t.get("only_if"), "'only_if' is \"business_day\" or \"weekday\"");
    }

    // Exactly one way to pick the day.
    const auto has = [&](std::string_view k) { return t.contains(k); };
    // Presence is counted, not value, so easter = 0 counts as a choice. The keys month, weekday,
    // offset and islamic_variant are left out of the count: they refine a choice and are checked
    // by `only` afterwards.
    int ways = 0;
    for (std::string_view k : {"date", "nth", "on_or_after", "on_or_before", "easter",
                               "orthodox_easter", "relative_to", "chinese", "islamic", "hebrew",
                               "equinox", "between_holidays"})
        ways += has(k);
    if (ways != 1)
        fault(t, ways == 0 ? "a holiday rule needs one of date, nth, on_or_after, on_or_before, "
                             "easter, orthodox_easter, relative_to, chinese, islamic, hebrew, "
                             "equinox, between_holidays"
                           : "a holiday rule picks its day one way only");
    // Refuses a refining key that the chosen kind does not read. Without this, an 'offset' next to
    // 'date' would be dropped silently and the holiday would fall on a day its writer did not
    // intend.
    const auto only = [&](Keys keys, std::string_view kind) {
        for (std::string_view k : {"month", "weekday", "offset", "islamic_variant"})
            if (has(k) && std::find(keys.begin(), keys.end(), k) == keys.end())
                fault(*t.get(k), "'" + std::string(k) + "' does not go with " +
                                     std::string(kind));
    };
    if (has("date")) {
        only({}, "'date'");
        r.kind = RuleKind::Fixed;
        std::tie(r.month, r.day) = monthDay(t, "date", true);
    } else if (has("nth")) {
        only({"month", "weekday"}, "'nth'");
        if (!has("month") || !has("weekday")) fault(t, "'nth' needs 'month' and 'weekday'");
        r.kind = RuleKind::Nth;
        r.month = static_cast<std::int32_t>(*optInt(t, "month", 1, 12));
        r.weekday = weekdayOf(t, "weekday");
        // The bounds -1 to 5 let 0 through, so the next line refuses it separately.
        r.nth = static_cast<std::int32_t>(*optInt(t, "nth", -1, 5));
        if (r.nth == 0) fault(*t.get("nth"), "'nth' is 1 to 5 or -1 for the last");
    } else if (has("on_or_after") || has("on_or_before")) {
        const bool after = has("on_or_after");
        only({"weekday"}, after ? "'on_or_after'" : "'on_or_before'");
        if (!has("weekday")) fault(t, "the rule needs 'weekday'");
        r.kind = after ? RuleKind::OnOrAfter : RuleKind::OnOrBefore;
        r.weekday = weekdayOf(t, "weekday");
        std::tie(r.month, r.day) = monthDay(t, after ? "on_or_after" : "on_or_before", true);
    } else if (has("easter") || has("orthodox_easter")) {
        const bool western = has("easter");
        only({}, "Easter");
        r.kind = western ? RuleKind::Easter : RuleKind::Orthodox;
        // The offset in days is the value of the key itself, so 'offset' is not allowed beside it.
        // The dereference relies on the branch having seen one of the two keys.
        r.offset = static_cast<std::int32_t>(
            *optInt(t, western ? "easter" : "orthodox_easter", -366, 366));
    } else if (has("relative_to")) {
        only({"offset"}, "'relative_to'");
        r.kind = RuleKind::Relative;
        relativeId = needString(t, "relative_to", "a relative rule");
        // A missing offset is 0: the rule then takes the same day as the one it follows.
        // r.relative is filled in later, by resolveRelatives.
        r.offset = static_cast<std::int32_t>(optInt(t, "offset", -366, 366).value_or(0));
    } else if (has("chinese")) {
        only({}, "'chinese'");
        r.kind = RuleKind::Chinese;
        std::tie(r.month, r.day) = monthDay(t, "chinese", false, 30);
    } else if (has("islamic")) {
        only({"islamic_variant"}, "'islamic'");
        r.kind = RuleKind::Islamic;
        std::tie(r.month, r.day) = monthDay(t, "islamic", false, 30);
        // Leaving the variant out and writing "umalqura" give the same rule, which is why
        // definitionText writes the key for "civil" alone.
        if (const auto v = optString(t, "islamic_variant")) {
            if (*v == "civil")
                r.civil = true;
            else if (*v != "umalqura")
                fault(*t.get("islamic_variant"), "'islamic_variant' is \"umalqura\" or \"civil\"");
        }
    } else if (has("hebrew")) {
        only({}, "'hebrew'");
        r.kind = RuleKind::Hebrew;
        const std::string h = needString(t, "hebrew", "a Hebrew rule");
        // The last space, not the first, separates month and day, because a month's name may hold
        // a space: "Adar I 14" splits into "Adar I" and "14". A text without a space gets the end
        // of the table as its month and is refused below.
        const std::size_t space = h.rfind(' ');
        const auto* month = space == std::string::npos
                                ? kHebrewMonths.end()
                                : std::find(kHebrewMonths.begin(), kHebrewMonths.end(),
                                            std::string_view(h).substr(0, space));
        // Digits are gathered by hand and the loop stops as soon as the value passes 30, so a long
        // run of digits cannot overflow. Any other character sets 99, which also ends the loop and
        // fails the range test. "Tishri 10" goes 0, 1, 10; nothing after the space leaves 0, which
        // is refused too.
        int day = 0;
        if (space != std::string::npos)
            for (std::size_t i = space + 1; i < h.size() && day <= 30; ++i)
                day = h[i] >= '0' && h[i] <= '9' ? day * 10 + (h[i] - '0') : 99;
        if (month == kHebrewMonths.end() || day < 1 || day > 30)
            fault(*t.get("hebrew"), "'hebrew' is a month's name and a day, such as \"Tishri 10\"");
        r.month = static_cast<std::int32_t>(month - kHebrewMonths.begin());
        r.day = day;
    } else if (has("equinox")) {
        only({}, "'equinox'");
        r.kind = RuleKind::Equinox;
        const std::string e = needString(t, "equinox", "an equinox rule");
        if (e != "march" && e != "september")
            fault(*t.get("equinox"), "'equinox' is \"march\" or \"september\"");
        r.september = e == "september";
    } else {
        only({}, "'between_holidays'");
        // The key was counted as the rule's way to pick a day merely by being there, so false
        // would leave a rule with no way at all. It is refused.
        if (!*optBool(t, "between_holidays"))
            fault(*t.get("between_holidays"), "'between_holidays' is true when given");
        r.kind = RuleKind::Between;
    }
    return r;
}

namespace {

struct Parsed {
    std::shared_ptr<Source> source;
};

// Gives the file's name without folders and ".toml", against which a definition's code is checked:
// "calendars/GB.toml" gives "GB". Any other ending gives an empty text, and the callers then skip
// the check. That covers texts without a file and the calendars inside a joint definition, named
// like "X.toml, calendar 2".
std::string stemOf(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    if (base.size() > 5 && base.substr(base.size() - 5) == ".toml")
        return std::string(base.substr(0, base.size() - 5));
    return {};
}

// Every rule's relative_to resolved, and no cycle among them.
void resolveRelatives(Source& s, const std::vector<std::string>& wanted,
                      const std::vector<toml::source_position>& at) {
    // From id to position in s.rules. `wanted` and `at` run parallel to s.rules. An entry of
    // `wanted` is empty for a rule that follows none and for a base's rule, whose index was
    // already carried over.
    std::map<std::string, std::size_t> ids;
    // A rule without an id never reaches emplace, so many rules may lack one. A failed emplace
    // means that the id is already taken.
    for (std::size_t i = 0; i < s.rules.size(); ++i)
        if (!s.rules[i].id.empty() && !ids.emplace(s.rules[i].id, i).second)
            fault(at[i], "two rules have the id '" + s.rules[i].id + "'");
    for (std::size_t i = 0; i < s.rules.size(); ++i) {
        if (wanted[i].empty()) continue;
        const auto found = ids.find(wanted[i]);
        if (found == ids.end()) fault(at[i], "'relative_to' names no rule: '" + wanted[i] + "'");
        if (s.rules[found->second].kind == RuleKind::Between)
            fault(at[i], "'relative_to' names a between_holidays rule");
        s.rules[i].relative = static_cast<std::int32_t>(found->second);
    }
    // Follows each relative rule to the end of its chain. Without a cycle a chain visits each rule
    // at most once, so more steps than there are rules prove that it goes round. Starting once
    // from each rule finds a cycle wherever it lies. The rules must be resolved before this, as
    // the walk uses the indices.
    for (std::size_t i = 0; i < s.rules.size(); ++i) {
        std::size_t j = i;
        for (std::size_t steps = 0; s.rules[j].kind == RuleKind::Relative; ++steps) {
            if (steps > s.rules.size())
                fault(at[i], "the rules '" + s.rules[i].id + "' and those it follows form a cycle");
            j = static_cast<std::size_t>(s.rules[j].relative);
        }
    }
}

// The contradictions a definition's entries may hold, found against its rules.
// Entries from a base (no place in this text) whose holiday a dropped rule gave are left out.
void checkEntries(Source& s, const std::vector<toml::source_position>& oneOffAt,
                  std::vector<toml::source_position>& movedAt,
                  std::vector<toml::source_position>& removedAt,
                  const std::vector<toml::source_position>& workingAt) {
    // The days are tested against a copy without moves, removals and working days, that is,
    // against what the rules and one-off days give by themselves. In the full source a removed day
    // would already be gone, and its own entry would be reported as naming no holiday.
    Source plain = s;
    plain.moves.clear();
    plain.removed.clear();
    plain.workingDays.clear();
    // Expanding a year runs all the rules, so each year is expanded at most once and its holiday
    // dates are kept, however many entries fall in it.
    std::map<std::int32_t, std::set<StandardDate>> byYear;
    const auto holidayOn = [&](StandardDate d) {
        const std::int32_t y = rt::civilDayOf(d).date.year;
        // try_emplace inserts an empty set and tells whether the year is new; a year with no
        // holidays keeps its empty set and is not expanded again.
        auto [it, fresh] = byYear.try_emplace(y);
        if (fresh) {
            std::vector<DatedHoliday> h;
            std::vector<StandardDate> w;
            plain.expand(y, y, ReachPolicy::Estimate, h, w);
            for (const DatedHoliday& x : h) it->second.insert(x.date);
        }
        return it->second.contains(d);
    };
    // Shared by all kinds of entry below, so two entries of different kinds on one day are caught
    // as well as two of the same kind. The text of the first one is kept for the message.
    std::map<StandardDate, std::string> taken;  // the day an entry fixes, and which
    const auto claim = [&](StandardDate d, const std::string& what,
                           const toml::source_position& at) {
        const auto [it, fresh] = taken.emplace(d, what);
        if (!fresh) fault(at, what + " contradicts " + it->second + " on the same day");
    };
    // A one-off day of length 3 claims its date and the two days after it, so an entry of another
    // kind on the last of them is still a contradiction.
    for (std::size_t i = 0; i < s.oneOffs.size(); ++i)
        for (std::int32_t k = 0; k < s.oneOffs[i].length; ++k)
            claim(s.oneOffs[i].date + k, "a one-off day", oneOffAt[i]);
    const auto fromBase = [](const toml::source_position& at) { return at.line == 0; };
    // Goes from the back so that erasing one entry does not shift those still to be visited. The
    // position is erased together with its entry, since the loops below pair the two lists by
    // index. This must come before those loops, which would report such an entry as a fault.
    for (std::size_t i = s.moves.size(); i-- > 0;)
        if (fromBase(movedAt[i]) && !holidayOn(s.moves[i].from)) {
            s.moves.erase(s.moves.begin() + static_cast<std::ptrdiff_t>(i));
            movedAt.erase(movedAt.begin() + static_cast<std::ptrdiff_t>(i));
        }
    for (std::size_t i = s.removed.size(); i-- > 0;)
        if (fromBase(removedAt[i]) && !holidayOn(s.removed[i].date)) {
            s.removed.erase(s.removed.begin() + static_cast<std::ptrdiff_t>(i));
            removedAt.erase(removedAt.begin() + static_cast<std::ptrdiff_t>(i));
        }
    for (std::size_t i = 0; i < s.moves.size(); ++i) {
        if (!holidayOn(s.moves[i].from)) fault(movedAt[i], "'from' of a move is no holiday");
        // Both ends are claimed, so a move from a day to itself contradicts itself and is refused,
        // as is a second move that touches either day.
        claim(s.moves[i].from, "a move's 'from'", movedAt[i]);
        claim(s.moves[i].to, "a move's 'to'", movedAt[i]);
    }
    for (std::size_t i = 0; i < s.removed.size(); ++i) {
        if (!holidayOn(s.removed[i].date)) fault(removedAt[i], "a removed day is no holiday");
        claim(s.removed[i].date, "a removed day", removedAt[i]);
    }
    // A working day makes a day off into a business day, so it has to be a day the mask of its
    // period leaves out, and no holiday of the plain source may fall on it.
    for (std::size_t i = 0; i < s.workingDays.size(); ++i) {
        const StandardDate d = s.workingDays[i].date;
        if (s.maskAt(d).contains(static_cast<Weekday>(rt::weekday(d))))
            fault(workingAt[i], "a working day is a day the week mask already holds");
        if (holidayOn(d)) fault(workingAt[i], "a working day falls on a holiday");
        claim(d, "a working day", workingAt[i]);
    }
}

template <class Each>
void eachTable(const toml::table& root, std::string_view key, Each&& each) {
    // A missing key counts as a list without entries. Otherwise `each` is called once per table,
    // in the order of the text, which keeps the lists filled by the callers parallel to one
    // another.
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

// The order matters twice: jointText indexes the table with the number of a ReachPolicy, and
// parseJoint uses a found position to index kPolicies. The enumeration, this table and kPolicies
// must stay in the same order.
constexpr std::string_view kPastReach[] = {"estimate", "raise", "weekends"};

// One-off days and removed days, as a definition of rules or a joint one has them.
void parseEntries(const toml::table& root, Source& s, std::vector<toml::source_position>& oneOffAt,
                  std::vector<toml::source_position>& removedAt) {
    const auto at = [](const toml::table& t) { return t.source().begin; };
    // The entries and their positions are pushed together, so index i means the same entry in both
    // lists. A length not given is 1 day.
    eachTable(root, "one_off", [&](const toml::table& t) {
        checkKeys(t, "a one-off day", {"date", "name", "length"});
        s.oneOffs.push_back({needDate(t, "date", "a one-off day"),
                             static_cast<std::int32_t>(optInt(t, "length", 1, 366).value_or(1)),
                             s.addName(needString(t, "name", "a one-off day"))});
        oneOffAt.push_back(at(t));
    });
    // The reason is optional and becomes an empty name. A removed day has no length key: each
    // entry is one day.
    eachTable(root, "removed", [&](const toml::table& t) {
        checkKeys(t, "a removed day", {"date", "reason"});
        s.removed.push_back({needDate(t, "date", "a removed day"), 1,
                             s.addName(optString(t, "reason").value_or(""))});
        removedAt.push_back(at(t));
    });
}

// A joint definition: its head, the calendars it joins (registered codes or definitions of
// their own) and its own one-off and removed days.
std::shared_ptr<Source> parseJoint(const toml::table& root, const toml::node& joint,
                                   const std::string& fileName) {
    // Keys such as 'weekmask', 'since' and 'holiday' are refused here, because a joint calendar
    // takes its days from the calendars it joins.
    checkKeys(root, "a joint definition",
              {"code", "title", "kind", "sources", "joint", "one_off", "removed"});
    const toml::table* j = joint.as_table();
    if (!j) fault(joint, "'joint' is a table: [joint]");
    checkKeys(*j, "'joint'", {"business_in", "calendars"});
    const std::string in = optString(*j, "business_in").value_or("all");
    if (in != "all" && in != "any") fault(*j->get("business_in"), "'business_in' is all or any");
    const toml::node* list = j->get("calendars");
    if (!list) fault(*j, "'joint' needs 'calendars'");
    const toml::array* a = list->as_array();
    if (!a) fault(*list, "'calendars' is a list of tables: { code = \"GB\" } or { definition = ... }");
    std::vector<BusinessCalendar> calendars;
    for (const toml::node& item : *a) {
        const toml::table* t = item.as_table();
        if (!t) fault(item, "each of 'calendars' is a table");
        checkKeys(*t, "a joint's calendar", {"code", "definition", "past_reach"});
        const std::optional<std::string> code = optString(*t, "code");
        const std::optional<std::string> text = optString(*t, "definition");
        // Equal means both or neither, and either is refused: with both it would be unclear which
        // one counts.
        if (code.has_value() == text.has_value())
            fault(*t, "a joint's calendar has a 'code' or a 'definition'");
        // A code goes to the registry, while a definition is parsed by recursion and may itself be
        // joint. The name built for it counts from 1, so a fault in the second calendar names
        // "calendar 2" together with the place inside that text.
        const DefinitionResult r =
            code ? calendars::find(*code)
                 : parseDefinition(*text, fileName + ", calendar " +
                                              std::to_string(calendars.size() + 1));
        // The inner error, with its own file and position, becomes the text of a fault at the
        // entry of the outer definition, so the message shows both places.
        if (!r) fault(*t->get(code ? "code" : "definition"), r.error);
        ReachPolicy policy = ReachPolicy::Estimate;
        if (const auto p = optString(*t, "past_reach")) {
            const auto it = std::find(std::begin(kPastReach), std::end(kPastReach), *p);
            if (it == std::end(kPastReach))
                fault(*t->get("past_reach"), "'past_reach' is estimate, raise or weekends");
            constexpr ReachPolicy kPolicies[] = {ReachPolicy::Estimate, ReachPolicy::Raise,
                                                 ReachPolicy::Weekends};
            policy = kPolicies[it - std::begin(kPastReach)];
        }
        // The registry and a definition of rules give a calendar with the Estimate policy, so the
        // policy wanted is applied afterwards. Without the key it is Estimate, which for a joint
        // calendar inside this one is handed on to its own calendars.
        calendars.push_back(r->withReachPolicy(policy));
    }
    auto made = jointSource(calendars, in == "any" ? BusinessIn::Any : BusinessIn::All);
    if (!made) fault(*list, std::string(calendarErrorMessage(made.error())));
    // jointSource makes the source from the calendars; what this definition says of itself (code,
    // title, kind, sources) and its own entries are put into it from here on.
    std::shared_ptr<Source> s = made.value();
    s->code = needString(root, "code", "a definition");
    const std::string stem = stemOf(fileName);
    if (!stem.empty() && stem != s->code)
        fault(*root.get("code"), "'code' is \"" + s->code + "\" in the file " + stem + ".toml");
    s->title = needString(root, "title", "a definition");
    s->kind = optString(root, "kind").value_or("settlement");
    if (const toml::node* n = root.get("sources")) {
        const toml::array* list = n->as_array();
        if (!list) fault(*n, "'sources' is a list of texts");
        for (const toml::node& item : *list) {
            if (!item.is_string()) fault(item, "'sources' is a list of texts");
            s->sources.emplace_back(*item.value<std::string_view>());
        }
    }
    std::vector<toml::source_position> oneOffAt, removedAt;
    parseEntries(root, *s, oneOffAt, removedAt);
    return s;
}

// TOML allows characters beyond ASCII only in texts and comments. toml++ 3.3 reaches an
// unreachable point on some of them elsewhere (its test for non-ASCII white space), so
// they are refused here first, with their place.
void checkAsciiOutsideTexts(std::string_view text) {
    // The position is counted as an editor shows it, from 1, so that it agrees with the positions
    // toml++ gives for other faults.
    std::uint32_t line = 1, column = 1;
    std::size_t i = 0;
    const auto advance = [&] {
        const auto u = static_cast<unsigned char>(text[i]);
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((u & 0xC0) != 0x80) {
            ++column;
        }
        ++i;
    };
    // Looks ahead without changing the position. Near the end substr gives fewer characters, and
    // the comparison is then simply false.
    const auto at = [&](std::string_view s) { return text.substr(i, s.size()) == s; };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') advance();
        } else if (at("\"\"\"") || at("'''")) {
            const std::string_view close = text.substr(i, 3);
            for (int k = 0; k < 3; ++k) advance();
            while (i < text.size() && !at(close)) {
                // In a double-quoted text a backslash takes the next character with it, so \" does
                // not end the text. Texts in single quotes have no escapes, hence the test of the
                // quote. The same holds for the one-line texts below.
                if (close[0] == '"' && text[i] == '\\' && i + 1 < text.size()) advance();
                advance();
            }
            for (int k = 0; k < 3 && i < text.size(); ++k) advance();
        } else if (c == '"' || c == '\'') {
            advance();
            // A one-line text ends at the line break even when its quote is missing, so that a
            // forgotten quote does not hide everything after it; toml::parse then reports the
            // text.
            while (i < text.size() && text[i] != c && text[i] != '\n') {
                if (c == '"' && text[i] == '\\' && i + 1 < text.size()) advance();
                advance();
            }
            if (i < text.size() && text[i] == c) advance();
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            throw DefinitionFault{{line, column}, "a character beyond ASCII outside a text or a comment"};
        } else {
            advance();
        }
    }
}

// Turns a text into a checked Source or throws a DefinitionFault. The order is fixed: a base is
// copied first, then this text's own values replace or extend it, then the relative rules are
// resolved, and the entries are checked last, because checkEntries expands the finished rules.
std::shared_ptr<Source> parseSource(std::string_view text, const std::string& fileName) {
    checkAsciiOutsideTexts(text);
    toml::table root;
    // A syntax error of toml++ is thrown again as a DefinitionFault, so parseDefinition needs one
    // handler for bad syntax and bad content alike.
    try {
        root = toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        throw DefinitionFault{e.source().begin, std::string(e.description())};
    }
    if (const toml::node* joint = root.get("joint")) {
        std::shared_ptr<Source> s = parseJoint(root, *joint, fileName);
        // The text is kept so that BusinessCalendar::definition can return it as it was written.
        // The table is moved from `root` last, after everything that reads `root`.
        s->text = std::string(text);
        s->table = std::make_shared<const toml::table>(std::move(root));
        return s;
    }
    auto s = std::make_shared<Source>();
    const std::optional<std::string> kindText = optString(root, "kind");
    // A company's business hours are written as a market's are.
    const bool market = kindText && (*kindText == "market" || *kindText == "company");
    checkKeys(root, "the definition",
              {"code", "title", "kind", "sources", "since", "reach", "based_on", "drop",
               "working_days", "weekmask", "holiday", "one_off", "moved", "removed",
               "working_day"},
              market ? Keys{"time_zone", "hours", "early_close", "late_open", "special_hours"}
                     : Keys{});
    s->code = needString(root, "code", "a definition");
    const std::string stem = stemOf(fileName);
    if (!stem.empty() && stem != s->code)
        fault(*root.get("code"), "'code' is \"" + s->code + "\" in the file " + stem + ".toml");
    s->title = needString(root, "title", "a definition");
    s->kind = kindText.value_or("");
    static constexpr std::string_view kKinds[] = {"country", "region", "market", "settlement",
                                                  "company"};
    // The missing kind is stored as an empty text and fails this search like an unknown one. The
    // fault then points to the whole definition, since there is no value to point to.
    if (std::find(std::begin(kKinds), std::end(kKinds), s->kind) == std::end(kKinds))
        fault(kindText ? *root.get("kind") : static_cast<const toml::node&>(root),
              "'kind' is country, region, market, settlement or company");

    // A based-on definition starts from its base.
    std::vector<toml::source_position> ruleAt;
    // Runs parallel to s->rules together with ruleAt. Each place below that adds or erases a rule
    // does the same to both lists, or resolveRelatives would pair a rule with another one's id and
    // position.
    std::vector<std::string> wanted;
    bool keepWorking = true;
    if (const auto base = optString(root, "based_on")) {
        s->basedOn = *base;
        // Refuses the direct case with a clear message. A circle through other calendars is found
        // by calendars::find, which remembers the codes it is reading.
        if (*base == s->code) fault(*root.get("based_on"), "a calendar is not based on itself");
        const DefinitionResult found = calendars::find(*base);
        if (!found) fault(*root.get("based_on"), found.error);
        // Refers into the calendar that `found` holds, so it may be used as long as `found` is in
        // scope. All that is needed later is copied into *s.
        const Source& b = *CalendarData::of(*found).source;
        s->masks = b.masks;
        s->since = b.since;
        s->reach = b.reach;
        s->sources = b.sources;
        // The base's relative rules keep their indices, renumbered when rules are dropped.
        for (Rule r : b.rules) {
            // A name is an index into its own source's list, so the base's index means nothing
            // here. The text is looked up there, added here, and the new index stored.
            r.name = s->addName(b.names[r.name]);
            r.fromBase = true;
            s->rules.push_back(std::move(r));
            // Left empty although the rule may be relative: its index is still right, because the
            // base's rules are copied in order to the front of an empty list.
            wanted.emplace_back();
            ruleAt.push_back(root.get("based_on")->source().begin);
        }
        const auto copy = [&](const std::vector<DatedEntry>& from, std::vector<DatedEntry>& to) {
            for (DatedEntry e : from) {
                e.name = s->addName(b.names[e.name]);
                to.push_back(e);
            }
        };
        copy(b.oneOffs, s->oneOffs);
        copy(b.removed, s->removed);
        copy(b.workingDays, s->workingDays);
        for (MovedEntry m : b.moves) {
            m.reason = s->addName(b.names[m.reason]);
            s->moves.push_back(m);
        }
        if (const toml::node* drop = root.get("drop")) {
            const toml::array* a = drop->as_array();
            if (!a) fault(*drop, "'drop' is a list of rule ids");
            for (const toml::node& item : *a) {
                const auto id = item.value<std::string_view>();
                // At this point s->rules holds the base's rules alone, so 'drop' cannot reach a
                // rule of this definition. A value that is no text is treated like an unknown id.
                const auto it = id ? std::find_if(s->rules.begin(), s->rules.end(),
                                                  [&](const Rule& r) { return r.id == *id; })
                                   : s->rules.end();
                if (it == s->rules.end()) fault(item, "'drop' names no rule of the base");
                // Taken before the erase, which makes the iterator invalid; the index is needed
                // for the renumbering after it.
                const auto i = static_cast<std::int32_t>(it - s->rules.begin());
                // A rule cannot go while another follows it, as its follower would be left without
                // a day. Since the ids are handled in order, a follower must be listed first: if b
                // follows a, ["b", "a"] works and ["a", "b"] is refused.
                for (const Rule& r : s->rules)
                    if (r.kind == RuleKind::Relative && r.relative == i && &r != &*it)
                        fault(item, "'drop' leaves out a rule that '" + r.id + "' follows");
                s->rules.erase(it);
                // The rules behind the erased one move up by one place, so the indices pointing
                // past it do too: with rule 2 dropped, a rule that followed 5 now follows 4. An
                // index equal to i cannot occur here, as the loop above refused it.
                for (Rule& r : s->rules)
                    if (r.kind == RuleKind::Relative && r.relative > i) --r.relative;
                wanted.erase(wanted.begin() + i);
                ruleAt.erase(ruleAt.begin() + i);
            }
        }
        // False leaves out the base's working days. Those of this definition are read further down
        // and are not touched by it.
        keepWorking = optBool(root, "working_days").value_or(true);
        if (!keepWorking) s->workingDays.clear();
    } else {
        // These keys change what a base gives, so without a base they are refused instead of
        // ignored.
        for (std::string_view k : {"drop", "working_days"})
            if (const toml::node* n = root.get(k))
                fault(*n, "'" + std::string(k) + "' goes with 'based_on'");
        s->masks = {{kFirstCalendarDate, WeekMask{}}};
    }
    if (const toml::node* n = root.get("sources")) {
        const toml::array* a = n->as_array();
        if (!a) fault(*n, "'sources' is a list of texts");
        // A list given here replaces the base's list; it is not added to it.
        s->sources.clear();
        for (const toml::node& item : *a) {
            if (!item.is_string()) fault(item, "'sources' is a list of texts");
            s->sources.emplace_back(*item.value<std::string_view>());
        }
    }
    if (const auto v = optInt(root, "since", 1, 9999)) s->since = static_cast<std::int32_t>(*v);
    if (const auto v = optInt(root, "reach", 1, 9999)) s->reach = static_cast<std::int32_t>(*v);
    // 0 stands for "not given". Values inherited from a base take part: over a base with reach
    // 2005, a definition that gives just since = 2010 is refused, with the fault placed at
    // 'since'.
    if (s->since != 0 && s->reach != 0 && s->reach < s->since)
        fault(*root.get(root.contains("reach") ? "reach" : "since"),
              "'reach' " + std::to_string(s->reach) + " is before 'since' " +
                  std::to_string(s->since));
    // Replaces all of the base's periods at once, so the list stays as parseWeekmask checked it
    // and is never a mixture of the two.
    if (const toml::node* n = root.get("weekmask")) s->masks = parseWeekmask(*n);

    // These rules are appended after the base's, whose indices therefore stay valid. Ids are
    // shared with the base: a rule may follow one of its rules, but may not use an id of it again
    // unless that rule is dropped.
    eachTable(root, "holiday", [&](const toml::table& t) {
        std::string relative;
        s->rules.push_back(parseRule(t, *s, relative));
        wanted.push_back(relative);
        ruleAt.push_back(t.source().begin);
    });
    // Done after the last rule is read, so a rule may follow one that stands later in the text,
    // and before the entries are checked, which needs the relative rules to have their days.
    resolveRelatives(*s, wanted, ruleAt);

    std::vector<toml::source_position> oneOffAt, movedAt, removedAt, workingAt;
    const auto at = [](const toml::table& t) { return t.source().begin; };
    eachTable(root, "one_off", [&](const toml::table& t) {
        checkKeys(t, "a one-off day", {"date", "name", "length"});
        s->oneOffs.push_back({needDate(t, "date", "a one-off day"),
                              static_cast<std::int32_t>(optInt(t, "length", 1, 366).value_or(1)),
                              s->addName(needString(t, "name", "a one-off day"))});
        oneOffAt.push_back(at(t));
    });
    eachTable(root, "moved", [&](const toml::table& t) {
        checkKeys(t, "a move", {"from", "to", "reason"});
        s->moves.push_back({needDate(t, "from", "a move"), needDate(t, "to", "a move"),
                            s->addName(optString(t, "reason").value_or(""))});
        movedAt.push_back(at(t));
    });
    eachTable(root, "removed", [&](const toml::table& t) {
        checkKeys(t, "a removed day", {"date", "reason"});
        s->removed.push_back({needDate(t, "date", "a removed day"), 1,
                              s->addName(optString(t, "reason").value_or(""))});
        removedAt.push_back(at(t));
    });
    eachTable(root, "working_day", [&](const toml::table& t) {
        checkKeys(t, "a working day", {"date", "reason"});
        s->workingDays.push_back({needDate(t, "date", "a working day"), 1,
                                  s->addName(optString(t, "reason").value_or(""))});
        workingAt.push_back(at(t));
    });
    // Entries from a base are checked where the base was read.
    const auto pad = [](std::vector<toml::source_position>& v, std::size_t n) {
        // The entries copied from a base stand first in each list but have no place in this text,
        // so empty positions are put in front. With 3 entries from the base and 2 read here, v
        // grows from 2 to 5 and the last two stay with their entries. n must not be smaller than
        // v.size().
        v.insert(v.begin(), n - v.size(), toml::source_position{});
    };
    pad(oneOffAt, s->oneOffs.size());
    pad(movedAt, s->moves.size());
    pad(removedAt, s->removed.size());
    pad(workingAt, s->workingDays.size());
    checkEntries(*s, oneOffAt, movedAt, removedAt, workingAt);
    s->text = std::string(text);
    s->table = std::make_shared<const toml::table>(std::move(root));
    return s;
}

// Writes a TOML text in double quotes that reads back as the same characters. The result stays on
// one line, which jointText needs to put a whole definition inside an inline table.
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
            out += buf;
            continue;
        }
        out += c;
    }
    return out + '"';
}

// The year is padded to four digits, as a TOML date requires: year 33 is written 0033.
std::string isoDate(StandardDate d) {
    const rt::CivilDate c = rt::civilFromDays(d);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
    return buf;
}

// Includes the quotes, so callers write the result as it is: month 1, day 6 gives "01-06" in
// quotes. Those seven characters and the closing zero fill the buffer exactly, so month and day
// must have at most two digits.
std::string monthDayText(std::int32_t m, std::int32_t d) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\"%02d-%02d\"", m, d);
    return buf;
}

}  // namespace

// Writes a joint calendar so that parseJoint can read it. The keys of the head come first, because
// in TOML a key after a table header belongs to that table.
std::string jointText(const Source& s) {
    std::ostringstream o;
    o << "code = " << quoted(s.code) << "\ntitle = " << quoted(s.title) << "\nkind = "
      << quoted(s.kind) << "\nsources = [";
    for (std::size_t i = 0; i < s.sources.size(); ++i) o << (i ? ", " : "") << quoted(s.sources[i]);
    o << "]\n";
    for (const DatedEntry& e : s.oneOffs) {
        o << "\n[[one_off]]\ndate = " << isoDate(e.date) << "\nname = " << quoted(s.names[e.name])
          << "\n";
        if (e.length != 1) o << "length = " << e.length << "\n";
    }
    for (const DatedEntry& e : s.removed)
        o << "\n[[removed]]\ndate = " << isoDate(e.date) << "\nreason = " << quoted(s.names[e.name])
          << "\n";
    o << "\n[joint]\nbusiness_in = " << (s.joinAny ? "\"any\"" : "\"all\"") << "\ncalendars = [\n";
    // Each calendar is written with its whole definition as a quoted text, not by its code, so the
    // result does not depend on the registry. A joint calendar inside another is quoted once more
    // at each level.
    for (const BusinessCalendar& cal : s.joined)
        o << "  { past_reach = \"" << kPastReach[static_cast<std::size_t>(cal.reachPolicy())]
          << "\", definition = " << quoted(cal.definition()) << " },\n";
    o << "]\n";
    return o.str();
}

// Writes a source out as text for calendars that have none of their own, such as edited ones. A
// base is not named: its rules and entries already stand in the source and are written in full,
// the rules marked from_base. Values equal to the parser's defaults are left out.
std::string definitionText(const Source& source) {
    if (source.joint()) return jointText(source);
    // A rule another follows needs an id to be named by.
    Source s = source;
    // The ids are made up in the copy, so the source itself stays as it is. Rules are numbered
    // from 1: an unnamed rule at index 2 that another follows becomes "rule3".
    for (std::size_t i = 0; i < s.rules.size(); ++i)
        for (const Rule& r : s.rules)
            if (r.kind == RuleKind::Relative && r.relative == static_cast<std::int32_t>(i) &&
                s.rules[i].id.empty())
                s.rules[i].id = "rule" + std::to_string(i + 1);
    std::ostringstream o;
    // An empty kind is written as "company", because the parser refuses a definition without one.
    o << "code = " << quoted(s.code) << "\ntitle = " << quoted(s.title) << "\nkind = "
      << quoted(s.kind.empty() ? "company" : s.kind) << "\n";
    o << "sources = [";
    for (std::size_t i = 0; i < s.sources.size(); ++i) o << (i ? ", " : "") << quoted(s.sources[i]);
    o << "]\n";
    // A market's sessions, as the file gave them (the sessions code reads them).
    const toml::table* table = definitionTable(s);
    const bool market = table && s.kind == "market";
    // Written here, among the plain keys, because after the first table header further down it
    // would belong to that table.
    if (market)
        if (const auto zone = (*table)["time_zone"].value<std::string_view>())
            o << "time_zone = " << quoted(*zone) << "\n";
    // 0 means "not given" and is left out; the parser would refuse it, as it takes years from 1.
    if (s.since) o << "since = " << s.since << "\n";
    if (s.reach) o << "reach = " << s.reach << "\n";
    if (s.masks.size() == 1) {
        o << "weekmask = " << quoted(s.masks[0].mask.text()) << "\n";
    } else {
        o << "weekmask = [\n";
        for (std::size_t i = 0; i < s.masks.size(); ++i) {
            o << "  { days = " << quoted(s.masks[i].mask.text());
            if (i > 0) o << ", from = " << isoDate(s.masks[i].from);
            // The end of a period is not stored, so it is worked out from the next one: if that
            // begins on 2000-01-01, this one gets until = 1999-12-31. That is just what
            // parseWeekmask asks for, including no 'from' on the first and no 'until' on the last.
            if (i + 1 < s.masks.size()) o << ", until = " << isoDate(s.masks[i + 1].from - 1);
            o << " },\n";
        }
        o << "]\n";
    }
    // Indexed by the number of an Observe value, so the order must be that of the enumeration, and
    // the words must be those observeOf knows.
    static constexpr const char* kObserve[] = {"none",           "next_workday",
                                               "previous_workday", "nearest_workday",
                                               "sunday_to_monday", "next_monday",
                                               "substitute"};
    // The rules are written in their order in the source. The switch writes the one key by which
    // the day is picked, with those that refine it, and the lines after it write what any kind of
    // rule may have.
    for (const Rule& r : s.rules) {
        o << "\n[[holiday]]\nname = " << quoted(s.names[r.name]) << "\n";
        if (!r.id.empty()) o << "id = " << quoted(r.id) << "\n";
        switch (r.kind) {
            case RuleKind::Fixed:
                o << "date = " << monthDayText(r.month, r.day) << "\n";
                break;
            case RuleKind::Nth:
                o << "month = " << r.month << "\nweekday = " << quoted(kWeekdays[r.weekday])
                  << "\nnth = " << r.nth << "\n";
                break;
            case RuleKind::OnOrAfter:
            case RuleKind::OnOrBefore:
                o << "weekday = " << quoted(kWeekdays[r.weekday])
                  << (r.kind == RuleKind::OnOrAfter ? "\non_or_after = " : "\non_or_before = ")
                  << monthDayText(r.month, r.day) << "\n";
                break;
            case RuleKind::Easter:
                o << "easter = " << r.offset << "\n";
                break;
            case RuleKind::Orthodox:
                o << "orthodox_easter = " << r.offset << "\n";
                break;
            case RuleKind::Relative:
                // The index becomes an id again. The loop at the top gave one to each rule that
                // another follows, so it is not empty here.
                o << "relative_to = " << quoted(s.rules[static_cast<std::size_t>(r.relative)].id)
                  << "\noffset = " << r.offset << "\n";
                break;
            case RuleKind::Chinese:
                o << "chinese = " << monthDayText(r.month, r.day) << "\n";
                break;
            case RuleKind::Islamic:
                o << "islamic = " << monthDayText(r.month, r.day) << "\n";
                if (r.civil) o << "islamic_variant = \"civil\"\n";
                break;
            case RuleKind::Hebrew:
                // The month counts from 0, as in kHebrewMonths, so it indexes the table directly.
                o << "hebrew = " << quoted(std::string(kHebrewMonths[static_cast<std::size_t>(r.month)]) +
                                           ' ' + std::to_string(r.day))
                  << "\n";
                break;
            case RuleKind::Equinox:
                o << "equinox = " << (r.september ? "\"september\"" : "\"march\"") << "\n";
                break;
            case RuleKind::Between:
                o << "between_holidays = true\n";
                break;
        }
        if (r.firstYear != 1) o << "first_year = " << r.firstYear << "\n";
        if (r.lastYear != 9999) o << "last_year = " << r.lastYear << "\n";
        if (r.length != 1) o << "length = " << r.length << "\n";
        if (r.observe != Observe::None)
            o << "observe = " << quoted(kObserve[static_cast<int>(r.observe)]) << "\n";
        if (r.substituteOn || r.substituteOnHoliday) {
            o << "substitute_when = [";
            // Empty before the first item and a comma after it, so "holiday" is separated
            // correctly whether or not weekdays come before it. The bits are read from Sunday up:
            // 65 gives "Sun", "Sat".
            const char* sep = "";
            for (int w = 0; w < 7; ++w)
                if ((r.substituteOn >> w) & 1U) {
                    o << sep << quoted(kWeekdays[static_cast<std::size_t>(w)]);
                    sep = ", ";
                }
            if (r.substituteOnHoliday) o << sep << "\"holiday\"";
            o << "]\n";
        }
        if (r.confirmedUntil != 9999) o << "confirmed_until = " << r.confirmedUntil << "\n";
        if (r.estimated) o << "estimated = true\n";
        if (r.onlyIf == OnlyIf::BusinessDay) o << "only_if = \"business_day\"\n";
        if (r.onlyIf == OnlyIf::Weekday) o << "only_if = \"weekday\"\n";
        if (r.fromBase) o << "from_base = true\n";
    }
    for (const DatedEntry& e : s.oneOffs) {
        o << "\n[[one_off]]\ndate = " << isoDate(e.date) << "\nname = " << quoted(s.names[e.name])
          << "\n";
        if (e.length != 1) o << "length = " << e.length << "\n";
    }
    for (const MovedEntry& m : s.moves)
        o << "\n[[moved]]\nfrom = " << isoDate(m.from) << "\nto = " << isoDate(m.to)
          << "\nreason = " << quoted(s.names[m.reason]) << "\n";
    for (const DatedEntry& e : s.removed)
        o << "\n[[removed]]\ndate = " << isoDate(e.date) << "\nreason = " << quoted(s.names[e.name])
          << "\n";
    for (const DatedEntry& e : s.workingDays)
        o << "\n[[working_day]]\ndate = " << isoDate(e.date)
          << "\nreason = " << quoted(s.names[e.name]) << "\n";
    if (market) {
        // The sessions are copied as nodes from the table kept at parsing and printed by toml++.
        // They go through a table of their own, so that the keys already written above are not
        // repeated.
        toml::table sessions;
        for (const char* key : {"hours", "early_close", "late_open", "special_hours"})
            if (const toml::node* n = table->get(key)) sessions.insert(key, *n);
        if (!sessions.empty()) o << "\n" << sessions << "\n";
    }
    return o.str();
}

// The border between exceptions and results: a DefinitionFault becomes an error text here, and
// other exceptions, such as lack of memory, pass through. parseCalendar, loadCalendar, the
// registry and the calendars inside a joint definition all come this way.
DefinitionResult parseDefinition(std::string_view text, const std::string& fileName) {
    DefinitionContext context{fileName};
    try {
        std::shared_ptr<Source> s = parseSource(text, fileName);
        // Read before the source is moved into makeCalendar. A definition of rules starts with
        // Estimate, while a joint one takes its policy from the calendars it joins.
        const ReachPolicy policy = s->joint() ? jointPolicy(*s) : ReachPolicy::Estimate;
        return {makeCalendar(std::move(s), policy), {}};
    } catch (const DefinitionFault& f) {
        return {std::nullopt, context.message(f)};
    }
}

}  // namespace detail

// ---- Loading and the registry -----------------------------------------------------------

DefinitionResult parseCalendar(std::string_view text, std::string_view fileName) {
    // The name is not opened as a file. It appears in messages and, when it ends in ".toml", must
    // match the definition's code.
    return detail::parseDefinition(text, std::string(fileName));
}

// The path serves as the file name too, so a file GB.toml must hold the code GB, while a file with
// another ending may hold any code. Opening it as binary keeps the bytes, line ends included, as
// they are.
DefinitionResult loadCalendar(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return detail::parseDefinition(text.str(), path);
}

namespace calendars {

namespace {

// The number of letters to insert, delete or replace to get from one code to the other, without
// regard to case. One row of the usual table is enough: before step i, row[j] is the distance from
// the first i - 1 letters of a to the first j of b. "UK" and "US" are 1 apart, "gb" and "GB" 0.
std::size_t distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, as it is the diagonal neighbour of
            // the next column.
            const std::size_t up = row[j];
            const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                              std::toupper(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < detail::kEmbeddedCalendarCount; ++i) {
        const std::string_view n = detail::kEmbeddedCalendars[i].name;
        // Takes off the five characters of ".toml", so an embedded file's name is its code plus
        // that ending; find relies on the same.
        out.emplace_back(n.substr(0, n.size() - 5));
    }
    std::sort(out.begin(), out.end());
    return out;
}

DefinitionResult find(std::string_view code) {
    // Recursive: reading a based-on calendar finds its base.
    static std::recursive_mutex lock;
    // Filled on first use, so a calendar is parsed when it is first asked for and later calls get
    // a copy of the same value. Failures are not kept: asking again parses the text again.
    static std::map<std::string, BusinessCalendar, std::less<>> loaded;
    static std::set<std::string, std::less<>> reading;
    const std::lock_guard guard(lock);
    if (const auto it = loaded.find(code); it != loaded.end()) return {it->second, {}};
    for (std::size_t i = 0; i < detail::kEmbeddedCalendarCount; ++i) {
        const detail::EmbeddedFile& f = detail::kEmbeddedCalendars[i];
        if (f.name.substr(0, f.name.size() - 5) != code || f.name.size() != code.size() + 5)
            continue;
        // `reading` holds the codes whose parsing has begun and not ended. The lock is held
        // throughout, so they all belong to this thread's chain of calls. If A is based on B and B
        // on A, the second request for A ends here instead of recursing without end, and becomes a
        // fault at B's 'based_on'.
        if (reading.contains(code))
            return {std::nullopt, std::string(f.name) + ": based on itself through others"};
        reading.emplace(code);
        DefinitionResult r = detail::parseDefinition(f.text, std::string(f.name));
        reading.erase(reading.find(code));
        if (r) loaded.emplace(std::string(code), *r.calendar);
        return r;
    }
    std::vector<std::pair<std::size_t, std::string>> near;
    for (std::string& n : names()) near.emplace_back(distance(code, n), std::move(n));
    // names() is sorted and the sort is stable, so codes at the same distance stay in alphabetical
    // order and the message is the same each time. At most five are named.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string message = "no calendar has the code \"" + std::string(code) + "\"";
    for (std::size_t i = 0; i < near.size() && i < 5; ++i)
        message += (i ? ", " : "; the nearest: ") + near[i].second;
    return {std::nullopt, message};
}

}  // namespace calendars

// ---- Calendars as values ----------------------------------------------------------------

std::string_view BusinessCalendar::code() const noexcept {
    return data_->source->code;
}
std::string_view BusinessCalendar::title() const noexcept {
    return data_->source->title;
}
// 0 stands for "not given", as the parser and definitionText treat it.
std::int32_t BusinessCalendar::since() const noexcept {
    return data_->source->since;
}
std::int32_t BusinessCalendar::reach() const noexcept {
    return data_->source->reach;
}
ReachPolicy BusinessCalendar::reachPolicy() const noexcept {
    return data_->policy;
}

// The original text is returned word for word, comments included. A source whose text was cleared,
// because it was changed after parsing, is written anew by definitionText.
std::string BusinessCalendar::definition() const {
    const detail::Source& s = *data_->source;
    return s.text.empty() ? detail::definitionText(s) : s.text;
}

// Gives a calendar with another policy and leaves this one as it is. For a calendar of rules the
// source is shared, since the policy is not part of it.
BusinessCalendar BusinessCalendar::withReachPolicy(ReachPolicy policy) const {
    if (policy == data_->policy) return *this;
    const detail::Source& s = *data_->source;
    if (!s.joint()) return detail::makeCalendar(data_->source, policy);
    // A joint calendar answers past its years as its calendars do: each is given the policy.
    auto joint = std::make_shared<detail::Source>(s);
    // Goes down through joint calendars inside this one, as the call treats them in the same way.
    // The loop works on the copied source, so other calendars sharing the old one do not change.
    for (BusinessCalendar& cal : joint->joined) cal = cal.withReachPolicy(policy);
    // The old text still names the former past_reach of each calendar. With it cleared,
    // definition() writes the new ones.
    joint->text.clear();
    joint->table.reset();
    return detail::makeCalendar(std::move(joint), policy);
}

namespace {

// Works on a copy of the source and returns a new calendar with the same policy. `add` makes the
// days holidays, otherwise they stop being holidays. Values of kNotADate are skipped, and a date
// out of range ends the call with its index in `days`, counted with the skipped ones.
CalendarResult<BusinessCalendar> edited(const BusinessCalendar& cal,
                                        std::span<const StandardDate> days, bool add) {
    const detail::CalendarData& c = detail::CalendarData::of(cal);
    std::vector<StandardDate> wanted;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (days[i] == kNotADate) continue;
        if (!detail::inRange(days[i])) return {CalendarError::DateOutOfRange, i};
        wanted.push_back(days[i]);
    }
    // Each day is handled once and in date order, so the order and repeats of the input do not
    // influence the entries made.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    // The text is made anew from the calendar; the table keeps a market's sessions.
    auto s = std::make_shared<detail::Source>(*c.source);
    s->text.clear();
    // A joint calendar's holiday is a day off that its week masks hold.
    const auto isHoliday = [&](StandardDate d) {
        // A joint calendar is asked through the calendar as it was before the edit. If there is no
        // answer for the day, value_or(true) takes it for a business day, so it is no holiday.
        if (s->joint())
            return !detail::isBusinessDayOf(d, c).value_or(true) && detail::periodHolds(*s, d);
        std::vector<detail::DatedHoliday> h;
        std::vector<StandardDate> w;
        const std::int32_t y = rt::civilDayOf(d).date.year;
        s->expand(y, y, ReachPolicy::Estimate, h, w);
        return std::any_of(h.begin(), h.end(),
                           [&](const detail::DatedHoliday& x) { return x.date == d; });
    };
    for (const StandardDate d : wanted) {
        const bool holiday = isHoliday(d);
        // The day already is what it should be. Adding a holiday that exists, or removing a day
        // that is none, leaves no entry behind.
        if (add == holiday) continue;
        // A move's days are its own: removing where it lands removes the holiday it moved;
        // a holiday where it left keeps the moved one as a one-off day.
        const auto move = std::find_if(s->moves.begin(), s->moves.end(), [&](const auto& m) {
            return (add ? m.from : m.to) == d;
        });
        if (move != s->moves.end()) {
            // Copied, because erasing the move makes the iterator invalid and both dates are still
            // needed.
            const detail::MovedEntry m = *move;
            // The name of the moved holiday has to be looked up while the move still stands: once
            // it is erased, the expansion no longer has a holiday on m.to for its sake.
            std::uint32_t name = 0;
            if (add) {
                std::vector<detail::DatedHoliday> h;
                std::vector<StandardDate> w;
                const std::int32_t y = rt::civilDayOf(m.to).date.year;
                s->expand(y, y, ReachPolicy::Estimate, h, w);
                for (const detail::DatedHoliday& x : h)
                    if (x.date == m.to) name = x.name;
            }
            // Without the move the holiday falls back to m.from. When adding m.from that is what
            // is wanted, and m.to is kept as a one-off day. When removing m.to the holiday would
            // reappear on m.from, so that day gets a removal, but only if a holiday really is
            // there.
            s->moves.erase(move);
            if (add)
                s->oneOffs.push_back({m.to, 1, name});
            else if (isHoliday(m.from))
                s->removed.push_back({m.from, 1, m.reason});
            continue;
        }
        // First looks for the opposite entry and takes it back: removing a day that was added as a
        // one-off day erases that entry, so adding and then removing does not pile up entries.
        // checkEntries would also refuse a one-off day and a removal on the same date when the
        // text is read again.
        auto& undo = add ? s->removed : s->oneOffs;
        const auto it = std::find_if(undo.begin(), undo.end(), [&](const detail::DatedEntry& e) {
            // Entries of one day only: erasing a longer one would give up its other days as well.
            return e.date == d && e.length == 1;
        });
        if (it != undo.end())
            undo.erase(it);
        else if (add)
            s->oneOffs.push_back({d, 1, 0});
        else
            s->removed.push_back({d, 1, 0});
    }
    return detail::makeCalendar(std::move(s), c.policy);
}

}  // namespace

CalendarResult<BusinessCalendar> BusinessCalendar::withHolidays(
    std::span<const StandardDate> days) const {
    return edited(*this, days, true);
}

CalendarResult<BusinessCalendar> BusinessCalendar::withoutHolidays(
    std::span<const StandardDate> days) const {
    return edited(*this, days, false);
}

// The policy is part of a calendar's value, so two calendars from one source with different
// policies are not equal. A shared source settles the question without building the two canonical
// forms; those are compared for calendars that were parsed or edited apart.
bool operator==(const BusinessCalendar& a, const BusinessCalendar& b) {
    const detail::CalendarData& x = detail::CalendarData::of(a);
    const detail::CalendarData& y = detail::CalendarData::of(b);
    if (x.policy != y.policy) return false;
    return x.source == y.source || x.source->canonical() == y.source->canonical();
}

}  // namespace vok
