#pragma once
/// @file
/// The toolbox's string routines.

#include <optional>
#include <string>
#include <string_view>

#include "vok16w/export.h"

/// Title case: every word lowered, then its first letter raised; words after the first whose
/// lowered text occurs anywhere in `LowerWords` (a plain search, so "a" matches inside
/// "and") stay lower case. Words are separated by blanks only: runs of blanks become one,
/// blanks at the start one leading blank, trailing blanks go. Case conversion is ASCII only.
/// A word of any length is kept whole (a word of more than 25 characters is not split or
/// cut). The result is cut at 255 characters; reading stops when it is full, and the time is
/// linear in what was read. VOK_CapsStr("jean-paul o'neil") == "Jean-paul O'neil"
VOK16W_API std::string VOK_CapsStr(std::string_view StringIn,
                                   std::optional<std::string_view> LowerWords = std::nullopt);
