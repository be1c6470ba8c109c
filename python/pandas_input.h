#pragma once
// Dates as pandas users hold them: Series, Index and DatetimeIndex of any datetime64 unit,
// tz-aware times, datetime objects and lists of them, each read as the day it falls on
// where it is written; and the result given back in the first pandas argument's form.

#include <pybind11/pybind11.h>

#include "scalars.h"

namespace vokpy {

namespace py = pybind11;

/// What the date arguments of one call were: the first Series or Index among them, and
/// whether their times carried a zone.
struct CallForm {
    py::object like = py::none();  // or the first Series or Index
    Clock clock = Clock::Days;
    const char* clockArg = nullptr;  // the argument that set `clock`
    /// Records an argument's clock: TypeError when a time with a zone meets one without.
    void see(Clock c, const char* arg);
};

/// `dates` as numpy reads dates: a Series or Index as its values (tz-aware ones as their
/// wall times), a datetime or Timestamp as its day, a list holding tz-aware times as their
/// days. TypeError, naming `arg`, for a Series or Index that holds no dates and for a list
/// that mixes kinds (strings with numbers, dates with numbers, aware with naive times).
/// Anything else is returned as it is.
py::object unwrapDates(py::handle dates, const char* arg, CallForm& form);

/// `result` as a Series on the first Series argument's index and name, or an Index of the
/// first Index argument's name; as it is when `out` was given or nothing came from pandas.
py::object dressed(py::object result, const CallForm& form, py::handle out);

}  // namespace vokpy
