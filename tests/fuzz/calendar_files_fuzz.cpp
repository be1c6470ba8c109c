// Calendar definitions: any text, and definitions made of random rules, week-mask periods,
// one-off days and working days. Nothing crashes; a text refused names its place; a calendar
// read agrees with a day-by-day walk of its days (counts, offsets, the batch forms, the
// holidays it lists) and reads back from its definition as an equal calendar.

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "vok16w/calendars.h"

namespace {

// Both this list and the seven observances below are drawn from by index 0 to 6, so a change in
// either length needs the matching ranges in randomDefinition changed too.
constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kObserve[] = {"none",           "next_workday",     "previous_workday",
                                    "nearest_workday", "sunday_to_monday", "next_monday",
                                    "substitute"};

// Pads numbers below ten with a zero: 5 gives 05 and 13 stays 13. Callers pass nothing negative.
std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Month 0 to 13 and day 0 to 32 go one past the real limits on both sides, so texts such as 13-05
// or 02-00 also reach the parser.
std::string dayText(FuzzedDataProvider& in) {
    return "\"" + twoDigits(in.ConsumeIntegralInRange(0, 13)) + "-" +
           twoDigits(in.ConsumeIntegralInRange(0, 32)) + "\"";
}

// The day stops at 28, so the date exists in any month of any year.
std::string isoDate(int year, FuzzedDataProvider& in) {
    return std::to_string(year) + "-" + twoDigits(in.ConsumeIntegralInRange(1, 12)) + "-" +
           twoDigits(in.ConsumeIntegralInRange(1, 28));
}

std::string mask(FuzzedDataProvider& in) {
    std::string m;
    for (int i = 0; i < 7; ++i) m += in.ConsumeBool() ? '1' : '0';
    return "\"" + m + "\"";
}

// A definition of random parts, mostly well formed, in the years 2000 to 2030.
std::string randomDefinition(FuzzedDataProvider& in) {
    // These keys belong to the calendar itself, so they come before the first table header; a key
    // written after [[holiday]] would belong to that table.
    std::string t = "code = \"F\"\ntitle = \"F\"\nkind = \"country\"\n";
    if (in.ConsumeBool()) t += "since = 2005\nreach = 2025\n";
    if (in.ConsumeBool()) {
        t += "weekmask = " + mask(in) + "\n";
    } else {
        // The two periods meet without gap or overlap: a split of 2010 ends the first on
        // 2009-12-31 and starts the second on 2010-01-01.
        const int split = in.ConsumeIntegralInRange(2001, 2029);
        t += "weekmask = [ { days = " + mask(in) + ", until = " + std::to_string(split - 1) +
             "-12-31 }, { days = " + mask(in) + ", from = " + std::to_string(split) + "-01-01 } ]\n";
    }
    const int rules = in.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < rules; ++i) {
        t += "[[holiday]]\nname = \"r" + std::to_string(i) + "\"\nid = \"r" + std::to_string(i) + "\"\n";
        switch (in.ConsumeIntegralInRange(0, 10)) {
            case 0:
                t += "date = " + dayText(in) + "\n";
                break;
            case 1:
                t += "month = " + std::to_string(in.ConsumeIntegralInRange(1, 12)) + "\nweekday = \"" +
                     kWeekdays[in.ConsumeIntegralInRange(0, 6)] + "\"\nnth = " +
                     std::to_string(in.ConsumeIntegralInRange(-1, 5)) + "\n";
                break;
            case 2:
                // The quote that closes the weekday opens both alternatives, so each has to keep
                // it.
                t += std::string("weekday = \"") + kWeekdays[in.ConsumeIntegralInRange(0, 6)] +
                     (in.ConsumeBool() ? "\"\non_or_after = " : "\"\non_or_before = ") + dayText(in) + "\n";
                break;
            case 3:
                t += (in.ConsumeBool() ? "easter = " : "orthodox_easter = ") +
                     std::to_string(in.ConsumeIntegralInRange(-60, 60)) + "\n";
                break;
            case 4:
                // The upper bound is one past the last id. With 3 rules the ids are r0 to r2, so
                // r3 names no rule, and a rule may also name itself or a later one.
                t += "relative_to = \"r" + std::to_string(in.ConsumeIntegralInRange(0, rules)) +
                     "\"\noffset = " + std::to_string(in.ConsumeIntegralInRange(-3, 3)) + "\n";
                break;
            case 5:
                t += "chinese = " + dayText(in) + "\n";
                break;
            case 6:
                t += "islamic = " + dayText(in) + (in.ConsumeBool() ? "\nislamic_variant = \"civil\"\n" : "\n");
                break;
            case 7:
                t += "hebrew = \"Nisan " + std::to_string(in.ConsumeIntegralInRange(0, 31)) + "\"\n";
                break;
            case 8:
                t += in.ConsumeBool() ? "equinox = \"march\"\n" : "equinox = \"september\"\n";
                break;
            case 9:
                t += "between_holidays = true\n";
                break;
            default:
                t += "date = " + dayText(in) + "\nobserve = \"substitute\"\nsubstitute_when = [\"" +
                     kWeekdays[in.ConsumeIntegralInRange(0, 6)] + "\", \"holiday\"]\n";
        }
        // The default case above has already written an observe key, so after it this can put the
        // key in the same table a second time.
        if (in.ConsumeBool()) t += std::string("observe = \"") + kObserve[in.ConsumeIntegralInRange(0, 6)] + "\"\n";
        if (in.ConsumeBool()) t += "length = " + std::to_string(in.ConsumeIntegralInRange(0, 4)) + "\n";
        // One year beyond 2000 to 2030 on either side, so a rule may start before or after the
        // years the other parts use.
        if (in.ConsumeBool()) t += "first_year = " + std::to_string(in.ConsumeIntegralInRange(1999, 2031)) + "\n";
        if (in.ConsumeBool()) t += in.ConsumeBool() ? "only_if = \"business_day\"\n" : "only_if = \"weekday\"\n";
        if (in.ConsumeBool()) t += "confirmed_until = 2012\n";
    }
    const int entries = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < entries; ++i) {
        // Dates are drawn independently, so two entries can fall on the same day, even as a
        // one-off holiday and a working day.
        const std::string when = isoDate(in.ConsumeIntegralInRange(2000, 2030), in);
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0:
                t += "[[one_off]]\ndate = " + when + "\nname = \"o\"\n";
                break;
            case 1:
                t += "[[working_day]]\ndate = " + when + "\n";
                break;
            case 2:
                t += "[[removed]]\ndate = " + when + "\n";
                break;
            default:
                t += "[[moved]]\nfrom = " + when + "\nto = " + isoDate(2015, in) + "\n";
        }
    }
    return t;
}

// Asks the scalar isBusinessDay about each day of a fixed window, then derives from those answers
// alone what counts and offsets must be. The batch forms are compared with the scalar forms at the
// end, on the same samples.
void checkAgainstWalk(const vok::BusinessCalendar& cal, FuzzedDataProvider& in) {
    constexpr StandardDate kFirst = 80357;  // 1 January 2021
    // Four years with one leap day: 4 * 365 + 1.
    constexpr StandardDate kDays = 1461;
    std::vector<bool> business(kDays);
    // Holds, for each day, how many business days of the window come before it. The extra element
    // serves an end date just past the last day, which the samples below can draw.
    std::vector<int> before(kDays + 1);
    std::vector<StandardDate> days;
    for (StandardDate i = 0; i < kDays; ++i) {
        // Stored before the day itself is added, so a day never counts itself. If days 0, 1 and 3
        // are business days and 2 is not, before starts 0, 1, 2, 2, 3.
        before[static_cast<std::size_t>(i)] = static_cast<int>(days.size());
        business[static_cast<std::size_t>(i)] = vok::isBusinessDay(kFirst + i, cal).value();
        if (business[static_cast<std::size_t>(i)]) days.push_back(kFirst + i);
    }
    before[kDays] = static_cast<int>(days.size());
    // The holidays it lists are no business days.
    for (const auto& h : vok::holidaysBetween(kFirst, kFirst + kDays, cal).value())
        FUZZ_CHECK(!business[static_cast<std::size_t>(h.date - kFirst)], std::to_string(h.date));
    std::vector<StandardDate> as, bs;
    std::vector<std::int32_t> ns;
    for (int i = 0; i < 64 && in.remaining_bytes() > 0; ++i) {
        const StandardDate a = in.ConsumeIntegralInRange<StandardDate>(0, kDays);
        const StandardDate b = in.ConsumeIntegralInRange<StandardDate>(0, kDays);
        as.push_back(kFirst + a);
        bs.push_back(kFirst + b);
        // The start day counts and the end day does not. In the example above, from 1 to 3 gives 2
        // - 1 = 1; from 3 to 1 gives -1.
        const int expected = before[static_cast<std::size_t>(b)] - before[static_cast<std::size_t>(a)];
        FUZZ_CHECK(vok::businessDayCount(kFirst + a, kFirst + b, cal).value() == expected,
                   std::to_string(a) + " " + std::to_string(b));
        // Also the index in days of the first business day on or after a, which is where a Forward
        // roll lands. In the example, a = 2 gives k = 2 and days[2] is day 3; with n = -1 the
        // result is days[1], day 1.
        const int k = before[static_cast<std::size_t>(a)];
        const std::int32_t n = in.ConsumeIntegralInRange(-20, 20);
        ns.push_back(n);
        // Only results inside the window can be looked up in days. A calendar without business
        // days there leaves days empty, so this is never true for it. The day just past the window
        // was not walked and is left out.
        if (k + n >= 0 && k + n < static_cast<int>(days.size()) && a < kDays) {
            const auto got = vok::businessDayOffset(kFirst + a, n, vok::BusinessDayRoll::Forward, cal);
            FUZZ_CHECK(got && *got == days[static_cast<std::size_t>(k + n)],
                       std::to_string(a) + " " + std::to_string(n));
        }
    }
    std::vector<std::int32_t> counts(as.size());
    std::vector<StandardDate> moved(as.size());
    // A plain array, because std::vector<bool> packs its bits and cannot supply the contiguous
    // bools that the span needs.
    std::unique_ptr<bool[]> flags(new bool[as.size()]);
    (void)vok::businessDayCount(as, bs, cal, counts);
    (void)vok::businessDayOffset(as, ns, vok::BusinessDayRoll::Forward, cal, moved);
    (void)vok::isBusinessDay(as, cal, std::span<bool>(flags.get(), as.size()));
    // Covers the samples whose offset left the window too. Where the scalar form gives an error,
    // the batch element must be 0, kNotADate or false.
    for (std::size_t i = 0; i < as.size(); ++i) {
        FUZZ_CHECK(counts[i] == vok::businessDayCount(as[i], bs[i], cal).value_or(0), std::to_string(i));
        FUZZ_CHECK(moved[i] == vok::businessDayOffset(as[i], ns[i], vok::BusinessDayRoll::Forward, cal)
                                   .value_or(vok::kNotADate),
                   std::to_string(i));
        FUZZ_CHECK(flags[i] == vok::isBusinessDay(as[i], cal).value_or(false), std::to_string(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // One bit chooses between raw text, which mostly exercises refusals, and a built definition,
    // which gets further into the rules.
    const bool raw = in.ConsumeBool();
    const std::string text = raw ? in.ConsumeRandomLengthString(4096) : randomDefinition(in);
    const vok::DefinitionResult r = vok::parseCalendar(text, "fuzz");
    if (!r) {
        // The prefix is the source name passed to parseCalendar. Searching backwards from position
        // 0 tests only the start of the message.
        FUZZ_CHECK(r.error.rfind("fuzz:", 0) == 0, r.error);
        return 0;
    }
    // The definition made from the calendar (an edit drops the text it was read from).
    const vok::BusinessCalendar made = r->withHolidays({}).value();
    const vok::DefinitionResult again = vok::parseCalendar(made.definition(), "fuzz");
    // The calendar is dereferenced only after the second read is known to have succeeded.
    FUZZ_CHECK(again && *again.calendar == made, fuzz::shown(made.definition()) + " " + again.error);
    // Uses the original reading, and draws its samples from whatever input the text left over.
    checkAgainstWalk(*r.calendar, in);
    return 0;
}
