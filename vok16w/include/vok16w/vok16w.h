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
/// names.h and strings.h (salutations and capitalisation) and error_log.h.

/// @namespace vok
/// The toolbox's pure forms: every routine as a function of its arguments alone.

/// @namespace rt
/// The runtime core beneath the toolbox: fixed-length texts, the packed date and time forms,
/// the clock and the error state.
