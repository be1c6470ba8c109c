// Name parsing and the salutation line.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/fixed_text.h"
#include "runtime/unicode.h"
#include "vok16w/names.h"

namespace vok {
namespace {

constexpr auto npos = std::string_view::npos;

struct Parts {
    std::string_view first, last;
};

// The words of a salutation without its trailing blanks. Text of ASCII only has the blank
// as its only blank and one byte per character; any other text has Unicode's blanks
// (runtime/unicode.h) and counts its words' lengths in characters.
template <bool Ascii>
struct Words {
    std::string_view s;

    // The first blank at or after `from`, or npos.
    std::size_t blank(std::size_t from) const noexcept {
        if constexpr (Ascii) {
            return s.find(' ', from);
        } else {
            for (std::size_t i = from; i < s.size(); ++i) {
                const auto b = static_cast<unsigned char>(s[i]);
                if (b == ' ' || (b >= 0xC2 && rt::blankAt(s, i) != 0)) return i;
            }
            return npos;
        }
    }
    // Where the word after the blank at `at` starts.
    std::size_t after(std::size_t at) const noexcept {
        if constexpr (Ascii)
            return at + 1;
        else
            return at + rt::blankAt(s, at);
    }
    // s[from, to): the characters between two blank positions (0-based, `to` excluded).
    std::string_view part(std::size_t from, std::size_t to) const {
        return s.substr(from, to - from);
    }
    // True when `word` has `n` characters or more; only the first `n` are counted.
    static bool hasAtLeast(std::string_view word, std::size_t n) {
        if constexpr (Ascii)
            return word.size() >= n;
        else
            return rt::cutCharacters(word, n).characters >= n;
    }
};

template <bool Ascii>
Parts split(const Words<Ascii> w) {
    // b1..b4: the first four blanks. s ends in a non-blank, so the word after the last
    // blank is never empty.
    const std::string_view s = w.s;
    const std::size_t b1 = w.blank(0);
    if (b1 == npos) return {};  // no word, or one
    const std::size_t b2 = w.blank(w.after(b1));
    if (b2 == npos) return {w.part(0, b1), s.substr(w.after(b1))};
    const std::size_t b3 = w.blank(w.after(b2));
    if (b3 == npos) {
        const std::string_view third = s.substr(w.after(b2));
        if (w.hasAtLeast(third, 3)) {
            const std::string_view second = w.part(w.after(b1), b2);
            // A second word of 0 or 1 characters is a middle initial: kept with the first.
            return {w.hasAtLeast(second, 2) ? second : w.part(0, b2), third};
        }
        return {w.part(0, b1), w.part(w.after(b1), b2)};  // a suffix
    }
    // Four words or more: the first is a title, and the fourth blank ends what counts.
    const std::size_t b4 = w.blank(w.after(b3));
    const std::string_view fourth = w.part(w.after(b3), b4 == npos ? s.size() : b4);
    if (w.hasAtLeast(fourth, 3)) return {w.part(w.after(b1), b3), fourth};
    // A suffix, or the empty word of two blanks.
    return {w.part(w.after(b1), b2), w.part(w.after(b2), b3)};
}

// Both parts and their characters, from one pass over a salutation that is more than simple
// ASCII (rt::scanWords): split()'s rule on the blanks and counts the pass found. Empty when
// the text is ill-formed or has a character of several code points: then the general way.
struct CountedParts {
    Parts parts;
    std::size_t firstCharacters = 0, lastCharacters = 0;
};
std::optional<CountedParts> splitScanned(std::string_view text) {
    const rt::WordScan w = rt::scanWords(text);
    if (!w.plain) return std::nullopt;
    const std::string_view s = text.substr(0, w.end);
    const auto after = [&](std::size_t k) { return w.blankAt[k] + w.blankSize[k]; };
    // Word k: from the blank before it to the next blank, or to the end after the last.
    const auto word = [&](std::size_t k) {
        const std::size_t from = k == 0 ? 0 : after(k - 1);
        return s.substr(from, (k < w.blanks ? w.blankAt[k] : s.size()) - from);
    };
    const auto& n = w.characters;
    switch (w.blanks) {
        case 0:
            return CountedParts{};
        case 1:
            return CountedParts{{word(0), word(1)}, n[0], n[1]};
        case 2:
            if (n[2] >= 3) {
                if (n[1] >= 2) return CountedParts{{word(1), word(2)}, n[1], n[2]};
                return CountedParts{{s.substr(0, w.blankAt[1]), word(2)}, n[0] + 1 + n[1], n[2]};
            }
            return CountedParts{{word(0), word(1)}, n[0], n[1]};
        default:
            if (n[3] >= 3)
                return CountedParts{{s.substr(after(0), w.blankAt[2] - after(0)), word(3)},
                                    n[1] + 1 + n[2], n[3]};
            return CountedParts{{word(1), word(2)}, n[1], n[2]};
    }
}

// `use` called with both parts of `Salute`, known to be more than simple ASCII; ill-formed
// UTF-8 is repaired first.
template <class Use>
auto withUnicodeParts(std::string_view Salute, Use use) {
    if (rt::isUtf8(Salute)) return use(split(Words<false>{rt::trimRightBlanks(Salute)}));
    const std::string valid = rt::toValidUtf8(Salute);
    return use(split(Words<false>{rt::trimRightBlanks(valid)}));
}

// `use` called with both parts of any `Salute`.
template <class Use>
auto withParts(std::string_view Salute, Use use) {
    if (rt::isSimpleAscii(Salute)) return use(split(Words<true>{rt::trimRight(Salute)}));
    return withUnicodeParts(Salute, use);
}

}  // namespace

ParsedName parseName(std::string_view Salute) {
    return withParts(Salute, [](Parts p) { return ParsedName{p.first, p.last}; });
}

std::string salute(std::string_view First_Name, std::string_view Init_Name,
                   std::string_view Last_Name) {
    const bool ascii = rt::isSimpleAscii(First_Name) && rt::isSimpleAscii(Init_Name) &&
                       rt::isSimpleAscii(Last_Name);
    const auto trim = [ascii](std::string_view text) {
        return ascii ? rt::trimRight(text) : rt::trimRightBlanks(text);
    };
    std::string first, init, last;
    if (!ascii) {
        first = rt::toValidUtf8(First_Name);
        init = rt::toValidUtf8(Init_Name);
        last = rt::toValidUtf8(Last_Name);
        First_Name = first;
        Init_Name = init;
        Last_Name = last;
    }
    std::string line(trim(First_Name));
    line += ' ';
    if (const std::string_view initial = trim(Init_Name); !initial.empty()) {
        line += initial;
        line += ". ";
    }
    line += Last_Name;
    return line;
}

}  // namespace vok

std::string VOK_Parse(std::string_view Salute, std::uint8_t Which) {
    const auto pick = [Which](vok::Parts p) { return Which == 0 ? p.first : p.last; };
    if (rt::isSimpleAscii(Salute)) {
        // One byte a character: the part and its blanks, in the one string returned.
        const std::string_view part = pick(vok::split(vok::Words<true>{rt::trimRight(Salute)}));
        std::string out(255, ' ');
        part.copy(out.data(), 255);
        return out;
    }
    if (const auto counted = vok::splitScanned(Salute)) {
        // Counted already: the part and the blanks that make up its 255 characters.
        const std::string_view part = pick(counted->parts);
        const std::size_t characters =
            Which == 0 ? counted->firstCharacters : counted->lastCharacters;
        if (characters <= 255) {
            std::string out;
            out.reserve(part.size() + 255 - characters);
            out.append(part);
            out.append(255 - characters, ' ');
            return out;
        }
        return rt::padValid(part, 255);
    }
    // The parts are well-formed already, repaired on the way in.
    return vok::withUnicodeParts(Salute, [&](vok::Parts p) { return rt::padValid(pick(p), 255); });
}

std::string VOK_Salute(std::string_view First_Name, std::string_view Init_Name,
                       std::string_view Last_Name) {
    return vok::salute(First_Name, Init_Name, Last_Name);
}
