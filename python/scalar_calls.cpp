// The scalar arguments of the business-day routines, read where they lie. The routines hand
// them to the same scalar forms of the toolbox the batch forms agree with, raise the same
// errors and answer with numpy's scalar types, as numpy does.

#include <algorithm>

#include "epoch.h"
#include "pandas_input.h"
#include "scalars.h"

namespace vokpy {

std::optional<std::pair<StandardDate, StandardDate>> scalarDates(py::handle a, const char* aName,
                                                                 py::handle b, const char* bName) {
    const auto x = scalarDay(a.ptr());
    if (!x) return std::nullopt;
    const auto y = scalarDay(b.ptr());
    if (!y) return std::nullopt;
    CallForm form;
    form.see(x->clock, aName);
    form.see(y->clock, bName);
    return std::pair{epoch::toStandardDate(x->unixDays), epoch::toStandardDate(y->unixDays)};
}

std::optional<std::pair<StandardDate, std::int32_t>> scalarDateAndOffset(py::handle date,
                                                                         py::handle offset) {
    const auto day = scalarDay(date.ptr());
    if (!day) return std::nullopt;
    const auto by = scalarInteger(offset.ptr());
    if (!by) return std::nullopt;
    // Held at the 32-bit limit an offset still lands beyond year 9999, and is reported so.
    return std::pair{epoch::toStandardDate(day->unixDays),
                     static_cast<std::int32_t>(std::clamp<std::int64_t>(*by, -INT32_MAX, INT32_MAX))};
}

std::optional<StandardDate> scalarDate(py::handle date) {
    const auto day = scalarDay(date.ptr());
    if (!day) return std::nullopt;
    return epoch::toStandardDate(day->unixDays);
}

}  // namespace vokpy
