#pragma once
#include "vok16w/export.h"  // first: it stops a compiler that is not in C++20 mode
/// @file
/// The toolbox's time routines.
///
/// A `StandardTime` counts hundredths of a second since midnight, plus one: 1 is 00:00:00.00,
/// 4320001 is noon (12:00:00.00) and 8640000 is 23:59:59.99. Those two ends bound what the
/// toolbox accepts (`VOK_TimeValid`); 0 means "no time". Times 1 to 4320000 are AM, the rest
/// of the day PM.
///
/// One decomposition takes a time apart. `vok::decomposeTime` returns the time parts as a
/// value; `VOK_TimeParm` stores them into the toolbox-wide fields `TimeParmTime` ...
/// `TimeParmAmPm`, and the AM and PM tests and the four part routines run it before reading
/// the one field they return. Every decomposition resets all fields first (numbers 0,
/// `TimeParmAmPm` two blanks); a rejected time leaves them so apart from `TimeParmTime`, which
/// holds the rejected value. So the part routines give 0 for a rejected time, and both the AM
/// and the PM test give 0. The AM and PM tests also give 0 while the runtime's error code is
/// nonzero (see runtime/error_state.h); the part routines do not look at it.
///
/// Worked example: 10:46:29.56 is 3878957 (10 * 360000 + 46 * 6000 + 29 * 100 + 56, plus one).
/// It decomposes into hours 10, minutes 46, seconds 29, hundredths 56, "AM" and the DosTime
/// 21966 (10 << 11 | 46 << 5 | 29 / 2): a DosTime counts seconds in twos and holds no
/// hundredths, so it names 10:46:28, and VOK_DOSTimeC(21966) is 3878801.
///
/// Parts to time. `VOK_Time` and `VOK_DOSTimeC` compose hours * 360000 + minutes * 6000 +
/// seconds * 100 + hundredths + 1 with no range test (25:00 gives 9000001, which
/// `VOK_TimeValid` rejects). Both use the one composition `vok::timeFromParts`, and four zero
/// parts give 1, midnight: DosTime 0 is the file time 00:00:00, and a time of the first two
/// seconds of the day survives a round trip through its DosTime like any other. (A window's
/// packed time field reads all zero as "no time" instead, see runtime/packed.h: there
/// midnight shows blank.)
///
/// Elapsed time. `VOK_FindTime` and `VOK_Elapsed` measure from a start moment (LowDate,
/// LowTime) to an end moment (HighDate, HighTime) and test neither for validity. The span is
/// (HighDate - LowDate) * 8640000 + HighTime - LowTime hundredths; an end that is not later
/// than the start gives 0 and an empty text. `VOK_FindTime`'s 32-bit result holds at most
/// 2147483647 (248 days, 13:13:56.47); a longer span gives 2147483647, so it is never
/// mistaken for a short or negative one. `VOK_Elapsed` adds the span up in a double and has
/// no such limit.
///
/// Every routine is defined for every value of its argument types.

#include <cstdint>
#include <string>

#include "vok16w/types.h"

namespace vok {

// The value forms: no shared field is read or written and nothing is taken from the clock,
// so they are the way in for C++ callers on any thread. Each VOK_ routine below is a thin
// adapter over one of them.

/// Everything one decomposition derives from a time: the value form of the time fields.
struct TimeParts {
    StandardTime time = 0;      ///< The time taken apart, kept when it is rejected.
    PackedTime packed{};        ///< The time in its packed form.
    std::int32_t hours = 0;     ///< Hours, 0 to 23.
    std::int32_t minutes = 0;   ///< Minutes, 0 to 59.
    std::int32_t seconds = 0;   ///< Seconds, 0 to 59.
    std::int32_t hundreds = 0;  ///< Hundredths of a second, 0 to 99.
    DosTime dos = 0;            ///< The time as a DosTime.
    FixedText<2> amPm;          ///< "AM", "PM", or two blanks for a rejected time.
    /// Equal when every part is.
    friend bool operator==(const TimeParts&, const TimeParts&) = default;
};

/// 0 when 1 <= time <= 8640000, else 1.
///
///     timeValid(8640001) == 1
constexpr std::int16_t timeValid(StandardTime time) noexcept {
    return (time >= 1 && time <= 8640000) ? 0 : 1;
}
/// The parts of a time; a rejected time gives reset parts with only `time` set.
///
///     decomposeTime(3878957).dos == 21966
VOK16W_API TimeParts decomposeTime(StandardTime time) noexcept;
/// 1 for a time from 00:00:00.00 to 11:59:59.99, else 0.
///
///     isTimeAM(4320000) == 1
VOK16W_API std::int16_t isTimeAM(StandardTime time) noexcept;
/// 1 for a time from 12:00:00.00 to 23:59:59.99, else 0.
///
///     isTimePM(4320001) == 1
VOK16W_API std::int16_t isTimePM(StandardTime time) noexcept;
/** @{ */
/// The parts of a time one by one; 0 for a rejected time.
///
///     hours(3878957) == 10
VOK16W_API std::int32_t hours(StandardTime time) noexcept;
VOK16W_API std::int32_t minutes(StandardTime time) noexcept;
VOK16W_API std::int32_t seconds(StandardTime time) noexcept;
VOK16W_API std::int32_t hundreds(StandardTime time) noexcept;
///@}
/// The time of the parts, without a range test; all zero is midnight.
///
///     timeFromParts(10, 12, 43, 25) == 3676326
constexpr StandardTime timeFromParts(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds,
                                     std::uint8_t hundreds) noexcept {
    // At most 255 * (360000 + 6000 + 100 + 1) + 1: far inside 32 bits.
    return hours * 360000 + minutes * 6000 + seconds * 100 + hundreds + 1;
}
/// The DosTime of a time, seconds rounded down to even, hundredths dropped; 0 for a rejected
/// time.
///
///     dosFromTime(8640000) == 49021
VOK16W_API DosTime dosFromTime(StandardTime time) noexcept;
/// Hours, minutes and seconds of a DosTime, as they lie in its bits (up to 31, 63, 62).
struct DosParts {
    std::int32_t hours = 0;    ///< Bits 11 to 15.
    std::int32_t minutes = 0;  ///< Bits 5 to 10.
    std::int32_t seconds = 0;  ///< Bits 0 to 4, times two.
};
/// The parts of a DosTime.
///
///     dosParts(21966).seconds == 28
constexpr DosParts dosParts(DosTime dos) noexcept {
    return {dos >> 11, (dos >> 5) & 63, (dos & 31) * 2};
}
/// The time a DosTime names, without a range test.
///
///     timeFromDos(33290) == 5858001 (16:16:20)
constexpr StandardTime timeFromDos(DosTime dos) noexcept {
    const DosParts p = dosParts(dos);
    return timeFromParts(static_cast<std::uint8_t>(p.hours), static_cast<std::uint8_t>(p.minutes),
                         static_cast<std::uint8_t>(p.seconds), 0);
}
/// Hundredths from the start moment to the end moment, held within 32 bits (at most
/// 2147483647); 0 for an end on an earlier date or at or before the start time on the same
/// date. Times outside the day count as given.
///
///     findTime(d, 8640000, d + 1, 1) == 1
VOK16W_API std::int32_t findTime(StandardDate lowDate, StandardTime lowTime, StandardDate highDate,
                                 StandardTime highTime) noexcept;
/// The span in words: up to three parts, "1 Hour" or "<n> Hours" (n through the picture N8,
/// so more than 99999999 hours shows as "########"), then minutes and seconds alike, joined
/// by ", "; hundredths are dropped. Empty for a span under one second or an end not later
/// than the start.
///
///     elapsed(d, 1, d, 750301) == "2 Hours, 5 Minutes, 3 Seconds"
VOK16W_API std::string elapsed(StandardDate lowDate, StandardTime lowTime, StandardDate highDate,
                               StandardTime highTime);
/// findTime over typed days: a time given in a date's place does not compile.
inline std::int32_t findTime(rt::Day lowDate, StandardTime lowTime, rt::Day highDate,
                             StandardTime highTime) noexcept {
    return findTime(lowDate.number, lowTime, highDate.number, highTime);
}
/// elapsed over typed days.
inline std::string elapsed(rt::Day lowDate, StandardTime lowTime, rt::Day highDate,
                           StandardTime highTime) {
    return elapsed(lowDate.number, lowTime, highDate.number, highTime);
}

namespace detail {
/// The one store of the time fields; the names TimeParmTime ... below are its fields.
extern VOK16W_API TimeParts sharedTimeParts;
}  // namespace detail

}  // namespace vok

/// The time fields: the toolbox-wide result fields of VOK_TimeParm, VOK_CTimeDos and
/// VOK_DOSTimeC, each the member of vok::TimeParts of its name. They exist once for the whole
/// program and carry no lock: every window runs on the one GUI thread, and each routine fills
/// and reads them within one call, with no event handling in between. Callers on other
/// threads use the value forms in namespace vok.
/** @{ */
inline StandardTime& TimeParmTime = vok::detail::sharedTimeParts.time;
inline PackedTime& TimeParmPacked = vok::detail::sharedTimeParts.packed;
inline std::int32_t& TimeParmHours = vok::detail::sharedTimeParts.hours;
inline std::int32_t& TimeParmMinutes = vok::detail::sharedTimeParts.minutes;
inline std::int32_t& TimeParmSeconds = vok::detail::sharedTimeParts.seconds;
inline std::int32_t& TimeParmHundreds = vok::detail::sharedTimeParts.hundreds;
inline DosTime& TimeParmDos = vok::detail::sharedTimeParts.dos;
inline FixedText<2>& TimeParmAmPm = vok::detail::sharedTimeParts.amPm;
///@}

/// 0 when 1 <= TimeIn <= 8640000, else 1. Touches no field.
///
///     VOK_TimeValid(0) == 1
VOK16W_API std::int16_t VOK_TimeValid(StandardTime TimeIn);

/// Fills the time fields from TimeIn (reset first; only TimeParmTime when TimeIn is
/// rejected).
VOK16W_API void VOK_TimeParm(StandardTime TimeIn);
/// The same for the clock's current time, taken without a validity test. (A clock fixed at a
/// time outside the day decomposes as the runtime packs it: hours, minutes, seconds and
/// hundredths 0, "PM", DosTime 0.)
VOK16W_API void VOK_TimeParm();

// The AM and PM tests decompose the time (the clock's when omitted, validity-tested like any
// other) and give 0 for a rejected time and while the runtime's error code is nonzero.

/** @{ */
/// 1 from midnight to 11:59:59.99, else 0.
///
///     VOK_IsTimeAM(1) == 1
VOK16W_API std::int16_t VOK_IsTimeAM(StandardTime TimeIn);
VOK16W_API std::int16_t VOK_IsTimeAM();
///@}
/** @{ */
/// 1 from noon to 23:59:59.99, else 0.
///
///     VOK_IsTimePM(4320001) == 1
VOK16W_API std::int16_t VOK_IsTimePM(StandardTime TimeIn);
VOK16W_API std::int16_t VOK_IsTimePM();
///@}

// The parts: each decomposes TimeIn and returns one field, 0 for a rejected time.

/// The hours, 0 to 23 of TimeIn.
///
///     VOK_Hours(3878957) == 10
VOK16W_API std::int32_t VOK_Hours(StandardTime TimeIn);
/// The minutes, 0 to 59 of TimeIn.
///
///     VOK_Minutes(3878957) == 46
VOK16W_API std::int32_t VOK_Minutes(StandardTime TimeIn);
/// The seconds, 0 to 59 of TimeIn.
///
///     VOK_Seconds(3878957) == 29
VOK16W_API std::int32_t VOK_Seconds(StandardTime TimeIn);
/// The hundredths of a second, 0 to 99 of TimeIn.
///
///     VOK_Hundreds(3878957) == 56
VOK16W_API std::int32_t VOK_Hundreds(StandardTime TimeIn);

/** @{ */
/// The time of the parts (omitted ones 0), decomposed into the fields and returned even
/// when rejected.
///
///     VOK_Time(10, 12, 43, 25) == 3676326; VOK_Time(25) == 9000001
VOK16W_API StandardTime VOK_Time(std::uint8_t HrsIn, std::uint8_t MinsIn, std::uint8_t SecsIn,
                                 std::uint8_t HundIn);
VOK16W_API StandardTime VOK_Time(std::uint8_t HrsIn, std::uint8_t MinsIn, std::uint8_t SecsIn);
VOK16W_API StandardTime VOK_Time(std::uint8_t HrsIn, std::uint8_t MinsIn);
VOK16W_API StandardTime VOK_Time(std::uint8_t HrsIn);
///@}

/// The DosTime of StdTime, stored into TimeParmDos; 0 for a rejected time, which changes no
/// field.
///
///     VOK_CTimeDos(8640000) == 49021
VOK16W_API DosTime VOK_CTimeDos(StandardTime StdTime);
/// The time a DosTime names, without a range test; its hours, minutes and seconds go into
/// TimeParmHours, TimeParmMinutes and TimeParmSeconds, no other field changes.
///
///     VOK_DOSTimeC(33290) == 5858001
VOK16W_API StandardTime VOK_DOSTimeC(DosTime DosShort);

/** @{ */
/// Hundredths from LowDate, LowTime to HighDate, HighTime (omitted: the clock's date and
/// time, read once); see the essay above.
///
///     VOK_FindTime(d, 40000, d, 400001) == 360001
VOK16W_API std::int32_t VOK_FindTime(StandardDate LowDate, StandardTime LowTime,
                                     StandardDate HighDate, StandardTime HighTime);
VOK16W_API std::int32_t VOK_FindTime(StandardDate LowDate, StandardTime LowTime,
                                     StandardDate HighDate);
VOK16W_API std::int32_t VOK_FindTime(StandardDate LowDate, StandardTime LowTime);
///@}

/// The span in words, as vok::elapsed.
///
///     VOK_Elapsed(d, 40000, d, 400001) == "1 Hour"
VOK16W_API std::string VOK_Elapsed(StandardDate LowDate, StandardTime LowTime,
                                   StandardDate HighDate, StandardTime HighTime);
