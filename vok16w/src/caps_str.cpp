// Word capitalisation.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/text.h"
#include "runtime/unicode.h"
#include "vok16w/strings.h"

namespace {

constexpr std::size_t kResultSize = 255;

// Text of ASCII only: one byte is one character, the blank is the only blank.
std::string capsAscii(std::string_view StringIn, std::optional<std::string_view> LowerWords) {
    // Read in place and written straight into the result: each word is lowered as it is
    // copied, every blank is passed once, and the work ends when the result is full, so a
    // long text or a long run of blanks costs one pass at most.
    const std::string_view text = rt::trimRight(StringIn);
    std::string result;
    result.reserve(std::min(text.size(), kResultSize));
    std::size_t pos = 0;
    // Appends the next word, first letter raised, and steps over the blanks behind it. A
    // blank where a word should start (only at the start of the text) gives the empty word.
    // Every further blank of a run would give an empty word too, which adds nothing once
    // trailing blanks are cut, so the whole run is passed at once. The word is taken whole
    // whatever its length: a fixed word buffer would split a long word.
    const auto takeWord = [&](bool lookUp) {
        const std::size_t blank = std::min(text.find(' ', pos), text.size());
        const std::size_t start = result.size();
        result.append(text.substr(pos, blank - pos));
        for (std::size_t i = start; i < result.size(); ++i) result[i] = rt::toLower(result[i]);
        if (start < result.size()) {
            // A plain search: a word that is part of a listed word (a in "and") matches too.
            const bool listed =
                lookUp && LowerWords &&
                LowerWords->find(std::string_view(result).substr(start)) != std::string_view::npos;
            if (!listed) result[start] = rt::toUpper(result[start]);
        }
        pos = std::min(text.find_first_not_of(' ', blank), text.size());
    };

    takeWord(false);  // the first word is never looked up in LowerWords
    // The text has no trailing blanks, so every step takes a word. A result of 255
    // characters stays as it is: what would follow is cut, and a blank at its end is the
    // only blank to come.
    while (pos < text.size() && result.size() < kResultSize) {
        result += ' ';
        takeWord(true);
    }
    if (result.size() > kResultSize) result.resize(kResultSize);
    result.resize(rt::trimRight(result).size());
    return result;
}

// Any other text: Unicode's blanks and case, the result cut at 255 characters.
std::string capsUnicode(std::string_view StringIn, std::optional<std::string_view> LowerWords) {
    std::string repaired;
    const std::string_view valid =
        rt::isUtf8(StringIn) ? StringIn : std::string_view(repaired = rt::toValidUtf8(StringIn));
    // Lowered whole: the text's own context (a sigma at a word's end) decides, as it would
    // word by word, since a blank ends that context.
    const std::string text = rt::lowerUnicode(rt::trimRightBlanks(valid));
    const std::string list = LowerWords ? rt::toValidUtf8(*LowerWords) : std::string();
    std::size_t pos = 0;
    std::string_view blank;  // the first blank of the run before the word taken

    std::string result;
    result.reserve(text.size() + 8);
    bool first = true;
    while (first || pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && rt::blankAt(text, end) == 0) ++end;
        const std::string_view lowered = std::string_view(text).substr(pos, end - pos);
        // A run of blanks becomes its first blank, as typed: a no-break space stays one.
        result += blank;
        const std::size_t start = result.size();
        rt::appendTitleFirst(result, lowered);
        if (!first && LowerWords) {
            std::string word = rt::lowerUnicode(std::string_view(result).substr(start));
            if (list.find(word) != std::string::npos) result.replace(start, result.npos, word);
        }
        blank = {};
        for (std::size_t n; (n = rt::blankAt(text, end)) != 0; end += n)
            if (blank.empty()) blank = std::string_view(text).substr(end, n);
        pos = end;
        first = false;
    }
    // Never more code points than bytes, and never more characters than code points.
    if (result.size() > kResultSize && rt::codePointCount(result) > kResultSize) {
        result.resize(rt::cutCharacters(result, kResultSize).bytes);
        result.resize(rt::trimRightBlanks(result).size());
    }
    return result;
}

}  // namespace

std::string VOK_CapsStr(std::string_view StringIn, std::optional<std::string_view> LowerWords) {
    return rt::isSimpleAscii(StringIn) ? capsAscii(StringIn, LowerWords)
                                       : capsUnicode(StringIn, LowerWords);
}
