#pragma once
// The business calendar window's own control kinds (see runtime/control.h): a list of the
// registered calendars or markets that filters as the user types, and a year shown as twelve
// month grids. Declared here so the window's table can point at them; defined with their
// widgets in calendar_controls.cpp.

#include <string>
#include <string_view>

#include "runtime/definition.h"

namespace vedivir {

/// A drop list of "Monday to Friday", every registered calendar as "CODE — Title" and
/// "Week mask typed in"; typing filters it by code or title. Bound to a text field.
extern const rt::ControlType kCalendarList;
/// The same for the registered markets.
extern const rt::ControlType kMarketList;
/// Twelve month grids of a year, bound to a text field in yearGridText()'s form.
extern const rt::ControlType kYearGrid;

/// The items of the calendar list before and after the registered calendars.
inline constexpr std::string_view kMondayToFriday = "Monday to Friday";
inline constexpr std::string_view kTypedMask = "Week mask typed in";
/// A list item's code: the text before " — " ("GB" of "GB — England and Wales").
std::string_view itemCode(std::string_view item) noexcept;

/// One line a day of the year the grid shows: its kind ('B' business day, 'W' weekend,
/// 'H' holiday, 'M' make-up working day), 'e' when it is an estimate or ' ', then the day's
/// tooltip. The first line is the year alone.
struct GridDay {
    char kind = 'B';
    bool estimated = false;
    std::string tip;
};

}  // namespace vedivir
