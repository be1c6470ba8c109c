/*
 * Describes a window entirely in constants: a table of controls, and a record that joins it to the
 * title, size and font. The helpers of build each make one row, and a row's first argument names
 * the row it belongs to, empty for those directly on the window. resolveNames() takes the finished
 * table, so names are settled during compilation. The window class receives the record as a
 * template argument and reaches controls by the same names, which means a renamed row must be
 * renamed there too. Nothing here changes at run time.
 */
#pragma once
// DATEROUTINES$WINDOW: three date inputs above a five-page tab sheet, one row per date
// routine (call syntax, result, description). Control numbers are the row numbers below;
// the rows the window procedure (date_routines.cpp beside this file) refers to carry a name.
// Positions are dialog units from the window's top left corner, pages included.

#include <array>

#include "runtime/definition.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace date_routines {

using namespace build;

// A row's place gives its number, not its position on the screen: DateIn is 1, Sheet 7, Page1 8
// and DateValid 9, and the text beside DayShort is 12 although DayShort itself is 13. A row put in
// the middle therefore renumbers all that follow. The formats have to suit the bound fields, such
// as S30 for a text of 30 characters. MonthIn, DayIn and YearIn carry limits of 1 to 12, 1 to 31
// and 1900 to 2080, each on its own, so day 31 with month 6 lies within both ranges.
inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    // 1-6: the three inputs and their labels, above the sheet on every page.
    named("DateIn",
          spin({}, 141, 15, "D1", "Date in standard format to be used in many routines.")),
    named("LowDate", spin({}, 207, 15, "D2", "Start Date in Standard Format for FindAge Routine.")),
    named("HighDate", spin({}, 282, 15, "D2", "End Date in Standard Format for FindAge Routine.")),
    prompt({}, 153, 4, "(DateIn)"),
    prompt({}, 219, 4, "(LowDate)"),
    prompt({}, 294, 4, "(HighDate)"),
    // 7
    named("Sheet", tabSheet({}, 12, 31, 367, 182)),
    // 8-35: page 1, the date queries.
    named("Page1", tab("Sheet", "Page 1")),
    named("DateValid", result("Page1", 123, 50, "N1", "Returns 0 = Valid Date, 1 = Invalid Date.")),
    text("Page1", 175, 51, "O = Valid Date ,  1 = InValid Date"),
    prompt("Page1", 32, 52, "VOK_DateValid(DateIn)"),
    text("Page1", 175, 68, "Abbreviation of day."),
    named("DayShort", result("Page1", 123, 68, "S5",
                             "Returns the day of the week for the date passed. (Short Form)")),
    prompt("Page1", 32, 70, "VOK_DayOfWk(0,DateIn)"),
    named("DayLong", result("Page1", 123, 86, "S9",
                            "Returns the day of the week for the date passed. (Long Form)")),
    prompt("Page1", 32, 87, "VOK_DayOfWk(1,DateIn)"),
    text("Page1", 175, 86, "Name of day."),
    named("Weekday", result("Page1", 123, 102, "N6",
                            "Returns the day of the week for the date passed.  (Numeric)")),
    prompt("Page1", 32, 104, "VOK_DayOfWkN(DateIn)"),
    text("Page1", 175, 103, "Day of Week, 0 = Sunday,....., 6 = Saturday."),
    named("BusinessDay",
          result("Page1", 123, 119, "N6", "Checks to see if day of date passed is a week day.")),
    text("Page1", 175, 120, "Business day?  0 = No, 1 = Monday,..., 5 = Friday"),
    prompt("Page1", 32, 121, "VOK_IsAWkDay(DateIn)"),
    named("LeapYear",
          result("Page1", 123, 137, "N6",
                 "Checks to see if year of date passed is a leap year. (Returns 0 = No, 1 = Yes)")),
    prompt("Page1", 32, 138, "VOK_LeapYear(DateIn)"),
    text("Page1", 175, 137, "Leap year?  0 = No, 1 = Yes"),
    named(
        "LastDay",
        result("Page1", 123, 153, "N6",
               "Tests if the day of date passed is the last day of month. (Returns 0=No, 1=Yes)")),
    text("Page1", 175, 154, "Last day of month?  0 = No, 1 = Yes"),
    prompt("Page1", 32, 155, "VOK_IsLastDy(DateIn)"),
    named("DaysInMonth",
          result("Page1", 123, 170, "N6", "Returns the days in the month for the date passed.")),
    prompt("Page1", 32, 172, "VOK_DaysInMn(DateIn)"),
    text("Page1", 175, 171, "Numbers of days in the month."),
    named("DayOfYear",
          result("Page1", 123, 190, "N6", "Returns the day of the year for the date passed.")),
    prompt("Page1", 32, 191, "VOK_DayOfYr(DateIn)"),
    text("Page1", 175, 191, "Day of the year."),
    // 36-63: page 2, more queries and the date texts.
    named("Page2", tab("Sheet", "Page 2")),
    text("Page2", 284, 54, "Week of year."),
    named("Week",
          result("Page2", 148, 52, "N6", "Returns the week of the year for the date passed.")),
    prompt("Page2", 19, 54, "VOK_WeekOfYr(DateIn)"),
    named("Quarter",
          result("Page2", 148, 68, "N6", "Returns the quarter of the year for the date passed.")),
    text("Page2", 284, 70, "Quarter of year."),
    prompt("Page2", 19, 69, "VOK_QtrOfYr(DateIn):"),
    named("DaysLeft", result("Page2", 148, 84, "N6",
                             "Returns the days left in the year from the date passed.")),
    prompt("Page2", 19, 85, "VOK_DaysLfYr(DateIn)"),
    text("Page2", 284, 87, "Days left in year."),
    named("FmatShort", result("Page2", 148, 100, "S30",
                              "Returns a formatted date for the date passed. (Short Form)")),
    text("Page2", 284, 102, "Format date - Short form"),
    prompt("Page2", 19, 101, "VOK_FmatDate(0,DateIn)"),
    named("FmatLong", result("Page2", 148, 116, "S30",
                             "Returns a formatted date for the date passed. (Long Form)")),
    prompt("Page2", 19, 117, "VOK_FmatDate(1,DateIn)"),
    text("Page2", 284, 118, "Format date - Long form"),
    named("MonShort", result("Page2", 148, 132, "S20",
                             "Returns the month of the year for the date passed.  (Short Form)")),
    prompt("Page2", 19, 133, "VOK_MonOfYr(0,DateIn)"),
    text("Page2", 284, 134, "Month of year - Short form"),
    named("MonLong", result("Page2", 148, 148, "S20",
                            "Returns the month of the year for the passed date. (Long Form)")),
    prompt("Page2", 19, 149, "VOK_MonOfYr(1,DateIn)"),
    text("Page2", 284, 150, "Month of year - Long form"),
    named("Julian", result("Page2", 148, 164, "S20",
                           "Returns a string containing the Julian date of the date passed.")),
    prompt("Page2", 19, 165, "VOK_JulDate(DateIn)"),
    text("Page2", 284, 166, "Julian date"),
    named("Age", result("Page2", 148, 182, "S30",
                        "Returns a string containing the age between two dates passed.")),
    prompt("Page2", 19, 183, "VOK_FindAge(LowDate,HighDate)"),
    text("Page2", 284, 183, "Find Age"),
    // 64-86: page 3, the DOS date conversions and the date from its parts.
    named("Page3", tab("Sheet", "Page 3")),
    box("Page3", 200, 55, 171, 57),
    named("DosShort", spin("Page3", 293, 66, "N6")),
    prompt("Page3", 243, 69, "(DosShort)"),
    named("StdDate", spin("Page3", 103, 68, "D2", {}, 0, 0, 47, 12)),
    prompt("Page3", 65, 68, "(StdDate)"),
    named("DosResult",
          result(
              "Page3", 130,
              87, "N6",
              "Returns a ushort containing the Date in DOS format converted from standard format")),
    prompt("Page3", 42, 87, "VOK_CDateDos(StdDate)"),
    named("MonthIn", spin("Page3", 95, 146, "N2", "Month of Year", 1, 12)),
    prompt("Page3", 112, 136, "(MonthIn)"),
    named("FromDos",
          result("Page3", 306, 87, "D2",
                 "Returns a long(Date) containing the DOS Date converted to Standard Format.")),
    text("Page3", 47, 57, "Convert Standard Date to DOS format."),
    text("Page3", 225, 57, "Convert DOS Date to standard format."),
    prompt("Page3", 211, 87, "VOK_DosDateC(DosShort)"),
    named("DayIn", spin("Page3", 166, 146, "N2", "Day of Month", 1, 31)),
    prompt("Page3", 187, 136, "(DayIn)"),
    named("YearIn",
          spin("Page3", 238, 146, "N_4", "Year, if omitted the current year is used.", 1900, 2080)),
    prompt("Page3", 258, 136, "(YearIn)"),
    named("FromParts",
          result("Page3", 211, 167, "D4",
                 "Returns the date in standard format from the month, day and year passed.")),
    prompt("Page3", 97, 167, "VOK_Date(MonthIn,DayIn,YearIn)"),
    box("Page3", 21, 55, 171, 57),
    box("Page3", 81, 124, 233, 65),
    text("Page3", 125, 126, "Returns a Standard Date from passed parameters."),
    // 87-105: page 4, date arithmetic.
    named("Page4", tab("Sheet", "Page 4")),
    named("BusDays", result("Page4", 146, 56, "N-13", {}, 54, 10)),
    box("Page4", 15, 73, 188, 33),
    named("NumDays", spin("Page4", 89, 76, "N-6")),
    prompt("Page4", 39, 78, "(NumDays)"),
    prompt("Page4", 20, 56, "Vok_BusDays(LowDate,HighDate)"),
    named("NextBDay", result("Page4", 146, 90, "D2", {}, 54, 10)),
    text("Page4", 207, 90, "(Returns next business day after NumDays passed)"),
    prompt("Page4", 20, 90, "Vok_NextBDay(Today,Numdays)"),
    named("DayCount", result("Page4", 146, 111, "N-13", {}, 54, 10)),
    text("Page4", 207, 111, "(Number of days between two dates)"),
    named("FiscalQt", result("Page4", 146, 125, "N-13", {}, 54, 10)),
    named("WorkDays", result("Page4", 146, 139, "N-13", {}, 54, 10)),
    prompt("Page4", 20, 140, "Vok_WorkDays(LowDate,Today(),0,0)"),
    text("Page4", 207, 56, "(Number of business days between dates)"),
    text("Page4", 207, 125, "(Returns the Qtr of Year)"),
    text("Page4", 207, 139, "(Returns the number of working days between dates.)"),
    prompt("Page4", 20, 125, "Vok_FiscalQt(DateIn)"),
    prompt("Page4", 20, 111, "Vok_NumDays(LowDate,HighDate)"),
    // 106-111: page 5, the one routine without a demonstration.
    named("Page5", tab("Sheet", "Page 5")),
    text("Page5", 49, 58, "Demo's Unavailable"),
    text("Page5", 177, 58, "Reason"),
    text("Page5", 177, 73, "Internal Function.  You may never need to use it."),
    text("Page5", 55, 73, "VOK_DateParm"),
    text("Page5", 177, 82, "All functions requiring this function will automatically call it."),
    // 112
    named("Close", button({}, 179, 220, "Close")),
}));
// Stops the build when a row is added or lost without the numbering being looked at again. The
// groups add up as 6 inputs and labels, 1 sheet, 28 rows each on pages 1 and 2, 23 on page 3, 19
// on page 4, 6 on page 5 and 1 button, which makes 112. Two rows that change places keep the count
// and pass unnoticed, though their numbers are exchanged. After a deliberate change, update this
// figure together with the number ranges in the comments of the table.
static_assert(kControls.size() == 112);

}  // namespace date_routines

// The size has to hold the table's positions, which are not adjusted to it. The sheet starts at
// 12, 31 and measures 367 by 182, so it ends at 379 across and 213 down; the width of 391 leaves
// the same margin of 12 on the right as on the left. Close stands at 220, below the sheet and
// inside the height of 241. A taller sheet needs Close moved down and the height raised with it.
// This must stay a constant with static storage, because DateRoutines names it as a template
// argument.
inline constexpr rt::WindowDef kDateRoutines{
    .module = "vokde002",
    .name = "DATEROUTINES$WINDOW",
    .title = "VOK_Tools For Windows -  Date Routines",
    .w = 391,
    .h = 241,
    .font = {"MS Sans Serif", 8},
    .controls = date_routines::kControls,
};

}  // namespace vedivir::defs
