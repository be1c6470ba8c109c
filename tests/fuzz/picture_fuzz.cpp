// Display pictures: any picture text, any 64-bit value and any typed text. A picture that
// parses formats every value to its width, as '#' exactly when it cannot show it, and reads
// back what it shows (to its precision: two-digit years only in 1950..2049, times to the
// minute or second). Whatever typed text it accepts is a value it can show and read back.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "runtime/picture.h"
#include "runtime/unicode.h"

namespace {

using rt::Picture;
using namespace std::chrono;

constexpr std::int32_t kLastTime = 8640000;  // 23:59:59.99

// Day 0 is 28 December 1800. Outside this window the year is far outside 1..9999.
std::optional<int> yearOf(std::int32_t day) {
    if (day < -1'000'000 || day > 4'000'000) return std::nullopt;
    const sys_days epoch = sys_days(1800y / December / 28);
    return int(year_month_day(epoch + days(day)).year());
}

bool allHashes(const std::string& s) {
    return !s.empty() && s.find_first_not_of('#') == std::string::npos;
}

// What a time picture keeps of a time: T6 its seconds, T2 and T3 its minutes.
std::int32_t asShownTime(const Picture& p, std::int32_t time) {
    const std::int32_t step = p.style() == 6 ? 100 : 6000;
    return time == 0 ? 0 : (time - 1) / step * step + 1;
}

void checkWidth(const Picture& p, const std::string& shown) {
    const auto width = static_cast<std::size_t>(p.width());
    if (p.kind() == Picture::Kind::Date && p.style() == 4)
        FUZZ_CHECK(shown.size() <= width, fuzz::shown(shown));
    else
        FUZZ_CHECK(shown.size() == width, fuzz::shown(shown));
}

void checkNumber(const Picture& p, std::int64_t value, const std::string& typed) {
    const std::string shown = p.formatNumber(value);
    checkWidth(p, shown);
    if (allHashes(shown)) {
        FUZZ_CHECK(!p.parseNumber(std::to_string(value)), std::to_string(value));
    } else {
        FUZZ_CHECK(p.parseNumber(shown) == value, fuzz::shown(shown));
        FUZZ_CHECK(p.parseNumber("  " + shown + " ") == value, fuzz::shown(shown));
    }
    if (const auto n = p.parseNumber(typed)) {
        const std::string again = p.formatNumber(*n);
        FUZZ_CHECK(!allHashes(again), fuzz::shown(typed));
        FUZZ_CHECK(p.parseNumber(again) == n, fuzz::shown(typed));
    }
}

void checkDate(const Picture& p, std::int32_t day, const std::string& typed) {
    const std::string shown = p.formatDate(day);
    checkWidth(p, shown);
    const std::optional<int> year = yearOf(day);
    const bool showable = day == 0 || (year && *year >= 1 && *year <= 9999);
    FUZZ_CHECK(allHashes(shown) == !showable, fuzz::shown(shown));
    const bool twoDigits = p.style() == 1;
    if (day == 0)
        FUZZ_CHECK(p.parseDate(shown) == 0, fuzz::shown(shown));
    else if (showable && (!twoDigits || (*year >= 1950 && *year <= 2049)))
        FUZZ_CHECK(p.parseDate(shown) == day, fuzz::shown(shown));

    if (const auto d = p.parseDate(typed); d && *d != 0) {
        const std::optional<int> y = yearOf(*d);
        FUZZ_CHECK(y && *y >= 1 && *y <= 9999, fuzz::shown(typed));
        if (!twoDigits || (*y >= 1950 && *y <= 2049))
            FUZZ_CHECK(p.parseDate(p.formatDate(*d)) == d, fuzz::shown(typed));
    }
}

void checkTime(const Picture& p, std::int32_t time, const std::string& typed) {
    const std::string shown = p.formatTime(time);
    checkWidth(p, shown);
    // T2 counts hours past the day as far as two digits go; only a time of the day reads back.
    const std::int32_t last = p.style() == 2 ? 100 * 360000 : kLastTime;
    const bool showable = time >= 0 && time <= last;
    FUZZ_CHECK(allHashes(shown) == !showable, fuzz::shown(shown));
    if (showable && time <= kLastTime)
        FUZZ_CHECK(p.parseTime(shown) == asShownTime(p, time), fuzz::shown(shown));

    if (const auto t = p.parseTime(typed)) {
        FUZZ_CHECK(*t >= 0 && *t <= kLastTime, fuzz::shown(typed));
        FUZZ_CHECK(p.parseTime(p.formatTime(*t)) == asShownTime(p, *t), fuzz::shown(typed));
    }
}

// A text is shown as its well-formed form, cut or padded with blanks to the width in
// characters; a cut never ends inside a character, so the shown text is a prefix of it.
void checkText(const Picture& p, const std::string& typed) {
    const auto width = static_cast<std::size_t>(p.width());
    const std::string shown = p.formatText(typed);
    FUZZ_CHECK(rt::isUtf8(shown), fuzz::shown(typed));
    if (rt::isSimpleAscii(typed)) {
        std::string expected = typed.substr(0, width);
        expected.resize(width, ' ');
        FUZZ_CHECK(shown == expected, fuzz::shown(typed));
        return;
    }
    const std::string valid = rt::toValidUtf8(typed);
    if (shown.size() < valid.size()) {
        FUZZ_CHECK(valid.starts_with(shown), fuzz::shown(typed));
        FUZZ_CHECK(rt::characterCount(shown) == width, fuzz::shown(typed));
        return;
    }
    FUZZ_CHECK(shown.starts_with(valid), fuzz::shown(typed));
    FUZZ_CHECK(shown.find_first_not_of(' ', valid.size()) == std::string::npos, fuzz::shown(typed));
    // A blank after a character that joins the next one (U+0600, say) is part of it: the
    // padding makes up the count all the same.
    FUZZ_CHECK(rt::characterCount(shown) == width, fuzz::shown(typed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string name = in.ConsumeRandomLengthString(16);
    const auto value = in.ConsumeIntegral<std::int64_t>();
    const std::string typed = in.ConsumeRemainingBytesAsString();
    const std::optional<Picture> p = Picture::parse(name);
    if (!p) return 0;
    FUZZ_CHECK(p->width() >= 1 && p->width() <= 65535, fuzz::shown(name));
    switch (p->kind()) {
        case Picture::Kind::Number:
            checkNumber(*p, value, typed);
            break;
        case Picture::Kind::Date:
            checkDate(*p, static_cast<std::int32_t>(value), typed);
            break;
        case Picture::Kind::Time:
            checkTime(*p, static_cast<std::int32_t>(value), typed);
            break;
        case Picture::Kind::Text:
            checkText(*p, typed);
            break;
    }
    return 0;
}
