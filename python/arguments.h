#pragma once
// How Python values become the toolbox's arguments and back.
//
// The toolbox's named routines take a date as a StandardDate number, a datetime.date or a
// numpy.datetime64 of whole days; the numpy-style routines take whatever numpy's own
// business-day routines take, converted by numpy itself, so that the same input gives the
// same result or the same exception.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "epoch.h"
#include "vok16w/calendars.h"
#include "vok16w/types.h"

namespace vokpy {

namespace py = pybind11;

/// The numpy module, imported once.
py::module_& numpy();
/// datetime64[D] in the machine's byte order.
const py::object& dayDtype();
/// "MyClass" for an instance of it, for messages.
std::string typeName(py::handle o);

/// One date argument of a named routine, whichever form it came in.
struct DateArg {
    StandardDate value = 0;
};

/// StandardDate of a datetime.date (not a datetime.datetime, whose time would be dropped).
StandardDate standardDateOf(py::handle date);
/// The datetime.date of a StandardDate; ValueError outside years 1 to 9999.
py::object dateOf(StandardDate date);

/// The UTF-8 of a str; UnicodeEncodeError for a lone surrogate, as numpy raises.
std::string utf8Of(py::handle str);

/// A str from the toolbox's UTF-8 text; a byte that is not UTF-8 is kept as a surrogate
/// escape rather than raising.
py::str text(const std::string& utf8);

/// `dates` as numpy's business-day routines read it: an ndarray as it is, anything else
/// through numpy.asarray with a datetime dtype of generic unit; datetime64 of any unit is
/// taken to the day its time falls in (numpy refuses units finer than a day), anything else
/// safely cast to datetime64[D] (TypeError as numpy's). Returns the int64 days.
py::array_t<std::int64_t> dayArray(py::handle dates);

/// The weekmask as numpy reads it (Monday first): "1111100", "Mon Tue Wed", bytes, or a
/// sequence of seven 0/1 values; ValueError otherwise, an empty mask included.
vok::WeekMask weekmaskOf(py::handle weekmask);

/// Holiday dates as numpy reads them: a one-dimensional array of dates (ValueError
/// otherwise); NaT becomes kNotADate, which the calendar ignores.
std::vector<StandardDate> holidaysOf(py::handle holidays);

/// One operand broadcast to the result's shape: its elements in C order from `data`, or
/// `data[0]` for every element when `constant`.
struct Column {
    py::object keep;  // owns what `data` points into
    const std::int64_t* data = nullptr;
    bool constant = false;  // a broadcast scalar
};

/// The broadcast shape of the operands, `out` included when given (ValueError, as numpy's,
/// when `out` is no ndarray, when they do not broadcast or `out` has another shape), and each
/// operand as a column of that shape. A scalar or a C-contiguous operand is read in place; others
/// are copied.
std::vector<py::ssize_t> broadcast(const std::vector<py::array_t<std::int64_t>>& operands,
                                   py::handle out, std::vector<Column>& columns);

/// Elements [first, first + n) of a column of days since 1970 (or, with `day0` 0, of
/// StandardDate numbers) as StandardDate numbers: NaT as kNotADate, a day beyond 32 bits as
/// one the calendars reject. Needs no GIL.
void toStandardDates(const Column& days, std::size_t first, std::size_t n, StandardDate* out,
                     std::int64_t day0 = epoch::kUnixDay0) noexcept;

/// Elements [first, first + n) of a column of offsets, held within 32 bits. Needs no GIL.
void toOffsets(const Column& offsets, std::size_t first, std::size_t n, std::int32_t* out) noexcept;
/// Counts widened to numpy's int64.
void widen(const std::int32_t* in, std::size_t n, std::int64_t* out) noexcept;
/// StandardDate numbers as days since 1970 (datetime64[D]), kNotADate as NaT.
void toDaysSince1970(const StandardDate* in, std::size_t n, std::int64_t* out) noexcept;

/// The exception numpy raises for the like of `error` (ValueError; OverflowError for a date
/// beyond the calendars' years 1 to 9999), its message led by `where`.
[[noreturn]] void throwCalendarError(vok::CalendarError error, const std::string& where);

/// The result array for `shape` and `dtype` (`out` already checked by broadcast()), or `out`
/// when the result can be written into it directly (C-contiguous, that dtype, that shape,
/// sharing no memory with an input).
/// Otherwise the caller fills the array returned and hands it to finish(), which copies it into
/// `out` as numpy would (ValueError for a shape that does not match, TypeError for a dtype the
/// result cannot safely be cast to).
py::array resultArray(const std::vector<py::ssize_t>& shape, const py::dtype& dtype, py::handle out,
                      const std::vector<Column>& inputs);
/// `result`, or `out` after the copy; a 0-d result without `out` becomes a numpy scalar.
py::object finish(py::array result, py::handle out);

/// int64 `offsets` as numpy's busday_offset reads them (numpy.asarray with dtype int64).
py::array_t<std::int64_t> offsetArray(py::handle offsets);

}  // namespace vokpy

namespace pybind11::detail {

template <>
struct type_caster<vokpy::DateArg> {
    PYBIND11_TYPE_CASTER(vokpy::DateArg, const_name("int | datetime.date"));
    bool load(handle src, bool convert);
};

}  // namespace pybind11::detail
