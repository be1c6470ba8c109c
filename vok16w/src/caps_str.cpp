// Word capitalisation.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/text.h"
#include "vok16w/strings.h"

namespace {

constexpr std::size_t kResultSize = 255;

// R = R without trailing blanks & more, cut to the result buffer.
void appendCut(std::string& result, std::string_view more) {
    result.resize(rt::trimRight(result).size());
    result.append(more.substr(0, kResultSize - std::min(kResultSize, result.size())));
}

}  // namespace

std::string VOK_CapsStr(std::string_view StringIn, std::optional<std::string_view> LowerWords) {
    // Read in place: each word is lowered as it is taken, every blank is passed once, and
    // the work ends when the result is full, so a long text or a long run of blanks costs
    // one pass at most.
    const std::string_view text = rt::trimRight(StringIn);
    std::size_t pos = 0;

    // Takes the next word, first letter raised, and steps over the blanks behind it. A blank
    // where a word should start (only at the start of the text) gives the empty word. Every
    // further blank of a run would give an empty word too, which adds nothing once trailing
    // blanks are cut, so the whole run is passed at once. The word is taken whole whatever
    // its length: a fixed word buffer would split a long word.
    std::string word;
    const auto takeWord = [&] {
        const std::size_t blank = std::min(text.find(' ', pos), text.size());
        word = rt::lower(text.substr(pos, blank - pos));
        if (!word.empty()) word[0] = rt::toUpper(word[0]);
        pos = std::min(text.find_first_not_of(' ', blank), text.size());
    };

    std::string result;
    takeWord();
    appendCut(result, word);  // the first word is never looked up in LowerWords

    // The text has no trailing blanks, so every step takes a word. A result of 255
    // characters stays as it is: what would follow is cut, and a blank at its end is the
    // only blank to come.
    while (pos < text.size() && result.size() < kResultSize) {
        takeWord();
        // A plain search: a word that is part of a listed word (a in "and") matches too.
        if (LowerWords && LowerWords->find(rt::lower(word)) != std::string_view::npos) {
            word = rt::lower(word);
        }
        appendCut(result, " " + word);
    }
    result.resize(rt::trimRight(result).size());
    return result;
}
