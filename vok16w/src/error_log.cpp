// The error log.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/error_state.h"
#include "runtime/picture.h"
#include "runtime/text_file.h"
#include "runtime/unicode.h"
#include "vok16w/error_log.h"

FixedText<20> ProgramName;
FixedText<20> ProgramLocation;
FixedText<32> UserName;

namespace vok {
namespace {

// Label and value joined untrimmed, then cut or filled to the record's 180 characters.
std::string line(std::string_view label, std::string_view value) {
    std::string text(label);
    text += value;
    // A line break is a blank here already, so that "\r\n" (one character) does not
    // become two blanks in the file and the line one character too long.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return rt::padded(text, kErrorLogLineSize);
}

constexpr std::array<std::string_view, 10> kLabels = {
    "  DATE         ", "  TIME         ",
    "  USER         ", "  ERRORCODE()  ",
    "  ERROR()      ", "  ERRORFILE    ",
    "  PROGRAM      ", "  LOCATION     ",
    "  USER MEMO    ", "!------------------------------------------------------------"};
// The end of the log read back to find an unfinished block: two blocks of characters of
// up to four bytes. A larger block (of characters made of several code points) is never
// taken for an unfinished one, and so is kept.
constexpr std::size_t kWindowBytes = 2 * kLabels.size() * (4 * kErrorLogLineSize + 1);

// The bytes of a character that a cut left unfinished at the end of `line`: the start of a
// UTF-8 sequence that lacks some of its continuation bytes, or nothing.
std::size_t unfinishedCharacter(std::string_view line) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, line.size()); ++back) {
        const auto b = static_cast<unsigned char>(line[line.size() - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: its lead lies before it
        const std::size_t needs = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return needs > back ? back : 0;
    }
    return 0;
}

// Characters in a line of the log, as a reader counts them: the log is UTF-8, and a line of
// an older log that is not well-formed UTF-8 is Latin-1, one byte a character. A line that
// was cut (a writer killed there, a full disk) may end inside a character: that part counts
// as the characters it would have been, never more than the line has without it: the line
// is still read as UTF-8 and known for the unfinished one it is.
std::size_t lineLength(std::string_view line, bool cut) {
    if (cut) line.remove_suffix(unfinishedCharacter(line));
    return rt::characterCount(rt::decodeFileText(line));
}

// What a writer killed in the middle of its block left at the end of the log: the start of
// a block after the last whole one (or alone in the file), line for line as a block begins.
// Anything else at the end is not this log's and stays.
std::size_t unfinishedBlock(std::string_view last, bool whole) {
    const std::string separator = line(kLabels.back(), {}) + '\n';
    if (last.ends_with(separator)) return 0;
    const std::size_t at = last.rfind(separator);
    if (at == std::string_view::npos && !whole) return 0;
    const std::string_view rest =
        at == std::string_view::npos ? last : last.substr(at + separator.size());
    std::size_t i = 0;
    for (std::size_t start = 0; start < rest.size(); ++i) {
        if (i == kLabels.size()) return 0;  // more than a block
        const std::size_t lineBreak = rest.find('\n', start);
        const bool cut = lineBreak == std::string_view::npos;
        const std::string_view part = rest.substr(start, cut ? rest.npos : lineBreak - start);
        const std::string_view label =
            kLabels[i].substr(0, std::min(part.size(), kLabels[i].size()));
        if (!part.starts_with(label)) return 0;
        // A whole line has its 180 characters and its line break; a cut one no more.
        const std::size_t length = lineLength(part, cut);
        if (cut ? length > kErrorLogLineSize : length != kErrorLogLineSize) return 0;
        start = cut ? rest.size() : lineBreak + 1;
    }
    return rest.size();
}

}  // namespace

ErrorLogBlock errorLogBlock(std::string_view ErrFile, std::string_view ErrName, std::int16_t ErrNum,
                            std::string_view Memo1, const ErrorLogProgram& program,
                            rt::Moment when) {
    static const rt::Picture d3 = *rt::Picture::parse("D3");
    static const rt::Picture t3 = *rt::Picture::parse("T3");
    return {
        line(kLabels[0], d3.formatDate(when.date)),
        line(kLabels[1], t3.formatTime(when.time)),
        line(kLabels[2], program.user.view()),
        line(kLabels[3], std::to_string(ErrNum)),
        line(kLabels[4], ErrName),
        line(kLabels[5], ErrFile),
        line(kLabels[6], program.name.view()),
        line(kLabels[7], program.location.view()),
        line(kLabels[8], Memo1),
        line(kLabels[9], {}),
    };
}

bool appendErrorLog(const std::filesystem::path& file, const ErrorLogBlock& block) {
    rt::TextFile log(file);
    // A missing file (error 2) is created; every other failure ends the call with the
    // error state of the operation that failed. A later append to a file that did not
    // open would only replace that cause with "not open".
    if (!log.open() && (rt::errorCode() != 2 || !log.create() || !log.open())) return false;
    // A block is whole or, once the next one is written, gone: see rt::TextFile::appendBlock.
    if (!log.appendBlock(block, kWindowBytes, unfinishedBlock))
        return false;  // the descriptor closes without clearing the error
    log.close();
    return true;
}

}  // namespace vok

void VOK_ErrorSave(std::string_view ErrFile, std::string_view ErrName, std::int16_t ErrNum,
                   std::string_view Memo1) {
    const vok::ErrorLogProgram program{ProgramName, ProgramLocation, UserName};
    (void)vok::appendErrorLog(
        "ERROR.LOG", vok::errorLogBlock(ErrFile, ErrName, ErrNum, Memo1, program, rt::now()));
}
