// Time decomposition, the time fields and the time queries and conversions.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/error_state.h"
#include "vok16w/times.h"

vok::TimeParts vok::detail::sharedTimeParts;

namespace {

constexpr std::int32_t kLastAM = 4320000;  // 11:59:59.99

constexpr std::string_view kAM = "AM";
constexpr std::string_view kPM = "PM";

// Copied whole rather than assigned through the padding rule: a two-byte store.
void putHalf(FixedText<2>& field, std::string_view half) noexcept {
    std::memcpy(field.asciiChars().data(), half.data(), 2);
}

struct Clock {
    std::uint32_t hours;     // [0, 23]
    std::uint32_t minutes;   // [0, 59]
    std::uint32_t seconds;   // [0, 59]
    std::uint32_t hundreds;  // [0, 99]
};

// Hours, minutes, seconds and hundredths of an accepted time. Unsigned, so that the
// divisions by constants compile to multiplications without sign fix-ups.
constexpr Clock clockOf(StandardTime time) noexcept {
    const auto n = static_cast<std::uint32_t>(time - 1);  // [0, 8639999]
    return {n / 360000, n / 6000 % 60, n / 100 % 60, n % 100};
}

constexpr DosTime dosOf(const Clock& c) noexcept {
    return static_cast<DosTime>(c.hours << 11 | c.minutes << 5 | c.seconds / 2);
}

static_assert(dosOf(clockOf(3878957)) == 21966);
static_assert(dosOf(clockOf(8640000)) == 49021);
static_assert(vok::timeFromDos(33290) == 5858001);

// What the decomposition adds for an accepted time: the packed form, the parts copied from
// it, AM or PM, and the DosTime.
[[gnu::always_inline]] inline void fillAccepted(vok::TimeParts& p, StandardTime time) noexcept {
    const Clock c = clockOf(time);
    p.packed = {static_cast<std::uint8_t>(c.hundreds), static_cast<std::uint8_t>(c.seconds),
                static_cast<std::uint8_t>(c.minutes), static_cast<std::uint8_t>(c.hours)};
    p.hours = static_cast<std::int32_t>(c.hours);
    p.minutes = static_cast<std::int32_t>(c.minutes);
    p.seconds = static_cast<std::int32_t>(c.seconds);
    p.hundreds = static_cast<std::int32_t>(c.hundreds);
    putHalf(p.amPm, time <= kLastAM ? kAM : kPM);
    p.dos = dosOf(c);
}

// The decomposition of a given time, tested first; written once for the value form and the
// fields, and always inlined, so that VOK_TimeParm stores each part straight into its field.
[[gnu::always_inline]] inline void decomposeInto(vok::TimeParts& p, StandardTime time) noexcept {
    p = vok::TimeParts{};  // every part reset
    p.time = time;
    if (vok::timeValid(time) == 0) fillAccepted(p, time);
}

// The AM and PM tests' common frame: decompose, then answer only while no error is pending.
std::int16_t halfOfDay(StandardTime time, std::string_view half) {
    VOK_TimeParm(time);
    if (rt::errorCode() != 0) return 0;
    return TimeParmAmPm == half ? 1 : 0;
}

}  // namespace

namespace vok {

TimeParts decomposeTime(StandardTime time) noexcept {
    TimeParts p;
    decomposeInto(p, time);
    return p;
}

std::int16_t isTimeAM(StandardTime time) noexcept {
    return decomposeTime(time).amPm == kAM ? 1 : 0;
}

std::int16_t isTimePM(StandardTime time) noexcept {
    return decomposeTime(time).amPm == kPM ? 1 : 0;
}

std::int32_t hours(StandardTime time) noexcept {
    return decomposeTime(time).hours;
}
std::int32_t minutes(StandardTime time) noexcept {
    return decomposeTime(time).minutes;
}
std::int32_t seconds(StandardTime time) noexcept {
    return decomposeTime(time).seconds;
}
std::int32_t hundreds(StandardTime time) noexcept {
    return decomposeTime(time).hundreds;
}

DosTime dosFromTime(StandardTime time) noexcept {
    return timeValid(time) == 0 ? dosOf(clockOf(time)) : 0;
}

}  // namespace vok

std::int16_t VOK_TimeValid(StandardTime TimeIn) {
    return vok::timeValid(TimeIn);
}

void VOK_TimeParm(StandardTime TimeIn) {
    decomposeInto(vok::detail::sharedTimeParts, TimeIn);
}

void VOK_TimeParm() {
    const StandardTime now = rt::timeNow();
    vok::TimeParts p;
    p.time = now;
    // Not tested, so a fixed clock may hand over any number. One outside the day packs as
    // the runtime packs it, all zero, and counts as PM for not lying in 1 .. 4320000.
    if (vok::timeValid(now) == 0)
        fillAccepted(p, now);
    else
        putHalf(p.amPm, kPM);
    vok::detail::sharedTimeParts = p;
}

std::int16_t VOK_IsTimeAM(StandardTime TimeIn) {
    return halfOfDay(TimeIn, kAM);
}
std::int16_t VOK_IsTimeAM() {
    return halfOfDay(rt::timeNow(), kAM);
}

std::int16_t VOK_IsTimePM(StandardTime TimeIn) {
    return halfOfDay(TimeIn, kPM);
}
std::int16_t VOK_IsTimePM() {
    return halfOfDay(rt::timeNow(), kPM);
}

std::int32_t VOK_Hours(StandardTime TimeIn) {
    VOK_TimeParm(TimeIn);
    return TimeParmHours;
}

std::int32_t VOK_Minutes(StandardTime TimeIn) {
    VOK_TimeParm(TimeIn);
    return TimeParmMinutes;
}

std::int32_t VOK_Seconds(StandardTime TimeIn) {
    VOK_TimeParm(TimeIn);
    return TimeParmSeconds;
}

std::int32_t VOK_Hundreds(StandardTime TimeIn) {
    VOK_TimeParm(TimeIn);
    return TimeParmHundreds;
}

StandardTime VOK_Time(std::uint8_t HrsIn, std::uint8_t MinsIn, std::uint8_t SecsIn,
                      std::uint8_t HundIn) {
    const StandardTime time = vok::timeFromParts(HrsIn, MinsIn, SecsIn, HundIn);
    VOK_TimeParm(time);
    return time;
}
StandardTime VOK_Time(std::uint8_t HrsIn, std::uint8_t MinsIn, std::uint8_t SecsIn) {
    return VOK_Time(HrsIn, MinsIn, SecsIn, 0);
}
StandardTime VOK_Time(std::uint8_t HrsIn, std::uint8_t MinsIn) {
    return VOK_Time(HrsIn, MinsIn, 0, 0);
}
StandardTime VOK_Time(std::uint8_t HrsIn) {
    return VOK_Time(HrsIn, 0, 0, 0);
}

DosTime VOK_CTimeDos(StandardTime StdTime) {
    if (vok::timeValid(StdTime) != 0) return 0;
    TimeParmDos = vok::dosFromTime(StdTime);
    return TimeParmDos;
}

StandardTime VOK_DOSTimeC(DosTime DosShort) {
    const vok::DosParts p = vok::dosParts(DosShort);
    TimeParmSeconds = p.seconds;
    TimeParmMinutes = p.minutes;
    TimeParmHours = p.hours;
    return vok::timeFromDos(DosShort);
}
