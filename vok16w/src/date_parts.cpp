// Date decomposition, the date parts and the query routines.

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "date_common.h"
#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "vok16w/dates.h"

// Five tables back to back, entries blank-padded to their table's width, no separators.
constexpr char VokDateNames[255] =
    "1st2nd3rd4th"
    "Sun  Mon  Tues Wed  ThursFri  Sat  "
    "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday "
    "JanFebMarAprMayJunJulAugSepOctNovDec"
    "January  February March    April    May      June     July     August   September"
    "October  November December ";

namespace vok {

using namespace detail;

namespace {

constexpr std::string_view kNames{VokDateNames, 254};
static_assert(std::char_traits<char>::length(VokDateNames) == 254,
              "the name literal must fill the table exactly");
static_assert(kNames.substr(kDayShortNames.at + 4 * 5, 5) == "Thurs");
static_assert(kNames.substr(kDayLongNames.at + 3 * 9, 9) == "Wednesday");
static_assert(kNames.substr(kMonShortNames.at, 3) == "Jan");
static_assert(kNames.substr(kMonLongNames.at + 8 * 9, 9) == "September");
static_assert(kNames.substr(kMonLongNames.at + 11 * 9, 9) == "December ");

// The table is the routines' own, byte for byte; its names are the runtime's, which every
// other text takes: a long entry is the name padded, a short one its first letters (the
// weekdays' as the table abbreviates them).
constexpr bool entryIs(NameTable table, std::size_t k, std::string_view name) {
    const std::string_view entry = kNames.substr(table.at + k * table.width, table.width);
    return entry.substr(0, name.size()) == name &&
           entry.find_first_not_of(' ', name.size()) == std::string_view::npos;
}
constexpr bool namesAreTheRuntimes() {
    constexpr std::size_t kDayShortLetters[7] = {3, 3, 4, 3, 5, 3, 3};  // "Tues", "Thurs"
    for (std::size_t d = 0; d < 7; ++d)
        if (!entryIs(kDayLongNames, d, rt::kWeekdayNames[d]) ||
            !entryIs(kDayShortNames, d, rt::abbreviated(rt::kWeekdayNames[d], kDayShortLetters[d])))
            return false;
    for (std::size_t m = 0; m < 12; ++m)
        if (!entryIs(kMonLongNames, m, rt::kMonthNames[m]) ||
            !entryIs(kMonShortNames, m, rt::abbreviated(rt::kMonthNames[m])))
            return false;
    return true;
}
static_assert(namesAreTheRuntimes());

// Each table's entries again, every one at the start of a 16-byte block: a name is then
// one 16-byte copy into its field's block (FixedText::asciiBlock16).
template <std::size_t Count>
constexpr auto blocksOf(NameTable table) {
    std::array<std::array<char, 16>, Count> blocks{};
    for (std::size_t k = 0; k < Count; ++k)
        for (std::size_t i = 0; i < 16; ++i)
            blocks[k][i] = i < table.width ? kNames[table.at + k * table.width + i] : ' ';
    return blocks;
}
constexpr auto kQtrBlocks = blocksOf<4>(kQtrNames);
constexpr auto kDayShortBlocks = blocksOf<7>(kDayShortNames);
constexpr auto kDayLongBlocks = blocksOf<7>(kDayLongNames);
constexpr auto kMonShortBlocks = blocksOf<12>(kMonShortNames);
constexpr auto kMonLongBlocks = blocksOf<12>(kMonLongNames);
static_assert(std::string_view(kMonLongBlocks[8].data(), 9) == "September");

[[gnu::always_inline]] inline void putBlock(char* field, const std::array<char, 16>& block) noexcept {
    std::memcpy(field, block.data(), 16);
}

// "00" to "99", two characters each.
constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// ".001" to ".366", four characters for each day of the year: the Julian text's tail.
constexpr auto kDayOfYearTexts = [] {
    std::array<char, 4 * 367> t{};
    for (std::size_t d = 0; d < 367; ++d) {
        t[4 * d] = '.';
        t[4 * d + 1] = static_cast<char>('0' + d / 100);
        t[4 * d + 2] = static_cast<char>('0' + d / 10 % 10);
        t[4 * d + 3] = static_cast<char>('0' + d % 10);
    }
    return t;
}();
static_assert(kDayOfYearTexts[4 * 43 + 2] == '4' && kDayOfYearTexts[4 * 366 + 1] == '3');

// The divisions by 7 below as multiplications, exact over every accepted day and day of the
// year.
constexpr std::uint32_t weeksOfDay(std::uint32_t date) noexcept {
    return static_cast<std::uint32_t>((std::uint64_t{date} * 149797) >> 20);
}
constexpr std::uint32_t weeksOfDayOfYear(std::uint32_t dayOfYr) noexcept {
    return (dayOfYr * 9363) >> 16;
}
static_assert([] {
    for (std::uint32_t d = 0; d <= 109211; ++d)
        if (weeksOfDay(d) != d / 7 || (d <= 366 && weeksOfDayOfYear(d) != d / 7)) return false;
    return true;
}());

// Numbers 0, texts blank: out of line, so the accepted dates' path keeps a small frame.
[[gnu::noinline, gnu::cold]] void clearParts(StandardDate date, DateParts& p) noexcept {
    DateParts cleared;
    cleared.date = date;
    p = std::move(cleared);
}

// The decomposition, written once for the value form and the shared parts: it stores each
// value straight into `p`.
// Not SLP-vectorized: packing the numbers into vector registers for wider stores costs more
// instructions than the stores it saves.
#define VOK_PLAIN_STORES gnu::optimize("no-tree-slp-vectorize")
[[gnu::always_inline, VOK_PLAIN_STORES]] inline void decomposeInto(StandardDate date,
                                                                    DateParts& p) noexcept {
    if (VOK_DateValid(date) != 0) [[unlikely]] {
        clearParts(date, p);
        return;
    }
    // The text fields first, while little else is live: each check is a compare, and the
    // writes below cannot move their bytes.
    char* const qtrText = p.qtrText.asciiBlock16();
    char* const julian = p.julian.asciiChars().data();
    char* const dayShort = p.dayShort.asciiBlock16();
    char* const dayLong = p.dayLong.asciiBlock16();
    char* const monShort = p.monShort.asciiBlock16();
    char* const monLong = p.monLong.asciiBlock16();
    // The toolbox's leap rule (divisible by 4, not 1900) is the Gregorian one over the
    // accepted years, so the calendar's leap serves.
    const rt::CivilDay c = rt::civilDayOfModern(date);
    const auto month = static_cast<std::uint32_t>(c.date.month);   // [1, 12]
    const auto dayOfYr = static_cast<std::uint32_t>(c.dayOfYear);  // [1, 366]
    const auto year = static_cast<std::uint32_t>(c.date.year);     // [1801, 2099]
    const auto day = static_cast<std::uint32_t>(date);  // an accepted day is positive
    const std::uint32_t wd = day - 7 * weeksOfDay(day);    // [0, 6]
    // Decimal rounding of doy / 7 + 0.5 and the whole part of month / 3 + 0.67, in
    // integers; a test checks both against the decimal forms.
    const std::uint32_t qtr = (month + 2) / 3;  // [1, 4]
    p.date = date;
    p.month = c.date.month;
    p.day = c.date.day;
    p.year = c.date.year;
    p.leap = c.leap;
    p.week = static_cast<std::int32_t>(weeksOfDayOfYear(dayOfYr) + 1);  // [1, 53]
    p.qtr = static_cast<std::int32_t>(qtr);
    putBlock(qtrText, kQtrBlocks[qtr - 1]);
    p.daysLeft = 365 + c.leap - c.dayOfYear;  // [0, 365]
    p.dayOfYr = c.dayOfYear;
    p.daysInMn = rt::daysInMonth(c.date.month, c.leap);
    p.dayOfWk = static_cast<std::int32_t>(wd);
    p.dos = dosDate(c.date.year, c.date.month, c.date.day);
    // Last two digits of the four-digit year (N4), ".", day of year with zeros (N03).
    std::memcpy(julian, kDigitPairs + 2 * (year % 100), 2);
    std::memcpy(julian + 2, kDayOfYearTexts.data() + 4 * dayOfYr, 4);
    putBlock(dayShort, kDayShortBlocks[wd]);
    putBlock(dayLong, kDayLongBlocks[wd]);
    putBlock(monShort, kMonShortBlocks[month - 1]);
    putBlock(monLong, kMonLongBlocks[month - 1]);
}

// The common frame of every query: the parts stored, then the low 16 bits of one answer
// from them, or 0 while an error is pending.
template <typename Answer>
[[gnu::always_inline]] inline std::int16_t query(StandardDate date, Answer answer) noexcept {
    decomposeInto(date, sharedDateParts);
    if (errorPending()) return 0;
    return static_cast<std::int16_t>(answer(sharedDateParts));
}

}  // namespace

DateParts detail::sharedDateParts;

DosDate dosDate(std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
    // 64 bits: the clock may hand over a day millions of years away.
    const std::int64_t packed =
        std::int64_t{day} + std::int64_t{month} * 32 + (std::int64_t{year} - 1980) * 512;
    return static_cast<DosDate>(static_cast<std::uint64_t>(packed) & 0xFFFFu);
}

DosDate dosDateOf(StandardDate date) noexcept {
    if (VOK_DateValid(date) != 0) return 0;
    const rt::CivilDate c = rt::civilDayOfModern(date).date;
    return dosDate(c.year, c.month, c.day);
}

[[VOK_PLAIN_STORES]] DateParts decomposeDate(StandardDate date) noexcept {
    DateParts p;
    decomposeInto(date, p);
    return p;
}

}  // namespace vok

using vok::DateParts;

std::uint8_t VOK_DateValid(StandardDate DateIn) {
    constexpr StandardDate kFirstDay = 4;      // 1 January 1801
    constexpr StandardDate kLastDay = 109211;  // 31 December 2099
    return (DateIn >= kFirstDay && DateIn <= kLastDay) ? 0 : 1;
}

[[VOK_PLAIN_STORES]] void VOK_DateParm(StandardDate Date) {
    vok::decomposeInto(Date, vok::detail::sharedDateParts);
}

std::int16_t VOK_DayOfWkN(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.dayOfWk; });
}
std::int16_t VOK_IsAWkDay(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.businessDay(); });
}
std::int16_t VOK_LeapYear(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.leap; });
}
std::int16_t VOK_IsLastDy(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.lastDay(); });
}
std::int16_t VOK_DaysInMn(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.daysInMn; });
}
std::int16_t VOK_DayOfYr(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.dayOfYr; });
}
std::int16_t VOK_WeekOfYr(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.week; });
}
std::int16_t VOK_QtrOfYr(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.qtr; });
}
std::int16_t VOK_DaysLfYr(StandardDate DateIn) {
    return vok::query(DateIn, [](const DateParts& p) { return p.daysLeft; });
}

// An omitted date is the clock's today.
std::int16_t VOK_DayOfWkN() {
    return VOK_DayOfWkN(rt::today());
}
std::int16_t VOK_IsAWkDay() {
    return VOK_IsAWkDay(rt::today());
}
std::int16_t VOK_LeapYear() {
    return VOK_LeapYear(rt::today());
}
std::int16_t VOK_IsLastDy() {
    return VOK_IsLastDy(rt::today());
}
std::int16_t VOK_DaysInMn() {
    return VOK_DaysInMn(rt::today());
}
std::int16_t VOK_DayOfYr() {
    return VOK_DayOfYr(rt::today());
}
std::int16_t VOK_WeekOfYr() {
    return VOK_WeekOfYr(rt::today());
}
std::int16_t VOK_QtrOfYr() {
    return VOK_QtrOfYr(rt::today());
}
std::int16_t VOK_DaysLfYr() {
    return VOK_DaysLfYr(rt::today());
}

DosDate VOK_CDateDos(StandardDate StdDate) {
    DateParmDate = StdDate;
    if (VOK_DateValid(StdDate) != 0) return 0;  // DateParmDos keeps its value
    DateParmDos = vok::dosDateOf(StdDate);
    return DateParmDos;
}

DosDate VOK_CDateDos() {
    const StandardDate date = rt::today();  // taken as it is, without a validity test
    DateParmDate = date;
    const rt::CivilDate civil = rt::civilFromDays(date);
    DateParmDos = vok::dosDate(civil.year, civil.month, civil.day);
    return DateParmDos;
}
