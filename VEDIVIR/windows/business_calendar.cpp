// The business calendar window: a calendar (Monday to Friday, US federal, TARGET or a typed
// weekend mask), two dates and a count, and every calendar routine's answer for them. The
// bindings are the fill after opening and the recompute table, as in the other routine
// windows; typing a mask picks the typed-mask calendar, and the mask field always shows the
// mask of the calendar in use. A count that has no answer (a bad mask) shows nothing.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "runtime/fixed_text.h"
#include "runtime/packed.h"
#include "vok16w/calendars.h"
#include "windows.h"
#include "windows/business_calendar.h"

namespace vedivir {
namespace {

constexpr std::string_view kUsFederal = "US federal";
constexpr std::string_view kTarget = "TARGET";
constexpr std::string_view kTypedMask = "Week mask typed in";

// "Thu 2024-07-04": the weekday and the date, for any year the calendars accept.
std::string dateText(StandardDate date) {
    const std::string_view day = rt::abbreviated(rt::kWeekdayNames[rt::weekday(date)]);
    const rt::CivilDate c = rt::civilFromDays(date);
    char text[32];
    std::snprintf(text, sizeof text, "%.*s %04d-%02d-%02d", static_cast<int>(day.size()),
                  day.data(), c.year, c.month, c.day);
    return text;
}

// A count right-aligned in its 13 characters, as a number field shows it; blank without one.
std::string countAnswer(const vok::CalendarResult<std::int32_t>& r) {
    if (!r) return "";
    const std::string digits = std::to_string(*r);
    return std::string(digits.size() < 13 ? 13 - digits.size() : 0, ' ') + digits;
}

// A date, or what stands in its place: NaT, or the error in a few words.
std::string dateAnswer(const vok::CalendarResult<StandardDate>& r) {
    if (r) return *r == vok::kNotADate ? "NaT" : dateText(*r);
    switch (r.error()) {
        case vok::CalendarError::NotBusinessDay:
            return "not a business day";
        case vok::CalendarError::ResultOutOfRange:
            return "beyond the year 9999";
        default:
            return "";
    }
}

class BusinessCalendarWindow final
    : public TableWindow<defs::kBusinessCalendar, "BusinessCalendar"> {
  public:
    BusinessCalendarWindow() : TableWindow("Calendar") {}

  private:
    std::vector<Binding> bindings() override {
        const auto begin = [this] { return rt::unpackDate(beginDate_); };
        const auto end = [this] { return rt::unpackDate(endDate_); };
        const auto offset = [this, begin](vok::BusinessDayRoll roll) {
            return [this, begin, roll] {
                return cal_ ? dateAnswer(vok::businessDayOffset(begin(), count_, roll, *cal_))
                            : std::string();
            };
        };
        const auto yesNo = [this](StandardDate d) -> std::string {
            if (!cal_) return "";
            return vok::isBusinessDay(d, *cal_).value_or(false) ? "Yes" : "No";
        };
        using R = vok::BusinessDayRoll;
        std::vector<Binding> rows = {
            input("Calendar", calendar_, std::string(kUsFederal)),
            input("WeekMask", mask_, std::string("1111100")),
            input("BeginDate", beginDate_, [] { return rt::today(); }),
            input("EndDate", endDate_, [] { return rt::today() + 30; }),
            input("Count", count_, std::int32_t{10}),
            run({"Calendar", "WeekMask"},
                [this] {
                    cal_ = chosenCalendar();
                    // The field shows the mask in use: a chosen calendar's own replaces one
                    // typed for another.
                    if (cal_ && calendar_.trimmed() != kTypedMask) mask_ = cal_->weekMask().text();
                }),
            result("Problem", problem_, {"Calendar", "WeekMask"},
                   [this] {
                       return cal_ ? std::string()
                                   : std::string(vok::calendarErrorMessage(cal_.error()));
                   }),
            result("CountResult", countResult_, {"Calendar", "WeekMask", "BeginDate", "EndDate"},
                   [this, begin, end] {
                       return cal_ ? countAnswer(vok::businessDayCount(begin(), end(), *cal_))
                                   : std::string();
                   }),
            result("NetworkDays", networkDays_, {"Calendar", "WeekMask", "BeginDate", "EndDate"},
                   [this, begin, end] {
                       return cal_ ? countAnswer(vok::networkDays(begin(), end(), *cal_))
                                   : std::string();
                   }),
            result("BeginBusiness", beginBusiness_, {"Calendar", "WeekMask", "BeginDate"},
                   [yesNo, begin] { return yesNo(begin()); }),
            result("EndBusiness", endBusiness_, {"Calendar", "WeekMask", "EndDate"},
                   [yesNo, end] { return yesNo(end()); }),
            result("Workday", workday_, {"Calendar", "WeekMask", "BeginDate", "Count"},
                   [this, begin] {
                       return cal_ ? dateAnswer(vok::workday(begin(), count_, *cal_))
                                   : std::string();
                   }),
            result("Raise", raise_, {"Calendar", "WeekMask", "BeginDate", "Count"},
                   offset(R::Raise)),
            result("NaT", nat_, {"Calendar", "WeekMask", "BeginDate", "Count"}, offset(R::NaT)),
            result("Following", following_, {"Calendar", "WeekMask", "BeginDate", "Count"},
                   offset(R::Following)),
            result("Preceding", preceding_, {"Calendar", "WeekMask", "BeginDate", "Count"},
                   offset(R::Preceding)),
            result("ModifiedFollowing", modifiedFollowing_,
                   {"Calendar", "WeekMask", "BeginDate", "Count"}, offset(R::ModifiedFollowing)),
            result("ModifiedPreceding", modifiedPreceding_,
                   {"Calendar", "WeekMask", "BeginDate", "Count"}, offset(R::ModifiedPreceding)),
            run({"Calendar", "WeekMask", "BeginDate"}, [this, begin] { listHolidays(begin()); }),
        };
        addHolidayRows(rows, std::make_index_sequence<kHolidayRows>());
        return rows;
    }

    static constexpr std::size_t kHolidayRows = 12;  // a US federal year has up to 12
    static constexpr const char* kHolidayRowNames[kHolidayRows] = {
        "Holiday1", "Holiday2", "Holiday3", "Holiday4",  "Holiday5",  "Holiday6",
        "Holiday7", "Holiday8", "Holiday9", "Holiday10", "Holiday11", "Holiday12"};

    template <std::size_t... I>
    void addHolidayRows(std::vector<Binding>& rows, std::index_sequence<I...>) {
        (rows.push_back(result(kHolidayRowNames[I], holidays_[I],
                               {"Calendar", "WeekMask", "BeginDate"},
                               [this] { return std::string_view(holidayLines_[I]); })),
         ...);
    }

    void initLocals() override {
        calendar_.clear();
        mask_.clear();
        problem_.clear();
        countResult_.clear();
        networkDays_.clear();
        for (auto& line : holidays_) line.clear();
    }

    Step command(const rt::Event& e) override {
        if (e.control == id("WeekMask") && e.kind == rt::EventKind::Accepted) {
            // A mask typed in is the calendar the user means; its change then recomputes
            // like any other input's.
            calendar_ = kTypedMask;
            window().post(rt::EventKind::NewSelection, id("WeekMask"));
        } else if (e.control == id("Close") && e.kind == rt::EventKind::Accepted) {
            sync();
            return returnStep();
        }
        return Step::Continue;
    }

    vok::CalendarResult<vok::BusinessCalendar> chosenCalendar() const {
        const std::string_view chosen = calendar_.trimmed();
        if (chosen == kUsFederal) return vok::calendars::usFederal();
        if (chosen == kTarget) return vok::calendars::target();
        if (chosen == kTypedMask) return vok::BusinessCalendar::create(mask_.trimmed());
        return vok::BusinessCalendar{};  // Monday to Friday
    }

    // One line a holiday of the date's year, its date and its name; what does not fit the
    // rows is counted on the last.
    void listHolidays(StandardDate date) {
        for (std::string& line : holidayLines_) line.clear();
        if (!cal_) return;
        const rt::CivilDate c = rt::civilFromDays(date);
        const auto list = vok::holidaysBetween(
            rt::dayOf(rt::Year{c.year}, rt::Month{1}, rt::MonthDay{1}).number,
            rt::dayOf(rt::Year{c.year + 1}, rt::Month{1}, rt::MonthDay{1}).number, *cal_);
        if (!list || list->empty()) {
            holidayLines_[0] = "(none)";
            return;
        }
        for (std::size_t i = 0; i < list->size() && i < kHolidayRows; ++i) {
            const vok::NamedHoliday& h = (*list)[i];
            holidayLines_[i] = dateText(h.date) + "   " +
                               (h.name.empty() ? std::string("(listed)") : std::string(h.name));
        }
        if (list->size() > kHolidayRows)
            holidayLines_.back() =
                "... and " + std::to_string(list->size() - kHolidayRows + 1) + " more";
    }

    vok::CalendarResult<vok::BusinessCalendar> cal_{vok::BusinessCalendar{}};
    // Bound fields; every input gets its value after opening.
    rt::FixedText<20> calendar_;
    rt::FixedText<20> mask_;
    rt::PackedDate beginDate_{};
    rt::PackedDate endDate_{};
    std::int32_t count_ = 0;
    rt::FixedText<80> problem_;
    rt::FixedText<13> countResult_;
    rt::FixedText<13> networkDays_;
    rt::FixedText<3> beginBusiness_;
    rt::FixedText<3> endBusiness_;
    rt::FixedText<24> workday_;
    rt::FixedText<24> raise_;
    rt::FixedText<24> nat_;
    rt::FixedText<24> following_;
    rt::FixedText<24> preceding_;
    rt::FixedText<24> modifiedFollowing_;
    rt::FixedText<24> modifiedPreceding_;
    std::array<std::string, kHolidayRows> holidayLines_;
    std::array<rt::FixedText<60>, kHolidayRows> holidays_;
};

}  // namespace

constinit const ProgramWindow kBusinessCalendarWindow = programWindow<BusinessCalendarWindow>();

}  // namespace vedivir
