#pragma once
// The toolbox's string routines.

#include <optional>
#include <string>
#include <string_view>

/// Title case: every word lowered, then its first letter raised; words found in
/// `LowerWords` (after the first) stay lower case. Words are separated by blanks only.
std::string VOK_CapsStr(std::string_view StringIn,
                        std::optional<std::string_view> LowerWords = std::nullopt);
