// Date texts: day and month names, the formatted date and the Julian text.

#include <string>
#include <string_view>

#include "date_common.h"
#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "runtime/text.h"
#include "vok16w/dates.h"
#include "vok16w/strings.h"

namespace vok {

using namespace detail;

std::string_view dayName(Form form, StandardDate date) noexcept {
    if (VOK_DateValid(date) != 0) return {};
    const NameTable table = form == Form::Long ? kDayLongNames : kDayShortNames;
    return rt::trimRight(nameEntry(table, static_cast<std::uint32_t>(rt::weekday(date))));
}

std::string_view monthName(Form form, StandardDate date) noexcept {
    if (VOK_DateValid(date) != 0) return {};
    const NameTable table = form == Form::Long ? kMonLongNames : kMonShortNames;
    const auto month = static_cast<std::uint32_t>(rt::civilDayOfModern(date).date.month);
    return rt::trimRight(nameEntry(table, month - 1));
}

std::string formattedDate(Form form, StandardDate date) {
    // A rejected date has no names, day 0 and year 0; the text is built all the same.
    const DateParts p = decomposeDate(date);
    const bool isLong = form == Form::Long;
    const std::string day = rt::leftJustify(pictureN2().formatNumber(p.day));
    std::string text;
    text += isLong ? p.dayLong.trimmed() : p.dayShort.trimmed();
    text += ' ';
    text += isLong ? p.monLong.trimmed() : p.monShort.trimmed();
    text += ' ';
    text += rt::trimRight(day);
    text += ", ";
    text += pictureN4().formatNumber(p.year);
    const FixedText<65> work(text);  // the working text
    return VOK_CapsStr(work.trimmed());
}

std::string julianText(StandardDate date) {
    return decomposeDate(date).julian.str();
}

}  // namespace vok

// Each routine fills the date parts, then answers from its pure form; while an error is
// pending the answer is empty (for VOK_FmatDate the capitalisation of a blank text).

std::string VOK_DayOfWk(std::uint8_t Form, StandardDate DateIn) {
    VOK_DateParm(DateIn);
    if (vok::detail::errorPending()) return {};
    return std::string(vok::dayName(vok::formOf(Form), DateIn));
}

std::string VOK_MonOfYr(std::uint8_t Form, StandardDate DateIn) {
    VOK_DateParm(DateIn);
    if (vok::detail::errorPending()) return {};
    return std::string(vok::monthName(vok::formOf(Form), DateIn));
}

std::string VOK_FmatDate(std::uint8_t Form, StandardDate DateIn) {
    VOK_DateParm(DateIn);
    if (vok::detail::errorPending()) return VOK_CapsStr({});
    return vok::formattedDate(vok::formOf(Form), DateIn);
}

std::string VOK_JulDate(StandardDate DateIn) {
    VOK_DateParm(DateIn);
    if (vok::detail::errorPending()) return {};
    return vok::julianText(DateIn);
}

std::string VOK_DayOfWk(std::uint8_t Form) {
    return VOK_DayOfWk(Form, rt::today());
}
std::string VOK_MonOfYr(std::uint8_t Form) {
    return VOK_MonOfYr(Form, rt::today());
}
std::string VOK_FmatDate(std::uint8_t Form) {
    return VOK_FmatDate(Form, rt::today());
}
std::string VOK_JulDate() {
    return VOK_JulDate(rt::today());
}
