#include "runtime/unicode.h"

#include <unicode/ubrk.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace rt {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Step {
    char32_t c;        // the code point, or kInvalid for an ill-formed subpart
    std::size_t size;  // bytes taken: the character, or the maximal ill-formed subpart
};

// One step of decoding after the table of well-formed byte sequences (Unicode 15, Table 3-7).
[[gnu::always_inline]] inline Step decode(std::string_view s, std::size_t i) noexcept {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1};
    if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < s.size() && (byte(i + 1) & 0xC0) == 0x80)
        return {static_cast<char32_t>((b0 & 0x1F) << 6 | (byte(i + 1) & 0x3F)), 2};
    std::size_t need;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    char32_t c;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        c = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        c = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {kInvalid, 1};
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) return {kInvalid, k};
        const unsigned char b = byte(i + k);
        const bool fits = k == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF);
        if (!fits) return {kInvalid, k};
        c = (c << 6) | (b & 0x3F);
    }
    return {c, need + 1};
}

// A code point that may join the characters around it into one cluster, or that has a
// special rule of its own (CR before LF). Everything else is a cluster of its own.
bool mayJoin(char32_t c) noexcept {
    if (c < 0x300) return c == '\r';
    // Letters of Greek, Cyrillic, Latin Extended Additional and Greek Extended, and the CJK
    // ideographs, without a lookup: none of them joins (a test holds this to ICU).
    if ((c >= 0x370 && c <= 0x482) || (c >= 0x48A && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1FFF) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF))
        return false;
    const auto gcb = static_cast<UGraphemeClusterBreak>(
        u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK));
    return gcb != U_GCB_OTHER && gcb != U_GCB_CONTROL;
}

struct BreakCloser {
    void operator()(UBreakIterator* b) const noexcept { ubrk_close(b); }
};
struct CaseMapCloser {
    void operator()(UCaseMap* m) const noexcept { ucasemap_close(m); }
};

// One of each per thread: ICU's iterators and case maps are not to be shared.
UBreakIterator* characterBreaks() {
    thread_local std::unique_ptr<UBreakIterator, BreakCloser> breaks = [] {
        UErrorCode error = U_ZERO_ERROR;
        return std::unique_ptr<UBreakIterator, BreakCloser>(
            ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &error));
    }();
    return breaks.get();
}

UCaseMap* caseMap(std::uint32_t options) {
    UErrorCode error = U_ZERO_ERROR;
    return ucasemap_open("", options, &error);
}
UCaseMap* plainCaseMap() {
    thread_local std::unique_ptr<UCaseMap, CaseMapCloser> map(caseMap(U_FOLD_CASE_DEFAULT));
    return map.get();
}
UCaseMap* titleCaseMap() {
    thread_local std::unique_ptr<UCaseMap, CaseMapCloser> map(caseMap(
        U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT | U_TITLECASE_NO_LOWERCASE));
    return map.get();
}

CharacterCut cutByIcu(std::string_view text, std::size_t limit) {
    UErrorCode error = U_ZERO_ERROR;
    UText source = UTEXT_INITIALIZER;
    utext_openUTF8(&source, text.data(), static_cast<std::int64_t>(text.size()), &error);
    UBreakIterator* breaks = characterBreaks();
    if (breaks == nullptr) return {};
    ubrk_setUText(breaks, &source, &error);
    CharacterCut cut;
    if (U_SUCCESS(error)) {
        for (std::int32_t at = ubrk_first(breaks); cut.characters < limit;) {
            const std::int32_t next = ubrk_next(breaks);
            if (next == UBRK_DONE) break;
            ++cut.characters;
            at = next;
            cut.bytes = static_cast<std::size_t>(at);
        }
    }
    // The iterator must not keep a pointer to this text.
    UText empty = UTEXT_INITIALIZER;
    UErrorCode ignored = U_ZERO_ERROR;
    utext_openUTF8(&empty, "", 0, &ignored);
    ubrk_setUText(breaks, &empty, &ignored);
    utext_close(&empty);
    utext_close(&source);
    return cut;
}

using Mapper = std::int32_t (*)(const UCaseMap*, char*, std::int32_t, const char*, std::int32_t,
                                UErrorCode*);

std::string mapCase(std::string_view text, const UCaseMap* map, Mapper mapper) {
    std::string out(text.size() + text.size() / 2 + 8, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode error = U_ZERO_ERROR;
        const std::int32_t n = mapper(map, out.data(), static_cast<std::int32_t>(out.size()),
                                      text.data(), static_cast<std::int32_t>(text.size()), &error);
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<std::size_t>(n), '\0');
            continue;
        }
        if (U_FAILURE(error)) return std::string(text);
        out.resize(static_cast<std::size_t>(n));
        return out;
    }
    return std::string(text);
}

std::int32_t foldMapper(const UCaseMap* map, char* dest, std::int32_t capacity, const char* src,
                        std::int32_t length, UErrorCode* error) {
    return ucasemap_utf8FoldCase(map, dest, capacity, src, length, error);
}
std::int32_t titleMapper(const UCaseMap* map, char* dest, std::int32_t capacity, const char* src,
                         std::int32_t length, UErrorCode* error) {
    return ucasemap_utf8ToTitle(const_cast<UCaseMap*>(map), dest, capacity, src, length, error);
}

// The code points whose full title-case mapping differs from the simple one: the
// unconditional entries of Unicode's SpecialCasing.txt (a test holds the list to ICU).
bool hasSpecialTitle(char32_t c) noexcept {
    return c == 0xDF || c == 0x149 || c == 0x1F0 || c == 0x390 || c == 0x3B0 || c == 0x587 ||
           (c >= 0x1E96 && c <= 0x1E9A) || (c >= 0x1F50 && c <= 0x1FFF) ||
           (c >= 0xFB00 && c <= 0xFB17);
}

// Writes `c` at `out` and returns the end of what it wrote.
char* putUtf8(char* out, char32_t c) noexcept {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, putUtf8(bytes, c));
}

}  // namespace

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Eight bytes at a time: the high bits of any byte of 0x80 or above, and, with
// `carriageReturn`, of any byte that is a CR (a zero byte of x ^ 0x0D0D...).
template <bool CarriageReturn>
bool asciiOnly(std::string_view text) noexcept {
    std::uint64_t found = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, text.data() + i, 8);
        found |= x & kHighBits;
        if constexpr (CarriageReturn) {
            const std::uint64_t cr = x ^ (kOnes * '\r');
            found |= (cr - kOnes) & ~cr & kHighBits;
        }
        if (found != 0) return false;  // text of another script fails at its first letter
    }
    for (; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        found |= b & 0x80;
        if constexpr (CarriageReturn) found |= b == '\r';
    }
    return found == 0;
}

}  // namespace

bool isAscii(std::string_view text) noexcept {
    return asciiOnly<false>(text);
}

bool isSimpleAscii(std::string_view text) noexcept {
    return asciiOnly<true>(text);
}

bool isUtf8(std::string_view text) noexcept {
    // Table 3-7 checked in place, without building the code point, and ASCII passed eight
    // bytes at a time: this runs on every text that is not ASCII before anything else.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const auto tail = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < n;) {
        const unsigned char b0 = p[i];
        if (b0 < 0x80) {
            for (++i; i + 8 <= n; i += 8) {
                std::uint64_t x;
                std::memcpy(&x, p + i, 8);
                if ((x & kHighBits) != 0) break;
            }
        } else if (b0 < 0xC2) {
            return false;
        } else if (b0 <= 0xDF) {
            if (i + 1 >= n || !tail(p[i + 1])) return false;
            i += 2;
        } else if (b0 <= 0xEF) {
            if (i + 2 >= n) return false;
            const unsigned char b1 = p[i + 1];
            const unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
            if (b1 < low || b1 > high || !tail(p[i + 2])) return false;
            i += 3;
        } else if (b0 <= 0xF4) {
            if (i + 3 >= n) return false;
            const unsigned char b1 = p[i + 1];
            const unsigned char low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
            if (b1 < low || b1 > high || !tail(p[i + 2]) || !tail(p[i + 3])) return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

std::string toValidUtf8(std::string_view text) {
    if (isUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const Step step = decode(text, i);
        if (step.c == kInvalid)
            out += kReplacement;
        else
            out.append(text.substr(i, step.size));
        i += step.size;
    }
    return out;
}

std::string latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string decodeFileText(std::string_view bytes) {
    return isUtf8(bytes) ? std::string(bytes) : latin1ToUtf8(bytes);
}

CharacterCut cutCharacters(std::string_view text, std::size_t limit) {
    // Most text is made of code points that stand alone; they are counted here, and a text
    // with one that may join its neighbours goes to ICU's segmentation whole.
    CharacterCut cut;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // Two bytes led by C2..CB or CE..D1 are U+0080..U+02FF or U+0380..U+047F, which all
        // stand alone: Latin-1, Latin Extended and the Greek and Cyrillic letters.
        if (((b >= 0xC2 && b <= 0xCB) || (b >= 0xCE && b <= 0xD1)) && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            if (cut.characters == limit) return cut;
            ++cut.characters;
            i += 2;
            cut.bytes = i;
            continue;
        }
        const Step step = b < 0x80 ? Step{b, 1} : decode(text, i);
        if (step.c != kInvalid && mayJoin(step.c)) return cutByIcu(text, limit);
        if (cut.characters == limit) return cut;  // the next one stands alone: a clean cut
        ++cut.characters;
        i += step.size;
        cut.bytes = i;
    }
    return cut;
}

std::size_t characterCount(std::string_view text) {
    if (isSimpleAscii(text)) return text.size();
    return cutCharacters(text, text.size()).characters;
}

bool isBlank(char32_t c) noexcept {
    // General category Zs; a test holds this list to ICU's.
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::size_t detail::wideBlankAt(std::string_view text, std::size_t at) noexcept {
    const Step step = decode(text, at);
    return step.c != kInvalid && isBlank(step.c) ? step.size : 0;
}

std::string_view trimRightBlanks(std::string_view text) noexcept {
    std::size_t end = text.size();
    while (end > 0) {
        if (text[end - 1] == ' ') {
            --end;
            continue;
        }
        // The start of the last character: at most three continuation bytes back.
        std::size_t start = end - 1;
        while (start > 0 && end - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        if (blankAt(text, start) != end - start) break;
        end = start;
    }
    return text.substr(0, end);
}

WordScan scanWords(std::string_view text) noexcept {
    WordScan scan;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const auto tail = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    std::size_t word = 0;      // blanks passed: the number of the current word
    std::size_t recorded = 0;  // blanks noted, whether or not trailing
    std::size_t at[WordScan::kBlanks], size[WordScan::kBlanks];
    std::size_t characters[WordScan::kBlanks + 1] = {};
    std::size_t current = 0;  // characters of the current word so far
    std::size_t end = 0;
    // The code point before is one that a combining mark or an emoji modifier (Grapheme
    // Cluster Break Extend) joins: not a control, a blank or the start (rule GB9 of UAX 29
    // with GB4; a mark after a blank would join the blank, which splits no word).
    bool joinable = false;
    const auto blank = [&](std::size_t i, std::size_t len) {
        if (recorded < WordScan::kBlanks) {
            at[recorded] = i;
            size[recorded] = len;
            ++recorded;
        }
        if (word <= WordScan::kBlanks) characters[word] = current;
        current = 0;
        ++word;
        joinable = false;
    };
    const auto character = [&](std::size_t after) {
        ++current;
        end = after;
        joinable = true;
    };
    // Any other code point: a character of its own, one more part of the character before,
    // or (false) a text for the general way.
    const auto other = [&](char32_t c, std::size_t after) {
        const auto gcb = static_cast<UGraphemeClusterBreak>(
            u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK));
        if (gcb == U_GCB_OTHER) {
            character(after);
        } else if (gcb == U_GCB_CONTROL) {
            character(after);
            joinable = false;
        } else if (gcb == U_GCB_EXTEND && joinable) {
            end = after;
        } else {
            return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < n;) {
        const unsigned char b0 = p[i];
        // Runs of the letters that stand alone for certain, in tight loops of their own:
        // printable ASCII but the blank, U+00C0..U+02FF and U+0380..U+047F in two bytes
        // (Latin, Greek, Cyrillic), and the CJK ideographs U+4E00..U+9FFF in three.
        if (b0 > ' ' && b0 < 0x7F) {
            std::size_t j = i + 1;
            while (j < n && p[j] > ' ' && p[j] < 0x7F) ++j;
            current += j - i;
            end = j;
            joinable = true;
            i = j;
            continue;
        }
        // Bit b - 0xC0 for each lead byte b of those two-byte letters: C3..CB and CE..D1.
        constexpr std::uint32_t kAloneLeads = (0x1FFu << 3) | (0xFu << 14);
        const auto aloneLead = [&](unsigned char b) {
            const unsigned k = b - 0xC0u;
            return k < 32 && ((kAloneLeads >> k) & 1) != 0;
        };
        if (aloneLead(b0)) {
            std::size_t j = i;
            while (j + 1 < n && aloneLead(p[j]) && tail(p[j + 1])) j += 2;
            if (j != i) {
                current += (j - i) / 2;
                end = j;
                joinable = true;
                i = j;
                continue;
            }
        } else if (b0 >= 0xE4 && b0 <= 0xE9) {
            std::size_t j = i;
            while (j + 2 < n && p[j] >= 0xE4 && p[j] <= 0xE9 && (p[j] != 0xE4 || p[j + 1] >= 0xB8) &&
                   tail(p[j + 1]) && tail(p[j + 2]))
                j += 3;
            if (j != i) {
                current += (j - i) / 3;
                end = j;
                joinable = true;
                i = j;
                continue;
            }
        }
        if (b0 < 0x80) {
            if (b0 == ' ') {
                blank(i, 1);
            } else {
                if (b0 == '\r') return scan;  // joins a line feed after it
                character(i + 1);
                joinable = b0 >= 0x20 && b0 != 0x7F;
            }
            ++i;
        } else if (b0 < 0xC2) {
            return scan;
        } else if (b0 <= 0xDF) {
            if (i + 1 >= n || !tail(p[i + 1])) return scan;
            const unsigned char b1 = p[i + 1];
            if (b0 == 0xC2 && b1 == 0xA0) {
                blank(i, 2);  // the no-break space
            } else {
                // Led by C2..CB or CE..D1: U+0080..U+02FF or U+0370..U+047F, which all stand
                // alone (Latin-1, Latin Extended, Greek and Cyrillic letters).
                const auto c = static_cast<char32_t>((b0 & 0x1F) << 6 | (b1 & 0x3F));
                if (c < 0x300) {
                    character(i + 2);
                    joinable = c >= 0xA0;  // U+0080..U+009F are controls
                } else if (b0 >= 0xCE && b0 <= 0xD1) {
                    character(i + 2);  // Greek and Cyrillic letters stand alone
                } else if (!other(c, i + 2)) {
                    return scan;
                }
            }
            i += 2;
        } else if (b0 <= 0xEF) {
            if (i + 2 >= n) return scan;
            const unsigned char b1 = p[i + 1];
            const unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
            if (b1 < low || b1 > high || !tail(p[i + 2])) return scan;
            const auto c =
                static_cast<char32_t>((b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (p[i + 2] & 0x3F));
            if (b0 >= 0xE1 && b0 <= 0xE3 && isBlank(c)) {
                blank(i, 3);
            } else {
                if (!other(c, i + 3)) return scan;
            }
            i += 3;
        } else if (b0 <= 0xF4) {
            if (i + 3 >= n) return scan;
            const unsigned char b1 = p[i + 1];
            const unsigned char low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
            if (b1 < low || b1 > high || !tail(p[i + 2]) || !tail(p[i + 3])) return scan;
            if (!other(static_cast<char32_t>((b0 & 0x07) << 18 | (b1 & 0x3F) << 12 |
                                             (p[i + 2] & 0x3F) << 6 | (p[i + 3] & 0x3F)),
                       i + 4))
                return scan;
            i += 4;
        } else {
            return scan;
        }
    }
    if (word <= WordScan::kBlanks) characters[word] = current;
    scan.plain = true;
    scan.end = end;
    for (std::size_t k = 0; k < recorded && at[k] < scan.end; ++k) {
        scan.blankAt[k] = at[k];
        scan.blankSize[k] = size[k];
        scan.blanks = k + 1;
    }
    for (std::size_t k = 0; k <= scan.blanks; ++k) scan.characters[k] = characters[k];
    return scan;
}

std::string upperUnicode(std::string_view text) {
    return mapCase(text, plainCaseMap(), ucasemap_utf8ToUpper);
}

namespace {

// The letters of ASCII and the Greek capitals and small letters, which surround most
// sigmas: cased and not case-ignorable, without a lookup.
bool isPlainLetter(char32_t c) noexcept {
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
           (c >= 0x3AC && c <= 0x3CE);
}
bool isCased(char32_t c) noexcept {
    return isPlainLetter(c) || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASED) != 0;
}
bool isCaseIgnorable(char32_t c) noexcept {
    return !isPlainLetter(c) &&
           u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASE_IGNORABLE) != 0;
}

// Unicode's Final_Sigma: a cased letter before the sigma at `at` (case-ignorable code
// points between them skipped), and none after it.
bool isFinalSigma(std::string_view text, std::size_t at, std::size_t size) noexcept {
    bool before = false;
    for (std::size_t i = at; i > 0;) {
        std::size_t start = i - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const Step step = decode(text, start);
        i = start;
        if (step.c == kInvalid) break;
        if (isCaseIgnorable(step.c)) continue;
        before = isCased(step.c);
        break;
    }
    if (!before) return false;
    for (std::size_t i = at + size; i < text.size();) {
        const Step step = decode(text, i);
        if (step.c == kInvalid) return true;
        i += step.size;
        if (isCaseIgnorable(step.c)) continue;
        return !isCased(step.c);
    }
    return true;
}

// Ideographs, kana, Hangul syllables, and the emoji and other symbols of U+1F000..U+1FAFF
// have no case: copied as they are.
bool hasNoCase(char32_t c) noexcept {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0x1F000 && c <= 0x1FAFF);
}

// Latin Extended-A pairs each capital with the small letter after it, except where the
// pairs shift by one (Ĺ to ň, Ź to ž) and for ı, ĸ, ŉ, Ÿ and ſ, which go to ICU.
inline bool isExtendedACapital(char32_t c) noexcept {
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) == 0;
    return ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && (c & 1) == 1;
}
bool isExtendedASmall(char32_t c) noexcept {
    return c > 0x100 && isExtendedACapital(c - 1);
}

// The simple lower-case mapping; the capitals of Latin-1, Latin Extended-A, Greek and
// Cyrillic without a lookup (a test holds every code point to ICU's full mapping).
char32_t simpleLower(char32_t c) noexcept {
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if ((c >= 0xDF && c <= 0xFF) || (c >= 0x3AC && c <= 0x3CE) || (c >= 0x430 && c <= 0x45F))
        return c;
    if (isExtendedACapital(c)) return c + 1;
    // Small letters, combining accents and the joiners and marks of General Punctuation.
    if (isExtendedASmall(c) || (c >= 0x300 && c <= 0x36F) || (c >= 0x2000 && c <= 0x206F)) return c;
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

// The simple title-case mapping, the same letters and the caseless scripts without a lookup (a test
// holds every code point to ICU's full mapping).
char32_t simpleTitle(char32_t c) noexcept {
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if ((c >= 0xC0 && c <= 0xDE) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x400 && c <= 0x42F) || isExtendedACapital(c))
        return c;
    if (isExtendedASmall(c)) return c - 1;
    if (hasNoCase(c)) return c;
    return static_cast<char32_t>(u_totitle(static_cast<UChar32>(c)));
}

}  // namespace

std::string lowerUnicode(std::string_view text) {
    // Code point by code point through the simple mapping, which is the full one for every
    // code point but two: İ lowers to two code points, and Σ by what surrounds it (a test
    // holds this to ICU's full mapping). No code point grows by more than half its bytes
    // (İ, and the two-byte capitals whose small letter takes three), so the result is
    // written into room taken once.
    std::string out(text.size() + text.size() / 2, '\0');
    char* to = out.data();
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            *to++ = static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
            ++i;
            continue;
        }
        const Step step = decode(text, i);
        if (step.c == 0x130) {
            to = std::copy_n("i\xCC\x87", 3, to);
        } else if (step.c == 0x3A3) {
            to = std::copy_n(isFinalSigma(text, i, step.size) ? "\xCF\x82" : "\xCF\x83", 2, to);
        } else {
            const bool kept = step.c == kInvalid || hasNoCase(step.c);
            const char32_t lowered = kept ? step.c : simpleLower(step.c);
            to = lowered == step.c ? std::copy_n(text.data() + i, step.size, to)
                                   : putUtf8(to, lowered);
        }
        i += step.size;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

std::string foldCase(std::string_view text) {
    return mapCase(text, plainCaseMap(), foldMapper);
}

void appendTitleFirst(std::string& out, std::string_view text) {
    if (text.empty()) return;
    const unsigned char b = static_cast<unsigned char>(text[0]);
    if (b < 0x80) {
        out += static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
        out.append(text.substr(1));
        return;
    }
    const Step step = decode(text, 0);
    if (step.c == kInvalid)
        out.append(text.substr(0, step.size));
    else if (hasSpecialTitle(step.c))
        out += mapCase(text.substr(0, step.size), titleCaseMap(), titleMapper);
    else
        appendUtf8(out, simpleTitle(step.c));
    out.append(text.substr(step.size));
}

std::string titleFirst(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    appendTitleFirst(out, text);
    return out;
}

std::size_t codePointCount(std::string_view text) noexcept {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

namespace {

// True when the well-formed `text` ends in a code point that joins whatever follows it
// (Grapheme_Cluster_Break Prepend: U+0600, U+070F, ...), so a blank after it is part of it.
bool endsInPrepend(std::string_view text) noexcept {
    if (text.empty() || static_cast<unsigned char>(text.back()) < 0x80) return false;
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const Step step = decode(text, start);
    return step.c != kInvalid &&
           u_getIntPropertyValue(static_cast<UChar32>(step.c), UCHAR_GRAPHEME_CLUSTER_BREAK) ==
               U_GCB_PREPEND;
}

}  // namespace

std::string padValid(std::string_view text, std::size_t length) {
    const CharacterCut cut = cutCharacters(text, length);
    std::string out;
    out.reserve(cut.bytes + length - cut.characters + 1);
    out.append(text.substr(0, cut.bytes));
    if (cut.characters == length) return out;
    // The first blank after a character that joins what follows becomes part of it and adds
    // no character: one more blank makes up the count, and padding the result again keeps it.
    const std::size_t joined = endsInPrepend(out) ? 1 : 0;
    out.append(length - cut.characters + joined, ' ');
    return out;
}

}  // namespace rt
