#pragma once
// One date or one number given as a scalar, read where it lies (numpy's C API for numpy's
// scalars, CPython's for datetime and str), with no array built: a call on scalars costs
// less than numpy's own.

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>

#include "vok16w/calendars.h"

namespace vokpy {

/// What a date carries beside its day: nothing (a date, datetime64[D], an ISO day), a time of
/// day without a zone, or one with a zone. A call may not mix the last two.
enum class Clock : std::uint8_t { Days, Naive, Aware };

struct ScalarDay {
    std::int64_t unixDays = 0;  // days since 1970; INT64_MIN for NaT
    Clock clock = Clock::Days;
};

/// numpy's C API, imported once when the module loads.
void initScalars();

/// numpy.datetime64 of any unit (the day its time falls in, counted down for times before
/// 1970), datetime.date, datetime.datetime and pandas.Timestamp (the day on the clock where
/// the time is written, in its own zone), pandas.NaT, and "YYYY-MM-DD". nullopt for anything
/// else, which the array path reads as numpy does.
std::optional<ScalarDay> scalarDay(PyObject* o) noexcept;

/// A Python int or a numpy integer (not a bool) within int64; nullopt otherwise.
std::optional<std::int64_t> scalarInteger(PyObject* o) noexcept;

/// numpy.int64 and numpy.bool_ of a value, as numpy's routines answer on scalars.
pybind11::object int64Scalar(std::int64_t v);
pybind11::object boolScalar(bool v);

/// The numpy.datetime64 of a day since 1970 (INT64_MIN is NaT), unit D.
pybind11::object dayScalar(std::int64_t unixDays);

/// The days since 1970 of numpy datetime64 values of unit `base` (numpy's NPY_DATETIMEUNIT)
/// times `num`: each the day its time falls in. False for a unit no day can be taken from.
bool floorToDays(std::int64_t value, int base, int num, std::int64_t& days) noexcept;

/// The scalar arguments of a business-day routine as the toolbox's, read without an array:
/// nullopt when one is none the fast path reads, for the array path. Two dates with and
/// without a time zone are a TypeError, as in the array path.
std::optional<std::pair<StandardDate, StandardDate>> scalarDates(pybind11::handle a,
                                                                 const char* aName,
                                                                 pybind11::handle b,
                                                                 const char* bName);
std::optional<std::pair<StandardDate, std::int32_t>> scalarDateAndOffset(pybind11::handle date,
                                                                         pybind11::handle offset);
std::optional<StandardDate> scalarDate(pybind11::handle date);

}  // namespace vokpy
