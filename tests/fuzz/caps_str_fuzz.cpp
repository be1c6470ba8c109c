// Word capitalisation of any bytes, with or without a word list, against the rule written
// out plainly: leading blanks become one blank, words (split at blanks only) are lowered and
// their first byte raised, words after the first that occur in the list stay lowered, and
// the result is cut at 255 characters without trailing blanks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "vok16w/strings.h"

namespace {

char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowered(c);
    return out;
}

std::string capitalised(std::string_view in, std::optional<std::string_view> list) {
    std::vector<std::string> words;
    for (std::size_t pos = 0; pos < in.size();) {
        const std::size_t end = std::min(in.find(' ', pos), in.size());
        if (end > pos) words.push_back(lowered(in.substr(pos, end - pos)));
        pos = end + 1;
    }
    if (words.empty()) return "";
    const bool leading = in.front() == ' ';
    std::string out = leading ? " " : "";
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& w = words[i];
        const bool listed = (leading || i > 0) && list && list->find(w) != std::string_view::npos;
        if (!listed && w[0] >= 'a' && w[0] <= 'z') w[0] = char(w[0] - 32);
        out += (i > 0 ? " " : "") + w;
    }
    out.resize(std::min<std::size_t>(out.size(), 255));
    out.resize(out.find_last_not_of(' ') + 1);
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
    FUZZ_CHECK(result == capitalised(text, lowerWords),
               fuzz::shown(text) + " gives " + fuzz::shown(result));
    return 0;
}
