/*
 * Converts what Python callers pass (dates, weekmasks, holidays, offsets, `out`) into C++ values
 * and int64 arrays, and results back into Python objects. For array calls, broadcast() lines the
 * operands up to one shape as flat columns, resultArray() picks the array to write into and
 * finish() hands it back, so the same `out` has to go through all three. The type caster at the
 * end takes scalar dates and returns false for types it does not accept, which lets pybind11 try
 * another overload. Failures of the Python API leave as py::error_already_set.
 */
#include "arguments.h"
#include "pandas_input.h"

#include <datetime.h>

#include <algorithm>
#include <limits>

namespace vokpy {

using namespace pybind11::literals;

// Imports numpy at the first call and not when the module loads, so a call with plain dates or
// integers need not pay for it.
py::module_& numpy() {
    // Never released: a reference dropped at exit would be dropped after the interpreter.
    static auto* np = new py::module_(py::module_::import("numpy"));
    return *np;
}

// Days in native byte order. An "i8" view of such an array gives whole days since 1 January 1970,
// so 2 January 1970 reads as 1.
const py::object& dayDtype() {
    static auto* dtype = new py::object(numpy().attr("dtype")("=M8[D]"));
    return *dtype;
}

namespace {

void importDatetime() {
    // The datetime check macros read this pointer, so it must be filled before the first of them
    // runs. A failed import leaves it null with the Python error set.
    if (PyDateTimeAPI == nullptr) {
        PyDateTime_IMPORT;
        if (PyDateTimeAPI == nullptr) throw py::error_already_set();
    }
}

std::string reprOf(py::handle o) {
    return py::repr(o).cast<std::string>();
}

/// `array` cast safely to `dtype`; TypeError when that cannot be done (ValueError with
/// `asValueError`, as numpy raises for holidays).
py::object castSafely(py::object array, const py::object& dtype, bool asValueError,
                      const char* what) {
    py::object from = array.attr("dtype");
    if (from.equal(dtype)) return array;
    if (!numpy().attr("can_cast")(from, dtype, "safe").cast<bool>()) {
        const std::string message = std::string("Cannot safely cast ") + what + " of " +
                                    reprOf(from) + " to " + reprOf(dtype) +
                                    " according to the rule 'safe'";
        if (asValueError) throw py::value_error(message);
        throw py::type_error(message);
    }
    // With copy=False the result may be the caller's own array, so it is for reading only.
    return array.attr("astype")(dtype, "copy"_a = false);
}

}  // namespace

std::string typeName(py::handle o) {
    return py::str(py::type::handle_of(o).attr("__name__")).cast<std::string>();
}

// Goes by toordinal() alone, which counts 1 January of year 1 as day 1; a time of day in the
// object would be ignored.
StandardDate standardDateOf(py::handle date) {
    return static_cast<StandardDate>(epoch::fromOrdinal(date.attr("toordinal")().cast<long>()));
}

py::object dateOf(StandardDate date) {
    importDatetime();
    const auto ordinal = static_cast<long>(epoch::toOrdinal(date));
    if (ordinal < 1 || ordinal > 3652059)  // 1 January 1 to 31 December 9999
        throw py::value_error("StandardDate " + std::to_string(date) +
                              " is outside the years datetime.date holds (1 to 9999)");
    return py::module_::import("datetime").attr("date").attr("fromordinal")(ordinal);
}

std::string utf8Of(py::handle str) {
    Py_ssize_t n = 0;
    // The buffer belongs to the str object, hence the copy. Taking the length from Python keeps
    // embedded null characters.
    const char* s = PyUnicode_AsUTF8AndSize(str.ptr(), &n);
    if (s == nullptr) throw py::error_already_set();  // a lone surrogate: UnicodeEncodeError
    return std::string(s, static_cast<std::size_t>(n));
}

py::str text(const std::string& utf8) {
    // A byte that is not valid UTF-8 becomes a lone surrogate instead of an error: 0xFF turns into
    // U+DCFF. utf8Of() would refuse such a string on the way back.
    PyObject* s =
        PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "surrogateescape");
    if (s == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

py::array_t<std::int64_t> dayArray(py::handle dates) {
    py::object array = py::isinstance<py::array>(dates)
                           ? py::reinterpret_borrow<py::object>(dates)
                           : numpy().attr("asarray")(dates, "dtype"_a = "M8");
    // Datetimes of any unit are cut to their day without a safety test, so 2024-03-01T18:00 counts
    // as 2024-03-01; other types must pass the safe cast. An array already in days is not copied,
    // so the result can share memory with the argument, which is why resultArray() tests for
    // overlap.
    py::object days = array.attr("dtype").attr("kind").cast<char>() == 'M'
                          ? array.attr("astype")(dayDtype(), "copy"_a = false)
                          : castSafely(array, dayDtype(), false, "dates");
    return py::array_t<std::int64_t>::ensure(days.attr("view")("i8"));
}

// Never returns, so callers may use the value of a result right after testing it.
void throwCalendarError(vok::CalendarError error, const std::string& where) {
    using E = vok::CalendarError;
    PyObject* type = PyExc_ValueError;
    if (error == E::DateOutOfRange || error == E::ResultOutOfRange) type = PyExc_OverflowError;
    if (error == E::SizeMismatch) type = PyExc_RuntimeError;
    const std::string message = where + ": " + std::string(vok::calendarErrorMessage(error));
    PyErr_SetString(type, message.c_str());
    throw py::error_already_set();
}

vok::WeekMask weekmaskOf(py::handle weekmask) {
    py::object obj = py::reinterpret_borrow<py::object>(weekmask);
    if (PyBytes_Check(obj.ptr())) obj = obj.attr("decode")();
    // The error is only a starting value: each branch below assigns the mask or throws.
    vok::CalendarResult<vok::WeekMask> mask = vok::CalendarError::WeekMaskText;
    if (PyUnicode_Check(obj.ptr())) {
        mask = vok::WeekMask::parse(utf8Of(obj));
    } else if (PySequence_Check(obj.ptr())) {
        // The sequence size of an array is its first dimension alone, so a 7 by 1 array would pass
        // the length test without the look at ndim.
        const bool flat = !py::isinstance<py::array>(obj) || obj.attr("ndim").cast<int>() == 1;
        if (PySequence_Size(obj.ptr()) != 7 || !flat)
            throw py::value_error("A business day weekmask array must have length 7");
        std::array<bool, 7> days{};
        for (std::size_t i = 0; i < 7; ++i) {
            const long v = PyLong_AsLong(py::object(obj[py::int_(i)]).ptr());
            // -1 is both a possible element and the API's sign of failure; only a pending Python
            // error tells them apart. A real -1 falls through to the ValueError below.
            if (v == -1 && PyErr_Occurred()) throw py::error_already_set();
            if (v != 0 && v != 1)
                throw py::value_error("A business day weekmask array must have all 1's and 0's");
            days[i] = v == 1;
        }
        mask = vok::WeekMask::fromDays(days);
    } else {
        throw py::value_error("Couldn't convert object into a business day weekmask");
    }
    // Names the argument as the caller gave it, before bytes were decoded.
    if (!mask) throwCalendarError(mask.error(), "weekmask " + reprOf(weekmask));
    return *mask;
}

// The list keeps the length and order of the input: dates outside the calendar's range stay in it
// as kNotADate, and duplicates are not removed. None gives an empty list.
std::vector<StandardDate> holidaysOf(py::handle holidays) {
    std::vector<StandardDate> dates;
    if (holidays.is_none()) return dates;
    // A DatetimeIndex (pandas' holiday calendars give one) or times of any unit, as the dates
    // of the routines: each its day.
    CallForm form;
    const py::object given = unwrapDates(holidays, "holidays", form);
    py::object array = py::isinstance<py::array>(given)
                           ? given
                           : numpy().attr("asarray")(given, "dtype"_a = "M8");
    py::object days = array.attr("dtype").attr("kind").cast<char>() == 'M'
                          ? array.attr("astype")(dayDtype(), "copy"_a = false)
                          : castSafely(array, dayDtype(), true, "holidays");
    // A single date becomes an array without dimensions and is refused here too.
    if (days.attr("ndim").cast<int>() != 1)
        throw py::value_error("holidays must be provided as a one-dimensional array");
    // Asking for C order makes a packed copy of a strided array; the column below reads the
    // elements through a bare pointer, one after the other.
    const auto raw = py::array_t<std::int64_t, py::array::c_style>::ensure(days.attr("view")("i8"));
    const auto d = raw.unchecked<1>();
    dates.resize(static_cast<std::size_t>(d.shape(0)));
    Column column{raw, raw.data(), false};
    toStandardDates(column, 0, dates.size(), dates.data());
    // numpy ignores a holiday outside the years it counts in, and so do we.
    for (StandardDate& d : dates)
        if (d < vok::kFirstCalendarDate || d > vok::kLastCalendarDate) d = vok::kNotADate;
    return dates;
}

py::array_t<std::int64_t> offsetArray(py::handle offsets) {
    // The dtype has to be tested first because asarray with a dtype converts by force: an int32
    // array passes, while float64 or uint64 is refused instead of being silently changed.
    if (py::isinstance<py::array>(offsets)) {
        py::object i8 = numpy().attr("dtype")("int64");
        py::object from = offsets.attr("dtype");
        if (!numpy().attr("can_cast")(from, i8, "safe").cast<bool>())
            throw py::type_error("Cannot cast array data from " + reprOf(from) +
                                 " to dtype('int64') according to the rule 'safe'");
    }
    return py::array_t<std::int64_t>::ensure(numpy().attr("asarray")(offsets, "dtype"_a = "i8"));
}

std::vector<py::ssize_t> broadcast(const std::vector<py::array_t<std::int64_t>>& operands,
                                   py::handle out, std::vector<Column>& columns) {
    if (!out.is_none() && !py::isinstance<py::array>(out))
        throw py::value_error("must provide a NumPy array for 'out'");
    std::vector<py::array> all(operands.begin(), operands.end());
    // `out` takes part in the shape and must stay last, since all.back() stands for it below. An
    // `out` of length 5 with operands of length 1 thus gives 5 results.
    if (!out.is_none()) all.push_back(py::reinterpret_borrow<py::array>(out));
    // numpy's rule: shapes aligned at their ends, each length equal or 1.
    py::ssize_t ndim = 0;
    for (const auto& a : all) ndim = std::max(ndim, a.ndim());
    std::vector<py::ssize_t> shape(static_cast<std::size_t>(ndim), 1);
    const auto shapes = [&] {
        std::string text;
        for (const auto& a : all) text += reprOf(a.attr("shape")) + " ";
        return text;
    };
    for (const auto& a : all) {
        for (py::ssize_t i = 0; i < a.ndim(); ++i) {
            // Aligns from the right. Shapes (3, 1) and (4) have ndim 2; the second array's only
            // length lands at index 2 - 1 + 0 = 1, and the shape becomes (3, 4).
            py::ssize_t& length = shape[static_cast<std::size_t>(ndim - a.ndim() + i)];
            const py::ssize_t n = a.shape(i);
            if (n != length && n != 1 && length != 1)
                throw py::value_error("operands could not be broadcast together with shapes " +
                                      shapes());
            // Zero is a length like any other: 0 against 1 gives 0 and so an empty result, while 0
            // against 3 was refused above.
            if (n != 1) length = n;
        }
    }
    const auto shapeOf = [](const py::array& a) {
        return std::vector<py::ssize_t>(a.shape(), a.shape() + a.ndim());
    };
    py::tuple shapeTuple(shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) shapeTuple[i] = py::int_(shape[i]);
    py::ssize_t size = 1;
    for (const py::ssize_t n : shape) size *= n;
    // numpy writes a result of one element into a 0-d out as well.
    const bool oneIntoZeroD = !out.is_none() && all.back().ndim() == 0 && size == 1;
    // Reached when the operands are larger than `out`: an `out` of shape (1) against operands of
    // shape (5) passes the loop above, but cannot hold the result.
    if (!out.is_none() && shapeOf(all.back()) != shape && !oneIntoZeroD)
        throw py::value_error("non-broadcastable output operand with shape " +
                              reprOf(out.attr("shape")) + " doesn't match the broadcast shape " +
                              reprOf(shapeTuple));
    columns.clear();
    for (const auto& o : operands) {
        // An operand of one element is not expanded; the flag tells the reader of the column to
        // use that element for every position.
        const bool constant = o.size() == 1;
        // Only a packed array of the full shape can be read as it lies. Others are stretched by
        // broadcast_to, whose view repeats elements through strides, and then copied into real
        // consecutive memory.
        const bool inPlace = constant || (shapeOf(o) == shape && (o.flags() & py::array::c_style));
        auto whole = inPlace ? o
                             : py::array_t<std::int64_t>::ensure(numpy().attr("ascontiguousarray")(
                                   numpy().attr("broadcast_to")(o, shapeTuple)));
        // The column holds a reference to the array, so the pointer stays valid even when `whole`
        // is a temporary copy.
        columns.push_back({whole, whole.data(), constant});
    }
    return shape;
}

py::array resultArray(const std::vector<py::ssize_t>& shape, const py::dtype& dtype, py::handle out,
                      const std::vector<Column>& inputs) {
    if (!out.is_none()) {
        py::object to = out.attr("dtype");
        if (!numpy().attr("can_cast")(dtype, to, "safe").cast<bool>())
            throw py::type_error("Cannot cast the result, " + reprOf(dtype) + ", to 'out' of " +
                                 reprOf(to) + " according to the rule 'safe'");
        auto target = py::reinterpret_borrow<py::array>(out);
        // Written chunk by chunk, an `out` that overlaps an input would change elements of
        // it not read yet.
        const bool overlaps = std::any_of(inputs.begin(), inputs.end(), [&](const Column& c) {
            // Compares memory bounds only, so it can report an overlap where there is none; that
            // costs a temporary array, not a wrong result.
            return numpy().attr("may_share_memory")(out, c.keep).cast<bool>();
        });
        // An `out` failing one of these tests gets its values later: the routine fills a fresh
        // array and finish() copies it over.
        if (target.dtype().equal(dtype) && (target.flags() & py::array::c_style) &&
            target.writeable() && !overlaps)
            return target;
    }
    return py::array(dtype, shape);
}

py::object finish(py::array result, py::handle out) {
    if (out.is_none()) {
        // Indexing with an empty tuple turns an array without dimensions into a numpy scalar, as
        // numpy's own functions return.
        if (result.ndim() == 0) return result[py::tuple()];
        return result;
    }
    // Identity means the routine wrote straight into `out`. Otherwise the reshape lets a
    // one-element result go into a 0-d `out`, and the unsafe cast loses nothing because
    // resultArray() has already required a safe one.
    if (!result.is(out))
        numpy().attr("copyto")(out, result.attr("reshape")(out.attr("shape")),
                               "casting"_a = "unsafe");
    return py::reinterpret_borrow<py::object>(out);
}

}  // namespace vokpy

namespace pybind11::detail {

bool type_caster<vokpy::DateArg>::load(handle src, bool) {
    vokpy::importDatetime();
    // The order of the checks matters: bool is a subclass of int and datetime one of date, so each
    // would be accepted by a later test.
    if (PyBool_Check(src.ptr())) return false;
    if (PyDateTime_Check(src.ptr())) return false;  // its time of day would be lost
    if (PyDate_Check(src.ptr())) {
        value.value = vokpy::standardDateOf(src);
        return true;
    }
    // Takes Python and numpy integers alike through __index__.
    if (PyIndex_Check(src.ptr()) && !PyFloat_Check(src.ptr())) {
        PyObject* index = PyNumber_Index(src.ptr());
        if (index == nullptr) {
            // Having __index__ does not mean it succeeds: a numpy array of several elements fails
            // here. The error must be cleared, since returning false with one pending would upset
            // the next Python call.
            PyErr_Clear();
            return false;
        }
        int overflow = 0;
        const long long v = PyLong_AsLongLongAndOverflow(index, &overflow);
        Py_DECREF(index);
        // On overflow v is only -1, so the flag has to be tested as well as the range.
        if (overflow != 0 || v < std::numeric_limits<StandardDate>::min() ||
            v > std::numeric_limits<StandardDate>::max())
            return false;
        value.value = static_cast<StandardDate>(v);
        return true;
    }
    // Nothing can be a numpy.datetime64 before numpy is loaded, and the named routines need no
    // numpy of their own.
    if (!module_::import("sys").attr("modules").contains("numpy")) return false;
    auto& np = vokpy::numpy();
    if (isinstance(src, np.attr("datetime64"))) {
        object days = np.attr("asarray")(src);
        // Unlike dayArray(), refuses units finer than a day, as a datetime is refused above.
        // Coarser ones pass: the month 2024-03 becomes 2024-03-01.
        if (!np.attr("can_cast")(days.attr("dtype"), vokpy::dayDtype(), "safe").cast<bool>())
            return false;
        const auto d = days.attr("astype")(vokpy::dayDtype()).attr("view")("i8").cast<long long>();
        if (d == vokpy::epoch::kNaT) return false;
        value.value = static_cast<StandardDate>(vokpy::epoch::fromUnixDays(d));
        return true;
    }
    return false;
}

}  // namespace pybind11::detail
