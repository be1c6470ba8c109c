#pragma once
#include "vok16w/export.h"  // first: it stops a compiler that is not in C++20 mode
/// @file
/// Types shared by every routine of the toolbox.

#include <cstdint>

#include "runtime/day.h"
#include "runtime/fixed_text.h"
#include "runtime/packed.h"

/// Day number: day 4 is 1 January 1801, day 109211 is 31 December 2099; 0 means no date.
using StandardDate = std::int32_t;
/// Hundredths of a second since midnight plus one: 1 is 00:00:00.00, 8640000 is
/// 23:59:59.99; 0 means no time.
using StandardTime = std::int32_t;
/// File date: day in bits 0-4, month in bits 5-8, years since 1980 in bits 9-15.
using DosDate = std::uint16_t;
/// File time: seconds / 2 in bits 0-4, minutes in bits 5-10, hours in bits 11-15.
using DosTime = std::uint16_t;

/// A date as a window's date field stores it: rt::PackedDate.
using PackedDate = rt::PackedDate;
/// A time as a window's time field stores it: rt::PackedTime.
using PackedTime = rt::PackedTime;
/// A text field of N characters, blank-padded: rt::FixedText.
template <std::size_t N>
using FixedText = rt::FixedText<N>;
