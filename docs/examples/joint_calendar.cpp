// Days on which two markets are both open: a calendar whose holidays are those of the US
// federal calendar and those of TARGET together (a joint calendar that joins holidays). The
// toolbox has no joint-calendar type of its own yet; a calendar built from both sets of rules
// is the same thing.
#include <cstdio>
#include <vector>

#include <vok16w/vok16w.h>

int main() {
    std::vector<vok::HolidayRule> rules;
    for (const vok::HolidayRule& rule : vok::calendars::usFederalRules()) rules.push_back(rule);
    for (const vok::HolidayRule& rule : vok::calendars::targetRules()) rules.push_back(rule);
    const vok::BusinessCalendar both =
        vok::BusinessCalendar::create("1111100", {}, rules).value();

    // December 2024, Sunday 1 to Tuesday 31 (the end is not counted).
    const StandardDate first = vok::composeDate(12, 1, 2024), last = vok::composeDate(12, 31, 2024);
    const auto count = [&](const vok::BusinessCalendar& cal) {
        return vok::businessDayCount(first, last, cal).value();
    };
    std::printf("December 2024 to the 30th: US %d, TARGET %d, both open %d\n",
                count(vok::calendars::usFederal()), count(vok::calendars::target()), count(both));
    // The 25th is closed in both, the 26th in TARGET.
    const StandardDate next = vok::businessDayOffset(vok::composeDate(12, 24, 2024), 1,
                                                     vok::BusinessDayRoll::Raise, both).value();
    std::printf("the next day both are open after 24 December: %s\n", VOK_FmatDate(1, next).c_str());
}
