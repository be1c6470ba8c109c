// The date routines window: every toolbox date routine beside its arguments and result.
// An input's new-selection event recomputes the results that depend on it, in a fixed
// order, and redisplays the window. All state lives in the object, so two windows opened
// from the menu never share a field.

#include <cstdint>

#include "runtime/calendar.h"
#include "runtime/clock.h"
#include "runtime/fixed_text.h"
#include "runtime/packed.h"
#include "vok16w/dates.h"
#include "windows.h"
#include "windows/definitions.h"

namespace vedivir {
namespace {

using rt::EventKind;

// Control numbers the procedure refers to (see resources/windows/date_routines.cpp).
enum Control : int {
    // Control numbers count from 1 and fields() turns them into indexes by subtracting 1. The gaps
    // are controls this code never refers to, so a number must change together with the window
    // definition.
    kDateIn = 1,
    kLowDate = 2,
    kHighDate = 3,
    kSheet = 7,
    kDateValid = 9,
    kDayShort = 13,
    kDayLong = 15,
    kWeekday = 18,
    kBusinessDay = 21,
    kLeapYear = 24,
    kLastDay = 27,
    kDaysInMonth = 30,
    kDayOfYear = 33,
    kWeek = 38,
    kQuarter = 40,
    kDaysLeft = 43,
    kFmatShort = 46,
    kFmatLong = 49,
    kMonShort = 52,
    kMonLong = 55,
    kJulian = 58,
    kAge = 61,
    kDosShort = 66,
    kStdDate = 68,
    kDosResult = 70,
    kMonthIn = 72,
    kFromDos = 74,
    kDayIn = 78,
    kYearIn = 80,
    kFromParts = 82,
    kBusDays = 88,
    kNumDays = 90,
    kNextBDay = 93,
    kDayCount = 96,
    kFiscalQt = 98,
    kWorkDays = 99,
    kClose = 112,
    // Sizes the field list in fields(). It equals the highest number above, kClose; binding a
    // control beyond it would write past the end of the vector.
    kControlCount = 112,
};

// The routines take the window's form selectors as one byte.
constexpr std::uint8_t kShort = 0;
constexpr std::uint8_t kLong = 1;

// A result date before 1980 is read as the century after (the DOS and two-digit year
// habit of the day): month and day kept, year + 100. 0 stays "no date".
StandardDate nextCenturyIfBefore1980(StandardDate date) {
    // The zero test comes first because 0 would otherwise be converted like a real day number and
    // moved by a century.
    if (date == 0) return date;
    const rt::CivilDate c = rt::civilFromDays(date);
    if (c.year >= 1980) return date;
    // One century is added, once: 15 June 1975 becomes 15 June 2075, while 15 June 1996 has
    // already returned unchanged above.
    return rt::daysFromCivil(c.month, c.day, std::int64_t{c.year} + 100);
}

// Inputs and results are plain members bound to controls, so the methods assign members and then
// ask the window to display. postOpen fills everything once; after that command passes an input's
// change to recompute, which touches only the dependent results. Century correction is separate:
// it happens in beforeStandard when a result control reports Accepted.
class DateRoutines final : public StandardWindow {
  public:
    DateRoutines() : StandardWindow(defs::kDateRoutines, "DateRoutines", kDateIn) {}

  private:
    std::vector<rt::FieldRef> fields() override {
        // One entry per control, found at control number minus 1. Controls without a bind call,
        // such as the tab sheet and Close, keep an empty reference. The others point into this
        // object, so it must outlive the window and stay where it is.
        std::vector<rt::FieldRef> refs(kControlCount);
        const auto bind = [&refs](int control, rt::FieldRef ref) { refs[control - 1] = ref; };
        bind(kDateIn, &dateIn_);
        bind(kLowDate, &lowDate_);
        bind(kHighDate, &highDate_);
        bind(kDateValid, &dateValid_);
        bind(kDayShort, dayShort_.chars());
        bind(kDayLong, dayLong_.chars());
        bind(kWeekday, &weekday_);
        bind(kBusinessDay, &businessDay_);
        bind(kLeapYear, &leapYear_);
        bind(kLastDay, &lastDay_);
        bind(kDaysInMonth, &daysInMonth_);
        bind(kDayOfYear, &dayOfYear_);
        bind(kWeek, &week_);
        bind(kQuarter, &quarter_);
        bind(kDaysLeft, &daysLeft_);
        bind(kFmatShort, fmatShort_.chars());
        bind(kFmatLong, fmatLong_.chars());
        bind(kMonShort, monShort_.chars());
        bind(kMonLong, monLong_.chars());
        bind(kJulian, julian_.chars());
        bind(kAge, age_.chars());
        bind(kDosShort, &dosShort_);
        bind(kStdDate, &stdDate_);
        bind(kDosResult, &dosResult_);
        bind(kMonthIn, &monthIn_);
        bind(kFromDos, &fromDos_);
        bind(kDayIn, &dayIn_);
        bind(kYearIn, &yearIn_);
        bind(kFromParts, &fromParts_);
        bind(kBusDays, &busDays_);
        bind(kNumDays, &numDays_);
        bind(kNextBDay, &nextBDay_);
        bind(kDayCount, &dayCount_);
        bind(kFiscalQt, &fiscalQt_);
        bind(kWorkDays, &workDays_);
        return refs;
    }

    void initLocals() override {
        // Only the texts are blanked here; the numbers and dates keep the values their member
        // initialisers gave them at construction.
        dayShort_.clear();
        dayLong_.clear();
        fmatShort_.clear();
        fmatLong_.clear();
        monShort_.clear();
        monLong_.clear();
        julian_.clear();
        age_.clear();
    }

    void postOpen() override {
        // The day is read once, so the values set on opening agree with each other even if
        // midnight passes meanwhile.
        const StandardDate today = rt::today();
        dateIn_ = today;
        dateResults();

        stdDate_ = rt::packDate(today);
        // The DOS conversion takes a day number, so the packed field is unpacked first, here and
        // in recompute.
        dosResult_ = VOK_CDateDos(rt::unpackDate(stdDate_));

        dosShort_ = 8272;
        fromDos_ = VOK_DosDateC(dosShort_);

        fromParts_ = VOK_Date(monthIn_, dayIn_, yearIn_);

        // LowDate and HighDate must be set before findAge and the day counts below, which read
        // them through low() and high(). 13000 days back is about 35.6 years, so the window opens
        // with an age of some 35 years.
        lowDate_ = rt::packDate(today - 13000);
        highDate_ = rt::packDate(today);
        findAge();

        fiscalQt_ = Vok_FiscalQt(dateIn_);
        busDays_ = Vok_BusDays(low(), high());
        dayCount_ = Vok_NumDays(low(), high());
        workDays_ = Vok_WorkDays(low(), today, 0, 0);

        // NumDays must be set before the next line reads it; its initial 0 would ask for a
        // different day.
        numDays_ = 1;
        nextBDay_ = Vok_NextBDay(today, std::int32_t{numDays_});

        window().display();
    }

    void beforeStandard(const rt::Event& e) override {
        // recompute stores the routines' results as they come, so a date before 1980 can stand in
        // one of these three fields until its control reports Accepted. Other controls pass
        // through untouched.
        if (e.kind != EventKind::Accepted) return;
        switch (e.control) {
            case kFromDos:
                correctCentury(fromDos_, kFromDos);
                break;
            case kFromParts:
                correctCentury(fromParts_, kFromParts);
                break;
            case kNextBDay:
                correctCentury(nextBDay_, kNextBDay);
                break;
            default:
                break;
        }
    }

    void command(const rt::Event& e) override {
        // The sheet is handled first and always returns, so a NewSelection from it does not reach
        // recompute.
        if (e.control == kSheet) {
            if (e.kind == EventKind::Accepted || e.kind == EventKind::NewSelection ||
                e.kind == EventKind::TabChanging || e.kind == EventKind::Selected) {
                sync();
                refresh();
            }
            return;
        }
        if (e.control == kClose) {
            if (e.kind == EventKind::Accepted) {
                sync();
                // This saves the placement and closes the window, so nothing that uses the window
                // may follow it.
                returnStep();
            }
            return;
        }
        if (e.kind == EventKind::NewSelection) {
            sync();
            // A result control makes recompute return false, and the window is then not
            // redisplayed.
            if (recompute(e.control)) window().display();
        }
    }

    /// Recomputes the results that depend on input `control`, in their fixed order; false
    /// when `control` is no input.
    bool recompute(int control) {
        switch (control) {
            case kDateIn:
                dateResults();
                findAge();
                fiscalQt_ = Vok_FiscalQt(dateIn_);
                break;
            case kLowDate:
                // All four results start from LowDate. The working days end at today, read afresh
                // here, so they can cover another span than the business days once HighDate has
                // been changed.
                findAge();
                busDays_ = Vok_BusDays(low(), high());
                dayCount_ = Vok_NumDays(low(), high());
                workDays_ = Vok_WorkDays(low(), rt::today(), 0, 0);
                break;
            case kHighDate:
                // The working days run to today, not to HighDate: they stay.
                findAge();
                dayCount_ = Vok_NumDays(low(), high());
                busDays_ = Vok_BusDays(low(), high());
                break;
            case kDosShort:
                fromDos_ = VOK_DosDateC(dosShort_);
                break;
            case kStdDate:
                dosResult_ = VOK_CDateDos(rt::unpackDate(stdDate_));
                break;
            case kMonthIn:
            case kDayIn:
            case kYearIn:
                fromParts_ = VOK_Date(monthIn_, dayIn_, yearIn_);
                break;
            case kNumDays:
                // The count starts from today, not from DateIn, which is why a change of DateIn
                // leaves this result alone.
                nextBDay_ = Vok_NextBDay(rt::today(), std::int32_t{numDays_});
                break;
            default:
                return false;
        }
        return true;
    }

    /// Everything derived from DateIn alone: validity, names, queries and texts.
    void dateResults() {
        // The age and the fiscal quarter are not set here; callers add them, since postOpen has no
        // LowDate and HighDate yet when it calls this.
        dateValid_ = VOK_DateValid(dateIn_);
        VOK_DateParm(dateIn_);
        dayLong_ = VOK_DayOfWk(kLong, dateIn_);
        dayShort_ = VOK_DayOfWk(kShort, dateIn_);
        weekday_ = VOK_DayOfWkN(dateIn_);
        businessDay_ = VOK_IsAWkDay(dateIn_);
        leapYear_ = VOK_LeapYear(dateIn_);
        lastDay_ = VOK_IsLastDy(dateIn_);
        daysInMonth_ = VOK_DaysInMn(dateIn_);
        dayOfYear_ = VOK_DayOfYr(dateIn_);
        week_ = VOK_WeekOfYr(dateIn_);
        quarter_ = VOK_QtrOfYr(dateIn_);
        daysLeft_ = VOK_DaysLfYr(dateIn_);
        fmatLong_ = VOK_FmatDate(kLong, dateIn_);
        monLong_ = VOK_MonOfYr(kLong, dateIn_);
        fmatShort_ = VOK_FmatDate(kShort, dateIn_);
        monShort_ = VOK_MonOfYr(kShort, dateIn_);
        julian_ = VOK_JulDate(dateIn_);
    }

    void findAge() { age_ = VOK_FindAge(low(), high()); }

    void correctCentury(StandardDate& field, int control) {
        const StandardDate corrected = nextCenturyIfBefore1980(field);
        // An unchanged date, 0 included, returns before the display call, so only a real
        // correction redraws the control.
        if (corrected == field) return;
        field = corrected;
        window().display(control);
    }
    void correctCentury(rt::PackedDate& field, int control) {
        // Packed dates are compared and corrected as day numbers, then packed again only if the
        // century moved.
        const StandardDate date = rt::unpackDate(field);
        const StandardDate corrected = nextCenturyIfBefore1980(date);
        if (corrected == date) return;
        field = rt::packDate(corrected);
        window().display(control);
    }

    // Both convert the packed field at each call, so a new input is seen without a cached copy to
    // keep in step.
    StandardDate low() const { return rt::unpackDate(lowDate_); }
    StandardDate high() const { return rt::unpackDate(highDate_); }

    // Bound fields, in control order. Inputs on page 3 carry their values from the start;
    // NumDays stays 0 until the post-open settings.
    StandardDate dateIn_ = 0;
    rt::PackedDate lowDate_{};
    rt::PackedDate highDate_{};
    std::uint8_t dateValid_ = 0;
    rt::FixedText<5> dayShort_;
    rt::FixedText<9> dayLong_;
    std::int16_t weekday_ = 0;
    std::int16_t businessDay_ = 0;
    std::int16_t leapYear_ = 0;
    std::int16_t lastDay_ = 0;
    std::int16_t daysInMonth_ = 0;
    std::int16_t dayOfYear_ = 0;
    std::int16_t week_ = 0;
    std::int16_t quarter_ = 0;
    std::int16_t daysLeft_ = 0;
    rt::FixedText<30> fmatShort_;
    rt::FixedText<30> fmatLong_;
    rt::FixedText<20> monShort_;
    rt::FixedText<20> monLong_;
    rt::FixedText<20> julian_;
    rt::FixedText<30> age_;
    DosDate dosShort_ = 8272;
    rt::PackedDate stdDate_{};
    DosDate dosResult_ = 0;
    // Together with the day and year below this makes 15 June 1996, from which postOpen computes
    // the first FromParts.
    std::uint8_t monthIn_ = 6;
    rt::PackedDate fromDos_{};
    std::uint8_t dayIn_ = 15;
    std::int16_t yearIn_ = 1996;
    StandardDate fromParts_ = 0;
    std::int32_t busDays_ = 0;
    std::int16_t numDays_ = 0;
    StandardDate nextBDay_ = 0;
    std::int32_t dayCount_ = 0;
    std::int32_t fiscalQt_ = 0;
    std::int32_t workDays_ = 0;
};

}  // namespace

std::unique_ptr<StandardWindow> makeDateRoutines() {
    return std::make_unique<DateRoutines>();
}

}  // namespace vedivir
