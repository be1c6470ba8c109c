// Elapsed time: the span between two moments as hundredths and as words.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "vok16w/times.h"

namespace {

constexpr std::int64_t kDay = 8640000;
constexpr double kHour = 360000;

// The span exactly (every term fits 64 bits: days below 2^33 times 8640000, plus two int32),
// then held within the 32-bit result. Where 32-bit arithmetic does not overflow this is its
// result; where it would, a span beyond the limit is held at it instead of wrapping round.
std::int32_t held(std::int64_t span) noexcept {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(span < kLow ? kLow : span > kHigh ? kHigh : span);
}

// The display pictures of the hours and of the minutes and seconds, parsed once.
const rt::Picture& pictureN8() {
    static const rt::Picture picture = rt::Picture::parse("N8").value();
    return picture;
}
const rt::Picture& pictureN2() {
    static const rt::Picture picture = rt::Picture::parse("N2").value();
    return picture;
}

// A count through its picture, left-justified and without trailing blanks.
std::string counted(std::int64_t n, const rt::Picture& picture) {
    return std::string(rt::trimRight(rt::leftJustify(picture.formatNumber(n))));
}

// The minutes or the seconds: the singular form, or " <n>" and the plural; then the text is
// left-justified (it starts with a blank when nothing stands before the part).
void appendPart(std::string& w, std::int32_t n, std::string_view one, std::string_view many) {
    if (n < 1) return;
    if (n == 1) {
        w += one;
    } else {
        w += ' ';
        w += counted(n, pictureN2());
        w += many;
    }
    w.erase(0, w.find_first_not_of(' '));
}

}  // namespace

namespace vok {

std::int32_t findTime(StandardDate lowDate, StandardTime lowTime, StandardDate highDate,
                      StandardTime highTime) noexcept {
    if (highDate == lowDate && highTime > lowTime) return held(std::int64_t{highTime} - lowTime);
    // An end on an earlier day, or at or before the start time on the same day.
    if (highDate <= lowDate) return 0;
    // (HighDate - LowDate - 1) days, the rest of the first day and the part of the last.
    return held((std::int64_t{highDate} - lowDate) * kDay + highTime - lowTime);
}

std::string elapsed(StandardDate lowDate, StandardTime lowTime, StandardDate highDate,
                    StandardTime highTime) {
    // The day count in 64 bits, so that dates far apart count as far apart and never wrap.
    const std::int64_t days = std::int64_t{highDate} - lowDate;
    double total = 0;  // hundredths; an end on an earlier day leaves it 0
    if (days == 0)
        total = double(highTime) - double(lowTime);
    else if (days > 0)
        total = (double(kDay) - lowTime) + double(days - 1) * double(kDay) + highTime;

    // The remainder keeps the sign of the total and is exact; the hours are taken from the
    // total less the remainder, so the two always agree.
    const double rest = std::fmod(total, kHour);                           // (-360000, 360000)
    const auto hours = static_cast<std::int64_t>((total - rest) / kHour);  // |.| < 2^37
    const auto r = static_cast<std::int32_t>(rest);
    const std::int32_t minutes = r / 6000;        // [-59, 59]
    const std::int32_t seconds = r % 6000 / 100;  // [-59, 59], hundredths dropped

    // At most "######## Hours, 59 Minutes, 59 Seconds": inside the 100-character working
    // text, which therefore never cuts.
    std::string w;
    if (hours == 1) {
        w = "1 Hour";
    } else if (hours > 1) {
        w = counted(hours, pictureN8());
        w += " Hours";
    }
    if (minutes > 0 && hours > 0) w += ',';
    appendPart(w, minutes, " 1 Minute", " Minutes");
    if (!w.empty() && seconds > 0) w += ',';
    appendPart(w, seconds, " 1 Second", " Seconds");
    return w;
}

}  // namespace vok

std::int32_t VOK_FindTime(StandardDate LowDate, StandardTime LowTime, StandardDate HighDate,
                          StandardTime HighTime) {
    return vok::findTime(LowDate, LowTime, HighDate, HighTime);
}

std::int32_t VOK_FindTime(StandardDate LowDate, StandardTime LowTime, StandardDate HighDate) {
    return vok::findTime(LowDate, LowTime, HighDate, rt::timeNow());
}

std::int32_t VOK_FindTime(StandardDate LowDate, StandardTime LowTime) {
    // Date and time from one reading, so that midnight cannot pass between the two.
    const rt::Moment now = rt::now();
    return vok::findTime(LowDate, LowTime, now.date, now.time);
}

std::string VOK_Elapsed(StandardDate LowDate, StandardTime LowTime, StandardDate HighDate,
                        StandardTime HighTime) {
    return vok::elapsed(LowDate, LowTime, HighDate, HighTime);
}
