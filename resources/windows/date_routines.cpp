// DATEROUTINES$WINDOW: three date inputs above a five-page tab sheet, one row per date
// routine (call syntax, result, description). Control numbers are the row numbers below;
// the window procedure (VEDIVIR/date_routines.cpp) binds its fields in the same order.
// Positions are dialog units from the window's top left corner, pages included.

#include <array>
#include <string_view>

#include "windows/controls.h"
#include "windows/definitions.h"

namespace vedivir::defs {
namespace {

using namespace build;

// Parents: the tab sheet and its five pages.
constexpr int kSheet = 7;
// A page is known by the row number of its tab, and the controls on it pass that number as their
// parent. Rows count from 1: three inputs, their three prompts and the sheet take 1 to 7, so the
// first tab is row 8. A row put in ahead of a tab moves its number.
constexpr int kPage1 = 8;
// Page 1 is its tab and nine routines of three rows each, a result, a prompt and a text: 8 + 1 + 9
// * 3 = 36.
constexpr int kPage2 = 36;
// Page 2 is made up the same way, a tab and nine routines of three rows: 36 + 1 + 27 = 64.
constexpr int kPage3 = 64;
// Page 3 has its own inputs, so it doesn't count in threes. After the tab come three boxes, five
// spins, three results, eight prompts and three texts, 22 rows in all: 64 + 1 + 22 = 87.
constexpr int kPage4 = 87;
// Page 4 is its tab, five routines of three rows, and a box, a spin and a prompt for NumDays: 87 +
// 1 + 15 + 3 = 106.
constexpr int kPage5 = 106;

// A control's number is its place here plus one, so the order of the rows matters even where it
// looks untidy. The parts of one line on screen share a y and need not be neighbours: on page 4
// the result of Vok_BusDays is row 88, its prompt row 92 and its description row 101, all at y 56.
// Sorting them would renumber them and break the binding in the window procedure. Boxes are no
// parents either; the fields drawn inside one still name the page. The array's length is deduced,
// which works because each builder returns the same type.
constexpr std::array kControls{
    // 1-6: the three inputs and their labels, above the sheet on every page.
    spin(0, 141, 15, "D1", "Date in standard format to be used in many routines."),
    spin(0, 207, 15, "D2", "Start Date in Standard Format for FindAge Routine."),
    spin(0, 282, 15, "D2", "End Date in Standard Format for FindAge Routine."),
    prompt(0, 153, 4, "(DateIn)"),
    prompt(0, 219, 4, "(LowDate)"),
    prompt(0, 294, 4, "(HighDate)"),
    // 7
    tabSheet(0, 12, 31, 367, 182),
    // 8-35: page 1, the date queries.
    tab(kSheet, "Page 1"),
    result(kPage1, 123, 50, "N1", "Returns 0 = Valid Date, 1 = Invalid Date."),
    text(kPage1, 175, 51, "O = Valid Date ,  1 = InValid Date"),
    prompt(kPage1, 32, 52, "VOK_DateValid(DateIn)"),
    text(kPage1, 175, 68, "Abbreviation of day."),
    result(kPage1, 123, 68, "S5", "Returns the day of the week for the date passed. (Short Form)"),
    prompt(kPage1, 32, 70, "VOK_DayOfWk(0,DateIn)"),
    result(kPage1, 123, 86, "S9", "Returns the day of the week for the date passed. (Long Form)"),
    prompt(kPage1, 32, 87, "VOK_DayOfWk(1,DateIn)"),
    text(kPage1, 175, 86, "Name of day."),
    result(kPage1, 123, 102, "N6", "Returns the day of the week for the date passed.  (Numeric)"),
    prompt(kPage1, 32, 104, "VOK_DayOfWkN(DateIn)"),
    text(kPage1, 175, 103, "Day of Week, 0 = Sunday,....., 6 = Saturday."),
    result(kPage1, 123, 119, "N6", "Checks to see if day of date passed is a week day."),
    text(kPage1, 175, 120, "Business day?  0 = No, 1 = Monday,..., 5 = Friday"),
    prompt(kPage1, 32, 121, "VOK_IsAWkDay(DateIn)"),
    result(kPage1, 123, 137, "N6",
           "Checks to see if year of date passed is a leap year. (Returns 0 = No, 1 = Yes)"),
    prompt(kPage1, 32, 138, "VOK_LeapYear(DateIn)"),
    text(kPage1, 175, 137, "Leap year?  0 = No, 1 = Yes"),
    result(kPage1, 123, 153, "N6",
           "Tests if the day of date passed is the last day of month. (Returns 0=No, 1=Yes)"),
    text(kPage1, 175, 154, "Last day of month?  0 = No, 1 = Yes"),
    prompt(kPage1, 32, 155, "VOK_IsLastDy(DateIn)"),
    result(kPage1, 123, 170, "N6", "Returns the days in the month for the date passed."),
    prompt(kPage1, 32, 172, "VOK_DaysInMn(DateIn)"),
    text(kPage1, 175, 171, "Numbers of days in the month."),
    result(kPage1, 123, 190, "N6", "Returns the day of the year for the date passed."),
    prompt(kPage1, 32, 191, "VOK_DayOfYr(DateIn)"),
    text(kPage1, 175, 191, "Day of the year."),
    // 36-63: page 2, more queries and the date texts.
    tab(kSheet, "Page 2"),
    text(kPage2, 284, 54, "Week of year."),
    result(kPage2, 148, 52, "N6", "Returns the week of the year for the date passed."),
    prompt(kPage2, 19, 54, "VOK_WeekOfYr(DateIn)"),
    result(kPage2, 148, 68, "N6", "Returns the quarter of the year for the date passed."),
    text(kPage2, 284, 70, "Quarter of year."),
    prompt(kPage2, 19, 69, "VOK_QtrOfYr(DateIn):"),
    result(kPage2, 148, 84, "N6", "Returns the days left in the year from the date passed."),
    prompt(kPage2, 19, 85, "VOK_DaysLfYr(DateIn)"),
    text(kPage2, 284, 87, "Days left in year."),
    result(kPage2, 148, 100, "S30", "Returns a formatted date for the date passed. (Short Form)"),
    text(kPage2, 284, 102, "Format date - Short form"),
    prompt(kPage2, 19, 101, "VOK_FmatDate(0,DateIn)"),
    result(kPage2, 148, 116, "S30", "Returns a formatted date for the date passed. (Long Form)"),
    prompt(kPage2, 19, 117, "VOK_FmatDate(1,DateIn)"),
    text(kPage2, 284, 118, "Format date - Long form"),
    result(kPage2, 148, 132, "S20",
           "Returns the month of the year for the date passed.  (Short Form)"),
    prompt(kPage2, 19, 133, "VOK_MonOfYr(0,DateIn)"),
    text(kPage2, 284, 134, "Month of year - Short form"),
    result(kPage2, 148, 148, "S20",
           "Returns the month of the year for the passed date. (Long Form)"),
    prompt(kPage2, 19, 149, "VOK_MonOfYr(1,DateIn)"),
    text(kPage2, 284, 150, "Month of year - Long form"),
    result(kPage2, 148, 164, "S20",
           "Returns a string containing the Julian date of the date passed."),
    prompt(kPage2, 19, 165, "VOK_JulDate(DateIn)"),
    text(kPage2, 284, 166, "Julian date"),
    result(kPage2, 148, 182, "S30",
           "Returns a string containing the age between two dates passed."),
    prompt(kPage2, 19, 183, "VOK_FindAge(LowDate,HighDate)"),
    text(kPage2, 284, 183, "Find Age"),
    // 64-86: page 3, the DOS date conversions and the date from its parts.
    tab(kSheet, "Page 3"),
    box(kPage3, 200, 55, 171, 57),
    spin(kPage3, 293, 66, "N6"),
    prompt(kPage3, 243, 69, "(DosShort)"),
    spin(kPage3, 103, 68, "D2", {}, 0, 0, 47, 12),
    prompt(kPage3, 65, 68, "(StdDate)"),
    result(kPage3, 130, 87, "N6",
           "Returns a ushort containing the Date in DOS format converted from standard format"),
    prompt(kPage3, 42, 87, "VOK_CDateDos(StdDate)"),
    spin(kPage3, 95, 146, "N2", "Month of Year", 1, 12),
    prompt(kPage3, 112, 136, "(MonthIn)"),
    result(kPage3, 306, 87, "D2",
           "Returns a long(Date) containing the DOS Date converted to Standard Format."),
    text(kPage3, 47, 57, "Convert Standard Date to DOS format."),
    text(kPage3, 225, 57, "Convert DOS Date to standard format."),
    prompt(kPage3, 211, 87, "VOK_DosDateC(DosShort)"),
    spin(kPage3, 166, 146, "N2", "Day of Month", 1, 31),
    prompt(kPage3, 187, 136, "(DayIn)"),
    spin(kPage3, 238, 146, "N_4", "Year, if omitted the current year is used.", 1900, 2080),
    prompt(kPage3, 258, 136, "(YearIn)"),
    result(kPage3, 211, 167, "D4",
           "Returns the date in standard format from the month, day and year passed."),
    prompt(kPage3, 97, 167, "VOK_Date(MonthIn,DayIn,YearIn)"),
    box(kPage3, 21, 55, 171, 57),
    box(kPage3, 81, 124, 233, 65),
    text(kPage3, 125, 126, "Returns a Standard Date from passed parameters."),
    // 87-105: page 4, date arithmetic.
    tab(kSheet, "Page 4"),
    result(kPage4, 146, 56, "N-13", {}, 54, 10),
    box(kPage4, 15, 73, 188, 33),
    spin(kPage4, 89, 76, "N-6"),
    prompt(kPage4, 39, 78, "(NumDays)"),
    prompt(kPage4, 20, 56, "Vok_BusDays(LowDate,HighDate)"),
    result(kPage4, 146, 90, "D2", {}, 54, 10),
    text(kPage4, 207, 90, "(Returns next business day after NumDays passed)"),
    prompt(kPage4, 20, 90, "Vok_NextBDay(Today,Numdays)"),
    result(kPage4, 146, 111, "N-13", {}, 54, 10),
    text(kPage4, 207, 111, "(Number of days between two dates)"),
    result(kPage4, 146, 125, "N-13", {}, 54, 10),
    result(kPage4, 146, 139, "N-13", {}, 54, 10),
    prompt(kPage4, 20, 140, "Vok_WorkDays(LowDate,Today(),0,0)"),
    text(kPage4, 207, 56, "(Number of business days between dates)"),
    text(kPage4, 207, 125, "(Returns the Qtr of Year)"),
    text(kPage4, 207, 139, "(Returns the number of working days between dates.)"),
    prompt(kPage4, 20, 125, "Vok_FiscalQt(DateIn)"),
    prompt(kPage4, 20, 111, "Vok_NumDays(LowDate,HighDate)"),
    // 106-111: page 5, the one routine without a demonstration.
    tab(kSheet, "Page 5"),
    text(kPage5, 49, 58, "Demo's Unavailable"),
    text(kPage5, 177, 58, "Reason"),
    text(kPage5, 177, 73, "Internal Function.  You may never need to use it."),
    text(kPage5, 55, 73, "VOK_DateParm"),
    text(kPage5, 177, 82, "All functions requiring this function will automatically call it."),
    // 112
    button(0, 179, 220, "Close"),
};
// Stops the build when a row is added or dropped without a look at the numbering. It can't see two
// rows swapped, or a page constant that no longer matches its tab, since the total stays the same.
// One row more on page 2, for example, moves the later tabs to 65, 88 and 107 and the Close button
// to 113, so kPage3, kPage4, kPage5, this count and the fields bound by the window procedure must
// all follow.
static_assert(kControls.size() == 112);

}  // namespace

// The size leaves room around the sheet: it spans 12 to 379 across, 12 short of the width of 391,
// and ends at 31 + 182 = 213, above the Close button at 220. A const at namespace scope is private
// to its source file unless declared extern beforehand, so other files can reach this one only
// through such a declaration. kControls has static storage and its texts are literals, so they
// last as long as the program.
const rt::WindowDef kDateRoutines{
    .module = "vokde002",
    .name = "DATEROUTINES$WINDOW",
    .title = "VOK_Tools For Windows -  Date Routines",
    .w = 391,
    .h = 241,
    .font = {"MS Sans Serif", 8},
    .controls = kControls,
};

}  // namespace vedivir::defs
