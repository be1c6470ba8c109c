#pragma once
// The parts of the module, each bound by its own source file.

#include <pybind11/pybind11.h>

namespace vokpy {

/// The toolbox's routines under their own names, and the shared fields they fill.
void bindRoutines(pybind11::module_& m);
/// numpy's business-day routines over the toolbox's calendars, and the date columns.
void bindBusinessDays(pybind11::module_& m);
/// Markets and time zones: sessions, is_open and trading time over datetime64[ns].
void bindMarkets(pybind11::module_& m);

/// Pickling, copying and comparing of calendars and holiday rules (after bindBusinessDays).
void bindPickling(pybind11::module_& m);

}  // namespace vokpy
