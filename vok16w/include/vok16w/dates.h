#pragma once
// The toolbox's date routines.
//
// (An essay on StandardDate, the date parts and the 12 February 1996 example goes here.)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vok16w/types.h"

namespace vok {

/// Everything one decomposition derives from a date: the value form of the date parts.
struct DateParts {
    StandardDate date = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t year = 0;
    std::int32_t leap = 0;
    std::int32_t week = 0;
    std::int32_t qtr = 0;
    FixedText<3> qtrText;
    std::int32_t daysLeft = 0;
    std::int32_t dayOfYr = 0;
    std::int32_t daysInMn = 0;
    std::int32_t dayOfWk = 0;
    DosDate dos = 0;
    FixedText<6> julian;
    FixedText<5> dayShort;
    FixedText<9> dayLong;
    FixedText<3> monShort;
    FixedText<9> monLong;
};

/// Pure decomposition: no shared state is read or written.
DateParts decomposeDate(StandardDate date) noexcept;

}  // namespace vok

/// The date name table: quarter ordinals, short and long day names, short and long month
/// names, each entry blank-padded to its table's width, 254 characters in all.
extern const char VokDateNames[255];

// The date parts: the toolbox-wide result fields of VOK_DateParm. They exist once for the
// whole program and carry no lock: every window runs on the one GUI thread, and a routine
// fills and reads them within one call.
extern StandardDate DateParmDate;
extern std::int32_t DateParmMonth;
extern std::int32_t DateParmDay;
extern std::int32_t DateParmYear;
extern std::int32_t DateParmLeap;
extern std::int32_t DateParmWeek;
extern std::int32_t DateParmQtr;
extern FixedText<3> DateParmQtrText;
extern std::int32_t DateParmDaysLeft;
extern std::int32_t DateParmDayOfYr;
extern std::int32_t DateParmDaysInMn;
extern std::int32_t DateParmDayOfWk;
extern DosDate DateParmDos;
extern FixedText<6> DateParmJulian;
extern FixedText<5> DateParmDayShort;
extern FixedText<9> DateParmDayLong;
extern FixedText<3> DateParmMonShort;
extern FixedText<9> DateParmMonLong;

std::uint8_t VOK_DateValid(StandardDate DateIn);
void VOK_DateParm(StandardDate Date);

std::int16_t VOK_DayOfWkN(std::optional<StandardDate> DateIn = std::nullopt);
std::int16_t VOK_IsAWkDay(std::optional<StandardDate> DateIn = std::nullopt);
std::int16_t VOK_LeapYear(std::optional<StandardDate> DateIn = std::nullopt);
std::int16_t VOK_IsLastDy(std::optional<StandardDate> DateIn = std::nullopt);
std::int16_t VOK_DaysInMn(std::optional<StandardDate> DateIn = std::nullopt);
std::int16_t VOK_DayOfYr(std::optional<StandardDate> DateIn = std::nullopt);
std::int16_t VOK_WeekOfYr(std::optional<StandardDate> DateIn = std::nullopt);
std::int16_t VOK_QtrOfYr(std::optional<StandardDate> DateIn = std::nullopt);
std::int16_t VOK_DaysLfYr(std::optional<StandardDate> DateIn = std::nullopt);
DosDate VOK_CDateDos(std::optional<StandardDate> StdDate = std::nullopt);

std::string VOK_DayOfWk(std::optional<std::uint8_t> Form = std::nullopt,
                        std::optional<StandardDate> DateIn = std::nullopt);
std::string VOK_MonOfYr(std::optional<std::uint8_t> Form = std::nullopt,
                        std::optional<StandardDate> DateIn = std::nullopt);
std::string VOK_FmatDate(std::optional<std::uint8_t> Form = std::nullopt,
                         std::optional<StandardDate> DateIn = std::nullopt);
std::string VOK_JulDate(std::optional<StandardDate> DateIn = std::nullopt);

std::string VOK_FindAge(StandardDate LowDate, StandardDate HighDate);
PackedDate VOK_DosDateC(DosDate DosShort);
StandardDate VOK_Date(std::uint8_t MonthIn, std::uint8_t DayIn,
                      std::optional<std::int16_t> YearIn = std::nullopt);
std::int32_t Vok_BusDays(StandardDate LowDate, std::optional<StandardDate> HighDate = std::nullopt);
StandardDate Vok_NextBDay(std::optional<StandardDate> DateIn = std::nullopt,
                          std::optional<std::int32_t> NumDays = std::nullopt);
std::int32_t Vok_WorkDays(StandardDate LowDate, StandardDate HighDate,
                          std::optional<std::uint8_t> CountSat = std::nullopt,
                          std::optional<std::uint8_t> CountSun = std::nullopt,
                          std::optional<std::uint8_t> CountMon = std::nullopt,
                          std::optional<std::uint8_t> CountTue = std::nullopt,
                          std::optional<std::uint8_t> CountWed = std::nullopt,
                          std::optional<std::uint8_t> CountThu = std::nullopt,
                          std::optional<std::uint8_t> CountFri = std::nullopt);
std::int32_t Vok_FiscalQt(StandardDate DateIn, std::optional<StandardDate> FiscalStart = std::nullopt);
std::int32_t Vok_NumDays(StandardDate LowDate, std::optional<StandardDate> HighDate = std::nullopt);
