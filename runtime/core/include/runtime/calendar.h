#pragma once
// The former name of civil_date.h, for the sources that still include it by that name.
#include "runtime/civil_date.h"
