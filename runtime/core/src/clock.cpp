// The clock seam. Local time comes from localtime_r over clock_gettime, both of which
// faketime intercepts, so end-to-end runs can move the whole program to another day.

#include "runtime/clock.h"

#include <atomic>
#include <cstdint>
#include <ctime>

#include "runtime/civil_date.h"

namespace rt {
namespace {

// The fixed moment: date and time share one word, so a reader never sees half a change.
std::atomic<bool> fixedSet{false};
std::atomic<std::uint64_t> fixedValue{0};

std::uint64_t packMoment(Moment m) noexcept {
    return (std::uint64_t{static_cast<std::uint32_t>(m.date)} << 32) |
           static_cast<std::uint32_t>(m.time);
}
Moment unpackMoment(std::uint64_t v) noexcept {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(v >> 32)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(v & 0xffffffffu))};
}

}  // namespace

Moment now() {
    if (fixedSet.load(std::memory_order_acquire))
        return unpackMoment(fixedValue.load(std::memory_order_acquire));
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    const std::time_t seconds = ts.tv_sec;
    if (localtime_r(&seconds, &local) == nullptr) return {0, 0};
    // A leap second (tm_sec 60) is held at 59.99 so the time stays within the day.
    const int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
    const long centis = local.tm_sec > 59 ? 99 : ts.tv_nsec / 10000000;
    const std::int32_t time = static_cast<std::int32_t>(
        ((local.tm_hour * 60 + local.tm_min) * 60 + sec) * 100 + centis + 1);
    const std::int32_t date = dayOf(Year{std::int64_t{local.tm_year} + 1900},
                                    Month{local.tm_mon + 1}, MonthDay{local.tm_mday})
                                  .number;
    return {date, time};
}

std::int32_t today() {
    return now().date;
}
std::int32_t timeNow() {
    return now().time;
}

void setFixedClock(std::optional<Moment> moment) {
    if (moment) {
        fixedValue.store(packMoment(*moment), std::memory_order_release);
        fixedSet.store(true, std::memory_order_release);
    } else {
        fixedSet.store(false, std::memory_order_release);
    }
}

}  // namespace rt
