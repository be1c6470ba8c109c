// FixedText is header-only; this unit keeps the header compiling on its own.
#include "runtime/fixed_text.h"
