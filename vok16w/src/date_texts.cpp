// Date texts: day and month names, the formatted date and the Julian text.

#include <string>
#include <string_view>

#include "date_common.h"
#include "runtime/text.h"
#include "vok16w/dates.h"
#include "vok16w/strings.h"

namespace {

using vok::detail::pictureN2;
using vok::detail::pictureN4;
using vok::detail::storeAndDecompose;

bool longForm(std::optional<std::uint8_t> form) {
    return !form || *form == 1;
}

}  // namespace

std::string VOK_DayOfWk(std::optional<std::uint8_t> Form, std::optional<StandardDate> DateIn) {
    if (!storeAndDecompose(DateIn)) return {};
    return std::string(longForm(Form) ? DateParmDayLong.trimmed() : DateParmDayShort.trimmed());
}

std::string VOK_MonOfYr(std::optional<std::uint8_t> Form, std::optional<StandardDate> DateIn) {
    if (!storeAndDecompose(DateIn)) return {};
    return std::string(longForm(Form) ? DateParmMonLong.trimmed() : DateParmMonShort.trimmed());
}

std::string VOK_FmatDate(std::optional<std::uint8_t> Form, std::optional<StandardDate> DateIn) {
    FixedText<65> work;
    if (storeAndDecompose(DateIn)) {
        const bool isLong = longForm(Form);
        // A rejected date has no names, day 0 and year 0; the text is built all the same.
        const std::string day = rt::leftJustify(pictureN2().formatNumber(DateParmDay));
        std::string text;
        text += isLong ? DateParmDayLong.trimmed() : DateParmDayShort.trimmed();
        text += ' ';
        text += isLong ? DateParmMonLong.trimmed() : DateParmMonShort.trimmed();
        text += ' ';
        text += rt::trimRight(day);
        text += ", ";
        text += pictureN4().formatNumber(DateParmYear);
        work = text;
    }
    return VOK_CapsStr(work.trimmed());
}

std::string VOK_JulDate(std::optional<StandardDate> DateIn) {
    if (!storeAndDecompose(DateIn)) return {};
    return DateParmJulian.str();
}
