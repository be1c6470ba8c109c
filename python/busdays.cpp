// numpy's business-day routines over the toolbox's calendars, the calendars themselves, and
// the date columns.
//
// Each routine converts its arguments with the GIL held, then releases it for the whole
// batch: the arrays are read and written in chunks small enough to stay in the cache, each
// chunk converted to StandardDate numbers and handed to the toolbox's batch form.

#include <pybind11/operators.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <map>

#include "arguments.h"
#include "bindings.h"
#include "pandas_input.h"
#include "scalars.h"
#include "vok16w/calendars.h"

namespace vokpy {

using namespace pybind11::literals;

namespace {

// This is both the step of chunked() and the size of the stack buffers in the kernels below, so a
// kernel is given at most as many elements as its buffers hold. A larger value costs stack in each
// kernel, up to three buffers at once. The docstring of busday_count states the block as 2048 and
// has to change together with it.
constexpr std::size_t kChunk = 2048;

/// The default weekmask object: a weekmask given by the caller, even "1111100", is another
/// object, which numpy refuses beside a busdaycal as well.
py::object& defaultWeekmask() {
    // The object is allocated once and not freed, so no Python reference is dropped while the
    // interpreter shuts down. Callers depend on its identity: bindBusinessDays hands this same
    // object to pybind11 as the default argument, and calendarOf and weekendCalendarOf compare
    // with it by address. Returning a fresh str here would make a call without a weekmask look as
    // if it had one.
    static auto* mask = new py::object(py::str("1111100"));
    return *mask;
}

/// Runs `chunk(first, count)` over [0, n) in chunks; the first failing status, with its
/// index made absolute.
template <class Chunk>
vok::CalendarStatus chunked(std::size_t n, Chunk chunk) {
    // For n = 5000 the chunks are (0, 2048), (2048, 2048) and (4096, 904). With n = 0 the body
    // does not run and the call succeeds, so empty arrays need no special case in the kernels.
    for (std::size_t first = 0; first < n; first += kChunk) {
        vok::CalendarStatus status = chunk(first, std::min(kChunk, n - first));
        if (!status) {
            // A kernel counts from the start of its own chunk. A failure at position 5 of the
            // chunk that starts at 2048 is reported as element 2053. Returning at once leaves the
            // later chunks unprocessed, which is what makes this the first failure of the whole
            // batch.
            status.index += first;
            return status;
        }
    }
    return {};
}

[[noreturn]] void throwStatus(const char* routine, const vok::CalendarStatus& status,
                              const py::array& result) {
    // The index is a position in the flattened, C-ordered result. A 0-d result has a single
    // element, so the message names just the routine. The array is consulted for its number of
    // dimensions and not for its values.
    std::string where = routine;
    if (result.ndim() > 0) where += ", element " + std::to_string(status.index);
    throwCalendarError(status.error, where);
}

/// A bound of holidays_between: what the business-day routines take as one date (an ISO
/// string, a datetime, a datetime64 of any unit), or a StandardDate number.
StandardDate boundOf(const py::object& date, const char* name) {
    // Dates are tried before integers. A NaT is recognised by scalarDay but does not return here;
    // it goes on to the tests below, because a bound without a day cannot limit a range.
    if (const auto day = scalarDay(date.ptr()); day && day->unixDays != epoch::kNaT)
        return epoch::toStandardDate(day->unixDays);
    // A Python bool also passes PyIndex_Check, so it is excluded by name; otherwise True would be
    // read as day number 1. The number is taken as 64 bits and then held to the 32-bit range
    // instead of being wrapped: 3000000000 becomes 2147483647, which still works as a bound later
    // than the real one could be represented.
    if (PyIndex_Check(date.ptr()) && !PyBool_Check(date.ptr()))
        return static_cast<StandardDate>(
            std::clamp<long long>(date.cast<long long>(), INT32_MIN + 1, INT32_MAX));
    throw py::type_error(std::string("holidays_between: ") + name + " must be a date, not " +
                         py::repr(date).cast<std::string>());
}

vok::BusinessCalendar calendarFrom(const vok::WeekMask& mask,
                                   const std::vector<StandardDate>& holidays,
                                   std::span<const vok::HolidayRule> rules = {}) {
    // The mask, the listed days and the rules are checked together by create(), which reports one
    // error and one index. The kind of error decides which argument the index belongs to:
    // DateOutOfRange at index 2 is reported as "holidays[2]", another error at index 2 as
    // "rules[2]".
    auto cal = vok::BusinessCalendar::create(mask, holidays, rules);
    if (!cal) {
        const bool holiday = cal.error() == vok::CalendarError::DateOutOfRange;
        throwCalendarError(cal.error(), std::string(holiday ? "holidays[" : "rules[") +
                                            std::to_string(cal.index()) + "]");
    }
    return *cal;
}

/// A vok16w.Calendar as it is, or a numpy.busdaycalendar's mask and holidays.
vok::BusinessCalendar calendarArg(py::handle busdaycal) {
    if (py::isinstance<vok::BusinessCalendar>(busdaycal))
        return busdaycal.cast<vok::BusinessCalendar>();
    // numpy exposes the mask as an array of bools; tolist() turns it into a plain list of seven
    // Python bools, one of the forms weekmaskOf reads. The holidays pass through holidaysOf like
    // those a caller lists, so both kinds of calendar follow the same path from here on.
    if (py::isinstance(busdaycal, numpy().attr("busdaycalendar")))
        return calendarFrom(weekmaskOf(busdaycal.attr("weekmask").attr("tolist")()),
                            holidaysOf(busdaycal.attr("holidays")));
    throw py::type_error("busdaycal must be a vok16w.Calendar or a numpy.busdaycalendar, not " +
                         typeName(busdaycal));
}

/// The calendar of a call, as numpy takes it: a busdaycal, or the weekmask and holidays.
vok::BusinessCalendar calendarOf(const char* routine, py::handle weekmask, py::handle holidays,
                                 py::handle busdaycal) {
    // Whether a mask was given is decided by object identity, not by comparing text. This works
    // because the bindings use the same object as their default, so a new routine that calls
    // calendarOf must take its weekmask default from defaultWeekmask() as well.
    const bool ownMask = !weekmask.is(defaultWeekmask());
    if (!busdaycal.is_none()) {
        // For holidays, None is what counts as absent. An empty list is a given argument and
        // conflicts with busdaycal just as a full one does.
        if (ownMask || !holidays.is_none())
            throw py::value_error(
                std::string("Cannot supply both the weekmask/holidays and the busdaycal "
                            "parameters to ") +
                routine + "()");
        return calendarArg(busdaycal);
    }
    // With neither argument given, the default calendar is used and nothing is parsed. Past this
    // line one of the two may still be at its default: a mask given alone sends None to
    // holidaysOf, and holidays given alone send the default text to weekmaskOf.
    if (!ownMask && holidays.is_none()) return vok::BusinessCalendar{};
    return calendarFrom(weekmaskOf(weekmask), holidaysOf(holidays));
}

vok::BusinessDayRoll rollOf(py::handle roll) {
    // `name` holds a reference of its own, so replacing it by the decoded str below leaves the
    // caller's object alone. `roll` keeps pointing at the original argument, which the type error
    // then names by its own type.
    py::object name = py::reinterpret_borrow<py::object>(roll);
    if (PyBytes_Check(name.ptr())) name = name.attr("decode")();
    if (!PyUnicode_Check(name.ptr()))
        throw py::type_error("roll must be a str, not " + typeName(roll));
    const std::string text = utf8Of(name);
    const auto parsed = vok::parseRoll(text);
    if (!parsed) throw py::value_error("Invalid business day roll parameter \"" + text + "\"");
    return *parsed;
}

/// The spreadsheet's weekend argument (a code 1-7 or 11-17, or seven 0s and 1s Monday first
/// with 1 for a day off) and the holidays, in place of numpy's weekmask and busdaycal.
vok::BusinessCalendar weekendCalendarOf(const char* routine, py::handle weekend,
                                        py::handle weekmask, py::handle holidays,
                                        py::handle busdaycal) {
    // The weekend code defines the whole mask, so a second source for it is refused instead of
    // silently losing to the first. holidays is absent from this test because it combines with a
    // weekend: the two together make the calendar at the end.
    if (!weekmask.is(defaultWeekmask()) || !busdaycal.is_none())
        throw py::value_error(std::string(routine) +
                              "(): weekend is given without weekmask and busdaycal");
    const std::string where = std::string(routine) + ": weekend " +
                              py::repr(weekend).cast<std::string>();
    // The result starts out as an error, so that a path which assigns nothing still fails. An
    // integer outside 32 bits takes that path: 4294967297 would become the valid code 1 if it were
    // narrowed, and is reported as a bad weekend code instead.
    vok::CalendarResult<vok::WeekMask> mask = vok::CalendarError::BadWeekendCode;
    // This test has to come before the integer one. A bool passes PyIndex_Check too, and True
    // would be taken for code 1, Saturday and Sunday.
    if (PyBool_Check(weekend.ptr())) {
        throw py::type_error(where + ": a weekend is a code or a text, not a bool");
    } else if (PyIndex_Check(weekend.ptr())) {
        const long long code = weekend.cast<long long>();
        if (code >= INT32_MIN && code <= INT32_MAX)
            mask = vok::weekendMask(static_cast<std::int32_t>(code));
    } else if (PyUnicode_Check(weekend.ptr())) {
        mask = vok::weekendMask(utf8Of(weekend));
    } else {
        throw py::type_error(where + ": a weekend is a code (1 to 7, 11 to 17) or seven 0s and "
                                     "1s, not " + typeName(weekend));
    }
    if (!mask) throwCalendarError(mask.error(), where);
    return calendarFrom(*mask, holidaysOf(holidays));
}

vok::AdvanceUnit unitOf(const std::string& unit) {
    // The map is built on the first call and kept. The match is exact, so 'month' or 'Days' ends
    // in the error below.
    static const std::map<std::string, vok::AdvanceUnit> units = {
        {"days", vok::AdvanceUnit::Days},
        {"weeks", vok::AdvanceUnit::Weeks},
        {"months", vok::AdvanceUnit::Months},
        {"years", vok::AdvanceUnit::Years}};
    if (const auto it = units.find(unit); it != units.end()) return it->second;
    throw py::value_error("advance: unit is 'days', 'weeks', 'months' or 'years', not '" + unit +
                          "'");
}

/// One batch routine: `operands` broadcast together (and with `out`), the result of `dtype`
/// filled by `kernel(columns, first, n, result + first)` chunk by chunk with the GIL released.
template <class Result, class Kernel>
py::object runBatch(const char* routine, std::vector<py::array_t<std::int64_t>> operands,
                    const py::dtype& dtype, const py::object& out, Kernel kernel) {
    // The order here matters. broadcast() fills `in` and checks `out` against the common shape,
    // and resultArray() relies on that check and on `in` to see whether `out` shares memory with
    // an input. `in` has to live until the kernel is done, since each column's `keep` owns the
    // memory its `data` pointer reads.
    std::vector<Column> in;
    const auto shape = broadcast(operands, out, in);
    py::array result = resultArray(shape, dtype, out, in);
    // `Result` is the type the elements are stored as and has to match `dtype` in size. A
    // datetime64[D] result is therefore filled through int64 pointers, as stepDates does with
    // dayDtype().
    auto* values = static_cast<Result*>(result.mutable_data());
    vok::CalendarStatus status;
    {
        // From here to the end of the block no Python object may be created, copied or released.
        // The kernels keep to this by working on raw pointers, stack buffers and a calendar held
        // in C++; the columns are passed by reference so that their `keep` objects see no change
        // of reference count.
        py::gil_scoped_release unlocked;
        status = chunked(result.size(), [&](std::size_t first, std::size_t n) {
            // The inputs and the output are addressed differently: a kernel adds `first` itself
            // when it reads a column, whereas the output pointer has already been moved. It must
            // write to positions 0 to n - 1, not to first and onwards.
            return kernel(in, first, n, values + first);
        });
    }
    // The status is examined after the block so that the GIL is held again when the exception is
    // made. Throwing here skips finish(): an `out` that was being filled directly keeps the blocks
    // written so far, while an `out` that needed a copy at the end is still as the caller left it.
    if (!status) throwStatus(routine, status, result);
    return finish(result, out);
}

using PairCount = vok::CalendarResult<std::int32_t> (*)(StandardDate, StandardDate,
                                                        const vok::BusinessCalendar&) noexcept;
using PairCounts = vok::CalendarStatus (*)(std::span<const StandardDate>,
                                           std::span<const StandardDate>,
                                           const vok::BusinessCalendar&,
                                           std::span<std::int32_t>) noexcept;
using Step = vok::CalendarResult<StandardDate> (*)(StandardDate, std::int32_t,
                                                   const vok::BusinessCalendar&) noexcept;
using Steps = vok::CalendarStatus (*)(std::span<const StandardDate>,
                                      std::span<const std::int32_t>,
                                      const vok::BusinessCalendar&,
                                      std::span<StandardDate>) noexcept;

/// busday_count and networkdays: a count for each pair of dates.
template <PairCount one, PairCounts many>
py::object countPairs(const char* routine, const py::object& begindates,
                      const py::object& enddates, const py::object& weekmask,
                      const py::object& holidays, const py::object& busdaycal,
                      const py::object& out, const py::object& weekend) {
    // The calendar is built before any date is looked at, so errors in the mask, holidays, weekend
    // or busdaycal come before errors in the dates. The kernel below captures it by reference and
    // reads it without the GIL, which is possible because it is a C++ value and not the caller's
    // Python object.
    const vok::BusinessCalendar cal =
        weekend.is_none() ? calendarOf(routine, weekmask, holidays, busdaycal)
                          : weekendCalendarOf(routine, weekend, weekmask, holidays, busdaycal);
    // Two plain scalar dates are answered without making arrays. The shortcut is closed when `out`
    // is given, since the result must then be written into that array. When scalarDates() gives
    // nothing, the general path below takes the same arguments from the start.
    if (out.is_none())
        if (const auto d = scalarDates(begindates, "begindates", enddates, "enddates")) {
            const auto n = one(d->first, d->second, cal);
            if (!n) throwCalendarError(n.error(), routine);
            return int64Scalar(*n);
        }
    // `form` records what the inputs were wrapped in, for instance a pandas Series with its index.
    // Both unwrapDates calls add to the same record, and dressed() uses it to wrap the result
    // alike, so both must have run before the batch result is dressed.
    CallForm form;
    const auto begins = unwrapDates(begindates, "begindates", form);
    const auto ends = unwrapDates(enddates, "enddates", form);
    return dressed(runBatch<std::int64_t>(
        routine, {dayArray(begins), dayArray(ends)}, py::dtype::of<std::int64_t>(), out,
        [&](const std::vector<Column>& in, std::size_t first, std::size_t n, std::int64_t* counts) {
            // The buffers are uninitialised and of full size; the conversions fill the first n
            // places and the spans pass on just those n. A last chunk of 904 elements leaves the
            // remaining places unread.
            StandardDate begins[kChunk], ends[kChunk];
            std::int32_t chunk[kChunk];
            toStandardDates(in[0], first, n, begins);
            toStandardDates(in[1], first, n, ends);
            const auto s = many({begins, n}, {ends, n}, cal, {chunk, n});
            // The counts are stored before the status is returned, also when the batch failed. The
            // elements ahead of the failing one thus reach `out`, as the docstring of busday_count
            // promises; returning early on an error would break that.
            widen(chunk, n, counts);
            return s;
        }), form, out);
}

/// busday_offset (with `step` taking its roll) and workday: a date for each date and offset.
template <class One, class Many>
py::object stepDates(const char* routine, const py::object& dates, const py::object& offsets,
                     const py::object& out, One one, Many many) {
    // `one` and `many` must be the same operation in a scalar and a batch form, because the shape
    // of the arguments decides which of them runs. If they differed, a date would give one answer
    // alone and another inside a list.
    if (out.is_none())
        if (const auto d = scalarDateAndOffset(dates, offsets)) {
            const auto to = one(d->first, d->second);
            if (!to) throwCalendarError(to.error(), routine);
            return dayScalar(epoch::toUnixDays(*to));
        }
    CallForm form;
    // `dates` is the one argument that goes through unwrapDates, so it alone decides how the
    // result is wrapped. The offsets go straight to offsetArray and contribute values and shape,
    // but no index.
    const auto from = unwrapDates(dates, "dates", form);
    return dressed(runBatch<std::int64_t>(
        routine, {dayArray(from), offsetArray(offsets)}, dayDtype(), out,
        [&](const std::vector<Column>& in, std::size_t first, std::size_t n, std::int64_t* days) {
            StandardDate from[kChunk], to[kChunk];
            std::int32_t by[kChunk];
            // Dates and offsets are narrowed to 32 bits chunk by chunk, without the GIL. toOffsets
            // holds an offset that is too large at the 32-bit limit, so it cannot wrap round to a
            // small step in the other direction.
            toStandardDates(in[0], first, n, from);
            toOffsets(in[1], first, n, by);
            const auto s = many({from, n}, {by, n}, {to, n});
            // As with the counts, the dates are converted before the status goes back, so a failed
            // batch still delivers the elements it worked out. Places holding kNotADate come out
            // as NaT.
            toDaysSince1970(to, n, days);
            return s;
        }), form, out);
}

py::object busdayOffset(const py::object& dates, const py::object& offsets, const py::object& roll,
                        const py::object& weekmask, const py::object& holidays,
                        const py::object& busdaycal, const py::object& out) {
    // The roll is read first, so a misspelt one is reported even if the calendar arguments are
    // wrong as well. `how` and `cal` are captured by reference in the lambdas, which is sound
    // because stepDates calls them before it returns and does not keep them.
    const vok::BusinessDayRoll how = rollOf(roll);
    const vok::BusinessCalendar cal = calendarOf("busday_offset", weekmask, holidays, busdaycal);
    return stepDates(
        "busday_offset", dates, offsets, out,
        [&](StandardDate d, std::int32_t k) { return vok::businessDayOffset(d, k, how, cal); },
        [&](std::span<const StandardDate> d, std::span<const std::int32_t> k,
            std::span<StandardDate> to) { return vok::businessDayOffset(d, k, how, cal, to); });
}

py::object workday(const py::object& dates, const py::object& offsets, const py::object& weekmask,
                   const py::object& holidays, const py::object& busdaycal,
                   const py::object& out, const py::object& weekend) {
    const vok::BusinessCalendar cal =
        weekend.is_none() ? calendarOf("workday", weekmask, holidays, busdaycal)
                          : weekendCalendarOf("workday", weekend, weekmask, holidays, busdaycal);
    // Both lambdas call the same overloaded name, and the argument types choose between the single
    // date and the spans. The vok:: prefix is needed: without it the name would mean this wrapper,
    // which takes Python objects.
    return stepDates(
        "workday", dates, offsets, out,
        [&](StandardDate d, std::int32_t k) { return vok::workday(d, k, cal); },
        [&](std::span<const StandardDate> d, std::span<const std::int32_t> k,
            std::span<StandardDate> to) { return vok::workday(d, k, cal, to); });
}

py::object advanceDates(const py::object& dates, const py::object& n, const std::string& unit,
                        const py::object& roll, bool endOfMonth, const py::object& busdaycal,
                        const py::object& out) {
    const vok::AdvanceUnit by = unitOf(unit);
    const vok::BusinessDayRoll how = rollOf(roll);
    // advance takes a busdaycal and neither a weekmask nor holidays, so there is no conflict to
    // check and calendarOf is not used. None means the default calendar.
    const vok::BusinessCalendar cal =
        busdaycal.is_none() ? vok::BusinessCalendar{} : calendarArg(busdaycal);
    return stepDates(
        "advance", dates, n, out,
        [&](StandardDate d, std::int32_t k) { return vok::advance(d, k, by, how, endOfMonth, cal); },
        [&](std::span<const StandardDate> d, std::span<const std::int32_t> k,
            std::span<StandardDate> to) {
            // The batch is a loop over the scalar form. `status` starts as success and takes the
            // first error alone, with its position inside the chunk, which chunked() then makes
            // absolute. The loop goes on after an error so that each place of `to` is written: if
            // element 1 of three fails, to[1] becomes kNotADate, to[2] is still computed and index
            // 1 is reported.
            vok::CalendarStatus status;
            for (std::size_t i = 0; i < d.size(); ++i) {
                const auto r = vok::advance(d[i], k[i], by, how, endOfMonth, cal);
                to[i] = r.value_or(vok::kNotADate);
                if (!r && status.error == vok::CalendarError::None) status = {r.error(), i};
            }
            return status;
        });
}

py::object isBusday(const py::object& dates, const py::object& weekmask, const py::object& holidays,
                    const py::object& busdaycal, const py::object& out) {
    const vok::BusinessCalendar cal = calendarOf("is_busday", weekmask, holidays, busdaycal);
    // The same shortcut as in countPairs: one plain date and no `out` gives a numpy bool without
    // an array being made. An error found here carries no element number.
    if (out.is_none())
        if (const auto d = scalarDate(dates)) {
            const auto yes = vok::isBusinessDay(*d, cal);
            if (!yes) throwCalendarError(yes.error(), "is_busday");
            return boolScalar(*yes);
        }
    CallForm form;
    const auto days = unwrapDates(dates, "dates", form);
    // With `bool` as the result type the kernel writes straight into numpy's bool elements. No
    // buffer for the answers and no widening step is needed, unlike with the counts.
    return dressed(runBatch<bool>(
        "is_busday", {dayArray(days)}, py::dtype::of<bool>(), out,
        [&](const std::vector<Column>& in, std::size_t first, std::size_t n, bool* flags) {
            StandardDate chunk[kChunk];
            toStandardDates(in[0], first, n, chunk);
            return vok::isBusinessDay({chunk, n}, cal, {flags, n});
        }), form, out);
}

/// The type of decompose_dates' result, importable as vok16w.DateColumns so that it pickles.
py::object& dateColumns() {
    // pickle stores a class by module and name and, when it looks it up, expects to find the very
    // same object. The class is therefore made once, told that its module is "vok16w", and
    // published as DateColumns by bindBusinessDays. Making a new class per call, or changing one
    // of the two names alone, would stop results from pickling.
    static auto* columns = new py::object(
        py::module_::import("collections")
            .attr("namedtuple")("DateColumns",
                                py::make_tuple("year", "month", "day", "weekday", "day_of_year"),
                                "module"_a = "vok16w"));
    return *columns;
}

/// Integers are StandardDate numbers; anything else is dates as numpy reads them.
py::object decomposeDates(const py::object& given) {
    CallForm form;
    const py::object dates = unwrapDates(given, "dates", form);
    // The probe serves to learn the element kind and to convert numbers. A list of ISO strings has
    // kind 'U' and an empty list has kind 'f'; both count as dates. For dates the argument itself
    // goes to dayArray, not the probe, so that numpy parses the original values as it does for the
    // other routines.
    py::object probe = py::isinstance<py::array>(dates) ? py::reinterpret_borrow<py::object>(dates)
                                                        : numpy().attr("asarray")(dates);
    const char kind = probe.attr("dtype").attr("kind").cast<char>();
    const bool numbers = kind == 'i' || kind == 'u';
    // A uint64 beyond int64 would wrap to a date of its own: 2**64-1 read as -1.
    if (kind == 'u' && probe.attr("size").cast<py::ssize_t>() > 0 &&
        probe.attr("max")().cast<std::uint64_t>() > std::uint64_t{INT64_MAX})
        throw std::overflow_error("decompose_dates: a number beyond any StandardDate");
    // An array that is int64 already is used without a copy, and narrower integers are widened.
    // The cast from uint64 is sound because the check above has turned away values beyond int64.
    py::array_t<std::int64_t> source =
        numbers ? py::array_t<std::int64_t>::ensure(probe.attr("astype")("i8", "copy"_a = false))
                : dayArray(dates);
    std::vector<Column> in;
    // With one operand there is nothing to broadcast. The call is made for its other effects: it
    // gives the shape of the results and a column in C order, so an array with strides or a
    // transposed one is read in the same order as the outputs are written.
    const auto shape = broadcast({source}, py::none(), in);
    // The five arrays are new and C-contiguous, so position i in each of them belongs to element i
    // of the input column. Their types are those of the fields of vok::DateColumns, which lets the
    // toolbox write into them without conversion.
    py::array_t<std::int16_t> year(shape), dayOfYear(shape);
    py::array_t<std::uint8_t> month(shape), day(shape), weekday(shape);
    const std::size_t total = source.size();
    const vok::DateColumns all{{year.mutable_data(), total},
                               {month.mutable_data(), total},
                               {day.mutable_data(), total},
                               {weekday.mutable_data(), total},
                               {dayOfYear.mutable_data(), total}};
    vok::CalendarStatus status;
    // The chunk buffer is gone by the time the error is raised, so the kernel saves the date that
    // failed. It decides below between the message for NaT and the one for a date out of range.
    StandardDate failed = 0;
    {
        py::gil_scoped_release unlocked;
        status = chunked(total, [&](std::size_t first, std::size_t n) {
            StandardDate chunk[kChunk];
            // Numbers are StandardDate values already and get a base of 0; datetime64 days count
            // from 1970 and are shifted by kUnixDay0. Both then share the rest of the path.
            toStandardDates(in[0], first, n, chunk, numbers ? 0 : epoch::kUnixDay0);
            const vok::DateColumns part{all.year.subspan(first, n), all.month.subspan(first, n),
                                        all.day.subspan(first, n), all.weekday.subspan(first, n),
                                        all.dayOfYear.subspan(first, n)};
            const auto s = vok::decomposeDates({chunk, n}, part);
            // The index still counts from the start of this chunk here, which is what the buffer
            // needs. Once chunked() has added `first` it would no longer fit: element 2053 of the
            // batch is chunk[5].
            if (!s) failed = chunk[s.index];
            return s;
        });
    }
    if (!status) {
        std::string where = "decompose_dates";
        if (!shape.empty()) where += ", element " + std::to_string(status.index);
        if (failed == vok::kNotADate) throw py::value_error(where + ": NaT is no date");
        throwCalendarError(status.error, where);
    }
    // The order of this list is what ties each array to its field: the namedtuple is called with
    // positional arguments, so it must follow year, month, day, weekday, day_of_year as given in
    // dateColumns(). Each column is dressed with the same form, so a Series as input gives five
    // Series on its index.
    py::list columns;
    for (py::object c : {py::object(year), py::object(month), py::object(day), py::object(weekday),
                         py::object(dayOfYear)})
        columns.append(dressed(c, form, py::none()));
    return dateColumns()(*columns);
}

vok::Observance observanceOf(const std::string& name) {
    // These names are also printed by observanceName and listed in the docstring of
    // HolidayRule.fixed. A new observance has to be added to all of them, or the repr of a rule
    // would show a name that cannot be read back.
    static const std::map<std::string, vok::Observance> names = {
        {"none", vok::Observance::None},
        {"nearest_workday", vok::Observance::NearestWorkday},
        {"sunday_to_monday", vok::Observance::SundayToMonday},
        {"next_workday", vok::Observance::NextWorkday},
        {"previous_workday", vok::Observance::PreviousWorkday}};
    if (const auto it = names.find(name); it != names.end()) return it->second;
    throw py::value_error("unknown observance \"" + name +
                          "\": none, nearest_workday, sunday_to_monday, next_workday or "
                          "previous_workday");
}

std::string observanceName(vok::Observance o) {
    // The value of the enumerator is the index into this table, so the order must be that of
    // vok::Observance. A value beyond the table gives "unknown" instead of reading past its end.
    static const char* const names[] = {"none", "nearest_workday", "sunday_to_monday",
                                        "next_workday", "previous_workday"};
    const auto i = static_cast<std::size_t>(o);
    return i < std::size(names) ? names[i] : "unknown";
}

// The position of a name is its weekday number, with Sunday at 0. weekdayOf returns the position
// found and ruleRepr indexes by the number, so reordering the table would change both.
constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

/// A weekday by name ("Thu", "Thursday") or by the toolbox's number (0 Sunday ... 6 Saturday).
vok::Weekday weekdayOf(py::handle day) {
    if (PyUnicode_Check(day.ptr())) {
        const std::string name = day.cast<std::string>();
        for (int w = 0; w < 7; ++w) {
            // The full name or its first three letters match, with capitals as written: "Thu" and
            // "Thursday" both give 4, while "thu" and "Thurs" are refused. No two days share their
            // first three letters, so the order of the search does not matter.
            const std::string full = kDayNames[w];
            if (name == full || name == full.substr(0, 3)) return static_cast<vok::Weekday>(w);
        }
        throw py::value_error("unknown weekday \"" + name + "\"");
    }
    const int w = day.cast<int>();
    if (w < 0 || w > 6)
        throw py::value_error("weekday " + std::to_string(w) +
                              " is not 0 (Sunday) to 6 (Saturday)");
    return static_cast<vok::Weekday>(w);
}

std::string ruleRepr(const vok::HolidayRule& r) {
    // The closing bracket is part of this text, so each case below opens a call and ends by
    // appending it. The result has the shape of a factory call, for example
    // HolidayRule.nth_weekday('Thanksgiving', 11, 'Thursday', 4, first_year=1, last_year=9999);
    // the full day name is one that weekdayOf reads.
    const std::string years = ", first_year=" + std::to_string(r.firstYear) +
                              ", last_year=" + std::to_string(r.lastYear) + ")";
    // Python's own repr supplies the quotes and escapes, so a name with an apostrophe, such as New
    // Year's Day, still prints as a valid string.
    const std::string name = py::repr(py::str(r.name)).cast<std::string>();
    switch (r.kind) {
        case vok::HolidayRule::Kind::Fixed:
            return "HolidayRule.fixed(" + name + ", " + std::to_string(r.month) + ", " +
                   std::to_string(r.day) + ", '" + observanceName(r.observance) + "'" + years;
        case vok::HolidayRule::Kind::NthWeekday:
            return "HolidayRule.nth_weekday(" + name + ", " + std::to_string(r.month) + ", '" +
                   kDayNames[static_cast<int>(r.weekday) % 7] + "', " + std::to_string(r.nth) +
                   years;
        case vok::HolidayRule::Kind::Easter:
            return "HolidayRule.easter(" + name + ", " + std::to_string(r.easterOffset) + years;
    }
    return "HolidayRule(?)";
}

// Position i holds weekday (i + 1) % 7: 0 is Monday (1), 5 is Saturday (6) and 6 wraps to Sunday
// (0). The array is new on each call, so writing to it does not change the calendar.
py::array_t<bool> maskArray(const vok::BusinessCalendar& cal) {
    py::array_t<bool> mask(7);
    for (int i = 0; i < 7; ++i)  // Monday first; weekday 0 is Sunday
        mask.mutable_at(i) = cal.weekMask().contains(static_cast<vok::Weekday>((i + 1) % 7));
    return mask;
}

py::object optionalYear(std::int32_t year) {
    // Year 0 is how the calendar says that no year is recorded. It is turned into None so that
    // Python code does not mistake it for a year.
    return year == 0 ? py::object(py::none()) : py::object(py::int_(year));
}

std::string reachName(vok::ReachPolicy p) {
    switch (p) {
        case vok::ReachPolicy::Estimate:
            return "estimate";
        case vok::ReachPolicy::Raise:
            return "raise";
        case vok::ReachPolicy::Weekends:
            return "weekends";
    }
    // This is reached for a value outside the three enumerators and answers with the name of the
    // default policy. The names must agree with those reachOf accepts, since past_reach shows what
    // with_past_reach takes.
    return "estimate";
}

vok::ReachPolicy reachOf(const std::string& name) {
    if (name == "estimate") return vok::ReachPolicy::Estimate;
    if (name == "raise") return vok::ReachPolicy::Raise;
    if (name == "weekends") return vok::ReachPolicy::Weekends;
    throw py::value_error("past reach is 'estimate', 'raise' or 'weekends', not '" + name + "'");
}

vok::BusinessCalendar editedOrThrow(const vok::CalendarResult<vok::BusinessCalendar>& r,
                                    const char* routine) {
    // The index is the position in the list of days that was passed in, not in the calendar's own
    // holidays, so the message points at the caller's argument: the second day is "days[1]".
    if (!r) throwCalendarError(r.error(), std::string(routine) + ": days[" +
                                              std::to_string(r.index()) + "]");
    return *r;
}

py::array holidayArray(std::span<const StandardDate> holidays) {
    // The days are written as int64 and then seen as datetime64[D] through a view. Both have eight
    // bytes per element, so nothing is copied, and the view keeps the array under it alive. Each
    // call makes a new array, apart from the calendar's own storage.
    py::array_t<std::int64_t> days(static_cast<py::ssize_t>(holidays.size()));
    toDaysSince1970(holidays.data(), holidays.size(), days.mutable_data());
    return days.attr("view")(dayDtype());
}

/// HolidayRule: its three factories and its fields.
void bindHolidayRule(py::module_& m) {
    py::class_<vok::HolidayRule>(m, "HolidayRule",
                                 "One holiday rule: a fixed day with an observance, the n-th "
                                 "weekday of a month, or a day counted from Easter Sunday; "
                                 "each between a first and a last year.")
        .def_static(
            "fixed",
            [](std::string name, int month, int day, const std::string& observance, int first,
               int last) {
                // A wrong observance name is refused at once. An error that calendar creation
                // finds in a rule shows up later, when the rule is used: calendarFrom then names
                // it by its place in the list, as "rules[0]".
                return vok::HolidayRule::fixed(std::move(name), month, day,
                                               observanceOf(observance), first, last);
            },
            "name"_a, "month"_a, "day"_a, "observance"_a = "none", "first_year"_a = 1,
            "last_year"_a = 9999,
            "A month and day. observance: 'none', 'nearest_workday' (Saturday to Friday, "
            "Sunday to Monday), 'sunday_to_monday', 'next_workday' or 'previous_workday'.")
        .def_static(
            "nth_weekday",
            [](std::string name, int month, const py::object& weekday, int nth, int first,
               int last) {
                // The weekday is taken as a plain object because it may be a name or a number;
                // weekdayOf tells them apart and raises for an unknown one before the rule is
                // made.
                return vok::HolidayRule::nthWeekday(std::move(name), month, weekdayOf(weekday), nth,
                                                    first, last);
            },
            "name"_a, "month"_a, "weekday"_a, "nth"_a, "first_year"_a = 1, "last_year"_a = 9999,
            "The nth (1 to 5, or -1 for the last) weekday of a month; weekday by name ('Thu') "
            "or as 0 (Sunday) to 6 (Saturday).\n\n"
            ">>> thanksgiving = vok16w.HolidayRule.nth_weekday('Thanksgiving', 11, 'Thu', 4)\n"
            ">>> vok16w.Calendar(rules=[thanksgiving]).holidays_between('2024-11-01', "
            "'2024-12-01')\n"
            "[(datetime.date(2024, 11, 28), 'Thanksgiving')]")
        .def_static(
            "easter",
            [](std::string name, int offset, int first, int last) {
                // The offset is in calendar days and may be negative. Easter 2024 was on 31 March,
                // so -2 gives 29 March and 39 gives 9 May.
                return vok::HolidayRule::easter(std::move(name), offset, first, last);
            },
            "name"_a, "offset"_a, "first_year"_a = 1, "last_year"_a = 9999,
            "offset days after Western Easter Sunday: Good Friday -2, Easter Monday 1.")
        .def_readonly("name", &vok::HolidayRule::name)
        .def_readonly("month", &vok::HolidayRule::month)
        .def_readonly("day", &vok::HolidayRule::day)
        .def_readonly("nth", &vok::HolidayRule::nth)
        .def_readonly("easter_offset", &vok::HolidayRule::easterOffset)
        .def_readonly("first_year", &vok::HolidayRule::firstYear)
        .def_readonly("last_year", &vok::HolidayRule::lastYear)
        .def_property_readonly(
            "observance", [](const vok::HolidayRule& r) { return observanceName(r.observance); })
        .def_property_readonly(
            "weekday", [](const vok::HolidayRule& r) { return static_cast<int>(r.weekday); })
        .def("__repr__", &ruleRepr);
}

/// Calendar: made from a mask, listed days and rules, or one of the shipped ones.
void bindCalendar(py::module_& m) {
    py::class_<vok::BusinessCalendar>(
        m, "Calendar",
        "A weekend mask and holidays, as numpy.busdaycalendar, with holiday rules as well; "
        "accepted as busdaycal by busday_count, busday_offset and is_busday. Immutable.\n\n"
        "weekmask: as numpy takes it ('1111100', 'Mon Tue Wed Thu Fri', seven 0/1 values).\n"
        "holidays: dates as numpy takes them (datetime64[D], datetime.date, ISO strings).\n"
        "rules: HolidayRule values, expanded over the years 1 to 9999.\n\n"
        "It pickles and copies (by its definition) and compares and hashes by its definition, "
        "so it goes to other processes as it is:\n\n"
        ">>> import pickle\n"
        ">>> us = vok16w.Calendar.us_federal()\n"
        ">>> pickle.loads(pickle.dumps(us)) == us\n"
        "True\n"
        ">>> us.holidays_between('2024-07-01', '2024-07-08')\n"
        "[(datetime.date(2024, 7, 4), 'Independence Day')]")
        .def(py::init([](const py::object& weekmask, const py::object& holidays,
                         const std::vector<vok::HolidayRule>& rules) {
                 // The default mask here is an ordinary string and not the shared object of
                 // defaultWeekmask(). The constructor has no busdaycal that could conflict with
                 // it, so it need not know whether the caller gave a mask.
                 return calendarFrom(weekmaskOf(weekmask), holidaysOf(holidays), rules);
             }),
             "weekmask"_a = "1111100", "holidays"_a = py::none(),
             "rules"_a = std::vector<vok::HolidayRule>{})
        .def_static(
            "us_federal", [] { return vok::calendars::usFederal(); },
            "The US federal holidays, as pandas' USFederalHolidayCalendar has them.")
        .def_static(
            "target", [] { return vok::calendars::target(); },
            "The euro area's TARGET closing days.")
        .def_property_readonly("weekmask", &maskArray,
                               "The seven business-day switches, Monday first, as bools.")
        .def_property_readonly(
            "holidays",
            [](const vok::BusinessCalendar& cal) { return holidayArray(cal.holidays()); },
            "The holidays as datetime64[D]: sorted, each once, none the mask already excludes.")
        .def_property_readonly(
            "holiday_names",
            [](const vok::BusinessCalendar& cal) {
                // The names are listed by the same index as the `holidays` property, so the two
                // can be paired by position. A listed date has an empty name and keeps its place;
                // leaving it out would shift the names after it.
                py::list names;
                for (std::size_t i = 0; i < cal.holidays().size(); ++i)
                    names.append(py::str(std::string(cal.holidayName(i))));
                return names;
            },
            "The name of each holiday, its rule's (empty for a listed date).")
        .def(
            "holidays_between",
            [](const vok::BusinessCalendar& cal, const py::object& begin, const py::object& end) {
                // The bounds go through boundOf, so ISO strings work here as in the docstring's
                // example. The methods further down take a DateArg instead, which is a
                // StandardDate number or a date object.
                const auto found =
                    vok::holidaysBetween(boundOf(begin, "begin"), boundOf(end, "end"), cal);
                if (!found) throwCalendarError(found.error(), "holidays_between");
                py::list rows;
                for (const auto& h : *found)
                    rows.append(py::make_tuple(dateOf(h.date), std::string(h.name)));
                return rows;
            },
            "begin"_a, "end"_a,
            "The holidays in [begin, end) as (datetime.date, name) pairs, in date order.")
        .def_property_readonly(
            "code", [](const vok::BusinessCalendar& cal) { return std::string(cal.code()); },
            "The calendar's code ('GB'), empty for one made from a mask and holidays.")
        .def_property_readonly(
            "title", [](const vok::BusinessCalendar& cal) { return std::string(cal.title()); },
            "The calendar's title ('England and Wales').")
        .def_property_readonly(
            "since", [](const vok::BusinessCalendar& cal) { return optionalYear(cal.since()); },
            "The first year the definition records, or None.")
        .def_property_readonly(
            "reach", [](const vok::BusinessCalendar& cal) { return optionalYear(cal.reach()); },
            "The last year whose one-off days and announcements are known, or None.")
        .def_property_readonly(
            "past_reach",
            [](const vok::BusinessCalendar& cal) { return reachName(cal.reachPolicy()); },
            "What it answers outside since to reach: 'estimate' (the default), 'raise' or "
            "'weekends'.")
        .def_property_readonly("definition", &vok::BusinessCalendar::definition,
                               "The definition in the calendar file format; "
                               "load_calendar of it gives an equal calendar.")
        .def(
            "with_past_reach",
            [](const vok::BusinessCalendar& cal, const std::string& policy) {
                // The calendar itself is const and stays as it is; the caller gets another one.
                // The same holds for with_holidays and without_holidays, so a calendar can be
                // shared between callers without one changing it for another.
                return cal.withReachPolicy(reachOf(policy));
            },
            "policy"_a,
            "The same calendar answering 'estimate', 'raise' or 'weekends' outside its years.")
        .def(
            "with_holidays",
            [](const vok::BusinessCalendar& cal, py::handle days) {
                return editedOrThrow(cal.withHolidays(holidaysOf(days)), "with_holidays");
            },
            "days"_a, "A new calendar with these days as holidays as well.")
        .def(
            "without_holidays",
            [](const vok::BusinessCalendar& cal, py::handle days) {
                return editedOrThrow(cal.withoutHolidays(holidaysOf(days)), "without_holidays");
            },
            "days"_a, "A new calendar without these holidays.")
        .def(
            "is_estimated",
            [](const vok::BusinessCalendar& cal, DateArg date) {
                const auto r = vok::isEstimated(date.value, cal);
                if (!r) throwCalendarError(r.error(), "is_estimated");
                return *r;
            },
            "date"_a,
            "True when what the calendar says of the day is an estimate (outside its years, "
            "or a holiday not yet announced or sighted).")
        .def(
            "relies_on_estimate",
            [](const vok::BusinessCalendar& cal, DateArg begin, DateArg end) {
                const auto r = vok::reliesOnEstimate(begin.value, end.value, cal);
                if (!r) throwCalendarError(r.error(), "relies_on_estimate");
                return *r;
            },
            "begin"_a, "end"_a, "True when some day of [begin, end) is estimated.")
        .def(
            "working_days_between",
            [](const vok::BusinessCalendar& cal, DateArg begin, DateArg end) {
                const auto found = vok::workingDaysBetween(begin.value, end.value, cal);
                if (!found) throwCalendarError(found.error(), "working_days_between");
                py::list days;
                for (const StandardDate d : *found) days.append(dateOf(d));
                return days;
            },
            "begin"_a, "end"_a,
            "The make-up working days in [begin, end): days off by the week mask that are "
            "business days.")
        .def(
            "weekmask_on",
            [](const vok::BusinessCalendar& cal, DateArg date) {
                const auto mask = vok::weekMaskOn(date.value, cal);
                if (!mask) throwCalendarError(mask.error(), "weekmask_on");
                return mask->text();
            },
            "date"_a, "The week mask on that day, '1111100' Monday first.")
        .def(py::self == py::self)
        .def("__hash__", [](const vok::BusinessCalendar& cal) {
            // pybind11 makes a class unhashable when it gains __eq__ without a __hash__, so this
            // has to stay beside the comparison above. Calendars with the same code and mask but
            // other holidays get the same hash, which Python allows, as equality then separates
            // them. What goes into the hash must be equal for equal calendars, or lookups in dicts
            // and sets would miss.
            return py::hash(py::str(std::string(cal.code()) + cal.weekMask().text()));
        })
        .def("__repr__", [](const vok::BusinessCalendar& cal) {
            // The three forms go from special to general. A code containing & or | is shown in
            // angle brackets with the title, not as a call. Another non-empty code prints as the
            // call that looks it up, such as vok16w.calendar('GB'). A calendar without a code
            // shows its mask and the number of its holidays.
            const std::string code(cal.code());
            if (code.find_first_of("&|") != std::string::npos)
                return "<vok16w.Calendar '" + code + "': " + std::string(cal.title()) + ">";
            if (!cal.code().empty()) return "vok16w.calendar('" + std::string(cal.code()) + "')";
            return "vok16w.Calendar(weekmask='" + cal.weekMask().text() + "', " +
                   std::to_string(cal.holidays().size()) + " holidays)";
        });
}

/// The registry of the calendars the module carries, and calendars from definitions.
void bindRegistry(py::module_& m) {
    m.def("calendar_names", &vok::calendars::names,
          "The codes of the calendars the module carries, sorted.");
    m.def(
        "calendar",
        [](const std::string& code) {
            // The result carries either a calendar or the text of an error, so it must be tested
            // before the calendar is read. The text becomes the ValueError's message unchanged.
            // load_calendar and parse_calendar follow the same pattern.
            const vok::DefinitionResult r = vok::calendars::find(code);
            if (!r) throw py::value_error(r.error);
            return *r.calendar;
        },
        "code"_a,
        "The registered calendar of a code: ISO 3166 ('GB', 'GB-SCT'), ISO 10383 MIC for "
        "markets ('XNYS'), 'TARGET'. An unknown code raises ValueError naming the nearest.");
    m.def(
        "joint_calendar",
        [](const py::iterable& calendars, const std::string& businessIn) {
            // The word is checked before the calendars are read, so a wrong one does not use up a
            // generator passed as the argument. It also means that below, whatever is not "any" is
            // certain to be "all".
            if (businessIn != "all" && businessIn != "any")
                throw py::value_error("joint_calendar: business_in is 'all' or 'any', not '" +
                                      businessIn + "'");
            std::vector<vok::BusinessCalendar> cals;
            for (const py::handle c : calendars) {
                // calendarArg would refuse the wrong type too, but without saying where. The
                // number of calendars accepted so far is the index of the current one, so a bad
                // third item is reported as "calendars[2]".
                if (!py::isinstance<vok::BusinessCalendar>(c) &&
                    !py::isinstance(c, numpy().attr("busdaycalendar")))
                    throw py::type_error("joint_calendar: calendars[" +
                                         std::to_string(cals.size()) +
                                         "] must be a vok16w.Calendar or a numpy.busdaycalendar, "
                                         "not " + typeName(c));
                cals.push_back(calendarArg(c));
            }
            const auto joint = vok::jointCalendar(
                cals, businessIn == "any" ? vok::BusinessIn::Any : vok::BusinessIn::All);
            if (!joint) throwCalendarError(joint.error(), "joint_calendar: calendars");
            return *joint;
        },
        "calendars"_a, "business_in"_a = "all",
        "A calendar whose business days are those of every one of calendars "
        "(business_in='all') or of at least one (business_in='any'): a Calendar like any "
        "other, as fast in the batch routines as one calendar. calendars are vok16w.Calendar "
        "or numpy.busdaycalendar values.\n\n"
        ">>> both = vok16w.joint_calendar([vok16w.calendar('GB'), vok16w.calendar('US')])\n"
        ">>> vok16w.is_busday(['2024-07-04', '2024-08-26', '2024-08-27'], busdaycal=both)\n"
        "array([False, False,  True])");
    m.def(
        "load_calendar",
        [](const std::string& path) {
            const vok::DefinitionResult r = vok::loadCalendar(path);
            if (!r) throw py::value_error(r.error);
            return *r.calendar;
        },
        "path"_a,
        "A calendar from a definition file; a bad one raises ValueError with the file, line "
        "and column.");
    m.def(
        "parse_calendar",
        [](const std::string& text, const std::string& name) {
            const vok::DefinitionResult r = vok::parseCalendar(text, name);
            if (!r) throw py::value_error(r.error);
            return *r.calendar;
        },
        "text"_a, "name"_a = "<text>", "A calendar from a definition's text.");
}

/// The rules of the shipped calendars.
void bindShippedRules(py::module_& m) {
    m.def(
        "us_federal_rules",
        [] {
            // The toolbox returns a view of its rules. Copying them into a vector, which pybind11
            // turns into a new list, lets the caller add or remove rules without touching the
            // shipped ones.
            const auto r = vok::calendars::usFederalRules();
            return std::vector<vok::HolidayRule>(r.begin(), r.end());
        },
        "The rules of Calendar.us_federal().");
    m.def(
        "target_rules",
        [] {
            const auto r = vok::calendars::targetRules();
            return std::vector<vok::HolidayRule>(r.begin(), r.end());
        },
        "The rules of Calendar.target().");
}

void bindCalendars(py::module_& m) {
    // HolidayRule is registered before the functions that mention it. pybind11 writes the
    // signatures into the docstrings while it binds, and a type not yet registered would appear
    // there under its C++ name.
    bindHolidayRule(m);
    bindCalendar(m);
    bindRegistry(m);
    bindShippedRules(m);
}

}  // namespace

void bindBusinessDays(py::module_& m) {
    bindCalendars(m);
    // This publishes the class under the name and module it was created with, which is where
    // pickle looks for it.
    m.attr("DateColumns") = dateColumns();
    // pybind11 keeps the default as an object and passes that same object whenever the argument is
    // left out, which is what the identity test in calendarOf needs. The argument objects made
    // here are shared by the routines below, so they have the same names and defaults throughout.
    const auto weekmask = py::arg("weekmask") = defaultWeekmask();
    const auto holidays = py::arg("holidays") = py::none();
    const auto busdaycal = py::arg("busdaycal") = py::none();
    const auto out = py::arg("out") = py::none();

    m.def("busday_count",
          [](const py::object& b, const py::object& e, const py::object& w, const py::object& h,
             const py::object& c, const py::object& o) {
              // The function is named twice because it is overloaded: the pointer types of the
              // template parameters pick the form for one pair first and the batch form second.
              // The final None stands for the weekend, which this routine does not offer, so the
              // calendar comes from calendarOf.
              return countPairs<vok::businessDayCount, vok::businessDayCount>(
                  "busday_count", b, e, w, h, c, o, py::none());
          },
          "begindates"_a, "enddates"_a, weekmask, holidays, busdaycal,
          out,
          "numpy.busday_count over the toolbox's calendars: the business days in "
          "[begindates, enddates), negative where enddates is before begindates.\n\n"
          "Takes what numpy takes (datetime64[D] arrays, lists, datetime.date, ISO strings), "
          "broadcasts as numpy does and raises what numpy raises; int64 results. holidays=None "
          "means none. busdaycal may be a vok16w.Calendar or a numpy.busdaycalendar. Dates must lie in the years 1 "
          "to 9999 (OverflowError otherwise). Releases the GIL while it counts.\n\n"
          "Also takes pandas Series, Index and DatetimeIndex (a Series gives a Series on its "
          "index, an Index an Index), datetime64 of any unit and tz-aware times: each is the "
          "day it falls on where it is written (numpy refuses units finer than a day). After "
          "an error with out= (C-contiguous, of the result's dtype), the elements before the "
          "one the message names hold their results, that one 0, and those after it up to the "
          "end of its block of 2048 their results or 0; the rest are unchanged. Any other out "
          "is left unchanged.\n\n"
          ">>> vok16w.busday_count('2024-07-01', '2024-07-08', "
          "busdaycal=vok16w.Calendar.us_federal())\n"
          "4");
    // The names are matched to the parameters of busdayOffset by position alone. All of them are
    // py::object, so two in the wrong order would still compile; a change to the function's
    // parameters has to be repeated here in the same order.
    m.def("busday_offset", &busdayOffset, "dates"_a, "offsets"_a, "roll"_a = "raise", weekmask,
          holidays, busdaycal, out,
          "numpy.busday_offset over the toolbox's calendars: each date rolled to a business "
          "day as roll says, then moved offsets business days.\n\n"
          "roll: 'raise' (ValueError on a day that is no business day), 'nat', 'forward' or "
          "'following', 'backward' or 'preceding', 'modifiedfollowing', 'modifiedpreceding'; "
          "besides numpy's, 'nearest' (the nearer neighbour, the next one on a tie), "
          "'halfmonthmodifiedfollowing' (the next one unless it is in another month or past "
          "the 15th from a day on or before it: then the previous one) and 'unadjusted' (the "
          "day itself; offsets then count from it as workday does). "
          "Results as datetime64[D]; arguments, broadcasting and errors as busday_count.\n\n"
          ">>> vok16w.busday_offset('2024-07-03', 1, busdaycal=vok16w.Calendar.us_federal())\n"
          "numpy.datetime64('2024-07-05')");
    m.def("is_busday", &isBusday, "dates"_a, weekmask, holidays, busdaycal, out,
          "numpy.is_busday over the toolbox's calendars: True on a business day (NaT is "
          "none). Arguments, broadcasting and errors as busday_count.\n\n"
          ">>> us = vok16w.Calendar.us_federal()\n"
          ">>> vok16w.is_busday(['2024-07-04', '2024-07-05'], busdaycal=us)\n"
          "array([False,  True])\n\n"
          "A time with a zone counts on its own day: 22:30 on 4 July in New York is 5 July in "
          "UTC, but 4 July, a holiday, where it is written.\n\n"
          ">>> import pandas as pd\n"
          ">>> t = pd.Series(pd.to_datetime(['2024-07-04 22:30']), name='t')\n"
          ">>> vok16w.is_busday(t.dt.tz_localize('America/New_York'), busdaycal=us)\n"
          "0    False\n"
          "Name: t, dtype: bool");
    // None leaves the calendar to weekmask, holidays and busdaycal. It comes last in the argument
    // lists, so the positions of the arguments shared with busday_count stay the same.
    const auto weekend = py::arg("weekend") = py::none();
    m.def("networkdays",
          [](const py::object& b, const py::object& e, const py::object& w, const py::object& h,
             const py::object& c, const py::object& o, const py::object& k) {
              // The pair of template arguments again selects the scalar and the batch overload.
              // Here the weekend is handed on, and countPairs turns to weekendCalendarOf when it
              // is not None.
              return countPairs<vok::networkDays, vok::networkDays>("networkdays", b, e, w, h, c,
                                                                    o, k);
          },
          "begindates"_a, "enddates"_a, weekmask, holidays, busdaycal, out, weekend,
          "The spreadsheet's NETWORKDAYS and NETWORKDAYS.INTL: the business days from "
          "begindates to enddates, both counted; negative when enddates is before begindates. "
          "Arguments, broadcasting and errors as busday_count.\n\n"
          "weekend (by keyword, in place of weekmask and busdaycal) is the spreadsheet's: a "
          "code, 1 Saturday and Sunday, 2 Sunday and Monday ... 7 Friday and Saturday, 11 "
          "Sunday alone ... 17 Saturday alone; or seven 0s and 1s, Monday first, 1 for a day "
          "off ('0000011'). A bad one (8, '1111111', 'Sat') raises ValueError.\n\n"
          ">>> vok16w.networkdays('2024-07-01', '2024-07-07', weekend=11, "
          "holidays=['2024-07-04'])\n"
          "5\n"
          ">>> us = vok16w.Calendar.us_federal()\n"
          ">>> vok16w.networkdays('2024-07-01', '2024-07-05', busdaycal=us)\n"
          "4\n"
          ">>> vok16w.networkdays(['2024-07-05', '2024-07-06'], '2024-07-01', busdaycal=us)\n"
          "array([-4, -4])");
    // &workday is the wrapper above, not the toolbox function of the same name. It takes no roll:
    // the step counts business days from the date itself, and offset 0 leaves even a day off where
    // it is.
    m.def("workday", &workday, "dates"_a, "offsets"_a, weekmask, holidays, busdaycal, out,
          weekend,
          "The spreadsheet's WORKDAY and WORKDAY.INTL: the offsets-th business day after each "
          "date (before it for a negative offset), the date itself not counted, nor moved for "
          "offset 0. Results as datetime64[D]; arguments, broadcasting and errors as "
          "busday_count; weekend as networkdays takes it.\n\n"
          ">>> vok16w.workday('2024-07-05', 1, weekend=7)\n"
          "numpy.datetime64('2024-07-07')\n"
          ">>> vok16w.workday('2024-07-03', 1, busdaycal=vok16w.Calendar.us_federal())\n"
          "numpy.datetime64('2024-07-05')\n"
          ">>> vok16w.workday('2024-07-06', [0, 1, -1])\n"
          "array(['2024-07-06', '2024-07-08', '2024-07-05'], dtype='datetime64[D]')");
    // Python's `n` arrives as the offsets of stepDates and so broadcasts against the dates,
    // whereas unit, roll and end_of_month are single values for the whole call.
    m.def("advance", &advanceDates, "dates"_a, "n"_a, "unit"_a = "days", "roll"_a = "following",
          "end_of_month"_a = false, busdaycal, out,
          "Each date moved n units as a schedule moves it. unit 'days': the n-th business day "
          "after it (before it for negative n, the date itself not counted; roll unused). "
          "'weeks', 'months', 'years': so many calendar units on (a day the month lacks "
          "becomes its last), then rolled by roll (busday_offset's, and 'nearest', "
          "'halfmonthmodifiedfollowing', 'unadjusted'). end_of_month: a date after which no "
          "business day follows in its month goes to the last business day of the target "
          "month (under 'unadjusted', the last day to the last day). n = 0 rolls the date "
          "alone. busdaycal: a Calendar or numpy.busdaycalendar, Monday to Friday without "
          "holidays when None. Broadcasts as busday_offset.\n\n"
          ">>> us = vok16w.calendar('US')\n"
          ">>> vok16w.advance('2024-06-28', 1, 'months', end_of_month=True, busdaycal=us)\n"
          "numpy.datetime64('2024-07-31')");
    m.def("decompose_dates", &decomposeDates, "dates"_a,
          "The parts of many dates at once, as numpy arrays of the input's shape: a named "
          "tuple (year int16, month uint8, day uint8, weekday uint8 with 0 for Sunday, "
          "day_of_year int16).\n\n"
          "dates: datetime64 values as busday_count takes them, or integers, which are "
          "StandardDate numbers. Years 1 to 9999; NaT raises ValueError. A Series gives "
          "columns that are Series on its index.\n\n"
          ">>> parts = vok16w.decompose_dates(['1996-02-12', '2024-02-29'])\n"
          ">>> parts.day_of_year, parts.weekday\n"
          "(array([43, 60], dtype=int16), array([1, 4], dtype=uint8))");
}

}  // namespace vokpy
