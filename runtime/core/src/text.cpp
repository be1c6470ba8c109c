/*
 * Case mapping and caseless comparison go byte by byte for pure ASCII; other text is first made
 * valid UTF-8, then mapped by Unicode rules. Left justification only moves blanks.
 */
#include "runtime/text.h"

#include <algorithm>

#include "runtime/unicode.h"

namespace rt {

std::string upper(std::string_view text) {
    if (!isAscii(text)) return upperUnicode(toValidUtf8(text));
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), toUpper);
    return out;
}

std::string lower(std::string_view text) {
    if (!isAscii(text)) return lowerUnicode(toValidUtf8(text));
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), toLower);
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b)) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (toUpper(a[i]) != toUpper(b[i])) return false;
        return true;
    }
    // Byte lengths prove nothing here, since folding can change them: "ß" (two bytes) equals "SS".
    return foldCase(toValidUtf8(a)) == foldCase(toValidUtf8(b));
}

std::string leftJustify(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string(text.size(), ' ');
    std::string out(text.substr(first));
    // Leading blanks move to the end, so the size stays: "  ab" becomes "ab  ".
    out.append(first, ' ');
    return out;
}

}  // namespace rt
