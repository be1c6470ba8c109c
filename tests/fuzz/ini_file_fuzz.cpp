// INI files: any file text, section, key and value. A write either refuses, sets the error
// state and leaves the file byte for byte as it was, or changes its own key only: every
// name pair found in the file before or after reads the same as before except the one
// written, which reads back the value as written (cut at its first line break, trimmed),
// and no line of the old file is lost or joined to another.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "runtime/error_state.h"
#include "runtime/ini_file.h"
#include "runtime/text.h"
#include "runtime/unicode.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for one input, removed when the input is done: libFuzzer ends the
// process without running exit handlers. In memory where the system has it, since every
// write syncs the file.
class Folder {
  public:
    Folder() {
        static const fs::path base = fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0
                                         ? fs::path("/dev/shm")
                                         : fs::temp_directory_path();
        std::string pattern = (base / "ini_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spit(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Blanks as the file format counts them around names and values.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    return rt::equalsIgnoringCase(trimmed(a), trimmed(b));
}

using Pair = std::pair<std::string, std::string>;

// Name pairs a file seems to hold, read loosely: they only choose what to compare, and
// the library is compared with itself before and after the write.
void addPairs(std::string_view text, std::vector<Pair>& pairs) {
    std::string section;
    for (std::size_t pos = 0; pos < text.size() && pairs.size() < 64;) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::string_view content = trimmed(line);
        if (content.starts_with('[') && content.find(']') != std::string_view::npos) {
            section = trimmed(content.substr(1, content.find(']') - 1));
        } else if (const auto eq = line.find('='); eq != std::string_view::npos) {
            pairs.emplace_back(section, trimmed(line.substr(0, eq)));
        }
    }
}

std::vector<std::string> readAll(const fs::path& path, const std::vector<Pair>& pairs) {
    std::vector<std::string> values;
    for (const auto& [section, key] : pairs)
        values.push_back(rt::iniRead(path.string(), section, key, "\x01(none)"));
    return values;
}

std::string readBack(std::string_view value) {
    return rt::toValidUtf8(
        trimmed(value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)))));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(24);
    const std::string key = in.ConsumeRandomLengthString(24);
    const std::string value = in.ConsumeRandomLengthString(48);
    const std::string before = in.ConsumeRemainingBytesAsString();
    const Folder folder;
    const fs::path path = folder.path() / "fuzz.ini";
    spit(path, before);

    // A write answers for itself and leaves the runtime's error state as it found it.
    rt::setError(1, "earlier");
    const rt::IniStatus status = rt::iniWrite(path.string(), section, key, value);
    const bool written = static_cast<bool>(status);
    FUZZ_CHECK(written || !status.message.empty(), "a failed write does not say why");
    FUZZ_CHECK(rt::errorCode() == 1, "an INI write touched the runtime's error state");
    const std::string after = slurp(path);
    if (!written) {
        FUZZ_CHECK(after == before, fuzz::shown(after));
        return 0;
    }
    FUZZ_CHECK(before.find('\0') == std::string::npos, "a file holding a NUL was rewritten");
    // Whatever the file and the names and value held, it is UTF-8 now; an old file that
    // was no UTF-8 was Latin-1, and is compared as the text it held.
    FUZZ_CHECK(after == before || rt::isUtf8(after), fuzz::shown(after));
    // (A write that changes nothing leaves the file as it was.)
    const std::string text = after == before ? before : rt::decodeFileText(before);

    // Only what lay inside one line of the old file may have been replaced.
    std::size_t prefix = 0;
    while (prefix < text.size() && prefix < after.size() && text[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < text.size() - prefix && suffix < after.size() - prefix &&
           text[text.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view removed =
        std::string_view(text).substr(prefix, text.size() - prefix - suffix);
    FUZZ_CHECK(removed.find('\n') == std::string_view::npos, fuzz::shown(after));

    std::vector<Pair> pairs{{section, key}};
    addPairs(text, pairs);
    addPairs(after, pairs);
    spit(path, before);
    const std::vector<std::string> was = readAll(path, pairs);
    spit(path, after);
    const std::vector<std::string> now = readAll(path, pairs);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [s, k] = pairs[i];
        const std::string expected =
            sameName(s, section) && sameName(k, key) ? readBack(value) : was[i];
        FUZZ_CHECK(now[i] == expected, "[" + s + "] " + k + " reads " + fuzz::shown(now[i]) +
                                           " in " + fuzz::shown(after));
    }
    return 0;
}
