// Runs calendar cases read from stdin through the toolbox and writes one answer a line, for
// a script that puts the same cases to numpy and pandas. Each calendar's cases also go
// through the batch forms; a batch answer that differs from the scalar one fails the run.
//
// Input lines (dates are day numbers, text in hexadecimal so any bytes pass):
//   cal <mask hex> <n> <holiday>...   builds the calendar the lines after it use
//   usecal <us|target>                 takes a ready calendar instead
//   count <begin> <end>               businessDayCount
//   offset <date> <n> <roll name>     businessDayOffset
//   busday <date>                     isBusinessDay
//   net <start> <end>                 networkDays
//   workday <start> <n>               workday
//   mask <text hex>                   WeekMask::parse, answered by its seven digits
//   holidays <us|target> <begin> <end> holidaysBetween, one "date name-hex" line each, then "end"
// Answers: the value, "NaT", or "E <error>".

#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vok16w/calendars.h"

namespace {

// Gives the name printed after "E ". The table must hold every error that can reach an answer,
// since at() throws std::out_of_range for one without a row.
const char* errorName(vok::CalendarError e) {
    using E = vok::CalendarError;
    static const std::map<E, const char*> names = {
        {E::None, "None"},
        {E::EmptyWeekMask, "EmptyWeekMask"},
        {E::WeekMaskLength, "WeekMaskLength"},
        {E::WeekMaskText, "WeekMaskText"},
        {E::BadMonth, "BadMonth"},
        {E::BadDay, "BadDay"},
        {E::BadWeekday, "BadWeekday"},
        {E::BadNth, "BadNth"},
        {E::BadEasterOffset, "BadEasterOffset"},
        {E::BadYears, "BadYears"},
        {E::BadObservance, "BadObservance"},
        {E::DateOutOfRange, "DateOutOfRange"},
        {E::ResultOutOfRange, "ResultOutOfRange"},
        {E::NotADate, "NotADate"},
        {E::NotBusinessDay, "NotBusinessDay"},
        {E::UnknownRoll, "UnknownRoll"},
        {E::SizeMismatch, "SizeMismatch"},
    };
    return names.at(e);
}

// Reads two digits at a time, so "4d6f" gives "Mo"; an odd last digit is dropped. A lone "-"
// stands for empty text, because an empty field would vanish when the line is split at spaces.
std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return hex == "-" ? std::string() : out;
}

std::string toHex(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up from turning negative, which would index before
    // the digit table; byte 0xe9 gives digits[14] and digits[9], "e9".
    for (unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out.empty() ? "-" : out;
}

// Errors are handled first because *r is valid only on success. A date equal to kNotADate is a
// successful result, printed as NaT and not as its number.
template <class T>
std::string answer(const vok::CalendarResult<T>& r) {
    if (!r) return std::string("E ") + errorName(r.error());
    if constexpr (std::is_same_v<T, bool>) return *r ? "1" : "0";
    if constexpr (std::is_same_v<T, StandardDate>)
        if (*r == vok::kNotADate) return "NaT";
    return std::to_string(*r);
}

// The cases of one calendar, kept to put through the batch forms.
struct PairCases {
    // Entry i of first, second and answers belongs to one case; add() extends all three together,
    // which checkBatch relies on when it indexes answers by the batch output's position.
    std::vector<StandardDate> first, second;
    std::vector<std::int32_t> answers;
    void add(StandardDate a, StandardDate b, std::int32_t answer) {
        first.push_back(a);
        second.push_back(b);
        answers.push_back(answer);
    }
};
// Collects the scalar answers given since the current calendar was chosen. Failed cases are kept
// too, with 0, false or kNotADate as the answer, and the batch output must show the same value in
// their place.
struct Pending {
    PairCases count, net;
    std::vector<StandardDate> busDates;
    std::vector<char> busOut;
    std::map<vok::BusinessDayRoll,
             std::vector<std::tuple<StandardDate, std::int32_t, StandardDate>>>
        offsets;
    std::vector<std::tuple<StandardDate, std::int32_t, StandardDate>> workdays;
};

// Counts every mismatch, although fail() prints only the first 20; main turns a nonzero count into
// exit status 1.
int failures = 0;

void fail(const std::string& what, std::size_t i) {
    if (++failures <= 20) std::cerr << "batch differs from scalar: " << what << " #" << i << '\n';
}

// Must run while cal is still the calendar that produced the pending answers, so main calls it
// before each replacement and once after the last line. The batch calls' own results are
// discarded, as a failing element is a legitimate case; only the output elements are compared.
void checkBatch(const vok::BusinessCalendar& cal, Pending& p) {
    for (const bool net : {false, true}) {
        const PairCases& cases = net ? p.net : p.count;
        std::vector<std::int32_t> out(cases.first.size());
        (void)(net ? vok::networkDays(cases.first, cases.second, cal, out)
                   : vok::businessDayCount(cases.first, cases.second, cal, out));
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] != cases.answers[i]) fail(net ? "networkDays" : "count", i);
    }
    {
        // vector<bool> packs its bits and cannot be viewed as a span<bool>, so a plain array
        // receives the flags.
        std::unique_ptr<bool[]> out(new bool[p.busDates.size()]);
        (void)vok::isBusinessDay(p.busDates, cal, std::span<bool>(out.get(), p.busDates.size()));
        for (std::size_t i = 0; i < p.busDates.size(); ++i)
            if (out[i] != static_cast<bool>(p.busOut[i])) fail("isBusinessDay", i);
    }
    // Splits the stored tuples into the parallel columns the batch forms take, lets the callback
    // make the call, then compares by position. Shared by offsets and workdays.
    const auto checkDates = [&](const char* what, const auto& cases, auto&& batch) {
        std::vector<StandardDate> dates, expected, out(cases.size());
        std::vector<std::int32_t> ns;
        for (const auto& [d, n, r] : cases) {
            dates.push_back(d);
            ns.push_back(n);
            expected.push_back(r);
        }
        batch(dates, ns, out);
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i] != expected[i]) fail(what, i);
    };
    for (const auto& entry : p.offsets) {
        const vok::BusinessDayRoll roll = entry.first;
        checkDates("offset", entry.second, [&](auto& d, auto& n, auto& out) {
            (void)vok::businessDayOffset(d, n, roll, cal, out);
        });
    }
    checkDates("workday", p.workdays,
               [&](auto& d, auto& n, auto& out) { (void)vok::workday(d, n, cal, out); });
    // Without this reset the next calendar would be checked against answers from this one.
    p = Pending{};
}

}  // namespace

int main() {
    // Answers leave only through fwrite on stdout and std::cout is not used, so unsynchronised
    // streams cannot reorder them.
    std::ios::sync_with_stdio(false);
    // Case lines before the first cal or usecal are answered on this default calendar.
    vok::BusinessCalendar cal;
    Pending pending;
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "cal") {
            checkBatch(cal, pending);
            std::string maskHex;
            std::size_t n = 0;
            in >> maskHex >> n;
            std::vector<StandardDate> holidays(n);
            for (auto& h : holidays) in >> h;
            auto built = vok::BusinessCalendar::create(fromHex(maskHex), holidays);
            if (built) {
                cal = *built;
                out += "ok\n";
            } else {
                // After a refused calendar the following cases run on the default one. The answer
                // also carries the error's index, which the other error lines leave out.
                cal = vok::BusinessCalendar{};
                out += std::string("E ") + errorName(built.error()) + ' ' +
                       std::to_string(built.index()) + '\n';
            }
        } else if (kind == "usecal") {
            checkBatch(cal, pending);
            std::string which;
            in >> which;
            cal = which == "us" ? vok::calendars::usFederal() : vok::calendars::target();
            out += "ok\n";
        } else if (kind == "count" || kind == "net") {
            StandardDate a = 0, b = 0;
            in >> a >> b;
            const bool net = kind == "net";
            const auto r = net ? vok::networkDays(a, b, cal) : vok::businessDayCount(a, b, cal);
            (net ? pending.net : pending.count).add(a, b, r.value_or(0));
            out += answer(r) + '\n';
        } else if (kind == "offset") {
            StandardDate d = 0;
            std::int32_t n = 0;
            std::string rollName;
            in >> d >> n >> rollName;
            // An unknown roll is answered at once and leaves nothing pending, since there is no
            // roll to batch it under.
            const auto roll = vok::parseRoll(rollName);
            if (!roll) {
                out += std::string("E ") + errorName(roll.error()) + '\n';
                continue;
            }
            const auto r = vok::businessDayOffset(d, n, *roll, cal);
            pending.offsets[*roll].emplace_back(d, n, r.value_or(vok::kNotADate));
            out += answer(r) + '\n';
        } else if (kind == "workday") {
            StandardDate s = 0;
            std::int32_t n = 0;
            in >> s >> n;
            const auto r = vok::workday(s, n, cal);
            pending.workdays.emplace_back(s, n, r.value_or(vok::kNotADate));
            out += answer(r) + '\n';
        } else if (kind == "busday") {
            StandardDate d = 0;
            in >> d;
            const auto r = vok::isBusinessDay(d, cal);
            pending.busDates.push_back(d);
            pending.busOut.push_back(r.value_or(false));
            out += answer(r) + '\n';
        } else if (kind == "mask") {
            std::string hex;
            in >> hex;
            const auto m = vok::WeekMask::parse(fromHex(hex));
            out += m ? m->text() + '\n' : std::string("E ") + errorName(m.error()) + '\n';
        } else if (kind == "holidays") {
            std::string which;
            StandardDate b = 0, e = 0;
            in >> which >> b >> e;
            // Asks a ready calendar directly and leaves cal and the pending cases alone. When the
            // range is refused, the answer is just "end".
            const auto& c = which == "us" ? vok::calendars::usFederal() : vok::calendars::target();
            const auto list = vok::holidaysBetween(b, e, c);
            if (list)
                for (const auto& h : *list)
                    out += std::to_string(h.date) + ' ' + toHex(h.name) + '\n';
            out += "end\n";
        } else {
            // A blank line lands here too, with an empty kind. The run stops with status 2 and
            // without writing the buffered answers.
            std::cerr << "unknown case: " << line << '\n';
            return 2;
        }
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    // The last calendar has no later cal line to trigger its check.
    checkBatch(cal, pending);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return failures == 0 ? 0 : 1;
}
