// How calendars and holiday rules travel to other processes (pickle, copy) and compare.
//
// A calendar is pickled by its parts: its weekmask, the holidays no rule names (the listed
// ones) and its rules, kept beside it as `_rules` by the constructors (_pickling.py). A
// calendar made without them is pickled by what it holds, each named holiday as a rule of
// its one year. calendarState() is the one place that chooses.

#include <pybind11/stl.h>

#include <cstring>
#include <functional>
#include <string_view>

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

/// (weekmask text, listed days as StandardDate numbers, rules).
py::tuple calendarState(const py::object& self) {
    const auto& cal = self.cast<const BusinessCalendar&>();
    std::vector<HolidayRule> rules;
    const py::dict attrs = self.attr("__dict__");
    const bool known = attrs.contains("_rules");
    if (known) rules = attrs["_rules"].cast<std::vector<HolidayRule>>();
    std::vector<StandardDate> listed;
    const auto days = cal.holidays();
    for (std::size_t i = 0; i < days.size(); ++i) {
        const std::string_view name = cal.holidayName(i);
        if (name.empty()) {
            listed.push_back(days[i]);
        } else if (!known) {
            std::int16_t year = 0;
            std::uint8_t month = 0, day = 0;
            (void)vok::decomposeDates({&days[i], 1}, {{&year, 1}, {&month, 1}, {&day, 1}});
            rules.push_back(HolidayRule::fixed(std::string(name), month, day,
                                               vok::Observance::None, year, year));
        }
    }
    py::list ruleStates;
    for (const auto& r : rules) ruleStates.append(ruleState(r));
    return py::make_tuple(cal.weekMask().text(), py::bytes(reinterpret_cast<const char*>(listed.data()),
                                                           listed.size() * sizeof(StandardDate)),
                          ruleStates);
}

std::pair<BusinessCalendar, py::dict> calendarFromState(const py::tuple& state) {
    if (state.size() != 3) throw py::value_error("not the state of a Calendar");
    const auto mask = vok::WeekMask::parse(state[0].cast<std::string>());
    if (!mask) throwCalendarError(mask.error(), "weekmask");
    const std::string bytes = state[1].cast<std::string>();
    std::vector<StandardDate> listed(bytes.size() / sizeof(StandardDate));
    std::memcpy(listed.data(), bytes.data(), listed.size() * sizeof(StandardDate));
    std::vector<HolidayRule> rules;
    for (const auto& r : state[2].cast<py::list>()) rules.push_back(ruleFrom(r.cast<py::tuple>()));
    auto cal = BusinessCalendar::create(*mask, listed, rules);
    if (!cal) throwCalendarError(cal.error(), "Calendar state");
    py::dict attrs;
    attrs["_rules"] = rules;
    return {*cal, attrs};
}

/// The same mask, the same holidays and the same name for each.
bool sameCalendar(const BusinessCalendar& a, const BusinessCalendar& b) {
    const auto x = a.holidays(), y = b.holidays();
    if (a.weekMask().weekdays() != b.weekMask().weekdays() || x.size() != y.size() ||
        !std::equal(x.begin(), x.end(), y.begin()))
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (a.holidayName(i) != b.holidayName(i)) return false;
    return true;
}

std::size_t calendarHash(const BusinessCalendar& cal) {
    const auto days = cal.holidays();
    const std::string_view bytes(reinterpret_cast<const char*>(days.data()),
                                 days.size() * sizeof(StandardDate));
    return std::hash<std::string_view>{}(bytes) * 131 + cal.weekMask().weekdays();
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

    auto calendar = py::reinterpret_borrow<py::class_<BusinessCalendar>>(m.attr("Calendar"));
    calendar.def(py::pickle(&calendarState, &calendarFromState))
        .def("__eq__", [](const BusinessCalendar& a, const py::object& b) -> py::object {
            if (!py::isinstance<BusinessCalendar>(b)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
            return py::bool_(sameCalendar(a, b.cast<const BusinessCalendar&>()));
        })
        .def("__hash__", &calendarHash)
        .def("__copy__", [](const py::object& self) { return self; })
        .def("__deepcopy__", [](const py::object& self, const py::object&) { return self; }, "memo"_a);
}

}  // namespace vokpy
