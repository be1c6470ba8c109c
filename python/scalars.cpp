/*
 * Reads single Python objects by looking straight into their C structs, and wraps results as numpy
 * scalars. initScalars must run before the rest, since the type checks go through API tables it
 * fills in. scalarDay goes by the object's type, sends datetime64 values through floorToDays and
 * strings through isoDay, and returns the day with its Clock. Input it can't take becomes nullopt
 * with no Python error left behind, so the caller can go on; int64Scalar and dayScalar throw when
 * allocation fails.
 */
#include "scalars.h"

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <datetime.h>
#include <numpy/arrayobject.h>
#include <numpy/arrayscalars.h>

#include <cstring>

#include "epoch.h"

namespace vokpy {

namespace {

// C++ division rounds towards zero, so one is taken off when it is inexact and the signs differ:
// -1 / 24 gives 0 and becomes -1, while -24 / 24 stays -1.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return q - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool isNaTObject(PyObject* o) {
    // pandas.NaT is a datetime whose fields mean nothing; its type is named for it.
    const char* name = Py_TYPE(o)->tp_name;
    const std::size_t n = std::strlen(name);
    return n >= 7 && std::strcmp(name + n - 7, "NaTType") == 0;
}

// -1 marks a non-digit, so the lower bounds of 1 in isoDay catch it too. The caller must make sure
// that n bytes are there.
int digits(const char* s, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

/// "YYYY-MM-DD" of a real day; other forms are left to numpy.
std::optional<std::int64_t> isoDay(PyObject* o) {
    Py_ssize_t n = 0;
    const char* s = PyUnicode_AsUTF8AndSize(o, &n);
    if (s == nullptr) {
        // The string has no UTF-8 form, for example because of a lone surrogate. The error is
        // cleared because a pending exception would surface in some later call.
        PyErr_Clear();
        return std::nullopt;
    }
    if (n != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    const int y = digits(s, 4), m = digits(s + 5, 2), d = digits(s + 8, 2);
    if (y < 1 || m < 1 || m > 12 || d < 1) return std::nullopt;
    static constexpr int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The leap day is added as a bool: 2024-02-29 passes against 28 + 1, 2023-02-29 fails against
    // 28.
    if (d > kLength[m - 1] + (m == 2 && leap)) return std::nullopt;
    return epoch::unixDaysOfCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

}  // namespace

void initScalars() {
    if (PyDateTimeAPI == nullptr) {
        PyDateTime_IMPORT;
        if (PyDateTimeAPI == nullptr) throw pybind11::error_already_set();
    }
    if (_import_array() < 0) throw pybind11::error_already_set();
}

bool floorToDays(std::int64_t value, int base, int num, std::int64_t& days) noexcept {
    // Units finer than a day, as so many to the day.
    static constexpr std::int64_t kPerDay[] = {24, 1440, 86400, 86400000, 86400000000,
                                               86400000000000};
    std::int64_t n = 0;
    if (__builtin_mul_overflow(value, std::int64_t{num}, &n) || n == INT64_MIN) return false;
    switch (base) {
        case NPY_FR_Y: {
            const std::int64_t y = 1970 + n;
            if (y < -1000000 || y > 1000000) return false;
            days = epoch::unixDaysOfCivil(y, 1, 1);
            return true;
        }
        case NPY_FR_M: {
            const std::int64_t y = 1970 + floorDiv(n, 12);
            if (y < -1000000 || y > 1000000) return false;
            // The month is what whole years leave over, 0 to 11, plus 1. For n = -1 the year is
            // 1969 and the rest is -1 + 12 = 11, so December 1969.
            days = epoch::unixDaysOfCivil(y, static_cast<unsigned>(n - floorDiv(n, 12) * 12) + 1, 1);
            return true;
        }
        case NPY_FR_W:
            // Tested before multiplying, so that n * 7 neither overflows nor reaches the NaT
            // value.
            if (n > INT64_MAX / 7 || n < INT64_MIN / 7 + 1) return false;
            days = n * 7;
            return true;
        case NPY_FR_D:
            days = n;
            return true;
        case NPY_FR_h: case NPY_FR_m: case NPY_FR_s: case NPY_FR_ms: case NPY_FR_us:
        case NPY_FR_ns:
            // Relies on numpy numbering the units from hour to nanosecond without a gap, in the
            // order of kPerDay.
            days = floorDiv(n, kPerDay[base - NPY_FR_h]);
            return true;
        case NPY_FR_ps: case NPY_FR_fs: case NPY_FR_as: {
            // Below a nanosecond an int64 spans less than 107 days either way of 1970.
            const std::int64_t perNs[] = {1000, 1000000, 1000000000};
            // Done in two steps because a day in attoseconds doesn't fit an int64. Flooring twice
            // gives the same day as flooring once.
            days = floorDiv(floorDiv(n, perNs[base - NPY_FR_ps]), kPerDay[5]);
            return true;
        }
        default:
            return false;  // generic: a number with no unit
    }
}

std::optional<ScalarDay> scalarDay(PyObject* o) noexcept {
    if (PyArray_IsScalar(o, Datetime)) {
        const auto* s = reinterpret_cast<PyDatetimeScalarObject*>(o);
        // Taken first, since floorToDays refuses this value. NaT counts as Days, so it is neither
        // naive nor aware.
        if (s->obval == epoch::kNaT) return ScalarDay{epoch::kNaT, Clock::Days};
        std::int64_t days = 0;
        if (!floorToDays(s->obval, s->obmeta.base, s->obmeta.num, days)) return std::nullopt;
        return ScalarDay{days, s->obmeta.base > NPY_FR_D && s->obmeta.base != NPY_FR_GENERIC
                                   ? Clock::Naive
                                   : Clock::Days};
    }
    if (PyDate_Check(o)) {
        if (isNaTObject(o)) return ScalarDay{epoch::kNaT, Clock::Days};
        const std::int64_t days = epoch::unixDaysOfCivil(
            PyDateTime_GET_YEAR(o), static_cast<unsigned>(PyDateTime_GET_MONTH(o)),
            static_cast<unsigned>(PyDateTime_GET_DAY(o)));
        if (!PyDateTime_Check(o)) return ScalarDay{days, Clock::Days};
        const auto* t = reinterpret_cast<PyDateTime_DateTime*>(o);
        // hastzinfo is tested first because CPython allocates the tzinfo slot only when it is set.
        const bool aware = t->hastzinfo && t->tzinfo != Py_None;
        return ScalarDay{days, aware ? Clock::Aware : Clock::Naive};
    }
    if (PyUnicode_Check(o)) {
        if (const auto d = isoDay(o)) return ScalarDay{*d, Clock::Days};
    }
    return std::nullopt;
}

std::optional<std::int64_t> scalarInteger(PyObject* o) noexcept {
    // Python's bool is a subclass of int and would pass PyLong_Check, so it must be turned away
    // first.
    if (PyBool_Check(o) || PyArray_IsScalar(o, Bool)) return std::nullopt;
    if (PyLong_Check(o)) {
        int overflow = 0;
        const long long v = PyLong_AsLongLongAndOverflow(o, &overflow);
        if (overflow != 0 || (v == -1 && PyErr_Occurred())) {
            PyErr_Clear();
            return std::nullopt;
        }
        return v;
    }
    if (PyArray_IsScalar(o, Byte)) return PyArrayScalar_VAL(o, Byte);
    if (PyArray_IsScalar(o, Short)) return PyArrayScalar_VAL(o, Short);
    if (PyArray_IsScalar(o, Int)) return PyArrayScalar_VAL(o, Int);
    if (PyArray_IsScalar(o, Long)) return PyArrayScalar_VAL(o, Long);
    if (PyArray_IsScalar(o, LongLong)) return PyArrayScalar_VAL(o, LongLong);
    if (PyArray_IsScalar(o, UByte)) return PyArrayScalar_VAL(o, UByte);
    if (PyArray_IsScalar(o, UShort)) return PyArrayScalar_VAL(o, UShort);
    if (PyArray_IsScalar(o, UInt)) return PyArrayScalar_VAL(o, UInt);
    return std::nullopt;
}

pybind11::object int64Scalar(std::int64_t v) {
    static_assert(sizeof(npy_long) == sizeof(std::int64_t), "numpy.int64 is a C long here");
    PyObject* s = PyArrayScalar_New(Long);
    if (s == nullptr) throw pybind11::error_already_set();
    PyArrayScalar_ASSIGN(s, Long, v);
    return pybind11::reinterpret_steal<pybind11::object>(s);
}

// numpy keeps one shared object for each truth value, so a new reference is taken here; stealing
// one would upset its count.
pybind11::object boolScalar(bool v) {
    return pybind11::reinterpret_borrow<pybind11::object>(v ? PyArrayScalar_True
                                                            : PyArrayScalar_False);
}

pybind11::object dayScalar(std::int64_t unixDays) {
    auto* s = reinterpret_cast<PyDatetimeScalarObject*>(
        PyDatetimeArrType_Type.tp_alloc(&PyDatetimeArrType_Type, 0));
    if (s == nullptr) throw pybind11::error_already_set();
    s->obval = unixDays;
    // tp_alloc bypasses numpy's constructor, so the unit is filled in by hand: one day per count.
    s->obmeta.base = NPY_FR_D;
    s->obmeta.num = 1;
    return pybind11::reinterpret_steal<pybind11::object>(reinterpret_cast<PyObject*>(s));
}

}  // namespace vokpy
