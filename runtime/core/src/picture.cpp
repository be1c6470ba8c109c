// Display pictures: the picture grammar, formatting and the parsing of typed text.

#include "runtime/picture.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/civil_date.h"
#include "runtime/text.h"

namespace rt {
namespace {

using i64 = std::int64_t;

constexpr int kMaxTextWidth = 65535;
// A number picture never needs more: 19 digits, a sign, "$" and ".".
constexpr int kMaxNumberWidth = 30;
// 24 * 3600 * 100. Times of day are counted from 1, so this is also the last one: 23:59:59.99 is
// 8640000.
constexpr std::int32_t kHundredthsPerDay = 8640000;

constexpr bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

/// Reads 1..maxDigits decimal digits at `pos`; advances pos. std::nullopt when there are
/// none, more than maxDigits, or more than an unsigned 64-bit value holds.
std::optional<std::uint64_t> readDigits(std::string_view text, std::size_t& pos, int maxDigits,
                                        int* count = nullptr) {
    std::uint64_t value = 0;
    int n = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        // A run of digits longer than maxDigits fails as a whole instead of being split: with
        // maxDigits 2, "42024" is no day 42 followed by a year. On failure `pos` stays at the
        // digit that broke the limit and `count` is not written.
        if (++n > maxDigits || __builtin_mul_overflow(value, 10u, &value) ||
            __builtin_add_overflow(value, static_cast<unsigned>(text[pos] - '0'), &value))
            return std::nullopt;
        ++pos;
    }
    if (n == 0) return std::nullopt;
    if (count != nullptr) *count = n;
    return value;
}

void skipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

// Shows the last two decimal digits of `v`, which must not be negative: 7 gives "07", 123 gives
// "23".
std::string twoDigits(i64 v) {
    return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

// Pads with zeros on the left, so the year 987 becomes "0987"; `v` must be in 0..9999 to be shown
// whole.
std::string fourDigits(i64 v) {
    return twoDigits(v / 100) + twoDigits(v % 100);
}

// `month` indexes the table directly, so it must be 1..12; parseDate tests that before it calls
// here.
std::int32_t daysInMonth(i64 month, i64 year) noexcept {
    static constexpr std::array<std::int32_t, 12> kDays = {31, 28, 31, 30, 31, 30,
                                                           31, 31, 30, 31, 30, 31};
    return kDays[static_cast<std::size_t>(month - 1)] +
           (month == 2 && isGregorianLeap(year) ? 1 : 0);
}

/// Year of a typed date: two digits stand for a year of 1950..2049, four digits for
/// themselves; other lengths and the year 0 are rejected.
std::optional<i64> typedYear(i64 value, int digits) noexcept {
    if (digits == 2) return expandTwoDigitYear(value);
    if (digits == 4 && value >= 1) return value;
    return std::nullopt;
}

// Matches the whole word, ignoring case, against the full name and its abbreviation; a longer part
// of a name, such as "Septem", is no month.
std::optional<i64> monthFromName(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        if (equalsIgnoringCase(name, kMonthNames[i]) ||
            equalsIgnoringCase(name, abbreviated(kMonthNames[i])))
            return static_cast<i64>(i + 1);
    }
    return std::nullopt;
}

}  // namespace

// Takes the picture with or without its "@" and with blanks around it. Whatever follows a complete
// picture makes it invalid, so "S10x" yields nothing rather than a width of ten.
std::optional<Picture> Picture::parse(std::string_view text) noexcept {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '@') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;

    Picture p;
    // Position 0 is the letter that selects the kind; the width, flags or style start behind it.
    std::size_t pos = 1;
    switch (toUpper(text.front())) {
        case 'S': {
            const auto w = readDigits(text, pos, 5);
            // Five digits can still say 99999, so the range needs its own test.
            if (!w || *w < 1 || *w > kMaxTextWidth || pos != text.size()) return std::nullopt;
            p.kind_ = Kind::Text;
            p.width_ = static_cast<int>(*w);
            return p;
        }
        case 'N': {
            p.kind_ = Kind::Number;
            bool grouping = false;
            // Flags before the width, each at most once; a '0' directly before the width digits
            // is the leading-zero flag ("N03"), while "N10" is a width of ten.
            for (; pos < text.size(); ++pos) {
                const char c = text[pos];
                // Points at the flag this character sets, or at nothing, which ends the flags. The
                // flags may come in any order; finding one already set means it was given twice,
                // so "N003" is rejected at its second zero.
                bool* flag = c == '0'   ? &p.zeros_
                             : c == '-' ? &p.signed_
                             : c == '$' ? &p.dollar_
                             : c == '_' ? &grouping
                                        : nullptr;
                if (flag == nullptr) break;
                if (*flag) return std::nullopt;
                *flag = true;
            }
            // The flag loop has already taken a leading zero, so "N0" has no width left and is
            // rejected here.
            const auto w = readDigits(text, pos, 2);
            if (!w || *w < 1 || *w > kMaxNumberWidth) return std::nullopt;
            p.width_ = static_cast<int>(*w);
            if (pos < text.size()) {
                // Two decimals are the one fraction a number picture can have; the width before it
                // counts the point and both decimals too.
                if (text.substr(pos) != ".2") return std::nullopt;
                p.decimals_ = 2;
            }
            return p;
        }
        case 'D':
        case 'T': {
            if (text.size() != 2) return std::nullopt;
            const bool date = toUpper(text.front()) == 'D';
            const char s = text[1];
            // The longest text of each style: "07/04/24", "07/04/2024", "Jul 04, 2024" and
            // "September 30, 2024".
            static constexpr int kDateWidths[] = {8, 10, 12, 18};
            if (date && s >= '1' && s <= '4') {
                p.kind_ = Kind::Date;
                p.style_ = s - '0';
                p.width_ = kDateWidths[p.style_ - 1];
                return p;
            }
            if (!date && (s == '2' || s == '3' || s == '6')) {
                p.kind_ = Kind::Time;
                p.style_ = s - '0';
                // The lengths of "13:05", "01:05PM" and "01:05:09PM".
                p.width_ = s == '2' ? 5 : s == '3' ? 7 : 10;
                return p;
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Takes a value for a picture of any kind and hands it to the matching formatter. formatDate and
// formatTime send a picture of another kind back here; this cannot go round in circles, as each of
// them is called from here just for its own kind.
std::string Picture::formatNumber(std::int64_t value) const {
    const std::string overflow(static_cast<std::size_t>(width_), '#');
    if (kind_ == Kind::Text) return formatText(std::to_string(value));
    if (kind_ != Kind::Number) {
        // Beyond int32 there is no day number or time: no cut to 32 bits may show one.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return overflow;
        const auto v = static_cast<std::int32_t>(value);
        return kind_ == Kind::Date ? formatDate(v) : formatTime(v);
    }
    const bool negative = value < 0;
    // Without the sign flag a negative value fills the field with '#', so its sign is not silently
    // dropped.
    if (negative && !signed_) return overflow;
    // As unsigned, so INT64_MIN has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);

    std::string digits;
    // With two decimals the value counts hundredths: 1250 is "12.50" and 5 is "0.05".
    if (decimals_ == 2) {
        digits =
            std::to_string(magnitude / 100) + '.' + twoDigits(static_cast<i64>(magnitude % 100));
    } else {
        digits = std::to_string(magnitude);
    }
    std::string prefix = negative ? "-" : "";
    if (dollar_) prefix += '$';
    const std::size_t used = prefix.size() + digits.size();
    const auto width = static_cast<std::size_t>(width_);
    // The sign, "$" and the point all count towards the width: -1250 as "-$12.50" needs 7, so a
    // width of 6 shows "######".
    if (used > width) return overflow;
    // Zeros go between the prefix and the digits, blanks before both: -42 in a width of 5 is
    // "-0042" with the zero flag and "  -42" without it.
    if (zeros_) return prefix + std::string(width - used, '0') + digits;
    return std::string(width - used, ' ') + prefix + digits;
}

std::string Picture::formatDate(std::int32_t day) const {
    const auto width = static_cast<std::size_t>(width_);
    if (kind_ != Kind::Date) return formatNumber(day);
    // Day 0 stands for no date and shows as blanks; parseDate turns blank text back into 0.
    if (day == 0) return std::string(width, ' ');
    const CivilDate c = civilFromDays(day);
    // fourDigits and the column widths hold for these years alone; a day outside them shows as
    // '#'.
    if (c.year < 1 || c.year > 9999) return std::string(width, '#');
    const std::string_view month = kMonthNames[static_cast<std::size_t>(c.month - 1)];
    switch (style_) {
        case 1:
            // The century is lost here. Typed back, two digits mean 1950..2049, so a date in 1949
            // shows as "49" and would be read as 2049.
            return twoDigits(c.month) + '/' + twoDigits(c.day) + '/' + twoDigits(c.year % 100);
        case 2:
            return twoDigits(c.month) + '/' + twoDigits(c.day) + '/' + fourDigits(c.year);
        case 3:
            return std::string(abbreviated(month)) + ' ' + twoDigits(c.day) + ", " +
                   fourDigits(c.year);
        default:
            // The day has no leading zero and nothing is padded, so this style's text may be
            // shorter than the picture's width: "May 4, 2024" has 11 characters of 18.
            return std::string(month) + ' ' + std::to_string(c.day) + ", " + fourDigits(c.year);
    }
}

std::string Picture::formatTime(std::int32_t time) const {
    const auto width = static_cast<std::size_t>(width_);
    if (kind_ != Kind::Time) return formatNumber(time);
    // 0 stands for no time, which is why midnight is 1 and not 0.
    if (time == 0) return std::string(width, ' ');
    // The 24-hour picture also shows a time past the day, such as a DosTime of hours 24 to 31
    // converts to, up to what its two digits of hours hold.
    const std::int32_t last = style_ == 2 ? 100 * 3600 * 100 : kHundredthsPerDay;
    // For style 2 the last value is 36000000, which shows as "99:59".
    if (time < 1 || time > last) return std::string(width, '#');
    // Taking off the 1 first keeps the last hundredth of a second in its own second: 8640000 gives
    // 86399, which is 23:59:59. Hundredths are cut, not rounded. 4710901 gives 47109, which is
    // 13:05:09.
    const std::int32_t t = (time - 1) / 100;  // whole seconds since midnight
    const std::int32_t hours = t / 3600, minutes = t / 60 % 60, seconds = t % 60;
    if (style_ == 2) return twoDigits(hours) + ':' + twoDigits(minutes);
    // Hours 0 and 12 both show as 12, and AM or PM tells them apart. The limit above keeps `hours`
    // below 24 for the 12-hour styles.
    const std::int32_t h12 = hours % 12 == 0 ? 12 : hours % 12;
    const char* half = hours < 12 ? "AM" : "PM";
    if (style_ == 3) return twoDigits(h12) + ':' + twoDigits(minutes) + half;
    return twoDigits(h12) + ':' + twoDigits(minutes) + ':' + twoDigits(seconds) + half;
}

std::string Picture::formatText(std::string_view text) const {
    return padded(text, static_cast<std::size_t>(width_));
}

// Date and time pictures go to their own parsers. The rest is read as an optional sign and "$",
// whole digits and, with two decimals, a fraction; the result is in the unit formatNumber takes,
// so "12.5" under a ".2" picture is 1250.
std::optional<std::int64_t> Picture::parseNumber(std::string_view text) const {
    switch (kind_) {
        case Kind::Date:
            return parseDate(text);
        case Kind::Time:
            return parseTime(text);
        case Kind::Text:
        case Kind::Number:
            break;
    }
    // A value the picture would show as '#' is not a value of this field; blank text is 0,
    // which N2.2 cannot show either.
    const auto showable = [this](i64 value) -> std::optional<i64> {
        // Formatting the value applies the same width and sign rules as display. The first
        // character is enough to tell, as a number that fits starts with a blank, a sign, "$" or a
        // digit.
        if (kind_ == Kind::Number && formatNumber(value).front() == '#') return std::nullopt;
        return value;
    };
    text = trimBlanks(text);
    if (text.empty()) return showable(0);
    std::size_t pos = 0;
    bool negative = false, sawDollar = false;
    // "-$12.50", "$-12.50", "$12.50" and "-12.50" are all taken.
    for (; pos < text.size() && (text[pos] == '-' || text[pos] == '$'); ++pos) {
        bool& seen = text[pos] == '-' ? negative : sawDollar;
        if (seen) return std::nullopt;
        seen = true;
    }
    // The sign flag matters for number pictures; a text picture takes a minus without one.
    if (negative && kind_ == Kind::Number && !signed_) return std::nullopt;
    if (sawDollar && !dollar_) return std::nullopt;
    // The magnitude, unsigned so that INT64_MIN reads back too; leading zeros are free.
    std::uint64_t magnitude = 0;
    int wholeDigits = 0, fractionDigits = 0;
    if (pos < text.size() && isDigit(text[pos])) {
        // The digit count has no real limit here, so "000000000000000000000012" is 12; the value
        // itself must still fit 64 bits.
        const auto whole = readDigits(text, pos, std::numeric_limits<int>::max(), &wholeDigits);
        if (!whole) return std::nullopt;
        magnitude = *whole;
    }
    if (decimals_ == 2) {
        std::uint64_t fraction = 0;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            // "12." is taken as 12.00. In "12.345" the read fails at the third decimal and leaves
            // `pos` there, so the test for leftover text below rejects it. A single decimal means
            // tenths: ".5" is 50.
            if (const auto f = readDigits(text, pos, 2, &fractionDigits))
                fraction = fractionDigits == 1 ? *f * 10 : *f;
        }
        if (__builtin_mul_overflow(magnitude, 100u, &magnitude) ||
            __builtin_add_overflow(magnitude, fraction, &magnitude))
            return std::nullopt;
    }
    // Rejects text without any digit, such as "-", "$" or ".", and anything left over, which
    // includes a "." under a picture without decimals.
    if (wholeDigits + fractionDigits == 0 || pos != text.size()) return std::nullopt;
    // The negative range reaches one further than the positive: 9223372036854775808 is accepted
    // with a minus sign and refused without.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<i64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    // The subtraction wraps in unsigned arithmetic, and the cast turns the result into the
    // negative value, INT64_MIN included.
    return showable(static_cast<i64>(negative ? 0 - magnitude : magnitude));
}

// Reads the parts in the order the picture's style gives, or in ISO order, then checks them
// together at the end. A date accepted here has a year in 1..9999, which is the range formatDate
// can show.
std::optional<std::int32_t> Picture::parseDate(std::string_view text) const {
    if (kind_ != Kind::Date) return std::nullopt;
    text = trimBlanks(text);
    if (text.empty()) return 0;
    std::size_t pos = 0;
    i64 month = 0, day = 0;
    std::optional<i64> year;
    int yearDigits = 0;
    if (text.size() > 4 && text[4] == '-') {  // ISO 8601, 2024-07-04, under every date picture
        const auto y = readDigits(text, pos, 4, &yearDigits);
        // `pos` needs no bounds test here: four digits were read, so it is 4, and the text is
        // known to be longer than that.
        if (!y || yearDigits != 4 || *y < 1 || text[pos++] != '-') return std::nullopt;
        const auto m = readDigits(text, pos, 2);
        if (!m || pos >= text.size() || text[pos++] != '-') return std::nullopt;
        const auto d = readDigits(text, pos, 2);
        if (!d) return std::nullopt;
        month = *m;
        day = *d;
        year = *y;
    } else if (style_ <= 2) {  // M/D/Y
        const auto m = readDigits(text, pos, 2);
        if (!m || pos >= text.size() || text[pos++] != '/') return std::nullopt;
        const auto d = readDigits(text, pos, 2);
        if (!d || pos >= text.size() || text[pos++] != '/') return std::nullopt;
        const auto y = readDigits(text, pos, 4, &yearDigits);
        if (!y) return std::nullopt;
        month = *m;
        day = *d;
        // A year of one or three digits leaves `year` empty, which the common check below rejects.
        // "7/4/24" gives 2024.
        year = typedYear(*y, yearDigits);
    } else {  // Month D, Y with a full or three-letter month name
        std::size_t end = pos;
        while (end < text.size() && toUpper(text[end]) >= 'A' && toUpper(text[end]) <= 'Z') ++end;
        const auto m = monthFromName(text.substr(pos, end - pos));
        pos = end;
        // Blanks and the comma are optional, so "Jul4,2024" and "July 4 2024" are both read.
        skipBlanks(text, pos);
        const auto d = readDigits(text, pos, 2);
        if (!m || !d) return std::nullopt;
        if (pos < text.size() && text[pos] == ',') ++pos;
        skipBlanks(text, pos);
        const auto y = readDigits(text, pos, 4, &yearDigits);
        if (!y) return std::nullopt;
        month = *m;
        day = *d;
        year = typedYear(*y, yearDigits);
    }
    if (pos != text.size() || !year) return std::nullopt;
    // The order matters: `year` is known to be set from the line above, and the month must be in
    // range before daysInMonth uses it as an index. February 29 passes in 2024 and fails in 2023.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(month, *year)) return std::nullopt;
    return dayOf(Year{*year}, Month{month}, MonthDay{day}).number;
}

// The picture's style plays no part: every time picture takes "13:05", "1:05 pm" and "13:05:09.5".
// Seconds that the picture does not show are still kept in the value.
std::optional<std::int32_t> Picture::parseTime(std::string_view text) const {
    if (kind_ != Kind::Time) return std::nullopt;
    text = trimBlanks(text);
    if (text.empty()) return 0;
    std::size_t pos = 0;
    const auto h = readDigits(text, pos, 2);
    if (!h || pos >= text.size() || text[pos++] != ':') return std::nullopt;
    const auto m = readDigits(text, pos, 2);
    if (!m) return std::nullopt;
    i64 seconds = 0, hundredths = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        const auto s = readDigits(text, pos, 2);
        if (!s) return std::nullopt;
        seconds = *s;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int n = 0;
            const auto c = readDigits(text, pos, 2, &n);
            if (!c) return std::nullopt;
            // One digit is tenths: ".5" is 50 hundredths, ".05" is 5.
            hundredths = n == 1 ? *c * 10 : *c;
        }
    }
    skipBlanks(text, pos);
    i64 hours = *h;
    const std::string_view rest = text.substr(pos);
    if (!rest.empty()) {
        const bool am = equalsIgnoringCase(rest, "AM"), pm = equalsIgnoringCase(rest, "PM");
        if (!am && !pm) return std::nullopt;
        // With AM or PM the hour must be one a 12-hour clock has, so "0:30 AM" and "13:00 PM" are
        // rejected.
        if (hours < 1 || hours > 12) return std::nullopt;
        // The remainder turns 12 into 0 first: 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
        hours = hours % 12 + (pm ? 12 : 0);
    }
    // Typed hours end at 23 under style 2 as well, although that style can show later ones.
    if (hours > 23 || *m > 59 || seconds > 59) return std::nullopt;
    // The closing 1 keeps midnight apart from 0, the blank time. 13:05:09.5 gives 47109 * 100 + 50
    // + 1 = 4710951, and the largest result, 8640000, fits 32 bits easily.
    return static_cast<std::int32_t>(((hours * 60 + *m) * 60 + seconds) * 100 + hundredths + 1);
}

}  // namespace rt
