// Name parsing and the salutation of any bytes, against their steps written out on a list
// of words: ill-formed UTF-8 repaired first; the salutation without its trailing blanks,
// split at every blank (any space separator; two blanks in a row enclose an empty word),
// word lengths in characters; each part cut at 255 characters. Every result is well-formed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "runtime/fixed_text.h"
#include "runtime/unicode.h"
#include "vok16w/names.h"

namespace {

struct Words {
    std::vector<std::string> words{1};
    std::vector<std::string> blanks;  // blanks[i] stands between words i and i+1
};

Words wordsOf(std::string_view s) {
    Words w;
    for (std::size_t i = 0; i < s.size();) {
        if (const std::size_t n = rt::blankAt(s, i); n != 0) {
            w.blanks.emplace_back(s.substr(i, n));
            w.words.emplace_back();
            i += n;
        } else {
            w.words.back() += s[i++];
        }
    }
    return w;
}

std::size_t length(const std::string& word) {
    return rt::characterCount(word);
}

struct Parts {
    std::string first, last;
};

Parts parsed(std::string_view bytes) {
    const std::string valid = rt::toValidUtf8(bytes);
    const std::string_view s = rt::trimRightBlanks(valid);
    const Words split = wordsOf(s);
    const std::vector<std::string>& w = split.words;
    const auto joined = [&](std::size_t i) { return w[i] + split.blanks[i] + w[i + 1]; };
    if (s.empty() || w.size() == 1) return {};
    if (w.size() == 2) return {w[0], w[1]};
    if (w.size() == 3) {
        if (length(w[2]) < 3) return {w[0], w[1]};
        return {length(w[1]) >= 2 ? w[1] : joined(0), w[2]};
    }
    if (length(w[3]) >= 3) return {joined(1), w[3]};
    return {w[1], w[2]};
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
    FUZZ_CHECK(rt::isUtf8(part), fuzz::shown(salutation) + " gives ill-formed UTF-8");
    FUZZ_CHECK(part == rt::padded(which == 0 ? expected.first : expected.last, 255),
               fuzz::shown(salutation) + " gives " + fuzz::shown(rt::trimRight(part)));
    const vok::ParsedName both = vok::parseName(salutation);
    FUZZ_CHECK(both.first.view() == rt::padded(expected.first, 255) &&
                   both.last.view() == rt::padded(expected.last, 255),
               fuzz::shown(salutation));

    const std::string init(rt::trimRightBlanks(rt::toValidUtf8(initial)));
    const std::string line = std::string(rt::trimRightBlanks(rt::toValidUtf8(first))) + " " +
                             (init.empty() ? "" : init + ". ") + rt::toValidUtf8(last);
    const std::string salute = VOK_Salute(first, initial, last);
    FUZZ_CHECK(rt::isUtf8(salute) && salute == line,
               fuzz::shown(first) + " " + fuzz::shown(initial) + " " + fuzz::shown(last));
    return 0;
}
