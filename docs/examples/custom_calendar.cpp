// A calendar of one's own: a firm that works Monday to Friday, closes on New Year's Day (moved
// off a weekend), on the last Monday of May, on Good Friday and over one inventory day.
#include <cstdio>
#include <vector>

#include <vok16w/vok16w.h>

// composeDate takes the month, the day and the year, as the toolbox's VOK_Date does.
StandardDate day(int year, int month, int dayOfMonth) {
    return vok::composeDate(month, dayOfMonth, year);
}

int main() {
    using vok::HolidayRule;
    const std::vector<HolidayRule> rules = {
        HolidayRule::fixed("New Year's Day", 1, 1, vok::Observance::NearestWorkday),
        HolidayRule::nthWeekday("Founders' Day", 5, vok::Weekday::Monday, -1),
        HolidayRule::easter("Good Friday", -2),
    };
    const std::vector<StandardDate> closures = {day(2024, 8, 16)};  // inventory
    const vok::CalendarResult<vok::BusinessCalendar> firm =
        vok::BusinessCalendar::create("Mon Tue Wed Thu Fri", closures, rules);
    if (!firm) {
        const std::string_view why = vok::calendarErrorMessage(firm.error());
        std::printf("%.*s\n", static_cast<int>(why.size()), why.data());
        return 1;
    }
    const StandardDate march = day(2024, 3, 1), april = day(2024, 4, 1);
    std::printf("business days in March 2024: %d\n",
                vok::businessDayCount(march, april, *firm).value());
    // Thursday 28 March 2024, one business day on: Good Friday and the weekend are skipped.
    const StandardDate next =
        vok::businessDayOffset(day(2024, 3, 28), 1, vok::BusinessDayRoll::Raise, *firm).value();
    std::printf("after Thursday 28 March 2024: %s\n", VOK_FmatDate(1, next).c_str());
    std::printf("16 August 2024 is a business day: %s\n",
                vok::isBusinessDay(day(2024, 8, 16), *firm).value() ? "yes" : "no");
}
