// Word capitalisation of any bytes, with or without a word list, against the rule written
// out plainly on a list of words: ill-formed UTF-8 repaired first; words split at every
// blank (any space separator), each lowered and its first letter put in title case; words
// after the first whose result, lowered, occurs in the list stay lowered; each run of blanks
// (a leading one too) becomes its first blank; the result, well-formed UTF-8, is cut at 255
// characters without trailing blanks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "runtime/text.h"
#include "runtime/unicode.h"
#include "vok16w/strings.h"

namespace {

struct Word {
    std::string blank;  // the first blank of the run before it, or empty
    std::string text;
};

std::string capitalised(std::string_view bytes, std::optional<std::string_view> list) {
    const std::string in = rt::toValidUtf8(bytes);
    const std::string words = rt::toValidUtf8(list.value_or(""));
    std::vector<Word> split(1);
    bool inRun = false;
    for (std::size_t i = 0; i < in.size();) {
        if (const std::size_t n = rt::blankAt(in, i); n != 0) {
            if (!inRun) split.push_back({in.substr(i, n), ""});
            inRun = true;
            i += n;
        } else {
            split.back().text += in[i++];
            inRun = false;
        }
    }
    std::string out;
    bool first = true;
    for (const Word& w : split) {
        if (w.text.empty() && !first) continue;  // the trailing run
        std::string word = rt::titleFirst(rt::lower(w.text));
        if (!first && list && words.find(rt::lower(word)) != std::string::npos)
            word = rt::lower(word);
        out += (first ? "" : w.blank) + word;
        first = false;
    }
    out.resize(rt::cutCharacters(out, 255).bytes);
    out.resize(rt::trimRightBlanks(out).size());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool withList = in.ConsumeBool();
    const std::string list = in.ConsumeRandomLengthString(64);
    const std::string text = in.ConsumeRemainingBytesAsString();
    const std::optional<std::string_view> lowerWords =
        withList ? std::optional<std::string_view>(list) : std::nullopt;
    const std::string result = withList ? VOK_CapsStr(text, list) : VOK_CapsStr(text);
    FUZZ_CHECK(rt::isUtf8(result), fuzz::shown(text) + " gives ill-formed " + fuzz::shown(result));
    FUZZ_CHECK(result == capitalised(text, lowerWords),
               fuzz::shown(text) + " gives " + fuzz::shown(result));
    return 0;
}
