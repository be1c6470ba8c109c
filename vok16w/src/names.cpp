// Name parsing and the salutation line.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/fixed_text.h"
#include "vok16w/names.h"

namespace vok {
namespace {

constexpr auto npos = std::string_view::npos;

// s[from, to): the characters between two blank positions (0-based, `to` excluded).
std::string_view part(std::string_view s, std::size_t from, std::size_t to) {
    return s.substr(from, to - from);
}

}  // namespace

ParsedName parseName(std::string_view Salute) {
    ParsedName name;
    const std::string_view s = rt::trimRight(Salute);
    // b1..b4: the first four blanks. s ends in a non-blank, so the word after the last
    // blank is never empty.
    const std::size_t b1 = s.find(' ');
    if (b1 == npos) return name;  // no word, or one
    const std::size_t b2 = s.find(' ', b1 + 1);
    if (b2 == npos) {
        name.first = part(s, 0, b1);
        name.last = s.substr(b1 + 1);
        return name;
    }
    const std::size_t b3 = s.find(' ', b2 + 1);
    if (b3 == npos) {
        const std::string_view third = s.substr(b2 + 1);
        if (third.size() >= 3) {
            const std::string_view second = part(s, b1 + 1, b2);
            // A second word of 0 or 1 characters is a middle initial: kept with the first.
            name.first = second.size() >= 2 ? second : part(s, 0, b2);
            name.last = third;
        } else {  // a suffix
            name.first = part(s, 0, b1);
            name.last = part(s, b1 + 1, b2);
        }
        return name;
    }
    // Four words or more: the first is a title, and the fourth blank ends what counts.
    const std::size_t b4 = s.find(' ', b3 + 1);
    const std::string_view fourth = part(s, b3 + 1, b4 == npos ? s.size() : b4);
    if (fourth.size() >= 3) {
        name.first = part(s, b1 + 1, b3);
        name.last = fourth;
    } else {  // a suffix, or the empty word of two blanks
        name.first = part(s, b1 + 1, b2);
        name.last = part(s, b2 + 1, b3);
    }
    return name;
}

std::string salute(std::string_view First_Name, std::string_view Init_Name,
                   std::string_view Last_Name) {
    std::string line(rt::trimRight(First_Name));
    line += ' ';
    if (const std::string_view initial = rt::trimRight(Init_Name); !initial.empty()) {
        line += initial;
        line += ". ";
    }
    line += Last_Name;
    return line;
}

}  // namespace vok

std::string VOK_Parse(std::string_view Salute, std::uint8_t Which) {
    const vok::ParsedName name = vok::parseName(Salute);
    return Which == 0 ? name.first.str() : name.last.str();
}

std::string VOK_Salute(std::string_view First_Name, std::string_view Init_Name,
                       std::string_view Last_Name) {
    return vok::salute(First_Name, Init_Name, Last_Name);
}
