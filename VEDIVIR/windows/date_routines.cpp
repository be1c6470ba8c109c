// The date routines window: every toolbox date routine beside its arguments and result.
// The bindings below are both the fill after opening (in their order) and the recompute
// table: a change of an input recomputes, in the same order, the rows that list it. All
// state lives in the object, so two windows opened from the menu never share a field.

#include <cstdint>
#include <type_traits>

#include "runtime/civil_date.h"
#include "runtime/clock.h"
#include "runtime/fixed_text.h"
#include "runtime/packed.h"
#include "vok16w/dates.h"
#include "windows.h"
#include "windows/date_routines.h"

namespace vedivir {
namespace {

using rt::EventKind;

// The routines take the window's form selectors as one byte.
constexpr std::uint8_t kShort = 0;
constexpr std::uint8_t kLong = 1;

// A result date before 1980 is read as the century after (the DOS and two-digit year
// habit of the day): month and day kept, year + 100. 0 stays "no date".
StandardDate nextCenturyIfBefore1980(StandardDate date) {
    // Zero is tested before the conversion, which would otherwise turn it into a calendar day and
    // could move it a century on. For 15 June 1975 the year 1975 is below 1980, so the result is
    // 15 June 2075, while 1980 itself is kept. One century is added at most: 1850 gives 1950.
    if (date == 0) return date;
    const rt::CivilDate c = rt::civilFromDays(date);
    if (c.year >= 1980) return date;
    return rt::dayOf(rt::expandedYear(std::int64_t{c.year} + 100), rt::Month{c.month},
                     rt::MonthDay{c.day})
        .number;
}

// The toolbox calls take day numbers, but lowDate_, highDate_, stdDate_ and fromDos_ are held
// packed, so their values pass through here before a routine or the century check uses them.
StandardDate day(rt::PackedDate d) {
    return rt::unpackDate(d);
}

// Ties the controls to the fields below: the result rows of bindings() read the input fields, call
// one routine and fill their own field. Events come in separately, through beforeStandard() for
// the century of three date results and command() for Close. The row lambdas capture this, so the
// object must stay at its address as long as the bindings are in use.
class DateRoutines final : public TableWindow<defs::kDateRoutines, "DateRoutines"> {
  public:
    DateRoutines() : TableWindow("DateIn") {}

  private:
    // An input's row stands above the rows that read it, because the opening fill runs downwards:
    // DosResult above StdDate would be computed from the empty stdDate_. The names in braces alone
    // decide what triggers a row, so a lambda that starts reading another input needs that name
    // added to its list.
    std::vector<Binding> bindings() override {
        // A callable for the starting values that depend on the clock. LowDate has its own, 13000
        // days back, which puts it about 35 years and 7 months before HighDate.
        const auto today = [] { return rt::today(); };
        return {
            input<"DateIn">(dateIn_, today),
            result<"DateValid">(dateValid_, {"DateIn"}, [this] { return VOK_DateValid(dateIn_); }),
            run({"DateIn"}, [this] { VOK_DateParm(dateIn_); }),
            result<"DayLong">(dayLong_, {"DateIn"}, [this] { return VOK_DayOfWk(kLong, dateIn_); }),
            result<"DayShort">(dayShort_, {"DateIn"},
                               [this] { return VOK_DayOfWk(kShort, dateIn_); }),
            result<"Weekday">(weekday_, {"DateIn"}, [this] { return VOK_DayOfWkN(dateIn_); }),
            result<"BusinessDay">(businessDay_, {"DateIn"},
                                  [this] { return VOK_IsAWkDay(dateIn_); }),
            result<"LeapYear">(leapYear_, {"DateIn"}, [this] { return VOK_LeapYear(dateIn_); }),
            result<"LastDay">(lastDay_, {"DateIn"}, [this] { return VOK_IsLastDy(dateIn_); }),
            result<"DaysInMonth">(daysInMonth_, {"DateIn"},
                                  [this] { return VOK_DaysInMn(dateIn_); }),
            result<"DayOfYear">(dayOfYear_, {"DateIn"}, [this] { return VOK_DayOfYr(dateIn_); }),
            result<"Week">(week_, {"DateIn"}, [this] { return VOK_WeekOfYr(dateIn_); }),
            result<"Quarter">(quarter_, {"DateIn"}, [this] { return VOK_QtrOfYr(dateIn_); }),
            result<"DaysLeft">(daysLeft_, {"DateIn"}, [this] { return VOK_DaysLfYr(dateIn_); }),
            result<"FmatLong">(fmatLong_, {"DateIn"},
                               [this] { return VOK_FmatDate(kLong, dateIn_); }),
            result<"MonLong">(monLong_, {"DateIn"}, [this] { return VOK_MonOfYr(kLong, dateIn_); }),
            result<"FmatShort">(fmatShort_, {"DateIn"},
                                [this] { return VOK_FmatDate(kShort, dateIn_); }),
            result<"MonShort">(monShort_, {"DateIn"},
                               [this] { return VOK_MonOfYr(kShort, dateIn_); }),
            result<"Julian">(julian_, {"DateIn"}, [this] { return VOK_JulDate(dateIn_); }),

            input<"StdDate">(stdDate_, today),
            result<"DosResult">(dosResult_, {"StdDate"},
                                [this] { return VOK_CDateDos(day(stdDate_)); }),
            input<"DosShort">(dosShort_, DosDate{8272}),
            result<"FromDos">(fromDos_, {"DosShort"}, [this] { return VOK_DosDateC(dosShort_); }),
            input<"MonthIn">(monthIn_),
            input<"DayIn">(dayIn_),
            input<"YearIn">(yearIn_),
            result<"FromParts">(fromParts_, {"MonthIn", "DayIn", "YearIn"},
                                [this] { return VOK_Date(monthIn_, dayIn_, yearIn_); }),

            input<"LowDate">(lowDate_, [] { return rt::today() - 13000; }),
            input<"HighDate">(highDate_, today),
            result<"Age">(age_, {"DateIn", "LowDate", "HighDate"},
                          [this] { return VOK_FindAge(day(lowDate_), day(highDate_)); }),
            result<"FiscalQt">(fiscalQt_, {"DateIn"}, [this] { return Vok_FiscalQt(dateIn_); }),
            result<"BusDays">(busDays_, {"LowDate", "HighDate"},
                              [this] { return Vok_BusDays(day(lowDate_), day(highDate_)); }),
            result<"DayCount">(dayCount_, {"LowDate", "HighDate"},
                               [this] { return Vok_NumDays(day(lowDate_), day(highDate_)); }),
            // Always to today, so a change of HighDate leaves it alone.
            result<"WorkDays">(workDays_, {"LowDate"},
                               [this] { return Vok_WorkDays(day(lowDate_), rt::today(), 0, 0); }),

            input<"NumDays">(numDays_, std::int16_t{1}),
            result<"NextBDay">(
                nextBDay_, {"NumDays"},
                [this] { return Vok_NextBDay(rt::today(), std::int32_t{numDays_}); }),
        };
    }

    // These eight texts are the fields declared without an initializer. The numbers and dates
    // start from the values at their declarations and are not reset here, so a new text field
    // needs its own line.
    void initLocals() override {
        dayShort_.clear();
        dayLong_.clear();
        fmatShort_.clear();
        fmatLong_.clear();
        monShort_.clear();
        monLong_.clear();
        julian_.clear();
        age_.clear();
    }

    // The bindings store what the routines return, uncorrected; the century is changed only when
    // one of these three results is accepted. Every path returns Continue, so the correction adds
    // to the handling of the event and does not end it.
    Step beforeStandard(const rt::Event& e) override {
        if (e.kind != EventKind::Accepted) return Step::Continue;
        switch (e.control) {
            // Case labels must be constants, so the names are turned into control numbers at
            // compile time, and two labels with the same number would not compile.
            case id("FromDos"):
                return correctCentury(fromDos_, e.control);
            case id("FromParts"):
                return correctCentury(fromParts_, e.control);
            case id("NextBDay"):
                return correctCentury(nextBDay_, e.control);
            default:
                return Step::Continue;
        }
    }

    Step command(const rt::Event& e) override {
        if (e.control == id("Close") && e.kind == EventKind::Accepted) {
            return returnStep();
        }
        return Step::Continue;
    }

    // Field is PackedDate for fromDos_ and StandardDate for fromParts_ and nextBDay_. The check
    // works on a day number either way, and the result is written back in the form the field had.
    template <class Field>
    Step correctCentury(Field& field, int control) {
        StandardDate date = 0;
        if constexpr (std::is_same_v<Field, rt::PackedDate>)
            date = day(field);
        else
            date = field;
        const StandardDate corrected = nextCenturyIfBefore1980(date);
        // Equal also covers zero and dates from 1980 on, so a date already moved to 2075 is left
        // alone when its control is accepted again.
        if (corrected == date) return Step::Continue;
        if constexpr (std::is_same_v<Field, rt::PackedDate>)
            field = rt::packDate(corrected);
        else
            field = corrected;
        // The field was changed directly, not through its binding, so the control has to be
        // redrawn. No row lists these three results as an input, so nothing needs recomputing.
        window().display(control);
        return Step::Continue;
    }

    // Bound fields. Inputs on page 3 carry their values from the start; NumDays stays 0
    // until the window has opened.
    StandardDate dateIn_ = 0;
    rt::PackedDate lowDate_{};
    rt::PackedDate highDate_{};
    // Not a truth value: by the label of its row, 0 means valid and 1 invalid.
    std::uint8_t dateValid_ = 0;
    // The capacities of the text fields equal the widths in their controls' formats, here 5 and
    // S5, so change both together. The 9 of dayLong_ just holds Wednesday.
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
    // The DosShort row sets this same number again when it fills the field, so a new default has
    // to be changed in both places.
    DosDate dosShort_ = 8272;
    rt::PackedDate stdDate_{};
    DosDate dosResult_ = 0;
    // With dayIn_ and yearIn_ this makes 15 June 1996. Their rows give no starting value, so the
    // defaults are set only here.
    std::uint8_t monthIn_ = 6;
    rt::PackedDate fromDos_{};
    std::uint8_t dayIn_ = 15;
    std::int16_t yearIn_ = 1996;
    StandardDate fromParts_ = 0;
    std::int32_t busDays_ = 0;
    std::int16_t numDays_ = 0;
    // A plain day number although its control has the same D2 format as the packed dates; the
    // field's type, not the format, selects the branch in correctCentury().
    StandardDate nextBDay_ = 0;
    std::int32_t dayCount_ = 0;
    std::int32_t fiscalQt_ = 0;
    std::int32_t workDays_ = 0;
};

}  // namespace

constinit const ProgramWindow kDateRoutinesWindow = programWindow<DateRoutines>();

}  // namespace vedivir
