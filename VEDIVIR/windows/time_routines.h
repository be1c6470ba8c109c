/*
 * Lays out the window for trying the toolbox time routines as one constant table and wraps that
 * table in a window definition. The table only describes the fields: TimeRoutines in
 * time_routines.cpp binds variables to the named rows, fills the inputs after opening and
 * recomputes a result row when an input it lists changes. TimeIn, StdTime and DosShort sit outside
 * the sheet because they feed results on its pages: TimeIn drives three results on page 1 and the
 * four on page 4. Pages 2 and 3 carry their own inputs, and page 5 is text only.
 */
#pragma once
// TIMEROUTINES$WINDOW: three time inputs above a five-page tab sheet, one row per time
// routine (call syntax, result, description). Control numbers are the row numbers below;
// the rows the window procedure (time_routines.cpp beside this file) refers to carry a name.
// Positions are dialog units from the window's top left corner, pages included.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace time_routines {

using namespace build;

// Standard time counts hundredths of a second from 1 at midnight, so the last value equals the
// hundredths in a day: 24 x 60 x 60 x 100 = 8640000. As an example, 10:12:43.25 is 36763 seconds,
// giving 3676300 + 25 + 1 = 3676326. The time spins start at 1 because 0 means no time and leaves
// the field blank. On this scale their step of 6000 is one minute and 1000 is ten seconds.
inline constexpr std::int32_t kLastTime = 8640000;  // 23:59:59.99
// Dates are day counts, one unit per day. LowDate opens 1300 days before the clock's date, so its
// first value is inside the range only when the clock reads 51300 or later.
inline constexpr std::int32_t kFirstDate = 50000;   // 20 November 1937
// Both date spins share this upper bound, 59211 days after the first date.
inline constexpr std::int32_t kLastDate = 109211;   // 31 December 2099

// A row's first argument names the tab it belongs to, or is {} when it lies on the window itself.
// The names are also the link to the bindings and their lists of inputs, so renaming a row means
// changing it there too. Page rows keep window coordinates: the sheet covers x 13 to 312 and y 39
// to 167, and TimeValid at 124, 61 is therefore 111 right of and 22 below its corner. Moving the
// sheet does not change the coordinates written in the page rows. Elapsed's picture S35 matches
// the 35 characters its bound text holds, so the two lengths belong together.
inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    // 1-6: the three inputs and their labels, above the sheet on every page.
    prompt({}, 179, 7, "(StdTime)"),
    prompt({}, 235, 7, "(DosShort)", 33, 12),
    named("TimeIn", stepped(6000, spin({}, 103, 20, "T6",
                                       "Long containing the time to check in standard format.", 1,
                                       kLastTime, 52, 12))),
    named("StdTime",
          stepped(6000, spin({}, 168, 20, "T6", "Time in standard format.", 1, kLastTime, 53, 12))),
    prompt({}, 113, 7, "(TimeIn)"),
    named("DosShort", spin({}, 233, 20, "N6", "UShort containing the DOS time.")),
    // 7
    named("Sheet", tabSheet({}, 13, 39, 299, 128)),
    // 8-23: page 1, the queries and the DOS conversions.
    named("Page1", tab("Sheet", "Page 1")),
    text("Page1", 180, 62, "Validates Time - 0 = Valid, 1 = InValid"),
    named("TimeValid",
          result("Page1", 124, 61, "N6",
                 "Validate the time passed to be a valid time (Returns 0=Valid, 1=InValid)")),
    prompt("Page1", 25, 62, "VOK_TimeValid(TimeIn)"),
    text("Page1", 180, 78, "Is Time AM - 0 = No, 1 = Yes"),
    named("IsAM", result("Page1", 124, 77, "N1",
                         "Checks to see if time passed is in the AM. (Returns 0=Not AM, 1=AM)")),
    prompt("Page1", 25, 77, "VOK_IsTimeAM(TimeIn)"),
    named("IsPM",
          result("Page1", 124, 93, "N1",
                 "Checks to see if time passed is in the PM.  (Returns 0=Not PM, 1=PM)", 19, 12)),
    text("Page1", 180, 94, "Is Time PM - 0 = No, 1 = Yes"),
    prompt("Page1", 25, 93, "VOK_IsTimePM(TimeIn)"),
    named(
        "DosResult",
        result(
            "Page1", 124, 120, "N6",
            "Returns a ushort containing the Time in DOS format converted from standard format")),
    text("Page1", 180, 121, "Converts Standard Time to DOS format."),
    prompt("Page1", 25, 121, "VOK_CTimeDos(StdTime)"),
    text("Page1", 180, 145, "Converts DOS Time to standard format."),
    named("FromDos",
          result("Page1", 124, 144, "T2",
                 "Returns a long(time) containing the DOS time converted to standard format.")),
    prompt("Page1", 25, 145, "VOK_DOSTimeC(DosShort)"),
    // 24-35: page 2, the time from its parts.
    named("Page2", tab("Sheet", "Page 2")),
    text("Page2", 78, 59, "Returns time in standard format from parameters passed."),
    named("HrsIn", spin("Page2", 82, 90, "N2", "Hours", 1, 23, 27, 12)),
    prompt("Page2", 85, 76, "(HrsIn)"),
    named("MinsIn", spin("Page2", 123, 90, "N2", "Minutes", 1, 59, 27, 12)),
    prompt("Page2", 122, 76, "(MinsIn)", 25, 12),
    named("SecsIn", spin("Page2", 164, 90, "N2", "Seconds", 1, 59, 27, 12)),
    prompt("Page2", 163, 76, "(SecsIn)"),
    named("HundIn", spin("Page2", 205, 90, "N3", "Hundreths of second.", 1, 99, 27, 12)),
    prompt("Page2", 205, 76, "(HundIn)", 27, 12),
    named(
        "FromParts",
        result(
            "Page2", 205, 118, "T6",
            "Returns the time in standard format from hours, minutes, seconds and hund. passed")),
    prompt("Page2", 72, 119, "VOK_Time(HrsIn,MinsIn,SecsIn,HundIn)"),
    // 36-49: page 3, the elapsed time.
    named("Page3", tab("Sheet", "Page 3")),
    text("Page3", 82, 55, "Find Elapsed Time between dates and time passed."),
    named("HighDate", spin("Page3", 163, 85, "D2", "End date in standard format.", kFirstDate,
                           kLastDate, 59, 12)),
    named("LowDate", spin("Page3", 32, 85, "D2", "Start Date in Standard Format.", kFirstDate,
                          kLastDate, 59, 12)),
    prompt("Page3", 179, 73, "(HighDate)"),
    prompt("Page3", 45, 73, "(LowDate)"),
    named("LowTime", stepped(1000, spin("Page3", 101, 85, "T6", "Start time in standard format.", 1,
                                        kLastTime, 51, 12))),
    named("HighTime", stepped(1000, spin("Page3", 232, 85, "T6", "End time in standard format.", 1,
                                         kLastTime, 61, 12))),
    prompt("Page3", 112, 73, "(LowTime)"),
    prompt("Page3", 246, 73, "(HighTime)"),
    named("Elapsed", result("Page3", 94, 122, "S35")),
    named("Span", result("Page3", 226, 144, "N-13")),
    prompt("Page3", 46, 145, "VOK_FindTime(LowDate,LowTime,HighDate,HighTime)"),
    prompt("Page3", 76, 111, "VOK_Elapsed(LowDate,LowTime,HighDate,HighTime)"),
    // 50-63: page 4, the parts of TimeIn.
    named("Page4", tab("Sheet", "Page 4")),
    named("Hours", result("Page4", 100, 70, "N-13")),
    prompt("Page4", 18, 72, "VOK_Hours(TimeIn)"),
    text("Page4", 163, 71, "Returns the hours part of the time passed."),
    named("Minutes", result("Page4", 100, 88, "N-13")),
    text("Page4", 163, 89, "Returns the minutes part of the time passed."),
    prompt("Page4", 18, 90, "VOK_Minutes(TimeIn)"),
    named("Seconds", result("Page4", 100, 106, "N-13")),
    prompt("Page4", 18, 108, "VOK_Seconds(TimeIn)"),
    text("Page4", 163, 107, "Returns the seconds part of the time passed."),
    named("Hundreds", result("Page4", 100, 124, "N-13")),
    prompt("Page4", 18, 126, "VOK_Hundreds(TimeIn)"),
    text("Page4", 163, 126, "Returns the hundreds of seconds of the"),
    text("Page4", 163, 136, "time passed."),
    // 64-77: page 5, the routines without a demonstration.
    named("Page5", tab("Sheet", "Page 5")),
    text("Page5", 30, 63, "Demo's Unavailable"),
    text("Page5", 139, 63, "Reason"),
    text("Page5", 24, 73, "VOK_TimeParm(TimeIn)"),
    text("Page5", 139, 73, "Internal Function.  All Functions requiring"),
    text("Page5", 139, 82, "this function will automatically call it."),
    text("Page5", 139, 92, "You may never need to use it."),
    text("Page5", 27, 108, "VOK_Delay(Seconds)"),
    text("Page5", 139, 108, "Simply causes a delay in the program for ?? seconds."),
    text("Page5", 139, 118, "You may assign from 1 - 59 seconds."),
    text("Page5", 27, 137, "VOK_WaitUntil(DateIn,TimeIn,|"),
    text("Page5", 139, 137, "Causes a delay in the program until the date and time"),
    text("Page5", 139, 146, "passed is reached."),
    text("Page5", 37, 146, "ShowCnt,KeyPress,MsgOut)"),
    // 78
    named("Close", defaultButton(button({}, 145, 172, "Close", 35, 14))),
}));
// Adding or removing a row stops the build here until the count is updated, a reminder to renumber
// the range comments above. Swapping two rows passes unnoticed, although it exchanges their
// control numbers.
static_assert(kControls.size() == 78);

}  // namespace time_routines

// This must stay a compile-time constant, since TimeRoutines takes it as a template argument. The
// size leaves room below the sheet, which ends at y 167, for the Close button at 172 to 186 within
// the height of 193.
inline constexpr rt::WindowDef kTimeRoutines{
    .module = "vokde003",
    .name = "TIMEROUTINES$WINDOW",
    .title = "Test Time Routines",
    .w = 326,
    .h = 193,
    .font = {"MS Sans Serif", 8},
    .controls = time_routines::kControls,
};

}  // namespace vedivir::defs
