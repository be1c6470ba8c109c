#pragma once
/// @file
/// The VOK toolbox: every routine that needs no GUI.

#include "vok16w/calendars.h"
#include "vok16w/dates.h"
#include "vok16w/error_log.h"
#include "vok16w/markets.h"
#include "vok16w/names.h"
#include "vok16w/strings.h"
#include "vok16w/times.h"
#include "vok16w/types.h"

/// @mainpage The VOK toolbox
///
/// Date, time and string routines and an error log for C++20 programs. Include
/// `<vok16w/vok16w.h>` and link the library: `vok16w::vok16w` (shared) or
/// `vok16w::vok16w_static` after `find_package(vok16w)` in CMake, or `pkg-config --cflags
/// --libs vok16w` (`vok16w-static` for the static library).
///
/// Each routine comes twice. The pure forms in namespace vok return their result as a
/// value and touch no shared state, so any thread may call them at once:
/// `vok::decomposeDate(71268).year` is 1996. The routines under the toolbox's own names
/// (`VOK_FmatDate`, `Vok_BusDays`, ...) are thin adapters over them that also fill the
/// toolbox-wide result fields, as programs written for the toolbox expect; they belong to
/// one thread. Nothing throws: an unusable argument gives 0 or an empty text.
///
/// Where to start: dates.h (the day numbers and everything derived from them), times.h,
/// names.h and strings.h (salutations and capitalisation), error_log.h, and calendars.h
/// (business days over calendars of one's own). The @ref examples "worked examples" build a
/// calendar, count over several at once and take numpy arrays from Python.
///
/// The installed headers, all under `include/vok16w/`:
/// - vok16w/vok16w.h: every header below at once, and this page.
/// - vok16w/dates.h: day numbers, their parts, names and texts, ages, business and working
///   days, fiscal quarters, file dates.
/// - vok16w/times.h: times of day in hundredths of a second, their parts, file times and
///   elapsed time in words.
/// - vok16w/names.h: salutations taken apart into first and last name, and put together.
/// - vok16w/strings.h: capitalisation of words, with the words that stay in lower case.
/// - vok16w/error_log.h: the error log, ERROR.LOG, appended a block of ten lines at a time.
/// - vok16w/calendars.h: business calendars (weekend masks, holidays and their rules) and
///   counting, stepping and rolling over them, one date or a batch at a time.
/// - vok16w/markets.h: markets: a calendar, a time zone and trading hours, with the
///   arithmetic of trading time over instants in nanoseconds.
/// - vok16w/types.h: the types the routines share: StandardDate, StandardTime, DosDate,
///   DosTime and the toolbox-wide result fields.
/// - vok16w/export.h: VOK16W_API, the mark of what the shared library exports.
/// - vok16w/runtime/clock.h: the one seam through which the toolbox reads the clock, which
///   tests can fix.
/// - vok16w/runtime/day.h: a day number and a civil date's fields as types of their own.
/// - vok16w/runtime/error_state.h: the error code and message a failed routine leaves.
/// - vok16w/runtime/fixed_text.h: fixed-length, blank-padded texts, the form of every text
///   field.
/// - vok16w/runtime/packed.h: the packed date and time forms of file systems (DosDate,
///   DosTime).
/// - vok16w/runtime/export.h: RT_API, the runtime's mark of what the library exports, and
///   the check that stops a compiler not in C++20 mode.

/// @namespace vok
/// The toolbox's pure forms: every routine as a function of its arguments alone.

/// @namespace vok::calendars
/// The calendars that come with the toolbox, each built once, when first asked for.

/// @namespace vok::markets
/// The markets the library carries, listed and found by their codes.

/// @namespace rt
/// The runtime core beneath the toolbox: fixed-length texts, the packed date and time forms,
/// the clock and the error state.
