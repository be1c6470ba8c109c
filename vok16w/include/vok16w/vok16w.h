#pragma once
// The VOK toolbox: every routine that needs no GUI.

#include "vok16w/calendars.h"
#include "vok16w/dates.h"
#include "vok16w/error_log.h"
#include "vok16w/names.h"
#include "vok16w/strings.h"
#include "vok16w/times.h"
#include "vok16w/types.h"
