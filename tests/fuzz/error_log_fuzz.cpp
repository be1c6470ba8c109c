// The error log's block of any texts, number, program fields and moment: ten lines of 180
// characters, each its label and value, well-formed UTF-8 whatever bytes the texts hold, and
// in the file ten lines again whatever line breaks the texts hold.

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "runtime/fixed_text.h"
#include "runtime/picture.h"
#include "runtime/unicode.h"
#include "vok16w/error_log.h"

namespace {

// In the order of the block's lines, matched by index with the values below. The last line is a
// rule with no value.
constexpr std::array<std::string_view, 10> kLabels = {
    "  DATE         ", "  TIME         ",
    "  USER         ", "  ERRORCODE()  ",
    "  ERROR()      ", "  ERRORFILE    ",
    "  PROGRAM      ", "  LOCATION     ",
    "  USER MEMO    ", "!------------------------------------------------------------"};

// Line breaks are blanks, ill-formed UTF-8 is repaired, and the line has its 180 characters.
std::string lineOf(std::string_view label, std::string_view value) {
    std::string out = std::string(label) + std::string(value);
    // Each break byte becomes one blank, so a CR LF pair gives two and the length stays the same.
    // Working on bytes is sound, as neither value occurs inside a multi-byte UTF-8 character.
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    // The size counts characters, not bytes, so a line with accented letters is longer than 180
    // bytes.
    return rt::padded(out, vok::kErrorLogLineSize);
}

template <std::size_t N>
FixedText<N> fixed(const std::string& s) {
    // The fuzzer passes texts longer than the field too. Expected values are read back from the
    // field, so they follow whatever it kept.
    FixedText<N> text;
    text = s;
    return text;
}

// One file for the whole run, emptied before each block.
const std::filesystem::path& logFile() {
    // The folder is made once, on first use. mkdtemp writes the final name over the X characters,
    // so it needs a writable string.
    static const std::filesystem::path path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "error_log_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern) / "ERROR.LOG";
    }();
    return path;
}

std::string slurp(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, so the comparison with the written block is exact.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto number = in.ConsumeIntegral<std::int16_t>();
    // Braces evaluate from left to right, so the date is always read from the input before the
    // time.
    const rt::Moment when{in.ConsumeIntegral<std::int32_t>(), in.ConsumeIntegral<std::int32_t>()};
    const vok::ErrorLogProgram program{fixed<20>(in.ConsumeRandomLengthString(30)),
                                       fixed<20>(in.ConsumeRandomLengthString(30)),
                                       fixed<32>(in.ConsumeRandomLengthString(40))};
    const std::string file = in.ConsumeRandomLengthString(200);
    const std::string name = in.ConsumeRandomLengthString(200);
    const std::string memo = in.ConsumeRemainingBytesAsString();

    static const rt::Picture d3 = *rt::Picture::parse("D3");
    static const rt::Picture t3 = *rt::Picture::parse("T3");
    // The error text comes before the file here, as in the labels, while errorLogBlock takes the
    // file first. Swapping the two would pair them with the wrong labels.
    const std::array<std::string, 10> values = {d3.formatDate(when.date),
                                                t3.formatTime(when.time),
                                                std::string(program.user.view()),
                                                std::to_string(number),
                                                name,
                                                file,
                                                std::string(program.name.view()),
                                                std::string(program.location.view()),
                                                memo,
                                                ""};
    const vok::ErrorLogBlock block = vok::errorLogBlock(file, name, number, memo, program, when);
    std::string written;
    for (std::size_t i = 0; i < block.size(); ++i) {
        FUZZ_CHECK(block[i] == lineOf(kLabels[i], values[i]),
                   "line " + std::to_string(i) + ": " + fuzz::shown(block[i]));
        // The line above is built with rt::padded, so this states the encoding and the length
        // separately instead of relying on that helper.
        FUZZ_CHECK(rt::isUtf8(block[i]) && rt::characterCount(block[i]) == vok::kErrorLogLineSize,
                   "line " + std::to_string(i) + ": " + fuzz::shown(block[i]));
        written += block[i] + '\n';
    }

    // The block is appended, so without this the file would still hold the block of the input
    // before.
    std::filesystem::remove(logFile());
    FUZZ_CHECK(vok::appendErrorLog(logFile(), block), "the block was not written");
    const std::string text = slurp(logFile());
    // Comparing the whole file also shows a break that slipped through, since it would add an
    // eleventh line.
    FUZZ_CHECK(text == written, fuzz::shown(text));
    return 0;
}
