// Links the installed toolbox and calls a routine of each header it installs (types.h holds
// only types, which it uses; export.h only marks). run.cmake checks that this file includes
// every installed header. Built against the shared and the static library alike: against
// the shared one, the fields and the error state it shares with its caller must be the
// library's own, not copies.

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include <vok16w/calendars.h>
#include <vok16w/dates.h>
#include <vok16w/error_log.h>
#include <vok16w/export.h>
#include <vok16w/markets.h>
#include <vok16w/names.h>
#include <vok16w/runtime/clock.h>
#include <vok16w/runtime/day.h>
#include <vok16w/runtime/error_state.h>
#include <vok16w/runtime/export.h>
#include <vok16w/runtime/fixed_text.h>
#include <vok16w/runtime/packed.h>
#include <vok16w/strings.h>
#include <vok16w/times.h>
#include <vok16w/types.h>
#include <vok16w/vok16w.h>

namespace {

int failures = 0;

void expect(bool ok, const char* call, std::string_view result) {
    std::fprintf(ok ? stdout : stderr, "%s %s gave \"%.*s\"\n", ok ? "ok  " : "FAIL", call,
                 static_cast<int>(result.size()), result.data());
    if (!ok) ++failures;
}

}  // namespace

int main() {
    const StandardDate day = 71268;
    const std::string text = VOK_FmatDate(1, day);
    expect(text == "Monday February 12, 1996", "VOK_FmatDate(1, 71268)", text);

    // The library fills the date parts; the caller reads them.
    VOK_DateParm(day);
    expect(DateParmYear == 1996 && DateParmDayLong == "Monday", "DateParmYear after VOK_DateParm",
           std::to_string(DateParmYear));

    // The calendars' batch kernels link the SIMD library through the package's dependency.
    const StandardDate begins[] = {day}, ends[] = {day + 8};
    std::int32_t count = 0;
    const bool counted = static_cast<bool>(vok::businessDayCount(
        begins, ends, vok::calendars::usFederal(), std::span<std::int32_t>(&count, 1)));
    expect(counted && count == 5, "vok::businessDayCount over Presidents' Day 1996",
           std::to_string(count));

    // The typed forms: a day and a civil date's fields that cannot stand in each other's place.
    const rt::Day typed = vok::nextBusinessDay(rt::Day{day + 4}, 1);
    const DosDate dos = vok::dosDate(rt::Year{1996}, rt::Month{2}, rt::MonthDay{12});
    expect(typed == rt::Day{day + 7} && dos == 8268, "vok::nextBusinessDay(rt::Day{71272}, 1)",
           std::to_string(typed.number));

    // The markets' time zones link the date library through the package's dependency.
    const auto tokyo = vok::TimeZone::find("Asia/Tokyo");
    const std::int32_t offset = tokyo ? tokyo->offsetAt(0) : 0;
    expect(offset == 9 * 3600, "vok::TimeZone::find(\"Asia/Tokyo\")->offsetAt(0)",
           std::to_string(offset));
    const std::string caps = VOK_CapsStr("jean-paul o'neil");
    expect(caps == "Jean-paul O'neil", "VOK_CapsStr(\"jean-paul o'neil\")", caps);

    const std::int32_t hours = VOK_Hours(VOK_Time(23, 59, 58, 99));
    expect(hours == 23, "VOK_Hours(VOK_Time(23, 59, 58, 99))", std::to_string(hours));

    const std::string last = VOK_Parse("Mr. John Q Smith", 1);
    expect(last.substr(0, 6) == "Smith " && last.size() == 255,
           "VOK_Parse(\"Mr. John Q Smith\", 1)", last);

    // The toolbox owns the program fields the log prints, so it links without a program.
    ProgramName = "CONSUMER";
    std::remove("ERROR.LOG");
    VOK_ErrorSave("main.cpp", "none", 0, "from the installed toolbox");
    std::ifstream log("ERROR.LOG");
    int lines = 0;
    std::string program;
    for (std::string line; std::getline(log, line);) {
        if (++lines == 7) program = rt::trimRight(line);
    }
    expect(lines == 10, "VOK_ErrorSave lines in ERROR.LOG", std::to_string(lines));
    expect(program == "  PROGRAM      CONSUMER", "VOK_ErrorSave's PROGRAM line", program);
    expect(rt::errorCode() == 0, "rt::errorCode() after the block",
           std::to_string(rt::errorCode()));

    // A failure inside the library shows in the error state its caller reads.
    const bool written = vok::appendErrorLog("no such folder/ERROR.LOG", {});
    expect(!written && rt::errorCode() != 0, "rt::errorCode() after a failed append",
           std::to_string(rt::errorCode()));
    expect(rt::today() > 0, "rt::today()", std::to_string(rt::today()));

    const PackedDate packed = rt::packDate(day);
    const std::string parts = std::to_string(packed.month) + '/' + std::to_string(packed.day) +
                              '/' + std::to_string(packed.year);
    expect(parts == "2/12/1996" && rt::unpackDate(packed) == day, "rt::packDate(71268)", parts);

    const FixedText<5> name("Ann");
    expect(name.view() == "Ann  " && rt::trimRight(name.view()) == "Ann",
           "rt::trimRight(FixedText<5>(\"Ann\").view())", rt::trimRight(name.view()));

    return failures == 0 ? 0 : 1;
}
