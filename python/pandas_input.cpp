/*
 * Turns the date arguments of one call into something numpy reads as days, and puts an array
 * result back into a Series or Index. unwrapDates sorts each argument: a scalar becomes a day, a
 * pandas column, a list or an object array goes to its own reader, and the rest passes through.
 * The same CallForm has to be handed along with each argument of the call, since it gathers the
 * clock they share and the first pandas object. dressed reads that form, so it comes last.
 */
#include "pandas_input.h"

#include <datetime.h>

#include <string>

#include "arguments.h"

namespace vokpy {

using namespace pybind11::literals;

namespace {

const char* clockName(Clock c) {
    return c == Clock::Aware ? "a time with a time zone" : "a time without one";
}

// Looks only at the name of the type's module, so pandas isn't imported for a call without pandas
// objects.
bool fromPandas(py::handle o) {
    const std::string module = py::str(py::type::handle_of(o).attr("__module__"));
    return module.rfind("pandas", 0) == 0;
}

/// What kind of date an element of a list is, for telling a mix apart.
enum class Kind { None, Text, Date, Number };

const char* kindName(Kind k) {
    return k == Kind::Text ? "strings" : k == Kind::Date ? "dates" : "numbers";
}

/// A Series or Index: its values as datetime64, wall times for a tz-aware one.
py::object pandasDates(py::handle o, const char* arg, CallForm& form) {
    const py::module_ pandas = py::module_::import("pandas");
    const bool series = py::isinstance(o, pandas.attr("Series"));
    const bool index = py::isinstance(o, pandas.attr("Index"));
    if (!series && !index)
        throw py::type_error(std::string(arg) + ": a pandas " + typeName(o) +
                             " is no column of dates; pass a Series or an Index");
    py::object dtype = o.attr("dtype");
    py::object values;
    // Only a dtype with a zone has tz; it is tested first because such a dtype also has kind 'M'.
    if (py::hasattr(dtype, "tz")) {  // DatetimeTZDtype: the time where it is written
        form.see(Clock::Aware, arg);
        // Dropping the zone keeps the wall time: 23:00 on 1 March at -05:00 stays on 1 March.
        py::object local = series ? o.attr("dt").attr("tz_localize")(py::none())
                                  : o.attr("tz_localize")(py::none());
        values = local.attr("to_numpy")();
    } else if (dtype.attr("kind").cast<char>() == 'M') {
        const std::string unit = py::str(dtype);
        if (unit != "datetime64[D]") form.see(Clock::Naive, arg);
        values = o.attr("to_numpy")();
    } else {
        throw py::type_error(std::string(arg) + ": a " + typeName(o) + " of " +
                             py::str(dtype).cast<std::string>() +
                             " holds no dates; pandas.to_datetime makes them dates");
    }
    if (form.like.is_none()) form.like = py::reinterpret_borrow<py::object>(o);
    return values;
}

/// A list or an object array: one kind of element throughout; tz-aware times as their days.
py::object objectDates(py::handle o, const char* arg, CallForm& form) {
    py::object objs = numpy().attr("asarray")(o, "dtype"_a = "O");
    py::list flat = objs.attr("ravel")().attr("tolist")();
    Kind seen = Kind::None;
    bool aware = false;
    // This pass settles the kind and the clock of the whole list. None fits any kind, and a list
    // of nothing else leaves seen at Kind::None.
    for (const py::handle e : flat) {
        Kind k = Kind::None;
        PyObject* p = e.ptr();
        if (p == Py_None) continue;
        if (PyUnicode_Check(p) || PyBytes_Check(p)) {
            k = Kind::Text;
        } else if (const auto day = scalarDay(p)) {
            k = Kind::Date;
            if (day->clock != Clock::Days) {
                form.see(day->clock, arg);
                aware = aware || day->clock == Clock::Aware;
            }
        } else if (scalarInteger(p)) {
            k = Kind::Number;
        } else {
            throw py::type_error(std::string(arg) + ": " + typeName(e) + " is no date");
        }
        if (seen != Kind::None && k != seen)
            throw py::type_error(std::string(arg) + ": a mix of " + kindName(seen) + " and " +
                                 kindName(k) + "; give dates of one kind");
        seen = k;
    }
    if (!aware) {  // numpy reads the rest; an object array it would refuse to cast
        // An object array is read again from its flat list of elements and gets its shape back; a
        // list goes on to numpy as it is.
        if (py::isinstance<py::array>(o) && seen != Kind::Number)
            return numpy().attr("asarray")(flat, "dtype"_a = "M8").attr("reshape")(objs.attr("shape"));
        return py::reinterpret_borrow<py::object>(o);
    }
    // numpy would read tz-aware times as UTC: each is its own day instead.
    py::array_t<std::int64_t> days(static_cast<py::ssize_t>(py::len(flat)));
    auto* d = days.mutable_data();
    // The result of scalarDay needs no test here: an aware time made the kind Date, so after the
    // first pass each element is None or a date.
    for (const py::handle e : flat)
        *d++ = e.is_none() ? epoch::kNaT : scalarDay(e.ptr())->unixDays;
    return days.attr("view")(dayDtype()).attr("reshape")(objs.attr("shape"));
}

}  // namespace

void CallForm::see(Clock c, const char* arg) {
    // Plain days go with either clock, so they neither set nor test it.
    if (c == Clock::Days) return;
    if (clock != Clock::Days && clock != c)
        throw py::type_error(std::string(arg) + " is " + clockName(c) + ", " + clockArg + " " +
                             clockName(clock) + ": give both with a time zone or both without");
    clock = c;
    clockArg = arg;
}

py::object unwrapDates(py::handle dates, const char* arg, CallForm& form) {
    PyObject* p = dates.ptr();
    // Tried first, since a pandas Timestamp is a scalar yet comes from a pandas module, and
    // pandasDates would refuse it.
    if (const auto day = scalarDay(p)) {
        form.see(day->clock, arg);
        return dayScalar(day->unixDays);
    }
    if (py::isinstance<py::array>(dates)) {
        const char kind = dates.attr("dtype").attr("kind").cast<char>();
        if (kind == 'O') return objectDates(dates, arg, form);
        if (kind == 'M' && py::str(dates.attr("dtype")).cast<std::string>() != "datetime64[D]")
            form.see(Clock::Naive, arg);
        return py::reinterpret_borrow<py::object>(dates);
    }
    if (fromPandas(dates)) return pandasDates(dates, arg, form);
    if (PyList_Check(p) || PyTuple_Check(p)) return objectDates(dates, arg, form);
    return py::reinterpret_borrow<py::object>(dates);
}

py::object dressed(py::object result, const CallForm& form, py::handle out) {
    if (form.like.is_none() || !out.is_none()) return result;
    // Only a flat result with one entry per row can take the index; a scalar or another length
    // goes back undressed.
    if (!py::isinstance<py::array>(result) || result.attr("ndim").cast<int>() != 1 ||
        py::len(result) != py::len(form.like))
        return result;
    py::module_ pandas = py::module_::import("pandas");
    if (py::isinstance(form.like, pandas.attr("Series")))
        return pandas.attr("Series")(result, "index"_a = form.like.attr("index"),
                                     "name"_a = form.like.attr("name"));
    return pandas.attr("Index")(result, "name"_a = form.like.attr("name"));
}

}  // namespace vokpy
