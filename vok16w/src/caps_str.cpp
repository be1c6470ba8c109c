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
    // The two blanks behind the text end its last word like every other word.
    const std::string text = rt::lower(rt::trimRight(StringIn)) + "  ";
    std::size_t pos = 0;

    // Takes the next word, first letter raised, and steps over the blank behind it. A blank
    // where a word should start gives the empty word and one blank is skipped. The word is
    // taken whole whatever its length: a fixed word buffer would split a long word.
    std::string word;
    const auto takeWord = [&] {
        const std::size_t blank = text.find(' ', pos);  // always found: the text ends in blanks
        word.assign(text, pos, blank - pos);
        if (!word.empty()) word[0] = rt::toUpper(word[0]);
        pos = blank + 1;
    };

    std::string result;
    takeWord();
    appendCut(result, word);  // the first word is never looked up in LowerWords

    while (text.find_first_not_of(' ', pos) != std::string::npos) {
        takeWord();
        // A plain search: a word that is part of a listed word (a in "and") matches too.
        if (LowerWords && !word.empty() &&
            LowerWords->find(rt::lower(word)) != std::string_view::npos) {
            word = rt::lower(word);
        }
        appendCut(result, " " + word);
    }
    result.resize(rt::trimRight(result).size());
    return result;
}
