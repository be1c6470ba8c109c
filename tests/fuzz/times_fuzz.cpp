// The time routines and the elapsed time over their full argument types: any 32-bit time and
// date, any byte for the parts, any DosTime. Each result is checked against the steps of
// the routines' description, written out plainly in 64-bit arithmetic.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz_check.h"
#include "runtime/error_state.h"
#include "vok16w/times.h"

namespace {

using i64 = std::int64_t;

constexpr i64 kDay = 8640000, kHour = 360000, kMinute = 6000, kSecond = 100;

bool valid(i64 t) {
    return t >= 1 && t <= kDay;
}

std::int32_t held(i64 n) {
    return static_cast<std::int32_t>(std::clamp<i64>(n, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

DosTime dosOf(i64 t) {
    const i64 h = (t - 1) / kHour, m = (t - 1) / kMinute % 60, s = (t - 1) / kSecond % 60;
    return static_cast<DosTime>(h * 2048 + m * 32 + s / 2);
}

void checkTime(std::int32_t t, bool failedBefore) {
    const std::string what = std::to_string(t) + (failedBefore ? " after an error" : "");
    FUZZ_CHECK(VOK_TimeValid(t) == (valid(t) ? 0 : 1), what);
    const i64 h = valid(t) ? (t - 1) / kHour : 0, m = valid(t) ? (t - 1) / kMinute % 60 : 0,
              s = valid(t) ? (t - 1) / kSecond % 60 : 0, c = valid(t) ? (t - 1) % kSecond : 0;

    VOK_TimeParm(t);
    FUZZ_CHECK(TimeParmTime == t, what);
    FUZZ_CHECK(
        TimeParmHours == h && TimeParmMinutes == m && TimeParmSeconds == s && TimeParmHundreds == c,
        what);
    FUZZ_CHECK(TimeParmDos == (valid(t) ? dosOf(t) : 0), what);
    const char* half = !valid(t) ? "  " : t <= kDay / 2 ? "AM" : "PM";
    FUZZ_CHECK(TimeParmAmPm.view() == half, what);
    FUZZ_CHECK(vok::decomposeTime(t).hours == h && vok::decomposeTime(t).dos == TimeParmDos, what);

    FUZZ_CHECK(
        VOK_Hours(t) == h && VOK_Minutes(t) == m && VOK_Seconds(t) == s && VOK_Hundreds(t) == c,
        what);
    if (failedBefore) rt::setError(2, "an earlier file operation failed");
    const bool ok = valid(t) && !failedBefore;
    FUZZ_CHECK(VOK_IsTimeAM(t) == (ok && t <= kDay / 2 ? 1 : 0), what);
    FUZZ_CHECK(VOK_IsTimePM(t) == (ok && t > kDay / 2 ? 1 : 0), what);
    rt::clearError();

    FUZZ_CHECK(VOK_CTimeDos(t) == (valid(t) ? dosOf(t) : 0), what);
    // Through its DosTime a time keeps its even seconds and loses its hundredths.
    if (valid(t))
        FUZZ_CHECK(VOK_DOSTimeC(VOK_CTimeDos(t)) == h * kHour + m * kMinute + s / 2 * 200 + 1,
                   what);
}

void checkComposition(std::uint8_t h, std::uint8_t m, std::uint8_t s, std::uint8_t c, DosTime dos) {
    const std::string parts = std::to_string(h) + ":" + std::to_string(m) + ":" +
                              std::to_string(s) + "." + std::to_string(c);
    FUZZ_CHECK(VOK_Time(h, m, s, c) == h * kHour + m * kMinute + s * kSecond + c + 1, parts);
    FUZZ_CHECK(VOK_Time(h, m) == h * kHour + m * kMinute + 1, parts);
    const i64 fromDos =
        (dos >> 11) * kHour + ((dos >> 5) & 63) * kMinute + (dos & 31) * 2 * kSecond + 1;
    FUZZ_CHECK(VOK_DOSTimeC(dos) == fromDos, std::to_string(dos));
    FUZZ_CHECK(TimeParmHours == dos >> 11 && TimeParmMinutes == ((dos >> 5) & 63) &&
                   TimeParmSeconds == (dos & 31) * 2,
               std::to_string(dos));
}

std::string unit(i64 n, const std::string& name) {
    return n == 1 ? "1 " + name : std::to_string(n) + " " + name + "s";
}

// The words for a span, step by step: hours through the picture N8, then minutes and
// seconds, each part only when above 0, joined by ", ".
std::string words(i64 total) {
    const i64 hours = total / kHour, r = total % kHour;
    const i64 minutes = r / kMinute, seconds = r % kMinute / kSecond;
    std::string w;
    if (hours == 1) w = "1 Hour";
    if (hours > 1) w = (hours <= 99999999 ? std::to_string(hours) : "########") + " Hours";
    if (minutes > 0) w += (w.empty() ? "" : ", ") + unit(minutes, "Minute");
    if (seconds > 0) w += (w.empty() ? "" : ", ") + unit(seconds, "Second");
    return w;
}

void checkSpan(std::int32_t lowDate, std::int32_t lowTime, std::int32_t highDate,
               std::int32_t highTime) {
    const std::string what = std::to_string(lowDate) + " " + std::to_string(lowTime) + " .. " +
                             std::to_string(highDate) + " " + std::to_string(highTime);
    const i64 days = i64{highDate} - lowDate;
    i64 found = 0;
    if (days == 0 && highTime > lowTime) found = i64{highTime} - lowTime;
    if (days > 0) found = (days - 1) * kDay + (kDay - lowTime) + highTime;
    FUZZ_CHECK(VOK_FindTime(lowDate, lowTime, highDate, highTime) == held(found), what);

    // The text adds the span up in a double, exact while it stays below 2^53.
    if (days > 1'000'000'000) return;
    const i64 total = days == 0  ? i64{highTime} - lowTime
                      : days > 0 ? (kDay - lowTime) + (days - 1) * kDay + highTime
                                 : 0;
    const std::string text = VOK_Elapsed(lowDate, lowTime, highDate, highTime);
    FUZZ_CHECK(text == words(total), what + " gives \"" + text + "\"");
    FUZZ_CHECK(text == vok::elapsed(lowDate, lowTime, highDate, highTime), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto raw = in.ConsumeIntegral<std::int32_t>();
    const auto lowDate = in.ConsumeIntegral<std::int32_t>();
    const auto lowTime = in.ConsumeIntegral<std::int32_t>();
    const auto highDate = in.ConsumeIntegral<std::int32_t>();
    const auto highTime = in.ConsumeIntegral<std::int32_t>();
    const auto h = in.ConsumeIntegral<std::uint8_t>();
    const auto m = in.ConsumeIntegral<std::uint8_t>();
    const auto s = in.ConsumeIntegral<std::uint8_t>();
    const auto c = in.ConsumeIntegral<std::uint8_t>();
    const auto dos = in.ConsumeIntegral<DosTime>();
    const bool failedBefore = in.ConsumeBool();
    // The ends of the day are where the rules are: fold most times into it.
    const std::int32_t t = in.ConsumeBool() ? raw : -2 + (raw & 0x7FFFFFFF) % (kDay + 6);
    // Spans of a few days as well as any two moments.
    const bool near = in.ConsumeBool();
    const std::int32_t endDate = near ? held(i64{lowDate} + (highDate & 7)) : highDate;
    const std::int32_t startTime = near ? -2 + (lowTime & 0x7FFFFFFF) % (kDay + 6) : lowTime;
    const std::int32_t endTime = near ? -2 + (highTime & 0x7FFFFFFF) % (kDay + 6) : highTime;

    rt::clearError();
    checkTime(t, failedBefore);
    checkComposition(h, m, s, c, dos);
    checkSpan(lowDate, startTime, endDate, endTime);
    return 0;
}
