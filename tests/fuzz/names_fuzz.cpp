// Name parsing and the salutation of any bytes, against their steps written out on a list
// of words: the salutation without its trailing blanks, split at every blank (two blanks in
// a row enclose an empty word); each part cut at 255 characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "vok16w/names.h"

namespace {

std::string_view withoutTrailingBlanks(std::string_view s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

std::vector<std::string> wordsOf(std::string_view s) {
    std::vector<std::string> words(1);
    for (const char c : s) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

struct Parts {
    std::string first, last;
};

Parts parsed(std::string_view salute) {
    const std::string_view s = withoutTrailingBlanks(salute);
    const std::vector<std::string> w = wordsOf(s);
    if (s.empty() || w.size() == 1) return {};
    if (w.size() == 2) return {w[0], w[1]};
    if (w.size() == 3) {
        if (w[2].size() < 3) return {w[0], w[1]};
        return {w[1].size() >= 2 ? w[1] : w[0] + " " + w[1], w[2]};
    }
    if (w[3].size() >= 3) return {w[1] + " " + w[2], w[3]};
    return {w[1], w[2]};
}

std::string padded255(std::string s) {
    s.resize(255, ' ');
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto which = in.ConsumeIntegral<std::uint8_t>();
    const std::string first = in.ConsumeRandomLengthString(300);
    const std::string initial = in.ConsumeRandomLengthString(40);
    const std::string last = in.ConsumeRandomLengthString(300);
    const std::string salutation = in.ConsumeRemainingBytesAsString();

    const Parts expected = parsed(salutation);
    const std::string part = VOK_Parse(salutation, which);
    FUZZ_CHECK(part == padded255(which == 0 ? expected.first : expected.last),
               fuzz::shown(salutation) + " gives " + fuzz::shown(withoutTrailingBlanks(part)));
    const vok::ParsedName both = vok::parseName(salutation);
    FUZZ_CHECK(both.first.view() == padded255(expected.first) &&
                   both.last.view() == padded255(expected.last),
               fuzz::shown(salutation));

    const std::string_view init = withoutTrailingBlanks(initial);
    const std::string line = std::string(withoutTrailingBlanks(first)) + " " +
                             (init.empty() ? "" : std::string(init) + ". ") + last;
    FUZZ_CHECK(VOK_Salute(first, initial, last) == line,
               fuzz::shown(first) + " " + fuzz::shown(initial) + " " + fuzz::shown(last));
    return 0;
}
