#pragma once
// A calendar's definition as the engine holds it, whether read from a file or built from
// HolidayRule values, and its expansion over a span of years into dated days.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vok16w/calendars.h"

namespace vok::detail {

enum class RuleKind : std::uint8_t {
    Fixed,       // month, day
    Nth,         // month, weekday, nth
    OnOrAfter,   // weekday, month, day
    OnOrBefore,  // weekday, month, day
    Easter,      // offset
    Orthodox,    // offset
    Relative,    // relative (a rule's index), offset
    Chinese,     // month, day of the lunisolar year
    Islamic,     // month, day; civil
    Hebrew,      // month (ICU's numbering), day
    Equinox,     // september
    Between,     // a day between two holidays
};

enum class Observe : std::uint8_t {
    None,
    NextWorkday,
    PreviousWorkday,
    NearestWorkday,
    SundayToMonday,
    NextMonday,
    Substitute,
};

constexpr Observe observeOf(Observance o) noexcept {
    switch (o) {
        case Observance::None:
            return Observe::None;
        case Observance::NearestWorkday:
            return Observe::NearestWorkday;
        case Observance::SundayToMonday:
            return Observe::SundayToMonday;
        case Observance::NextWorkday:
            return Observe::NextWorkday;
        case Observance::PreviousWorkday:
            return Observe::PreviousWorkday;
    }
    return Observe::None;
}

enum class OnlyIf : std::uint8_t { Always, BusinessDay, Weekday };

struct Rule {
    std::string id;
    std::uint32_t name = 0;  // into Source::names
    RuleKind kind = RuleKind::Fixed;
    std::int32_t month = 1, day = 1;
    std::int32_t weekday = 1;  // 0 Sunday .. 6 Saturday
    std::int32_t nth = 1;
    std::int32_t offset = 0;
    std::int32_t relative = -1;
    bool civil = false;      // Islamic: the arithmetic calendar
    bool september = false;  // Equinox
    std::int32_t firstYear = 1, lastYear = 9999;
    std::int32_t length = 1;
    Observe observe = Observe::None;
    WeekdaySet substituteOn = 0;  // 0: the days the mask does not hold
    bool substituteOnHoliday = false;
    std::int32_t confirmedUntil = 9999;
    bool estimated = false;
    OnlyIf onlyIf = OnlyIf::Always;
    bool fromBase = false;  // a based-on calendar's rule of its base: substitutes stay within it
};

struct MaskPeriod {
    StandardDate from = kFirstCalendarDate;  // the first day of the period
    WeekMask mask;
};

struct DatedEntry {
    StandardDate date = 0;
    std::int32_t length = 1;
    std::uint32_t name = 0;  // into Source::names: the name, or the reason
};

struct MovedEntry {
    StandardDate from = 0, to = 0;
    std::uint32_t reason = 0;
};

/// A holiday of an expansion.
struct DatedHoliday {
    StandardDate date = 0;
    std::uint32_t name = 0;
    bool estimated = false;
};

struct Source {
    std::string code, title, kind;
    std::vector<std::string> sources;
    std::int32_t since = 0, reach = 0;  // 0: none
    std::string basedOn;
    std::vector<MaskPeriod> masks;      // in order, the first from kFirstCalendarDate
    std::vector<Rule> rules;
    std::vector<DatedEntry> oneOffs, removed, workingDays;
    std::vector<MovedEntry> moves;
    std::vector<std::string> names{std::string()};  // names[0] is the empty name
    std::string text;                               // the definition as written
    std::shared_ptr<const void> table;  // the parsed TOML table of a file (see calendar_files.h)
    // A joint calendar: its calendars, and whether a day must be a business day in all of
    // them or in any. Its own one-off days close a day, its removed days open one.
    std::vector<BusinessCalendar> joined;
    bool joinAny = false;
    bool joint() const noexcept { return !joined.empty(); }

    std::uint32_t addName(std::string name);
    WeekMask maskAt(StandardDate date) const noexcept;
    /// The last period's mask: what a calendar reports as its week mask.
    WeekMask lastMask() const noexcept { return masks.back().mask; }
    bool outsideReach(StandardDate date) const noexcept;
    /// The holidays dated in the years [y0, y1], sorted, each once (its first rule's name),
    /// on any weekday; and the make-up working days there. Under `weekends`, none past the
    /// reach.
    void expand(std::int32_t y0, std::int32_t y1, ReachPolicy policy,
                std::vector<DatedHoliday>& holidays, std::vector<StandardDate>& working) const;
    /// The days of one rule in the years [y0, y1] before other rules and the substitutes
    /// (for a market's early closes): a rule's own day, observed as it says.
    std::vector<StandardDate> ruleDays(const Rule& rule, std::int32_t y0, std::int32_t y1) const;
    /// The text form every equal calendar shares: what == compares.
    std::string canonical() const;
};

/// A rule's days in `year` before its observance moves them (none, one, or two for a
/// lunar rule), appended to `out`.
void rawDays(const Source& s, const Rule& r, std::int32_t year, std::vector<StandardDate>& out);

/// Japan's equinox day of `year` (UTC+9) by the published formula, 1851 to 2150; else
/// kNotADate.
StandardDate equinoxDay(std::int32_t year, bool september) noexcept;

}  // namespace vok::detail
