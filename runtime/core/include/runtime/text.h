#pragma once
// Text operations of the runtime. Case conversion is ASCII only: bytes outside A-Z / a-z
// (including every byte of a multi-byte UTF-8 character) pass through unchanged.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/fixed_text.h"  // trimRight, equalsIgnoringTrailingBlanks

namespace rt {

constexpr char toUpper(char c) noexcept {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
constexpr char toLower(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
std::string upper(std::string_view text);
std::string lower(std::string_view text);

/// Equality that ignores ASCII case ("Feb" == "FEB").
constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (toUpper(a[i]) != toUpper(b[i])) return false;
    return true;
}

/// `text` without its leading and trailing blanks.
constexpr std::string_view trimBlanks(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return trimRight(text.substr(first));
}

/// Moves leading blanks to the end, keeping the length: "  5" becomes "5  ".
std::string leftJustify(std::string_view text);

}  // namespace rt
