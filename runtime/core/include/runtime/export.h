#pragma once
// Stops at once, with one message instead of a cascade of errors, when the compiler is not in
// C++20 mode (every installed header includes this one first).
#if !defined(__cplusplus) || __cplusplus < 202002L
#error "the VOK toolbox's headers need C++20: compile with -std=c++20 (CMake: cxx_std_20)"
#endif
/// @file
/// RT_API marks a declaration of the runtime core that the toolbox's shared library exports:
/// the runtime core is linked into that library, and the toolbox's public headers call into
/// it. Everything without the mark stays hidden.

#if defined(__GNUC__) || defined(__clang__)
#define RT_API __attribute__((visibility("default")))
#else
#define RT_API
#endif
/// @def RT_API
/// Exported from libvok16w.so.1: default visibility, whatever the compiler is told.
