#pragma once
// Text operations of the runtime. Case conversion is ASCII only: bytes outside A-Z / a-z
// (including every byte of a multi-byte UTF-8 character) pass through unchanged.

#include <string>
#include <string_view>

#include "runtime/fixed_text.h"  // trimRight, equalsIgnoringTrailingBlanks

namespace rt {

constexpr char toUpper(char c) noexcept { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char toLower(char c) noexcept { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
std::string upper(std::string_view text);
std::string lower(std::string_view text);

/// Moves leading blanks to the end, keeping the length: "  5" becomes "5  ".
std::string leftJustify(std::string_view text);

}  // namespace rt
