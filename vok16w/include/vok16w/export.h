#pragma once
#include "runtime/export.h"  // first: the C++20 check
/// @file
/// VOK16W_API marks a declaration the toolbox's shared library exports. The library is built
/// with hidden visibility, so anything without the mark stays internal and outside its ABI.

#if defined(__GNUC__) || defined(__clang__)
#define VOK16W_API __attribute__((visibility("default")))
#else
#define VOK16W_API
#endif
/// @def VOK16W_API
/// Exported from libvok16w.so.1: default visibility, whatever the compiler is told.
