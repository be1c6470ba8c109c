// The business calendar window: a calendar (Monday to Friday, any registered calendar or a
// typed weekend mask), two dates and a count, and every calendar routine's answer for them;
// a year of the calendar as month grids; a market's sessions on a day. The bindings are the
// fill after opening and the recompute table, as in the other routine windows; typing a
// mask picks the typed-mask calendar, and the mask field always shows the mask of the
// calendar in use. A count that has no answer (a bad mask) shows nothing. The calendars and
// markets come from the registry: the window names none of them.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <optional>
#include <utility>

#include <QLocale>
#include <QTimeZone>

#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "runtime/fixed_text.h"
#include "runtime/packed.h"
#include "vok16w/calendars.h"
#include "vok16w/markets.h"
#include "windows.h"
#include "windows/business_calendar.h"

namespace vedivir {
namespace {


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

// Why a day is or is not a business day, in a few words: "Saturday", "Good Friday",
// "estimated: Eid al-Fitr", "make-up working day: make-up for Spring Festival".
std::string reasonText(StandardDate date, const vok::DayReason& r) {
    if (r.workingDay)
        return r.reason.empty() ? std::string("working day")
                                : "make-up working day: " + std::string(r.reason);
    if (r.business) return r.estimated ? "business day (estimated)" : "business day";
    std::string why;
    if (r.weekend) why = rt::kWeekdayNames[rt::weekday(date)];
    if (!r.holiday.empty()) {
        if (!why.empty()) why += "; ";
        why += (r.estimated ? "estimated: " : "") + std::string(r.holiday);
    } else if (!r.weekend) {
        why = r.estimated ? "estimated: holiday" : "holiday";
    }
    return why;
}

// The grid's text of a year (see GridDay in calendar_controls.h); empty without a calendar.
std::string yearText(std::int32_t year, const vok::BusinessCalendar& cal) {
    if (year < 1 || year > 9999) return "";
    const StandardDate first = rt::dayOf(rt::Year{year}, rt::Month{1}, rt::MonthDay{1}).number;
    const StandardDate end =
        year == 9999 ? vok::kLastCalendarDate + 1
                     : rt::dayOf(rt::Year{year + 1}, rt::Month{1}, rt::MonthDay{1}).number;
    const auto days = vok::explainDays(first, end, cal);
    if (!days) return "";
    std::string text = std::to_string(year);
    for (StandardDate d = first; d < end; ++d) {
        const vok::DayReason& r = (*days)[static_cast<std::size_t>(d - first)];
        const char kind = r.workingDay             ? 'M'
                          : r.business             ? 'B'
                          : !r.holiday.empty() || !r.weekend ? 'H'
                                                             : 'W';
        text += '\n';
        text += kind;
        text += r.estimated ? 'e' : ' ';
        text += ' ';
        text += dateText(d) + ": " + reasonText(d, r);
    }
    return text;
}

// "09:30" of nanoseconds since midnight.
std::string clockText(std::int64_t sinceMidnight) {
    return vok::clockTimeText(static_cast<std::int32_t>(sinceMidnight / vok::kNanosPerSecond));
}

// An instant as a zone's clock shows it: "15:30", with the date when it is not `day`.
std::string instantText(vok::Instant t, const vok::TimeZone& zone, StandardDate day) {
    const vok::LocalTime local = zone.toLocal(t);
    const std::string time = clockText(local.sinceMidnight);
    return local.date == day ? time : dateText(local.date) + " " + time;
}

// The user's time zone: the system's, by its IANA name; UTC when the tz database lacks it.
const vok::TimeZone& userZone() {
    static const vok::TimeZone zone = [] {
        const auto found = vok::TimeZone::find(QTimeZone::systemTimeZoneId().toStdString());
        return found ? *found : vok::TimeZone();
    }();
    return zone;
}

// Now by the runtime's clock (the local clock, or a fixed one) as an instant.
vok::Instant nowInstant() {
    const rt::Moment m = rt::now();
    return userZone().toUtc(m.date, std::int64_t{m.time - 1} * 10'000'000);
}

// The calendar item of the user's country when one is registered, else Monday to Friday.
std::string defaultCalendarItem() {
    const std::string code = QLocale::territoryToCode(QLocale().territory()).toStdString();
    const vok::DefinitionResult cal = code.empty() ? vok::DefinitionResult{}
                                                   : vok::calendars::find(code);
    if (!cal) return std::string(vedivir::kMondayToFriday);
    return code + " \u2014 " + std::string(cal->title());
}

// The first market in the user's time zone, else the first registered.
std::string defaultMarketItem() {
    std::string first;
    for (const std::string& code : vok::markets::names()) {
        const auto m = vok::markets::find(code);
        if (!m) continue;
        std::string item = code + " \u2014 " + std::string(m->title());
        if (m->timeZone() == userZone()) return item;
        if (first.empty()) first = std::move(item);
    }
    return first;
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
            input("Calendar", calendar_, [] { return defaultCalendarItem(); }),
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
            input("Year", year_, [] { return rt::civilFromDays(rt::today()).year; }),
            result("Grid", grid_, {"Calendar", "WeekMask", "Year"},
                   [this] { return cal_ ? yearText(year_, *cal_) : std::string(); }),
            result("Why", why_, {"Calendar", "WeekMask", "BeginDate"},
                   [this, begin] {
                       if (!cal_) return std::string();
                       const StandardDate d = begin();
                       const auto r = vok::explainDays(d, d + 1, *cal_);
                       if (!r) return std::string(vok::calendarErrorMessage(r.error()));
                       return dateText(d) + ": " + reasonText(d, r->front());
                   }),
            input("Market", market_, [] { return defaultMarketItem(); }),
            input("MarketDay", marketDay_, [] { return rt::today(); }),
            run({"Market"}, [this] { chooseMarket(); }),
            result("MarketLocal", marketLocal_, {"Market", "MarketDay"},
                   [this] { return sessionText(false); }),
            result("MarketYours", marketYours_, {"Market", "MarketDay"},
                   [this] { return sessionText(true); }),
            result("MarketNow", marketNow_, {"Market"}, [this] { return nowText(); }),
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
        grid_.clear();
        why_.clear();
        market_.clear();
        marketLocal_.clear();
        marketYours_.clear();
        marketNow_.clear();
    }

    Step postOpen() override {
        window().setTimer(kNowRefresh);
        return Step::Continue;
    }

    Step command(const rt::Event& e) override {
        if (e.kind == rt::EventKind::Timer) {
            marketNow_ = nowText();
            window().display(id("MarketNow"));
        } else if (e.control == id("WeekMask") && e.kind == rt::EventKind::Accepted) {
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
        if (chosen == kTypedMask) return vok::BusinessCalendar::create(mask_.trimmed());
        if (chosen != kMondayToFriday && !chosen.empty())
            if (const vok::DefinitionResult found = vok::calendars::find(itemCode(chosen)))
                return *found;
        return vok::BusinessCalendar{};  // Monday to Friday
    }

    void chooseMarket() {
        const auto found = vok::markets::find(itemCode(market_.trimmed()));
        if (found)
            chosenMarket_ = *found;
        else
            chosenMarket_.reset();
    }

    // The sessions of the market day in the market's time or the user's: "09:30 - 16:00",
    // a break as two sessions; on a day without one, why.
    std::string sessionText(bool yours) const {
        if (!chosenMarket_) return "";
        const vok::Market& m = *chosenMarket_;
        const StandardDate day = rt::unpackDate(marketDay_);
        const vok::TimeZone& zone = yours ? userZone() : m.timeZone();
        const std::string where =
            yours ? "Your time (" + std::string(zone.name()) + "): "
                  : "Market time (" + std::string(zone.name()) + "): ";
        const auto table = m.sessions(day, day);
        if (!table) return where + table.error();
        if (table->size() == 0) {
            const auto r = vok::explainDays(day, day + 1, m.calendar());
            return where + "no session" +
                   (r ? ", " + reasonText(day, r->front()) : std::string());
        }
        const auto at = [&](vok::Instant t) { return instantText(t, zone, day); };
        std::string text = where + at(table->open[0]) + " - ";
        if (table->breakStart[0] != vok::kNoInstant)
            text += at(table->breakStart[0]) + ", " + at(table->breakEnd[0]) + " - ";
        return text + at(table->close[0]);
    }

    // Whether the market is open now by the runtime's clock, and until when or from when:
    // the time in the market's zone and in the user's, with the date when it is not today's.
    std::string nowText() const {
        if (!chosenMarket_) return "";
        const vok::Market& m = *chosenMarket_;
        const vok::Instant now = nowInstant();
        const bool open = m.isOpen(now);
        const vok::Instant next = open ? m.nextClose(now) : m.nextOpen(now);
        std::string text = open ? "Open now" : "Closed now";
        if (next == vok::kNoInstant) return text;
        const StandardDate today = m.timeZone().toLocal(now).date;
        return text + (open ? ", until " : "; opens ") + instantText(next, m.timeZone(), today) +
               " (" + instantText(next, userZone(), userZone().toLocal(now).date) + " yours)";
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

    static constexpr int kNowRefresh = 3000;  // hundredths: "open now" is redone every 30 s

    vok::CalendarResult<vok::BusinessCalendar> cal_{vok::BusinessCalendar{}};
    std::optional<vok::Market> chosenMarket_;
    // Bound fields; every input gets its value after opening.
    rt::FixedText<80> calendar_;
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
    std::int32_t year_ = 0;
    rt::FixedText<32000> grid_;  // a line a day: see GridDay
    rt::FixedText<80> why_;
    rt::FixedText<80> market_;
    rt::PackedDate marketDay_{};
    rt::FixedText<80> marketLocal_;
    rt::FixedText<80> marketYours_;
    rt::FixedText<80> marketNow_;
};

}  // namespace

constinit const ProgramWindow kBusinessCalendarWindow = programWindow<BusinessCalendarWindow>();

}  // namespace vedivir
