// The business-day routines on scalars: the same scalar forms of the toolbox the batch
// forms agree with, the same errors, and numpy.int64, numpy.bool_ or numpy.datetime64 back
// as numpy gives.

#include "arguments.h"
#include "epoch.h"
#include "pandas_input.h"
#include "scalars.h"

namespace vokpy {

namespace {

/// Both days, or nullopt; TypeError when one has a time zone and the other a time without.
std::optional<std::pair<ScalarDay, ScalarDay>> twoDays(py::handle a, const char* aName,
                                                       py::handle b, const char* bName) {
    const auto x = scalarDay(a.ptr());
    if (!x) return std::nullopt;
    const auto y = scalarDay(b.ptr());
    if (!y) return std::nullopt;
    CallForm form;
    form.see(x->clock, aName);
    form.see(y->clock, bName);
    return std::pair{*x, *y};
}

}  // namespace

std::optional<py::object> countOfScalars(py::handle begin, py::handle end,
                                         const vok::BusinessCalendar& cal) {
    const auto days = twoDays(begin, "begindates", end, "enddates");
    if (!days) return std::nullopt;
    const auto n = vok::businessDayCount(epoch::toStandardDate(days->first.unixDays),
                                         epoch::toStandardDate(days->second.unixDays), cal);
    if (!n) throwCalendarError(n.error(), "busday_count");
    return int64Scalar(*n);
}

std::optional<py::object> offsetOfScalars(py::handle date, py::handle offset,
                                          vok::BusinessDayRoll roll,
                                          const vok::BusinessCalendar& cal) {
    const auto day = scalarDay(date.ptr());
    if (!day) return std::nullopt;
    const auto by = scalarInteger(offset.ptr());
    if (!by) return std::nullopt;
    const auto k = static_cast<std::int32_t>(std::clamp<std::int64_t>(*by, -INT32_MAX, INT32_MAX));
    const auto to = vok::businessDayOffset(epoch::toStandardDate(day->unixDays), k, roll, cal);
    if (!to) throwCalendarError(to.error(), "busday_offset");
    return dayScalar(epoch::toUnixDays(*to));
}

std::optional<py::object> isBusdayOfScalar(py::handle date, const vok::BusinessCalendar& cal) {
    const auto day = scalarDay(date.ptr());
    if (!day) return std::nullopt;
    const auto yes = vok::isBusinessDay(epoch::toStandardDate(day->unixDays), cal);
    if (!yes) throwCalendarError(yes.error(), "is_busday");
    return boolScalar(*yes);
}

}  // namespace vokpy
