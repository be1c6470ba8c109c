#pragma once
// Text operations of the runtime over UTF-8. Case conversion of whole texts and the
// comparison without regard to case follow Unicode (runtime/unicode.h); toUpper and toLower
// of one byte are ASCII only, for the runtime's own names and pictures.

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
/// Full upper-case mapping ("straße" gives "STRASSE"); ill-formed UTF-8 is repaired first.
std::string upper(std::string_view text);
/// Full lower-case mapping ("ÉLÈVE" gives "élève"); ill-formed UTF-8 is repaired first.
std::string lower(std::string_view text);

/// Equality under Unicode's full case folding ("Feb" == "FEB", "STRASSE" == "straße").
bool equalsIgnoringCase(std::string_view a, std::string_view b);

/// `text` without its leading and trailing blanks.
constexpr std::string_view trimBlanks(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return trimRight(text.substr(first));
}

/// Moves leading blanks to the end, keeping the length: "  5" becomes "5  ".
std::string leftJustify(std::string_view text);

}  // namespace rt
