#pragma once
#include "vok16w/export.h"  // first: it stops a compiler that is not in C++20 mode
/// @file
/// The toolbox's string routines.

#include <optional>
#include <string>
#include <string_view>

/// Title case: every word lowered, then its first letter put in title case; words after the
/// first whose lowered text occurs anywhere in `LowerWords` (a plain search, so "a" matches
/// inside "and") stay lower case. Text is UTF-8 and case is Unicode's full, language-neutral
/// mapping ("ÉLÈVE" gives "Élève", "ßa" gives "Ssa", a final sigma lowers to "ς"); ill-formed
/// bytes become U+FFFD. Words are separated by blanks only, a blank being any space
/// separator (the no-break space too): a run of blanks becomes its first blank, blanks at
/// the start one leading blank, trailing blanks go. A word of any length is kept whole (a
/// word of more than 25 characters is not split or cut). The result is cut at 255
/// characters (runtime/fixed_text.h), never inside one; the time is linear in the text, and
/// for ASCII reading stops when the result is full.
///
///     VOK_CapsStr("jean-paul o'neil") == "Jean-paul O'neil"
VOK16W_API std::string VOK_CapsStr(std::string_view StringIn,
                                   std::optional<std::string_view> LowerWords = std::nullopt);
