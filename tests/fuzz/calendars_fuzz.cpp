// The business calendars over any mask text, holiday list and rule fields, and any 32-bit
// dates, counts and rolls. A built calendar's holidays are sorted, single and on mask days;
// counts are antisymmetric; an offset lands on a business day exactly n business days on;
// the batch forms give what the scalar forms give.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "vok16w/calendars.h"

namespace {

using vok::BusinessDayRoll;
using vok::CalendarError;

// Ranges run past sensible values on purpose, such as month -1 to 14 and weekday 7, one past the
// last of the seven, so create has to deal with rules that make no sense.
vok::HolidayRule ruleFrom(FuzzedDataProvider& in) {
    vok::HolidayRule r;
    r.name = in.ConsumeRandomLengthString(16);
    r.kind = static_cast<vok::HolidayRule::Kind>(in.ConsumeIntegralInRange<int>(0, 3));
    r.month = in.ConsumeIntegralInRange<std::int32_t>(-1, 14);
    r.day = in.ConsumeIntegralInRange<std::int32_t>(-1, 32);
    r.observance = static_cast<vok::Observance>(in.ConsumeIntegralInRange<int>(0, 5));
    r.weekday = static_cast<vok::Weekday>(in.ConsumeIntegralInRange<int>(0, 7));
    r.nth = in.ConsumeIntegralInRange<std::int32_t>(-2, 6);
    r.easterOffset = in.ConsumeIntegralInRange<std::int32_t>(-400, 400);
    // Mostly short spans of years, so that a run builds its calendar quickly.
    r.firstYear = in.ConsumeIntegralInRange<std::int32_t>(-1, 10001);
    // Can end up to two years before the first year, giving an empty span: a first year of 2000
    // allows 1998 to 2300.
    r.lastYear = r.firstYear + in.ConsumeIntegralInRange<std::int32_t>(-2, 300);
    return r;
}

// A date near the range's ends or anywhere, NaT included.
StandardDate dateFrom(FuzzedDataProvider& in) {
    // The first two cases straddle the limits of the calendar range, from 9 days outside to 900
    // days inside. In the second the offset is subtracted, so -9 lands 9 days after the last date.
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return vok::kFirstCalendarDate + in.ConsumeIntegralInRange<std::int32_t>(-9, 900);
        case 1:
            return vok::kLastCalendarDate - in.ConsumeIntegralInRange<std::int32_t>(-9, 900);
        case 2:
            return in.ConsumeIntegral<std::int32_t>();
        default:
            return in.ConsumeIntegralInRange<std::int32_t>(61730, 109211);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string mask = in.ConsumeRandomLengthString(24);
    std::vector<StandardDate> listed(in.ConsumeIntegralInRange<std::size_t>(0, 40));
    for (auto& d : listed) d = dateFrom(in);
    std::vector<vok::HolidayRule> rules(in.ConsumeIntegralInRange<std::size_t>(0, 3));
    for (auto& r : rules) r = ruleFrom(in);

    const auto built = vok::BusinessCalendar::create(mask, listed, rules);
    // A refusal is a valid outcome for such input, provided it carries a real error code.
    if (!built) {
        FUZZ_CHECK(built.error() != CalendarError::None, "an error result without an error");
        return 0;
    }
    const vok::BusinessCalendar& cal = *built;
    const auto holidays = cal.holidays();
    for (std::size_t i = 0; i < holidays.size(); ++i) {
        // The strict comparison rules out duplicates as well as wrong order. The test for 0 comes
        // first because the first holiday has no predecessor.
        FUZZ_CHECK(i == 0 || holidays[i - 1] < holidays[i], "holidays out of order");
        // The remainder of a negative number is negative in C++, so 7 is added before the second
        // remainder: -3 becomes 4, while 71268 stays 1, a Monday.
        FUZZ_CHECK(cal.weekMask().contains(static_cast<vok::Weekday>(((holidays[i] % 7) + 7) % 7)),
                   "a holiday on a day the mask leaves out");
    }

    std::vector<StandardDate> a, b, offsetsOut, batchOut;
    std::vector<std::int32_t> ns;
    while (in.remaining_bytes() > 0 && a.size() < 64) {
        const StandardDate x = dateFrom(in), y = dateFrom(in);
        const auto n = in.ConsumeIntegralInRange<std::int32_t>(-5000, 5000);
        // Stored before any of the continues below, so dates that the scalar checks give up on
        // still reach the batch comparison.
        a.push_back(x);
        b.push_back(y);
        ns.push_back(n);
        const auto xy = vok::businessDayCount(x, y, cal);
        const auto yx = vok::businessDayCount(y, x, cal);
        // Must precede the next check, which reads yx on the strength of xy having a value.
        FUZZ_CHECK(xy.has_value() == yx.has_value(), "count defined one way only");
        if (xy) FUZZ_CHECK(*xy == -*yx, "count not antisymmetric");
        // An offset of 0 only rolls x forward to a business day. The move below needs such a
        // start, or the count from it would not have to equal n.
        const auto rolled = vok::businessDayOffset(x, 0, BusinessDayRoll::Forward, cal);
        if (!rolled || *rolled == vok::kNotADate) continue;
        FUZZ_CHECK(vok::isBusinessDay(*rolled, cal).value_or(false), "rolled onto no business day");
        const auto moved = vok::businessDayOffset(*rolled, n, BusinessDayRoll::Raise, cal);
        // The start is already a business day, so Raise has nothing to object to and leaving the
        // range is the one failure accepted here.
        if (!moved) {
            FUZZ_CHECK(moved.error() == CalendarError::ResultOutOfRange,
                       vok::calendarErrorMessage(moved.error()));
            continue;
        }
        FUZZ_CHECK(vok::isBusinessDay(*moved, cal).value_or(false), "moved onto no business day");
        // The start is counted and the end is not, so moving 5 business days on must count 5.
        // Moving 5 back must count -5, as the sign follows the direction.
        FUZZ_CHECK(vok::businessDayCount(*rolled, *moved, cal).value_or(-1) == n,
                   "an offset of n is not n business days on");
    }

    std::vector<std::int32_t> counts(a.size());
    (void)vok::businessDayCount(a, b, cal, counts);
    std::vector<StandardDate> dates(a.size());
    // One roll, drawn from 0 to 7, serves the whole batch, and the scalar calls below must use the
    // same one.
    const auto roll = static_cast<BusinessDayRoll>(in.ConsumeIntegralInRange<int>(0, 7));
    (void)vok::businessDayOffset(a, ns, roll, cal, dates);
    // An element whose scalar call fails must hold 0 in counts and kNotADate in dates, so one bad
    // date may not disturb its neighbours.
    for (std::size_t i = 0; i < a.size(); ++i) {
        FUZZ_CHECK(counts[i] == vok::businessDayCount(a[i], b[i], cal).value_or(0),
                   "batch count differs");
        FUZZ_CHECK(
            dates[i] == vok::businessDayOffset(a[i], ns[i], roll, cal).value_or(vok::kNotADate),
            "batch offset differs");
    }
    return 0;
}
