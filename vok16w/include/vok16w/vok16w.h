#pragma once
// The VOK toolbox: every routine that needs no GUI.

#include "vok16w/dates.h"
#include "vok16w/strings.h"
#include "vok16w/types.h"
