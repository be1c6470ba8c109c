// Markets and time zones from Python: instants as numpy's datetime64[ns] (naive ones are UTC,
// tz-aware pandas times are taken at their instant), answered by the batch forms with the GIL
// released.

#include <pybind11/stl.h>

#include "arguments.h"
#include "bindings.h"
#include "epoch.h"
#include "vok16w/markets.h"

namespace vokpy {

using namespace pybind11::literals;

namespace {

/// The instants of `times` as int64 nanoseconds since 1970 UTC, C-contiguous, with the shape
/// they came in: datetime64 of any unit, integers (nanoseconds), strings numpy reads,
/// datetime.datetime (naive: UTC), and pandas' Timestamp, DatetimeIndex and Series, tz-aware
/// or not.
py::array_t<std::int64_t> instantArray(py::handle times) {
    py::object o = py::reinterpret_borrow<py::object>(times);
    static py::object datetimeType = py::module_::import("datetime").attr("datetime");
    // pandas raises AttributeError for dt on a Series whose values are not datetime-like, so
    // hasattr is false and a Series of integers or strings falls through to the last branch.
    if (py::hasattr(o, "dt") && py::hasattr(o.attr("dt"), "tz")) {  // a pandas Series
        // tz_convert comes first because tz_localize(None) alone keeps the wall time: 09:30 at
        // -05:00 has to become 14:30, not 09:30. A Series without a zone skips both and its times
        // count as UTC.
        if (!o.attr("dt").attr("tz").is_none())
            o = o.attr("dt").attr("tz_convert")("UTC").attr("dt").attr("tz_localize")(py::none());
        o = o.attr("to_numpy")();
    } else if (py::hasattr(o, "tz") && py::hasattr(o, "tz_convert")) {  // Timestamp, DatetimeIndex
        // A datetime.datetime has tzinfo but no tz, so it does not come here. A zone is again
        // converted to UTC before it is dropped.
        if (!o.attr("tz").is_none()) o = o.attr("tz_convert")("UTC").attr("tz_localize")(py::none());
        o = py::hasattr(o, "to_datetime64") ? o.attr("to_datetime64")() : o.attr("to_numpy")();
    } else {
        // datetime.datetime with a zone, alone or in a list or tuple: its instant, naive.
        static py::object utc = py::module_::import("datetime").attr("timezone").attr("utc");
        // Applied to each element of a list by itself, since one list may mix zones; whatever is
        // no datetime goes through untouched for numpy to read.
        const auto naive = [&](py::handle x) -> py::object {
            // astimezone moves the clock reading and replace then drops the zone, so 12:00 at
            // +02:00 becomes a naive 10:00. A Timestamp inside a list passes this test too, being
            // a subclass of datetime.
            if (py::isinstance(x, datetimeType) && !x.attr("tzinfo").is_none())
                return x.attr("astimezone")(utc).attr("replace")("tzinfo"_a = py::none());
            return py::reinterpret_borrow<py::object>(x);
        };
        if (py::isinstance<py::list>(o) || py::isinstance<py::tuple>(o)) {
            py::list items;
            for (py::handle x : o) items.append(naive(x));
            o = items;
        } else {
            o = naive(o);
        }
    }
    py::object a = numpy().attr("asarray")(o);
    const char kind = a.attr("dtype").attr("kind").cast<char>();
    // Integers count as nanoseconds already, so only their width is made int64.
    if (kind == 'i' || kind == 'u') {
        a = a.attr("astype")("i8");
    } else {
        // Objects and strings are read again from o with the type asked for. An empty list needs
        // this as well: numpy makes it float64 at first, and here it becomes an empty datetime64
        // array.
        if (kind != 'M') a = numpy().attr("asarray")(o, "dtype"_a = "M8[ns]");
        // The cast scales coarser units, so 1 in datetime64[s] becomes 1000000000; the view then
        // reads the same eight bytes as int64, and NaT comes out as the smallest int64.
        a = a.attr("astype")("M8[ns]", "copy"_a = false).attr("view")("i8");
    }
    // Callers read the data as one run of size() values, so strided input, such as a slice with a
    // step, has to be copied into C order here.
    return py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(a);
}

/// A result array of `dtype` shaped like `like`; a 0-d one becomes a numpy scalar.
py::object shaped(py::array result, const py::array& like) {
    // The batch results are flat, one entry per instant in C order, so reshape puts each answer
    // back at its instant's place.
    py::object r = result.attr("reshape")(like.attr("shape"));
    // Indexing a 0-d array with an empty tuple takes out its one element as a numpy scalar.
    return like.ndim() == 0 ? r[py::tuple()] : r;
}

const py::object& nsDtype() {
    // Allocated once and never deleted, so no reference is dropped after the interpreter has shut
    // down.
    static auto* d = new py::object(numpy().attr("dtype")("M8[ns]"));
    return *d;
}

/// One question of one instant array, answered into an array of `Out`.
template <class Out, class Batch>
py::object ask(py::handle times, const py::object& dtype, Batch batch) {
    const auto t = instantArray(times);
    // dtype and Out have to agree in width, since the batch writes Out values straight into this
    // memory: int64 for datetime64[ns], bool for numpy's bool.
    py::array result(py::dtype::from_args(dtype), std::vector<py::ssize_t>{t.size()});
    {
        // Inside this block only raw memory is touched. t and result own that memory and outlive
        // the block, and the lock is held again at its end, before shaped creates Python objects.
        py::gil_scoped_release unlocked;
        (void)batch(std::span<const std::int64_t>(t.data(), static_cast<std::size_t>(t.size())),
                    std::span<Out>(static_cast<Out*>(result.mutable_data()),
                                   static_cast<std::size_t>(t.size())));
    }
    return shaped(result, t);
}

/// Two operands broadcast together, as contiguous int64 arrays.
std::pair<py::array_t<std::int64_t>, py::array_t<std::int64_t>> broadcastPair(
    py::array_t<std::int64_t> a, py::array_t<std::int64_t> b) {
    // Shapes (3,) and () both come out as (3,); shapes that don't fit together raise numpy's
    // ValueError.
    py::tuple both = numpy().attr("broadcast_arrays")(a, b);
    using C = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;
    // A broadcast operand is a view that may repeat one stored value through a stride of 0. Read
    // as a plain run it would go past that value, so a C-ordered copy is made wherever the view
    // isn't contiguous.
    return {C::ensure(numpy().attr("asarray")(both[0], "order"_a = "C")),
            C::ensure(numpy().attr("asarray")(both[1], "order"_a = "C"))};
}

/// A local day: datetime.date, numpy.datetime64, a string numpy reads, or a pandas
/// Timestamp or datetime.datetime (its own date).
StandardDate dayOf(py::handle day) {
    py::object o = py::reinterpret_borrow<py::object>(day);
    static py::object datetimeType = py::module_::import("datetime").attr("datetime");
    // date() keeps the day as written: 23:00 on 1 March at -05:00 stays 1 March, although its
    // instant already falls on 2 March in UTC.
    if (py::isinstance(o, datetimeType)) o = o.attr("date")();
    const auto days = numpy().attr("datetime64")(o, "D").attr("astype")("i8").cast<std::int64_t>();
    return epoch::toStandardDate(days);
}

/// Durations given in `unit` nanoseconds: integers exactly, floats rounded to the nanosecond.
py::array_t<std::int64_t> durationArray(py::handle amounts, std::int64_t unit) {
    py::object a = numpy().attr("asarray")(amounts);
    const char kind = a.attr("dtype").attr("kind").cast<char>();
    // A timedelta carries its own unit, so `unit` plays no part: 90 seconds stay 90 seconds in
    // add_minutes and in add_hours.
    if (kind == 'm') {
        a = a.attr("astype")("m8[ns]").attr("view")("i8");
    } else if (kind == 'i' || kind == 'u' || kind == 'b') {
        // Staying in int64 avoids a double's limit of 53 bits; with a unit of 60000000000, 90
        // becomes 5400000000000. A bool counts as 0 or 1.
        a = numpy().attr("multiply")(a.attr("astype")("i8"), unit);
    } else {
        // rint comes before the cast because astype cuts off the fraction: a product of 2.9999 has
        // to become 3, not 2.
        a = numpy().attr("rint")(numpy().attr("multiply")(a.attr("astype")("f8"), double(unit)))
                .attr("astype")("i8");
    }
    // numpy's multiply and rint turn a 0-d array into a scalar; ensure makes it an array again for
    // broadcastPair.
    return py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(a);
}

py::object addTime(const vok::Market& m, py::handle times, py::handle amounts, std::int64_t unit) {
    // After this t has the broadcast shape, so it sizes and shapes the result: one instant with
    // three amounts gives three answers.
    auto [t, d] = broadcastPair(instantArray(times), durationArray(amounts, unit));
    py::array result(py::dtype::from_args(nsDtype()), std::vector<py::ssize_t>{t.size()});
    {
        py::gil_scoped_release unlocked;
        const auto n = static_cast<std::size_t>(t.size());
        (void)m.addTradingTime({t.data(), n}, {d.data(), n},
                               {static_cast<std::int64_t*>(result.mutable_data()), n});
    }
    return shaped(result, t);
}

py::dict sessions(const vok::Market& m, py::handle start, py::handle end) {
    const auto table = m.sessions(dayOf(start), dayOf(end));
    if (!table) throw py::value_error(table.error());
    const auto n = static_cast<py::ssize_t>(table->size());
    py::array_t<std::int64_t> date(n);
    // The table holds StandardDate numbers, while the datetime64[D] view below takes integers as
    // days since 1970, so each date is converted first.
    for (py::ssize_t i = 0; i < n; ++i)
        date.mutable_data()[i] = epoch::toUnixDays(table->date[static_cast<std::size_t>(i)]);
    py::dict out;
    out["date"] = date.attr("view")("M8[D]");
    const std::pair<const char*, const std::vector<vok::Instant>*> columns[] = {
        {"open", &table->open},
        {"break_start", &table->breakStart},
        {"break_end", &table->breakEnd},
        {"close", &table->close}};
    for (const auto& [name, column] : columns) {
        py::array_t<std::int64_t> a(n);
        // The copy runs to the column's end, so each column must hold exactly as many entries as
        // the table's size.
        std::copy(column->begin(), column->end(), a.mutable_data());
        // The view changes no bits, so an absent break has to be stored as int64's smallest value
        // to show as NaT.
        out[name] = a.attr("view")("M8[ns]");
    }
    py::array_t<bool> estimated(n);
    std::copy(table->estimated.begin(), table->estimated.end(), estimated.mutable_data());
    out["estimated"] = estimated;
    return out;
}

// Taken by value so that the market can be moved out of the result. Lookup, loading and unpickling
// share it, and so report errors the same way, as ValueError.
vok::Market marketOrRaise(vok::MarketResult<vok::Market> m) {
    if (!m) throw py::value_error(m.error());
    return std::move(m).value();
}

// The match is exact, case included: "Latest" is refused like any other word.
vok::TimeZone::Choose chooseOf(const std::string& ambiguous) {
    if (ambiguous == "earliest") return vok::TimeZone::Choose::Earliest;
    if (ambiguous == "latest") return vok::TimeZone::Choose::Latest;
    throw py::value_error("ambiguous is \"earliest\" or \"latest\", not \"" + ambiguous + "\"");
}

}  // namespace

void bindMarkets(py::module_& m) {
    py::class_<vok::TimeZone>(
        m, "TimeZone",
        "An IANA time zone of the system's tz database. A local time in a gap (clocks going "
        "forward) is the instant the gap ends, as pandas' nonexistent=\"shift_forward\"; one in "
        "an overlap is the earlier of its two instants unless ambiguous=\"latest\" asks for the "
        "later, as pandas' ambiguous=True and False.")
        .def_property_readonly("name", [](const vok::TimeZone& z) { return std::string(z.name()); })
        .def(
            "to_local",
            [](const vok::TimeZone& z, py::handle times) {
                return ask<std::int64_t>(times, nsDtype(), [&](auto t, auto out) {
                    return z.toLocal(t, out);
                });
            },
            "instants"_a,
            "The local wall-clock times (naive datetime64[ns]) of instants, as pandas' "
            "tz_convert(zone).tz_localize(None).")
        .def(
            "to_utc",
            [](const vok::TimeZone& z, py::handle local, const std::string& ambiguous) {
                // Checked ahead of the times, so a wrong word raises even when the array is empty.
                const auto choose = chooseOf(ambiguous);
                return ask<std::int64_t>(local, nsDtype(), [&](auto t, auto out) {
                    return z.toUtc(t, out, choose);
                });
            },
            "local"_a, "ambiguous"_a = "earliest",
            "The instants (datetime64[ns], UTC) of naive local wall-clock times.")
        .def("__eq__", [](const vok::TimeZone& a, const vok::TimeZone& b) { return a == b; })
        .def("__hash__", [](const vok::TimeZone& z) { return py::hash(py::str(std::string(z.name()))); })
        .def("__repr__", [](const vok::TimeZone& z) {
            return "vok16w.time_zone(\"" + std::string(z.name()) + "\")";
        })
        .def(py::pickle([](const vok::TimeZone& z) { return py::make_tuple(std::string(z.name())); },
                        [](const py::tuple& t) {
                            // Only the name was pickled, so the zone is looked up again in the
                            // reading process; a name not found there raises ValueError.
                            auto z = vok::TimeZone::find(t[0].cast<std::string>());
                            if (!z) throw py::value_error(z.error());
                            return *z;
                        }));
    m.def(
        "time_zone",
        [](const std::string& name) {
            auto z = vok::TimeZone::find(name);
            if (!z) throw py::value_error(z.error());
            return *z;
        },
        "name"_a, "The time zone of an IANA name (\"Europe/Berlin\").");

    py::class_<vok::Market>(
        m, "Market",
        "A market (or a company's business hours): a calendar, an IANA time zone and the hours "
        "it trades. Instants are datetime64[ns] in UTC (naive ones are taken as UTC; tz-aware "
        "pandas times at their instant). A session is half-open: open at its open, closed at "
        "its close, and closed through its break.")
        .def_property_readonly("code", [](const vok::Market& k) { return std::string(k.code()); })
        .def_property_readonly("title", [](const vok::Market& k) { return std::string(k.title()); })
        .def_property_readonly("kind", [](const vok::Market& k) { return std::string(k.kind()); })
        .def_property_readonly("calendar", &vok::Market::calendar, "The days it trades.")
        .def_property_readonly(
            "time_zone", [](const vok::Market& k) { return std::string(k.timeZone().name()); },
            "The IANA name of its time zone.")
        .def_property_readonly(
            "definition", [](const vok::Market& k) { return std::string(k.definition()); },
            "The text of its definition file.")
        .def("sessions", &sessions, "start"_a, "end"_a,
             "The sessions of the trading days from start to end, both included: a dict of "
             "numpy arrays 'date' (datetime64[D], the local day) and 'open', 'break_start', "
             "'break_end', 'close' (datetime64[ns], UTC; NaT where a day has no break), and "
             "'estimated' (bool: the calendar's answer for that day is an estimate).")
        .def(
            "is_open",
            [](const vok::Market& k, py::handle t) {
                return ask<bool>(t, py::dtype::of<bool>(), [&](auto in, auto out) {
                    return k.isOpen(in, out);
                });
            },
            "instants"_a, "True where the market is open; False for NaT.")
        .def(
            "next_open",
            [](const vok::Market& k, py::handle t) {
                return ask<std::int64_t>(t, nsDtype(), [&](auto in, auto out) {
                    return k.nextOpen(in, out);
                });
            },
            "instants"_a,
            "The first opening after each instant: a session's open or the end of its break.")
        .def(
            "next_close",
            [](const vok::Market& k, py::handle t) {
                return ask<std::int64_t>(t, nsDtype(), [&](auto in, auto out) {
                    return k.nextClose(in, out);
                });
            },
            "instants"_a,
            "The first closing after each instant: a session's close or the start of its break.")
        .def(
            "previous_open",
            [](const vok::Market& k, py::handle t) {
                // An instant equal to an open counts as that open here, while next_open goes on to
                // the following one.
                return ask<std::int64_t>(t, nsDtype(), [&](auto in, auto out) {
                    return k.previousOpen(in, out);
                });
            },
            "instants"_a, "The last opening at or before each instant.")
        .def(
            "previous_close",
            [](const vok::Market& k, py::handle t) {
                return ask<std::int64_t>(t, nsDtype(), [&](auto in, auto out) {
                    return k.previousClose(in, out);
                });
            },
            "instants"_a, "The last closing at or before each instant.")
        .def(
            "trading_minutes",
            [](const vok::Market& k, py::handle start, py::handle end) {
                auto [a, b] = broadcastPair(instantArray(start), instantArray(end));
                py::array_t<double> result(a.size());
                {
                    py::gil_scoped_release unlocked;
                    // The nanoseconds go into a plain vector first, since the market answers in
                    // int64 and the result holds doubles. It uses no Python memory, so it may be
                    // allocated while unlocked.
                    std::vector<std::int64_t> ns(static_cast<std::size_t>(a.size()));
                    (void)k.tradingTime({a.data(), ns.size()}, {b.data(), ns.size()}, ns);
                    // The division is done in double, so parts of a minute are kept: 90 seconds
                    // come out as 1.5.
                    for (std::size_t i = 0; i < ns.size(); ++i)
                        result.mutable_data()[i] = static_cast<double>(ns[i]) / vok::kNanosPerMinute;
                }
                return shaped(result, a);
            },
            "start"_a, "end"_a,
            "The minutes the market is open between start and end (negative when end is "
            "before start), as float64.")
        .def(
            "add_minutes",
            [](const vok::Market& k, py::handle t, py::handle minutes) {
                return addTime(k, t, minutes, vok::kNanosPerMinute);
            },
            "instants"_a, "minutes"_a,
            "The instant at which that many trading (business) minutes have passed since each "
            "instant: the earliest such for a positive count (a session's close, not the next "
            "open), the latest for a negative one.")
        .def(
            "add_hours",
            [](const vok::Market& k, py::handle t, py::handle hours) {
                // Fractions work here too: 1.5 hours become 5400000000000 nanoseconds, the same as
                // 90 minutes.
                return addTime(k, t, hours, 60 * vok::kNanosPerMinute);
            },
            "instants"_a, "hours"_a, "add_minutes in hours.")
        .def("__eq__",
             [](const vok::Market& a, const vok::Market& b) {
                 // The definition text is compared as well, so two markets of one code but
                 // different definitions differ. __hash__ uses the code alone, which still fits:
                 // equal markets have equal codes.
                 return a.code() == b.code() && a.definition() == b.definition();
             })
        .def("__hash__", [](const vok::Market& k) { return py::hash(py::str(std::string(k.code()))); })
        .def("__repr__",
             [](const vok::Market& k) { return "vok16w.market(\"" + std::string(k.code()) + "\")"; })
        .def(py::pickle(
            [](const vok::Market& k) {
                // The whole definition travels, so a market from load_market can be read back
                // where its file doesn't exist. The second item is the file name handed to the
                // parser, XNYS.toml for the code XNYS.
                return py::make_tuple(std::string(k.definition()), std::string(k.code()) + ".toml");
            },
            [](const py::tuple& t) {
                return marketOrRaise(vok::parseMarket(t[0].cast<std::string>(), t[1].cast<std::string>()));
            }));
    m.def(
        "market", [](const std::string& code) { return marketOrRaise(vok::markets::find(code)); },
        "code"_a,
        "The registered market (or company) of a code (ISO 10383 MIC: \"XNYS\"); ValueError "
        "naming the nearest codes for an unknown one.");
    m.def("market_names", &vok::markets::names,
          "The codes of the registered markets and companies, sorted.");
    m.def(
        "load_market",
        [](const std::string& path) { return marketOrRaise(vok::loadMarket(path)); }, "path"_a,
        "A market from a definition file; ValueError with the file, line and column of a fault.");
}

}  // namespace vokpy
