#include "runtime/text.h"

#include <algorithm>

namespace rt {

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), toUpper);
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), toLower);
    return out;
}

std::string leftJustify(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string(text.size(), ' ');
    std::string out(text.substr(first));
    out.append(first, ' ');
    return out;
}

}  // namespace rt
