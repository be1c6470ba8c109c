// Time zones over cctz's reading of the system's tz database (the zone files of Debian's
// tzdata under /usr/share/zoneinfo). cctz follows a file's closing rule past its last
// transition, as the slim files that tzdata ships need for every year after 2037; the date
// library's reader of the system files stops there, so it is not used.

#include <cctz/time_zone.h>

#include <map>
#include <mutex>

#include "markets_core.h"

namespace vok {

namespace {

using Seconds = std::chrono::time_point<std::chrono::system_clock, std::chrono::seconds>;

using Zones = std::map<std::string, cctz::time_zone, std::less<>>;

const cctz::time_zone& zoneOf(const void* zone) noexcept {
    return static_cast<const Zones::value_type*>(zone)->second;
}

std::string_view nameOf(const void* zone) noexcept {
    return static_cast<const Zones::value_type*>(zone)->first;
}

/// The zones loaded so far, one entry a name, kept for the program's life as cctz keeps
/// their data: a TimeZone points to one of them.
const Zones::value_type* loadZone(const std::string& name) {
    static std::mutex lock;
    static auto* zones = new Zones();
    std::lock_guard hold(lock);
    if (const auto it = zones->find(name); it != zones->end()) return &*it;
    cctz::time_zone z;
    if (!cctz::load_time_zone(name, &z)) return nullptr;
    return &*zones->emplace(name, z).first;
}

const cctz::civil_second kEpoch(1970, 1, 1, 0, 0, 0);

}  // namespace

namespace detail {

ZoneCursor::ZoneCursor(const TimeZone& zone) noexcept : zone_(zone.zone_) {}

std::int64_t ZoneCursor::utcSeconds(std::int64_t localSeconds, TimeZone::Choose choose,
                                    bool* skipped) {
    if (skipped) *skipped = false;
    // A local time two days away from either end of the cached offset's span maps to one
    // instant only, by that offset; only near a change is the library asked.
    constexpr std::int64_t kMargin = 2 * 86'400;
    if (valid_) {
        const std::int64_t s = localSeconds - offset_;
        if (s - begin_ >= kMargin && end_ - s > kMargin) return s;
    }
    const auto l = zoneOf(zone_).lookup(kEpoch + localSeconds);
    if (skipped) *skipped = l.kind == cctz::time_zone::civil_lookup::SKIPPED;
    const Seconds at = l.kind == cctz::time_zone::civil_lookup::SKIPPED ? l.trans
                       : l.kind == cctz::time_zone::civil_lookup::REPEATED &&
                               choose == TimeZone::Choose::Latest
                           ? l.post
                           : l.pre;
    const std::int64_t s = at.time_since_epoch().count();
    remember(s);
    return s;
}

std::int32_t ZoneCursor::offsetAt(std::int64_t utcSeconds) {
    if (!valid_ || utcSeconds < begin_ || utcSeconds >= end_) remember(utcSeconds);
    return static_cast<std::int32_t>(offset_);
}

void ZoneCursor::remember(std::int64_t utcSeconds) {
    const cctz::time_zone& z = zoneOf(zone_);
    const Seconds t{std::chrono::seconds{utcSeconds}};
    offset_ = z.lookup(t).offset;
    // The span of this offset: from the last change at or before t to the next after it.
    cctz::time_zone::civil_transition change;
    begin_ = std::numeric_limits<std::int64_t>::min() / 2;
    end_ = std::numeric_limits<std::int64_t>::max() / 2;
    if (z.prev_transition(t + std::chrono::seconds{1}, &change))
        begin_ = z.lookup(change.to).trans.time_since_epoch().count();
    if (z.next_transition(t, &change)) end_ = z.lookup(change.to).trans.time_since_epoch().count();
    valid_ = true;
}

}  // namespace detail

MarketResult<TimeZone> TimeZone::find(std::string_view name) {
    // cctz takes a name beginning "/" or "." as a path; an IANA name is neither.
    const bool iana = !name.empty() && name[0] != '/' && name[0] != '.' &&
                      name.find("..") == std::string_view::npos;
    if (const auto* z = iana ? loadZone(std::string(name)) : nullptr) return TimeZone(z);
    return MarketResult<TimeZone>::failure("the tz database has no time zone \"" +
                                           std::string(name) + "\"");
}

TimeZone::TimeZone() : zone_(loadZone("UTC")) {}

std::string_view TimeZone::name() const noexcept { return nameOf(zone_); }

std::int32_t TimeZone::offsetAt(Instant t) const {
    detail::ZoneCursor cursor(*this);
    return cursor.offsetAt(detail::floorDiv(t, kNanosPerSecond));
}

LocalTime TimeZone::toLocal(Instant t) const {
    const std::int64_t local = t + std::int64_t{offsetAt(t)} * kNanosPerSecond;
    const std::int64_t day = detail::floorDiv(local, kNanosPerDay);
    return {static_cast<StandardDate>(day + detail::kEpochDate), local - day * kNanosPerDay};
}

Instant TimeZone::toUtc(StandardDate date, std::int64_t sinceMidnight, Choose choose) const {
    detail::ZoneCursor cursor(*this);
    const std::int64_t localNs =
        (std::int64_t{date} - detail::kEpochDate) * kNanosPerDay + sinceMidnight;
    const std::int64_t sec = detail::floorDiv(localNs, kNanosPerSecond);
    bool skipped;
    const std::int64_t utc = cursor.utcSeconds(sec, choose, &skipped) * kNanosPerSecond;
    // A time in a gap is the gap's end itself, its fraction of a second skipped with it.
    return skipped ? utc : utc + (localNs - sec * kNanosPerSecond);
}

CalendarStatus TimeZone::toLocal(std::span<const Instant> instants,
                                 std::span<std::int64_t> out) const {
    if (instants.size() != out.size()) return {CalendarError::SizeMismatch, 0};
    detail::ZoneCursor cursor(*this);
    for (std::size_t i = 0; i < instants.size(); ++i) {
        const Instant t = instants[i];
        out[i] = t == kNoInstant ? kNoInstant
                                 : t + std::int64_t{cursor.offsetAt(detail::floorDiv(
                                           t, kNanosPerSecond))} *
                                           kNanosPerSecond;
    }
    return {};
}

CalendarStatus TimeZone::toUtc(std::span<const std::int64_t> local, std::span<Instant> out,
                               Choose choose) const {
    if (local.size() != out.size()) return {CalendarError::SizeMismatch, 0};
    detail::ZoneCursor cursor(*this);
    for (std::size_t i = 0; i < local.size(); ++i) {
        const std::int64_t l = local[i];
        if (l == kNoInstant) {
            out[i] = kNoInstant;
            continue;
        }
        const std::int64_t sec = detail::floorDiv(l, kNanosPerSecond);
        bool skipped;
        const std::int64_t utc = cursor.utcSeconds(sec, choose, &skipped) * kNanosPerSecond;
        out[i] = skipped ? utc : utc + (l - sec * kNanosPerSecond);
    }
    return {};
}

}  // namespace vok
