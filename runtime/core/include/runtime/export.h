#pragma once
/// @file
/// RT_API marks a declaration of the runtime core that the toolbox's shared library exports:
/// the runtime core is linked into that library, and the toolbox's public headers call into
/// it. Everything without the mark stays hidden.

#if defined(__GNUC__) || defined(__clang__)
#define RT_API __attribute__((visibility("default")))
#else
#define RT_API
#endif
