// The error log.

#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/error_state.h"
#include "runtime/picture.h"
#include "runtime/text_file.h"
#include "vok16w/error_log.h"

FixedText<20> ProgramName;
FixedText<20> ProgramLocation;
FixedText<32> UserName;

namespace vok {
namespace {

// Label and value joined untrimmed, then cut or filled to the record's 180 characters.
std::string line(std::string_view label, std::string_view value) {
    std::string text;
    text.reserve(kErrorLogLineSize);
    text += label.substr(0, kErrorLogLineSize);
    text += value.substr(0, kErrorLogLineSize - text.size());
    text.resize(kErrorLogLineSize, ' ');
    return text;
}

}  // namespace

ErrorLogBlock errorLogBlock(std::string_view ErrFile, std::string_view ErrName, std::int16_t ErrNum,
                            std::string_view Memo1, const ErrorLogProgram& program,
                            rt::Moment when) {
    static const rt::Picture d3 = *rt::Picture::parse("D3");
    static const rt::Picture t3 = *rt::Picture::parse("T3");
    return {
        line("  DATE         ", d3.formatDate(when.date)),
        line("  TIME         ", t3.formatTime(when.time)),
        line("  USER         ", program.user.view()),
        line("  ERRORCODE()  ", std::to_string(ErrNum)),
        line("  ERROR()      ", ErrName),
        line("  ERRORFILE    ", ErrFile),
        line("  PROGRAM      ", program.name.view()),
        line("  LOCATION     ", program.location.view()),
        line("  USER MEMO    ", Memo1),
        line("!------------------------------------------------------------", {}),
    };
}

bool appendErrorLog(const std::filesystem::path& file, const ErrorLogBlock& block) {
    rt::TextFile log(file);
    // A missing file (error 2) is created; every other failure ends the call with the
    // error state of the operation that failed. A later append to a file that did not
    // open would only replace that cause with "not open".
    if (!log.open() && (rt::errorCode() != 2 || !log.create() || !log.open())) return false;
    if (!log.append(block)) return false;  // the descriptor closes without clearing the error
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
