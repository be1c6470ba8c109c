// The toolbox's routines under their own names, with their parameters' names.
//
// They keep the toolbox's behaviour exactly, the shared result fields included: Python holds
// the GIL across each call, so one routine's store and read of DateParm... or TimeParm...
// is never interleaved with another's. The fields read back as module attributes
// (vok16w.DateParmYear), fresh at every access.

#include <pybind11/stl.h>

#include <functional>
#include <map>
#include <optional>

#include "arguments.h"
#include "bindings.h"
#include "runtime/error_state.h"
#include "vok16w/vok16w.h"

namespace vokpy {

using namespace pybind11::literals;

namespace {

using OptDate = std::optional<DateArg>;

// An empty optional goes on as nullopt, which the routines take as today.
std::optional<StandardDate> given(const OptDate& d) {
    return d ? std::optional<StandardDate>(d->value) : std::nullopt;
}

/// The shared fields by name, each read when asked for.
const std::map<std::string, std::function<py::object()>>& sharedFields() {
    // The map is built on first use and then kept; it holds readers, not values, so later changes
    // to a field are seen.
    static const std::map<std::string, std::function<py::object()>> fields = [] {
        std::map<std::string, std::function<py::object()>> f;
        // field is a reference parameter, so the inner lambda refers to the global itself and
        // stays valid after number has returned.
        const auto number = [](auto& field) {
            return [&field]() -> py::object { return py::int_(field); };
        };
        // str() is evaluated on each read, so the text is that of the latest call, not of the time
        // the map was built.
        const auto fixed = [](auto& field) {
            return [&field]() -> py::object { return text(field.str()); };
        };
        f["DateParmDate"] = number(DateParmDate);
        f["DateParmMonth"] = number(DateParmMonth);
        f["DateParmDay"] = number(DateParmDay);
        f["DateParmYear"] = number(DateParmYear);
        f["DateParmLeap"] = number(DateParmLeap);
        f["DateParmWeek"] = number(DateParmWeek);
        f["DateParmQtr"] = number(DateParmQtr);
        f["DateParmQtrText"] = fixed(DateParmQtrText);
        f["DateParmDaysLeft"] = number(DateParmDaysLeft);
        f["DateParmDayOfYr"] = number(DateParmDayOfYr);
        f["DateParmDaysInMn"] = number(DateParmDaysInMn);
        f["DateParmDayOfWk"] = number(DateParmDayOfWk);
        f["DateParmDos"] = number(DateParmDos);
        f["DateParmJulian"] = fixed(DateParmJulian);
        f["DateParmDayShort"] = fixed(DateParmDayShort);
        f["DateParmDayLong"] = fixed(DateParmDayLong);
        f["DateParmMonShort"] = fixed(DateParmMonShort);
        f["DateParmMonLong"] = fixed(DateParmMonLong);
        f["TimeParmTime"] = number(TimeParmTime);
        // This field is held packed, so it is unpacked to the plain number first; it is the one
        // entry with a conversion of its own.
        f["TimeParmPacked"] = [] { return py::int_(rt::unpackTime(TimeParmPacked)); };
        f["TimeParmHours"] = number(TimeParmHours);
        f["TimeParmMinutes"] = number(TimeParmMinutes);
        f["TimeParmSeconds"] = number(TimeParmSeconds);
        f["TimeParmHundreds"] = number(TimeParmHundreds);
        f["TimeParmDos"] = number(TimeParmDos);
        f["TimeParmAmPm"] = fixed(TimeParmAmPm);
        f["ProgramName"] = fixed(ProgramName);
        f["ProgramLocation"] = fixed(ProgramLocation);
        f["UserName"] = fixed(UserName);
        return f;
    }();
    return fields;
}

/// The date routines: validation, the queries, the names and texts, and the counts.
void bindDates(py::module_& m) {
    // Shared by the definitions below, so the keyword and its default, None for today, are the
    // same in each.
    const auto date = "DateIn"_a = py::none();
    const auto form = "Form"_a = 1;

    m.def(
        "VOK_DateValid", [](DateArg d) { return VOK_DateValid(d.value); }, "DateIn"_a,
        "0 when 4 <= DateIn <= 109211 (1 January 1801 to 31 December 2099), else 1.");
    // Returns None: the answer is in the shared fields, which the next date query overwrites, so
    // read them before calling another.
    m.def(
        "VOK_DateParm", [](DateArg d) { VOK_DateParm(d.value); }, "Date"_a,
        "Fills the date parts (vok16w.DateParmMonth ... vok16w.DateParmMonLong) from Date.");

    // The queries: each decomposes its date (today when omitted) into the shared parts.
    const auto query = [&](const char* name, std::int16_t (*f)(std::optional<StandardDate>),
                           const char* doc) {
        // f is copied into the lambda because the registered function lives on after query has
        // returned.
        m.def(
            name, [f](const OptDate& d) { return f(given(d)); }, date, doc);
    };
    query("VOK_DayOfWkN", VOK_DayOfWkN, "Weekday, 0 = Sunday ... 6 = Saturday.");
    query("VOK_IsAWkDay", VOK_IsAWkDay, "Weekday 1 (Monday) ... 5 (Friday); 0 on a weekend.");
    query("VOK_LeapYear", VOK_LeapYear, "1 in a leap year, else 0.");
    query("VOK_IsLastDy", VOK_IsLastDy, "1 on the last day of the month, else 0.");
    query("VOK_DaysInMn", VOK_DaysInMn, "Days in the date's month, 28 to 31.");
    query("VOK_DayOfYr", VOK_DayOfYr, "Day of the year, 1 January = 1.");
    query("VOK_WeekOfYr", VOK_WeekOfYr, "Week of the year: day of year div 7 + 1.");
    query("VOK_QtrOfYr", VOK_QtrOfYr, "Calendar quarter, 1 to 4.");
    query("VOK_DaysLfYr", VOK_DaysLfYr, "Days of the year after the date, 0 on 31 December.");
    // Bound by itself because its keyword is StdDate, not DateIn.
    m.def(
        "VOK_CDateDos", [](const OptDate& d) { return VOK_CDateDos(given(d)); },
        "StdDate"_a = py::none(),
        "The date as an MS-DOS file date, stored into DateParmDos; 0 for a rejected date.");

    // The texts: Form 1 for the long form, any other value for the short.
    const auto named =
        [&](const char* name,
            std::string (*f)(std::optional<std::uint8_t>, std::optional<StandardDate>),
            const char* doc) {
            // The form inside the lambda is the caller's number; the form after it is the outer
            // keyword with its default of 1. The uint8_t refuses numbers outside 0 to 255 with a
            // TypeError before the routine runs.
            m.def(
                name, [f](std::uint8_t form, const OptDate& d) { return text(f(form, given(d))); },
                form, date, doc);
        };
    named("VOK_DayOfWk", VOK_DayOfWk, "Day name: Monday (Form 1) or Mon (any other Form).");
    named("VOK_MonOfYr", VOK_MonOfYr, "Month name: February (Form 1) or Feb.");
    named("VOK_FmatDate", VOK_FmatDate,
          "Monday February 12, 1996 (Form 1) or Mon Feb 12, 1996.\n\n"
          ">>> vok16w.VOK_FmatDate(1, 71268)\n'Monday February 12, 1996'");
    m.def(
        "VOK_JulDate", [](const OptDate& d) { return text(VOK_JulDate(given(d))); }, date,
        "Two-digit year, a point, three-digit day of the year: '96.043'.");

    m.def(
        "VOK_FindAge", [](DateArg lo, DateArg hi) { return text(VOK_FindAge(lo.value, hi.value)); },
        "LowDate"_a, "HighDate"_a, "Years, months and days from LowDate to HighDate as text.");
    // The routine answers with a packed date; unpackDate makes it the plain number that the other
    // routines accept.
    m.def(
        "VOK_DosDateC", [](DosDate dos) { return rt::unpackDate(VOK_DosDateC(dos)); }, "DosShort"_a,
        "The StandardDate an MS-DOS file date names, composed without a range test.");
    m.def(
        "VOK_Date",
        [](std::uint8_t month, std::uint8_t day, std::optional<std::int16_t> year) {
            // A missing year stays an empty optional, and the routine fills in this year.
            return VOK_Date(month, day, year);
        },
        "MonthIn"_a, "DayIn"_a, "YearIn"_a = py::none(),
        "The StandardDate of month, day and year (this year when omitted), decomposed into "
        "the date parts.");
    // Monday 12 February 1996 to Friday 16 February, 71268 to 71272, counts 5.
    m.def(
        "Vok_BusDays",
        [](DateArg lo, const OptDate& hi) { return Vok_BusDays(lo.value, given(hi)); }, "LowDate"_a,
        "HighDate"_a = py::none(),
        "Mondays to Fridays from LowDate to HighDate (today when omitted), both included.");
    // From Friday 16 February 1996 (71272) the default of 1 day reaches Saturday, so the answer is
    // Monday 19 February (71275).
    m.def(
        "Vok_NextBDay",
        [](const OptDate& d, std::optional<std::int32_t> n) { return Vok_NextBDay(given(d), n); },
        date, "NumDays"_a = py::none(),
        "First Monday-to-Friday on or after DateIn + NumDays (1) calendar days.");
    // The switches start with Saturday and Sunday, not Monday, so positional arguments have to
    // follow that order; with all left at 1, each day counts.
    m.def(
        "Vok_WorkDays",
        [](DateArg lo, DateArg hi, std::uint8_t sat, std::uint8_t sun, std::uint8_t mon,
           std::uint8_t tue, std::uint8_t wed, std::uint8_t thu, std::uint8_t fri) {
            return Vok_WorkDays(lo.value, hi.value, sat, sun, mon, tue, wed, thu, fri);
        },
        "LowDate"_a, "HighDate"_a, "CountSat"_a = 1, "CountSun"_a = 1, "CountMon"_a = 1,
        "CountTue"_a = 1, "CountWed"_a = 1, "CountThu"_a = 1, "CountFri"_a = 1,
        "Days from LowDate to HighDate, both included, whose weekday's switch is nonzero.");
    m.def(
        "Vok_FiscalQt",
        [](DateArg d, const OptDate& start) { return Vok_FiscalQt(d.value, given(start)); },
        "DateIn"_a, "FiscalStart"_a = py::none(),
        "Fiscal quarter 1 to 4 for a year starting at FiscalStart (1 January); 0 outside it.");
    // Both ends count, so 71268 to 71268 is 1 day and 71268 to 71272 is 5.
    m.def(
        "Vok_NumDays",
        [](DateArg lo, const OptDate& hi) { return Vok_NumDays(lo.value, given(hi)); }, "LowDate"_a,
        "HighDate"_a = py::none(), "HighDate (today when omitted) - LowDate + 1.");
}

/// The time routines: parts, validation, DOS times, spans.
void bindTimes(py::module_& m) {
    m.def("VOK_TimeValid", &VOK_TimeValid, "TimeIn"_a, "0 when 1 <= TimeIn <= 8640000, else 1.");
    // When TimeIn is None the routine is called without an argument, which makes it read the
    // clock; VOK_IsTimeAM and VOK_IsTimePM below make the same choice.
    m.def(
        "VOK_TimeParm",
        [](std::optional<StandardTime> t) { t ? VOK_TimeParm(*t) : VOK_TimeParm(); },
        "TimeIn"_a = py::none(),
        "Fills the time fields (vok16w.TimeParmTime ... vok16w.TimeParmAmPm) from TimeIn "
        "(the clock's time when omitted).");
    m.def(
        "VOK_IsTimeAM",
        [](std::optional<StandardTime> t) { return t ? VOK_IsTimeAM(*t) : VOK_IsTimeAM(); },
        "TimeIn"_a = py::none(), "1 from midnight to 11:59:59.99, else 0.");
    m.def(
        "VOK_IsTimePM",
        [](std::optional<StandardTime> t) { return t ? VOK_IsTimePM(*t) : VOK_IsTimePM(); },
        "TimeIn"_a = py::none(), "1 from noon to 23:59:59.99, else 0.");
    m.def("VOK_Hours", &VOK_Hours, "TimeIn"_a, "Hours of the time, 0 for a rejected time.");
    m.def("VOK_Minutes", &VOK_Minutes, "TimeIn"_a, "Minutes of the time.");
    m.def("VOK_Seconds", &VOK_Seconds, "TimeIn"_a, "Seconds of the time.");
    m.def("VOK_Hundreds", &VOK_Hundreds, "TimeIn"_a, "Hundredths of the time.");
    // The number counts hundredths of a second, with midnight as 1: 10 * 360000 + 12 * 6000 + 43 *
    // 100 + 25 + 1 = 3676326.
    m.def(
        "VOK_Time",
        [](std::uint8_t h, std::uint8_t mi, std::uint8_t s, std::uint8_t hu) {
            return VOK_Time(h, mi, s, hu);
        },
        "HrsIn"_a, "MinsIn"_a = 0, "SecsIn"_a = 0, "HundIn"_a = 0,
        "The StandardTime of the parts, without a range test: VOK_Time(10, 12, 43, 25) == "
        "3676326.");
    m.def("VOK_CTimeDos", &VOK_CTimeDos, "StdTime"_a,
          "The MS-DOS file time of a time; 0 for a rejected time.");
    m.def("VOK_DOSTimeC", &VOK_DOSTimeC, "DosShort"_a,
          "The StandardTime an MS-DOS file time names, without a range test.");
    m.def(
        "VOK_FindTime",
        [](DateArg lo, StandardTime loTime, const OptDate& hi, std::optional<StandardTime> hiTime) {
            // Without a HighDate the clock gives both the end's date and its time, so a HighTime
            // takes effect only together with a HighDate.
            if (!hi) return VOK_FindTime(lo.value, loTime);
            if (!hiTime) return VOK_FindTime(lo.value, loTime, hi->value);
            return VOK_FindTime(lo.value, loTime, hi->value, *hiTime);
        },
        "LowDate"_a, "LowTime"_a, "HighDate"_a = py::none(), "HighTime"_a = py::none(),
        "Hundredths of a second from the start moment to the end moment (the clock's when "
        "omitted); 0 when the end is not later.");
    // Nothing is taken from the clock here; all four arguments are required.
    m.def(
        "VOK_Elapsed",
        [](DateArg lo, StandardTime loTime, DateArg hi, StandardTime hiTime) {
            return text(VOK_Elapsed(lo.value, loTime, hi.value, hiTime));
        },
        "LowDate"_a, "LowTime"_a, "HighDate"_a, "HighTime"_a,
        "The span in words: '2 Hours, 5 Minutes, 3 Seconds'.");
}

/// The text routines: names and salutations, capitals, the error log.
void bindTexts(py::module_& m) {
    // The result keeps its blanks up to 255 characters, so strip it before comparing it with a
    // plain name.
    m.def(
        "VOK_Parse",
        [](std::string_view salute, std::uint8_t which) { return text(VOK_Parse(salute, which)); },
        "Salute"_a, "Which"_a,
        "First name (Which 0) or last name of a salutation, as a 255-character blank-padded "
        "text.");
    m.def(
        "VOK_Salute",
        [](std::string_view first, std::string_view init, std::string_view last) {
            return text(VOK_Salute(first, init, last));
        },
        "First_Name"_a, "Init_Name"_a, "Last_Name"_a, "'John Q. Smith' from its three parts.");
    // LowerWords left out reaches the routine as an empty optional, not as an empty text.
    m.def(
        "VOK_CapsStr",
        [](std::string_view s, std::optional<std::string_view> lower) {
            return text(VOK_CapsStr(s, lower));
        },
        "StringIn"_a, "LowerWords"_a = py::none(),
        "Title case; words found in LowerWords stay lower case (the first word never does).");
    m.def(
        "VOK_ErrorSave",
        [](std::string_view file, std::string_view name, std::int16_t num, std::string_view memo) {
            // The routine reports failure through the runtime's error code, not by throwing, so
            // the code is read straight after the call.
            VOK_ErrorSave(file, name, num, memo);
            if (rt::errorCode() == 0) return;
            // Code and message are copied into Python objects before clearError resets the state
            // they come from.
            const py::tuple reason = py::make_tuple(rt::errorCode(), rt::errorMessage());
            // Reported by the exception: left set, every later date query would answer 0.
            rt::clearError();
            // The pair becomes OSError's errno and strerror; error_already_set then picks up the
            // error set here and carries it through pybind11 to the caller.
            PyErr_SetObject(PyExc_OSError, reason.ptr());
            throw py::error_already_set();
        },
        "ErrFile"_a, "ErrName"_a, "ErrNum"_a, "Memo1"_a,
        "Appends a block of ten lines to ERROR.LOG in the current directory; OSError when it "
        "could not be written.");
    // A second name for the same function object, so it can be set only after the definition
    // above.
    m.attr("Vok_ErrorSave") = m.attr("VOK_ErrorSave");
}

/// The conversions between the two forms of a date, and the shared fields as attributes.
void bindConversionsAndFields(py::module_& m) {
    // The argument conversion does all the work: DateArg accepts each form of date and holds its
    // number.
    m.def(
        "to_standard_date", [](DateArg d) { return d.value; }, "date"_a,
        "The StandardDate number of a datetime.date, numpy.datetime64 or number: 12 "
        "February 1996 is 71268.");
    m.def("to_date", &dateOf, "date"_a, "The datetime.date of a StandardDate number.");

    // Python calls a module's __getattr__ only when the ordinary lookup finds nothing. A field
    // must therefore never be stored on the module itself: that copy would be found first and keep
    // its old value.
    m.def("__getattr__", [](const std::string& name) -> py::object {
        const auto& fields = sharedFields();
        if (const auto it = fields.find(name); it != fields.end()) return it->second();
        // hasattr, and getattr with a default, rely on this being an AttributeError.
        throw py::attribute_error("module 'vok16w' has no attribute '" + name + "'");
    });
    // m is captured by value, since the function outlives the reference passed in.
    m.def("__dir__", [m]() {
        // The list made from the keys is a new object, so adding the field names leaves the
        // module's dict alone.
        py::list names = m.attr("__dict__").attr("keys")();
        for (const auto& [name, read] : sharedFields()) names.append(name);
        return names;
    });
}

}  // namespace

// module.cpp runs initScalars before this. None of the four groups reads what another has
// registered, so their order is free.
void bindRoutines(py::module_& m) {
    bindDates(m);
    bindTimes(m);
    bindTexts(m);
    bindConversionsAndFields(m);
}

}  // namespace vokpy
