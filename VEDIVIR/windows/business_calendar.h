#pragma once
// BUSINESSCALENDAR$WINDOW: a calendar, two dates and a count above one row per calendar
// routine (call syntax, result, description), the offset under each of numpy's rolls, and
// the holidays of the first date's year; beside them a year as twelve month grids, why the
// first date is or is not a business day, and a market's sessions on a day. Control numbers are the row numbers below; the rows
// the window procedure (business_calendar.cpp beside this file) refers to carry a name.
// Positions are dialog units from the window's top left corner.

#include <array>

#include "runtime/definition.h"
#include "vok16w/calendars.h"
#include "windows/calendar_controls.h"
#include "windows/controls.h"

namespace vedivir::defs {
namespace business_calendar {

using namespace build;

// The calendars' range, 1 January 1 to 31 December 9999, wider than the date routines'.
inline constexpr std::int32_t kFirstDate = vok::kFirstCalendarDate;
inline constexpr std::int32_t kLastDate = vok::kLastCalendarDate;
inline constexpr int kResultX = 176;
inline constexpr int kTextX = 282;
// The year and the market, right of the routines: narrow enough that the window fits a
// screen 1280 pixels wide at 96 dpi.
inline constexpr int kRightX = 452;
inline constexpr int kRightW = 264;

/// A row of one of the window's own kinds.
constexpr ControlDef own(const rt::ControlType& type, int x, int y, int w, int h,
                         string_view picture = {}, string_view tip = {}) {
    ControlDef c = row(ControlKind::Custom, {}, x, y, w, h);
    c.custom = &type;
    c.picture = picture;
    c.tip = tip;
    return c;
}

/// A result beside its call syntax.
constexpr ControlDef answer(int y, string_view picture) {
    return result({}, kResultX, y - 1, picture, {}, 100, 11);
}

inline constexpr auto kControls = rt::resolveNames(std::to_array<ControlDef>({
    // 1-10: the inputs and their labels.
    prompt({}, 12, 6, "(C&alendar)"),
    named("Calendar", own(kCalendarList, 12, 16, 88, 13, "S80",
                          "The calendar: its weekend and its holidays. Type a code or part of "
                          "a title to find one.")),
    prompt({}, 108, 6, "(&WeekMask)"),
    named("WeekMask", entry({}, 108, 16, "S20",
                            "The business days of the week, Monday first: 1111100, or names such "
                            "as Mon Tue Wed Thu Fri.",
                            72, 12)),
    prompt({}, 188, 6, "(&BeginDate)"),
    named("BeginDate",
          spin({}, 188, 16, "D2", "First date, as the field shows it or as 2024-07-04.", kFirstDate,
               kLastDate, 60, 12)),
    prompt({}, 256, 6, "(&EndDate)"),
    named("EndDate", spin({}, 256, 16, "D2", "Second date, as the field shows it or as 2024-07-04.",
                          kFirstDate, kLastDate, 60, 12)),
    prompt({}, 324, 6, "(C&ount)"),
    named("Count", spin({}, 324, 16, "N-6", "Business days to move.", -99999, 99999, 44, 12)),
    // 11: what is wrong with a typed mask.
    named("Problem", shown({}, 12, 32, "S80", 430, 10)),
    // 12-26: the counts, the business-day tests and the spreadsheet's workday.
    prompt({}, 12, 46, "businessDayCount(BeginDate,EndDate,Cal)"),
    named("CountResult", answer(46, "S13")),  // blank when there is no answer
    text({}, kTextX, 46, "(Business days, EndDate not counted)"),
    prompt({}, 12, 60, "networkDays(BeginDate,EndDate,Cal)"),
    named("NetworkDays", answer(60, "S13")),
    text({}, kTextX, 60, "(Both dates counted, as NETWORKDAYS)"),
    prompt({}, 12, 74, "isBusinessDay(BeginDate,Cal)"),
    named("BeginBusiness", answer(74, "S3")),
    text({}, kTextX, 74, "(Yes or No)"),
    prompt({}, 12, 88, "isBusinessDay(EndDate,Cal)"),
    named("EndBusiness", answer(88, "S3")),
    text({}, kTextX, 88, "(Yes or No)"),
    prompt({}, 12, 102, "workday(BeginDate,Count,Cal)"),
    named("Workday", answer(102, "S24")),
    text({}, kTextX, 102, "(As WORKDAY: BeginDate not counted)"),
    // 27-45: businessDayOffset under each roll.
    prompt({}, 12, 118, "businessDayOffset(BeginDate,Count,Roll,Cal), Roll ="),
    prompt({}, 30, 130, "\"raise\""),
    named("Raise", answer(130, "S24")),
    text({}, kTextX, 130, "(No business day on BeginDate is an error)"),
    prompt({}, 30, 142, "\"nat\""),
    named("NaT", answer(142, "S24")),
    text({}, kTextX, 142, "(No business day on BeginDate gives NaT)"),
    prompt({}, 30, 154, "\"following\", \"forward\""),
    named("Following", answer(154, "S24")),
    text({}, kTextX, 154, "(Rolls on to a business day, then moves)"),
    prompt({}, 30, 166, "\"preceding\", \"backward\""),
    named("Preceding", answer(166, "S24")),
    text({}, kTextX, 166, "(Rolls back to a business day, then moves)"),
    prompt({}, 30, 178, "\"modifiedfollowing\""),
    named("ModifiedFollowing", answer(178, "S24")),
    text({}, kTextX, 178, "(On, unless that leaves the month)"),
    prompt({}, 30, 190, "\"modifiedpreceding\""),
    named("ModifiedPreceding", answer(190, "S24")),
    text({}, kTextX, 190, "(Back, unless that leaves the month)"),
    // 46-58: the holidays of BeginDate's year, one a line.
    prompt({}, 12, 206, "holidaysBetween(1 January, 31 December of BeginDate's year, Cal)"),
    named("Holiday1", shown({}, 24, 218, "S60", 300, 9)),
    named("Holiday2", shown({}, 24, 227, "S60", 300, 9)),
    named("Holiday3", shown({}, 24, 236, "S60", 300, 9)),
    named("Holiday4", shown({}, 24, 245, "S60", 300, 9)),
    named("Holiday5", shown({}, 24, 254, "S60", 300, 9)),
    named("Holiday6", shown({}, 24, 263, "S60", 300, 9)),
    named("Holiday7", shown({}, 24, 272, "S60", 300, 9)),
    named("Holiday8", shown({}, 24, 281, "S60", 300, 9)),
    named("Holiday9", shown({}, 24, 290, "S60", 300, 9)),
    named("Holiday10", shown({}, 24, 299, "S60", 300, 9)),
    named("Holiday11", shown({}, 24, 308, "S60", 300, 9)),
    named("Holiday12", shown({}, 24, 317, "S60", 300, 9)),
    // 59-65: the year as twelve month grids, and what each mark means.
    prompt({}, kRightX, 6, "(&Year)"),
    named("Year", spin({}, kRightX, 16, "N4", "The year the month grids show.", 1, 9999, 36, 12)),
    text({}, kRightX + 44, 10, "Weekend", 0x606060),
    text({}, kRightX + 84, 10, "Holiday", 0xC00000),
    text({}, kRightX + 44, 20, "Make-up working day", rt::kGreen),
    text({}, kRightX + 134, 20, "Estimated (dashed)", rt::kPurple),
    named("Grid", own(kYearGrid, kRightX, 32, kRightW, 228)),
    // 66-67: why BeginDate is or is not a business day.
    prompt({}, kRightX, 264, "BeginDate:"),
    named("Why", shown({}, kRightX + 40, 264, "S80", kRightW - 40, 10)),
    // 68-74: a market's sessions on a day, in its time and the user's, and whether it is
    // open now.
    prompt({}, kRightX, 278, "(&Market)"),
    named("Market", own(kMarketList, kRightX, 288, 150, 13, "S80",
                        "The market: type a code or part of its name to find one.")),
    prompt({}, kRightX + 158, 278, "(Trading &day)"),
    named("MarketDay", spin({}, kRightX + 158, 288, "D2",
                            "The day whose sessions are shown, as the field shows it or as "
                            "2024-07-04.",
                            kFirstDate, kLastDate, 60, 12)),
    named("MarketLocal", shown({}, kRightX, 306, "S80", kRightW, 10)),
    named("MarketYours", shown({}, kRightX, 318, "S80", kRightW, 10)),
    named("MarketNow", shown({}, kRightX, 330, "S80", kRightW, 10)),
    // 75
    named("Close", defaultButton(button({}, 207, 332, "&Close", 40, 14))),
}));
static_assert(kControls.size() == 75);

}  // namespace business_calendar

inline constexpr rt::WindowDef kBusinessCalendar{
    .module = "vokde014",
    .name = "BUSINESSCALENDAR$WINDOW",
    .title = "Business Calendar",
    .w = business_calendar::kRightX + business_calendar::kRightW + 8,
    .h = 354,
    .font = {"MS Sans Serif", 8},
    .controls = business_calendar::kControls,
};

}  // namespace vedivir::defs
