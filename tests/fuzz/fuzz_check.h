#pragma once
// What the fuzzers share. A property that does not hold prints what failed and aborts, so
// libFuzzer keeps the input that broke it (turn that input into a regular test case).

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

/// `detail` (anything std::string can be made from) is evaluated only on failure.
#define FUZZ_CHECK(condition, detail)                                                      \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            const std::string fuzzDetail_(detail);                                         \
            std::fprintf(stderr, "%s:%d: %s failed: %s\n", __FILE__, __LINE__, #condition, \
                         fuzzDetail_.c_str());                                             \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

namespace fuzz {

/// Text with its unprintable bytes escaped, for failure messages.
inline std::string shown(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            out += escaped;
        }
    }
    return out + "\"";
}

}  // namespace fuzz
