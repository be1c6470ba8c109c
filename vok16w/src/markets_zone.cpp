// Time zones over the date library's reading of the system's tz database (USE_OS_TZDB: the
// zone files under /usr/share/zoneinfo, nothing downloaded).

#include <date/tz.h>

#include <stdexcept>

#include "markets_core.h"

namespace vok {

namespace {

using Seconds = std::chrono::seconds;

const date::time_zone* zoneOf(const void* zone) noexcept {
    return static_cast<const date::time_zone*>(zone);
}

}  // namespace

namespace detail {

ZoneCursor::ZoneCursor(const TimeZone& zone) noexcept : zone_(zone.zone_) {}

std::int64_t ZoneCursor::utcSeconds(std::int64_t localSeconds, TimeZone::Choose choose) {
    // A local time two days away from either end of the cached offset's span maps to one
    // instant only, by that offset; only near a change is the library asked.
    constexpr std::int64_t kMargin = 2 * 86'400;
    if (valid_) {
        const std::int64_t s = localSeconds - offset_;
        if (s - begin_ >= kMargin && end_ - s > kMargin) return s;
    }
    const auto* z = zoneOf(zone_);
    const date::local_seconds local{Seconds{localSeconds}};
    const date::local_info li = z->get_info(local);
    std::int64_t s;
    if (li.result == date::local_info::nonexistent)
        s = li.first.end.time_since_epoch().count();
    else if (li.result == date::local_info::ambiguous && choose == TimeZone::Choose::Latest)
        s = localSeconds - li.second.offset.count();
    else
        s = localSeconds - li.first.offset.count();
    remember(s);
    return s;
}

std::int32_t ZoneCursor::offsetAt(std::int64_t utcSeconds) {
    if (!valid_ || utcSeconds < begin_ || utcSeconds >= end_) remember(utcSeconds);
    return static_cast<std::int32_t>(offset_);
}

void ZoneCursor::remember(std::int64_t utcSeconds) {
    const date::sys_info info = zoneOf(zone_)->get_info(date::sys_seconds{Seconds{utcSeconds}});
    begin_ = info.begin.time_since_epoch().count();
    end_ = info.end.time_since_epoch().count();
    offset_ = info.offset.count();
    valid_ = true;
}

}  // namespace detail

MarketResult<TimeZone> TimeZone::find(std::string_view name) {
    try {
        return TimeZone(date::locate_zone(name));
    } catch (const std::exception&) {
        return MarketResult<TimeZone>::failure("the tz database has no time zone \"" +
                                               std::string(name) + "\"");
    }
}

TimeZone::TimeZone() : zone_(date::locate_zone("UTC")) {}

std::string_view TimeZone::name() const noexcept { return zoneOf(zone_)->name(); }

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
    return cursor.utcSeconds(sec, choose) * kNanosPerSecond + (localNs - sec * kNanosPerSecond);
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
        out[i] = cursor.utcSeconds(sec, choose) * kNanosPerSecond + (l - sec * kNanosPerSecond);
    }
    return {};
}

}  // namespace vok
