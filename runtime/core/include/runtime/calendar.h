#pragma once
// The former name of civil_date.h, for sources on other branches that still include it by
// that name; nothing in this tree does. Not installed.
#include "runtime/civil_date.h"
