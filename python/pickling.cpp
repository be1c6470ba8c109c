// How calendars and holiday rules travel to other processes (pickle, copy) and compare.
//
// A calendar is pickled by its definition (the calendar file format, which every calendar
// has, a built or edited one as a text made from it) and its reach policy: a few kilobytes
// whatever its years, and read back into an equal calendar. An immutable value, it is its
// own copy.

#include <pybind11/stl.h>


#include "arguments.h"
#include "bindings.h"
#include "vok16w/calendars.h"

namespace vokpy {

using namespace pybind11::literals;

namespace {

using vok::BusinessCalendar;
using vok::HolidayRule;

py::tuple ruleState(const HolidayRule& r) {
    return py::make_tuple(static_cast<int>(r.kind), r.name, r.month, r.day,
                          static_cast<int>(r.observance), static_cast<int>(r.weekday), r.nth,
                          r.easterOffset, r.firstYear, r.lastYear);
}

HolidayRule ruleFrom(const py::tuple& state) {
    if (state.size() != 10) throw py::value_error("not the state of a HolidayRule");
    HolidayRule r;
    r.kind = static_cast<HolidayRule::Kind>(state[0].cast<int>());
    r.name = state[1].cast<std::string>();
    r.month = state[2].cast<std::int32_t>();
    r.day = state[3].cast<std::int32_t>();
    r.observance = static_cast<vok::Observance>(state[4].cast<int>());
    r.weekday = static_cast<vok::Weekday>(state[5].cast<int>());
    r.nth = state[6].cast<std::int32_t>();
    r.easterOffset = state[7].cast<std::int32_t>();
    r.firstYear = state[8].cast<std::int32_t>();
    r.lastYear = state[9].cast<std::int32_t>();
    return r;
}

bool sameRule(const HolidayRule& a, const HolidayRule& b) {
    return ruleState(a).equal(ruleState(b));
}

/// (definition, reach policy): the one place that says what a calendar's pickle holds.
py::tuple calendarState(const BusinessCalendar& cal) {
    return py::make_tuple(cal.definition(), static_cast<int>(cal.reachPolicy()));
}

BusinessCalendar calendarFromState(const py::tuple& state) {
    if (state.size() != 2) throw py::value_error("not the state of a Calendar");
    const vok::DefinitionResult read =
        vok::parseCalendar(state[0].cast<std::string>(), "<pickled calendar>");
    if (!read) throw py::value_error("Calendar state: " + read.error);
    return read.calendar->withReachPolicy(static_cast<vok::ReachPolicy>(state[1].cast<int>()));
}

}  // namespace

void bindPickling(py::module_& m) {
    auto rule = py::reinterpret_borrow<py::class_<HolidayRule>>(m.attr("HolidayRule"));
    rule.def(py::pickle(&ruleState, &ruleFrom))
        .def("__eq__", [](const HolidayRule& a, const py::object& b) -> py::object {
            if (!py::isinstance<HolidayRule>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
            return py::bool_(sameRule(a, b.cast<const HolidayRule&>()));
        })
        .def("__hash__", [](const HolidayRule& r) { return py::hash(ruleState(r)); })
        .def("__copy__", [](const py::object& self) { return self; })
        .def("__deepcopy__", [](const py::object& self, const py::object&) { return self; }, "memo"_a);

    // Its __eq__ and __hash__ are the calendar's own, by definition (busdays.cpp).
    auto calendar = py::reinterpret_borrow<py::class_<BusinessCalendar>>(m.attr("Calendar"));
    calendar.def(py::pickle(&calendarState, &calendarFromState))
        .def("__copy__", [](const py::object& self) { return self; })
        .def("__deepcopy__", [](const py::object& self, const py::object&) { return self; }, "memo"_a);
}

}  // namespace vokpy
